#pragma once
// The brain of the navigation-mesh creatures: patrols waypoints, chases and bites, runs off and
// comes back, tracks a lost target then searches, investigates what it heard, flees when weak
// and switches itself off at zero health. One main routine at a time; a reaction replaces it.
//
// Wiring (fixed): vision seen -> ReactEngage, lost -> ReactTrack, hearing -> ReactInvestigate,
// presence trigger -> ReactStartle, relay -> ReactPursue; an investigation ends in ResumePatrol.

#include <functional>
#include <optional>
#include <vector>

#include "ai/creature/CreatureSensors.h"
#include "engine/coroutines/Coroutine.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/UnityEvent.h"

namespace ai {

class PercentHealth;

// A point of the creatures' routes. Every waypoint of the scene is listed in a static cache,
// dropped when any waypoint is enabled so that the next query rebuilds it.
class CreatureWaypoint : public engine::MonoBehaviour {
public:
    void OnEnable() override;
    static int Count();
    static CreatureWaypoint* Get(int index);

private:
    static void Refresh();
    static std::optional<std::vector<engine::Ref<CreatureWaypoint>>>& Cache();
};

enum class PatrolOrder : int { Random = 0, Loop = 1, PingPong = 2 };

class CreatureNavAi : public engine::MonoBehaviour {
public:
    using Callback = std::function<void()>;
    using Weave = std::function<float()>;

    static void Describe(engine::reflection::ClassBuilder<CreatureNavAi, engine::MonoBehaviour>& c);
    void OnEnable() override;
    void OnDisable() override;

    CreatureWaypoint* NextWaypoint(bool random);
    CreatureWaypoint* RandomWaypoint();
    void SetRoutine(engine::IEnumerator routine);
    void Chase(engine::Component* target);
    void Attack(engine::Component* target, Callback onDone);
    void ResumePatrol();
    void ReadyAttack() { AttackReady = true; }
    void Retreat();

    void OnDamaged(float amount);
    void ReactStartle(engine::Component* target);
    void ReactEngage(engine::Component* target);
    void ReactPursue(engine::Component* target);
    void ReactInvestigate(engine::Component* target);
    void ReactTrack(engine::Component* target);

    engine::IEnumerator PatrolRoutine(Callback onDone, bool normalSpeed, bool randomOrder, float duration);
    engine::IEnumerator GoToRoutine(engine::Vector3 position, float arrival, float timeout, Weave weave,
                                    Callback onDone);
    engine::IEnumerator ChaseRoutine(engine::Ref<engine::Component> target, float reach, Weave weave,
                                     Callback onArrive);
    engine::IEnumerator AttackRoutine(engine::Ref<engine::Component> target, Callback onDone);
    engine::IEnumerator WaitThenChaseRoutine(engine::Ref<engine::Component> target);
    engine::IEnumerator FleeRoutine();
    engine::IEnumerator TrackRoutine(engine::Ref<engine::Component> target);
    engine::IEnumerator SearchRoutine(Callback onDone);

    bool AttackReady = true;
    float BaseSpeed = 0.0f;
    int WaypointIndex = 0;
    int WaypointStep = 1;
    PatrolOrder Order = PatrolOrder::Random;
    int SearchLegsMin = 2;
    int SearchLegsMax = 4;
    float SearchLegTimeMin = 0.5f;
    float SearchLegTimeMax = 0.5f;
    engine::UnityEvent<> AttackStarted;
    float PauseMin = 1.0f;
    float TrackTime = 2.0f;
    float TrackStoppingDistance = 0.2f;
    float EngageStoppingDistance = 2.5f;
    float PauseMax = 5.0f;
    bool HitAndRun = true;
    float AttackWindup = 0.2f;
    float AttackDamage = 0.0f;
    float PatrolWeaveMax = 1.0f;
    float ChaseSpeedBonus = 2.0f;
    float ChaseWeaveMax = 4.0f;
    float RetreatTimeMin = 1.0f;
    float RetreatTimeMax = 3.0f;
    float AttackReach = 1.0f;
    float AttackRecovery = 1.0f;
    float FleeHealth = 30.0f;
    float AttackCooldown = 2.0f;
    std::vector<engine::Ref<CreatureWaypoint>> Waypoints;
    bool Busy = false;
    engine::Ref<engine::NavMeshAgent> Agent;
    engine::Coroutine CurrentRoutine;
    engine::Ref<PercentHealth> Health;
    engine::Ref<VisionSensor> Vision;

private:
    void ApplyWeave(const Weave& weave);
    void LookAndBite(engine::Component* target);
    void AfterBite(engine::Component* target);
    bool CompletePathTo(engine::Vector3 position) const;
    static void Call(const Callback& callback) {
        if (callback) callback();
    }

    bool healthSubscribed_ = false;
    int routineSerial_ = 0;
    engine::Ref<HearingSensor> hearing_;
    engine::Ref<PresenceTrigger> presence_;
    engine::Ref<TargetEventRelay> relay_;
    engine::EventAction<VisionTarget*> onLost_, onSeen_, onPresence_;
    engine::EventAction<NoiseSource*> onHeard_;
    engine::EventAction<engine::Component*> onRelay_;
};

}  // namespace ai
