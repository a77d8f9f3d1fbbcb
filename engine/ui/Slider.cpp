/*
 * Turns pointer presses, drags and axis moves into a slider value and shows that value through
 * anchors. Input reaches Set by way of setValue or setNormalizedValue; Set clamps, stores, redraws
 * and then notifies, in that order. UpdateVisuals goes the other way, from the stored value to a 0
 * to 1 fraction and on to the fill and handle rects. The direction only matters where that
 * fraction meets the screen: in UpdateVisuals, UpdateDrag and OnMove.
 */
#include "engine/ui/Slider.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/ui/AxisMove.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Slider::Describe(reflection::ClassBuilder<Slider, Selectable>& c) {
    c.field("fillRect", &Slider::fillRect_);
    c.field("handleRect", &Slider::handleRect_);
    c.field("minValue", &Slider::minValue_);
    c.field("maxValue", &Slider::maxValue_);
    c.field("wholeNumbers", &Slider::wholeNumbers_);
    c.field("value", &Slider::value_);
    c.field("onValueChanged", &Slider::onValueChanged_);
}

namespace {

RectTransform* ParentRect(RectTransform* rt) { return rt ? rt->parentRect() : nullptr; }

}  // namespace

void Slider::setFillRect(RectTransform* value) {
    fillRect_ = Ref<RectTransform>(value);
    UpdateVisuals();
}

void Slider::setHandleRect(RectTransform* value) {
    handleRect_ = Ref<RectTransform>(value);
    UpdateVisuals();
}

void Slider::setDirection(Direction value) {
    direction_ = value;
    UpdateVisuals();
}

// Set returns early when the value still fits, so the explicit redraw is needed: with value 7 and
// maximum 10, raising the minimum from 0 to 5 leaves 7 alone but moves the fraction from 0.7 to
// 0.4. A value of 3 would become 5 and be notified.
void Slider::setMinValue(float value) {
    minValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::setMaxValue(float value) {
    maxValue_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Slider::setWholeNumbers(bool value) {
    wholeNumbers_ = value;
    Set(value_, true);
    UpdateVisuals();
}

// Rounds on reading too, because Describe binds value_ directly and a fraction stored that way
// stays until Set runs.
float Slider::value() const { return wholeNumbers_ ? std::round(value_) : value_; }

float Slider::normalizedValue() const {
    // An empty range has no meaningful fraction, and interpolating over it would divide by zero.
    if (Mathf::Approximately(minValue_, maxValue_)) return 0.0f;
    return Mathf::InverseLerp(minValue_, maxValue_, value());
}

void Slider::setNormalizedValue(float value) { setValue(Mathf::Lerp(minValue_, maxValue_, value)); }

float Slider::ClampValue(float input) const {
    float v = Mathf::Clamp(input, minValue_, maxValue_);
    if (wholeNumbers_) v = std::round(v);
    return v;
}

// An unchanged value ends here, without redraw or event. Otherwise the value is stored before
// UpdateVisuals reads it back, and listeners run last, when value and visuals already agree.
void Slider::Set(float input, bool sendCallback) {
    float next = ClampValue(input);
    if (value_ == next) return;
    value_ = next;
    UpdateVisuals();
    if (sendCallback) onValueChanged_.Invoke(next);
}

// At a fraction of 0.25 the fill spans 0 to 0.25 along the axis, or 0.75 to 1 when reversed;
// across the axis it spans the whole parent.
void Slider::UpdateVisuals() {
    const int a = axis();
    const float n = normalizedValue();
    if (RectTransform* fill = fillRect_.get()) {
        Vector2 lo = Vector2::zero, hi = Vector2::one;
        Image* image = fill->gameObject()->GetComponent<Image>();
        // A filled image shows the fraction by its fill amount, so its rect keeps the full 0 to 1
        // anchors.
        if (image && image->type() == Image::Type::Filled) {
            image->setFillAmount(n);
        } else if (reverseValue()) {
            lo[a] = 1.0f - n;
        } else {
            hi[a] = n;
        }
        fill->setAnchorMin(lo);
        fill->setAnchorMax(hi);
    }
    if (RectTransform* handle = handleRect_.get()) {
        Vector2 lo = Vector2::zero, hi = Vector2::one;
        // Equal anchors on the axis pin the handle to one point of its container.
        lo[a] = hi[a] = reverseValue() ? 1.0f - n : n;
        handle->setAnchorMin(lo);
        handle->setAnchorMax(hi);
    }
}

bool Slider::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

// Example: in a container 200 wide whose rect starts at x = -100, a local x of 50 becomes 150, so
// the fraction is 0.75. Over a range of 0 to 10 that sets 7.5, or 2.5 when reversed.
void Slider::UpdateDrag(PointerEventData& eventData, Camera* cam) {
    RectTransform* clickRect = ParentRect(handleRect_.get());
    if (!clickRect) clickRect = ParentRect(fillRect_.get());
    if (!clickRect) return;
    const int a = axis();
    Rect r = clickRect->rect();
    // A container with no extent along the axis would make the division below meaningless.
    if (r.size()[a] <= 0.0f) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(clickRect, eventData.position, cam, local)) return;
    local -= r.position();
    float v = Mathf::Clamp01((local - offset_)[a] / r.size()[a]);
    setNormalizedValue(reverseValue() ? 1.0f - v : v);
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    Selectable::OnPointerDown(eventData);
    // Clears the grip of the previous press, so a press on the track is not shifted by it.
    offset_ = Vector2::zero;
    RectTransform* handle = handleRect_.get();
    if (handle && ParentRect(handle) &&
        RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position, eventData.enterEventCamera())) {
        // Pressed on the handle: it keeps its grip instead of jumping to the pointer.
        Vector2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.position,
                                                                     eventData.pressEventCamera(), local))
            offset_ = local;
    } else {
        UpdateDrag(eventData, eventData.pressEventCamera());
    }
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData, eventData.pressEventCamera());
}

// Runs at the press, before movement is tested, so the slider follows the pointer from its first
// movement.
void Slider::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Slider::OnMove(AxisEventData& eventData) {
    if (IsActive() && IsInteractable()) {
        // An empty result leaves the move to navigation. A zero step is still consumed, but the
        // value is not touched.
        if (auto change = detail::AxisMoveStep(*this, eventData.moveDir, axis(), reverseValue(), stepSize())) {
            if (*change != 0.0f) setValue(value() + *change);
            return;
        }
    }
    Selectable::OnMove(eventData);
}

Selectable* Slider::FindSelectableOnLeft() const {
    // Under automatic navigation, moves along the slider's own axis find no neighbour, as those
    // directions belong to the value. The three methods below follow the same rule for their
    // direction.
    if (navigation().mode == Navigation::Mode::Automatic && axis() == 0) return nullptr;
    return Selectable::FindSelectableOnLeft();
}
Selectable* Slider::FindSelectableOnRight() const {
    if (navigation().mode == Navigation::Mode::Automatic && axis() == 0) return nullptr;
    return Selectable::FindSelectableOnRight();
}
Selectable* Slider::FindSelectableOnUp() const {
    if (navigation().mode == Navigation::Mode::Automatic && axis() == 1) return nullptr;
    return Selectable::FindSelectableOnUp();
}
Selectable* Slider::FindSelectableOnDown() const {
    if (navigation().mode == Navigation::Mode::Automatic && axis() == 1) return nullptr;
    return Selectable::FindSelectableOnDown();
}

void Slider::uiEnable() {
    Selectable::uiEnable();
    // Brings a value stored outside the limits into range without notifying listeners; the redraw
    // follows even if nothing changed.
    Set(value_, false);
    UpdateVisuals();
}

}  // namespace engine
