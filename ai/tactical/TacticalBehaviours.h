#pragma once
// The soldier's tactical behaviours. Each takes its tuning from the agent core at Init (after the
// base's Init) and sets the base's Goal; those that end remove themselves.

#include "ai/tactical/AgentBehaviourBase.h"
#include "engine/core/GameObject.h"
#include "engine/coroutines/IEnumerator.h"

namespace ai {

class OffMeshLinkMarker;

// With a target: the target's position whenever the remaining path is shorter than the arrival
// distance; without one, the own position.
class CloseInBehaviour : public AgentBehaviourBase {
public:
    static void Describe(engine::reflection::ClassBuilder<CloseInBehaviour, AgentBehaviourBase>& c);
    void Init() override;
    void Think() override;
    float ArrivalDistance = 0.0f;
};

// Walks to the heard noise; ends within the arrival distance or once alerted.
class InvestigateBehaviour : public AgentBehaviourBase {
public:
    static void Describe(engine::reflection::ClassBuilder<InvestigateBehaviour, AgentBehaviourBase>& c);
    void Init() override;
    void Think() override;
    float ArrivalDistance = 0.0f;
};

// Holds the HomePoint.
class AnchorBehaviour : public AgentBehaviourBase {
public:
    static void Describe(engine::reflection::ClassBuilder<AnchorBehaviour, AgentBehaviourBase>& c) {}
    void Think() override;
};

// Crosses the current off-mesh link with the nearest marker's animation; ends when the driver's
// link animation is over.
class LinkTraversalBehaviour : public AgentBehaviourBase {
public:
    static void Describe(engine::reflection::ClassBuilder<LinkTraversalBehaviour, AgentBehaviourBase>& c);
    void Init() override;
    void Tick() override;
    void Stop() override;
    bool AimWasActive = false;

private:
    bool crossing_ = false;
};

// The patrol points in order, wrapping; a point is reached strictly within the arrival distance.
class PatrolBehaviour : public AgentBehaviourBase {
public:
    static void Describe(engine::reflection::ClassBuilder<PatrolBehaviour, AgentBehaviourBase>& c);
    void Init() override;
    void Think() override;
    float ArrivalDistanceSqr = 0.0f;
    int NextIndex = 0;

private:
    bool hasGoal_ = false;
};

// For 3 s, away from the move-near anchor (a grenade): a point of the navigation mesh about
// MoveNearRange from it, on the agent's side, or the nearest turn from there (up to a right
// angle) that the mesh holds; none: the agent stays.
class WanderNearAnchorBehaviour : public AgentBehaviourBase {
public:
    static void Describe(engine::reflection::ClassBuilder<WanderNearAnchorBehaviour, AgentBehaviourBase>& c);
    static constexpr float kDuration = 3.0f;
    static constexpr float kSpread = 30.0f;       // degrees either side of straight out
    static constexpr int kTurnStep = 15;          // degrees between the sides tried after that
    static constexpr float kSampleRadius = 2.0f;  // how far the mesh may lie from a point tried
    static constexpr float kSlack = 1.0f;         // how much nearer than the range a goal may lie
    void Init() override;
    void Tick() override;
    void Think() override;
    // The goal for fleeing `anchor` by `range`; the own position when the mesh offers none.
    engine::Vector3 AwayFrom(engine::Vector3 anchor, float range) const;
    float Timer = 0.0f;

private:
    bool removed_ = false;
};

// Walks from search point to search point around the target, pausing at each.
class SearchBehaviour : public AgentBehaviourBase {
public:
    static void Describe(engine::reflection::ClassBuilder<SearchBehaviour, AgentBehaviourBase>& c);
    static constexpr int kMinSteps = 5;
    void Init() override;
    void Think() override;

    float MinDistance = 7.0f;
    float MaxDistance = 20.0f;
    bool AnySide = true;
    float PauseScale = 3.0f;
    bool Walking = false;
    int StepsLeft = 0;
    float Pause = 0.0f;
    engine::Vector3 SearchPoint;
};

// A jump backwards along the body's facing when the line there is free.
class EvadeBehaviour : public AgentBehaviourBase {
public:
    static void Describe(engine::reflection::ClassBuilder<EvadeBehaviour, AgentBehaviourBase>& c);
    void Think() override;
    void Stop() override;

private:
    engine::IEnumerator Sequence();
    void Recover();
    bool started_ = false;
    bool running_ = false;
};

// Never ends by itself: picks goals in a square around the home point (or the agent) and drops a
// goal once the remaining path is shorter than the wander arrival distance.
class WanderBehaviour : public AgentBehaviourBase {
public:
    static void Describe(engine::reflection::ClassBuilder<WanderBehaviour, AgentBehaviourBase>& c);
    void Think() override;
    bool HasGoal = false;
};

// Throws the grenade the agent core was given: held in the hand, released toward the target,
// then the agent recovers and the behaviour removes itself. A stop drops a grenade still held.
class GrenadeThrowBehaviour : public AgentBehaviourBase {
public:
    static void Describe(engine::reflection::ClassBuilder<GrenadeThrowBehaviour, AgentBehaviourBase>& c);
    void Init() override;
    void Stop() override;
    engine::Ref<engine::GameObject> HeldGrenade;

private:
    engine::IEnumerator Sequence();
    // Agent back to moving: mover, aim, turning, speed, Acting cleared, root at the body.
    void Recover();
    bool running_ = false;
};

}  // namespace ai
