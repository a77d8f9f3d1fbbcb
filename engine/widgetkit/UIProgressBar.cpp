/*
 * Stores an unsnapped value and shows it, snapped to steps, on the widgets. setValue stores the
 * number, redraws through the virtual ForceUpdate and then runs the listeners, so they see the bar
 * already updated. The kit-wide current-bar pointer is shared by the bars and also blocks nested
 * notifications.
 */
#include "engine/widgetkit/UIProgressBar.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/NGUITools.h"
#include "engine/widgetkit/UIBasicSprite.h"
#include "engine/widgetkit/WidgetKitState.h"

namespace engine {

void UIProgressBar::Describe(reflection::ClassBuilder<UIProgressBar, MonoBehaviour>& c) {
    c.field("onChange", &UIProgressBar::onChange);
    c.field("foregroundWidget", &UIProgressBar::foregroundWidget);
    c.field("backgroundWidget", &UIProgressBar::backgroundWidget);
    c.field("thumb", &UIProgressBar::thumb);
    c.field("numberOfSteps", &UIProgressBar::numberOfSteps);
    c.property("value", &UIProgressBar::value, &UIProgressBar::setValue);
    c.method("ForceUpdate", &UIProgressBar::ForceUpdate);
}

UIProgressBar* UIProgressBar::current() { return detail::KitState().currentProgressBar; }

float UIProgressBar::value() const {
    if (numberOfSteps > 1) {
        const float steps = static_cast<float>(numberOfSteps - 1);
        // With 5 steps the values lie 0.25 apart: a raw 0.3 becomes 1.2, rounds to 1 and reads as
        // 0.25.
        return Mathf::Round(rawValue_ * steps) / steps;
    }
    return rawValue_;
}

void UIProgressBar::setValue(float v) {
    const float val = Mathf::Clamp01(v);
    if (rawValue_ == val) return;
    const float before = value();
    rawValue_ = val;
    // Compares what is read, not what is stored: with 5 steps, going from 0.3 to 0.35 still reads
    // 0.25, so nothing is redrawn or notified.
    if (before != value()) {
        ForceUpdate();
        notifyChange();
    }
}

void UIProgressBar::notifyChange() {
    auto& s = detail::KitState();
    // A value set from inside a listener is stored and drawn but not announced, which stops two
    // linked bars from calling each other without end.
    if (s.currentProgressBar != nullptr || !NGUITools::GetActive(this)) return;
    s.currentProgressBar = this;
    EventDelegate::Execute(onChange);
    s.currentProgressBar = nullptr;
}

void UIProgressBar::ForceUpdate() {
    const float v = value();
    if (auto* fg = dynamic_cast<UIBasicSprite*>(foregroundWidget.get())) {
        fg->setFillAmount(v);
        fg->invert = isInverted();
    }
    Transform* t = thumb.get();
    UIWidget* along = backgroundWidget.get() != nullptr ? backgroundWidget.get() : foregroundWidget.get();
    if (t == nullptr || along == nullptr) return;
    // The corners run bottom left, top left, top right, bottom right.
    const auto corners = along->worldCorners();
    const float f = isInverted() ? 1.0f - v : v;
    // Left edge to right edge, or bottom edge to top edge, through the middle.
    const Vector3 start = isHorizontal() ? (corners[0] + corners[1]) * 0.5f : (corners[0] + corners[3]) * 0.5f;
    const Vector3 end = isHorizontal() ? (corners[2] + corners[3]) * 0.5f : (corners[1] + corners[2]) * 0.5f;
    t->setPosition(Vector3::Lerp(start, end, f));
}

void UIProgressBar::Start() { ForceUpdate(); }

}  // namespace engine
