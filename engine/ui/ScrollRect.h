/*
 * Declares a UI behaviour that is fed by pointer events and by a LateUpdate call, and keeps both
 * its settings and its running state here. The inline setters only store a field: none of them
 * moves the content, touches a scrollbar or raises onValueChanged by itself. Bounds and
 * previous-frame values sit beside the settings as private working state. Const queries can
 * refresh the current bounds, since those are mutable, while the previous-frame copies can be
 * written by non-const members only.
 */
#pragma once
// ScrollRect: scrolls its content inside its viewport (its own rect when none is set) by
// dragging, the scroll wheel and its scrollbars. The normalized position is 0..1 on each axis
// (0: the content's left or bottom edge at the viewport's). Clamped movement keeps the content
// over the viewport; elastic movement lets it go and springs back over `elasticity` seconds;
// with inertia a drag keeps moving, slowing by decelerationRate each second. Each LateUpdate
// moves the content, updates the scrollbars and raises onValueChanged when anything moved.

#include "engine/core/Ref.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UnityEvent.h"

namespace engine {

// Forward declarations are enough because this header names both types only as pointers and Ref
// arguments; code that calls their members needs the full headers.
class RectTransform;
class Scrollbar;

class ScrollRect : public UIBehaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IEndDragHandler,
                   public IDragHandler,
                   public IScrollHandler {
public:
    // The numbers are spelled out, so reordering the names does not change the integer behind each
    // mode.
    enum class MovementType { Unrestricted = 0, Elastic = 1, Clamped = 2 };
    enum class ScrollbarVisibility { Permanent = 0, AutoHide = 1, AutoHideAndExpandViewport = 2 };
    class ScrollRectEvent : public UnityEvent<Vector2> {};

    ScrollRect() = default;
    // Declaring a copy constructor suppresses the implicit move constructor, so moving a
    // ScrollRect copies it. Check its definition whenever a field is added.
    ScrollRect(const ScrollRect& other);
    static void Describe(reflection::ClassBuilder<ScrollRect, UIBehaviour>& c);

    RectTransform* content() const noexcept { return content_.get(); }
    // Swaps the reference and nothing else: velocity_, the cached bounds and the previous-frame
    // values still describe the former content right after the call.
    void setContent(RectTransform* value) { content_ = Ref<RectTransform>(value); }
    RectTransform* viewport() const noexcept { return viewport_.get(); }
    void setViewport(RectTransform* value) { viewport_ = Ref<RectTransform>(value); }
    bool horizontal() const noexcept { return horizontal_; }
    // Switching an axis off leaves velocity_ as it is, including its part along that axis.
    void setHorizontal(bool value) noexcept { horizontal_ = value; }
    bool vertical() const noexcept { return vertical_; }
    void setVertical(bool value) noexcept { vertical_ = value; }
    MovementType movementType() const noexcept { return movementType_; }
    // Takes effect when the mode is next read; content that is out of place at the time of the
    // call is not moved by it.
    void setMovementType(MovementType value) noexcept { movementType_ = value; }
    float elasticity() const noexcept { return elasticity_; }
    // Stored as given, without a range check, as are the deceleration rate and the scroll
    // sensitivity; callers are responsible for sensible values.
    void setElasticity(float value) noexcept { elasticity_ = value; }
    bool inertia() const noexcept { return inertia_; }
    void setInertia(bool value) noexcept { inertia_ = value; }
    float decelerationRate() const noexcept { return decelerationRate_; }
    void setDecelerationRate(float value) noexcept { decelerationRate_ = value; }
    float scrollSensitivity() const noexcept { return scrollSensitivity_; }
    void setScrollSensitivity(float value) noexcept { scrollSensitivity_ = value; }
    Scrollbar* horizontalScrollbar() const noexcept { return horizontalScrollbar_.get(); }
    // Defined outside the header, where the full Scrollbar type can be used.
    void setHorizontalScrollbar(Scrollbar* value);
    Scrollbar* verticalScrollbar() const noexcept { return verticalScrollbar_.get(); }
    void setVerticalScrollbar(Scrollbar* value);
    ScrollbarVisibility horizontalScrollbarVisibility() const noexcept { return horizontalVisibility_; }
    void setHorizontalScrollbarVisibility(ScrollbarVisibility value) noexcept { horizontalVisibility_ = value; }
    ScrollbarVisibility verticalScrollbarVisibility() const noexcept { return verticalVisibility_; }
    void setVerticalScrollbarVisibility(ScrollbarVisibility value) noexcept { verticalVisibility_ = value; }
    ScrollRectEvent& onValueChanged() noexcept { return onValueChanged_; }
    const ScrollRectEvent& onValueChanged() const noexcept { return onValueChanged_; }
    Vector2 velocity() const noexcept { return velocity_; }
    // Replaces the velocity instead of adding to it. A caller who wants to push the content
    // further has to read velocity() first and pass the sum.
    void setVelocity(Vector2 value) noexcept { velocity_ = value; }

    Vector2 normalizedPosition() const;
    void setNormalizedPosition(Vector2 value);
    float horizontalNormalizedPosition() const;
    void setHorizontalNormalizedPosition(float value);
    float verticalNormalizedPosition() const;
    void setVerticalNormalizedPosition(float value);
    // Clears the velocity only. The content stays where it is and dragging_ is unchanged, so a
    // drag in progress is not ended by this.
    void StopMovement() { velocity_ = Vector2::zero; }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;
    void OnScroll(PointerEventData& eventData) override;

    void LateUpdate() override;

protected:
    void uiEnable() override;
    void uiDisable() override;

private:
    RectTransform* viewRect() const;
    void UpdateBounds() const;
    Bounds GetBounds() const;
    Vector2 CalculateOffset(Vector2 delta) const;
    void SetContentAnchoredPosition(Vector2 position);
    void SetNormalizedPosition(float value, int axis);
    float NormalizedPosition(int axis) const;
    void UpdateScrollbars(Vector2 offset);
    void UpdatePrevData();

    Ref<RectTransform> content_;
    Ref<RectTransform> viewport_;
    bool horizontal_ = true;
    bool vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;
    float scrollSensitivity_ = 1.0f;
    Ref<Scrollbar> horizontalScrollbar_;
    Ref<Scrollbar> verticalScrollbar_;
    ScrollbarVisibility horizontalVisibility_ = ScrollbarVisibility::Permanent;
    ScrollbarVisibility verticalVisibility_ = ScrollbarVisibility::Permanent;
    ScrollRectEvent onValueChanged_;

    Vector2 velocity_;
    bool dragging_ = false;
    Vector2 pointerStartLocalCursor_;
    Vector2 contentStartPosition_;
    // Mutable so that const members such as UpdateBounds can write them. Treat them as a cache
    // that may be behind the transforms, not as settings.
    mutable Bounds contentBounds_;
    mutable Bounds viewBounds_;
    // Not mutable, unlike the pair above, so a const query cannot disturb what is kept for
    // comparison.
    Bounds prevContentBounds_;
    Bounds prevViewBounds_;
    Vector2 prevPosition_;
    // Starts false because the three values above hold only their defaults until they are first
    // filled.
    bool hasPrevData_ = false;
};

}  // namespace engine
