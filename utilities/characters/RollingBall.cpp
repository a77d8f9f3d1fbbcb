/*
 * Turns the virtual axes into a push on a physics body in two stages. RollingBallInput::Update
 * samples input each frame into a direction and a jump flag, and its FixedUpdate hands both to
 * RollingBall::Move, which applies them as torque or force. The two components meet through
 * GetComponent, so they must sit on the same object.
 */
#include "utilities/characters/RollingBall.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "utilities/UtilityNames.h"
#include "utilities/input/VirtualInputManager.h"

namespace utilities {

using engine::Vector3;

void RollingBall::Describe(engine::reflection::ClassBuilder<RollingBall, engine::MonoBehaviour>& c) {
    using C = RollingBall;
    c.field("movePower", &C::movePower);
    c.field("useTorque", &C::useTorque);
    c.field("maxAngularVelocity", &C::maxAngularVelocity);
    c.field("jumpPower", &C::jumpPower);
    c.method("Move", &C::Move);
}

void RollingBall::Start() {
    body_ = GetComponent<engine::Rigidbody>();
    if (engine::Rigidbody* body = body_.get()) body->setMaxAngularVelocity(maxAngularVelocity);
}

void RollingBall::Move(Vector3 direction, bool jump) {
    engine::Rigidbody* body = body_.get();
    if (!body) return;
    // Torque turns about an axis at right angles to the travel direction, hence the swapped
    // components: with movePower 5, direction (0, 0, 1) gives torque (5, 0, 0), and (1, 0, 0)
    // gives (0, 0, -5).
    if (useTorque)
        body->AddTorque(Vector3(direction.z, 0.0f, -direction.x) * movePower);
    else
        body->AddForce(direction * movePower);
    // The ray starts at the object's position, so the ball's own radius uses up part of its
    // length.
    if (engine::Physics::Raycast(transform()->position(), Vector3::down, kGroundRayLength) && jump)
        body->AddForce(Vector3::up * jumpPower, engine::ForceMode::Impulse);
}

void RollingBallInput::Describe(engine::reflection::ClassBuilder<RollingBallInput, engine::MonoBehaviour>&) {}

void RollingBallInput::Awake() {
    ball_ = GetComponent<RollingBall>();
    if (engine::Camera* camera = engine::Camera::main())
        camera_ = camera->transform();
    else
        engine::Debug::LogWarning(std::string("RollingBallInput: ") + std::string(names::kNoMainCamera), gameObject());
}

void RollingBallInput::Update() {
    const float h = VirtualInputManager::GetAxis(names::kHorizontal);
    const float v = VirtualInputManager::GetAxis(names::kVertical);
    jump_ = VirtualInputManager::GetButton(names::kJump);
    if (const engine::Transform* cam = camera_.get()) {
        // Dropping the vertical part and renormalizing keeps the camera's pitch from weakening the
        // forward push.
        camForward_ = Vector3::Scale(cam->forward(), Vector3(1, 0, 1)).normalized();
        move_ = (camForward_ * v + cam->right() * h).normalized();
    } else {
        move_ = (Vector3::forward * v + Vector3::right * h).normalized();
    }
}

void RollingBallInput::FixedUpdate() {
    if (RollingBall* ball = ball_.get()) ball->Move(move_, jump_);
    // Clearing the flag keeps a second physics step before the next Update from jumping again.
    jump_ = false;
}

}  // namespace utilities
