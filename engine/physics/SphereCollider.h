#pragma once
// A sphere collider around `center`; the radius is scaled by the largest axis of the object's scale.

#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
public:
    SphereCollider() = default;
    SphereCollider(const SphereCollider&) = default;

    Vector3 center() const noexcept { return center_; }
    void setCenter(Vector3 value);
    float radius() const noexcept { return radius_; }
    void setRadius(float value);

private:
    Vector3 center_;
    float radius_ = 0.5f;
};

}  // namespace engine
