/*
 * Turns pointer and move input into a value from 0 to 1 and shows that value by placing the
 * handle's anchors inside its parent rect. Presses, drags and moves all end in Set, which clamps,
 * compares the snapped values, and only on a change updates the handle and raises the event. Drags
 * depend on OnBeginDrag having stored the grip in offset_ before UpdateDrag reads it. Changes to
 * the handle, direction or size go straight to UpdateVisuals without raising the event.
 */
#include "engine/ui/Scrollbar.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/ui/AxisMove.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine {

void Scrollbar::Describe(reflection::ClassBuilder<Scrollbar, Selectable>& c) {
    c.field("handleRect", &Scrollbar::handleRect_);
    c.field("value", &Scrollbar::value_);
    c.field("size", &Scrollbar::size_);
    c.field("numberOfSteps", &Scrollbar::numberOfSteps_);
    c.field("onValueChanged", &Scrollbar::onValueChanged_);
}

// The handle's parent is the track: anchors are fractions of it, and drags are measured in it.
RectTransform* Scrollbar::containerRect() const { return handleRect_ ? handleRect_->parentRect() : nullptr; }

void Scrollbar::setHandleRect(RectTransform* value) {
    handleRect_ = Ref<RectTransform>(value);
    UpdateVisuals();
}

void Scrollbar::setDirection(Direction value) {
    direction_ = value;
    UpdateVisuals();
}

// Snaps on reading and leaves value_ unrounded. With 3 steps the positions are 0, 0.5 and 1, so a
// stored 0.6 gives round(1.2) / 2 = 0.5. A step count of 1 or less means no snapping, which also
// keeps the divisor above zero.
float Scrollbar::value() const {
    float v = value_;
    if (numberOfSteps_ > 1)
        v = std::round(v * static_cast<float>(numberOfSteps_ - 1)) / static_cast<float>(numberOfSteps_ - 1);
    return v;
}

void Scrollbar::setSize(float value) {
    size_ = Mathf::Clamp01(value);
    UpdateVisuals();
}

void Scrollbar::setNumberOfSteps(int value) {
    numberOfSteps_ = value;
    Set(value_, true);
    UpdateVisuals();
}

void Scrollbar::Set(float input, bool sendCallback) {
    float old = value();
    value_ = Mathf::Clamp01(input);
    // Both sides are snapped values. With 3 steps, going from 0.5 to 0.6 stores 0.6 but neither
    // moves the handle nor notifies.
    if (old == value()) return;
    UpdateVisuals();
    // Comes last, so listeners find the value and the handle already updated.
    if (sendCallback) onValueChanged_.Invoke(value());
}

// The handle spans size_ of the track and the value moves it over the remaining 1 - size_. Size
// 0.2 and value 0.5 give movement 0.4 and anchors 0.4 to 0.6. The other axis keeps anchors 0 to 1,
// filling the track's width.
void Scrollbar::UpdateVisuals() {
    RectTransform* handle = handleRect_.get();
    if (!handle) return;
    const int a = axis();
    Vector2 lo = Vector2::zero, hi = Vector2::one;
    float movement = value() * (1.0f - size_);
    if (reverseValue()) {
        // Reversed directions measure from the far end: size 0.2 and value 0.25 give movement 0.2
        // and anchors 0.6 to 0.8.
        lo[a] = 1.0f - movement - size_;
        hi[a] = 1.0f - movement;
    } else {
        lo[a] = movement;
        hi[a] = movement + size_;
    }
    handle->setAnchorMin(lo);
    handle->setAnchorMax(hi);
}

// Asked again on each event, so a bar that stops being interactable in the middle of a drag no
// longer follows the pointer.
bool Scrollbar::MayDrag(const PointerEventData& eventData) const {
    return IsActive() && IsInteractable() && eventData.button == PointerEventData::InputButton::Left;
}

void Scrollbar::UpdateDrag(PointerEventData& eventData) {
    RectTransform* container = containerRect();
    RectTransform* handle = handleRect_.get();
    if (!container || !handle) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(container, eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return;
    const int a = axis();
    Rect r = container->rect();
    // Makes the point relative to the track's lower corner, whatever its pivot.
    local -= r.position();
    // Where the handle's lower corner goes, keeping the grip the press took on it.
    float handleLength = r.size()[a] * size_;
    float corner = local[a] - offset_[a] - handleLength * 0.5f;
    float remaining = r.size()[a] * (1.0f - size_);
    // A handle as long as the track has no room to move, and the division below would be by zero.
    if (remaining <= 0.0f) return;
    // On a 200 unit track with size 0.2 the handle is 40 long and 160 remain. A pointer at 120
    // with no grip offset puts the corner at 100, so v is 0.625. Results beyond 0..1 are clamped
    // in Set.
    float v = corner / remaining;
    setValue(reverseValue() ? 1.0f - v : v);
}

void Scrollbar::OnPointerDown(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    // The base class handles selection and the pressed state first, even when the press does not
    // change the value.
    Selectable::OnPointerDown(eventData);
    RectTransform* handle = handleRect_.get();
    if (!handle || !containerRect()) return;
    if (RectTransformUtility::RectangleContainsScreenPoint(handle, eventData.position, eventData.enterEventCamera()))
        return;
    // Pressed beside the handle: one step of its size toward the pointer.
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(handle, eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return;
    const int a = axis();
    float toward = local[a] < handle->rect().position()[a] ? -1.0f : 1.0f;
    // The side was found in rect coordinates, but in a reversed direction the value grows the
    // other way.
    if (reverseValue()) toward = -toward;
    setValue(value() + toward * size_);
}

void Scrollbar::OnBeginDrag(PointerEventData& eventData) {
    // The grip is measured from the handle's centre. If the press was outside the handle it stays
    // zero, and the drag centres the handle on the pointer.
    if (!MayDrag(eventData) || !handleRect_) return;
    // The grip is where the press took the handle, not where the drag has got to.
    offset_ = Vector2::zero;
    Vector2 local;
    if (RectTransformUtility::RectangleContainsScreenPoint(handleRect_.get(), eventData.pressPosition,
                                                           eventData.enterEventCamera()) &&
        RectTransformUtility::ScreenPointToLocalPointInRectangle(handleRect_.get(), eventData.pressPosition,
                                                                 eventData.pressEventCamera(), local))
        offset_ = local - handleRect_->rect().center();
}

void Scrollbar::OnDrag(PointerEventData& eventData) {
    if (!MayDrag(eventData)) return;
    UpdateDrag(eventData);
}

// Lets a drag begin with the first movement, without waiting for the pointer to pass the
// threshold.
void Scrollbar::OnInitializePotentialDrag(PointerEventData& eventData) { eventData.useDragThreshold = false; }

void Scrollbar::OnMove(AxisEventData& eventData) {
    if (IsActive() && IsInteractable()) {
        // An empty result passes the move on to navigation. A result of zero still uses the move
        // up, but leaves the value alone.
        if (auto change = detail::AxisMoveStep(*this, eventData.moveDir, axis(), reverseValue(), stepSize())) {
            if (*change != 0.0f) setValue(value() + *change);
            return;
        }
    }
    Selectable::OnMove(eventData);
}

// In automatic navigation, moves along the bar's own axis are meant for the value, so no neighbour
// is offered there. Other modes keep the base behaviour; the three methods below follow the same
// rule.
Selectable* Scrollbar::FindSelectableOnLeft() const {
    if (navigation().mode == Navigation::Mode::Automatic && axis() == 0) return nullptr;
    return Selectable::FindSelectableOnLeft();
}
Selectable* Scrollbar::FindSelectableOnRight() const {
    if (navigation().mode == Navigation::Mode::Automatic && axis() == 0) return nullptr;
    return Selectable::FindSelectableOnRight();
}
Selectable* Scrollbar::FindSelectableOnUp() const {
    if (navigation().mode == Navigation::Mode::Automatic && axis() == 1) return nullptr;
    return Selectable::FindSelectableOnUp();
}
Selectable* Scrollbar::FindSelectableOnDown() const {
    if (navigation().mode == Navigation::Mode::Automatic && axis() == 1) return nullptr;
    return Selectable::FindSelectableOnDown();
}

// Places the handle from the current value and size, since Set skips the visuals when the value
// does not change.
void Scrollbar::uiEnable() {
    Selectable::uiEnable();
    UpdateVisuals();
}

}  // namespace engine
