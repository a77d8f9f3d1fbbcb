#pragma once
// A capsule collider: `height` end to end (caps included) along the local axis `direction`
// (0 x, 1 y, 2 z), `radius` around it, centred on `center`.

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
public:
    CapsuleCollider() = default;
    CapsuleCollider(const CapsuleCollider&) = default;

    Vector3 center() const noexcept { return center_; }
    void setCenter(Vector3 value);
    float radius() const noexcept { return radius_; }
    void setRadius(float value);
    float height() const noexcept { return height_; }
    void setHeight(float value);
    int direction() const noexcept { return direction_; }
    void setDirection(int value);  // 0, 1 or 2; other values are refused with an error

private:
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2.0f;
    int direction_ = 1;
};

}  // namespace engine
