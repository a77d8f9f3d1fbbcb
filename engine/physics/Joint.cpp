/*
 * Enters joints into the physics world, takes them out again and reports changed settings to it.
 * Enabling adds the joint; disabling and destruction both remove it, each testing first that a
 * world exists. The setters here store their value before calling changed(), so the world is told
 * about a joint that already holds the new setting. Beside this, anchorsConfigured_ tracks whether
 * the anchors count as settled.
 */
#include "engine/physics/Joint.h"

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

using detail::PhysicsWorld;

Joint::Joint() = default;

// The copy takes neither state_, which has a single owner, nor anchorsConfigured_, so it starts
// without simulation state and with its anchors unsettled.
Joint::Joint(const Joint& other)
    : Component(other),
      connectedBody_(other.connectedBody_),
      anchor_(other.anchor_),
      connectedAnchor_(other.connectedAnchor_),
      axis_(other.axis_),
      breakForce_(other.breakForce_),
      breakTorque_(other.breakTorque_),
      autoConfigureConnectedAnchor_(other.autoConfigureConnectedAnchor_),
      enableCollision_(other.enableCollision_) {}

Joint::~Joint() {
    if (PhysicsWorld* world = PhysicsWorld::instance()) world->remove(this);
}

void Joint::onAwake() {
    // A joint needs a body of its own, as the engine's required component rule gives it.
    if (!GetComponent<Rigidbody>()) gameObject()->AddComponent<Rigidbody>();
}

void Joint::onEnabled() { PhysicsWorld::get().add(this); }

void Joint::onDisabled() {
    if (PhysicsWorld* world = PhysicsWorld::instance()) world->remove(this);
}

void Joint::changed() {
    if (PhysicsWorld* world = PhysicsWorld::instance()) world->jointChanged(this);
}

void Joint::setConnectedBody(Rigidbody* body) {
    connectedBody_ = body;
    anchorsConfigured_ = false;
    changed();
}

void Joint::setAnchor(Vector3 value) {
    anchor_ = value;
    anchorsConfigured_ = false;
    changed();
}

void Joint::setConnectedAnchor(Vector3 value) {
    connectedAnchor_ = value;
    // An explicit connected anchor counts as settled, whereas a new body or a new own anchor
    // clears the flag.
    anchorsConfigured_ = true;
    changed();
}

void Joint::setAutoConfigureConnectedAnchor(bool value) {
    autoConfigureConnectedAnchor_ = value;
    // Turning the option off leaves the flag alone, so anchors already settled stay so.
    if (value) anchorsConfigured_ = false;
    changed();
}

void Joint::setAxis(Vector3 value) {
    axis_ = value;
    changed();
}

void Joint::setEnableCollision(bool value) {
    enableCollision_ = value;
    changed();
}

void CharacterJoint::setSwingAxis(Vector3 value) {
    swingAxis_ = value;
    changed();
}

void CharacterJoint::setLowTwistLimit(SoftJointLimit value) {
    lowTwistLimit_ = value;
    changed();
}

void CharacterJoint::setHighTwistLimit(SoftJointLimit value) {
    highTwistLimit_ = value;
    changed();
}

void CharacterJoint::setSwing1Limit(SoftJointLimit value) {
    swing1Limit_ = value;
    changed();
}

void CharacterJoint::setSwing2Limit(SoftJointLimit value) {
    swing2Limit_ = value;
    changed();
}

}  // namespace engine
