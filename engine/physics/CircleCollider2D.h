#pragma once
// A circle around the collider's offset; the radius is scaled by the larger of the x and y scales.

#include "engine/physics/Collider2D.h"

namespace engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    CircleCollider2D(const CircleCollider2D&) = default;

    float radius() const noexcept { return radius_; }
    void setRadius(float value);

private:
    float radius_ = 0.5f;
};

}  // namespace engine
