/*
 * Moves a character controller with a velocity it keeps itself, and gives it sound and camera
 * motion. Update handles looking, the jump latch and the change between air and ground;
 * FixedUpdate turns input into a velocity, moves, and then advances footsteps and head bob from
 * the speed the move achieved. The vertical part of that velocity persists between steps and is
 * shared by both, while the horizontal part is rebuilt each step. Hits on other bodies come back
 * through the collider callback, which pushes them.
 */
#include "utilities/characters/FpsWalkController.h"

#include <utility>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"
#include "utilities/UtilityNames.h"
#include "utilities/input/VirtualInputManager.h"

namespace utilities {

using engine::Vector3;

void FpsWalkController::Describe(engine::reflection::ClassBuilder<FpsWalkController, engine::MonoBehaviour>& c) {
    using C = FpsWalkController;
    c.requireComponent<engine::CharacterController>();
    c.requireComponent<engine::AudioSource>();
    c.field("walking", &C::walking);
    c.field("walkSpeed", &C::walkSpeed);
    c.field("runSpeed", &C::runSpeed);
    c.field("runStepLengthen", &C::runStepLengthen);
    c.field("jumpSpeed", &C::jumpSpeed);
    c.field("stickToGroundForce", &C::stickToGroundForce);
    c.field("gravityMultiplier", &C::gravityMultiplier);
    c.field("mouseLook", &C::mouseLook);
    c.field("fovKick", &C::fovKick);
    c.field("useHeadBob", &C::useHeadBob);
    c.field("headBob", &C::headBob);
    c.field("landingBob", &C::landingBob);
    c.field("stepInterval", &C::stepInterval);
    c.field("footstepSounds", &C::footstepSounds);
    c.field("jumpSound", &C::jumpSound);
    c.field("landSound", &C::landSound);
}

void FpsWalkController::Start() {
    controller_ = GetComponent<engine::CharacterController>();
    camera_ = engine::Camera::main();
    engine::Camera* camera = camera_.get();
    if (camera) originalCameraPosition_ = camera->transform()->localPosition();
    fovKick.Setup(camera);  // throws without a camera or a curve: the rest of Start does not run
    headBob.Setup(camera, stepInterval);
    stepCycle_ = 0.0f;
    nextStep_ = 0.0f;
    jumping_ = false;
    audio_ = GetComponent<engine::AudioSource>();
    // The camera is used unchecked, because the kick's Setup has already thrown if it was null.
    mouseLook.Init(transform(), camera->transform());
}

void FpsWalkController::Update() {
    engine::CharacterController* controller = controller_.get();
    if (!controller) return;
    if (engine::Camera* camera = camera_.get()) mouseLook.LookRotation(transform(), camera->transform());
    // The latch is cleared where a jump starts, on the ground, so a press made in the air lasts
    // until landing and jumps then.
    if (!jump_) jump_ = VirtualInputManager::GetButtonDown(names::kJump);
    const bool grounded = controller->isGrounded();
    // Compares with the frame before, so dip and sound start once per landing.
    if (!previouslyGrounded_ && grounded) {
        StartCoroutine(landingBob.PlayDip());
        PlaySound(landSound.get());
        // Puts the next footstep half a cycle unit ahead, so that it does not sound on top of the
        // landing.
        nextStep_ = stepCycle_ + 0.5f;
        moveDir_.y = 0.0f;
        jumping_ = false;
    }
    // Walked off an edge: the ground-stick speed is not carried into the fall.
    if (!grounded && !jumping_ && previouslyGrounded_) moveDir_.y = 0.0f;
    previouslyGrounded_ = grounded;
}

float FpsWalkController::ReadInput() {
    input_ = engine::Vector2(VirtualInputManager::GetAxis(names::kHorizontal),
                             VirtualInputManager::GetAxis(names::kVertical));
    // Shortens diagonals and leaves partial tilts alone: (1, 1) becomes about (0.71, 0.71), while
    // (0.5, 0) stays.
    if (input_.sqrMagnitude() > 1.0f) input_ = input_.normalized();
    return walking ? walkSpeed : runSpeed;
}

float FpsWalkController::StrideSpeed(float speed) const {
    const engine::CharacterController* controller = controller_.get();
    // Adds the real speed to the chosen one, the latter scaled when running. Walking at 5 with a
    // walk speed of 5 gives 10; running at 10 with a factor of 0.7 gives 17. Callers have checked
    // the controller.
    return controller->velocity().magnitude() + speed * (walking ? 1.0f : runStepLengthen);
}

void FpsWalkController::FixedUpdate() {
    engine::CharacterController* controller = controller_.get();
    if (!controller) return;
    const float speed = ReadInput();
    const float dt = engine::Time::fixedDeltaTime();
    engine::Transform* self = transform();

    Vector3 desiredMove = self->forward() * input_.y + self->right() * input_.x;
    engine::RaycastHit hit;
    // Looks for the floor under the capsule so that the move can follow its slope; without a hit
    // the level direction is used as it is.
    if (engine::Physics::SphereCast(self->position(), controller->radius(), Vector3::down, hit,
                                    controller->height() / 2.0f, engine::Physics::AllLayers,
                                    engine::QueryTriggerInteraction::Ignore))
        desiredMove = Vector3::ProjectOnPlane(desiredMove, hit.normal);
    // Projection shortens the vector, so its length is restored afterwards. This also means that
    // input sets the direction and not the speed.
    desiredMove = desiredMove.normalized();

    moveDir_.x = desiredMove.x * speed;
    moveDir_.z = desiredMove.z * speed;
    if (controller->isGrounded()) {
        // A steady downward speed replaces the fall speed on the ground, which keeps the
        // controller pressed to the floor on the way downhill.
        moveDir_.y = -stickToGroundForce;
        if (jump_) {
            moveDir_.y = jumpSpeed;
            PlaySound(jumpSound.get());
            jump_ = false;
            jumping_ = true;
        }
    } else {
        // Gravity is an acceleration, so it is scaled by the step here, and the resulting velocity
        // is scaled again in Move. With gravity -9.81, a multiplier of 2 and a step of 0.02 the
        // fall gains about 0.39 per step.
        moveDir_ += engine::Physics::gravity() * gravityMultiplier * dt;
    }
    // The flags are stored after Move returns, so a hit reported from inside Move still sees those
    // of the move before.
    collisionFlags_ = controller->Move(moveDir_ * dt);
    // Follows Move, since footsteps and bob read the controller's velocity.
    ProgressStepCycle(speed);
    UpdateCameraPosition(speed);
    mouseLook.UpdateCursorLock();
}

void FpsWalkController::ProgressStepCycle(float speed) {
    const engine::CharacterController* controller = controller_.get();
    // Requires both motion and input, so neither being carried along nor pushing against a wall
    // without moving counts as walking.
    if (controller->velocity().sqrMagnitude() > 0.0f && (input_.x != 0.0f || input_.y != 0.0f))
        stepCycle_ += StrideSpeed(speed) * engine::Time::fixedDeltaTime();
    if (!(stepCycle_ > nextStep_)) return;
    // Counts from the current cycle. With a stride speed of 10, an interval of 5 and steps of 0.02
    // the cycle grows by 0.2, which makes a footstep about every half second. The mark also moves
    // on when PlayFootstep stays silent.
    nextStep_ = stepCycle_ + stepInterval;
    PlayFootstep();
}

void FpsWalkController::PlayFootstep() {
    engine::AudioSource* audio = audio_.get();
    if (!audio || !controller_.get()->isGrounded() || footstepSounds.empty()) return;
    // One clip plays itself; otherwise a random clip other than the last, which moves to the front.
    const int count = static_cast<int>(footstepSounds.size());
    // The upper bound is exclusive for integers: with four clips this draws 1, 2 or 3, and slot 0
    // holds the last one played.
    const int n = count == 1 ? 0 : engine::Random::Range(1, count);
    audio->setClip(footstepSounds[static_cast<std::size_t>(n)].get());
    if (engine::AudioClip* clip = audio->clip()) audio->PlayOneShot(clip);
    // Comes after the clip was handed to the source, as the swap changes what the index refers to.
    // With one clip it swaps with itself.
    std::swap(footstepSounds[static_cast<std::size_t>(n)], footstepSounds[0]);
}

void FpsWalkController::PlaySound(engine::AudioClip* clip) {
    engine::AudioSource* audio = audio_.get();
    if (!audio) return;
    // Set even when null, so a missing sound clears the clip without playing the one before it.
    audio->setClip(clip);
    if (clip) audio->Play();
}

void FpsWalkController::UpdateCameraPosition(float speed) {
    engine::Camera* camera = camera_.get();
    if (!useHeadBob || !camera) return;
    engine::Transform* cam = camera->transform();
    const engine::CharacterController* controller = controller_.get();
    Vector3 position;
    if (controller->velocity().magnitude() > 0.0f && controller->isGrounded()) {
        // Uses the same stride speed as the footsteps, and Setup got the same interval, so one
        // unit of the bob curve spans one footstep interval.
        cam->setLocalPosition(headBob.Evaluate(StrideSpeed(speed)));
        position = cam->localPosition();
        position.y -= landingBob.Offset();
    } else {
        position = cam->localPosition();
        position.y = originalCameraPosition_.y - landingBob.Offset();
    }
    cam->setLocalPosition(position);
}

void FpsWalkController::OnControllerColliderHit(const engine::ControllerColliderHit& hit) {
    // An exact match: touching the floor and nothing else pushes nothing, while floor and wall
    // together go on to the push.
    if (collisionFlags_ == engine::CollisionFlags::Below) return;
    const engine::Collider* collider = hit.collider.get();
    engine::Rigidbody* body = collider ? collider->attachedRigidbody() : nullptr;
    const engine::CharacterController* controller = controller_.get();
    if (!body || body->isKinematic() || !controller) return;
    // A tenth of the walker's velocity goes in at the contact point, so a hit off centre can also
    // spin the body.
    body->AddForceAtPosition(controller->velocity() * 0.1f, hit.point, engine::ForceMode::Impulse);
}

}  // namespace utilities
