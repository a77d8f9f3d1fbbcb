#pragma once
// The behaviours of the cover work: taking cover (the usual alert behaviour), the quick dodge and
// the scripted move that the agent core forces on itself, and the carrier of a group's target
// order. The dodge and the scripted move remove themselves when done, and also when the mover
// finds no way to their goal within half a second (a scripted move's partial path is none).
// Taking cover leaves it when the held node is destroyed.

#include <string>

#include "ai/tactical/AgentBehaviourBase.h"
#include "engine/coroutines/IEnumerator.h"

namespace ai {

class CoverNode;

class TakeCoverBehaviour : public AgentBehaviourBase {
public:
    static void Describe(engine::reflection::ClassBuilder<TakeCoverBehaviour, AgentBehaviourBase>& c);
    void Init() override;
    void Think() override;
    void Tick() override;
    void Stop() override { LeaveCover(); }

    void LeaveCover();
    void EnterCover(bool dynamic, CoverNode* node, engine::Vector3 cover, engine::Vector3 peek);
    // Holds a node or made-up cover.
    bool HoldsCover() const;

    float MaxStay = 10.0f;
    float MinStay = 5.0f;
    bool UsingDynamicCover = false;
    float EngageDistanceSqr = 25.0f;
    float NoCoverDelay = 3.0f;
    float NoCoverTimer = 3.0f;
    // What the stay has left, in its own count (1 a second in cover, 0.25 walking).
    float StayLeft = 0.0f;

private:
    engine::IEnumerator Stay(float duration);
    // A held node that was destroyed leaves cover; true when it did.
    bool LeaveLostNode();
    bool heldNode_ = false;
};

class DodgeBehaviour : public AgentBehaviourBase {
public:
    static void Describe(engine::reflection::ClassBuilder<DodgeBehaviour, AgentBehaviourBase>& c);
    void Init() override;
    void Think() override;
    void Stop() override;
    bool TryPickSide();

    float SavedStoppingDistance = 0.0f;
    float SavedAcceleration = 0.0f;
    bool DodgeRight = false;

private:
    engine::IEnumerator Sequence();
    void Finish();
    bool running_ = false;
};

class ScriptedMoveBehaviour : public AgentBehaviourBase {
public:
    static void Describe(engine::reflection::ClassBuilder<ScriptedMoveBehaviour, AgentBehaviourBase>& c);
    void Setup(engine::Transform* destination, std::string animationName, std::string doneMessage,
               bool onlyWhenAlerted, float animationTime);
    void Think() override;
    void Tick() override { Think(); }
    void Stop() override;
    void Arrive();
    void SendDoneMessage();
    // Ends the move; after an arrival the agent's speed, stopping distance, hold and gun come back.
    void Finish() { Remove(); }

    engine::Ref<engine::Transform> Destination;
    std::string DoneMessage;
    std::string AnimationName;
    float AnimationTime = 1.0f;
    int SettleSteps = 5;
    int Steps = 0;

private:
    void Restore();
    bool finished_ = false;
    // When the mover was first seen without a way to the destination; negative while it has one.
    float noWaySince_ = -1.0f;
};

// A group's target order: walks to where the target stood when ordered.
class TargetOrderBehaviour : public AgentBehaviourBase {
public:
    static void Describe(engine::reflection::ClassBuilder<TargetOrderBehaviour, AgentBehaviourBase>& c);
    void SetTarget(engine::Transform* t);
    engine::Ref<engine::Transform> target;
};

}  // namespace ai
