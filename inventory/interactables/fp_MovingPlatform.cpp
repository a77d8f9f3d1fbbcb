/*
 * Moves a kinematic platform along waypoints and handles the players who touch it. Start sorts the
 * waypoints and puts the platform on the first one; from then on each fixed step picks a new
 * segment on arrival, moves, turns, and last measures the speed just reached. MoveProgress and
 * Speed carry over from one step to the next, so the order inside FixedUpdate matters. In Target
 * mode GoTo names the destination, and the trigger handlers can call it, push a player aside or
 * lift one onto the top.
 */
#include "inventory/interactables/fp_MovingPlatform.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <unordered_map>

#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "framework/events/fp_PlayerEventHandler.h"
#include "framework/motion/fp_Gameplay.h"
#include "framework/time/fp_TimeUtility.h"
#include "framework/utility/fp_MathUtility.h"
#include "inventory/items/fp_InventoryNames.h"
#include "player/fp_PlayerNames.h"

namespace fp {

using engine::Time;
using engine::Vector3;

namespace {

constexpr int kBodyLayer = 23;
// Closer than this to its waypoint the platform has arrived; waypoints closer than this to one
// another are one point.
constexpr float kArrivalDistance = 0.01f;

// Maps a collider's instance ID to its player hub, for all platforms together. An entry whose hub
// is gone reads as null and is looked up again.
struct PlayerCache {
    std::unordered_map<int, engine::Ref<fp_PlayerEventHandler>> byCollider;
    bool listening = false;
};

PlayerCache& ThePlayers() {
    static PlayerCache cache;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        // The hook is added once, while a reset also clears listening, so the next use subscribes
        // to scene loads again.
        engine::detail::FrameHooks::AddReset([] {
            ThePlayers().byCollider.clear();
            ThePlayers().listening = false;
        });
    }
    if (!cache.listening) {
        cache.listening = true;
        engine::SceneManager::sceneLoaded().AddListener(
            [](engine::Scene, engine::LoadSceneMode) { fp_MovingPlatform::ClearPlayerCache(); });
    }
    return cache;
}

std::string Lower(const std::string& text) {
    std::string out = text;
    // tolower is undefined for most negative values, which a plain char can hold.
    for (char& ch : out) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    return out;
}

bool CompareWaypointNames(const engine::Ref<engine::Transform>& a, const engine::Ref<engine::Transform>& b) {
    // This is text order: "P10" comes before "P2", so numbered waypoints need the same number of
    // digits.
    return Lower(a->name()) < Lower(b->name());
}

Vector3 LerpAngles(Vector3 from, Vector3 to, float t) {
    // Each axis takes the shorter way round: from 350 to 10 degrees it passes 0, not 180.
    return Vector3(engine::Mathf::LerpAngle(from.x, to.x, t), engine::Mathf::LerpAngle(from.y, to.y, t),
                   engine::Mathf::LerpAngle(from.z, to.z, t));
}

}  // namespace

void fp_MovingPlatform::Describe(engine::reflection::ClassBuilder<fp_MovingPlatform, engine::MonoBehaviour>& c) {
    using C = fp_MovingPlatform;
    c.field("PathType", &C::PathType);
    c.field("PathWaypoints", &C::PathWaypoints);
    c.field("PathDirection", &C::PathDirection);
    c.field("MoveAutoStartTarget", &C::MoveAutoStartTarget);
    c.field("MoveSpeed", &C::MoveSpeed);
    c.field("MoveReturnDelay", &C::MoveReturnDelay);
    c.field("MoveCooldown", &C::MoveCooldown);
    c.field("MoveInterpolationMode", &C::MoveInterpolationMode);
    c.field("RotationEaseSpeed", &C::RotationEaseSpeed);
    c.field("RotationSpinSpeed", &C::RotationSpinSpeed);
    c.field("RotationInterpolationMode", &C::RotationInterpolationMode);
    c.field("SoundStart", &C::SoundStart);
    c.field("SoundStop", &C::SoundStop);
    c.field("SoundMove", &C::SoundMove);
    c.field("SoundWaypoint", &C::SoundWaypoint);
    c.field("SnapPlayerToTop", &C::SnapPlayerToTop);
    c.field("PushForce", &C::PushForce);
    c.method(inventory_names::kGoToMessage, &C::GoTo);
}

void fp_MovingPlatform::ClearPlayerCache() { ThePlayers().byCollider.clear(); }

void fp_MovingPlatform::Start() {
    transform_ = transform();
    collider_ = GetComponentInChildren<engine::Collider>();
    rigidbody_ = GetComponent<engine::Rigidbody>();
    audio_ = GetComponent<engine::AudioSource>();
    if (!rigidbody_ || !audio_) {
        engine::Debug::LogError("fp_MovingPlatform on '" + gameObject()->name() + "': a moving platform needs a " +
                                    (rigidbody_ ? "AudioSource" : "Rigidbody") + "; it is disabled.",
                                this);
        setEnabled(false);
        return;
    }
    rigidbody_->setUseGravity(false);
    rigidbody_->setIsKinematic(true);
    audio_->setLoop(true);
    audio_->setClip(SoundMove.get());
    NextWaypoint = 0;
    goToStart_.value = fp_Timer::Callback::Method(this, &fp_MovingPlatform::GoToStart);

    if (!PathWaypoints) return;
    gameObject()->setLayer(layers::kMovingPlatform);
    Waypoints.clear();
    for (engine::Transform* child : PathWaypoints->transform()->children()) {
        engine::GameObject* go = child->gameObject();
        // Inactive children are left out of the path but hidden like the others.
        if (go->activeSelf()) {
            Waypoints.emplace_back(child);
            go->setLayer(layers::kMovingPlatform);
        }
        // Waypoints are invisible markers.
        if (engine::Renderer* renderer = go->GetComponent<engine::Renderer>()) renderer->setEnabled(false);
        if (engine::Collider* collider = go->GetComponent<engine::Collider>()) collider->setEnabled(false);
    }
    std::stable_sort(Waypoints.begin(), Waypoints.end(), CompareWaypointNames);
    if (Waypoints.empty()) return;
    CurrentTargetPosition = Waypoints[0]->position();
    CurrentTargetAngle = Waypoints[0]->eulerAngles();
    transform_->setPosition(CurrentTargetPosition);
    transform_->setEulerAngles(CurrentTargetAngle);
    // Set along with the jump to the first waypoint, or the first UpdateVelocity would take that
    // jump for speed.
    previousPosition_ = CurrentTargetPosition;
    previousAngles_ = transform_->eulerAngles();
    const int last = static_cast<int>(Waypoints.size()) - 1;
    if (MoveAutoStartTarget > last) MoveAutoStartTarget = last;
    const Vector3 first = CurrentTargetPosition;
    // A path needs a waypoint at least 0.01 from the first. With all of them on one spot, each
    // step would count as an arrival and start a new segment.
    hasPath_ = std::any_of(Waypoints.begin() + 1, Waypoints.end(), [&](const engine::Ref<engine::Transform>& w) {
        return Vector3::Distance(w->position(), first) >= kArrivalDistance;
    });
}

bool fp_MovingPlatform::WaypointsIntact() {
    if (std::all_of(Waypoints.begin(), Waypoints.end(), [](const auto& w) { return static_cast<bool>(w); }))
        return true;
    engine::Debug::LogError("fp_MovingPlatform on '" + gameObject()->name() +
                                "': a waypoint marker was destroyed; the platform stops where it is.",
                            this);
    // Emptying the list also keeps the error to one report, as the test above passes for an empty
    // list.
    Waypoints.clear();
    hasPath_ = false;
    Moving = false;
    if (audio_) audio_->Stop();
    return false;
}

void fp_MovingPlatform::FixedUpdate() {
    // Comes first because GoToNextWaypoint uses the markers without a null test. UpdateVelocity
    // comes last, so UpdatePath reads the Speed of the previous step.
    WaypointsIntact();
    UpdatePath();
    UpdateMovement();
    UpdateRotation();
    UpdateVelocity();
}

int fp_MovingPlatform::GetValidWaypoint(int index) const {
    const int last = static_cast<int>(Waypoints.size()) - 1;
    // Wraps to the other end, not by remainder: of four waypoints, -1 gives 3, while 4 and 7 both
    // give 0.
    if (index < 0) return last;
    if (index > last) return 0;
    return index;
}

float fp_MovingPlatform::GetDistanceLeft() const {
    if (Waypoints.size() < 2 || !transform_) return 0.0f;
    const engine::Transform* next = Waypoints[static_cast<std::size_t>(NextWaypoint)].get();
    return next ? Vector3::Distance(transform_->position(), next->position()) : 0.0f;
}

void fp_MovingPlatform::UpdatePath() {
    // GetDistanceLeft also returns 0 when there is nothing to measure, so hasPath_ has to be
    // tested first.
    if (!hasPath_ || GetDistanceLeft() >= kArrivalDistance || Time::time() < NextAllowedMoveTime) return;
    const int last = static_cast<int>(Waypoints.size()) - 1;
    switch (PathType) {
        case PingPong:
            // Three waypoints are visited as 0, 1, 2, 1, 0: the direction turns at an end before
            // the next waypoint is picked.
            if (PathDirection != Backward && NextWaypoint == last) PathDirection = Backward;
            else if (PathDirection == Backward && NextWaypoint == 0) PathDirection = Forward;
            PassWaypoint();
            GoToNextWaypoint();
            break;
        case Loop:
            PassWaypoint();
            GoToNextWaypoint();
            break;
        case Target:
            // At the target, one step stops the platform; later steps find it still and, away from
            // waypoint 0, arm the return. Short of the target, a moving platform with a Speed of 0
            // is just departing after GoTo; with any other Speed it is passing a waypoint.
            if (NextWaypoint == targetedWaypoint_) {
                if (Moving) StopAtTarget();
                else if (NextWaypoint != 0) ArriveAtDestination();
            } else if (!Moving) {
                GoToNextWaypoint();
            } else if (Speed == 0.0f) {
                StartMoving();
                GoToNextWaypoint();
            } else {
                PassWaypoint();
                GoToNextWaypoint();
            }
            break;
        default:
            break;
    }
}

void fp_MovingPlatform::GoToNextWaypoint() {
    if (!hasPath_) return;
    MoveProgress = 0.0f;
    if (!audio_->isPlaying() && audio_->isActiveAndEnabled() && audio_->clip()) audio_->Play();
    PreviousWaypoint = NextWaypoint;
    if (PathDirection == Direct) NextWaypoint = targetedWaypoint_;
    else if (PathDirection == Backward) NextWaypoint = GetValidWaypoint(NextWaypoint - 1);
    else NextWaypoint = GetValidWaypoint(NextWaypoint + 1);
    // The old target angle is kept before it is replaced, as the start of the turn. SegmentLength
    // is measured after NextWaypoint has changed, so it covers the new segment.
    PreviousTargetAngle = CurrentTargetAngle;
    engine::Transform* next = Waypoints[static_cast<std::size_t>(NextWaypoint)].get();
    CurrentTargetPosition = next->position();
    CurrentTargetAngle = next->eulerAngles();
    SegmentLength = GetDistanceLeft();
    Moving = true;
}

void fp_MovingPlatform::GoTo(int index) {
    if (!fp_Gameplay::IsMaster() || Time::time() < NextAllowedMoveTime || PathType != Target) return;
    targetedWaypoint_ = GetValidWaypoint(index);
    // The raw index sets the direction: at waypoint 0 of four, -1 means waypoint 3 and Backward,
    // which wraps straight there. UpdatePath does the leaving, and a platform under way first
    // reaches its current NextWaypoint.
    if (PathDirection != Direct) PathDirection = NextWaypoint < index ? Forward : Backward;
    Moving = true;
}

void fp_MovingPlatform::PlayOnce(engine::AudioClip* clip) {
    if (clip && audio_ && audio_->isActiveAndEnabled()) audio_->PlayOneShot(clip);
}

void fp_MovingPlatform::StartMoving() { PlayOnce(SoundStart.get()); }
void fp_MovingPlatform::PassWaypoint() { PlayOnce(SoundWaypoint.get()); }

void fp_MovingPlatform::StopAtTarget() {
    audio_->Stop();
    PlayOnce(SoundStop.get());
    // Closes the last bit under 0.01 that already counts as arrived. The cooldown is set only at
    // waypoint 0 and holds up both UpdatePath and GoTo.
    transform_->setPosition(CurrentTargetPosition);
    transform_->setEulerAngles(CurrentTargetAngle);
    Moving = false;
    if (NextWaypoint == 0) NextAllowedMoveTime = Time::time() + MoveCooldown;
}

void fp_MovingPlatform::ArriveAtDestination() {
    // Called on each step of the wait, so a running timer must not be armed again. Without a delay
    // the platform stays until the next GoTo.
    if (MoveReturnDelay > 0.0f && !ReturnTimer.value.Active())
        fp_Timer::In(MoveReturnDelay, goToStart_.value, &ReturnTimer.value);
}

void fp_MovingPlatform::UpdateMovement() {
    if (!hasPath_) return;
    const Vector3 p = transform_->position();
    const Vector3 t = CurrentTargetPosition;
    Vector3 next = p;
    // The blends start from the current position, not the segment's start, so they compound.
    // MoveProgress is 0 on the first step: at a time scale of 1, mode 1 with MoveSpeed 0.1 moves
    // 0, 0.001, then 0.002 units and gathers speed, while mode 5 moves up to 0.1 per step.
    switch (MoveInterpolationMode) {
        case 0: next = Vector3::Lerp(p, t, EaseCurve.Evaluate(MoveProgress)); break;
        case 1: next = Vector3::MoveTowards(p, t, MoveProgress); break;
        case 2: next = Vector3::Lerp(p, t, LinearCurve.Evaluate(MoveProgress)); break;
        case 3: next = Vector3::Lerp(p, t, MoveSpeed * 0.25f); break;
        case 4: next = Vector3::Slerp(p, t, LinearCurve.Evaluate(MoveProgress)); break;
        case 5: next = Vector3::MoveTowards(p, t, MoveSpeed); break;
        default: break;
    }
    transform_->setPosition(fp_MathUtility::NaNSafeVector3(next, Vector3::zero));
}

void fp_MovingPlatform::UpdateRotation() {
    engine::Transform* t = transform_.get();
    if (!t) return;
    // Without a path there is no target to turn to; the spin needs none.
    if (!hasPath_ && RotationInterpolationMode != 3) return;
    Vector3 angles = t->eulerAngles();
    switch (RotationInterpolationMode) {
        case 0: {
            if (!Moving) return;
            // A segment of no length is done as soon as it begins.
            const float done = SegmentLength > 0.0f ? 1.0f - GetDistanceLeft() / SegmentLength : 1.0f;
            // The turn follows the distance: with 4 of 10 units left, 0.6 of it is done.
            angles = LerpAngles(PreviousTargetAngle, CurrentTargetAngle, done);
            break;
        }
        case 1: angles = LerpAngles(angles, CurrentTargetAngle, LinearCurve.Evaluate(MoveProgress)); break;
        case 2: angles = LerpAngles(angles, CurrentTargetAngle, RotationEaseSpeed); break;
        // Returns at once, because the angles read above are out of date after Rotate.
        case 3: t->Rotate(RotationSpinSpeed); return;
        default: return;
    }
    t->setEulerAngles(fp_MathUtility::NaNSafeVector3(angles, Vector3::zero));
}

void fp_MovingPlatform::UpdateVelocity() {
    engine::Transform* t = transform_.get();
    if (!t) return;
    MoveProgress += MoveSpeed * 0.01f * fp_TimeUtility::AdjustedTimeScale();
    // Units per fixed step, not per second; the push takes its strength from this.
    Speed = Vector3::Distance(t->position(), previousPosition_);
    AngularSpeed = (t->eulerAngles() - previousAngles_).magnitude();
    previousPosition_ = t->position();
    previousAngles_ = t->eulerAngles();
}

// ---- Players

bool fp_MovingPlatform::GetPlayerOfCollider(engine::Collider* collider) {
    // On success this fills player_ and playerCollider_, which the push and lift methods read, so
    // it has to run right before them.
    if (!collider) return false;
    const int layer = collider->gameObject()->layer();
    if (layer != layers::kLocalPlayer && layer != kBodyLayer) return false;
    PlayerCache& cache = ThePlayers();
    const int key = collider->GetInstanceID();
    fp_PlayerEventHandler* player = nullptr;
    if (auto found = cache.byCollider.find(key); found != cache.byCollider.end()) player = found->second.get();
    if (!player) {
        player = collider->transform()->root()->GetComponent<fp_PlayerEventHandler>();
        if (!player) return false;
        cache.byCollider[key] = player;
    }
    player_ = player;
    playerCollider_ = collider;
    return true;
}

// The bounds are a box along the world axes, so for a tilted platform this is its highest point.
float fp_MovingPlatform::TopOfPlatform() const { return collider_ ? collider_->bounds().max().y : transform_->position().y; }

void fp_MovingPlatform::OnTriggerEnter(engine::Collider* other) {
    // The component tests are repeated here because trigger messages also reach a disabled
    // component.
    if (!rigidbody_ || !audio_ || !GetPlayerOfCollider(other)) return;
    TryPushPlayer();
    TryAutoStart();
}

void fp_MovingPlatform::OnTriggerStay(engine::Collider* other) {
    if (rigidbody_ && audio_ && SnapPlayerToTop && GetPlayerOfCollider(other)) TryLiftPlayer();
}

void fp_MovingPlatform::TryPushPlayer() {
    fp_PlayerEventHandler* player = player_.get();
    engine::Collider* body = playerCollider_.get();
    if (!player || !body) return;
    if (player->Position->Get().y > TopOfPlatform()) return;
    if (player->Platform->Get() == transform_.get()) return;
    // A platform that turns on the spot pushes by a tenth of its angular speed.
    const float magnitude = Speed != 0.0f ? Speed : AngularSpeed * 0.1f;
    if (!(magnitude > 0.0f)) return;
    Vector3 push = -(transform_->position() - body->bounds().center).normalized() * magnitude * PushForce;
    // Height is dropped after normalizing, so a player mostly above or below is pushed less: a
    // direction of (0.6, 0.8, 0) keeps 0.6.
    push.y = 0.0f;
    player->ForceImpact->Send(push);
}

void fp_MovingPlatform::TryAutoStart() {
    // A target of 0, where the platform starts, means no automatic start.
    if (fp_Gameplay::IsMaster() && MoveAutoStartTarget != 0 && !(Speed > 0.0f) && !Moving) GoTo(MoveAutoStartTarget);
}

void fp_MovingPlatform::TryLiftPlayer() {
    fp_PlayerEventHandler* player = player_.get();
    engine::Collider* body = playerCollider_.get();
    if (!player || !body || !collider_) return;
    const Vector3 position = player->Position->Get();
    const float top = TopOfPlatform();
    if (position.y > top) return;
    if (player->Platform->Get() == transform_.get()) return;
    // On a tilted platform the top of the bounds can lie above the surface under the player, so
    // only level ones lift.
    if (RotationSpinSpeed.x != 0.0f || RotationSpinSpeed.z != 0.0f || CurrentTargetAngle.x != 0.0f ||
        CurrentTargetAngle.z != 0.0f)
        return;
    const engine::Bounds own = collider_->bounds();
    const engine::Bounds theirs = body->bounds();
    // The player's box has to lie wholly over the platform, so nobody is lifted while halfway off
    // an edge.
    if (theirs.min().x < own.min().x || theirs.max().x > own.max().x || theirs.min().z < own.min().z ||
        theirs.max().z > own.max().z)
        return;
    player->Position->Set(Vector3(position.x, top - 0.1f, position.z));
}

}  // namespace fp
