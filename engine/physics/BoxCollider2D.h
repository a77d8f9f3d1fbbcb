#pragma once
// A rectangle of `size` around the collider's offset.

#include "engine/physics/Collider2D.h"

namespace engine {

class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    BoxCollider2D(const BoxCollider2D&) = default;

    Vector2 size() const noexcept { return size_; }
    void setSize(Vector2 value);

private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace engine
