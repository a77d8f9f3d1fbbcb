#pragma once
// Position, rotation and scale of a GameObject, relative to its parent, and the hierarchy.
// World values are composed from the parent chain on demand.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class Space { World = 0, Self = 1 };

class Transform final : public Component {
public:
    Vector3 localPosition() const noexcept { return localPosition_; }
    void setLocalPosition(const Vector3& value);
    Quaternion localRotation() const noexcept { return localRotation_; }
    void setLocalRotation(const Quaternion& value);
    Vector3 localScale() const noexcept { return localScale_; }
    void setLocalScale(const Vector3& value);
    Vector3 localEulerAngles() const;
    void setLocalEulerAngles(const Vector3& value);

    Vector3 position() const;
    void setPosition(const Vector3& value);
    Quaternion rotation() const;
    void setRotation(const Quaternion& value);
    Vector3 eulerAngles() const;
    void setEulerAngles(const Vector3& value);
    void SetPositionAndRotation(const Vector3& position, const Quaternion& rotation);
    // The world scale, exact without rotated non-uniform scales in the parents.
    Vector3 lossyScale() const;

    Vector3 forward() const;
    Vector3 right() const;
    Vector3 up() const;
    void setForward(const Vector3& value);
    void setRight(const Vector3& value);
    void setUp(const Vector3& value);

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const;

    Transform* parent() const noexcept { return parent_; }
    // Keeps the world pose unless told otherwise. Refuses a parent below itself.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const noexcept;
    int childCount() const noexcept { return static_cast<int>(children_.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& children() const noexcept { return children_; }
    // A direct child by name, or a path of child names ("Arm/Hand").
    Transform* Find(std::string_view path) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    void DetachChildren();
    bool IsChildOf(const Transform* ancestor) const noexcept;  // true for itself

    Vector3 TransformPoint(const Vector3& point) const;
    Vector3 InverseTransformPoint(const Vector3& point) const;
    Vector3 TransformDirection(const Vector3& direction) const;
    Vector3 InverseTransformDirection(const Vector3& direction) const;
    Vector3 TransformVector(const Vector3& vector) const;
    Vector3 InverseTransformVector(const Vector3& vector) const;

    void Translate(const Vector3& translation, Space relativeTo = Space::Self);
    void Translate(float x, float y, float z, Space relativeTo = Space::Self) {
        Translate(Vector3(x, y, z), relativeTo);
    }
    void Translate(const Vector3& translation, const Transform* relativeTo);
    void Rotate(const Vector3& eulers, Space relativeTo = Space::Self);
    void Rotate(float x, float y, float z, Space relativeTo = Space::Self) { Rotate(Vector3(x, y, z), relativeTo); }
    void Rotate(const Vector3& axis, float angle, Space relativeTo = Space::Self);
    void RotateAround(const Vector3& point, const Vector3& axis, float angle);
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up);
    void LookAt(const Vector3& worldPosition, const Vector3& worldUp = Vector3::up);

    bool hasChanged() const noexcept { return hasChanged_; }
    void setHasChanged(bool value) noexcept { hasChanged_ = value; }
    // Counts every pose or hierarchy change of any transform, so that caches (the physics
    // world's shapes) can tell cheaply whether anything moved since they last looked.
    static std::uint64_t changeCount() noexcept { return changeCount_; }
    // Counts changes of any transform's parent alone: what the physics world's compounds hang on.
    static std::uint64_t parentChangeCount() noexcept { return parentChangeCount_; }
    // The transforms whose own pose or parent changed since the last ClearChanged, each once, in
    // the order they first changed; a destroyed one reads as null. It has one taker, the physics
    // world's sync, which then looks only below what moved. Past kChangedLimit transforms the
    // list stops and changedOverflowed() is set: the taker must then look at everything.
    static constexpr std::size_t kChangedLimit = 4096;
    static std::span<Transform* const> changedTransforms() noexcept { return {changed_.data(), changedCount_}; }
    static bool changedOverflowed() noexcept { return changedOverflowed_; }
    static void ClearChanged() noexcept;

    ~Transform() override;

protected:
    Transform() = default;
    // Pose only; the hierarchy is laid by whoever copies the object.
    Transform(const Transform& other);

private:
    friend class GameObject;
    friend class detail::World;

    void unlinkFromParent();
    void linkToParent(Transform* parent, int index = -1);
    void changed() noexcept {
        hasChanged_ = true;
        ++changeCount_;
        if (changedSlot_ == kNotListed) listChanged();
    }
    void listChanged() noexcept;
    static constexpr std::uint32_t kNotListed = ~std::uint32_t{0};

    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    bool hasChanged_ = true;
    std::uint32_t changedSlot_ = kNotListed;  // its place in changed_
    static inline std::uint64_t changeCount_ = 0;
    // Trivially destructible, so that transforms destroyed at exit may still clear their slot.
    static inline std::array<Transform*, kChangedLimit> changed_{};
    static inline std::size_t changedCount_ = 0;
    static inline bool changedOverflowed_ = false;
    static inline std::uint64_t parentChangeCount_ = 0;
};

}  // namespace engine
