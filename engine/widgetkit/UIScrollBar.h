#pragma once
// UIScrollBar: a progress bar whose foreground is a handle of barSize (the visible part of the
// scrolled content) placed along the background by the value. Changing the size notifies as
// the value does.

#include "engine/widgetkit/UIProgressBar.h"

namespace engine {

class UIScrollBar : public UIProgressBar {
public:
    static void Describe(reflection::ClassBuilder<UIScrollBar, UIProgressBar>& c);
    UIScrollBar() = default;
    UIScrollBar(const UIScrollBar&) = default;

    float barSize() const noexcept { return size_; }
    void setBarSize(float value);

    // Sizes and places the handle over the background.
    void ForceUpdate() override;

private:
    float size_ = 1.0f;
};

}  // namespace engine
