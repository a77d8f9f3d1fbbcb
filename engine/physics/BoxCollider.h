#pragma once
// A box collider: `size` in the object's local space around `center`.

#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
public:
    BoxCollider() = default;
    BoxCollider(const BoxCollider&) = default;

    Vector3 center() const noexcept { return center_; }
    void setCenter(Vector3 value);
    Vector3 size() const noexcept { return size_; }
    void setSize(Vector3 value);

private:
    Vector3 center_;
    Vector3 size_ = Vector3::one;
};

}  // namespace engine
