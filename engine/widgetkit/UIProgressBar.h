#pragma once
// UIProgressBar: a value from 0 to 1 (in steps when numberOfSteps > 1) shown by the foreground
// widget's fill and the thumb's place. Setting a different value runs onChange with `current`
// pointing at the bar, while the bar is active and enabled.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/widgetkit/EventDelegate.h"
#include "engine/widgetkit/UIWidget.h"

namespace engine {

class UIProgressBar : public MonoBehaviour {
public:
    enum class FillDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    static void Describe(reflection::ClassBuilder<UIProgressBar, MonoBehaviour>& c);
    UIProgressBar() = default;
    UIProgressBar(const UIProgressBar&) = default;

    // The bar (or slider, or scroll bar) running its onChange now; null otherwise.
    static UIProgressBar* current();

    Ref<UIWidget> foregroundWidget;
    Ref<UIWidget> backgroundWidget;
    Ref<Transform> thumb;
    FillDirection fillDirection = FillDirection::LeftToRight;
    int numberOfSteps = 0;
    std::vector<EventDelegate> onChange;

    float value() const;
    void setValue(float value);
    bool isHorizontal() const {
        return fillDirection == FillDirection::LeftToRight || fillDirection == FillDirection::RightToLeft;
    }
    bool isInverted() const {
        return fillDirection == FillDirection::RightToLeft || fillDirection == FillDirection::TopToBottom;
    }

    // Shows the value on the foreground and the thumb.
    virtual void ForceUpdate();

    void Start() override;

protected:
    // Runs onChange as the value setter does.
    void notifyChange();
    float rawValue_ = 1.0f;
};

}  // namespace engine
