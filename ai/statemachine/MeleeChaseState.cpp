/*
 * Runs a pursuit as one endless coroutine. The loop head chooses between resetting the machine,
 * walking to LastKnownPosition and engaging a target. An engagement lets the chase actions go
 * first, then runs to the target, strikes and optionally moves away. Each round returns to the
 * head after a one-frame wait, and whether target was cleared before that decides if a new one is
 * drawn. Agent and target are looked up again after waits, because either may be gone by then.
 */
#include "ai/statemachine/MeleeChaseState.h"

#include <algorithm>

#include "ai/statemachine/SensorTarget.h"
#include "ai/statemachine/StateMachine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavMesh.h"
#include "engine/reflection/Value.h"
#include "engine/runtime/Time.h"

namespace ai {

namespace {

constexpr float kRepositionSampleDistance = 15.0f;

// False for a missing agent as well as a disabled one, so the waits below can test both at once.
bool Enabled(const engine::NavMeshAgent* agent) { return agent && agent->enabled(); }

}  // namespace

void MeleeChaseState::Describe(engine::reflection::ClassBuilder<MeleeChaseState, ChaseState>& c) {
    using C = MeleeChaseState;
    c.field("DamageMessage", &C::DamageMessage);
    c.field("AttackRange", &C::AttackRange);
    c.field("DamageMin", &C::DamageMin);
    c.field("DamageMax", &C::DamageMax);
    c.field("TurnDuration", &C::TurnDuration);
    c.field("PreAttackDelay", &C::PreAttackDelay);
    c.field("PostAttackDelay", &C::PostAttackDelay);
    c.field("RepositionAfterAttack", &C::RepositionAfterAttack);
    c.field("RepositionRadius", &C::RepositionRadius);
    c.field("RepositionTime", &C::RepositionTime);
}

void MeleeChaseState::Awake() {
    Path = engine::NavMeshPath();
}

engine::IEnumerator MeleeChaseState::Run() {
    engine::Ref<SensorTarget> target;
    co_await nullptr;
    while (true) {
        // Loop head.
        StateMachine* machine = machine_.get();
        // Either one is reason enough to go on: a known target to engage, or a remembered position
        // to walk to.
        if (!HasTargets() && !LastKnownPosition) {
            if (machine) machine->ResetToInitial();
            co_return;
        }
        // A target kept from the previous round, such as one an action has handled, is engaged
        // again without a new draw.
        if (!target) target = GetRandomTarget();
        if (!target) {
            // No target seen: to where the last one was.
            RestoreStoppingDistance();
            ApplyChaseSpeed();
            engine::NavMeshAgent* agent = Agent.get();
            // A path is requested only when the agent is headed more than 0.1 away from the
            // remembered position, not on every frame. The wait after it lets the new path take
            // effect before its remaining distance is judged.
            if (Enabled(agent) && engine::Vector3::Distance(agent->destination(), *LastKnownPosition) > 0.1f) {
                agent->SetDestination(*LastKnownPosition);
                agent->setIsStopped(false);
                co_await nullptr;
                continue;
            }
            // Arrival is within 1.1 times the stopping distance, but at least 0.1: a stopping
            // distance of 2 gives 2.2, one of 0 gives 0.1.
            if (!Enabled(agent) || !(agent->remainingDistance() < std::max(0.1f, agent->stoppingDistance() * 1.1f))) {
                co_await nullptr;
                continue;
            }
            RestoreSpeed();
            RestoreStoppingDistance();
            if (machine) machine->ResetToInitial();
            co_return;
        }

        // Engage: the chase actions first.
        Actions.clear();
        // Gathered as component references, not interface pointers, because an action can be
        // destroyed while an earlier one runs over several frames. Its entry then casts to null
        // and is skipped.
        for (IChaseAction* action : GetComponents<IChaseAction>())
            if (auto* component = dynamic_cast<engine::Component*>(action)) Actions.emplace_back(component);
        handled_ = false;
        // handled_ is read only after this loop, so actions behind the one that set it are still
        // offered the target. Losing the agent ends the loop at once.
        for (std::size_t i = 0; i < Actions.size() && Enabled(Agent.get()); ++i) {
            auto* action = dynamic_cast<IChaseAction*>(Actions[i].get());
            if (!action || !action->CanRun(target.get())) continue;
            engine::Coroutine running = StartCoroutine(action->Run(target.get(), [this] { handled_ = true; }));
            co_await running;
        }
        if (handled_ || !Enabled(Agent.get())) {
            co_await nullptr;
            continue;
        }

        // Chase.
        ApplyChaseStoppingDistance();
        ApplyChaseSpeed();
        // The target is checked again because the actions may have taken many frames, in which it
        // can have been destroyed.
        if (engine::NavMeshAgent* agent = Agent.get(); agent && target) {
            agent->SetDestination(target->transform()->position());
            agent->setIsStopped(false);
        }
        co_await engine::WaitWhile([this] {
            const engine::NavMeshAgent* agent = Agent.get();
            return agent && agent->pathStatus() == engine::NavMeshPathStatus::PathInvalid;
        });
        // Waits for arrival, but stops early when the target is destroyed or no longer known. A
        // disabled agent keeps the wait going until it is enabled again.
        while (true) {
            engine::NavMeshAgent* agent = Agent.get();
            if (!Enabled(agent)) {
                co_await nullptr;
                continue;
            }
            if (target && Knows(target.get()) &&
                agent->remainingDistance() > std::max(0.1f, agent->stoppingDistance())) {
                co_await nullptr;
                continue;
            }
            break;
        }
        // Arrival does not prove reach, since the destination was set once and the target may have
        // walked on. With the default AttackRange of 1.65, a target now 3 away is dropped and the
        // next round draws again.
        if (!target || !Knows(target.get()) ||
            engine::Vector3::Distance(transform()->position(), target->transform()->position()) > AttackRange) {
            target = nullptr;
            co_await nullptr;
            continue;
        }

        // Attack.
        AttackStarted.Invoke();
        if (engine::NavMeshAgent* agent = Agent.get()) agent->setIsStopped(true);
        co_await engine::WaitForSeconds(PreAttackDelay);
        const engine::Quaternion from = transform()->rotation();
        // The blend follows elapsed time: with TurnDuration 0.5, a timer of 0.25 gives 0.5,
        // halfway from the starting rotation. The direction is taken anew each frame, so the turn
        // follows a moving target. A TurnDuration of 0 skips the loop and with it the division.
        for (float timer = TurnDuration; timer > 0.0f && target;) {
            const engine::Vector3 to = target->transform()->position() - transform()->position();
            transform()->setRotation(
                engine::Quaternion::Slerp(from, engine::Quaternion::LookRotation(to), 1.0f - timer / TurnDuration));
            timer -= engine::Time::deltaTime();
            co_await nullptr;
        }
        // Raised even when the target was destroyed during the wind-up; only the message needs it
        // to exist.
        AttackHit.Invoke();
        if (SensorTarget* hit = target.get())
            hit->gameObject()->SendMessage(DamageMessage, engine::reflection::Value(engine::Random::Range(DamageMin, DamageMax)),
                                           engine::SendMessageOptions::RequireReceiver);
        co_await engine::WaitForSeconds(PostAttackDelay);
        AttackEnded.Invoke();
        // Without repositioning the target is dropped and the next round draws anew. With it the
        // target is kept and engaged again after the run.
        if (!RepositionAfterAttack) {
            target = nullptr;
            co_await nullptr;
            continue;
        }

        // Reposition, at the agent's own height: a point flattened to height 0 is out of reach
        // of any mesh far from it.
        while (true) {
            engine::Vector3 p = transform()->position() + engine::Random::insideUnitSphere() * RepositionRadius;
            p.y = transform()->position().y;
            engine::NavMeshAgent* agent = Agent.get();
            engine::NavMeshHit sampled;
            if (Enabled(agent) &&
                engine::NavMesh::SamplePosition(p, sampled, kRepositionSampleDistance, agent->areaMask()) &&
                agent->CalculatePath(sampled.position, Path)) {
                agent->SetPath(Path);
                agent->setIsStopped(false);
                break;
            }
            co_await nullptr;
        }
        co_await nullptr;
        // An absolute end time, so frames spent waiting for a disabled agent also count against
        // RepositionTime.
        const float until = engine::Time::time() + RepositionTime;
        while (true) {
            engine::NavMeshAgent* agent = Agent.get();
            if (!Enabled(agent)) {
                co_await nullptr;
                continue;
            }
            if (engine::Time::time() >= until ||
                agent->remainingDistance() <= std::max(0.2f, agent->stoppingDistance() * 1.3f))
                break;
            co_await nullptr;
        }
        co_await nullptr;
    }
}

}  // namespace ai
