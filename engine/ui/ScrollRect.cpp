/*
 * Scrolls a content rectangle inside a view by drag, wheel, scrollbar or code, and lets it coast
 * or spring back. Input handlers move the content at once; LateUpdate then adds inertia and
 * elasticity, measures the drag's velocity and reports changes to the scrollbars and listeners.
 * The work rests on two cached bounds, both in the view's own space, which UpdateBounds must
 * refresh before they are read. Scrollbars are tied both ways: their value sets the position, and
 * movement sets their value.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Scrollbar.h"

namespace engine {

// Copies settings, references and listeners only. Drag state, velocity and the previous frame's
// data keep their initial values, so a copy does not take over a drag in progress.
ScrollRect::ScrollRect(const ScrollRect& other)
    : UIBehaviour(other),
      content_(other.content_),
      viewport_(other.viewport_),
      horizontal_(other.horizontal_),
      vertical_(other.vertical_),
      movementType_(other.movementType_),
      elasticity_(other.elasticity_),
      inertia_(other.inertia_),
      decelerationRate_(other.decelerationRate_),
      scrollSensitivity_(other.scrollSensitivity_),
      horizontalScrollbar_(other.horizontalScrollbar_),
      verticalScrollbar_(other.verticalScrollbar_),
      horizontalVisibility_(other.horizontalVisibility_),
      verticalVisibility_(other.verticalVisibility_),
      onValueChanged_(other.onValueChanged_) {}

void ScrollRect::Describe(reflection::ClassBuilder<ScrollRect, UIBehaviour>& c) {
    c.field("content", &ScrollRect::content_);
    c.field("viewport", &ScrollRect::viewport_);
    c.field("horizontalScrollbar", &ScrollRect::horizontalScrollbar_);
    c.field("verticalScrollbar", &ScrollRect::verticalScrollbar_);
    c.field("onValueChanged", &ScrollRect::onValueChanged_);
    c.method("SetHorizontalNormalizedPosition", &ScrollRect::setHorizontalNormalizedPosition);
    c.method("SetVerticalNormalizedPosition", &ScrollRect::setVerticalNormalizedPosition);
}

namespace {

// Turns an overshoot into the smaller distance the content may really go past the edge, with the
// same sign. It grows ever more slowly and stays below viewSize: an overshoot of 100 in a view of
// 100 gives about 35.5.
float RubberDelta(float overStretching, float viewSize) {
    return (1.0f - (1.0f / ((std::fabs(overStretching) * 0.55f / viewSize) + 1.0f))) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

// Without a viewport the object's own rectangle is the view.
RectTransform* ScrollRect::viewRect() const { return viewport_ ? viewport_.get() : rectTransform(); }

void ScrollRect::setHorizontalScrollbar(Scrollbar* value) {
    // Removal relies on an action built from the same object and method matching the one added
    // earlier.
    auto listener = EventAction<float>::Method(this, &ScrollRect::setHorizontalNormalizedPosition);
    if (Scrollbar* old = horizontalScrollbar_.get()) old->onValueChanged().RemoveListener(listener);
    horizontalScrollbar_ = Ref<Scrollbar>(value);
    // While inactive the listener is left to uiEnable; adding it here as well would register it
    // twice.
    if (value && IsActive()) value->onValueChanged().AddListener(listener);
}

void ScrollRect::setVerticalScrollbar(Scrollbar* value) {
    auto listener = EventAction<float>::Method(this, &ScrollRect::setVerticalNormalizedPosition);
    if (Scrollbar* old = verticalScrollbar_.get()) old->onValueChanged().RemoveListener(listener);
    verticalScrollbar_ = Ref<Scrollbar>(value);
    if (value && IsActive()) value->onValueChanged().AddListener(listener);
}

void ScrollRect::uiEnable() {
    if (Scrollbar* h = horizontalScrollbar_.get())
        h->onValueChanged().AddListener(EventAction<float>::Method(this, &ScrollRect::setHorizontalNormalizedPosition));
    if (Scrollbar* v = verticalScrollbar_.get())
        v->onValueChanged().AddListener(EventAction<float>::Method(this, &ScrollRect::setVerticalNormalizedPosition));
}

void ScrollRect::uiDisable() {
    if (Scrollbar* h = horizontalScrollbar_.get())
        h->onValueChanged().RemoveListener(
            EventAction<float>::Method(this, &ScrollRect::setHorizontalNormalizedPosition));
    if (Scrollbar* v = verticalScrollbar_.get())
        v->onValueChanged().RemoveListener(
            EventAction<float>::Method(this, &ScrollRect::setVerticalNormalizedPosition));
    // Dropping the motion and the previous data makes the object start at rest when enabled again,
    // and makes its next LateUpdate with content report the position afresh.
    dragging_ = false;
    hasPrevData_ = false;
    velocity_ = Vector2::zero;
}

// The box around the content in the view's space. All four corners are taken because content
// turned or scaled against the view may have its extremes at any of them.
Bounds ScrollRect::GetBounds() const {
    RectTransform* c = content_.get();
    if (!c) return Bounds();
    Matrix4x4 toView = viewRect()->transform()->worldToLocalMatrix();
    std::array<Vector3, 4> corners = c->GetWorldCorners();
    // Starting from a real corner keeps the view's origin out of the box when the content does not
    // cover it.
    Vector3 lo = toView.MultiplyPoint3x4(corners[0]);
    Vector3 hi = lo;
    for (const Vector3& corner : corners) {
        Vector3 p = toView.MultiplyPoint3x4(corner);
        lo = Vector3::Min(lo, p);
        hi = Vector3::Max(hi, p);
    }
    Bounds b;
    b.SetMinMax(lo, hi);
    return b;
}

// Const so that the position getters can call it; the two bounds it writes are a cache.
void ScrollRect::UpdateBounds() const {
    Rect v = viewRect()->rect();
    viewBounds_ = Bounds(Vector3(v.center().x, v.center().y, 0.0f), Vector3(v.width, v.height, 0.0f));
    contentBounds_ = GetBounds();
    RectTransform* c = content_.get();
    if (!c) return;
    // Content smaller than the view counts as the view's size, placed by its pivot.
    Vector3 size = contentBounds_.size();
    Vector3 center = contentBounds_.center;
    Vector2 pivot = c->pivot();
    // In a view from -50 to 50, content of height 60 with its pivot at the top rests at -10 to 50.
    // The excess of 40 moves the centre from 20 to 0 and the size becomes 100, so the content
    // counts as filling the view and no offset pulls it away from the top.
    Vector3 excess = viewBounds_.size() - size;
    if (excess.x > 0.0f) {
        center.x -= excess.x * (pivot.x - 0.5f);
        size.x = viewBounds_.size().x;
    }
    if (excess.y > 0.0f) {
        center.y -= excess.y * (pivot.y - 0.5f);
        size.y = viewBounds_.size().y;
    }
    contentBounds_ = Bounds(center, size);
}

// The correction needed after moving the content by delta so that no gap shows at the view's
// edges. With the view at 0 to 100 and content at 0 to 300, a delta of 20 opens a gap on the left
// and gives -20. It is zero for Unrestricted movement and on an axis that does not scroll.
Vector2 ScrollRect::CalculateOffset(Vector2 delta) const {
    Vector2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vector2 mn(contentBounds_.min().x, contentBounds_.min().y);
    Vector2 mx(contentBounds_.max().x, contentBounds_.max().y);
    if (horizontal_) {
        mn.x += delta.x;
        mx.x += delta.x;
        // One correction per axis is enough: UpdateBounds makes the content at least as large as
        // the view, so gaps cannot open at both ends.
        if (mn.x > viewBounds_.min().x)
            offset.x = viewBounds_.min().x - mn.x;
        else if (mx.x < viewBounds_.max().x)
            offset.x = viewBounds_.max().x - mx.x;
    }
    if (vertical_) {
        mn.y += delta.y;
        mx.y += delta.y;
        if (mx.y < viewBounds_.max().y)
            offset.y = viewBounds_.max().y - mx.y;
        else if (mn.y > viewBounds_.min().y)
            offset.y = viewBounds_.min().y - mn.y;
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vector2 position) {
    RectTransform* c = content_.get();
    if (!c) return;
    // An axis that does not scroll keeps its present position, whatever the caller worked out for
    // it.
    if (!horizontal_) position.x = c->anchoredPosition().x;
    if (!vertical_) position.y = c->anchoredPosition().y;
    if (position != c->anchoredPosition()) {
        c->setAnchoredPosition(position);
        UpdateBounds();
    }
}

// 0 means the left or bottom edges of content and view meet, 1 the right or top ones. With the
// view at 0 to 100 and content at -50 to 250, 50 of the 200 hidden units lie before the view,
// which gives 0.25.
float ScrollRect::NormalizedPosition(int axis) const {
    UpdateBounds();
    float content = contentBounds_.size()[axis];
    float view = viewBounds_.size()[axis];
    // Nothing is hidden here, so the division below would be by zero or close to it; the answer is
    // one end or the other.
    if (content <= view || Mathf::Approximately(content, view))
        return viewBounds_.min()[axis] > contentBounds_.min()[axis] ? 1.0f : 0.0f;
    return (viewBounds_.min()[axis] - contentBounds_.min()[axis]) / (content - view);
}

// The inverse of NormalizedPosition: finds where the content's lower edge must lie and moves the
// content by the difference. For 0.25 with 200 hidden units and the view starting at 0, that edge
// goes to -50. value is not clamped, so one outside 0 to 1 goes past the ends.
void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c) return;
    UpdateBounds();
    float hidden = contentBounds_.size()[axis] - viewBounds_.size()[axis];
    float contentMin = viewBounds_.min()[axis] - value * hidden;
    Vector3 local = c->localPosition();
    float next = local[axis] + contentMin - contentBounds_.min()[axis];
    // Tiny differences are ignored, so a scrollbar that hands back the position it was just given
    // neither nudges the content nor stops its motion.
    if (std::fabs(local[axis] - next) > 0.01f) {
        local[axis] = next;
        c->setLocalPosition(local);
        // Otherwise inertia would carry the content away from the position just set.
        velocity_[axis] = 0.0f;
        UpdateBounds();
    }
}

Vector2 ScrollRect::normalizedPosition() const { return {NormalizedPosition(0), NormalizedPosition(1)}; }
void ScrollRect::setNormalizedPosition(Vector2 value) {
    SetNormalizedPosition(value.x, 0);
    SetNormalizedPosition(value.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() const { return NormalizedPosition(0); }
void ScrollRect::setHorizontalNormalizedPosition(float value) { SetNormalizedPosition(value, 0); }
float ScrollRect::verticalNormalizedPosition() const { return NormalizedPosition(1); }
void ScrollRect::setVerticalNormalizedPosition(float value) { SetNormalizedPosition(value, 1); }

void ScrollRect::OnInitializePotentialDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    // Pressing on coasting content stops it, even if no drag follows.
    velocity_ = Vector2::zero;
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !content_) return;
    UpdateBounds();
    // The pointer and the content's position at the start are the fixed reference for OnDrag. The
    // pointer stays zero if the view's plane is not met.
    pointerStartLocalCursor_ = Vector2::zero;
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                             eventData.pressEventCamera(), pointerStartLocalCursor_);
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnEndDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    if (eventData.button != PointerEventData::InputButton::Left || !IsActive() || !content_) return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), eventData.position,
                                                                  eventData.pressEventCamera(), local))
        return;
    UpdateBounds();
    // Measured from the start of the drag and not from the last event, so rounding and edge
    // corrections do not add up over a long drag.
    Vector2 position = contentStartPosition_ + (local - pointerStartLocalCursor_);
    Vector2 offset = CalculateOffset(position - content_->anchoredPosition());
    // This pins the content to the edge, which is the final answer for Clamped. Elastic then gives
    // part of the overshoot back: dragged 100 too far in a view of 100, the content ends about
    // 35.5 past the edge.
    position += offset;
    if (movementType_ == MovementType::Elastic) {
        if (offset.x != 0.0f) position.x -= RubberDelta(offset.x, viewBounds_.size().x);
        if (offset.y != 0.0f) position.y -= RubberDelta(offset.y, viewBounds_.size().y);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnScroll(PointerEventData& eventData) {
    if (!IsActive() || !content_) return;
    UpdateBounds();
    Vector2 delta = eventData.scrollDelta;
    // Wheel up moves the content down, showing what is above.
    delta.y *= -1.0f;
    // With a single scrolling axis the stronger of the two deltas drives it, so a sideways wheel
    // also scrolls a vertical list: x = 3 and y = 1 scroll it by 3.
    if (vertical_ && !horizontal_) {
        if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
        delta.x = 0.0f;
    }
    if (horizontal_ && !vertical_) {
        if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
        delta.y = 0.0f;
    }
    Vector2 position = content_->anchoredPosition() + delta * scrollSensitivity_;
    // Elastic content may pass the edge here; LateUpdate springs it back.
    if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - content_->anchoredPosition());
    SetContentAnchoredPosition(position);
    UpdateBounds();
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c) return;
    UpdateBounds();
    // Unscaled, so scrolling goes on when the game's time is slowed or stopped.
    const float dt = Time::unscaledDeltaTime();
    // Taken before the content moves in this frame; the scrollbars below use the same value.
    Vector2 offset = CalculateOffset(Vector2::zero);
    if (!dragging_ && (offset != Vector2::zero || velocity_ != Vector2::zero)) {
        Vector2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            // Past an edge the spring replaces inertia on that axis. It starts from the current
            // velocity and hands the new one back through speed.
            if (movementType_ == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = velocity_[axis];
                position[axis] =
                    Mathf::SmoothDamp(c->anchoredPosition()[axis], c->anchoredPosition()[axis] + offset[axis], speed,
                                      elasticity_, Mathf::Infinity, dt);
                // The approach only slows down, so a speed below one unit per second is cut to
                // zero to let the motion end.
                if (std::fabs(speed) < 1.0f) speed = 0.0f;
                velocity_[axis] = speed;
            } else if (inertia_) {
                // decelerationRate_ is the share of speed left after one second, whatever the
                // frame rate: at 0.25, a velocity of 1000 falls to 500 in half a second.
                velocity_[axis] *= std::pow(decelerationRate_, dt);
                if (std::fabs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
                position[axis] += velocity_[axis] * dt;
            } else {
                velocity_[axis] = 0.0f;
            }
        }
        // Coasting stops at the edge instead of running past it.
        if (movementType_ == MovementType::Clamped) position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    // Builds the velocity that inertia uses after release. It is smoothed so that one uneven frame
    // does not decide it: at dt = 0.02 the new measurement counts for a fifth. This must come
    // before UpdatePrevData, which overwrites prevPosition_.
    if (dragging_ && inertia_ && dt > 0.0f) {
        Vector2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = Vector2::Lerp(velocity_, newVelocity, dt * 10.0f);
    }
    // Without previous data the first pass counts as a move, so scrollbars and listeners get their
    // starting values.
    bool moved = !hasPrevData_ || !(viewBounds_ == prevViewBounds_) || !(contentBounds_ == prevContentBounds_) ||
                 c->anchoredPosition() != prevPosition_;
    if (moved) {
        UpdateScrollbars(offset);
        // Listeners run after the scrollbars are up to date and before the data is stored, so a
        // scroll made by a listener is recorded as seen and raises no further event next frame.
        onValueChanged_.Invoke(normalizedPosition());
        UpdatePrevData();
    }
    auto autoHide = [&](Scrollbar* sb, ScrollbarVisibility vis, int axis) {
        if (!sb || vis == ScrollbarVisibility::Permanent) return;
        // The margin keeps rounding from switching the bar on and off when content and view are
        // the same size.
        bool needed = contentBounds_.size()[axis] > viewBounds_.size()[axis] + 0.01f;
        if (sb->gameObject()->activeSelf() != needed) sb->gameObject()->SetActive(needed);
    };
    autoHide(horizontalScrollbar_.get(), horizontalVisibility_, 0);
    autoHide(verticalScrollbar_.get(), verticalVisibility_, 1);
}

// The handle shows which share of the content is visible, and shrinks while the content is pulled
// past an edge: a view of 100 on content of 400 gives 0.25, and an offset of 20 makes it 0.2.
void ScrollRect::UpdateScrollbars(Vector2 offset) {
    if (Scrollbar* h = horizontalScrollbar_.get()) {
        float size = contentBounds_.size().x > 0.0f
                         ? Mathf::Clamp01((viewBounds_.size().x - std::fabs(offset.x)) / contentBounds_.size().x)
                         : 1.0f;
        h->setSize(size);
        h->setValue(horizontalNormalizedPosition());
    }
    if (Scrollbar* v = verticalScrollbar_.get()) {
        float size = contentBounds_.size().y > 0.0f
                         ? Mathf::Clamp01((viewBounds_.size().y - std::fabs(offset.y)) / contentBounds_.size().y)
                         : 1.0f;
        v->setSize(size);
        v->setValue(verticalNormalizedPosition());
    }
}

void ScrollRect::UpdatePrevData() {
    // Serves the next frame twice: for the test whether anything moved and for the drag's
    // velocity.
    prevPosition_ = content_ ? content_->anchoredPosition() : Vector2::zero;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    hasPrevData_ = true;
}

}  // namespace engine
