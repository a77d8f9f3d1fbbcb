/*
 * Runs a ladder climb as the player's Climb activity. TryInteract collects the references,
 * registers this object with the player's event handler and starts the activity; the start handler
 * takes control away and launches Mount, which glides the player into place and then sets
 * IsClimbing. From then on FixedUpdate moves the player and Update watches for jump or interact.
 * Exits go through the activity, whose stop handler gives control back, unregisters the object and
 * levels the view. inClimb_ spans start to stop handler, while IsClimbing becomes true only once
 * mounting is done.
 */
#include "inventory/interactables/fp_ClimbInteractable.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/coroutines/Waits.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/runtime/Time.h"
#include "framework/components/fp_StateManager.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/fp_PlayerNames.h"

namespace fp {

using engine::Quaternion;
using engine::Time;
using engine::Vector2;
using engine::Vector3;

void fp_ClimbInteractable::Describe(engine::reflection::ClassBuilder<fp_ClimbInteractable, fp_Interactable>& c) {
    using C = fp_ClimbInteractable;
    c.field("MinClimbSpeed", &C::MinClimbSpeed);
    c.field("ClimbSpeed", &C::ClimbSpeed);
    c.field("MountSpeed", &C::MountSpeed);
    c.field("DistanceToLadder", &C::DistanceToLadder);
    c.field("MaxApproachSpeed", &C::MaxApproachSpeed);
    c.field("ReuseDelay", &C::ReuseDelay);
    c.field("MountTurnsPitch", &C::MountTurnsPitch);
    c.field("SimpleClimbing", &C::SimpleClimbing);
    c.field("DismountForce", &C::DismountForce);
    c.method("Started_Climb", &C::OnStart_Climb);
    c.method("Stopped_Climb", &C::OnStop_Climb);
    c.method("AllowStart_Crouch", &C::CanStart_Crouch);
    c.method("Receive_ForceImpact", &C::OnMessage_ForceImpact);
    c.method("PlayClimbingSound", &C::PlayClimbingSound);
}

void fp_ClimbInteractable::Start() {
    fp_Interactable::Start();
    NextAllowedTime = Time::time();
    climbingSound_.value = fp_Timer::Callback::Method(this, &fp_ClimbInteractable::PlayClimbingSound);
}

// Returns true only when the Climb activity has started. Refused while disabled, during the reuse
// delay, while the player has an interactable set, above MaxApproachSpeed, or without a controller
// and camera.
bool fp_ClimbInteractable::TryInteract(fp_FirstPersonEventHandler* player) {
    if (!enabled() || !player || Time::time() < NextAllowedTime) return false;
    if (IsClimbing) {
        if (fp_PlayerEventHandler* climber = Player.get()) climber->Climb->TryStop();
        return false;  // using it while climbing dismounts
    }
    if (!Player) Player = player;
    fp_FirstPersonEventHandler* hub = FirstPersonPlayer();
    if (!hub || hub->Interactable->Get()) return false;
    if (!Controller) Controller = hub->GetComponent<fp_FirstPersonController>();
    if (hub->Velocity->Get().magnitude() > MaxApproachSpeed) return false;
    if (!Camera) Camera = hub->gameObject()->GetComponentInChildren<fp_FirstPersonCamera>();
    if (!Sounds.AudioSource) Sounds.AudioSource = hub->GetComponent<engine::AudioSource>();
    if (!Controller || !Camera) return false;
    // Registration comes before TryStart because the start and stop handlers belong to this
    // object; OnStop_Climb undoes it.
    hub->Register(this);
    hub->Interactable->Set(this);
    return hub->Climb->TryStart();
}

void fp_ClimbInteractable::IgnoreControllerCollision(bool ignore) {
    engine::Collider* own = GetComponent<engine::Collider>();
    engine::Collider* theirs = Controller ? Controller->GetComponent<engine::Collider>() : nullptr;
    if (own && theirs && own->enabled() && theirs->enabled()) engine::Physics::IgnoreCollision(theirs, own, ignore);
}

// Zero without a character controller, which leaves the mount height unshifted and puts the
// climbing limit at the very top.
float fp_ClimbInteractable::CharacterHeight() const {
    engine::CharacterController* cc = Controller ? Controller->CharacterController() : nullptr;
    return cc ? cc->height() : 0.0f;
}

void fp_ClimbInteractable::OnStart_Climb() {
    fp_FirstPersonEventHandler* player = FirstPersonPlayer();
    fp_FirstPersonController* controller = Controller.get();
    fp_FirstPersonCamera* camera = Camera.get();
    if (!player || !controller || !camera) return;
    controller->GravityModifier = 0.0f;
    const Vector3 view = camera->transform()->eulerAngles();
    camera->SetRotation(Vector2(view.x, view.y), false);
    player->Jump->setActive(false);
    player->InputAllowed->Set(false);
    player->Stop->Send();
    // Read before weapon 0 is requested, since OnStop_Climb uses this index to bring the old
    // weapon back.
    PreviousWeaponIndex = player->CurrentWeaponIndex->Get();
    player->SetWeapon->TryStart(0);
    player->Interactable->Set(nullptr);
    PlaySound(Sounds.MountSounds);
    IgnoreControllerCollision(true);
    // Set before Mount begins so that OnDisable also ends a climb still in its mounting phase.
    inClimb_ = true;
    StartCoroutine(Mount());
}

void fp_ClimbInteractable::OnDisable() {
    // Gone from under a climbing (or mounting) player: end the climb while its stop handler is
    // still bound, or the player stays without input and gravity on nothing.
    if (fp_PlayerEventHandler* player = Player.get(); inClimb_ && player && player->Climb->Active())
        player->Climb->Stop();
    inClimb_ = false;
    fp_Interactable::OnDisable();
}

void fp_ClimbInteractable::OnStop_Climb() {
    fp_FirstPersonEventHandler* player = FirstPersonPlayer();
    fp_FirstPersonController* controller = Controller.get();
    // Cleared ahead of the early return, so the flag drops even when the player or controller is
    // gone.
    inClimb_ = false;
    if (!player || !controller) return;
    player->Interactable->Set(nullptr);
    player->InputAllowed->Set(true);
    player->SetWeapon->TryStart(PreviousWeaponIndex);
    player->Unregister(this);
    NextAllowedTime = Time::time() + ReuseDelay;
    IgnoreControllerCollision(false);
    PlaySound(Sounds.DismountSounds);
    const Vector3 f = controller->transform()->forward() * DismountForce;
    engine::Collider* own = GetComponent<engine::Collider>();
    // Anywhere above the collider's centre counts as the top. With DismountForce 0.2 and the
    // controller facing +z, the push there is (0, 0.1, 0.4), forward and up; lower down it is (0,
    // 0, -0.1), backwards off the ladder.
    const bool atTop = own && own->bounds().center.y < player->Position->Get().y;
    const Vector3 push = atTop ? Vector3(2.0f * f.x, DismountForce * 0.5f, 2.0f * f.z) : -f * 0.5f;
    player->Stop->Send();
    controller->AddForce(push);
    IsClimbing = false;
    player->SetState(fp_StateManager::kDefaultStateName, true, true, false);
    // A ladder that is going cannot run the levelling.
    if (gameObject()->activeInHierarchy() && !gameObject()->isDestroyed()) StartCoroutine(LevelView());
}

// Picks again while the choice equals the last clip played, so only a list of one may repeat
// itself. LastClip is shared by the mount, dismount and climbing sounds. A null first pick plays
// nothing.
void fp_ClimbInteractable::PlaySound(const std::vector<engine::AudioClip*>& clips) {
    engine::AudioSource* audio = Sounds.AudioSource.get();
    if (!audio || clips.empty()) return;
    const int count = static_cast<int>(clips.size());
    CurrentClip = clips[static_cast<std::size_t>(engine::Random::Range(0, count))];
    if (!CurrentClip) return;
    while (CurrentClip == LastClip && count > 1) CurrentClip = clips[static_cast<std::size_t>(engine::Random::Range(0, count))];
    // The list is recognised by its address, so callers must pass the member itself; a copy would
    // play at pitch 1. At time scale 0.5 the default range of 1 to 1.5 becomes 0.5 to 0.75.
    const bool climbing = &clips == &Sounds.ClimbingSounds;
    audio->setPitch(climbing ? engine::Random::Range(Sounds.ClimbingPitchRange.x, Sounds.ClimbingPitchRange.y) * Time::timeScale()
                             : 1.0f);
    audio->PlayOneShot(CurrentClip);
    LastClip = CurrentClip;
}

void fp_ClimbInteractable::PlayClimbingSound() { PlaySound(Sounds.ClimbingSounds); }

// Expects the pivot at the collider's vertical middle: a pivot at y 2 with bounds 4 high gives 4.
// Without a collider the pivot's own height is returned.
float fp_ClimbInteractable::GetTopHeight(engine::Transform* t) {
    engine::Collider* collider = t->GetComponent<engine::Collider>();
    return t->position().y + (collider ? collider->bounds().size().y * 0.5f : 0.0f);
}

engine::IEnumerator fp_ClimbInteractable::Mount() {
    fp_FirstPersonEventHandler* player = FirstPersonPlayer();
    fp_FirstPersonController* controller = Controller.get();
    fp_FirstPersonCamera* camera = Camera.get();
    engine::Collider* own = GetComponent<engine::Collider>();
    if (!player || !controller || !camera || !own) co_return;
    const Vector3 start = player->Position->Get();
    Vector3 target = GetClimbPosition();
    const Quaternion startRotation = camera->transform()->rotation();
    Quaternion targetRotation = Quaternion::LookRotation(-transform()->forward());
    const Vector3 centre = own->bounds().center;
    const bool fromTop = controller->transform()->position().y > centre.y;
    // From above, the target drops by a full character height; from below, it rises by half of
    // one.
    if (fromTop) target += Vector3::down * CharacterHeight();
    else target += controller->transform()->up() * (CharacterHeight() * 0.5f);
    float pitch = -45.0f;
    // A player at the top who already looks against the ladder's forward, the way a climber faces,
    // gets a downward pitch instead of an upward one. The pitch is applied only with
    // MountTurnsPitch; otherwise just the yaw turns.
    if (fromTop && transform()->InverseTransformDirection(-player->CameraLookDirection->Get()).z > 0.0f) pitch = 45.0f;
    const Vector3 targetEuler = targetRotation.eulerAngles();
    targetRotation = Quaternion::Euler(pitch, targetEuler.y, targetEuler.z);
    // Only the height worked out above is kept; x and z come from the collider's centre, moved one
    // unit out along the ladder's forward.
    target = Vector3(centre.x, target.y, centre.z) + transform()->forward();
    float progress = 0.0f;
    // Mounting from below is slower: with MountSpeed 5, a distance of 8 takes 2 seconds at speed
    // 4, against 1.6 seconds from the top.
    const float speed = fromTop ? MountSpeed : MountSpeed / 1.25f;
    const float duration = Vector3::Distance(controller->transform()->position(), target) / speed;
    while (progress < 1.0f) {
        // A zero distance finishes in one pass instead of dividing by zero.
        progress = duration > 0.0f ? progress + Time::deltaTime() / duration : 1.0f;
        player->Position->Set(Vector3::Lerp(start, target, progress));
        const Vector3 r = Quaternion::Slerp(startRotation, targetRotation, progress).eulerAngles();
        player->Rotation->Set(Vector2(MountTurnsPitch ? r.x : player->Rotation->Get().x, r.y));
        if (progress >= 1.0f) break;
        co_await engine::WaitForEndOfFrame();
    }
    // The facing becomes the direction of the distance ray in GetClimbPosition, and the rotation
    // the centre of the yaw limits in UpdateClimbing.
    LadderFacing = camera->transform()->forward();
    MountRotation = player->Rotation->Get();
    // Set last: until now UpdateClimbing, UpdateClimbInput and TryEndClimb return early and leave
    // the glide alone.
    IsClimbing = true;
}

// Casts a ray along LadderFacing, up to four times DistanceToLadder, and returns the point at that
// distance from the surface. With a distance of 1, a player 3 units from the hit point gets a spot
// 2 units closer. If the ray misses or meets another object, the current position comes back
// unchanged. Controller must be set.
engine::Vector3 fp_ClimbInteractable::GetClimbPosition() {
    const Vector3 p = Controller->transform()->position();
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(p, LadderFacing, hit, DistanceToLadder * 4.0f, kLadderMask) &&
        hit.collider->transform() == transform()) {
        if (hit.distance == DistanceToLadder) return p;
        return hit.point + (p - hit.point).normalized() * DistanceToLadder;
    }
    return p;
}

void fp_ClimbInteractable::FixedUpdate() { UpdateClimbing(); }
void fp_ClimbInteractable::Update() { UpdateClimbInput(); }

void fp_ClimbInteractable::UpdateClimbing() {
    fp_FirstPersonEventHandler* player = FirstPersonPlayer();
    fp_FirstPersonController* controller = Controller.get();
    fp_FirstPersonCamera* camera = Camera.get();
    if (!player || !IsClimbing || !controller || !camera) return;
    controller->GravityModifier = 0.0f;
    camera->YawLimits = Vector2(MountRotation.y - 90.0f, MountRotation.y + 90.0f);
    camera->PitchLimits = Vector2(90.0f, -90.0f);
    const Vector3 c = GetClimbPosition();

    // Pitch becomes a signed share of full speed, negative meaning up. The minimum share is 3 / 16
    // = 0.1875 by default, so a pitch of -9 degrees (-0.1) is raised to -0.1875, which gives 3
    // units per second. A level view takes the negative branch and counts as up.
    float h = player->Rotation->Get().x / 90.0f;
    const float m = MinClimbSpeed / ClimbSpeed;
    if (std::fabs(h) < m) h = h > 0.0f ? m : -m;
    Vector3 d = h < 0.0f ? Vector3::up * std::fabs(h) : Vector3::down * h;
    float w = ClimbSpeed;
    const float i = player->InputClimb->Get();
    float s = 0.0f;
    // Simple climbing ignores the view: the input's sign alone picks up or down, at three quarters
    // of ClimbSpeed. Otherwise forward input while looking down descends. Only the sign of s is
    // used below.
    if (SimpleClimbing) {
        w *= 0.75f;
        d = Vector3::up;
        s = i;
    } else {
        s = (d * i).y;
    }
    // Tested only when moving up, so a player near the top can still climb down. With the top at 4
    // and a character 2 high, the climb ends above 3.5.
    if (s > 0.0f && c.y > GetTopHeight(transform()) - 0.25f * CharacterHeight()) {
        player->Climb->TryStop();  // the top
        return;
    }
    // Standing on the ladder's own collider does not count as reaching the ground.
    if (s < 0.0f && controller->Grounded && controller->GroundTransform() != transform()) {
        player->Climb->TryStop();  // the ground
        return;
    }
    // Releasing the input cancels the pending step sound, and a new one is scheduled only when
    // none is waiting. With a 0.02 second step, d.y of 1 and sound speed 4 the delay is 0.125
    // seconds, or 0.375 in simple mode; a flatter direction lengthens it.
    if (i == 0.0f) {
        SoundTimer.value.Cancel();
    } else if (!SoundTimer.value.Active() && !Sounds.ClimbingSounds.empty() && d.y != 0.0f) {
        // A level view with no minimum speed has no vertical direction to time the steps by.
        float delay = std::fabs(5.0f / d.y * (Time::deltaTime() * 5.0f) / Sounds.ClimbingSoundSpeed);
        if (SimpleClimbing) delay *= 3.0f;
        fp_Timer::In(delay, climbingSound_.value, &SoundTimer.value);
    }
    // The player covers only part of the way to the target in each step. At w 12 and a 0.02 second
    // step, full input puts the target 0.24 units ahead and the blend factor is also 0.24.
    const Vector3 target = c + d * w * Time::deltaTime() * i;
    player->Position->Set(Vector3::Slerp(controller->transform()->position(), target, w * Time::deltaTime()));
}

void fp_ClimbInteractable::UpdateClimbInput() {
    fp_FirstPersonEventHandler* player = FirstPersonPlayer();
    if (!IsClimbing || !player) return;
    const bool jump = player->InputGetButton->Send(std::string(names::kJump));
    if (!jump && !player->InputGetButtonDown->Send(std::string(names::kInteract))) return;
    // The stop handler runs its own Stop and dismount push first; the jump force, directed
    // backwards from the controller, is added after that.
    player->Climb->TryStop();
    if (jump)
        if (fp_FirstPersonController* controller = Controller.get())
            controller->AddForce(-controller->transform()->forward() * controller->JumpForce);
}

engine::IEnumerator fp_ClimbInteractable::LevelView() {
    float progress = 0.0f;
    while (true) {
        fp_FirstPersonEventHandler* player = FirstPersonPlayer();
        if (!player || progress >= 1.0f || player->InputRawLook->Get().y != 0.0f) co_return;
        progress += Time::deltaTime();
        const Vector2 rotation = player->Rotation->Get();
        player->Rotation->Set(Vector2::Lerp(rotation, Vector2(0.0f, rotation.y), progress));
        co_await engine::WaitForEndOfFrame();
    }
}

// Does nothing during mounting, so crouching or an impact ends the climb only once the player is
// in place.
void fp_ClimbInteractable::TryEndClimb() {
    if (!IsClimbing) return;
    if (fp_PlayerEventHandler* player = Player.get()) player->Climb->TryStop();
}

bool fp_ClimbInteractable::CanStart_Crouch() {
    TryEndClimb();
    return true;
}

// The force's size is ignored; even a zero force ends the climb.
void fp_ClimbInteractable::OnMessage_ForceImpact(Vector3) { TryEndClimb(); }

}  // namespace fp
