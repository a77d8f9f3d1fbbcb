/*
 * Declares a slider whose public setters for the value meet in one private method, Set, so
 * clamping, redrawing and notification stay together. Changes to the limits, whole-number mode,
 * direction or rects also refresh the visuals. The selectable base supplies the press, highlight
 * and navigation behaviour that the overrides here narrow or extend.
 */
#pragma once
// Slider: a selectable value between minValue and maxValue (whole numbers when asked), set by
// pressing and dragging along its handle's (or fill's) container, or by moves along its axis.
// Its fill rect and handle rect are anchored to show the value. onValueChanged follows every
// change of the value.

#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UnityEvent.h"

namespace engine {

class Camera;
class Image;
class RectTransform;

// Being a drag handler makes the slider the target of a drag that starts on it; the second
// interface lets it switch off the drag threshold beforehand.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    enum class Direction { LeftToRight = 0, RightToLeft = 1, BottomToTop = 2, TopToBottom = 3 };
    class SliderEvent : public UnityEvent<float> {};

    Slider() = default;
    Slider(const Slider&) = default;
    static void Describe(reflection::ClassBuilder<Slider, Selectable>& c);

    RectTransform* fillRect() const noexcept { return fillRect_.get(); }
    void setFillRect(RectTransform* value);
    RectTransform* handleRect() const noexcept { return handleRect_.get(); }
    void setHandleRect(RectTransform* value);
    Direction direction() const noexcept { return direction_; }
    void setDirection(Direction value);
    float minValue() const noexcept { return minValue_; }
    void setMinValue(float value);
    float maxValue() const noexcept { return maxValue_; }
    void setMaxValue(float value);
    bool wholeNumbers() const noexcept { return wholeNumbers_; }
    void setWholeNumbers(bool value);
    float value() const;
    void setValue(float value) { Set(value, true); }
    // For code that mirrors a value into the slider and must not set off its own listener.
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void setNormalizedValue(float value);
    SliderEvent& onValueChanged() noexcept { return onValueChanged_; }
    const SliderEvent& onValueChanged() const noexcept { return onValueChanged_; }

    void OnPointerDown(PointerEventData& eventData) override;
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
    // Used as an index into Vector2: 0 picks x, 1 picks y.
    int axis() const { return direction_ == Direction::LeftToRight || direction_ == Direction::RightToLeft ? 0 : 1; }
    // True when the value grows against the axis, so fractions are mirrored as 1 - n.
    bool reverseValue() const { return direction_ == Direction::RightToLeft || direction_ == Direction::TopToBottom; }
    // A range of 0 to 5 moves by 0.5 per step, or by 1 with whole numbers.
    float stepSize() const { return wholeNumbers_ ? 1.0f : (maxValue_ - minValue_) * 0.1f; }
    float ClampValue(float input) const;
    void Set(float input, bool sendCallback);
    void UpdateVisuals();
    void UpdateDrag(PointerEventData& eventData, Camera* cam);
    bool MayDrag(const PointerEventData& eventData) const;

    Ref<RectTransform> fillRect_;
    Ref<RectTransform> handleRect_;
    Direction direction_ = Direction::LeftToRight;
    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    bool wholeNumbers_ = false;
    float value_ = 0.0f;
    SliderEvent onValueChanged_;
    // Grip point in the handle's local space, taken at the press and subtracted on each drag; zero
    // when the press was off the handle.
    Vector2 offset_;
};

}  // namespace engine
