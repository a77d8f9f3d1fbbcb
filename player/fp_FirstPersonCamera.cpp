/*
 * Places the player's camera from look angles, three springs and the controller's smoothed
 * position. Update turns look input into yaw_ and pitch_; FixedUpdate gathers sway, bob,
 * earthquake and shake as spring forces and then steps the springs; LateUpdate composes the
 * transform from all of these, corrects it against walls, and adds the third-person shift and the
 * look point. Awake has to come first, because it builds the springs and the callbacks that
 * OnEnable registers. A time scale of 0 suspends the three update stages.
 */
#include "player/fp_FirstPersonCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/motion/fp_SmoothRandom.h"
#include "framework/utility/fp_Exceptions.h"
#include "framework/utility/fp_MathUtility.h"
#include "player/fp_PlayerNames.h"

namespace fp {

using engine::Mathf;
using engine::Quaternion;
using engine::Time;
using engine::Vector2;
using engine::Vector3;
using engine::Vector4;

namespace {

// Clears bits 30 and 31, while the mask below is bit 31 alone, so the main camera and the weapon
// camera never draw the same layer.
constexpr int kWithoutPlayerLayers = 0x3FFFFFFF;
constexpr int kWeaponLayerOnly = static_cast<int>(0x80000000u);

Vector3 Spread(float s) { return Vector3(s, s, s); }

// An exact comparison: Update3rdPerson takes a LockedPosition of exactly zero to mean that the
// camera is not locked.
bool IsZero(Vector3 v) { return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f; }

}  // namespace

// Binds names to members by hand, so a new tunable field or hub handler needs its own line here
// before reflection can find it.
void fp_FirstPersonCamera::Describe(engine::reflection::ClassBuilder<fp_FirstPersonCamera, fp_Component>& c) {
    using C = fp_FirstPersonCamera;
    c.field("FieldOfView", &C::FieldOfView);
    c.field("ZoomDuration", &C::ZoomDuration);
    c.field("PositionOffset", &C::PositionOffset);
    c.field("PositionGroundLimit", &C::PositionGroundLimit);
    c.field("PositionSpringStiffness", &C::PositionSpringStiffness);
    c.field("PositionSpringDamping", &C::PositionSpringDamping);
    c.field("PositionSpring2Stiffness", &C::PositionSpring2Stiffness);
    c.field("PositionSpring2Damping", &C::PositionSpring2Damping);
    c.field("FallImpactPositionFactor", &C::FallImpactPositionFactor);
    c.field("FallImpactPositionFrames", &C::FallImpactPositionFrames);
    c.field("EarthquakePositionFactor", &C::EarthquakePositionFactor);
    c.field("PitchLimits", &C::PitchLimits);
    c.field("YawLimits", &C::YawLimits);
    c.field("RotationSpringStiffness", &C::RotationSpringStiffness);
    c.field("RotationSpringDamping", &C::RotationSpringDamping);
    c.field("FallImpactRollFactor", &C::FallImpactRollFactor);
    c.field("FallImpactRollFrames", &C::FallImpactRollFrames);
    c.field("StrafeRollFactor", &C::StrafeRollFactor);
    c.field("EarthquakeRollFactor", &C::EarthquakeRollFactor);
    c.field("ThirdPersonOffset", &C::ThirdPersonOffset);
    c.field("ShakeSpeed", &C::ShakeSpeed);
    c.field("ShakeAmplitude", &C::ShakeAmplitude);
    c.field("BobRate", &C::BobRate);
    c.field("BobAmplitude", &C::BobAmplitude);
    c.field("BobSpeedScale", &C::BobSpeedScale);
    c.field("BobMaxSpeed", &C::BobMaxSpeed);
    c.field("BobRequiresGround", &C::BobRequiresGround);
    c.field("BobStepThreshold", &C::BobStepThreshold);
    c.field("CollisionEnabled", &C::CollisionEnabled);
    c.method("get_Value_IsLocal", &C::get_Value_IsLocal);
    c.method("get_Value_Rotation", &C::get_Value_Rotation);
    c.method("set_Value_Rotation", &C::set_Value_Rotation);
    c.method("get_Value_LookPoint", &C::get_Value_LookPoint);
    c.method("get_Value_CameraLookDirection", &C::get_Value_CameraLookDirection);
    c.method("Started_Dead", &C::Started_Dead);
    c.method("Stopped_Dead", &C::Stopped_Dead);
    c.method("Started_Zoom", &C::Started_Zoom);
    c.method("AllowStart_Run", &C::AllowStart_Run);
    c.method("Receive_FallImpact", &C::Receive_FallImpact);
    c.method("Receive_HeadImpact", &C::Receive_HeadImpact);
    c.method("Receive_Stop", &C::Receive_Stop);
    c.method("Receive_CameraToggleView", &C::Receive_CameraToggleView);
    c.method("Receive_CameraExplosionShake", &C::Receive_CameraExplosionShake);
    c.method("Receive_CameraVerticalJolt", &C::Receive_CameraVerticalJolt);
}

// Returns the cached hub, or looks it up again while the cache is empty. The result is null when
// there is no hub, which callers must handle; a hub of another type throws instead.
fp_FirstPersonEventHandler* fp_FirstPersonCamera::Player() {
    if (fp_FirstPersonEventHandler* cached = player_.value.get()) return cached;
    fp_EventHandler* hub = EventHandler();
    if (!hub) return nullptr;
    auto* player = dynamic_cast<fp_FirstPersonEventHandler*>(hub);
    if (!player) throw InvalidCastException("fp_FirstPersonCamera: the player's hub is not a first-person hub.");
    player_.value = player;
    return player;
}

engine::Camera* fp_FirstPersonCamera::OwnCamera() {
    // A failed lookup is not remembered, so a camera component added later is still found.
    if (engine::Camera* cached = camera_.value.get()) return cached;
    camera_.value = GetComponent<engine::Camera>();
    return camera_.value.get();
}

Vector3 fp_FirstPersonCamera::Forward() { return transform()->forward(); }

// ---------------------------------------------------------------------------------------------
// Life

void fp_FirstPersonCamera::Awake() {
    fp_Component::Awake();
    // Stays null if the root has no controller; LateUpdate, swaying, bob and collision then do
    // nothing.
    Controller = Root()->GetComponent<fp_FirstPersonController>();
    const Vector3 euler = transform()->eulerAngles();
    // This overload also snaps, and the springs do not exist yet at this point, so SnapSprings and
    // Refresh must go on accepting null springs.
    SetRotation(Vector2(euler.x, euler.y));
    if (engine::Transform* parent = Parent()) parent->gameObject()->setLayer(layers::kLocalPlayer);
    if (engine::Camera* camera = OwnCamera()) {
        camera->setCullingMask(camera->cullingMask() & kWithoutPlayerLayers);
        camera->setDepth(0.0f);
    }
    engine::Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        engine::Transform* child = t->GetChild(i);
        auto* weapon = child->GetComponent<engine::Camera>();
        if (!weapon) continue;
        child->setLocalPosition(Vector3::zero);
        child->setLocalEulerAngles(Vector3::zero);
        // Clears depth but not colour: the weapon is drawn over the main camera's picture, and
        // world geometry cannot hide it. The higher depth value makes it render second.
        weapon->setClearFlags(engine::CameraClearFlags::Depth);
        weapon->setCullingMask(kWeaponLayerOnly);
        weapon->setDepth(1.0f);
        weapon->setFarClipPlane(100.0f);
        weapon->setNearClipPlane(0.01f);
        weapon->setFieldOfView(60.0f);
        // The first child with a camera is taken as the weapon camera; further ones keep their
        // settings.
        break;
    }
    auto make = [&](fp_Spring::UpdateMode mode) {
        auto spring = std::make_unique<fp_Spring>(t, mode, false);
        spring->MinVelocity = 0.00001f;
        return spring;
    };
    // The first spring holds the base offset from the controller; the second and the rotation
    // spring hold additions to it and rest at zero.
    positionSpring_.value = make(fp_Spring::UpdateMode::LocalPosition);
    positionSpring_.value->RestState = PositionOffset;
    positionSpring2_.value = make(fp_Spring::UpdateMode::LocalPositionAdditive);
    rotationSpring_.value = make(fp_Spring::UpdateMode::LocalEulerAdditive);
    // Built once and stored so that OnDisable unregisters the same callbacks that OnEnable
    // registered.
    explosionShake_.value =
        fp_TargetEvent<float>::Callback::Method(this, &fp_FirstPersonCamera::Receive_CameraExplosionShake);
    verticalJolt_.value = fp_TargetEvent<float>::Callback::Method(this, &fp_FirstPersonCamera::Receive_CameraVerticalJolt);
}

void fp_FirstPersonCamera::OnEnable() {
    fp_Component::OnEnable();
    fp_TargetEvent<float>::Register(Root(), names::kExplosionShakeEvent, explosionShake_.value);
    fp_TargetEvent<float>::Register(Root(), names::kVerticalJoltEvent, verticalJolt_.value);
}

void fp_FirstPersonCamera::OnDisable() {
    fp_Component::OnDisable();
    fp_TargetEvent<float>::Unregister(Root(), names::kExplosionShakeEvent, explosionShake_.value);
    fp_TargetEvent<float>::Unregister(Root(), names::kVerticalJoltEvent, verticalJolt_.value);
}

void fp_FirstPersonCamera::Start() {
    fp_Component::Start();
    Refresh();
    // Refresh has just started a zoom fade; snapping puts springs and field of view at their
    // targets, so the fade has no visible distance to cover.
    SnapSprings();
    SnapZoom();
}

void fp_FirstPersonCamera::Refresh() {
    if (!engine::Application::isPlaying()) return;
    if (fp_Spring* s = PositionSpring()) {
        s->Stiffness = Spread(PositionSpringStiffness);
        // The setting is inverted for the spring: 0.25 becomes 0.75, so a larger setting gives a
        // smaller spring value.
        s->Damping = Spread(1.0f - PositionSpringDamping);
        s->MinState.y = PositionGroundLimit;
        s->RestState = PositionOffset;
    }
    if (fp_Spring* s = PositionSpring2()) {
        s->Stiffness = Spread(PositionSpring2Stiffness);
        s->Damping = Spread(1.0f - PositionSpring2Damping);
        // This spring's state is added to the first, so its floor is relative to the offset. With
        // offset 1.75 and limit 0.1 it is -1.65, which brings a resting first spring down to 0.1.
        s->MinState.y = PositionGroundLimit - PositionOffset.y;
    }
    if (fp_Spring* s = RotationSpring()) {
        s->Stiffness = Spread(RotationSpringStiffness);
        s->Damping = Spread(1.0f - RotationSpringDamping);
    }
    // Starts a fade toward FieldOfView, so a changed setting is eased in.
    Zoom();
}

void fp_FirstPersonCamera::Update() {
    fp_Component::Update();
    if (Time::timeScale() != 0.0f) UpdateInput();
}

void fp_FirstPersonCamera::FixedUpdate() {
    fp_Component::FixedUpdate();
    if (Time::timeScale() == 0.0f) return;
    UpdateZoom();
    UpdateSwaying();
    UpdateBob();
    UpdateEarthquake();
    UpdateShakes();
    // Stepping comes last so that the forces added above already count in this step.
    UpdateSprings();
}

void fp_FirstPersonCamera::LateUpdate() {
    fp_Component::LateUpdate();
    if (Time::timeScale() == 0.0f) return;
    fp_FirstPersonController* controller = Controller.get();
    fp_FirstPersonEventHandler* player = Player();
    if (!controller || !player) return;
    engine::Transform* t = transform();
    // Starts from the controller's position each frame; without this reset the spring offsets
    // added below would pile up.
    t->setPosition(controller->SmoothPosition);
    const bool firstPerson = player->IsFirstPerson->Get();
    const Vector3 second = PositionSpring2()->State;
    // In third person just the vertical part of the second spring is kept, so sideways and forward
    // kicks do not move the view.
    t->setLocalPosition(t->localPosition() + PositionSpring()->State +
                        (firstPerson ? second : Vector3::Scale(second, Vector3::up)));
    if (CollisionEnabled) DoCameraCollision();
    const Quaternion yawRotation = Quaternion::AngleAxis(yaw_, Vector3::up);
    // The parent gets yaw alone and so stays upright. It has to turn before the camera, because
    // turning a parent carries its children along; the camera's world rotation is set afterwards.
    if (engine::Transform* parent = Parent())
        parent->setRotation(fp_MathUtility::NaNSafeQuaternion(
            yawRotation * Quaternion::AngleAxis(0.0f, Vector3::left), parent->rotation()));
    // Turning by -pitch_ about left equals turning by pitch_ about right. If the result is not a
    // number, the current rotation is passed as the fallback.
    t->setRotation(
        fp_MathUtility::NaNSafeQuaternion(yawRotation * Quaternion::AngleAxis(-pitch_, Vector3::left), t->rotation()));
    // Roll goes on after yaw and pitch, and it is the one axis of the rotation spring's state that
    // is added here.
    t->setLocalEulerAngles(t->localEulerAngles() +
                           fp_MathUtility::NaNSafeVector3(Vector3::forward * RotationSpring()->State.z, Vector3::zero));
    // Needs the finished rotation, since its offsets run along the camera's own axes.
    Update3rdPerson();
}

// ---------------------------------------------------------------------------------------------
// Look, zoom and springs

void fp_FirstPersonCamera::UpdateInput() {
    fp_FirstPersonEventHandler* player = Player();
    if (!player || player->Dead->Active()) return;
    const Vector2 look = player->InputSmoothLook->Get();
    // Leaves before the clamps below, so changed limits take hold with the next look movement, not
    // at once.
    if (look == Vector2::zero) return;
    yaw_ += look.x;
    pitch_ += look.y;
    // Wraps by a single turn before clamping: 365 becomes 5, which is then held to the limits.
    if (yaw_ < -360.0f) yaw_ += 360.0f;
    if (yaw_ > 360.0f) yaw_ -= 360.0f;
    yaw_ = Mathf::Clamp(yaw_, YawLimits.x, YawLimits.y);
    if (pitch_ < -360.0f) pitch_ += 360.0f;
    if (pitch_ > 360.0f) pitch_ -= 360.0f;
    // The limits are stored with the opposite sign to pitch_: (80, -60) allows -80 to 60.
    // PitchLimits.x therefore has to be the larger of the two.
    pitch_ = Mathf::Clamp(pitch_, -PitchLimits.x, -PitchLimits.y);
}

// Sets just the end time; UpdateZoom moves the field of view on each fixed step until then.
void fp_FirstPersonCamera::Zoom() { ZoomEndTime = Time::time() + ZoomDuration; }

void fp_FirstPersonCamera::SnapZoom() {
    if (engine::Camera* camera = OwnCamera()) camera->setFieldOfView(FieldOfView + fieldOfViewOffset_);
}

void fp_FirstPersonCamera::RefreshZoom() {
    engine::Camera* camera = OwnCamera();
    // Guards the division by ZoomDuration below.
    if (!camera || ZoomDuration == 0.0f) return;
    // Eases from the current field of view, not from the one at the start of the fade. With a
    // duration of 0.5 and 0.1 left, the progress is 1 - 0.2 = 0.8.
    camera->setFieldOfView(Mathf::SmoothStep(camera->fieldOfView(), FieldOfView + fieldOfViewOffset_,
                                             1.0f - (ZoomEndTime - Time::time()) / ZoomDuration));
}

void fp_FirstPersonCamera::UpdateZoom() {
    if (ZoomEndTime <= Time::time()) return;
    // The duration may have been set to 0 since Zoom fixed the end time; raising the field itself
    // keeps RefreshZoom from returning early and stalling the fade.
    ZoomDuration = Mathf::Max(ZoomDuration, 0.01f);
    RefreshZoom();
}

void fp_FirstPersonCamera::UpdateSwaying() {
    fp_FirstPersonController* controller = Controller.get();
    if (!controller) return;
    // Velocity is taken along the camera's own axes, and the sideways part becomes roll: 5 units
    // per second to the right gives 0.08 times StrafeRollFactor at normal time scale.
    const Vector3 v = transform()->InverseTransformDirection(controller->Velocity() * 0.016f) * Time::timeScale();
    AddRollForce(v.x * StrafeRollFactor);
}

void fp_FirstPersonCamera::UpdateBob() {
    // Either vector at zero turns bobbing off, and with it the step callback, which is raised from
    // the end of this method.
    if (BobAmplitude == Vector4::zero || BobRate == Vector4::zero) return;
    fp_FirstPersonEventHandler* player = Player();
    fp_FirstPersonController* controller = Controller.get();
    if (!player || !controller || !player->IsFirstPerson->Get()) return;
    // Uses the squared speed, so going from 3 to 6 raises it from 9 to 36, until BobMaxSpeed caps
    // it. In the air it counts as 0 if the ground is required.
    float speed = BobRequiresGround && !controller->Grounded ? 0.0f : controller->Velocity().sqrMagnitude();
    speed = Mathf::Min(speed * BobSpeedScale, BobMaxSpeed);
    // Three decimals, halves to even, in double precision.
    speed = static_cast<float>(std::nearbyint(static_cast<double>(speed) * 1000.0) / 1000.0);
    // After a stop the bob dies away by 7 percent per step, 10 to 9.3 to 8.649, instead of ending
    // abruptly.
    if (speed == 0.0f) speed = Mathf::Min(LastBobSpeed * 0.93f, BobMaxSpeed);
    BobSpeed = speed;
    const float t = Time::time();
    CurrentBobAmplitude.y = speed * BobAmplitude.y * -0.0001f;
    // The phase follows the global clock, so it keeps running while the player stands still.
    CurrentBobValue.y = std::cos(t * BobRate.y * 10.0f) * CurrentBobAmplitude.y;
    CurrentBobAmplitude.x = speed * BobAmplitude.x * 0.0001f;
    CurrentBobValue.x = std::cos(t * BobRate.x * 10.0f) * CurrentBobAmplitude.x;
    CurrentBobAmplitude.z = speed * BobAmplitude.z * 0.0001f;
    CurrentBobValue.z = std::cos(t * BobRate.z * 10.0f) * CurrentBobAmplitude.z;
    CurrentBobAmplitude.w = speed * BobAmplitude.w * 0.0001f;
    CurrentBobValue.w = std::cos(t * BobRate.w * 10.0f) * CurrentBobAmplitude.w;
    const float scale = Time::timeScale();
    PositionSpring()->AddForce(Vector3(CurrentBobValue.x, CurrentBobValue.y, CurrentBobValue.z) * scale);
    AddRollForce(CurrentBobValue.w * scale);
    // Saved after use: the next step's fade starts from this value.
    LastBobSpeed = BobSpeed;
    DetectBobStep(BobSpeed, CurrentBobValue.y);
}

// Raises BobStep once per cycle, at the low point where the vertical bob turns from falling to
// rising. For -0.3, -0.25, -0.1 after a fall, it fires at -0.25 and not again at -0.1. Below the
// threshold it returns without touching the remembered values.
void fp_FirstPersonCamera::DetectBobStep(float speed, float upBob) {
    if (BobStep.empty() || speed < BobStepThreshold) return;
    const float previous = LastUpBob;
    LastUpBob = upBob;
    if (upBob > previous && !BobWasRising) BobStep();
    BobWasRising = previous < upBob;
}

void fp_FirstPersonCamera::UpdateEarthquake() {
    fp_FirstPersonEventHandler* player = Player();
    if (!player || !player->CameraShake->Active()) return;
    fp_Spring* spring = PositionSpring();
    // While the spring is at or above its rest height, the vertical force changes sign and is
    // written back to the hub, so the next step starts from the flipped value.
    if (!(spring->State.y < spring->RestState.y)) {
        const Vector3 f = player->CameraShakeForce->Get();
        player->CameraShakeForce->Set(Vector3(f.x, -f.y, f.z));
    }
    const Vector3 force = player->CameraShakeForce->Get();
    spring->AddForce(force * EarthquakePositionFactor);
    // A sideways push also rolls the view the other way: a force.x of 0.5 gives -1 times the roll
    // factor.
    RotationSpring()->AddForce(Vector3::forward * (force.x * -2.0f) * EarthquakeRollFactor);
}

void fp_FirstPersonCamera::UpdateShakes() {
    if (ShakeSpeed == 0.0f) return;
    // Takes out the previous shake before adding the new one, so the look angles do not drift.
    // Pitch 10 with shake 1 is 11; a following shake of 0.5 gives 10.5, not 11.5.
    pitch_ -= CurrentShake.x;
    yaw_ -= CurrentShake.y;
    CurrentShake = Vector3::Scale(fp_SmoothRandom::GetVector3Centered(ShakeSpeed), ShakeAmplitude);
    pitch_ += CurrentShake.x;
    yaw_ += CurrentShake.y;
    RotationSpring()->AddForce(Vector3::forward * CurrentShake.z * Time::timeScale());
}

void fp_FirstPersonCamera::UpdateSprings() {
    PositionSpring()->FixedUpdate();
    PositionSpring2()->FixedUpdate();
    RotationSpring()->FixedUpdate();
}

void fp_FirstPersonCamera::AddForce(Vector3 force) { PositionSpring()->AddForce(force); }
void fp_FirstPersonCamera::AddForce(float x, float y, float z) { AddForce(Vector3(x, y, z)); }
// Goes to the second spring, of which third person shows the vertical part alone; AddForce acts
// fully in both views.
void fp_FirstPersonCamera::AddForce2(Vector3 force) { PositionSpring2()->AddForce(force); }
void fp_FirstPersonCamera::AddForce2(float x, float y, float z) { AddForce2(Vector3(x, y, z)); }
void fp_FirstPersonCamera::AddRollForce(float force) { RotationSpring()->AddForce(Vector3::forward * force); }
void fp_FirstPersonCamera::AddRotationForce(Vector3 force) { RotationSpring()->AddForce(force); }

void fp_FirstPersonCamera::DoBomb(Vector3 positionForce, float minRollForce, float maxRollForce) {
    AddForce2(positionForce);
    const float r = engine::Random::Range(minRollForce, maxRollForce);
    // The amount is drawn first and its direction separately, so the roll goes left or right about
    // equally often.
    AddRollForce(engine::Random::value() > 0.5f ? -r : r);
}

void fp_FirstPersonCamera::SnapSprings() {
    if (fp_Spring* s = PositionSpring()) {
        s->RestState = PositionOffset;
        // Setting the state as well as the rest state makes the camera jump there without swinging
        // into place.
        s->State = PositionOffset;
        s->Stop(true);
    }
    for (fp_Spring* s : {PositionSpring2(), RotationSpring()}) {
        if (!s) continue;
        s->RestState = Vector3::zero;
        s->State = Vector3::zero;
        s->Stop(true);
    }
}

// Halts the springs where they are, without moving them to rest. Clearing the bob speeds keeps the
// fade in UpdateBob from going on afterwards.
void fp_FirstPersonCamera::StopSprings() {
    for (fp_Spring* s : {PositionSpring(), PositionSpring2(), RotationSpring()})
        if (s) s->Stop(true);
    BobSpeed = 0.0f;
    LastBobSpeed = 0.0f;
}

void fp_FirstPersonCamera::Snap() {
    SnapSprings();
    SnapZoom();
    Refresh();
}

// Takes x as pitch and y as yaw. The yaw is stored without a clamp, so a value outside YawLimits
// lasts until the next look input. With stop, springs and zoom jump to their targets too.
void fp_FirstPersonCamera::SetRotation(Vector2 eulerAngles, bool stop) {
    setPitch(eulerAngles.x);
    yaw_ = eulerAngles.y;
    if (stop) Snap();
}

void fp_FirstPersonCamera::SetRotation(Vector2 eulerAngles) { SetRotation(eulerAngles, true); }

// The third argument is ignored; the call is the same as the two-argument form.
void fp_FirstPersonCamera::SetRotation(Vector2 eulerAngles, bool stop, bool) { SetRotation(eulerAngles, stop); }

// ---------------------------------------------------------------------------------------------
// Placement

void fp_FirstPersonCamera::DoCameraCollision() {
    fp_FirstPersonController* controller = Controller.get();
    fp_FirstPersonEventHandler* player = Player();
    if (!controller || !player) return;
    engine::CharacterController* cc = controller->CharacterController();
    const float r = cc ? cc->radius() : 0.0f;
    engine::Transform* t = transform();
    engine::Transform* body = controller->transform();
    // The body can be ahead of its smoothed position. In third person that gap is subtracted, so
    // the line starts from the position the camera itself is based on.
    const Vector3 shift =
        player->IsFirstPerson->Get() ? Vector3::zero : body->position() - controller->SmoothPosition;
    CollisionStart = body->TransformPoint(Vector3(0.0f, PositionOffset.y, 0.0f)) - shift;
    // Extends the line past the camera by the controller's radius to catch a wall before the
    // camera reaches it.
    CollisionEnd = t->position() + (t->position() - CollisionStart).normalized() * r;
    collisionVector_ = Vector3::zero;
    if (engine::Physics::Linecast(CollisionStart, CollisionEnd, CollisionHit, fp_Controller::kPhysicsMask) &&
        CollisionHit.collider && !CollisionHit.collider->isTrigger()) {
        // Steps back one radius from the hit. With radius 0.5 and a wall 0.3 beyond the camera,
        // the camera moves 0.2 toward the body.
        t->setPosition(CollisionHit.point - (CollisionHit.point - CollisionStart).normalized() * r);
        collisionVector_ = CollisionHit.point - CollisionEnd;
    }
    // Read after the wall correction, so the ground limit has the last word on height.
    const Vector3 local = t->localPosition();
    if (local.y < PositionGroundLimit) t->setLocalPosition(Vector3(local.x, PositionGroundLimit, local.z));
}

void fp_FirstPersonCamera::Update3rdPerson() {
    engine::Transform* t = transform();
    // Without a third-person offset the view stays put, but what aims at the look point (the
    // shooter, throws, free flight) still needs it to follow the view.
    if (ThirdPersonOffset == Vector3::zero) {
        LookPoint = GetLookPoint();
        return;
    }
    // Reached just when ThirdPersonOffset is not zero. While locked, the camera looks one unit
    // above the target, or above the player's root if there is none, and LookPoint keeps its last
    // value.
    if (!IsZero(LockedPosition)) {
        t->setPosition(LockedPosition);
        engine::Component* target = LookTarget();
        engine::Transform* focus = target ? target->transform() : Root();
        t->LookAt(focus->position() + Vector3::up);
        return;
    }
    fp_FirstPersonEventHandler* player = Player();
    if (player && player->IsFirstPerson->Get()) {
        // Resetting both here makes the next switch to third person glide out from the
        // first-person position.
        ThirdPersonDelta = Vector3::zero;
        ThirdPersonBlend = 0.0f;
    } else {
        // Closes a fraction deltaTime of the remaining gap per frame, about 1/60 at 60 frames per
        // second, so it moves quickly at first and then ever more slowly.
        ThirdPersonBlend = Mathf::Lerp(ThirdPersonBlend, 1.0f, Time::deltaTime());
        const Vector3 before = t->position();
        const Vector3 local = t->localPosition();
        // Keeps the camera at least 0.2 behind its parent even while the blend is near 0.
        if (local.z > -0.2f) t->setLocalPosition(Vector3(local.x, local.y, -0.2f));
        const Vector3 target = t->position() + t->right() * ThirdPersonOffset.x + t->up() * ThirdPersonOffset.y +
                               t->forward() * ThirdPersonOffset.z;
        t->setPosition(Vector3::Lerp(t->position(), target, ThirdPersonBlend));
        // Measured before the collision pass, so it holds the intended shift without any push from
        // a wall.
        ThirdPersonDelta = before - t->position();
        // The shift may have carried the camera through a wall after LateUpdate's check. This pass
        // does not depend on CollisionEnabled.
        DoCameraCollision();
    }
    LookPoint = GetLookPoint();
}

// Gives the point that aiming uses: 1000 units ahead, or in third person the surface hit on the
// way. The hit must lie in front of the player's root; otherwise something between the camera and
// the player's back would turn the aim backward.
Vector3 fp_FirstPersonCamera::GetLookPoint() {
    engine::Transform* t = transform();
    fp_FirstPersonEventHandler* player = Player();
    const Vector3 ahead = t->position() + t->forward() * 1000.0f;
    if (player && !player->IsFirstPerson->Get() &&
        engine::Physics::Linecast(t->position(), ahead, LookPointHit, fp_Controller::kPhysicsMask) &&
        LookPointHit.collider && !LookPointHit.collider->isTrigger() &&
        Root()->InverseTransformPoint(LookPointHit.point).z > 0.0f)
        return LookPointHit.point;
    return ahead;
}

// ---------------------------------------------------------------------------------------------
// Hub handlers

Vector3 fp_FirstPersonCamera::get_Value_CameraLookDirection() {
    fp_FirstPersonEventHandler* player = Player();
    // Prefers the hub's look point and uses the camera's own field when there is no hub.
    const Vector3 lookPoint = player ? player->LookPoint->Get() : LookPoint;
    return (lookPoint - transform()->position()).normalized();
}

void fp_FirstPersonCamera::Started_Dead() {
    fp_FirstPersonEventHandler* player = Player();
    if (!player || player->IsFirstPerson->Get()) return;
    // Locks the camera one more third-person shift away: moved from z = 0 to -2, the delta is 2
    // and the lock lies at -4. A first-person death sets no lock.
    LockedPosition = transform()->position() - ThirdPersonDelta;
}

void fp_FirstPersonCamera::Stopped_Dead() {
    fp_FirstPersonEventHandler* player = Player();
    if (!player || player->IsFirstPerson->Get()) return;
    LockedPosition = Vector3::zero;
    // After the lock ends, the view eases out to the third-person offset again from the start.
    ThirdPersonBlend = 0.0f;
}

void fp_FirstPersonCamera::Started_Zoom() {
    // Together with AllowStart_Run this keeps zoom and run apart: zooming ends a run, and no run
    // may start during a zoom.
    if (fp_FirstPersonEventHandler* player = Player()) player->Run->Stop();
}

bool fp_FirstPersonCamera::AllowStart_Run() {
    fp_FirstPersonEventHandler* player = Player();
    return !player || !player->Zoom->Active();
}

void fp_FirstPersonCamera::Receive_FallImpact(float impact) {
    const float f = Mathf::Abs(impact * 55.0f);
    const float p = Mathf::SmoothStep(0.0f, 1.0f, f * FallImpactPositionFactor);
    // Smoothing twice flattens light landings: an input of 0.1 gives 0.028 and then about 0.0023,
    // while 1 and above stay at 1. The roll force is therefore at most 2 either way.
    const float r = Mathf::SmoothStep(0.0f, 1.0f, Mathf::SmoothStep(0.0f, 1.0f, f * FallImpactRollFactor));
    PositionSpring()->AddSoftForce(Vector3::down * p, static_cast<float>(FallImpactPositionFrames));
    if (fp_Spring* roll = RotationSpring())
        roll->AddSoftForce(Vector3::forward * (engine::Random::value() > 0.5f ? r * 2.0f : -r * 2.0f),
                           static_cast<float>(FallImpactRollFrames));
}

void fp_FirstPersonCamera::Receive_HeadImpact(float impact) {
    fp_Spring* roll = RotationSpring();
    // Adds nothing once the roll has reached 30 in either direction, so repeated hits cannot keep
    // turning the view.
    if (roll && Mathf::Abs(roll->State.z) < 30.0f)
        roll->AddForce(Vector3::forward * (impact * 20.0f) * Time::timeScale());
}

void fp_FirstPersonCamera::Receive_CameraToggleView() {
    // Changes the value on the hub, where the other methods here read it; without a hub nothing
    // happens.
    if (fp_FirstPersonEventHandler* player = Player()) player->IsFirstPerson->Set(!player->IsFirstPerson->Get());
}

void fp_FirstPersonCamera::Receive_CameraExplosionShake(float intensity) {
    // Intensity scales the push, mostly downward, but not the roll: 0.5 gives (0.5, -5, 0.5) with
    // a roll force still between 1 and 2.
    DoBomb(Vector3(1.0f, -10.0f, 1.0f) * intensity, 1.0f, 2.0f);
}

// A purely vertical push on the second spring, so it shows in first and third person alike.
void fp_FirstPersonCamera::Receive_CameraVerticalJolt(float intensity) { AddForce2(Vector3(0.0f, -1.0f, 0.0f) * intensity); }

}  // namespace fp
