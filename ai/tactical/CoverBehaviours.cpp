/*
 * Steers a soldier by writing Goal, which the agent's own think loop sends on, and by borrowing
 * its mover, gun, aim and animation for a while. Cover state is split between the behaviour and
 * the agent: EnterCover claims a node or a point, Think notices the arrival, Stay times and checks
 * it, and LeaveCover gives it back. The dodge and the scripted move change the mover's settings
 * first and undo them on the way out, whether they finished or were stopped. A flag in each of
 * these two keeps the undoing from running twice.
 */
#include "ai/tactical/CoverBehaviours.h"

#include "ai/tactical/AgentAimController.h"
#include "ai/tactical/AgentAnimationDriver.h"
#include "ai/tactical/AgentCore.h"
#include "ai/tactical/AgentGun.h"
#include "ai/tactical/AgentMover.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "ai/tactical/AgentVoice.h"
#include "ai/tactical/CoverFinder.h"
#include "ai/tactical/CoverNode.h"
#include "engine/coroutines/Waits.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Time.h"

namespace ai {

namespace {

// How long a behaviour waits for a way to the goal it handed the agent: a point off the mesh, or
// one no path reaches, would otherwise hold the soldier for good.
constexpr float kPathPatience = 0.5f;

// True once the mover has gone kPathPatience seconds without a way to the behaviour's goal. The
// wait starts when the agent has sent the goal on (its think loop does that); `since` keeps when.
bool OutOfPatience(const AgentBehaviourBase& behaviour, bool hasWay, float& since) {
    // A single call with a way clears the wait, so the time counts only while the way is missing
    // without a break.
    if (hasWay) {
        since = -1.0f;
        return false;
    }
    const float now = engine::Time::time();
    if (since < 0.0f) {
        const AgentCore* agent = behaviour.Agent.get();
        // Until the agent has sent this goal on, the mover's state says nothing about it, so the
        // clock does not start yet.
        if (!agent || agent->LastGoal != behaviour.Goal) return false;
        since = now;
    }
    // If the wait started at 12.0, the answer turns true from 12.5 on. A negative since means no
    // wait is running.
    return now - since >= kPathPatience;
}

}  // namespace

// --- TakeCoverBehaviour ----------------------------------------------------------------------

void TakeCoverBehaviour::Describe(engine::reflection::ClassBuilder<TakeCoverBehaviour, AgentBehaviourBase>& c) {
    using C = TakeCoverBehaviour;
    c.field("MaxStay", &C::MaxStay);
    c.field("MinStay", &C::MinStay);
    c.field("UsingDynamicCover", &C::UsingDynamicCover);
    c.field("NoCoverDelay", &C::NoCoverDelay);
    c.field("NoCoverTimer", &C::NoCoverTimer);
}

void TakeCoverBehaviour::Init() {
    AgentBehaviourBase::Init();
    if (AgentCore* agent = Agent.get()) {
        MaxStay = agent->MaxCoverTime;
        MinStay = agent->MinCoverTime;
        // Kept squared so that Think can compare it with a squared distance: an EngageDistance of
        // 5 is stored as 25.
        EngageDistanceSqr = agent->EngageDistance * agent->EngageDistance;
    }
    NoCoverTimer = NoCoverDelay;
}

bool TakeCoverBehaviour::HoldsCover() const {
    const AgentCore* agent = Agent.get();
    return (agent && agent->CurrentCoverNode) || UsingDynamicCover;
}

// A destroyed node reads as null, just like no cover at all; heldNode_ is what tells the two
// apart. LeaveCover then has no node left to free, but still resets the flags, the stopping
// distance and the pose.
bool TakeCoverBehaviour::LeaveLostNode() {
    const AgentCore* agent = Agent.get();
    if (!heldNode_ || (agent && agent->CurrentCoverNode)) return false;
    LeaveCover();
    return true;
}

void TakeCoverBehaviour::Tick() {
    // Runs before the timer test, so that a soldier whose node has just vanished starts counting
    // time without cover in the same tick.
    LeaveLostNode();
    if (!HoldsCover()) NoCoverTimer -= engine::Time::deltaTime();
}

// With cover held, walks to it and starts the stay on arrival; without, searches for cover and,
// once NoCoverTimer has run out, goes for the target. Without a finder only that last part runs.
void TakeCoverBehaviour::Think() {
    AgentCore* agent = Agent.get();
    if (!agent || !Mover) return;
    if (ai::CoverFinder* finder = CoverFinder.get()) {
        const AgentGun* gun = Gun.get();
        // Steps out to the peek point only while the gun is ready to fire, otherwise back to the
        // hidden point. With cover poses the goal stays the cover position.
        const bool peek = !agent->UseCoverPoses && gun && gun->IsReadyToFire() && agent->PeekFromCover;
        Goal = peek ? agent->ClaimedCoverPosition : agent->CoverPosition;
        LeaveLostNode();
        if (HoldsCover()) {
            // A partial path ends short of the cover, so the claim is given up and a later Think
            // searches again.
            if (Mover->IsPathPartial()) {
                LeaveCover();
                return;
            }
            // The stay was started at the arrival; returning here keeps later calls from starting
            // another one for the same cover.
            if (agent->InCover) return;
            if (Mover->HasArrived()) {
                agent->InCover = true;
                StartCoroutine(Stay(engine::Random::Range(MinStay, MaxStay)));
            }
            return;
        }
        const CoverResult result = finder->FindCover(agent->Target.get(), agent->HomePoint.get());
        if (result.Found) {
            // EnterCover stores the new positions on the agent but does not write Goal; the next
            // Think does that from them.
            EnterCover(result.IsDynamic, result.Node, result.CoverPosition, result.PeekPosition);
            if (AgentVoice* voice = Voice.get()) voice->PlayCover();
            return;
        }
    }
    engine::Transform* target = agent->Target.get();
    // Until the timer is below zero the goal is left alone, which gives the search NoCoverDelay
    // seconds to succeed before the soldier advances.
    if (!target || !(NoCoverTimer < 0.0f)) return;
    const engine::Vector3 own = AgentTransform->position();
    const engine::Vector3 to = target->position();
    // Stands still when the target is near enough and in clear sight, otherwise walks towards it.
    // With EngageDistanceSqr 25, a target 4 away gives 16 and can hold the soldier, one 6 away
    // gives 36 and cannot.
    if ((to - own).sqrMagnitude() <= EngageDistanceSqr &&
        !engine::Physics::Linecast(agent->SightOriginPosition(), to, SightMask))
        Goal = own;
    else
        Goal = to;
}

// Undoes EnterCover and may be called with no cover held, as Stop does; then it just resets the
// state.
void TakeCoverBehaviour::LeaveCover() {
    AgentCore* agent = Agent.get();
    if (!agent) return;
    if (CoverNode* node = agent->CurrentCoverNode.get()) {
        node->Occupied = false;
        agent->CurrentCoverNode = nullptr;
    } else if (UsingDynamicCover) {
        // Made-up cover was claimed by its peek point, so the release must use the same value.
        // Overwriting ClaimedCoverPosition before this would release the wrong point.
        if (AgentTargetRegistry* registry = AgentTargetRegistry::Instance())
            registry->ReleasePosition(agent->ClaimedCoverPosition);
    }
    heldNode_ = false;
    agent->InCover = false;
    agent->ApplyStoppingDistance();
    UsingDynamicCover = false;
    if (!agent->PeekFromCover)
        if (ai::CoverFinder* finder = CoverFinder.get()) finder->ForgetLastCover();
    if (agent->UseCoverPoses)
        if (AgentAnimationDriver* driver = AnimationDriver.get()) driver->ClearCoverPose();
}

// Needs the agent and the mover, which Think has tested. The claim made here marks the cover as
// taken for others and lasts until LeaveCover.
void TakeCoverBehaviour::EnterCover(bool dynamic, CoverNode* node, engine::Vector3 cover, engine::Vector3 peek) {
    AgentCore* agent = Agent.get();
    NoCoverTimer = NoCoverDelay;
    agent->CoverPosition = cover;
    agent->ClaimedCoverPosition = peek;
    // With a stopping distance left, the soldier would halt short of the hidden point. LeaveCover
    // restores it.
    Mover->SetStoppingDistance(0.0f);
    if (dynamic) {
        UsingDynamicCover = true;
        if (AgentTargetRegistry* registry = AgentTargetRegistry::Instance()) registry->ClaimPosition(peek);
    } else if (node) {
        agent->CurrentCoverNode = node;
        heldNode_ = true;
        node->Occupied = true;
        if (agent->UseCoverPoses)
            if (AgentAnimationDriver* driver = AnimationDriver.get()) driver->SetCoverPose(node->Facing, node->Side);
    }
}

// Checks the cover once a second and uses up the stay as it goes. A duration of 5 falls to 4 at
// once and to 0 after four seconds; the pass at five seconds leaves cover. A fraction rounds up:
// 5.5 leaves at six.
engine::IEnumerator TakeCoverBehaviour::Stay(float duration) {
    StayLeft = duration;
    while (true) {
        // Fetched again on each pass, because the agent may be gone after a wait.
        AgentCore* agent = Agent.get();
        if (!agent) co_return;
        if (!(StayLeft > 0.0f)) {
            if (HoldsCover()) LeaveCover();
            co_return;
        }
        if (LeaveLostNode() || !HoldsCover()) co_return;
        StayLeft -= agent->InCover ? 1.0f : 0.25f;
        if (engine::Transform* target = agent->Target.get()) {
            const engine::Vector3 threat = target->position();
            if (CoverNode* node = agent->CurrentCoverNode.get()) {
                // A node judges the threat itself; made-up cover has only the line test, where a
                // clear line from the cover position to the target means it no longer hides the
                // soldier.
                if (!node->StillCovers(threat)) LeaveCover();
            } else if (!engine::Physics::Linecast(agent->CoverPosition, threat, SightMask)) {
                LeaveCover();
            }
        }
        co_await engine::WaitForSeconds(1.0f);
    }
}

// --- DodgeBehaviour --------------------------------------------------------------------------

void DodgeBehaviour::Describe(engine::reflection::ClassBuilder<DodgeBehaviour, AgentBehaviourBase>& c) {
    c.field("DodgeRight", &DodgeBehaviour::DodgeRight);
}

void DodgeBehaviour::Init() {
    AgentBehaviourBase::Init();
    if (AgentMover* mover = Mover.get()) {
        // Read before Sequence overrides them, so that Finish can put them back. The speed is not
        // saved: Finish sets the agent's RunSpeed.
        SavedStoppingDistance = mover->GetStoppingDistance();
        SavedAcceleration = mover->GetAcceleration();
    }
}

void DodgeBehaviour::Think() {
    AgentCore* agent = Agent.get();
    // Think may be called again while the step is under way; the flags keep a second Sequence from
    // starting.
    if (!agent || agent->SideStepping || running_) return;
    if (TryPickSide())
        StartCoroutine(Sequence());
    else
        Remove();
}

// Tries one random side and does not fall back to the other. True means the way is clear at eye
// height and Goal is set.
bool DodgeBehaviour::TryPickSide() {
    AgentCore* agent = Agent.get();
    DodgeRight = engine::Random::value() < 0.5f;
    const engine::Vector3 own = AgentTransform->position();
    const engine::Vector3 side = DodgeRight ? AgentTransform->right() : -AgentTransform->right();
    // The distance is what the step covers in its time: a speed of 6 for 0.5 seconds gives a point
    // 3 away.
    engine::Vector3 point = own + side * (agent->SideStepSpeed * agent->SideStepDuration);
    point.y = own.y;
    engine::RaycastHit hit;
    if (engine::Physics::Linecast(own + agent->EyeOffset, point + agent->EyeOffset, hit, SightMask)) {
        engine::Debug::DrawLine(own + agent->EyeOffset, hit.point, engine::Color::red);
        return false;
    }
    engine::Debug::DrawLine(own + agent->EyeOffset, point + agent->EyeOffset, engine::Color::green);
    Goal = point;
    return true;
}

engine::IEnumerator DodgeBehaviour::Sequence() {
    AgentCore* agent = Agent.get();
    // Set before anything is changed, because Finish restores nothing while this is false.
    running_ = true;
    Mover->SetSpeed(agent->SideStepSpeed);
    Mover->SetStoppingDistance(0.0f);
    // So high that the step reaches its speed almost at once instead of spending its short time
    // speeding up.
    Mover->SetAcceleration(10000.0f);
    agent->SideStepping = true;
    if (AgentAimController* aim = Aim.get()) aim->Deactivate();
    if (AgentAnimationDriver* driver = AnimationDriver.get()) driver->DisableTurning();
    float waiting = -1.0f;
    while (Mover && !Mover->HasPath()) {
        if (OutOfPatience(*this, false, waiting)) {
            Finish();
            Remove();
            co_return;
        }
        co_await nullptr;
    }
    // On an off-mesh link the side step is dropped: no animation, no wait, just the restoring.
    if (Mover && !Mover->IsOnOffMeshLink()) {
        if (AgentAnimationDriver* driver = AnimationDriver.get()) driver->TriggerSideStep(DodgeRight ? 1 : 0);
        co_await engine::WaitForSeconds(agent->SideStepDuration);
    }
    Finish();
    Remove();
}

void DodgeBehaviour::Finish() {
    if (!running_) return;
    running_ = false;
    if (AgentAimController* aim = Aim.get()) aim->Activate();
    if (AgentAnimationDriver* driver = AnimationDriver.get()) driver->EnableTurning();
    AgentCore* agent = Agent.get();
    if (AgentMover* mover = Mover.get()) {
        mover->SetAcceleration(SavedAcceleration);
        mover->SetStoppingDistance(SavedStoppingDistance);
        if (agent) mover->SetSpeed(agent->RunSpeed);
    }
    if (agent) agent->SideStepping = false;
}

void DodgeBehaviour::Stop() {
    // The coroutine is stopped first, so that it cannot resume after Finish has restored the
    // settings.
    StopAllCoroutines();
    Finish();
}

// --- ScriptedMoveBehaviour -------------------------------------------------------------------

void ScriptedMoveBehaviour::Describe(
    engine::reflection::ClassBuilder<ScriptedMoveBehaviour, AgentBehaviourBase>& c) {
    using C = ScriptedMoveBehaviour;
    c.field("Destination", &C::Destination);
    c.field("DoneMessage", &C::DoneMessage);
    c.field("AnimationName", &C::AnimationName);
    c.field("AnimationTime", &C::AnimationTime);
    c.field("SettleSteps", &C::SettleSteps);
    c.method("SendDoneMessage", &C::SendDoneMessage);
    c.method("Finish", &C::Finish);
}

void ScriptedMoveBehaviour::Setup(engine::Transform* destination, std::string animationName, std::string doneMessage,
                                  bool /*onlyWhenAlerted: the agent tested it*/, float animationTime) {
    Destination = destination;
    AnimationName = std::move(animationName);
    DoneMessage = std::move(doneMessage);
    AnimationTime = animationTime;
    if (AgentMover* mover = Mover.get()) mover->SetStoppingDistance(0.0f);
    if (AgentCore* agent = Agent.get()) agent->OrderHold = false;
}

void ScriptedMoveBehaviour::Think() {
    AgentCore* agent = Agent.get();
    if (!agent || finished_) return;
    engine::Transform* destination = Destination.get();
    if (!destination) {
        Remove();
        return;
    }
    engine::Debug::DrawLine(AgentTransform->position(), destination->position(), engine::Color::green);
    // Calls that find SettleSteps at 0 or more only set the goal, leaving it time to reach the
    // mover before arrival or path is tested. Starting from 5, six calls settle and the seventh
    // tests. Tick calls Think too, so both kinds of call count.
    const bool settling = !(SettleSteps < 0);
    --SettleSteps;
    ++Steps;
    if (settling) {
        Goal = destination->position();
        return;
    }
    // Arrive has set the hold: the arrival animation is running, so no new goal or second arrival
    // may follow.
    if (agent->OrderHold) return;
    // The end of a partial path is not the destination: neither an arrival nor a way there.
    const bool partial = Mover->IsPathPartial();
    // A path still being worked out counts as a way, so slow path finding does not use up the
    // patience.
    if (OutOfPatience(*this, Mover->PathPending() || (Mover->HasPath() && !partial), noWaySince_)) {
        Remove();
        return;
    }
    if (Mover->HasArrived() && !partial)
        Arrive();
    else
        Goal = destination->position();
}

// Called from Think, which has made sure of the agent and the destination. OrderHold then also
// serves as the mark that the move arrived: Stop and Restore read it.
void ScriptedMoveBehaviour::Arrive() {
    AgentCore* agent = Agent.get();
    Mover->SetSpeed(0.0f);
    if (AgentAimController* aim = Aim.get()) aim->Deactivate();
    if (AgentGun* gun = Gun.get()) gun->SetCanFire(false);
    agent->OrderHold = true;
    if (AgentAnimationDriver* driver = AnimationDriver.get())
        driver->StartCoroutine(driver->PlayArrival(Destination->forward(), AnimationTime,
                                                   engine::reflection::Value(AnimationName)));
}

void ScriptedMoveBehaviour::SendDoneMessage() {
    if (engine::Transform* destination = Destination.get())
        destination->gameObject()->SendMessage(DoneMessage, engine::SendMessageOptions::DontRequireReceiver);
}

void ScriptedMoveBehaviour::Restore() {
    AgentCore* agent = Agent.get();
    if (!agent) return;
    // Setup took the stopping distance away, arrived or not.
    agent->ApplyStoppingDistance();
    // Speed and gun were changed only by an arrival, so without the hold there is nothing more to
    // undo.
    if (!agent->OrderHold) return;
    agent->ApplyMoveSpeed();
    agent->OrderHold = false;
    if (AgentGun* gun = Gun.get()) gun->SetCanFire(true);
    Destination = nullptr;
}

void ScriptedMoveBehaviour::Stop() {
    // The driver ends the arrival by removing the current behaviour: the done message goes then.
    if (finished_) return;
    // Set before the message goes out, so that a receiver that stops this behaviour again gets no
    // second message.
    finished_ = true;
    // Must come before Restore, which clears both the hold tested here and the destination that
    // receives the message.
    if (AgentCore* agent = Agent.get(); agent && agent->OrderHold) SendDoneMessage();
    Restore();
}

// --- TargetOrderBehaviour --------------------------------------------------------------------

void TargetOrderBehaviour::Describe(engine::reflection::ClassBuilder<TargetOrderBehaviour, AgentBehaviourBase>& c) {
    c.field("target", &TargetOrderBehaviour::target);
}

void TargetOrderBehaviour::SetTarget(engine::Transform* t) {
    target = t;
    // A null target clears the reference but leaves the last goal standing.
    if (t) Goal = t->position();
}

}  // namespace ai
