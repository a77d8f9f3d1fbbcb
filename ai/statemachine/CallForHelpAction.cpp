/*
 * Runs an agent's call for help as one coroutine: it halts, turns, waits, alerts the machines
 * around it and then lets the agent move again. Ready and Busy keep calls apart; Ready comes back
 * from a second coroutine that counts the cooldown beside the call, Busy from the end of the call
 * itself. The target may be destroyed during a wait, so it is held as a Ref and listeners may be
 * given null.
 */
#include "ai/statemachine/CallForHelpAction.h"

#include "ai/statemachine/SensorTarget.h"
#include "ai/statemachine/StateMachine.h"
#include "ai/statemachine/StateMachineRunner.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"

namespace ai {

namespace {

// One list reused by all calls. That works because it is filled and copied without a co_await in
// between.
std::vector<StateMachine*>& Nearby() {
    static std::vector<StateMachine*> machines;
    return machines;
}

}  // namespace

void CallForHelpAction::Describe(engine::reflection::ClassBuilder<CallForHelpAction, StateBehaviourBase>& c) {
    using C = CallForHelpAction;
    c.field("Chance", &C::Chance);
    c.field("CooldownMin", &C::CooldownMin);
    c.field("CooldownMax", &C::CooldownMax);
    c.field("HelpRadius", &C::HelpRadius);
    c.field("CallDelay", &C::CallDelay);
    c.field("RecoverDelay", &C::RecoverDelay);
    c.field("FaceTarget", &C::FaceTarget);
}

void CallForHelpAction::Start() {
    machine_ = GetComponent<StateMachine>();
    Agent = GetComponent<engine::NavMeshAgent>();
}

engine::IEnumerator CallForHelpAction::Cooldown() {
    Ready = false;
    co_await engine::WaitForSeconds(engine::Random::Range(CooldownMin, CooldownMax));
    Ready = true;
}

engine::IEnumerator CallForHelpAction::Run(SensorTarget* aimedAt, std::function<void()>) {
    const engine::Ref<SensorTarget> target(aimedAt);
    // A draw above Chance refuses the call: with 0.45, a draw of 0.7 ends it here, before Busy or
    // the cooldown is touched.
    if (!Ready || Busy || Chance < engine::Random::value()) co_return;
    Busy = true;
    StartCoroutine(Cooldown());
    engine::NavMeshAgent* agent = Agent.get();
    const bool wasStopped = agent && agent->isStopped();
    if (agent) agent->setIsStopped(true);
    const engine::Quaternion from = transform()->rotation();
    // t is elapsed seconds used as the blend from the fixed start rotation, so the agent is half
    // turned after 0.5 s. A target that vanishes ends the turn, not the call.
    for (float t = 0.0f; FaceTarget && target && t <= 1.0f;) {
        t += engine::Time::deltaTime();
        const engine::Vector3 to = target->transform()->position() - transform()->position();
        transform()->setRotation(engine::Quaternion::Slerp(from, engine::Quaternion::LookRotation(to), t));
        co_await nullptr;
    }
    CallStarted.Invoke();
    co_await engine::WaitForSeconds(CallDelay);
    CallMade.Invoke();
    if (StateMachineRunner* runner = StateMachineRunner::Instance()) {
        const StateMachine* own = machine_.get();
        const engine::Vector3 here = transform()->position();
        std::vector<StateMachine*>& nearby = Nearby();
        runner->FindAll(&nearby, [&](StateMachine& m) {
            return &m != own && engine::Vector3::Distance(m.transform()->position(), here) <= HelpRadius;
        });
        // Alerts may enable or disable machines: walk references taken first.
        std::vector<engine::Ref<StateMachine>> alerted(nearby.begin(), nearby.end());
        for (const engine::Ref<StateMachine>& ref : alerted)
            if (StateMachine* m = ref.get())
                m->ForEachState<IAlertListener>([&](IAlertListener& l) { l.OnAlerted(target.get()); });
    }
    co_await engine::WaitForSeconds(RecoverDelay);
    CallEnded.Invoke();
    // Looked up afresh, as the agent may have been destroyed during the waits.
    if (engine::NavMeshAgent* a = Agent.get()) a->setIsStopped(wasStopped);
    Busy = false;
}

}  // namespace ai
