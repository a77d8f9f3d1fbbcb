#pragma once
// Base of the 2D colliders. They live in the 2D physics scene: the x-y plane, turned by the
// transform's z angle; the transform's z only orders them for depth-limited queries.

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector2.h"

namespace engine {

class Rigidbody2D;

namespace detail {
struct Collider2DState;
class PhysicsWorld2D;
}  // namespace detail

class Collider2D : public Behaviour {
public:
    ~Collider2D() override;

    bool isTrigger() const noexcept { return isTrigger_; }
    void setIsTrigger(bool value);
    // In the object's local space.
    Vector2 offset() const noexcept { return offset_; }
    void setOffset(Vector2 value);

    // World box (z from the transform, zero thickness); empty while disabled or inactive.
    Bounds bounds() const;
    // The Rigidbody2D on the object or its nearest parent.
    Rigidbody2D* attachedRigidbody() const;
    bool OverlapPoint(Vector2 point) const;

protected:
    Collider2D();
    Collider2D(const Collider2D& other);
    bool joinsSimulation() const noexcept override { return true; }
    void onEnabled() override;
    void onDisabled() override;
    void shapeChanged();

private:
    friend class detail::PhysicsWorld2D;

    std::unique_ptr<detail::Collider2DState> state_;
    Vector2 offset_;
    bool isTrigger_ = false;
};

}  // namespace engine
