/*
 * Declares a 2D body whose plain settings are stored and read inline, while calls that concern
 * motion or the simulation are defined out of line. The simulation's own data sits behind state_,
 * a pointer to a type that is only declared here, and PhysicsWorld2D is a friend so that it can
 * reach the private fields.
 */
#pragma once
// A 2D rigid body: its object and the colliders at or below it move in the x-y plane under
// gravity (scaled by gravityScale), forces and contacts, turning about z.

#include <memory>

#include "engine/core/Component.h"
#include "engine/math/Vector2.h"

namespace engine {

enum class RigidbodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

namespace detail {
struct Body2DState;
class PhysicsWorld2D;
}  // namespace detail

class Rigidbody2D : public Component {
public:
    Rigidbody2D();
    // Has to be declared: the unique_ptr member would otherwise leave the class without a copy
    // constructor.
    Rigidbody2D(const Rigidbody2D& other);
    ~Rigidbody2D() override;

    RigidbodyType2D bodyType() const noexcept { return bodyType_; }
    void setBodyType(RigidbodyType2D value);
    // False for a Static body as well as for a Dynamic one.
    bool isKinematic() const noexcept { return bodyType_ == RigidbodyType2D::Kinematic; }
    // Passing false asks for Dynamic whatever the type was, so a Static body does not stay Static.
    void setIsKinematic(bool value) { setBodyType(value ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic); }
    float mass() const noexcept { return mass_; }
    void setMass(float value);
    float gravityScale() const noexcept { return gravityScale_; }
    void setGravityScale(float value);
    float drag() const noexcept { return drag_; }
    // The comparison turns a negative value or NaN into 0; setAngularDrag does the same.
    void setDrag(float value) noexcept { drag_ = value > 0.0f ? value : 0.0f; }
    float angularDrag() const noexcept { return angularDrag_; }
    void setAngularDrag(float value) noexcept { angularDrag_ = value > 0.0f ? value : 0.0f; }
    bool freezeRotation() const noexcept { return freezeRotation_; }
    void setFreezeRotation(bool value);

    Vector2 velocity() const;
    void setVelocity(Vector2 value);
    // Degrees per second.
    float angularVelocity() const;
    void setAngularVelocity(float value);
    Vector2 position() const;
    void setPosition(Vector2 value);
    // Degrees about z.
    float rotation() const;
    void setRotation(float value);
    void MovePosition(Vector2 position);
    void MoveRotation(float angle);

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
    bool IsSleeping() const;
    void WakeUp();

private:
    friend class detail::PhysicsWorld2D;

    bool joinsSimulation() const noexcept override { return true; }
    void onEnabled() override;
    void onDisabled() override;

    // Body2DState is incomplete here, so constructors and destructor must be defined where its
    // full definition is known.
    std::unique_ptr<detail::Body2DState> state_;
    Vector2 velocity_;
    float angularVelocity_ = 0.0f;
    float mass_ = 1.0f;
    float gravityScale_ = 1.0f;
    float drag_ = 0.0f;
    float angularDrag_ = 0.05f;
    RigidbodyType2D bodyType_ = RigidbodyType2D::Dynamic;
    bool freezeRotation_ = false;
};

}  // namespace engine
