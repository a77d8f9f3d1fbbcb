/*
 * Drives a creature through coroutines that hand over to one another, fed by a waypoint list
 * shared by the whole scene. Sensor and health events enter through the React methods and
 * OnDamaged, which pick the next behaviour and start it with SetRoutine. From there callbacks
 * carry the chain on: Chase ends in LookAndBite, AttackRoutine reports to AfterBite, and that
 * leads to Retreat or to another chase. Busy is raised while a retreat or flight is under way, and
 * several entry points test it before they replace the routine. Movement goes through the
 * NavMeshAgent, whose speed, destination and stopped state outlive the routine that set them.
 */
#include "ai/creature/CreatureNavAi.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "ai/creature/CreatureNames.h"
#include "ai/statemachine/PercentHealth.h"
#include "combat/damage/fp_DamageHandler.h"
#include "combat/damage/fp_DamageInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/runtime/Time.h"

namespace ai {

using engine::Component;
using engine::IEnumerator;
using engine::Ref;
using engine::Vector3;

// --- waypoints ---

std::optional<std::vector<Ref<CreatureWaypoint>>>& CreatureWaypoint::Cache() {
    // The optional tells "not built yet" from "built, but the scene has no waypoints", so an empty
    // scene is not searched again on each query.
    static std::optional<std::vector<Ref<CreatureWaypoint>>> cache;
    return cache;
}

void CreatureWaypoint::OnEnable() { Cache().reset(); }

// Builds the list if it was dropped, then removes entries whose object is gone. Removal shifts the
// later entries down, so an index holds only until the next Refresh.
void CreatureWaypoint::Refresh() {
    auto& cache = Cache();
    if (!cache) {
        cache.emplace();
        for (CreatureWaypoint* w : engine::Object::FindObjectsOfType<CreatureWaypoint>()) cache->emplace_back(w);
    }
    std::erase_if(*cache, [](const Ref<CreatureWaypoint>& w) { return !w.get(); });
}

int CreatureWaypoint::Count() {
    Refresh();
    return static_cast<int>(Cache()->size());
}

CreatureWaypoint* CreatureWaypoint::Get(int index) {
    Refresh();
    // Covers an empty list as well: index 0 with size 0 gives null, so callers must test the
    // result.
    if (index < 0 || index >= static_cast<int>(Cache()->size())) return nullptr;
    return (*Cache())[static_cast<std::size_t>(index)].get();
}

// --- the creature ---

void CreatureNavAi::Describe(engine::reflection::ClassBuilder<CreatureNavAi, engine::MonoBehaviour>& c) {
    using C = CreatureNavAi;
    c.field("AttackDamage", &C::AttackDamage);
    c.field("HitAndRun", &C::HitAndRun);
    c.field("FleeHealth", &C::FleeHealth);
    c.field("AttackReach", &C::AttackReach);
    // The name must equal the one AttackRoutine hands to Invoke, since the end of the cooldown is
    // looked up by it.
    c.method(creature_names::kReadyAttack, &C::ReadyAttack);
    c.method("ResumePatrol", &C::ResumePatrol);
    c.method("Retreat", &C::Retreat);
}

void CreatureNavAi::OnEnable() {
    Agent = GetComponent<engine::NavMeshAgent>();
    if (engine::NavMeshAgent* agent = Agent.get()) {
        agent->setEnabled(true);
        // BaseSpeed is the reference for both gaits: the routines set the agent to BaseSpeed or to
        // BaseSpeed plus ChaseSpeedBonus and never add to the current speed.
        BaseSpeed = agent->speed();
    }
    Health = GetComponent<PercentHealth>();
    if (PercentHealth* health = Health.get(); health && !healthSubscribed_) {
        // Kept across disable: the health subscription is made once.
        health->Damaged.AddListener(engine::EventAction<float>::Method(this, &CreatureNavAi::OnDamaged, "OnDamaged"));
        healthSubscribed_ = true;
    }
    Vision = GetComponentInChildren<VisionSensor>();
    if (VisionSensor* vision = Vision.get()) {
        // The actions are kept in members because OnDisable has to pass the same ones to
        // RemoveListener. Without that, each disable and enable would add another set of
        // reactions.
        onLost_ = engine::EventAction<VisionTarget*>::Lambda(this, [this](VisionTarget* t) { ReactTrack(t); });
        onSeen_ = engine::EventAction<VisionTarget*>::Lambda(this, [this](VisionTarget* t) { ReactEngage(t); });
        vision->TargetLost.AddListener(onLost_);
        vision->TargetSeen.AddListener(onSeen_);
    }
    hearing_ = GetComponentInChildren<HearingSensor>();
    if (HearingSensor* hearing = hearing_.get()) {
        onHeard_ = engine::EventAction<NoiseSource*>::Lambda(this, [this](NoiseSource* s) { ReactInvestigate(s); });
        hearing->NoiseHeard.AddListener(onHeard_);
    }
    presence_ = GetComponentInChildren<PresenceTrigger>();
    if (PresenceTrigger* presence = presence_.get()) {
        onPresence_ = engine::EventAction<VisionTarget*>::Lambda(this, [this](VisionTarget* t) { ReactStartle(t); });
        presence->Entered.AddListener(onPresence_);
    }
    relay_ = GetComponent<TargetEventRelay>();
    if (TargetEventRelay* relay = relay_.get()) {
        onRelay_ = engine::EventAction<Component*>::Lambda(this, [this](Component* t) { ReactPursue(t); });
        relay->Raised.AddListener(onRelay_);
    }
    // The negative duration means a patrol without a time limit.
    SetRoutine(PatrolRoutine(nullptr, true, false, -1.0f));
}

// Undoes the sensor subscriptions of OnEnable and stops each coroutine, a running attack included.
// The health listener stays, matching the healthSubscribed_ flag.
void CreatureNavAi::OnDisable() {
    CurrentRoutine = nullptr;
    if (engine::NavMeshAgent* agent = Agent.get()) agent->setEnabled(false);
    if (VisionSensor* vision = Vision.get()) {
        vision->TargetLost.RemoveListener(onLost_);
        vision->TargetSeen.RemoveListener(onSeen_);
    }
    if (HearingSensor* hearing = hearing_.get()) hearing->NoiseHeard.RemoveListener(onHeard_);
    if (PresenceTrigger* presence = presence_.get()) presence->Entered.RemoveListener(onPresence_);
    if (TargetEventRelay* relay = relay_.get()) relay->Raised.RemoveListener(onRelay_);
    StopAllCoroutines();
}

// The creature's own Waypoints take precedence; the scene-wide list serves only when none of them
// is left. The upper bound of the integer Range is exclusive, so the size can be passed as it is.
CreatureWaypoint* CreatureNavAi::RandomWaypoint() {
    std::erase_if(Waypoints, [](const Ref<CreatureWaypoint>& w) { return !w.get(); });
    if (!Waypoints.empty())
        return Waypoints[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(Waypoints.size())))].get();
    return CreatureWaypoint::Get(engine::Random::Range(0, CreatureWaypoint::Count()));
}

// Advances WaypointIndex by the patrol order and returns that waypoint, or null when there is none
// to give. The index moves before it is used, so a fresh Loop patrol starts at entry 1, not 0. The
// random flag overrides Order and leaves the index alone.
CreatureWaypoint* CreatureNavAi::NextWaypoint(bool random) {
    std::erase_if(Waypoints, [](const Ref<CreatureWaypoint>& w) { return !w.get(); });
    const int count = Waypoints.empty() ? CreatureWaypoint::Count() : static_cast<int>(Waypoints.size());
    if (random || Order == PatrolOrder::Random) return RandomWaypoint();
    if (Order == PatrolOrder::Loop) {
        // With three waypoints the index runs 0, 1, 2, 0.
        WaypointIndex = WaypointIndex + 1 < count ? WaypointIndex + 1 : 0;
    } else if (Order == PatrolOrder::PingPong) {
        // With three waypoints the index goes 0, 1, 2, then reaches 3 and is turned back to 1 with
        // step -1. After 0 it reaches -1 and is set to 1 with step 1, so the end points are not
        // visited twice in a row.
        WaypointIndex += WaypointStep;
        if (WaypointIndex < 0) {
            WaypointIndex = 1;
            WaypointStep = 1;
        } else if (WaypointIndex >= count) {
            WaypointIndex = count - 2;
            WaypointStep = -1;
        }
    } else {
        return nullptr;
    }
    if (Waypoints.empty()) return CreatureWaypoint::Get(WaypointIndex);
    if (WaypointIndex < 0 || WaypointIndex >= static_cast<int>(Waypoints.size())) return nullptr;
    return Waypoints[static_cast<std::size_t>(WaypointIndex)].get();
}

// Replaces whatever runs, including an attack started beside the main routine. A callback
// belonging to a stopped routine is not called by it any more.
void CreatureNavAi::SetRoutine(IEnumerator routine) {
    StopAllCoroutines();
    // The routine may switch to another before its first wait: keep the newest handle.
    const int serial = ++routineSerial_;
    engine::Coroutine started = StartCoroutine(std::move(routine));
    // Example: the outer call takes serial 5, and its routine calls SetRoutine at once, which
    // takes 6 and stores its handle. Back in the outer call 5 no longer equals 6, so the newer
    // handle is not overwritten.
    if (serial == routineSerial_) CurrentRoutine = started;
}

void CreatureNavAi::ResumePatrol() { SetRoutine(PatrolRoutine(nullptr, true, false, -1.0f)); }

// Computes a path of its own from the current position and leaves the agent's path alone. A
// partial path, which stops short of the position, counts as unreachable.
bool CreatureNavAi::CompletePathTo(Vector3 position) const {
    engine::NavMeshPath path;
    return engine::NavMesh::CalculatePath(transform()->position(), position, engine::NavMesh::AllAreas, path) &&
           path.status() == engine::NavMeshPathStatus::PathComplete;
}

// Shifts the agent sideways on top of its normal steering. The weave value is a signed speed,
// turned into this frame's step by deltaTime. An empty weave means a straight walk, and a standing
// agent gets no shift because the cross product with zero velocity is zero.
void CreatureNavAi::ApplyWeave(const Weave& weave) {
    engine::NavMeshAgent* agent = Agent.get();
    if (!weave || !agent) return;
    const Vector3 side = Vector3::Cross(transform()->up(), agent->velocity()).normalized() * weave() *
                         engine::Time::deltaTime();
    engine::NavMeshHit hit;
    const Vector3 from = transform()->position() + side;
    // Raycast returns true when a mesh edge lies between the shifted point and the agent's next
    // position. The shift is then dropped for this frame, which keeps the weave from pushing the
    // creature over an edge.
    if (!engine::NavMesh::Raycast(from, agent->nextPosition(), hit, engine::NavMesh::AllAreas))
        agent->Move(side);
    else
        engine::Debug::DrawLine(transform()->position(), hit.position, engine::Color::red);
}

// A negative duration patrols without limit, zero ends at once, and a positive one is tested
// between walks. Each walk gets the full duration as its own timeout: with 2 seconds, a fast walk
// begun at 1.5 may last until 3.5.
IEnumerator CreatureNavAi::PatrolRoutine(Callback onDone, bool normalSpeed, bool randomOrder, float duration) {
    if (engine::NavMeshAgent* agent = Agent.get()) agent->setSpeed(BaseSpeed + (normalSpeed ? 0.0f : ChaseSpeedBonus));
    const float end = engine::Time::time() + duration;
    for (;;) {
        if ((duration > 0.0f && engine::Time::time() >= end) || duration == 0.0f) {
            Call(onDone);
            co_return;
        }
        // Handles a target already in view when a patrol begins or a walk ends, for which no new
        // TargetSeen is raised. Busy keeps a retreat from turning into a chase here.
        if (VisionSensor* vision = Vision.get(); vision && vision->VisibleCount() > 0 && !Busy) {
            Chase(vision->GetVisible(0));
            Call(onDone);
            co_return;
        }
        if (CreatureWaypoint::Count() == 0) {
            // Waiting a frame is essential: continue alone would loop forever inside one frame.
            co_await nullptr;
            continue;
        }
        CreatureWaypoint* waypoint = NextWaypoint(randomOrder);
        if (!waypoint) {
            co_await nullptr;
            continue;
        }
        // The position is copied before the pause, so the waypoint may vanish during the waits
        // without harm.
        const Vector3 target = waypoint->transform()->position();
        // Only the calm patrol lingers before a walk; the fast one used by Retreat sets off at
        // once.
        if (normalSpeed) co_await engine::WaitForSeconds(engine::Random::Range(PauseMin, PauseMax));
        // A random phase keeps creatures that patrol at the same time from swaying in step.
        const float phase = static_cast<float>(engine::Random::Range(-100, 100));
        Weave weave = [this, phase] {
            const engine::NavMeshAgent* agent = Agent.get();
            const float remaining = agent ? agent->remainingDistance() : 0.0f;
            // The swing shrinks near the goal so that the creature can settle on it. With the
            // default limit of 1, 5 units left give an amplitude of 0.5, and 10 or more give 1.
            return std::sin(engine::Time::time() + phase) * std::min(remaining * 0.1f, PatrolWeaveMax);
        };
        engine::Coroutine walk = StartCoroutine(GoToRoutine(target, AttackReach, duration, std::move(weave), nullptr));
        co_await walk;
        // Guarantees a frame between walks even if GoToRoutine ended immediately, for example on
        // an unreachable waypoint.
        co_await nullptr;
    }
}

// Walks to a fixed point until within arrival, out of time, or without a complete path. onDone is
// called in each of these cases and does not say which one it was. A timeout of zero or less means
// no limit.
IEnumerator CreatureNavAi::GoToRoutine(Vector3 position, float arrival, float timeout, Weave weave, Callback onDone) {
    engine::NavMeshAgent* agent = Agent.get();
    if (!agent) {
        Call(onDone);
        co_return;
    }
    // An attack stops the agent, and SetRoutine may cut that attack off before it resumes. Each
    // walk therefore resumes the agent itself.
    agent->Resume();
    agent->SetDestination(position);
    const float end = engine::Time::time() + timeout;
    if (!CompletePathTo(position)) {
        Call(onDone);
        co_return;
    }
    for (;;) {
        agent = Agent.get();
        if (agent && Vector3::Distance(transform()->position(), position) > arrival &&
            agent->pathStatus() == engine::NavMeshPathStatus::PathComplete &&
            (timeout <= 0.0f || engine::Time::time() < end)) {
            ApplyWeave(weave);
            co_await nullptr;
            continue;
        }
        Call(onDone);
        co_return;
    }
}

// Starts a fast chase that ends in a bite. The callback holds a Ref and looks the target up on
// arrival, since it may be destroyed on the way.
void CreatureNavAi::Chase(Component* target) {
    if (engine::NavMeshAgent* agent = Agent.get()) agent->setSpeed(BaseSpeed + ChaseSpeedBonus);
    const float phase = static_cast<float>(engine::Random::Range(-100, 100));
    Weave weave = [this, phase] {
        const engine::NavMeshAgent* agent = Agent.get();
        const float remaining = agent ? agent->remainingDistance() : 0.0f;
        // Swings wider than on patrol: with the default limit of 4, 2 units left give 1, and 8 or
        // more give 4.
        return std::sin(engine::Time::time() + phase) * std::min(remaining * 0.5f, ChaseWeaveMax);
    };
    Ref<Component> ref(target);
    SetRoutine(ChaseRoutine(ref, AttackReach, std::move(weave), [this, ref] {
        if (Component* t = ref.get()) LookAndBite(t);
    }));
}

IEnumerator CreatureNavAi::ChaseRoutine(Ref<Component> target, float reach, Weave weave, Callback onArrive) {
    engine::NavMeshAgent* agent = Agent.get();
    if (!target.get() || !agent) co_return;
    agent->Resume();
    agent->SetDestination(target->transform()->position());
    if (agent->pathStatus() != engine::NavMeshPathStatus::PathComplete) co_return;
    for (;;) {
        // Target and agent are looked up again after each wait, as either may have been destroyed
        // in between.
        Component* t = target.get();
        agent = Agent.get();
        // A path still being computed counts as one: arriving is judged by distance.
        if (t && agent && (agent->hasPath() || agent->pathPending()) &&
            Vector3::Distance(transform()->position(), t->transform()->position()) > reach) {
            // Set anew each frame so that the chase follows a moving target.
            agent->SetDestination(t->transform()->position());
            ApplyWeave(weave);
            co_await nullptr;
            continue;
        }
        // A target destroyed mid-chase has nothing to bite.
        if (t) Call(onArrive);
        // Losing the path also leads here while the target is still far off. The bite is then
        // tried as well, but AttackRoutine checks the distance before it does damage.
        co_return;
    }
}

void CreatureNavAi::LookAndBite(Component* target) {
    transform()->LookAt(target->transform());
    Ref<Component> ref(target);
    Attack(target, [this, ref] { AfterBite(ref.get()); });
}

// Runs beside the main routine and leaves CurrentRoutine untouched, yet a later SetRoutine stops
// it too.
void CreatureNavAi::Attack(Component* target, Callback onDone) {
    StartCoroutine(AttackRoutine(Ref<Component>(target), std::move(onDone)));
}

// With the default times, the wind-up starts at 0 s, the hit lands at 0.2, onDone comes at 1.2 and
// the next attack is allowed at 2.0. A refused attack calls onDone immediately, so the behaviour
// that follows goes on.
IEnumerator CreatureNavAi::AttackRoutine(Ref<Component> target, Callback onDone) {
    if (!AttackReady) {
        Call(onDone);
        co_return;
    }
    // Cleared before the first wait, so a second Attack during the wind-up is refused.
    AttackReady = false;
    // The cooldown is a delayed call, not part of this coroutine. If SetRoutine stops the attack
    // halfway, AttackReady still comes back.
    Invoke(creature_names::kReadyAttack, AttackCooldown);
    if (engine::NavMeshAgent* agent = Agent.get()) agent->Stop();
    AttackStarted.Invoke();
    co_await engine::WaitForSeconds(AttackWindup);
    Component* t = target.get();
    // Measured again after the wind-up: a target that stepped out of reach takes no damage, and
    // the recovery wait is skipped.
    if (!t || Vector3::Distance(transform()->position(), t->transform()->position()) > AttackReach) {
        Call(onDone);
        if (engine::NavMeshAgent* agent = Agent.get()) agent->Resume();
        co_return;
    }
    if (fp::fp_DamageHandler* handler = t->GetComponentInChildren<fp::fp_DamageHandler>())
        handler->Damage(fp::fp_DamageInfo(AttackDamage, transform(), 0));
    co_await engine::WaitForSeconds(AttackRecovery);
    // Movement is given back before onDone, which may start a different routine.
    if (engine::NavMeshAgent* agent = Agent.get()) agent->Resume();
    Call(onDone);
}

void CreatureNavAi::AfterBite(Component* target) {
    if (HitAndRun) {
        Retreat();
    } else {
        SetRoutine(WaitThenChaseRoutine(Ref<Component>(target)));
    }
}

// Waits a full cooldown counted from the end of the attack. With the defaults the chase restarts
// at about 3.2 s, well after the attack became ready at 2.0.
IEnumerator CreatureNavAi::WaitThenChaseRoutine(Ref<Component> target) {
    co_await engine::WaitForSeconds(AttackCooldown);
    if (Component* t = target.get()) Chase(t);
}

// Runs along the patrol route at chase speed for a random time, returns to the spot where it
// started, then patrols. The walk back keeps the higher speed, which the next normal patrol
// resets.
void CreatureNavAi::Retreat() {
    // Must be set before SetRoutine: the patrol runs up to its first wait at once and would
    // otherwise chase a target still in view.
    Busy = true;
    const Vector3 home = transform()->position();
    SetRoutine(PatrolRoutine(
        [this, home] {
            // Cleared before the walk home, so the creature can react again on its way back.
            Busy = false;
            SetRoutine(GoToRoutine(home, AttackReach, 0.0f, nullptr, [this] { ResumePatrol(); }));
        },
        false, false, engine::Random::Range(RetreatTimeMin, RetreatTimeMax)));
}

// Picks the waypoint farthest from the creature, out of the whole scene and not just its own
// Waypoints, and walks there. Distances of 4, 9 and 7 select the second.
IEnumerator CreatureNavAi::FleeRoutine() {
    Busy = true;
    CreatureWaypoint* farthest = nullptr;
    // The lowest float lets the first waypoint win even at distance 0.
    float best = std::numeric_limits<float>::lowest();
    for (int i = 0; i < CreatureWaypoint::Count(); ++i) {
        if (CreatureWaypoint* w = CreatureWaypoint::Get(i)) {
            const float d = Vector3::Distance(transform()->position(), w->transform()->position());
            if (d > best) {
                best = d;
                farthest = w;
            }
        }
        // Looks at one waypoint per frame, so the search takes as many frames as there are
        // waypoints.
        co_await nullptr;
    }
    if (!farthest) {
        // Nowhere to run: give up fleeing rather than stay busy for good.
        Busy = false;
        ResumePatrol();
        co_return;
    }
    SetRoutine(GoToRoutine(farthest->transform()->position(), AttackReach, 0.0f, nullptr, [this] {
        Busy = false;
        ResumePatrol();
    }));
}

// Keeps following the target's real position for TrackTime although it is out of sight, then walks
// to where it is at that moment and searches there. A destroyed or unreachable target leads
// straight back to patrol.
IEnumerator CreatureNavAi::TrackRoutine(Ref<Component> target) {
    const float start = engine::Time::time();
    while (engine::Time::time() - start <= TrackTime) {
        Component* t = target.get();
        if (!t) break;
        if (engine::NavMeshAgent* agent = Agent.get()) agent->SetDestination(t->transform()->position());
        co_await nullptr;
    }
    Component* t = target.get();
    if (t && CompletePathTo(t->transform()->position())) {
        SetRoutine(GoToRoutine(t->transform()->position(), AttackReach, 0.0f, nullptr,
                               [this] { SetRoutine(SearchRoutine([this] { ResumePatrol(); })); }));
    } else {
        ResumePatrol();
    }
}

// The upper bound is exclusive, so the defaults 2 and 4 give two or three legs. Each default leg
// lasts 0.5 s, but that is tested only between walks: a leg is one pause of 1 to 5 s followed by a
// walk of at most about 0.5 s.
IEnumerator CreatureNavAi::SearchRoutine(Callback onDone) {
    const int legs = engine::Random::Range(SearchLegsMin, SearchLegsMax);
    for (int i = 0; i < legs; ++i)
        co_await PatrolRoutine(nullptr, true, true, engine::Random::Range(SearchLegTimeMin, SearchLegTimeMax));
    Call(onDone);
}

// --- reactions ---

void CreatureNavAi::OnDamaged(float) {
    PercentHealth* health = Health.get();
    if (!health) return;
    // Tested first because zero health is also below FleeHealth, and a dead creature must not
    // start to flee.
    if (engine::Mathf::Approximately(health->Current(), 0.0f)) {
        setEnabled(false);
    } else if (health->Current() < FleeHealth) {
        SetRoutine(FleeRoutine());
    }
}

// A hit-and-run creature backs off from a target that comes close, unless it is Busy; the other
// kind attacks it.
void CreatureNavAi::ReactStartle(Component* target) {
    if (!target) return;
    if (HitAndRun) {
        if (!Busy) Retreat();
    } else {
        Chase(target);
    }
}

void CreatureNavAi::ReactEngage(Component* target) {
    if (!target) return;
    if (engine::NavMeshAgent* agent = Agent.get()) agent->setStoppingDistance(EngageStoppingDistance);
    if (PercentHealth* health = Health.get(); health && health->Current() <= FleeHealth) {
        // A creature already retreating or fleeing carries on, so a new sighting does not restart
        // the search for a waypoint.
        if (!Busy) SetRoutine(FleeRoutine());
        return;
    }
    Chase(target);
}

void CreatureNavAi::ReactPursue(Component* target) {
    if (!target || Busy) return;
    Chase(target);
}

void CreatureNavAi::ReactInvestigate(Component* target) {
    if (!target) return;
    if (PercentHealth* health = Health.get(); health && health->Current() < FleeHealth) {
        SetRoutine(FleeRoutine());
        return;
    }
    if (Busy) return;
    // A snapshot: the creature goes to where the noise was made and does not follow its source.
    const Vector3 where = target->transform()->position();
    if (CompletePathTo(where))
        SetRoutine(GoToRoutine(where, AttackReach, 0.0f, nullptr, [this] { ResumePatrol(); }));
    else
        ResumePatrol();
}

// Ignored while Busy, so losing sight of the target during a retreat or flight does not turn the
// creature back.
void CreatureNavAi::ReactTrack(Component* target) {
    if (!target || Busy) return;
    if (engine::NavMeshAgent* agent = Agent.get()) agent->setStoppingDistance(TrackStoppingDistance);
    SetRoutine(TrackRoutine(Ref<Component>(target)));
}

}  // namespace ai
