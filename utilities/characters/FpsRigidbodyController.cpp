/*
 * Drives a physics body as a walker and bobs its camera. Update turns the view and latches a jump
 * press; FixedUpdate then probes the ground, reads the axes, pushes the body and uses up the
 * press. The ground state found by the probe decides drag, jumping, sticking and whether input has
 * effect, so it is refreshed before anything else in the step. The head bob component reads the
 * walker's speed and ground state every frame, places the camera from them and starts the dip on
 * landing.
 */
#include "utilities/characters/FpsRigidbodyController.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "utilities/UtilityNames.h"
#include "utilities/input/VirtualInputManager.h"

namespace utilities {

using engine::Mathf;
using engine::Vector3;

void FpsRigidbodyController::Describe(
    engine::reflection::ClassBuilder<FpsRigidbodyController, engine::MonoBehaviour>& c) {
    using C = FpsRigidbodyController;
    c.requireComponent<engine::Rigidbody>();
    c.requireComponent<engine::CapsuleCollider>();
    c.field("cam", &C::cam);
    c.field("movement", &C::movement);
    c.field("mouseLook", &C::mouseLook);
    c.field("advanced", &C::advanced);
    c.property("Velocity", &C::Velocity);
    c.property("Grounded", &C::Grounded);
    c.property("Jumping", &C::Jumping);
    c.property("Running", &C::Running);
}

void FpsRigidbodyController::Start() {
    body_ = GetComponent<engine::Rigidbody>();
    capsule_ = GetComponent<engine::CapsuleCollider>();
    engine::Camera* camera = cam.get();
    // Taking the present rotations as look targets keeps the first LookRotation from snapping the
    // view to some other direction.
    mouseLook.Init(transform(), camera ? camera->transform() : nullptr);
}

Vector3 FpsRigidbodyController::Velocity() const {
    const engine::Rigidbody* body = body_.get();
    return body ? body->velocity() : Vector3::zero;
}

void FpsRigidbodyController::Update() {
    RotateView();
    // A press is visible for one frame, while a fixed step may come some frames later, so it is
    // held here until FixedUpdate clears it.
    if (VirtualInputManager::GetButtonDown(names::kJump) && !jump_) jump_ = true;
}

void FpsRigidbodyController::RotateView() {
    // With time stopped the view stays put, so a paused game does not turn the player.
    if (Mathf::Abs(engine::Time::timeScale()) < Mathf::Epsilon) return;
    engine::Camera* camera = cam.get();
    engine::Rigidbody* body = body_.get();
    // Read before LookRotation, since the difference to the yaw afterwards is the turn given to
    // the velocity. A wrap does no harm: from 350 to 10 degrees gives -340, the same rotation as
    // +20.
    const float oldYaw = transform()->eulerAngles().y;
    mouseLook.LookRotation(transform(), camera ? camera->transform() : nullptr);
    if (body && (grounded_ || advanced.airControl)) {
        // The body keeps moving where it now faces.
        const engine::Quaternion turn = engine::Quaternion::AngleAxis(transform()->eulerAngles().y - oldYaw, Vector3::up);
        // Turning about the up axis changes the heading but keeps the speed and its vertical part.
        body->setVelocity(turn * body->velocity());
    }
}

// Besides returning the axes this sets the target speed. Later tests override earlier ones, so
// forward with strafe runs at the forward speed, 8 by default and not 4. Without input the last
// target speed stays.
engine::Vector2 FpsRigidbodyController::ReadInput() {
    const engine::Vector2 input(VirtualInputManager::GetAxis(names::kHorizontal),
                                VirtualInputManager::GetAxis(names::kVertical));
    if (input == engine::Vector2::zero) return input;
    if (input.x != 0.0f) movement.currentTargetSpeed = movement.strafeSpeed;
    if (input.y < 0.0f) movement.currentTargetSpeed = movement.backwardSpeed;
    if (input.y > 0.0f) movement.currentTargetSpeed = movement.forwardSpeed;
    return input;
}

float FpsRigidbodyController::SlopeMultiplier() const {
    return movement.slopeCurve.Evaluate(Vector3::Angle(groundContactNormal_, Vector3::up));
}

float FpsRigidbodyController::ProbeRadius() const {
    // Narrows the probe so that it does not catch on walls the capsule touches: radius 0.5 with a
    // shell offset of 0.1 casts 0.45. The capsule is used unchecked here; FixedUpdate returns
    // early when there is none.
    return capsule_.get()->radius() * (1.0f - advanced.shellOffset);
}

float FpsRigidbodyController::ProbeReach() const {
    const engine::CapsuleCollider* capsule = capsule_.get();
    // Distance from the middle of the capsule to the centre of its lower cap: height 1.8 and
    // radius 0.5 give 0.4. Callers add how far beyond that they want to look.
    return capsule->height() / 2.0f - capsule->radius();
}

void FpsRigidbodyController::FixedUpdate() {
    engine::Rigidbody* body = body_.get();
    if (!body || !capsule_.get()) return;
    // Must run first, because the move below is projected on the contact normal and the branches
    // below compare this ground state with the one before.
    GroundCheck();
    const engine::Vector2 input = ReadInput();
    const bool moving = Mathf::Abs(input.x) > Mathf::Epsilon || Mathf::Abs(input.y) > Mathf::Epsilon;
    if (moving && (advanced.airControl || grounded_)) {
        engine::Camera* camera = cam.get();
        const engine::Transform* view = camera ? camera->transform() : transform();
        Vector3 desiredMove = view->forward() * input.y + view->right() * input.x;
        // Projecting removes the part that points into or out of the ground, including the
        // camera's pitch. Normalizing afterwards gives a diagonal or a steep view the same push as
        // a level one.
        desiredMove = Vector3::ProjectOnPlane(desiredMove, groundContactNormal_).normalized() *
                      movement.currentTargetSpeed;
        // Compares squares to save a root. This gates the push and does not clamp the speed, so
        // one impulse may carry the body past the target.
        if (body->velocity().sqrMagnitude() < movement.currentTargetSpeed * movement.currentTargetSpeed)
            body->AddForce(desiredMove * SlopeMultiplier(), engine::ForceMode::Impulse);
    }

    if (grounded_) {
        body->setDrag(5.0f);
        if (jump_) {
            // Ground drag would eat into the take-off, so it goes before the impulse is added.
            body->setDrag(0.0f);
            const Vector3 v = body->velocity();
            // Clearing the vertical speed makes the jump equally strong whether the body was
            // moving up or down the slope.
            body->setVelocity(Vector3(v.x, 0.0f, v.z));
            body->AddForce(Vector3(0.0f, movement.jumpForce, 0.0f), engine::ForceMode::Impulse);
            jumping_ = true;
        }
        // Keeps an idle body from creeping. The jump test matters, as a standing jump has just had
        // its velocity cut and must not be put to sleep.
        if (!jumping_ && !moving && body->velocity().magnitude() < 1.0f) body->Sleep();
    } else {
        body->setDrag(0.0f);
        // Applies to the first step off the ground without a jump, such as the crest of a bump;
        // later airborne steps fall freely.
        if (previouslyGrounded_ && !jumping_) StickToGround();
    }
    // Cleared on the ground and in the air alike, so a press in mid-air is dropped and not saved
    // for the landing.
    jump_ = false;
}

void FpsRigidbodyController::GroundCheck() {
    // Saved before the probe overwrites it; landing and stick-to-ground detection rest on this
    // pair.
    previouslyGrounded_ = grounded_;
    engine::RaycastHit hit;
    if (engine::Physics::SphereCast(transform()->position(), ProbeRadius(), Vector3::down, hit,
                                    ProbeReach() + advanced.groundCheckDistance, engine::Physics::AllLayers,
                                    engine::QueryTriggerInteraction::Ignore)) {
        grounded_ = true;
        groundContactNormal_ = hit.normal;
    } else {
        grounded_ = false;
        // An upward normal makes air movement project on a level plane and the slope curve read 0
        // degrees.
        groundContactNormal_ = Vector3::up;
    }
    // Needs a change from air to ground, so a probe that still hits the floor just after take-off
    // does not end the jump.
    if (!previouslyGrounded_ && grounded_ && jumping_) jumping_ = false;
}

void FpsRigidbodyController::StickToGround() {
    engine::RaycastHit hit;
    if (!engine::Physics::SphereCast(transform()->position(), ProbeRadius(), Vector3::down, hit,
                                     ProbeReach() + advanced.stickToGroundDistance, engine::Physics::AllLayers,
                                     engine::QueryTriggerInteraction::Ignore))
        return;
    if (Mathf::Abs(Vector3::Angle(hit.normal, Vector3::up)) < 85.0f) {
        engine::Rigidbody* body = body_.get();
        // Drops the velocity along the normal, so the body follows the surface instead of flying
        // off it.
        body->setVelocity(Vector3::ProjectOnPlane(body->velocity(), hit.normal));
    }
}

// --- head bob ---

void FpsRigidbodyHeadBob::Describe(engine::reflection::ClassBuilder<FpsRigidbodyHeadBob, engine::MonoBehaviour>& c) {
    using C = FpsRigidbodyHeadBob;
    c.field("cameraTransform", &C::cameraTransform);
    c.field("motionBob", &C::motionBob);
    c.field("landingBob", &C::landingBob);
    c.field("controller", &C::controller);
    c.field("strideInterval", &C::strideInterval);
}

void FpsRigidbodyHeadBob::Start() {
    engine::Transform* cam = cameraTransform.get();
    motionBob.Setup(cam, strideInterval);
    if (cam) originalCameraPosition_ = cam->localPosition();
}

void FpsRigidbodyHeadBob::Update() {
    engine::Transform* cam = cameraTransform.get();
    const FpsRigidbodyController* walker = controller.get();
    if (!cam || !walker) return;
    Vector3 position;
    const float speed = walker->Velocity().magnitude();
    if (speed > 0.0f && walker->Grounded()) {
        // The bob supplies the whole local position, and the landing dip is then taken off its
        // height.
        cam->setLocalPosition(motionBob.Evaluate(speed));
        position = cam->localPosition();
        position.y -= landingBob.Offset();
    } else {
        position = cam->localPosition();
        // Off the ground or at rest the sideways position stays where the bob left it, and the
        // height returns to rest less the dip.
        position.y = originalCameraPosition_.y - landingBob.Offset();
    }
    cam->setLocalPosition(position);
    // The flag starts false, so the first grounded frame counts as a landing too.
    if (!previouslyGrounded_ && walker->Grounded()) StartCoroutine(landingBob.PlayDip());
    previouslyGrounded_ = walker->Grounded();
}

}  // namespace utilities
