/*
 * Works out an object's rectangle from its parent's and keeps the Transform's local position in
 * step with it. The layout setters share one pattern: pull() takes in moves made directly on the
 * Transform, a field changes, and apply() writes the new position and goes on to the children. The
 * last written position is what tells a foreign move from one of its own. Sizes are not stored but
 * computed up the parent chain on each call.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
    Transform* parent = transform()->parent();
    return parent ? parent->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Vector2 RectTransform::parentSize() const {
    RectTransform* p = parentRect();
    return p ? p->rect().size() : Vector2::zero;
}

// A parent of 200x100 with anchors (0,0)-(1,1) and a sizeDelta of (-20,-20) gives 180x80; a
// centred pivot then puts the lower-left corner at (-90,-40).
Rect RectTransform::rect() const {
    Vector2 size = Vector2::Scale(parentSize(), anchorMax_ - anchorMin_) + sizeDelta_;
    return Rect(-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y);
}

// Adds how far the Transform has moved since the last write: stored 3, written 10, now 15 gives 8.
// Before the first write there is nothing to compare with, so the stored value stands.
Vector2 RectTransform::anchoredPosition() const {
    if (!hasWritten_) return anchoredPosition_;
    Vector3 lp = transform()->localPosition();
    return anchoredPosition_ + Vector2(lp.x - written_.x, lp.y - written_.y);
}

// written_ has to advance together with anchoredPosition_, or the same move would be added again
// at the next read.
void RectTransform::pull() {
    anchoredPosition_ = anchoredPosition();
    if (hasWritten_) {
        Vector3 lp = transform()->localPosition();
        written_ = Vector2(lp.x, lp.y);
    }
}

void RectTransform::apply() {
    // Taken in first, so a direct move of the Transform is kept instead of being overwritten
    // below.
    pull();
    Rect parent = parentRect() ? parentRect()->rect() : Rect::zero;
    // The parent's rectangle has its origin at the parent's pivot, as the local position does.
    // With a parent 200 wide and a centred pivot, min is -100; both anchors at 1 and an
    // anchoredPosition of -30 give x = 70.
    Vector2 aMin = parent.min() + Vector2::Scale(parent.size(), anchorMin_);
    Vector2 aMax = parent.min() + Vector2::Scale(parent.size(), anchorMax_);
    Vector2 at = aMin + Vector2::Scale(aMax - aMin, pivot_) + anchoredPosition_;
    Transform* t = transform();
    Vector3 lp = t->localPosition();
    if (lp.x != at.x || lp.y != at.y) t->setLocalPosition(Vector3(at.x, at.y, lp.z));
    written_ = at;
    hasWritten_ = true;
    // The children depend on this rectangle's size, so they follow even if the position stayed the
    // same. The walk does not pass a child without a RectTransform.
    for (Transform* child : t->children())
        if (RectTransform* rt = child->gameObject()->GetComponent<RectTransform>()) rt->apply();
}

void RectTransform::ForceUpdateRectTransforms() { apply(); }

void RectTransform::setAnchorMin(Vector2 value) {
    pull();
    anchorMin_ = value;
    apply();
}

void RectTransform::setAnchorMax(Vector2 value) {
    pull();
    anchorMax_ = value;
    apply();
}

void RectTransform::setPivot(Vector2 value) {
    pull();
    pivot_ = value;
    apply();
}

void RectTransform::setSizeDelta(Vector2 value) {
    pull();
    sizeDelta_ = value;
    apply();
}

void RectTransform::setAnchoredPosition(Vector2 value) {
    pull();
    anchoredPosition_ = value;
    apply();
}

Vector3 RectTransform::anchoredPosition3D() const {
    Vector2 a = anchoredPosition();
    return Vector3(a.x, a.y, transform()->localPosition().z);
}

void RectTransform::setAnchoredPosition3D(Vector3 value) {
    // Only z changes here, so pull() sees no move in x and y; apply() later keeps this z.
    Vector3 lp = transform()->localPosition();
    transform()->setLocalPosition(Vector3(lp.x, lp.y, value.z));
    setAnchoredPosition(Vector2(value.x, value.y));
}

Vector2 RectTransform::offsetMin() const { return anchoredPosition() - Vector2::Scale(sizeDelta_, pivot_); }

// Moves the lower-left corner and leaves the upper-right where it is. With size 100, a centred
// pivot and anchoredPosition 0, raising offsetMin from -50 to -30 makes the size 80 and the
// position 10, so offsetMax is still 50.
void RectTransform::setOffsetMin(Vector2 value) {
    pull();
    Vector2 offset = value - offsetMin();
    sizeDelta_ -= offset;
    anchoredPosition_ += Vector2::Scale(offset, Vector2::one - pivot_);
    apply();
}

Vector2 RectTransform::offsetMax() const {
    return anchoredPosition() + Vector2::Scale(sizeDelta_, Vector2::one - pivot_);
}

// The mirror of setOffsetMin: the lower-left corner stays, so the position moves by the pivot's
// share of the change.
void RectTransform::setOffsetMax(Vector2 value) {
    pull();
    Vector2 offset = value - offsetMax();
    sizeDelta_ += offset;
    anchoredPosition_ += Vector2::Scale(offset, pivot_);
    apply();
}

Vector3 RectTransform::localPosition() const { return transform()->localPosition(); }

// Once a position has been written, the pull in apply() turns this move into anchoredPosition.
void RectTransform::setLocalPosition(Vector3 value) {
    transform()->setLocalPosition(value);
    apply();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const {
    Rect r = rect();
    return {Vector3(r.xMin(), r.yMin(), 0.0f), Vector3(r.xMin(), r.yMax(), 0.0f), Vector3(r.xMax(), r.yMax(), 0.0f),
            Vector3(r.xMax(), r.yMin(), 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vector3, 4> corners = GetLocalCorners();
    Matrix4x4 m = transform()->localToWorldMatrix();
    for (Vector3& c : corners) c = m.MultiplyPoint3x4(c);
    return corners;
}

void RectTransform::GetLocalCorners(Vector3 (&corners)[4]) const {
    std::array<Vector3, 4> c = GetLocalCorners();
    for (int i = 0; i < 4; ++i) corners[i] = c[i];
}

void RectTransform::GetWorldCorners(Vector3 (&corners)[4]) const {
    std::array<Vector3, 4> c = GetWorldCorners();
    for (int i = 0; i < 4; ++i) corners[i] = c[i];
}

// Solves the size formula of rect() for sizeDelta: in a parent of 200 with anchors 0 to 0.5, a
// size of 150 needs 50.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    pull();
    int a = static_cast<int>(axis);
    Vector2 sd = sizeDelta_;
    sd[a] = size - parentSize()[a] * (anchorMax_[a] - anchorMin_[a]);
    sizeDelta_ = sd;
    apply();
}

// The inset is measured inwards to the near side, then the pivot's share of the size is added.
// With inset 10, size 50 and a centred pivot the position is 35 from the left edge, or -35 from
// the right. The other axis is left alone.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    pull();
    int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    bool end = edge == Edge::Top || edge == Edge::Right;
    float anchor = end ? 1.0f : 0.0f;
    anchorMin_[axis] = anchor;
    anchorMax_[axis] = anchor;
    sizeDelta_[axis] = size;
    anchoredPosition_[axis] = end ? -inset - size * (1.0f - pivot_[axis]) : inset + size * pivot_[axis];
    apply();
}

}  // namespace engine
