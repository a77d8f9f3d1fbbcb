/*
 * Holds the behaviours that decide where an agent goes and what it performs. Init copies settings
 * from AgentCore, Think chooses a Goal and Tick watches for an end that cannot wait for a decision
 * step; a behaviour that is finished calls Remove. The mover's path figures lag behind a new Goal,
 * so several behaviours check that the path belongs to it before trusting an arrival. Evading and
 * throwing run as coroutines between BeginAction and EndAction, and link crossing, evading and
 * throwing use Stop to give the agent back in working order when they are cut short.
 */
#include "ai/tactical/TacticalBehaviours.h"

#include <algorithm>

#include "ai/tactical/AgentAimController.h"
#include "ai/tactical/AgentAnimationDriver.h"
#include "ai/tactical/AgentCore.h"
#include "ai/tactical/AgentMover.h"
#include "ai/tactical/AgentNames.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "ai/tactical/OffMeshLinkMarker.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Vector2.h"
#include "engine/navigation/NavMesh.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Time.h"

namespace ai {

namespace {

// Exact, with no tolerance: a goal counts as sent only when LastGoal holds the very same numbers.
bool Same(engine::Vector3 a, engine::Vector3 b) { return a.x == b.x && a.y == b.y && a.z == b.z; }

// The body model when there is one, else the agent's own transform.
engine::Transform* BodyOf(const AgentBehaviourBase& b) {
    if (const AgentAnimationDriver* driver = b.AnimationDriver.get())
        if (engine::Transform* body = driver->Body.get()) return body;
    return b.AgentTransform.get();
}

// An evade or a throw begins: the agent stands, stops aiming and turning, and its trigger fires.
void BeginAction(AgentBehaviourBase& b, void (AgentAnimationDriver::*trigger)()) {
    // The goal becomes the spot it stands on, so no earlier destination is left to walk to once
    // the mover resumes.
    b.Goal = b.AgentTransform->position();
    b.Mover->Stop();
    if (AgentAimController* aim = b.Aim.get()) aim->Deactivate();
    if (AgentAnimationDriver* driver = b.AnimationDriver.get()) {
        driver->DisableTurning();
        (driver->*trigger)();
    }
}

// It ends: moving, aiming and turning again at run speed, Acting clear, the root at the body.
void EndAction(AgentBehaviourBase& b) {
    AgentCore* agent = b.Agent.get();
    b.Mover->Resume();
    if (AgentAimController* aim = b.Aim.get()) aim->Activate();
    if (AgentAnimationDriver* driver = b.AnimationDriver.get()) driver->EnableTurning();
    // The speed from before the action is not restored; the agent goes on at RunSpeed whatever it
    // had.
    b.Mover->SetSpeed(agent->RunSpeed);
    agent->Acting = false;
    // The animation can carry the body model away from the root, so the root is brought to it.
    // Without a body model, BodyOf gives the root itself and nothing moves.
    b.AgentTransform->setPosition(BodyOf(b)->position());
}

}  // namespace

// --- CloseInBehaviour ------------------------------------------------------------------------

void CloseInBehaviour::Describe(engine::reflection::ClassBuilder<CloseInBehaviour, AgentBehaviourBase>& c) {
    c.field("ArrivalDistance", &CloseInBehaviour::ArrivalDistance);
}

void CloseInBehaviour::Init() {
    AgentBehaviourBase::Init();
    if (AgentCore* agent = Agent.get()) ArrivalDistance = agent->ArrivalDistance;
}

void CloseInBehaviour::Think() {
    AgentCore* agent = Agent.get();
    if (!agent) return;
    if (engine::Transform* target = agent->Target.get()) {
        // The goal is renewed only near the end of the current path, so the agent heads for where
        // the target was. With an ArrivalDistance of 2, a target that walks off is followed anew
        // once less than 2 m of path remain.
        if (Mover->RemainingDistance() < ArrivalDistance) Goal = target->position();
    } else {
        Goal = AgentTransform->position();
    }
}

// --- InvestigateBehaviour --------------------------------------------------------------------

void InvestigateBehaviour::Describe(engine::reflection::ClassBuilder<InvestigateBehaviour, AgentBehaviourBase>& c) {
    c.field("ArrivalDistance", &InvestigateBehaviour::ArrivalDistance);
}

void InvestigateBehaviour::Init() {
    AgentBehaviourBase::Init();
    if (AgentCore* agent = Agent.get()) ArrivalDistance = agent->ArrivalDistance;
}

void InvestigateBehaviour::Think() {
    AgentCore* agent = Agent.get();
    if (!agent) return;
    // Read at each step, so a newer noise redirects the agent; LastGoal then differs from Goal and
    // the arrival test waits until the new spot has been sent.
    Goal = agent->NoisePosition;
    // As the move near an anchor: the mover's figures count once it has been sent the noise.
    const bool walked = Same(agent->LastGoal, Goal) && !Mover->PathPending();
    if (agent->Alerted || (walked && Mover->RemainingDistance() < ArrivalDistance)) Remove();
}

// --- AnchorBehaviour -------------------------------------------------------------------------

void AnchorBehaviour::Think() {
    if (AgentCore* agent = Agent.get())
        if (engine::Transform* home = agent->HomePoint.get()) Goal = home->position();
}

// --- LinkTraversalBehaviour ------------------------------------------------------------------

void LinkTraversalBehaviour::Describe(
    engine::reflection::ClassBuilder<LinkTraversalBehaviour, AgentBehaviourBase>& c) {
    c.field("AimWasActive", &LinkTraversalBehaviour::AimWasActive);
}

void LinkTraversalBehaviour::Init() {
    AgentBehaviourBase::Init();
    if (!Agent) return;
    // Set before the early returns below, so that Stop still completes the link and gives aiming
    // back when no marker or driver was found.
    crossing_ = true;
    if (AgentAimController* aim = Aim.get()) {
        // Remembered because Stop must switch aiming on again only if it was on before the
        // crossing.
        AimWasActive = aim->active;
        aim->active = false;
    }
    AgentTargetRegistry* registry = AgentTargetRegistry::Instance();
    OffMeshLinkMarker* marker = nullptr;
    // With no marker nothing is played here, and Tick removes the behaviour as soon as it finds
    // PlayingLink clear.
    if (!registry || !registry->FindNearestLinkMarker(AgentTransform->position(), marker)) return;
    AgentAnimationDriver* driver = AnimationDriver.get();
    if (!driver) return;
    const engine::Vector3 start = marker->startPosition;
    // Without an end transform the displacement passed on is zero. Otherwise a start of (2, 0, 0)
    // and an end of (5, 1, 0) give (3, 1, 0).
    const engine::Vector3 end = marker->endTransform ? marker->endTransform->position() : start;
    driver->PlayLink(marker->animationName, end - start, start);
}

void LinkTraversalBehaviour::Tick() {
    const AgentAnimationDriver* driver = AnimationDriver.get();
    if (!driver || !driver->PlayingLink) Remove();
}

void LinkTraversalBehaviour::Stop() {
    if (!crossing_) return;  // a second stop, or one before Init
    crossing_ = false;
    AgentCore* agent = Agent.get();
    if (!agent) return;
    if (AgentMover* mover = Mover.get()) mover->CompleteOffMeshLink();
    if (const AgentAnimationDriver* driver = AnimationDriver.get()) {
        // The agent's transform takes over the pose the animation ended in, from the animator's
        // root if there is one, else from the body model; otherwise it would still stand where the
        // crossing left it.
        if (const engine::Animator* animator = driver->Animator.get())
            AgentTransform->SetPositionAndRotation(animator->rootPosition(), animator->rootRotation());
        else if (const engine::Transform* body = driver->Body.get())
            AgentTransform->SetPositionAndRotation(body->position(), body->rotation());
    }
    agent->TraversingLink = false;
    if (AimWasActive)
        if (AgentAimController* aim = Aim.get()) aim->Activate();
}

// --- PatrolBehaviour -------------------------------------------------------------------------

void PatrolBehaviour::Describe(engine::reflection::ClassBuilder<PatrolBehaviour, AgentBehaviourBase>& c) {
    c.field("ArrivalDistanceSqr", &PatrolBehaviour::ArrivalDistanceSqr);
    c.field("NextIndex", &PatrolBehaviour::NextIndex);
}

void PatrolBehaviour::Init() {
    AgentBehaviourBase::Init();
    if (AgentCore* agent = Agent.get())
        ArrivalDistanceSqr = agent->PatrolArrivalDistance * agent->PatrolArrivalDistance;
}

void PatrolBehaviour::Think() {
    AgentCore* agent = Agent.get();
    if (!agent) return;
    const auto& points = agent->PatrolPoints;
    if (points.empty()) {
        engine::Debug::LogError("PatrolBehaviour on '" + name() + "' has no patrol points", this);
        return;
    }
    const int count = static_cast<int>(points.size());
    // The agent's list is read afresh at each step and may have become shorter than the index.
    if (NextIndex >= count) NextIndex = 0;
    if (hasGoal_ && (Goal - AgentTransform->position()).sqrMagnitude() >= ArrivalDistanceSqr) return;
    // NextIndex is the point being walked to, so it advances only on arrival: with three points, 2
    // becomes (2 + 1) % 3 = 0. The first step has no goal yet and takes NextIndex as it stands.
    if (hasGoal_) NextIndex = (NextIndex + 1) % count;
    // A missing point is passed over, as far as one round goes.
    for (int tried = 0; tried < count; ++tried, NextIndex = (NextIndex + 1) % count) {
        if (const engine::Transform* point = points[static_cast<std::size_t>(NextIndex)].get()) {
            Goal = point->position();
            hasGoal_ = true;
            return;
        }
    }
    engine::Debug::LogError("PatrolBehaviour on '" + name() + "': every patrol point is missing", this);
}

// --- WanderNearAnchorBehaviour ---------------------------------------------------------------

void WanderNearAnchorBehaviour::Describe(
    engine::reflection::ClassBuilder<WanderNearAnchorBehaviour, AgentBehaviourBase>& c) {
    c.field("Timer", &WanderNearAnchorBehaviour::Timer);
}

void WanderNearAnchorBehaviour::Init() {
    AgentBehaviourBase::Init();
    AgentCore* agent = Agent.get();
    if (!agent) return;
    Timer = kDuration;
    removed_ = false;
    engine::Transform* anchor = agent->MoveNearAnchor.get();
    // Without an anchor no goal is chosen, and the next Tick removes the behaviour.
    if (!anchor) return;
    Goal = AwayFrom(anchor->position(), agent->MoveNearRange);
}

// Looks for a mesh point on a circle around the anchor, trying the way straight out first and then
// turning further to both sides in alternation. The first point that lies far enough out wins.
engine::Vector3 WanderNearAnchorBehaviour::AwayFrom(engine::Vector3 anchor, float range) const {
    const engine::Vector3 own = AgentTransform->position();
    engine::Vector3 away(own.x - anchor.x, 0.0f, own.z - anchor.z);
    const float standing = away.magnitude();
    // Right on the anchor any side is away; otherwise straight out, give or take kSpread at random.
    const float first =
        standing > 1e-4f ? (engine::Random::value() - 0.5f) * 2.0f * kSpread : engine::Random::value() * 360.0f;
    if (!(standing > 1e-4f)) away = engine::Vector3::forward;
    away = away.normalized();
    // Never nearer than the agent already stands; a mesh point counts only as far out as that less
    // the slack, so the sample cannot pull the goal back toward the anchor.
    const float distance = std::max(range, standing);
    const float nearest = distance - kSlack;
    // Turns up to a right angle either way: past that the way out would lead by the anchor.
    for (int turn = 0; turn <= 90 / kTurnStep; ++turn) {
        for (const int side : {1, -1}) {
            if (turn == 0 && side < 0) continue;
            const float angle = first + static_cast<float>(side * turn * kTurnStep);
            const engine::Vector3 direction = engine::Quaternion::AngleAxis(angle, engine::Vector3::up) * away;
            const engine::Vector3 wanted(anchor.x + direction.x * distance, own.y, anchor.z + direction.z * distance);
            engine::NavMeshHit hit;
            if (!engine::NavMesh::SamplePosition(wanted, hit, kSampleRadius, engine::NavMesh::AllAreas)) continue;
            // Measured on the ground plane, like the distance it is compared with, so a sample on
            // higher or lower ground gains nothing from its height.
            const float out = engine::Vector2::Distance(engine::Vector2(hit.position.x, hit.position.z),
                                                        engine::Vector2(anchor.x, anchor.z));
            if (out >= nearest) return hit.position;
        }
    }
    return own;  // no way out on the mesh: it stays
}

// Runs the time limit and notices a vanished anchor, while Think handles arrival. Either may end
// the behaviour, and removed_ keeps the other from calling Remove again.
void WanderNearAnchorBehaviour::Tick() {
    if (removed_) return;
    Timer -= engine::Time::deltaTime();
    AgentCore* agent = Agent.get();
    if (Timer <= 0.0f || !agent || !agent->MoveNearAnchor) {
        removed_ = true;
        Remove();
    }
}

void WanderNearAnchorBehaviour::Think() {
    AgentCore* agent = Agent.get();
    if (removed_ || !agent) return;
    // Arrival counts only once the mover has been sent this goal; before, its figures are the old path's.
    if (Same(agent->LastGoal, Goal) && !Mover->PathPending() && Mover->RemainingDistance() < 1.0f) {
        removed_ = true;
        Remove();
    }
}

// --- SearchBehaviour -------------------------------------------------------------------------

void SearchBehaviour::Describe(engine::reflection::ClassBuilder<SearchBehaviour, AgentBehaviourBase>& c) {
    using C = SearchBehaviour;
    c.field("MinDistance", &C::MinDistance);
    c.field("MaxDistance", &C::MaxDistance);
    c.field("AnySide", &C::AnySide);
    c.field("PauseScale", &C::PauseScale);
    c.field("Walking", &C::Walking);
    c.field("StepsLeft", &C::StepsLeft);
    c.field("Pause", &C::Pause);
    c.field("SearchPoint", &C::SearchPoint);
}

void SearchBehaviour::Init() {
    AgentBehaviourBase::Init();
    if (AgentCore* agent = Agent.get()) {
        MinDistance = agent->SearchMinDistance;
        MaxDistance = agent->SearchMaxDistance;
        AnySide = agent->SearchAnySide;
        PauseScale = agent->SearchPauseScale;
    }
}

// Alternates between two phases: walking to a random point around the target, then pausing for a
// random time before choosing the next.
void SearchBehaviour::Think() {
    AgentCore* agent = Agent.get();
    if (!agent) return;
    if (Walking) {
        engine::Debug::DrawLine(AgentTransform->position(), SearchPoint, engine::Color::yellow);
        --StepsLeft;
        // Arrival counts only after kMinSteps decision steps, which gives the mover time to take
        // up the new goal. An OrderHold keeps the agent in this phase even after it has arrived.
        if (StepsLeft <= 0 && Mover->HasArrived() && !agent->OrderHold) {
            Walking = false;
            Pause = PauseScale * engine::Random::value();
        }
        return;
    }
    // Counted in decision steps rather than frames: a Pause of 1 with a ThinkInterval of 0.5 drops
    // to 0.5 and waits, then to 0 and goes on.
    Pause -= agent->ThinkInterval;
    if (Pause > 0.0f) return;
    engine::Transform* target = agent->Target.get();
    if (!target) return;
    const engine::Vector3 targetPosition = target->position();
    engine::Vector3 direction(engine::Random::value() - 0.5f, 0.0f, engine::Random::value() - 0.5f);
    // A positive product means the point would lie beyond the target. For an agent at the origin
    // and a target at (10, 0, 0), the direction (0.3, 0, 0.2) gives 3 and is turned round to
    // (-0.3, 0, -0.2), on the agent's side.
    if (!AnySide && engine::Vector3::Dot(direction, targetPosition - AgentTransform->position()) > 0.0f)
        direction = -direction;
    direction = direction.normalized();
    engine::Vector3 point = targetPosition + direction * engine::Random::Range(MinDistance, MaxDistance);
    engine::RaycastHit hit;
    // The line runs from the target to eye height above the point; if something blocks it, the
    // search point is drawn in to the obstacle.
    if (engine::Physics::Linecast(targetPosition, point + engine::Vector3(0.0f, agent->EyeHeight, 0.0f), hit,
                                  SightMask))
        point = hit.point;
    // The exact origin is taken as no usable point and replaced by the target's position.
    if (Same(point, engine::Vector3::zero)) point = targetPosition;
    SearchPoint = point;
    Goal = point;
    Walking = true;
    StepsLeft = kMinSteps;
}

// --- EvadeBehaviour --------------------------------------------------------------------------

void EvadeBehaviour::Describe(engine::reflection::ClassBuilder<EvadeBehaviour, AgentBehaviourBase>& c) {}

void EvadeBehaviour::Think() {
    AgentCore* agent = Agent.get();
    if (started_ || !agent) return;
    // Set before the line is tested, so the evade is decided once, whether it goes ahead or is
    // given up.
    started_ = true;
    const engine::Vector3 from = AgentTransform->position();
    // Backwards as the body faces, not the root: at (0, 0, 10) facing +z with an EvadeDistance of
    // 3, the end is (0, 0, 7). The height is then levelled, so a tilted body does not slant the
    // test line.
    engine::Vector3 end = from - BodyOf(*this)->forward() * agent->EvadeDistance;
    end.y = from.y;
    if (engine::Physics::Linecast(from, end, SightMask)) {
        Remove();
        return;
    }
    StartCoroutine(Sequence());
}

engine::IEnumerator EvadeBehaviour::Sequence() {
    AgentCore* agent = Agent.get();
    BeginAction(*this, &AgentAnimationDriver::TriggerEvade);
    running_ = true;
    co_await engine::WaitForSeconds(agent->EvadeDuration);
    // Recovering first clears running_, so a Stop that follows the removal does not recover a
    // second time.
    Recover();
    Remove();
}

void EvadeBehaviour::Recover() {
    running_ = false;
    EndAction(*this);
}

void EvadeBehaviour::Stop() {
    // Ended early (a blocked line, another behaviour): the agent must not stay busy or stopped.
    if (running_) {
        // The waiting Sequence has to be halted, or it would wake later and call Recover and
        // Remove again.
        StopAllCoroutines();
        Recover();
    }
    // Outside the test, so the agent is released even when the sequence never began.
    if (AgentCore* agent = Agent.get()) agent->Acting = false;
}

// --- WanderBehaviour -------------------------------------------------------------------------

void WanderBehaviour::Describe(engine::reflection::ClassBuilder<WanderBehaviour, AgentBehaviourBase>& c) {
    c.field("HasGoal", &WanderBehaviour::HasGoal);
}

void WanderBehaviour::Think() {
    AgentCore* agent = Agent.get();
    if (!agent) return;
    if (!HasGoal) {
        const engine::Transform* home = agent->HomePoint.get();
        const engine::Vector3 centre = home ? home->position() : AgentTransform->position();
        const float range = agent->WanderRange;
        // WanderRange is the full width of a square around the centre: a range of 10 gives offsets
        // from -5 to 5 on each axis.
        const float dx = (engine::Random::value() - 0.5f) * range;
        const float dz = (engine::Random::value() - 0.5f) * range;
        Goal = centre + engine::Vector3(dx, 0.0f, dz);
        HasGoal = true;
    } else if (!Mover->PathPending() && Mover->RemainingDistance() < agent->WanderArrivalDistance) {
        // Arrival only clears the flag; the next goal is picked at the following decision step.
        HasGoal = false;
    }
    engine::Debug::DrawLine(AgentTransform->position(), Goal, engine::Color::green);
}

// --- GrenadeThrowBehaviour -------------------------------------------------------------------

void GrenadeThrowBehaviour::Describe(
    engine::reflection::ClassBuilder<GrenadeThrowBehaviour, AgentBehaviourBase>& c) {
    c.field("HeldGrenade", &GrenadeThrowBehaviour::HeldGrenade);
}

void GrenadeThrowBehaviour::Init() {
    AgentBehaviourBase::Init();
    if (!Agent) return;
    // A repeated Init would otherwise leave two throws running side by side, sharing HeldGrenade.
    StopAllCoroutines();
    StartCoroutine(Sequence());
}

engine::IEnumerator GrenadeThrowBehaviour::Sequence() {
    AgentCore* agent = Agent.get();
    running_ = true;
    BeginAction(*this, &AgentAnimationDriver::TriggerGrenade);
    engine::Transform* hand = agent->GrenadeHand.get();
    // The grenade is made as a child of the hand, so it follows the animation until its release.
    // If the prefab or the hand is missing, the animation and both waits still run, with nothing
    // to throw.
    if (engine::GameObject* prefab = agent->GrenadePrefab.get(); prefab && hand)
        HeldGrenade = engine::Object::Instantiate(prefab, hand->position(), hand->rotation(), hand);
    co_await engine::WaitForSeconds(agent->GrenadeReleaseDelay);
    // Looked up again after the wait, during which the grenade may have been destroyed.
    if (engine::GameObject* grenade = HeldGrenade.get()) {
        // Detached before the message, so the hand no longer carries it along when the throw
        // begins.
        grenade->transform()->SetParent(nullptr);
        grenade->SendMessage(names::kGrenadeThrow, engine::reflection::Value(agent->GrenadeTarget),
                             engine::SendMessageOptions::DontRequireReceiver);
    }
    // Forgotten once released; otherwise a Stop during the recovery wait would send the drop
    // message to a grenade already thrown.
    HeldGrenade = nullptr;
    co_await engine::WaitForSeconds(agent->GrenadeRecoveryDelay);
    Recover();
    Remove();
}

void GrenadeThrowBehaviour::Recover() {
    running_ = false;
    EndAction(*this);
}

void GrenadeThrowBehaviour::Stop() {
    // A throw broken off recovers now rather than from its wait, later, under another behaviour.
    if (running_) {
        // Halted before recovering, so the sequence cannot go on to release the grenade after the
        // throw has been called off.
        StopAllCoroutines();
        Recover();
    }
    if (AgentCore* agent = Agent.get()) agent->Acting = false;
    // A hand that goes with a destroyed soldier takes its grenade along: taken out, it would linger.
    if (engine::GameObject* grenade = HeldGrenade.get(); grenade && !grenade->isDestroyed()) {
        grenade->transform()->SetParent(nullptr);
        grenade->SendMessage(names::kGrenadeDrop, engine::SendMessageOptions::DontRequireReceiver);
    }
    HeldGrenade = nullptr;
}

}  // namespace ai
