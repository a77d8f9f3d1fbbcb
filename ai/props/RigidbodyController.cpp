/*
 * Drives a first-person body with forces and turns mouse input into view angles. The controller's
 * FixedUpdate probes the ground and applies drag, movement, jumps and extra gravity, while its
 * Update times footsteps and picks the speed limit that FixedUpdate reads. The look component
 * eases the view after a pivot and adds a decaying kick to the pitch. The two meet in
 * OnCollisionEnter, which finds the look through its static Instance and, on a hard landing, kicks
 * it and lowers its pivot.
 */
#include "ai/props/RigidbodyController.h"

#include <algorithm>

#include "ai/creature/CreatureNames.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"

namespace ai {

using engine::Vector3;

namespace input_names {
// These strings must match the axis and button names known to the input system.
constexpr std::string_view kHorizontal = "Horizontal";
constexpr std::string_view kVertical = "Vertical";
constexpr std::string_view kJump = "Jump";
constexpr std::string_view kLookX = "Mouse X";
constexpr std::string_view kLookY = "Mouse Y";
}  // namespace input_names

// Plain pointers that own nothing. The latest component to register replaces the earlier one, and
// each is cleared when its holder is destroyed.
RigidbodyMouseLook* RigidbodyMouseLook::Instance = nullptr;
RigidbodyController* RigidbodyController::Instance = nullptr;

// --- look ---

void RigidbodyMouseLook::Describe(engine::reflection::ClassBuilder<RigidbodyMouseLook, engine::MonoBehaviour>& c) {
    using C = RigidbodyMouseLook;
    c.field("Axis", &C::Axis);
    c.field("Sensitivity", &C::Sensitivity);
    c.field("FollowPivot", &C::FollowPivot);
}

void RigidbodyMouseLook::Start() {
    // Only a look that follows a pivot registers, so landing kicks go to that one and not to a
    // second look on another axis.
    if (FollowPivot) Instance = this;
    RestRotation = transform()->localRotation();
    if (const engine::Transform* pivot = Pivot.get()) PivotRest = pivot->localPosition();
    const Vector3 euler = transform()->localEulerAngles();
    Yaw = euler.y;
    Pitch = euler.x;
    // Worked out once, so a later change to Sensitivity has no effect here. The floor of 0.1 keeps
    // the view turning even at zero or negative settings.
    EffectiveSensitivity = std::max((EffectiveSensitivity + Sensitivity) * 100.0f, 0.1f);
}

void RigidbodyMouseLook::OnDestroy() {
    // The comparison keeps an older component from wiping out the registration of a newer one.
    if (Instance == this) Instance = nullptr;
}

// Restarts from zero, so a new kick replaces a running one instead of adding to it.
void RigidbodyMouseLook::ApplyKick(float target, float speed) {
    Kick = 0.0f;
    KickTarget = target;
    KickSpeed = speed;
}

void RigidbodyMouseLook::Update() {
    const float fixed = engine::Time::fixedDeltaTime();
    const float dt = engine::Time::deltaTime();
    engine::Transform* self = transform();
    // Covers 1 / Smoothing of the remaining gap per Update: a Smoothing of 4 closes a quarter of
    // it, and 1 follows the mouse directly.
    Smoothed = engine::Vector2::Lerp(
        Smoothed, engine::Vector2(engine::Input::GetAxis(input_names::kLookX), engine::Input::GetAxis(input_names::kLookY)),
        1.0f / Smoothing);
    // Two easings in a chain: the pivot returns to its rest position and the view chases the
    // pivot. This is what turns the drop set on landing into a soft dip.
    if (FollowPivot) {
        if (engine::Transform* pivot = Pivot.get()) {
            pivot->setLocalPosition(Vector3::Lerp(pivot->localPosition(), PivotRest, fixed * 10.0f));
            self->setPosition(Vector3::Lerp(self->position(), pivot->position(), fixed * 5.0f));
        }
        const Vector3 e = self->localEulerAngles();
        if (e.y != 180.0f)
            self->setLocalEulerAngles(Vector3::Lerp(e, Vector3(e.x, e.y < 180.0f ? 0.0f : 360.0f, e.y), fixed * 5.0f));
    }
    // Read again because the block above may have changed the angles.
    const Vector3 e = self->localEulerAngles();
    if (Axis == 1) {
        Yaw += Smoothed.x * EffectiveSensitivity * dt;
        self->setLocalEulerAngles(Vector3(e.x, Yaw, 0.0f));
    } else {
        // The running value itself is clamped, so pushing past a limit stores no excess that would
        // have to be undone on the way back.
        Pitch = engine::Mathf::Clamp(Pitch + Smoothed.y * PitchScale * EffectiveSensitivity * dt, MinPitch, MaxPitch);
        self->setLocalEulerAngles(Vector3(-Pitch, e.y, -Smoothed.x * EffectiveSensitivity * dt));
    }
    // Kick chases a target that itself sinks towards zero. ApplyKick gets equal target and speed
    // on landing, so at a fixed step of 0.02 the target loses a fiftieth per Update. A step that
    // would cross zero is undone, so the target does not turn negative.
    Kick = engine::Mathf::Lerp(Kick, KickTarget, fixed * KickSpeed);
    if (KickTarget > 0.0f) {
        KickTarget -= fixed * KickSpeed;
        if (KickTarget < 0.0f) KickTarget += fixed * KickSpeed;
    }
    // Added after the look angles are written. Pitch does not include the kick, so the pitch
    // limits act on the mouse input alone.
    const Vector3 k = self->localEulerAngles();
    self->setLocalEulerAngles(Vector3(k.x + Kick, k.y, k.z));
}

// --- controller ---

void RigidbodyController::Describe(engine::reflection::ClassBuilder<RigidbodyController, engine::MonoBehaviour>& c) {
    using C = RigidbodyController;
    c.field("RunSpeed", &C::RunSpeed);
    c.field("WalkSpeed", &C::WalkSpeed);
    c.field("MoveForce", &C::MoveForce);
    c.field("JumpSpeed", &C::JumpSpeed);
    c.field("StepInterval", &C::StepInterval);
}

void RigidbodyController::Awake() { Instance = this; }

void RigidbodyController::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

void RigidbodyController::Start() {
    // Stops collisions and forces from tipping the body over.
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) body->setFreezeRotation(true);
    Speed = WalkSpeed;
    // A zero or negative interval would satisfy the timer check in every moving Update and play a
    // step each time.
    if (StepInterval <= 0.0f) {
        engine::Debug::LogError("RigidbodyController on '" + gameObject()->name() +
                                "': StepInterval must be positive; using 0.7");
        StepInterval = 0.7f;
    }
}

// Reads the held state, not the press, so keeping the button down jumps again once JumpReady
// returns.
float RigidbodyController::JumpInput() { return engine::Input::GetButton(input_names::kJump) ? 1.0f : 0.0f; }
float RigidbodyController::HorizontalInput() { return engine::Input::GetAxis(input_names::kHorizontal) * MoveForce; }
float RigidbodyController::VerticalInput() { return engine::Input::GetAxis(input_names::kVertical) * MoveForce; }

void RigidbodyController::PlayStep() {
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (source && StepClip.get()) source->PlayOneShot(StepClip.get());
}

void RigidbodyController::Update() {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) return;
    const bool running = engine::Input::GetButton(creature_names::kRunButton);
    if (body->velocity().magnitude() > 0.0f && Grounded) {
        const float dt = engine::Time::deltaTime();
        // Running advances the timer half as fast again, so an interval of 0.7 s shortens to about
        // 0.47 s. The timer stands still while the body is at rest or off the ground.
        StepTimer += dt + (running ? dt * 0.5f : 0.0f);
        if (StepTimer >= StepInterval) {
            StepTimer = 0.0f;
            PlayStep();
        }
    }
    if (body->IsSleeping()) body->WakeUp();
    Speed = running ? RunSpeed : WalkSpeed;
}

void RigidbodyController::FixedUpdate() {
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body) return;
    const float dt = engine::Time::fixedDeltaTime();
    // The jump is rearmed one second after the last one, whether or not the body has landed by
    // then.
    if (!JumpReady) {
        JumpTimer += dt;
        if (JumpTimer >= 1.0f) {
            JumpReady = true;
            JumpTimer = 0.0f;
        }
    }
    engine::Transform* self = transform();
    engine::RaycastHit hit;
    // The ray starts 0.1 above the origin, so it does not begin inside the floor, and reaches 0.2
    // below it. Surfaces without the ground tag count as air.
    Grounded = engine::Physics::Raycast(self->position() + Vector3::up * 0.1f, Vector3::down, hit, 0.3f) && hit.collider &&
               hit.collider->gameObject()->CompareTag(creature_names::kGroundTag);
    groundNormal_ = Grounded ? hit.normal : Vector3::up;

    const float jump = JumpInput(), horizontal = HorizontalInput(), vertical = VerticalInput();
    // Without input the drag grows by 10 per fixed step: from 2 it reaches the limit of 100 in ten
    // steps and holds the body on slopes. Input or leaving the ground drops it back to 2 at once.
    if (jump == 0.0f && horizontal == 0.0f && vertical == 0.0f && Grounded)
        body->setDrag(std::min(body->drag() + 10.0f, 100.0f));
    else
        body->setDrag(2.0f);

    // Speed limits when force is added, not the velocity itself, so a body already faster is left
    // to its drag.
    if (body->velocity().magnitude() < Speed && Grounded) {
        const Vector3 n = groundNormal_;
        // The double cross product removes the part of forward that points along the normal, so
        // the push runs along the slope and not into it.
        const Vector3 slopeForward = Vector3::Cross(n, Vector3::Cross(self->forward(), n)).normalized();
        Vector3 force = slopeForward * vertical + self->right() * horizontal;
        // Two equal inputs at right angles would push 1.41 times as hard; the factor brings that
        // to about 1.13.
        if (horizontal != 0.0f && vertical != 0.0f) force = force * 0.8f;
        body->AddForce(force);
    }

    // Decides only whether extra gravity builds up. The step that launches a jump still counts as
    // grounded, since the probe ran before it.
    bool airborne = false;
    if (jump == 0.0f) {
        airborne = !Grounded;
    } else if (Grounded) {
        if (JumpReady) {
            JumpReady = false;
            body->setVelocity(body->velocity() + Vector3::up * JumpSpeed + self->forward() * vertical * 0.1f);
        }
        airborne = false;
    } else {
        airborne = true;
    }
    if (!airborne) {
        // On the ground the value fades within a few steps: at 0.02 s, 1 goes to 0.5, then 0.15,
        // then 0.
        ExtraGravity = std::max(ExtraGravity - (dt * 10.0f + ExtraGravity * 0.3f), 0.0f);
    } else {
        // The pull grows with time in the air: after one second the value has risen by 5, which
        // adds 50 to the downward force.
        ExtraGravity += dt * 5.0f;
        body->AddForce(Vector3::down * 10.0f * ExtraGravity);
    }
}

void RigidbodyController::OnCollisionEnter(const engine::Collision& collision) {
    const engine::Collider* other = collision.collider.get();
    const float v = collision.relativeVelocity.y;
    // Impacts below 2 are ignored, so ordinary walking contacts cause no sound or kick.
    if (!other || !other->gameObject()->CompareTag(creature_names::kGroundTag) || v < 2.0f) return;
    RigidbodyMouseLook* look = RigidbodyMouseLook::Instance;
    if (look) look->ApplyKick(2.0f * v, 2.0f * v);
    engine::AudioSource* source = GetComponent<engine::AudioSource>();
    if (source && LandClip.get()) source->PlayOneShot(LandClip.get());
    // The pivot is placed 0.15 * v below the camera, 0.45 for an impact of 3, and the look's
    // Update then eases it back. The landing sound above does not depend on a look being
    // registered.
    if (look)
        if (engine::Transform* pivot = look->Pivot.get())
            if (const engine::Camera* camera = engine::Camera::main())
                pivot->setPosition(camera->transform()->position() + Vector3::down * 0.15f * v);
}

}  // namespace ai
