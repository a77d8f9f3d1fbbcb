#pragma once
// A rigid body: the object and the non-trigger colliders at or below it move as one body under
// gravity, forces and contacts in the fixed step; its pose is written back to the transform after
// each step. A kinematic body follows its transform (or MovePosition/MoveRotation) and pushes
// dynamic bodies without being pushed.

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

// How AddForce and its relatives apply their vector.
enum class ForceMode {
    Force = 0,           // continuous, mass-dependent: over the next fixed step
    Impulse = 1,         // instant, mass-dependent
    VelocityChange = 2,  // instant, mass-independent
    Acceleration = 5,    // continuous, mass-independent
};

// Flags; combine with |.
enum class RigidbodyConstraints : int {
    None = 0,
    FreezePositionX = 2,
    FreezePositionY = 4,
    FreezePositionZ = 8,
    FreezeRotationX = 16,
    FreezeRotationY = 32,
    FreezeRotationZ = 64,
    FreezePosition = 14,
    FreezeRotation = 112,
    FreezeAll = 126,
};

constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) | static_cast<int>(b));
}
constexpr RigidbodyConstraints operator&(RigidbodyConstraints a, RigidbodyConstraints b) {
    return static_cast<RigidbodyConstraints>(static_cast<int>(a) & static_cast<int>(b));
}
constexpr RigidbodyConstraints operator~(RigidbodyConstraints a) {
    return static_cast<RigidbodyConstraints>(~static_cast<int>(a) & static_cast<int>(RigidbodyConstraints::FreezeAll));
}

enum class RigidbodyInterpolation { None = 0, Interpolate = 1, Extrapolate = 2 };
enum class CollisionDetectionMode { Discrete = 0, Continuous = 1, ContinuousDynamic = 2 };

namespace detail {
struct BodyState;
class PhysicsWorld;
}  // namespace detail

class Rigidbody : public Component {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    // Values below 1e-7 are raised to it.
    float mass() const noexcept { return mass_; }
    void setMass(float value);
    float drag() const noexcept { return drag_; }
    void setDrag(float value);
    float angularDrag() const noexcept { return angularDrag_; }
    void setAngularDrag(float value);
    bool useGravity() const noexcept { return useGravity_; }
    void setUseGravity(bool value);
    bool isKinematic() const noexcept { return isKinematic_; }
    void setIsKinematic(bool value);
    bool detectCollisions() const noexcept { return detectCollisions_; }
    void setDetectCollisions(bool value);
    RigidbodyConstraints constraints() const noexcept { return constraints_; }
    void setConstraints(RigidbodyConstraints value);
    bool freezeRotation() const noexcept;
    void setFreezeRotation(bool value);
    // Radians per second.
    float maxAngularVelocity() const noexcept { return maxAngularVelocity_; }
    void setMaxAngularVelocity(float value);
    float maxDepenetrationVelocity() const noexcept { return maxDepenetrationVelocity_; }
    void setMaxDepenetrationVelocity(float value) noexcept { maxDepenetrationVelocity_ = value; }
    // Mass-normalised kinetic energy below which the body may fall asleep.
    float sleepThreshold() const noexcept { return sleepThreshold_; }
    void setSleepThreshold(float value);
    int solverIterations() const noexcept { return solverIterations_; }
    void setSolverIterations(int value) noexcept { solverIterations_ = value > 0 ? value : 1; }
    RigidbodyInterpolation interpolation() const noexcept { return interpolation_; }
    void setInterpolation(RigidbodyInterpolation value) noexcept { interpolation_ = value; }
    CollisionDetectionMode collisionDetectionMode() const noexcept { return collisionDetectionMode_; }
    void setCollisionDetectionMode(CollisionDetectionMode value) noexcept { collisionDetectionMode_ = value; }

    Vector3 velocity() const;
    void setVelocity(Vector3 value);
    // Radians per second, world space.
    Vector3 angularVelocity() const;
    void setAngularVelocity(Vector3 value);

    // The body's pose; setting it teleports the body and its transform.
    Vector3 position() const;
    void setPosition(Vector3 value);
    Quaternion rotation() const;
    void setRotation(Quaternion value);
    // Moves to the pose in the next fixed step: smoothly, pushing others, when kinematic;
    // by a teleport otherwise.
    void MovePosition(Vector3 position);
    void MoveRotation(Quaternion rotation);

    // Relative to the transform; computed from the colliders until set.
    Vector3 centerOfMass() const;
    void setCenterOfMass(Vector3 value);
    void ResetCenterOfMass();
    Vector3 worldCenterOfMass() const;
    Vector3 inertiaTensor() const;

    void AddForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddForce(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddForce(Vector3(x, y, z), mode); }
    void AddRelativeForce(Vector3 force, ForceMode mode = ForceMode::Force);
    void AddTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddTorque(float x, float y, float z, ForceMode mode = ForceMode::Force) { AddTorque(Vector3(x, y, z), mode); }
    void AddRelativeTorque(Vector3 torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(Vector3 force, Vector3 position, ForceMode mode = ForceMode::Force);
    // A force away from the explosion, applied at the body's point nearest to it and falling
    // linearly to nothing at the radius (full force everywhere for a radius of 0). The direction
    // is taken from a centre lowered by upwardsModifier, which lifts what it pushes.
    void AddExplosionForce(float explosionForce, Vector3 explosionPosition, float explosionRadius,
                           float upwardsModifier = 0.0f, ForceMode mode = ForceMode::Force);

    Vector3 GetPointVelocity(Vector3 worldPoint) const;
    Vector3 GetRelativePointVelocity(Vector3 relativePoint) const;
    // The point of the bounds of the attached colliders nearest to position.
    Vector3 ClosestPointOnBounds(Vector3 position) const;

    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

private:
    friend class detail::PhysicsWorld;

    bool joinsSimulation() const noexcept override { return true; }
    void onEnabled() override;
    void onDisabled() override;

    std::unique_ptr<detail::BodyState> state_;
    // Kept while the body is not in the simulation.
    Vector3 velocity_;
    Vector3 angularVelocity_;
    Vector3 centerOfMass_;
    float mass_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    float maxAngularVelocity_ = 7.0f;
    float maxDepenetrationVelocity_ = 1e10f;
    float sleepThreshold_ = 0.005f;
    int solverIterations_ = 6;
    RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
    RigidbodyInterpolation interpolation_ = RigidbodyInterpolation::None;
    CollisionDetectionMode collisionDetectionMode_ = CollisionDetectionMode::Discrete;
    bool useGravity_ = true;
    bool isKinematic_ = false;
    bool detectCollisions_ = true;
    bool centerOfMassSet_ = false;
    bool asleep_ = false;
};

}  // namespace engine
