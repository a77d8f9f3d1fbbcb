/*
 * Walks the agent up to a target for as long as the target keeps looking its way. Run turns to the
 * target, can wait for its gaze, then follows it frame by frame until one of several endings, and
 * puts it in Done so that it is not approached twice. Damage arrives separately through OnDamaged
 * and is summed in Hurt, which the follow loop reads to break off against an attacker. Only losing
 * sight calls handled, which keeps the chase from going on by itself.
 */
#include "ai/statemachine/GazeApproachAction.h"

#include <algorithm>

#include "ai/statemachine/RaycastSensor.h"
#include "ai/statemachine/SensorTarget.h"
#include "ai/statemachine/StateMachine.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Time.h"

namespace ai {

void GazeApproachAction::Describe(engine::reflection::ClassBuilder<GazeApproachAction, StateBehaviourBase>& c) {
    using C = GazeApproachAction;
    c.field("TurnFirst", &C::TurnFirst);
    c.field("WaitForGaze", &C::WaitForGaze);
    c.field("MinDistance", &C::MinDistance);
    c.field("FollowStoppingDistance", &C::FollowStoppingDistance);
    c.field("TurnRate", &C::TurnRate);
    c.field("NoticeDelay", &C::NoticeDelay);
    c.field("GiveUpDelay", &C::GiveUpDelay);
    c.field("TimeLimit", &C::TimeLimit);
    c.field("StopOnStart", &C::StopOnStart);
}

void GazeApproachAction::Start() {
    machine_ = GetComponent<StateMachine>();
    Agent = GetComponent<engine::NavMeshAgent>();
    Sensor = GetComponent<RaycastSensor>();
}

bool GazeApproachAction::IsDone(const SensorTarget* target) const {
    return std::any_of(Done.begin(), Done.end(),
                       [target](const engine::Ref<SensorTarget>& t) { return t.get() == target; });
}

// 0 also stands for an attacker with no entry; WasHurtBy tells the two apart, since a hit of 0
// still makes an entry.
float GazeApproachAction::HurtBy(const SensorTarget* attacker) const {
    for (const auto& [who, amount] : Hurt)
        if (who.get() == attacker) return amount;
    return 0.0f;
}

bool GazeApproachAction::WasHurtBy(const SensorTarget* attacker) const {
    return attacker && std::any_of(Hurt.begin(), Hurt.end(), [attacker](const auto& e) { return e.first.get() == attacker; });
}

void GazeApproachAction::OnDamaged(SensorTarget* attacker, float amount) {
    if (!attacker) return;
    for (auto& [who, total] : Hurt)
        if (who.get() == attacker) {
            total += amount;
            return;
        }
    Hurt.emplace_back(attacker, amount);
}

float GazeApproachAction::GazeAngle(const SensorTarget* target) const {
    const engine::Transform* aim = target ? target->AimPoint.get() : nullptr;
    if (!aim) return 0.0f;
    // 0 when the target looks straight at the agent, 180 when it looks straight away, because its
    // forward vector is reversed before it is compared with the line from agent to aim point.
    return engine::Vector3::Angle(-aim->forward(), (aim->position() - transform()->position()).normalized());
}

engine::IEnumerator GazeApproachAction::Run(SensorTarget* given, std::function<void()> handled) {
    const engine::Ref<SensorTarget> target(given);
    if (!target || IsDone(target.get())) co_return;
    if (engine::NavMeshAgent* agent = Agent.get(); agent && StopOnStart) agent->setIsStopped(true);
    if (TurnFirst) {
        const engine::Quaternion from = transform()->rotation();
        for (float p = 0.0f; target && p < 1.0f;) {
            const engine::Vector3 to = target->transform()->position() - transform()->position();
            transform()->setRotation(engine::Quaternion::Slerp(from, engine::Quaternion::LookRotation(to), p));
            // The turn takes 1 / TurnRate seconds: at a rate of 2, half a second.
            p += engine::Time::deltaTime() * TurnRate;
            co_await nullptr;
        }
    }
    Noticed.Invoke();
    co_await engine::WaitForSeconds(NoticeDelay);
    if (engine::NavMeshAgent* agent = Agent.get()) {
        agent->setIsStopped(false);
        agent->setStoppingDistance(FollowStoppingDistance);
    }
    float angle = GazeAngle(target.get());
    if (WaitForGaze)
        while (target && target->Value < angle) {
            angle = GazeAngle(target.get());
            co_await nullptr;
        }
    // The limit starts to count only after the notice delay and the wait for the gaze.
    const float end = engine::Time::time() + TimeLimit;
    while (true) {
        SensorTarget* t = target.get();
        if (!t || engine::Vector3::Distance(t->transform()->position(), transform()->position()) <= MinDistance ||
            WasHurtBy(t) || !(t->Value > angle))
            break;
        if (engine::Time::time() > end) {
            GaveUp.Invoke();
            co_await engine::WaitForSeconds(GiveUpDelay);
            if (StateMachine* machine = machine_.get()) machine->ResetToInitial();
            break;
        }
        angle = GazeAngle(t);
        engine::NavMeshAgent* agent = Agent.get();
        const engine::Vector3 there = t->transform()->position();
        if (agent && agent->enabled()) {
            if (agent->destination() != there) {
                agent->SetDestination(there);
                agent->setIsStopped(false);
            }
            // Near its stopping distance the agent hardly moves and so hardly turns by itself, so
            // it is turned here; the factor 1.1 starts this a little early, at 2.2 for a distance
            // of 2.
            if (agent->remainingDistance() < agent->stoppingDistance() * 1.1f)
                transform()->setRotation(engine::Quaternion::Slerp(
                    transform()->rotation(), engine::Quaternion::LookRotation(there - transform()->position()),
                    engine::Time::deltaTime() * TurnRate));
        }
        const RaycastSensor* sensor = Sensor.get();
        // A missing sensor counts as lost sight.
        if (!sensor || !sensor->CanSee(t)) {
            if (handled) handled();
            break;
        }
        co_await nullptr;
    }
    // Reached from every way out of the loop, giving up included.
    if (target && !IsDone(target.get())) Done.emplace_back(target);
}

}  // namespace ai
