#pragma once
// Joints between the Rigidbody on their own object and `connectedBody` (or a fixed point in the
// world when there is none). A joint needs a Rigidbody on its object and adds one when it wakes
// without it. Anchors are in the local space of their body; with autoConfigureConnectedAnchor the
// connected anchor is placed where the anchor is when the joint connects.

#include <limits>
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class Rigidbody;

namespace detail {
struct JointState;
class PhysicsWorld;
}  // namespace detail

class Joint : public Component {
public:
    ~Joint() override;

    Rigidbody* connectedBody() const noexcept { return connectedBody_.get(); }
    void setConnectedBody(Rigidbody* body);
    Vector3 anchor() const noexcept { return anchor_; }
    void setAnchor(Vector3 value);
    Vector3 connectedAnchor() const noexcept { return connectedAnchor_; }
    void setConnectedAnchor(Vector3 value);
    bool autoConfigureConnectedAnchor() const noexcept { return autoConfigureConnectedAnchor_; }
    void setAutoConfigureConnectedAnchor(bool value);
    Vector3 axis() const noexcept { return axis_; }
    void setAxis(Vector3 value);
    // The joint breaks (and is destroyed) when its force passes this.
    float breakForce() const noexcept { return breakForce_; }
    void setBreakForce(float value) noexcept { breakForce_ = value; }
    float breakTorque() const noexcept { return breakTorque_; }
    void setBreakTorque(float value) noexcept { breakTorque_ = value; }
    // Whether the two bodies still collide with each other.
    bool enableCollision() const noexcept { return enableCollision_; }
    void setEnableCollision(bool value);

protected:
    Joint();
    Joint(const Joint& other);
    bool joinsSimulation() const noexcept override { return true; }
    void onAwake() override;
    void onEnabled() override;
    void onDisabled() override;
    // A setting changed: the joint is rebuilt before the next step.
    void changed();

private:
    friend class detail::PhysicsWorld;

    std::unique_ptr<detail::JointState> state_;
    Ref<Rigidbody> connectedBody_;
    Vector3 anchor_;
    Vector3 connectedAnchor_;
    Vector3 axis_ = Vector3::right;
    float breakForce_ = std::numeric_limits<float>::infinity();
    float breakTorque_ = std::numeric_limits<float>::infinity();
    bool autoConfigureConnectedAnchor_ = true;
    bool enableCollision_ = false;
    bool anchorsConfigured_ = false;
};

// Holds the two bodies in their relative pose.
class FixedJoint : public Joint {
public:
    FixedJoint() = default;
    FixedJoint(const FixedJoint&) = default;
};

// Pulls the anchors together with a spring while they are farther apart than maxDistance (or
// pushes them apart while closer than minDistance).
class SpringJoint : public Joint {
public:
    SpringJoint() = default;
    SpringJoint(const SpringJoint&) = default;

    float spring() const noexcept { return spring_; }
    void setSpring(float value) noexcept { spring_ = value; }
    float damper() const noexcept { return damper_; }
    void setDamper(float value) noexcept { damper_ = value; }
    float minDistance() const noexcept { return minDistance_; }
    void setMinDistance(float value) noexcept { minDistance_ = value; }
    float maxDistance() const noexcept { return maxDistance_; }
    void setMaxDistance(float value) noexcept { maxDistance_ = value; }
    float tolerance() const noexcept { return tolerance_; }
    void setTolerance(float value) noexcept { tolerance_ = value; }

private:
    float spring_ = 10.0f;
    float damper_ = 0.2f;
    float minDistance_ = 0.0f;
    float maxDistance_ = 0.0f;
    float tolerance_ = 0.025f;
};

// One limit of a character joint, in degrees.
struct SoftJointLimit {
    float limit = 0.0f;
    float bounciness = 0.0f;
    float contactDistance = 0.0f;
};

// A ball joint with a twist range about `axis` and a swing cone, as ragdoll limbs use.
class CharacterJoint : public Joint {
public:
    CharacterJoint() = default;
    CharacterJoint(const CharacterJoint&) = default;

    Vector3 swingAxis() const noexcept { return swingAxis_; }
    void setSwingAxis(Vector3 value);
    SoftJointLimit lowTwistLimit() const noexcept { return lowTwistLimit_; }
    void setLowTwistLimit(SoftJointLimit value);
    SoftJointLimit highTwistLimit() const noexcept { return highTwistLimit_; }
    void setHighTwistLimit(SoftJointLimit value);
    SoftJointLimit swing1Limit() const noexcept { return swing1Limit_; }
    void setSwing1Limit(SoftJointLimit value);
    SoftJointLimit swing2Limit() const noexcept { return swing2Limit_; }
    void setSwing2Limit(SoftJointLimit value);

private:
    Vector3 swingAxis_ = Vector3::up;
    SoftJointLimit lowTwistLimit_{-20.0f};
    SoftJointLimit highTwistLimit_{70.0f};
    SoftJointLimit swing1Limit_{40.0f};
    SoftJointLimit swing2Limit_{40.0f};
};

}  // namespace engine
