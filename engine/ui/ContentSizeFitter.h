#pragma once
// ContentSizeFitter: sizes its own RectTransform, per axis, to its layout minimum or preferred
// size (a text to its text, a group to its children).

#include "engine/ui/LayoutInterfaces.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class ContentSizeFitter : public UIBehaviour, public ILayoutSelfController {
public:
    enum class FitMode { Unconstrained = 0, MinSize = 1, PreferredSize = 2 };

    ContentSizeFitter() = default;
    ContentSizeFitter(const ContentSizeFitter&) = default;
    static void Describe(reflection::ClassBuilder<ContentSizeFitter, UIBehaviour>& c);

    FitMode horizontalFit() const noexcept { return horizontalFit_; }
    void setHorizontalFit(FitMode value) noexcept { horizontalFit_ = value; }
    FitMode verticalFit() const noexcept { return verticalFit_; }
    void setVerticalFit(FitMode value) noexcept { verticalFit_ = value; }

    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    void HandleSelfFittingAlongAxis(int axis);

    FitMode horizontalFit_ = FitMode::Unconstrained;
    FitMode verticalFit_ = FitMode::Unconstrained;
};

}  // namespace engine
