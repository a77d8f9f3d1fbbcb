#pragma once
// Base of the 3D colliders. A collider takes part in the simulation while it is enabled and its
// object active; the stand-in keeps it in step with its transform before each query and step.
// Non-trigger colliders at or below a Rigidbody move with that body; the others stay where their
// transform puts them.

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Bounds.h"
#include "engine/math/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class CharacterController;
class Rigidbody;

namespace detail {
struct ColliderState;
class PhysicsWorld;
}  // namespace detail

class Collider : public Component {
public:
    ~Collider() override;

    bool enabled() const noexcept { return enabled_; }
    void setEnabled(bool value);
    bool isTrigger() const noexcept { return isTrigger_; }
    void setIsTrigger(bool value);
    // Kept for the engine's form; contacts use the simulation's own margin.
    float contactOffset() const noexcept { return contactOffset_; }
    void setContactOffset(float value) noexcept { contactOffset_ = value > 0.0f ? value : 0.0f; }

    // World-space box around the collider; empty (zero) while it is disabled or inactive.
    Bounds bounds() const;
    // The Rigidbody the collider moves with: its own object's or the nearest parent's.
    Rigidbody* attachedRigidbody() const;

    // A ray against this collider alone, ignoring layers and the trigger setting.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) const;
    // The point of the bounds nearest to position.
    Vector3 ClosestPointOnBounds(Vector3 position) const;
    // The point of the collider nearest to position (position itself when inside); exact for the
    // box, sphere and capsule, the bounds' point for other shapes.
    Vector3 ClosestPoint(Vector3 position) const;

protected:
    Collider();
    Collider(const Collider& other);

    bool joinsSimulation() const noexcept override { return true; }
    bool lifecycleEnabled() const noexcept override { return enabled_; }
    void onEnabled() override;
    void onDisabled() override;
    // Subclasses call this when a property that shapes the collider changed.
    void shapeChanged();

private:
    friend class detail::PhysicsWorld;
    friend class CharacterController;

    std::unique_ptr<detail::ColliderState> state_;
    float contactOffset_ = 0.01f;
    bool enabled_ = true;
    bool isTrigger_ = false;
};

}  // namespace engine
