/*
 * Feeds sound and nearby company into the tactical AI, with AgentTargetRegistry as the meeting
 * point. PlayerNoiseEmitter pushes: a coroutine alerts agents around a moving player, and a
 * callback on the player's Attack event passes the spot to the perceptions near it. PresenceSensor
 * pulls: a timer in Update drives Scan, which asks the registry for team members and writes the
 * outcome into the targetWeight of its own AgentPerception. Both look the registry up at each use
 * and skip that pass when there is none.
 */
#include "ai/tactical/NoiseSensors.h"

#include "ai/tactical/AgentPerception.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/reflection/Delegate.h"
#include "engine/render/Gizmos.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_PlayerEventHandler.h"
#include "player/fp_FirstPersonController.h"

namespace ai {

void PlayerNoiseEmitter::Describe(engine::reflection::ClassBuilder<PlayerNoiseEmitter, engine::MonoBehaviour>& c) {
    using C = PlayerNoiseEmitter;
    c.field("NoiseInterval", &C::NoiseInterval);
    c.field("MinNoiseSpeed", &C::MinNoiseSpeed);
    c.field("ShotNoiseRadius", &C::ShotNoiseRadius);
    c.field("NoiseRadiusBySpeed", &C::NoiseRadiusBySpeed);
    c.field("Controller", &C::Controller);
    c.method("OnAttackStarted", &C::OnAttackStarted);
    c.method("NoiseLoop", &C::NoiseLoop);
}

void PlayerNoiseEmitter::OnEnable() {
    // The search starts at the topmost transform, so the controller and the event handler may sit
    // on another branch of the player than this component.
    engine::Transform* root = transform()->root();
    Controller = root->GetComponentInChildren<fp::fp_FirstPersonController>();
    hub_ = root->GetComponentInChildren<fp::fp_PlayerEventHandler>();
    if (fp::fp_PlayerEventHandler* hub = hub_.get(); hub && hub->Attack)
        hub->Attack->StartCallbacks += engine::Delegate<void()>::Method(this, &PlayerNoiseEmitter::OnAttackStarted);
    // Disabling keeps the loop running: only a stopped one is started again.
    if (!loop_.isRunning()) loop_ = StartCoroutine(NoiseLoop());
}

void PlayerNoiseEmitter::OnDisable() {
    // Takes off the delegate OnEnable added; left on, it would be joined by a second at the next
    // enable and one attack would be heard twice.
    if (fp::fp_PlayerEventHandler* hub = hub_.get(); hub && hub->Attack)
        hub->Attack->StartCallbacks -= engine::Delegate<void()>::Method(this, &PlayerNoiseEmitter::OnAttackStarted);
}

void PlayerNoiseEmitter::OnAttackStarted() {
    AgentTargetRegistry* registry = AgentTargetRegistry::Instance();
    if (!registry) return;
    const engine::Vector3 here = transform()->position();
    // Squared to compare without a root: 20 gives 400, and a record offset by (12, 0, 16) measures
    // 144 + 256 = 400, which the strict test leaves out.
    const float radiusSqr = ShotNoiseRadius * ShotNoiseRadius;
    // HearNoise may register or unregister records: gather the hearers first.
    std::vector<engine::Ref<AgentPerception>> hearers;
    for (const RegisteredTarget& record : registry->Targets) {
        const engine::Transform* t = record.Transform.get();
        if (t && record.Owner && (t->position() - here).sqrMagnitude() < radiusSqr) hearers.push_back(record.Owner);
    }
    for (const engine::Ref<AgentPerception>& hearer : hearers)
        if (AgentPerception* p = hearer.get()) p->HearNoise(here);
}

engine::IEnumerator PlayerNoiseEmitter::NoiseLoop() {
    // Built once, so a new NoiseInterval takes effect only when the loop is started afresh.
    engine::WaitForSeconds pause(NoiseInterval);
    while (true) {
        if (fp::fp_FirstPersonController* controller = Controller.get()) {
            const float speed = controller->Velocity().magnitude();
            if (speed >= MinNoiseSpeed)
                if (AgentTargetRegistry* registry = AgentTargetRegistry::Instance())
                    registry->AlertAgentsInRadius(transform()->position(), NoiseRadiusBySpeed.Evaluate(speed));
        }
        co_await pause;
    }
}

void PresenceSensor::Describe(engine::reflection::ClassBuilder<PresenceSensor, engine::MonoBehaviour>& c) {
    using C = PresenceSensor;
    c.field("ScanInterval", &C::ScanInterval);
    c.field("WatchedTeams", &C::WatchedTeams);
    c.field("Radius", &C::Radius);
    c.field("WeightPerMember", &C::WeightPerMember);
    c.field("DrawGizmo", &C::DrawGizmo);
    c.field("AlwaysDrawGizmo", &C::AlwaysDrawGizmo);
    c.method("Scan", &C::Scan);
}

void PresenceSensor::Awake() {
    Perception = GetComponent<AgentPerception>();
    // The scan compares against this square, so changing Radius after Awake moves only the gizmo.
    RadiusSquared = Radius * Radius;
    if (!Perception) {
        engine::Debug::LogWarning("PresenceSensor on '" + name() + "' has no AgentPerception; disabled", this);
        setEnabled(false);
        return;
    }
    if (WatchedTeams.empty()) WatchedTeams.push_back(Perception->team);
}

void PresenceSensor::Update() {
    ScanTimer -= engine::Time::deltaTime();
    // The timer starts at 0, so the first Update with a positive delta already scans.
    if (ScanTimer < 0.0f) {
        Scan();
        ScanTimer = ScanInterval;
    }
}

void PresenceSensor::Scan() {
    AgentPerception* perception = Perception.get();
    AgentTargetRegistry* registry = AgentTargetRegistry::Instance();
    if (!perception || !registry) return;
    // Not counted itself.
    perception->targetWeight = -1.0f;
    members_ = registry->GetTargetTransforms(WatchedTeams);
    const engine::Vector3 here = transform()->position();
    // Starting at -1 keeps an empty scan negative. With WeightPerMember 1, one member gives 0 and
    // two give 1, the first count that refreshes enemies.
    Count = -1;
    for (const engine::Transform* member : members_)
        if (member && (member->position() - here).sqrMagnitude() < RadiusSquared) Count += WeightPerMember;
    perception->targetWeight = static_cast<float>(Count);
    if (Count >= 1) registry->RefreshEnemies();
}

void PresenceSensor::OnDrawGizmos() {
    if (!DrawGizmo || !(Count > 0 || AlwaysDrawGizmo)) return;
    engine::Gizmos::setColor(engine::Color::green);
    engine::Gizmos::DrawWireSphere(transform()->position(), Radius);
}

}  // namespace ai
