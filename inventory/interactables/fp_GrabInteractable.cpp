/*
 * Lets a player carry a physics object. TryInteract works as a toggle: StartGrab hangs the object
 * under the camera, StopGrab frees it and gives back the weapon, the pitch limit and the body's
 * own physics settings. In between, the PullIn coroutine raises PullInProgress from 0 to 1, and
 * the fixed steps use that value to blend the object into its hold position and the pitch limit
 * into its carry value. Drops by attack and by obstruction go through the player's Interact
 * activity and not straight to StopGrab.
 */
#include "inventory/interactables/fp_GrabInteractable.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/coroutines/Waits.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Physics.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/motion/fp_SmoothRandom.h"
#include "framework/utility/fp_AudioUtility.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/fp_InteractManager.h"
#include "player/fp_PlayerNames.h"

namespace fp {

using engine::Quaternion;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

void fp_GrabInteractable::Describe(engine::reflection::ClassBuilder<fp_GrabInteractable, fp_Interactable>& c) {
    using C = fp_GrabInteractable;
    c.field("GrabText", &C::GrabText);
    c.field("GrabCrosshair", &C::GrabCrosshair);
    c.field("BobStepBounce", &C::BobStepBounce);
    c.field("ImpactBounce", &C::ImpactBounce);
    c.field("Stiffness", &C::Stiffness);
    c.field("ShakeSpeed", &C::ShakeSpeed);
    c.field("ShakeAmplitude", &C::ShakeAmplitude);
    c.field("ThrowStrength", &C::ThrowStrength);
    c.field("ThrowSpin", &C::ThrowSpin);
    c.field("PlayerSlowdown", &C::PlayerSlowdown);
    c.field("MaxObstructionFrames", &C::MaxObstructionFrames);
    c.field("CarryOffset", &C::CarryOffset);
    c.field("CarryPitchLimit", &C::CarryPitchLimit);
    c.field("SoundPitchRange", &C::SoundPitchRange);
    c.method("Stopped_SetWeapon", &C::OnStop_SetWeapon);
    c.method("AllowStart_SetWeapon", &C::CanStart_SetWeapon);
    c.method("Receive_FallImpact", &C::OnImpact);
}

void fp_GrabInteractable::Start() {
    fp_Interactable::Start();
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (!body || !GetComponent<engine::Collider>()) {
        setEnabled(false);
        return;
    }
    SavedUseGravity = body->useGravity();
    SavedDrag = body->drag();
    SavedAngularDrag = body->angularDrag();
    InteractType = Use;
    InteractManager = engine::Object::FindObjectOfType<fp_InteractManager>();
    Callbacks& cb = callbacks_.value;
    // Kept as members because StopGrab takes the step handler off the camera with the same
    // callback that StartGrab added.
    cb.bobStep = fp_Timer::Callback::Method(this, &fp_GrabInteractable::OnBobStep);
    cb.restorePitch = fp_Timer::Callback::Method(this, &fp_GrabInteractable::RestorePitchLimit);
    cb.nothing = fp_Timer::Callback::Function(&fp_Timer::NoOp, "NoOp", "fp_Timer");
}

bool fp_GrabInteractable::TryInteract(fp_FirstPersonEventHandler* player) {
    if (!player || !enabled()) return false;  // disabled at Start: never grabbed
    // The first player is kept while its hub lives. Controller and Camera are required before
    // anything is grabbed, PlayerAudio is not.
    if (!Player) Player = player;
    fp_FirstPersonEventHandler* hub = FirstPersonPlayer();
    if (!hub) return false;
    if (!Controller) Controller = hub->GetComponent<fp_FirstPersonController>();
    if (!Controller) return false;
    if (!Camera) Camera = hub->gameObject()->GetComponentInChildren<fp_FirstPersonCamera>();
    if (!Camera) return false;
    if (!PlayerAudio) PlayerAudio = hub->GetComponent<engine::AudioSource>();
    hub->Register(this);
    if (IsGrabbed) StopGrab();
    else StartGrab();
    hub->Interactable->Set(this);
    // No crosshair of its own: an empty texture hides the crosshair.
    if (!GrabCrosshair && !emptyCrosshair_.value) emptyCrosshair_.value = engine::Texture2D::Create(0, 0);
    hub->Crosshair->Set(GrabCrosshair ? GrabCrosshair.get() : emptyCrosshair_.value.get());
    return true;
}

// OnDisable can come through here by way of the manager; the guard lets StopGrab run once per
// carry, so its impulse and callback removal are not repeated.
void fp_GrabInteractable::FinishInteraction() {
    if (IsGrabbed) StopGrab();
}

void fp_GrabInteractable::OnDisable() {
    // Destroyed or put away while carried: the carry ends as a drop would, through the
    // interaction's own end, or the player keeps the carry's pitch limit and no weapon.
    if (fp_FirstPersonEventHandler* player = FirstPersonPlayer(); IsGrabbed && player) {
        if (!InteractManager) InteractManager = engine::Object::FindObjectOfType<fp_InteractManager>();
        fp_InteractManager* manager = InteractManager.get();
        // The manager is asked only when this object is the player's current one, or it would end
        // another's use. The next test catches a carry it did not end.
        if (manager && player->Interactable->Get() == this) manager->EndInteraction();
        if (IsGrabbed) StopGrab();
    }
    IsGrabbed = false;  // with its player gone there is nobody to hand anything back to
    fp_Interactable::OnDisable();
}

bool fp_GrabInteractable::Carried() const { return IsGrabbed && transform()->parent(); }

void fp_GrabInteractable::FixedUpdate() {
    if (!Carried()) return;
    // The shake comes first because position and rotation both read CurrentShake; damping comes
    // last so that both work with this step's full lag.
    UpdateShake();
    UpdatePosition();
    UpdateRotation();
    UpdateSlowdown();
    DampenLag();
}

void fp_GrabInteractable::Update() {
    if (Carried()) UpdateInput();
}

// These angles are relative to the camera, so the object has to be parented before this is called.
void fp_GrabInteractable::StoreCarryRotation() { CarryRotation = transform()->localEulerAngles(); }
// The offset feeds PositionLag.y on each fixed step while it decays: 0.015, then 0.0135, and so
// on. Lag is subtracted from the hold position, so the object dips.
void fp_GrabInteractable::OnBobStep() { BounceOffset += BobStepBounce; }
void fp_GrabInteractable::OnImpact(float strength) { PositionLag.y += ImpactBounce * strength; }

void fp_GrabInteractable::OnStop_SetWeapon() {
    if (IsGrabbed && !PullingIn) StartPullIn();
}

bool fp_GrabInteractable::CanStart_SetWeapon() {
    if (!IsGrabbed) return true;
    fp_PlayerEventHandler* player = Player.get();
    // While carried, index 0 passes; index 2 or a missing argument is refused.
    const std::optional<int> index = player ? player->SetWeapon->ArgumentAs() : std::nullopt;
    return index && *index == 0;
}

void fp_GrabInteractable::RestorePitchLimit() {
    if (fp_FirstPersonCamera* camera = Camera.get()) camera->PitchLimits.y = SavedPitchLimit;
}

engine::Collider* fp_GrabInteractable::ControllerCollider() const {
    fp_FirstPersonController* controller = Controller.get();
    return controller ? controller->GetComponent<engine::Collider>() : nullptr;
}

void fp_GrabInteractable::StartPullIn() { StartCoroutine(PullIn()); }

void fp_GrabInteractable::StartGrab() {
    // Relies on the checks in TryInteract: player and camera are used here without a null test.
    fp_FirstPersonEventHandler* player = FirstPersonPlayer();
    fp_FirstPersonCamera* camera = Camera.get();
    fp_AudioUtility::PlayRandomSound(PlayerAudio.get(), GrabSounds, SoundPitchRange);
    if (!GrabText.empty()) player->HudText->Send(GrabText);
    camera->BobStep += callbacks_.value.bobStep;
    PreviousWeaponIndex = player->CurrentWeaponIndex->Get();
    SavedPitchLimit = camera->PitchLimits.y;
    PullInProgress = 0.0f;
    // With no weapon out there is no change to wait for, so the pull-in starts at once. One still
    // running from an earlier grab goes on from the PullInProgress of 0 set above instead of being
    // started twice.
    if (PreviousWeaponIndex != 0) player->SetWeapon->TryStart(0);  // the pull-in waits for the holster
    else if (!PullingIn) StartPullIn();
    if (engine::Rigidbody* body = GetComponent<engine::Rigidbody>()) {
        body->setUseGravity(false);
        body->setDrag(Stiffness * 60.0f);
        body->setAngularDrag(Stiffness * 60.0f);
    }
    engine::Collider* own = GetComponent<engine::Collider>();
    if (engine::Collider* theirs = ControllerCollider(); theirs && own && theirs->enabled() && own->enabled())
        engine::Physics::IgnoreCollision(theirs, own, true);
    transform()->SetParent(camera->transform());
    StoreCarryRotation();
    IsGrabbed = true;
}

void fp_GrabInteractable::StopGrab() {
    fp_FirstPersonEventHandler* player = FirstPersonPlayer();
    fp_FirstPersonCamera* camera = Camera.get();
    // Cleared before SetWeapon is tried below, because CanStart_SetWeapon refuses the old weapon
    // while IsGrabbed is true.
    IsGrabbed = false;
    // Ends a pull-in still running: PullIn returns once it sees 1.
    PullInProgress = 1.0f;
    if (camera) camera->BobStep -= callbacks_.value.bobStep;
    player->SetWeapon->TryStart(PreviousWeaponIndex);
    engine::Rigidbody* body = GetComponent<engine::Rigidbody>();
    if (body) {
        body->setUseGravity(SavedUseGravity);
        body->setDrag(SavedDrag);
        body->setAngularDrag(SavedAngularDrag);
    }
    if (!player->Dead->Active() && gameObject()->activeInHierarchy()) {
        engine::Collider* own = GetComponent<engine::Collider>();
        if (engine::Collider* theirs = ControllerCollider(); theirs && own && theirs->enabled() && own->enabled())
            engine::Physics::IgnoreCollision(theirs, own, false);
    }
    // A dying object goes with what it hangs under: taken out mid-destroy, it would miss its
    // parent's teardown.
    const bool dying = isDestroyed() || gameObject()->isDestroyed();
    if (!dying) {
        const Vector3 angles = transform()->eulerAngles();
        transform()->SetParent(nullptr);
        transform()->setEulerAngles(angles);
    }
    if (body) {
        // Speed left over from the carry goes first, so the impulse below sets the motion alone.
        // At mass 1 with a standing player, ThrowStrength 6 gives 6 units per second, a plain drop
        // 1.
        body->setVelocity(Vector3::zero);
        body->setAngularVelocity(Vector3::zero);
    }
    const Vector3 velocity = player->Velocity->Get();
    const Vector3 look = player->CameraLookDirection->Get();
    // UpdateInput starts Interact on the attack press, and that same press, still reported in this
    // frame, makes the release a throw.
    if (player->InputGetButtonDown->Send(std::string(names::kAttack))) {
        fp_AudioUtility::PlayRandomSound(PlayerAudio.get(), ThrowSounds, SoundPitchRange);
        if (body) {
            body->AddForce(velocity + look * ThrowStrength, engine::ForceMode::Impulse);
            if (ThrowSpin && camera) {
                const float s1 = engine::Random::value() > 0.5f ? 0.5f : -0.5f;
                const float s2 = engine::Random::value() > 0.5f ? 0.5f : -0.5f;
                body->AddTorque(camera->transform()->forward() * s1 + camera->transform()->right() * s2,
                                engine::ForceMode::Impulse);
            }
        }
    } else {
        fp_AudioUtility::PlayRandomSound(PlayerAudio.get(), DropSounds, SoundPitchRange);
        if (body) body->AddForce(velocity + look, engine::ForceMode::Impulse);
    }
    if (!InteractManager) InteractManager = engine::Object::FindObjectOfType<fp_InteractManager>();
    if (fp_InteractManager* manager = InteractManager.get()) manager->SetFocusLockTime(Time::time() + 0.5f);
    // The timer skips the callback of a destroyed object: restore at once then.
    if (dying) RestorePitchLimit();
    else fp_Timer::In(0.1f, callbacks_.value.restorePitch);
}

void fp_GrabInteractable::UpdateInput() {
    fp_FirstPersonEventHandler* player = FirstPersonPlayer();
    if (!player) return;
    LookInput = player->InputRawLook->Get() * Time::timeScale();
    // Read here and not in FixedUpdate, because a button press lasts one frame and a fixed step
    // may not fall in it.
    if (player->InputGetButtonDown->Send(std::string(names::kAttack))) player->Interact->TryStart();
    else if (player->CurrentWeaponIndex->Get() != 0) player->SetWeapon->TryStart(0);
}

void fp_GrabInteractable::UpdateShake() {
    CurrentShake = Vector3::Scale(fp_SmoothRandom::GetVector3Centered(ShakeSpeed), ShakeAmplitude);
    transform()->setLocalEulerAngles(transform()->localEulerAngles() + CurrentShake);
}

void fp_GrabInteractable::UpdatePosition() {
    fp_FirstPersonEventHandler* player = FirstPersonPlayer();
    fp_FirstPersonCamera* camera = Camera.get();
    if (!player || !camera) return;
    engine::Transform* view = camera->transform();
    // At 4 units per second each step adds 0.02 and DampenLag then takes a tenth, so this part of
    // the lag levels off at 0.2 units.
    PositionLag += player->Velocity->Get() * 0.005f;
    PositionLag.y += BounceOffset;
    const float k = player->Rotation->Get().x > camera->PitchLimits.y ? 0.015f : 0.05f;
    PositionLag += view->TransformDirection(Vector3(LookInput.x * 0.05f, LookInput.y * k, 0.0f));
    EffectiveCarryOffset = CarryOffset;
    if (!player->IsFirstPerson->Get()) EffectiveCarryOffset -= camera->PositionOffset;
    const Vector3 offset = EffectiveCarryOffset;
    // The default offset holds the object 1.5 units ahead and, at a local height scale of 1, 0.5
    // below the view; a scale of 2 makes that 1.
    const Vector3 target = view->position() - PositionLag + view->right() * offset.x +
                           view->up() * (transform()->localScale().y * (offset.y + CurrentShake.y * 0.5f)) +
                           view->forward() * offset.z;
    // During the pull-in the progress itself is the fraction covered per step, so the approach
    // speeds up. Afterwards a step of 0.02 s with Stiffness 0.5 covers 0.02 x 0.5 x 60 = 0.6 of
    // the distance left.
    const float t = PullInProgress < 1.0f ? PullInProgress : Time::deltaTime() * Stiffness * 60.0f;
    transform()->setPosition(Vector3::Lerp(transform()->position(), target, t));
}

void fp_GrabInteractable::UpdateRotation() {
    fp_FirstPersonEventHandler* player = FirstPersonPlayer();
    fp_FirstPersonCamera* camera = Camera.get();
    if (!player || !camera) return;
    // Blended from its current value on each step, the limit closes in fast: 90 towards 0 gives 81
    // at progress 0.1, then 64.8 at 0.2. It comes before the timer test, so a collision does not
    // hold it up.
    camera->PitchLimits = Vector2::Lerp(camera->PitchLimits, Vector2(camera->PitchLimits.x, CarryPitchLimit), PullInProgress);
    // While the timer runs, through the pull-in and after a collision, the object is left to turn
    // from the hits it takes.
    if (BusyTimer.value.Active()) return;
    engine::Transform* view = camera->transform();
    RotationLag += player->Velocity->Get() * 0.005f;
    const Vector3 d = view->InverseTransformDirection(RotationLag * 1.5f);
    SwayRotation = Vector3(d.z * -0.5f, 0.0f, d.x);
    engine::Transform* t = transform();
    // Rotate changes the transform itself, so the swayed rotation is read back into q1 and the
    // blend towards the rest rotation starts from there. A shake of 0.1 degrees shifts that rest
    // rotation by 5.
    const Quaternion q0 = t->localRotation();
    t->Rotate(view->forward(), SwayRotation.z * -0.5f * Time::timeScale(), engine::Space::Self);
    t->Rotate(view->right(), SwayRotation.x * -0.5f * Time::timeScale(), engine::Space::Self);
    const Quaternion q1 = t->localRotation();
    t->setLocalRotation(q0);
    t->setLocalRotation(Quaternion::Slerp(q1, Quaternion::Euler(CarryRotation + CurrentShake * 50.0f),
                                          Time::deltaTime() * Stiffness * 60.0f));
}

void fp_GrabInteractable::UpdateSlowdown() {
    if (PlayerSlowdown <= 0.0f) return;
    // Scaled anew on each fixed step: 0.25 leaves 75 percent of what the hub holds at that moment,
    // and 1 or more leaves none.
    if (fp_PlayerEventHandler* player = Player.get())
        player->MotorThrottle->Set(player->MotorThrottle->Get() * (1.0f - engine::Mathf::Clamp01(PlayerSlowdown)));
}

void fp_GrabInteractable::DampenLag() {
    PositionLag *= 0.9f;
    RotationLag *= 0.9f;
    BounceOffset *= 0.9f;
}

engine::IEnumerator fp_GrabInteractable::PullIn() {
    PullingIn = true;
    PositionLag = Vector3::zero;
    RotationLag = Vector3::zero;
    BounceOffset = 0.0f;
    PullInProgress = 0.0f;
    fp_FirstPersonCamera* camera = Camera.get();
    // Half a second per unit: an object 3 units from the camera takes 1.5 seconds, and BusyTimer
    // keeps UpdateRotation from turning it for 2.5.
    PullInDuration = camera ? Vector3::Distance(camera->transform()->position(), transform()->position()) * 0.5f : 0.0f;
    fp_Timer::In(PullInDuration + 1.0f, callbacks_.value.nothing, &BusyTimer.value);
    while (true) {
        // PullInProgress is shared: StopGrab and the obstruction drop set it to 1 to end this
        // loop, a collision raises it, a new grab resets it.
        if (PullInProgress >= 1.0f) {
            PullingIn = false;
            co_return;
        }
        // A hold position at the camera itself takes no time.
        PullInProgress = PullInDuration > 0.0f ? PullInProgress + Time::deltaTime() / PullInDuration : 1.0f;
        co_await engine::WaitForEndOfFrame();
    }
}

void fp_GrabInteractable::OnCollisionEnter(const engine::Collision&) {
    if (!IsGrabbed) return;
    // A bump on the way shortens the pull-in: 0.5 becomes 0.6.
    if (PullInProgress < 1.0f) PullInProgress *= 1.2f;
    fp_Timer::In(2.0f, callbacks_.value.nothing, &BusyTimer.value);
}

void fp_GrabInteractable::OnCollisionStay(const engine::Collision& collision) {
    if (!IsGrabbed || MaxObstructionFrames == 0) return;
    engine::Collider* touched = collision.collider.get();
    if (!touched) return;
    if (touched != LastObstacle.get()) {
        // Loose bodies can be pushed aside and do not count; static and kinematic ones do. A
        // change of obstacle restarts the count at 1.
        if (engine::Rigidbody* body = touched->attachedRigidbody(); body && !body->isKinematic()) return;
        LastObstacle = touched;
        ObstructionFrames = 1;
        return;
    }
    fp_FirstPersonCamera* camera = Camera.get();
    engine::RaycastHit hit;
    // Once pulled in, an obstacle straight ahead within 1 unit fills the count at once. Otherwise,
    // with a maximum of 20, the first contact sets 1 and the drop is due on the 20th contact after
    // it.
    if (camera &&
        engine::Physics::Raycast(transform()->position(), camera->transform()->forward(), hit, 1.0f, kObstructionMask) &&
        hit.collider.get() == touched && PullInProgress >= 1.0f)
        ObstructionFrames = MaxObstructionFrames;
    ObstructionFrames += 1;
    if (ObstructionFrames <= MaxObstructionFrames) return;
    // The ray runs from 0.1 above the contact to 0.1 below it. The count stays above the maximum,
    // so the next contact with this obstacle tests again.
    if (collision.contactCount() > 0 &&
        engine::Physics::Raycast(collision.contacts[0].point + Vector3::up * 0.1f, Vector3::down, hit, 0.2f,
                                 kObstructionMask) &&
        hit.collider.get() == touched)
        return;  // it rests on the obstacle
    ObstructionFrames = 0;
    PullInProgress = 1.0f;
    LastObstacle = nullptr;
    if (fp_PlayerEventHandler* player = Player.get()) player->Interact->TryStart();
}

}  // namespace fp
