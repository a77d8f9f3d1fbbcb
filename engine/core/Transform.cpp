/*
 * Stores each pose relative to the parent and works out world values on demand by recursing up the
 * parent chain; world setters convert back to local values before storing them. Hierarchy edits
 * keep the parent pointer, the parent's child list and the world's root list in step, through
 * unlinkFromParent followed by linkToParent. Transforms can also enter a shared, bounded list of
 * changed transforms, which ClearChanged empties.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/World.h"

namespace engine {
namespace {

// A zero scale has no inverse; answering 0 keeps infinities and NaNs out of the inverse
// transforms, and a flattened axis maps to 0.
float SafeInverse(float v) { return v == 0.0f ? 0.0f : 1.0f / v; }

Vector3 InverseScale(const Vector3& s) { return Vector3(SafeInverse(s.x), SafeInverse(s.y), SafeInverse(s.z)); }

}  // namespace

// Copies the local pose only. The parent, the children and the place in the changed list belong to
// the original.
Transform::Transform(const Transform& other)
    : Component(other),
      localPosition_(other.localPosition_),
      localRotation_(other.localRotation_),
      localScale_(other.localScale_) {}

Transform::~Transform() {
    // Leaves a hole instead of shifting entries, since the other transforms remember their own
    // index. Readers of the list must skip null.
    if (changedSlot_ != kNotListed) changed_[changedSlot_] = nullptr;
}

// Does not look for an earlier entry: a transform listed twice would remember only its last slot,
// and the destructor would leave the other pointer dangling. Once the list is full, the overflow
// flag tells that it is incomplete.
void Transform::listChanged() noexcept {
    if (changedCount_ == kChangedLimit) {
        changedOverflowed_ = true;
        return;
    }
    changedSlot_ = static_cast<std::uint32_t>(changedCount_);
    changed_[changedCount_++] = this;
}

void Transform::ClearChanged() noexcept {
    // Entries past the count are never read, so resetting each slot and the count is enough.
    for (std::size_t i = 0; i < changedCount_; ++i)
        if (changed_[i]) changed_[i]->changedSlot_ = kNotListed;
    changedCount_ = 0;
    changedOverflowed_ = false;
}

void Transform::setLocalPosition(const Vector3& value) {
    localPosition_ = value;
    changed();
}

void Transform::setLocalRotation(const Quaternion& value) {
    localRotation_ = value;
    changed();
}

void Transform::setLocalScale(const Vector3& value) {
    localScale_ = value;
    changed();
}

Vector3 Transform::localEulerAngles() const { return localRotation_.eulerAngles(); }

void Transform::setLocalEulerAngles(const Vector3& value) { setLocalRotation(Quaternion::Euler(value)); }

Vector3 Transform::position() const { return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(const Vector3& value) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(value) : value);
}

Quaternion Transform::rotation() const { return parent_ ? parent_->rotation() * localRotation_ : localRotation_; }

// World rotation is parent times local, so the local one is the parent's inverse times the world
// value, in that order.
void Transform::setRotation(const Quaternion& value) {
    setLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * value : value);
}

Vector3 Transform::eulerAngles() const { return rotation().eulerAngles(); }

void Transform::setEulerAngles(const Vector3& value) { setRotation(Quaternion::Euler(value)); }

void Transform::SetPositionAndRotation(const Vector3& position, const Quaternion& rotation) {
    setPosition(position);
    setRotation(rotation);
}

// Multiplies scales axis by axis and ignores rotation, so under a rotated parent with uneven scale
// it is only an approximation.
Vector3 Transform::lossyScale() const {
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}

Vector3 Transform::forward() const { return rotation() * Vector3::forward; }
Vector3 Transform::right() const { return rotation() * Vector3::right; }
Vector3 Transform::up() const { return rotation() * Vector3::up; }

void Transform::setForward(const Vector3& value) { setRotation(Quaternion::LookRotation(value)); }
void Transform::setRight(const Vector3& value) { setRotation(Quaternion::FromToRotation(Vector3::right, value)); }
void Transform::setUp(const Vector3& value) { setRotation(Quaternion::FromToRotation(Vector3::up, value)); }

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}

Matrix4x4 Transform::worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }

// Scale, then rotate, then move, then on through the parent. With local position x 1, scale 2 and
// no rotation or parent, x 3 becomes 1 + 2 * 3 = 7.
Vector3 Transform::TransformPoint(const Vector3& point) const {
    Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, point);
    return parent_ ? parent_->TransformPoint(p) : p;
}

// Undoes TransformPoint in reverse order, outermost parent first: in the same example x 7 becomes
// (7 - 1) / 2 = 3.
Vector3 Transform::InverseTransformPoint(const Vector3& point) const {
    Vector3 p = parent_ ? parent_->InverseTransformPoint(point) : point;
    return Vector3::Scale(InverseScale(localScale_), Quaternion::Inverse(localRotation_) * (p - localPosition_));
}

// Rotation only, so the length is kept; TransformVector applies scale as well, and neither adds a
// position.
Vector3 Transform::TransformDirection(const Vector3& direction) const { return rotation() * direction; }

Vector3 Transform::InverseTransformDirection(const Vector3& direction) const {
    return Quaternion::Inverse(rotation()) * direction;
}

Vector3 Transform::TransformVector(const Vector3& vector) const {
    Vector3 v = localRotation_ * Vector3::Scale(localScale_, vector);
    return parent_ ? parent_->TransformVector(v) : v;
}

Vector3 Transform::InverseTransformVector(const Vector3& vector) const {
    Vector3 v = parent_ ? parent_->InverseTransformVector(vector) : vector;
    return Vector3::Scale(InverseScale(localScale_), Quaternion::Inverse(localRotation_) * v);
}

void Transform::Translate(const Vector3& translation, Space relativeTo) {
    setPosition(position() + (relativeTo == Space::World ? translation : TransformDirection(translation)));
}

void Transform::Translate(const Vector3& translation, const Transform* relativeTo) {
    setPosition(position() + (relativeTo ? relativeTo->TransformDirection(translation) : translation));
}

// Multiplying on the right turns about the object's own axes, on the left about the world's.
void Transform::Rotate(const Vector3& eulers, Space relativeTo) {
    Quaternion q = Quaternion::Euler(eulers);
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}

void Transform::Rotate(const Vector3& axis, float angle, Space relativeTo) {
    if (relativeTo == Space::Self)
        setRotation(rotation() * Quaternion::AngleAxis(angle, axis));
    else
        setRotation(Quaternion::AngleAxis(angle, axis) * rotation());
}

// Swings the offset from the point and turns the object by the same amount: at x 1, half a turn
// about y around the origin ends at x -1.
void Transform::RotateAround(const Vector3& point, const Vector3& axis, float angle) {
    Quaternion q = Quaternion::AngleAxis(angle, axis);
    setPosition(point + q * (position() - point));
    setRotation(q * rotation());
}

void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::LookAt(const Vector3& worldPosition, const Vector3& worldUp) {
    Vector3 forward = worldPosition - position();
    // A target at the transform's own position gives no direction, so the rotation is left alone.
    if (forward.sqrMagnitude() > 0.0f) setRotation(Quaternion::LookRotation(forward, worldUp));
}

Transform* Transform::root() const noexcept {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= childCount()) throw std::out_of_range("Transform child out of bounds");
    return children_[static_cast<std::size_t>(index)];
}

// Walks one name per level and skips empty parts, so "a//b" equals "a/b" and an empty path answers
// null. The first child with a matching name is taken without backtracking: if it lacks the next
// part, a later sibling of the same name is not tried. Inactive children are found too.
Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    std::size_t start = 0;
    while (current && start <= path.size()) {
        std::size_t slash = path.find('/', start);
        if (slash == std::string_view::npos) slash = path.size();
        std::string_view part = path.substr(start, slash - start);
        start = slash + 1;
        if (part.empty()) continue;
        const Transform* next = nullptr;
        for (const Transform* child : current->children_)
            if (child->gameObject()->name() == part) {
                next = child;
                break;
            }
        current = next;
    }
    return const_cast<Transform*>(current == this ? nullptr : current);
}

void Transform::unlinkFromParent() {
    if (parent_) {
        std::erase(parent_->children_, this);
        parent_ = nullptr;
    } else {
        detail::World::get().removeRoot(gameObject());
    }
}

// Expects the transform to be unlinked already, or it would stand in two lists. With three
// siblings, index 3 inserts at the end, and -1 or 4 appends.
void Transform::linkToParent(Transform* parent, int index) {
    parent_ = parent;
    ++parentChangeCount_;
    if (parent) {
        auto& siblings = parent->children_;
        if (index < 0 || index > static_cast<int>(siblings.size()))
            siblings.push_back(this);
        else
            siblings.insert(siblings.begin() + index, this);
    } else {
        detail::World::get().addRoot(gameObject(), index);
    }
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_) return;
    // IsChildOf counts the transform itself, so this also refuses self-parenting. A cycle would
    // make every walk up the chain endless.
    if (parent && parent->IsChildOf(this)) {
        Debug::LogError("Cannot set the parent of '" + name() + "' to itself or to one of its children.", this);
        return;
    }
    GameObject* go = gameObject();
    // The world pose is read through the old parent, so it must be saved before unlinking; root()
    // above the unlink depends on the old link too.
    const Vector3 worldPosition = position();
    const Quaternion worldRotation = rotation();
    const Vector3 worldScale = lossyScale();
    // An object taken out of a hierarchy stays in its root's scene.
    if (!parent) go->scene_ = root()->gameObject()->scene_;
    unlinkFromParent();
    linkToParent(parent);
    // Solves for local values under the new parent: world scale 6 under a parent scale of 2 gives
    // 3. Otherwise the local values stay and the object may move in the world.
    if (worldPositionStays) {
        localPosition_ = parent ? parent->InverseTransformPoint(worldPosition) : worldPosition;
        localRotation_ = parent ? Quaternion::Inverse(parent->rotation()) * worldRotation : worldRotation;
        localScale_ = parent ? Vector3::Scale(worldScale, InverseScale(parent->lossyScale())) : worldScale;
    }
    changed();
    if (!go->constructing_) detail::World::get().refreshTree(go);
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
        return static_cast<int>(it - parent_->children_.begin());
    }
    // Roots of all scenes share one list, so only those of this scene are counted: in A (scene 1),
    // B (scene 2), C (scene 1), C has index 1.
    const auto& roots = detail::World::get().roots();
    int index = 0;
    const int scene = gameObject()->scene_;
    for (GameObject* root : roots) {
        if (root == gameObject()) return index;
        if (root->scene_ == scene) ++index;
    }
    return index;
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        auto& siblings = parent_->children_;
        std::erase(siblings, this);
        // Clamped after the removal, so the index is the final place: moving A to 1 in A, B, C
        // gives B, A, C.
        index = std::clamp(index, 0, static_cast<int>(siblings.size()));
        siblings.insert(siblings.begin() + index, this);
        return;
    }
    // Among the roots of its own scene.
    detail::World& world = detail::World::get();
    world.removeRoot(gameObject());
    const auto& roots = world.roots();
    const int scene = gameObject()->scene_;
    int seen = 0;
    // Turns the index within the scene into a place in the shared list. With A (scene 1), B (scene
    // 2), C (scene 1) left, index 1 gives place 2, just before C; an index past the scene's last
    // root keeps the end of the list.
    int position = static_cast<int>(roots.size());
    for (std::size_t i = 0; i < roots.size(); ++i) {
        if (roots[i]->scene_ != scene) continue;
        if (seen == std::max(index, 0)) {
            position = static_cast<int>(i);
            break;
        }
        ++seen;
    }
    world.addRoot(gameObject(), position);
}

// Any index beyond the sibling count ends up last in both branches of SetSiblingIndex.
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }

void Transform::DetachChildren() {
    // SetParent erases from children_, so the loop needs its own copy.
    std::vector<Transform*> children = children_;
    for (Transform* child : children) child->SetParent(nullptr, true);
}

bool Transform::IsChildOf(const Transform* ancestor) const noexcept {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

}  // namespace engine
