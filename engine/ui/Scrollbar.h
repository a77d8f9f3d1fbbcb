/*
 * Declares a selectable control whose value, size and direction together decide where its handle
 * lies. Value changes funnel through the private Set, with or without notification, while the
 * small inline helpers reduce the four directions to an axis and a sign that drawing, dragging and
 * navigation share.
 */
#pragma once
// Scrollbar: a selectable value 0..1 with a handle that covers `size` of its area, set by
// dragging the handle, by pressing beside it (a step of `size` toward the pointer), or by moves
// along its axis; with numberOfSteps above 1 the value snaps to that many positions.

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UnityEvent.h"

namespace engine {

class Camera;
class RectTransform;

class Scrollbar : public Selectable,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    class ScrollEvent : public UnityEvent<float> {};

    Scrollbar() = default;
    Scrollbar(const Scrollbar&) = default;
    static void Describe(reflection::ClassBuilder<Scrollbar, Selectable>& c);

    RectTransform* handleRect() const noexcept { return handleRect_.get(); }
    void setHandleRect(RectTransform* value);
    Direction direction() const noexcept { return direction_; }
    void setDirection(Direction value);
    float value() const;
    void setValue(float value) { Set(value, true); }
    // For code that mirrors a value into the bar and must not trigger its own listener; the handle
    // still moves.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float size() const noexcept { return size_; }
    void setSize(float value);
    int numberOfSteps() const noexcept { return numberOfSteps_; }
    void setNumberOfSteps(int value);
    ScrollEvent& onValueChanged() noexcept { return onValueChanged_; }
    const ScrollEvent& onValueChanged() const noexcept { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnMove(AxisEventData& eventData) override;
    Selectable* FindSelectableOnLeft() const override;
    Selectable* FindSelectableOnRight() const override;
    Selectable* FindSelectableOnUp() const override;
    Selectable* FindSelectableOnDown() const override;

protected:
    void uiEnable() override;

private:
    // Indexes Vector2 components: 0 is x and 1 is y.
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    // True where value 0 lies at the right or top end, against the direction in which rect
    // coordinates grow.
    bool reverseValue() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    // The distance between neighbouring snap positions, so one move reaches the next one: 5 steps
    // give 0.25. Without snapping a move covers 0.1.
    float stepSize() const { return numberOfSteps_ > 1 ? 1.0f / static_cast<float>(numberOfSteps_ - 1) : 0.1f; }
    void Set(float input, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(PointerEventData& eventData);
    bool MayDrag(const PointerEventData& eventData) const;
    RectTransform* containerRect() const;

    Ref<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    // The clamped input before snapping; read it through value() to get the position in effect.
    float value_ = 0.0f;
    // A fraction of the track's length, kept within 0..1 by setSize.
    float size_ = 0.2f;
    // 0 and 1 both mean a continuous value.
    int numberOfSteps_ = 0;
    ScrollEvent onValueChanged_;
    // Grip of the current drag relative to the handle's centre, in the handle's local units;
    // rewritten at the start of each drag.
    Vector2 offset_;
};

}  // namespace engine
