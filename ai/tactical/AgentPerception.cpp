#include "ai/tactical/AgentPerception.h"

#include <algorithm>
#include <limits>

#include "ai/tactical/AgentCore.h"
#include "ai/tactical/AgentNames.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"

namespace ai {

void AgentPerception::Describe(engine::reflection::ClassBuilder<AgentPerception, engine::MonoBehaviour>& c) {
    using C = AgentPerception;
    c.field("eye", &C::eye);
    c.field("aimPoint", &C::aimPoint);
    c.field("targetWeight", &C::targetWeight);
    c.field("agent", &C::agent);
    c.field("owner", &C::owner);
    c.field("registryId", &C::registryId);
    c.field("team", &C::team);
    c.field("allyTeams", &C::allyTeams);
    c.field("enemyTeams", &C::enemyTeams);
    c.field("unreadCount", &C::unreadCount);
    c.field("alertRetargetInterval", &C::alertRetargetInterval);
    c.field("calmRetargetInterval", &C::calmRetargetInterval);
    c.field("scanInterval", &C::scanInterval);
    c.field("allyAlertRadius", &C::allyAlertRadius);
    c.field("hearingCooldown", &C::hearingCooldown);
    c.field("canHear", &C::canHear);
    c.field("unreadFloat", &C::unreadFloat);
    c.field("sightOrigin", &C::sightOrigin);
    c.field("fieldOfView", &C::fieldOfView);
    c.field("drawViewCone", &C::drawViewCone);
    c.field("acceptsAmbushOrders", &C::acceptsAmbushOrders);
    c.field("sightRange", &C::sightRange);
    c.field("unregisterOnDestroy", &C::unregisterOnDestroy);
    c.field("forgetDistance", &C::forgetDistance);
    c.method("HearNoise", &C::HearNoise);
    c.method("Scan", &C::Scan);
    c.method(names::kGrenadeWarning, &C::OnGrenadeWarning);
    c.method("ForwardMessage", &C::ForwardMessage);
    c.method("ResetAlert", &C::ResetAlert);
    c.method("ScanLoop", &C::ScanLoop);
    c.method("ChooseLoop", &C::ChooseLoop);
    c.method("HearingCooldown", &C::HearingCooldown);
}

void AgentPerception::Awake() {
    if (!eye) eye = transform();
    if (!aimPoint) aimPoint = eye;
    if (!sightOrigin) sightOrigin = eye;
    if (!owner) owner = gameObject();
    halfFieldOfView = fieldOfView * 0.5f;
    sightRange *= sightRange;
    if (AgentTargetRegistry* registry = AgentTargetRegistry::Instance()) {
        sightMask = registry->SightMask();
        registryId = registry->Register(team, eye.get(), this);
        registered_ = true;
    } else {
        engine::Debug::LogWarning("AgentPerception on '" + name() + "': no AgentTargetRegistry in the scene; not registered",
                                  this);
    }
    if (AgentCore* core = agent.get()) core->SetPerception(this);
}

void AgentPerception::Start() {
    if (!agent) return;
    StartCoroutine(ScanLoop());
    StartCoroutine(ChooseLoop());
}

void AgentPerception::OnDestroy() {
    if (!registered_ || !unregisterOnDestroy) return;
    if (AgentTargetRegistry* registry = AgentTargetRegistry::Instance()) registry->Unregister(registryId);
}

void AgentPerception::SetTeam(int newTeam) {
    if (AgentTargetRegistry* registry = AgentTargetRegistry::Instance()) registry->SetTeam(registryId, newTeam);
    team = newTeam;
}

void AgentPerception::SetEnemies(std::span<const RegisteredTarget> enemies) {
    candidates.assign(enemies.begin(), enemies.end());  // keeps its room: no allocation once grown
    if (enemies.empty()) {
        if (AgentCore* core = agent.get()) core->LoseTarget();
        alert = false;
    }
    for (std::size_t i = knownTargets.size(); i-- > 0;) {
        const int id = knownTargets[i].Id;
        const bool offered = std::any_of(enemies.begin(), enemies.end(),
                                         [id](const RegisteredTarget& e) { return e.Id == id; });
        if (offered) continue;
        knownTargets.erase(knownTargets.begin() + static_cast<std::ptrdiff_t>(i));
        lastKnownPositions.erase(lastKnownPositions.begin() + static_cast<std::ptrdiff_t>(i));
        knownIds.erase(std::remove(knownIds.begin(), knownIds.end(), id), knownIds.end());
    }
}

void AgentPerception::Scan(bool ignoreFieldOfView) {
    engine::Transform* origin = sightOrigin.get();
    if (!origin) return;
    const engine::Vector3 from = origin->position();
    const engine::Vector3 forward = origin->forward();
    if (drawViewCone) {
        engine::Debug::DrawLine(from, from + forward * 20.0f, engine::Color::green);
        engine::Debug::DrawLine(
            from, from + engine::Quaternion::AngleAxis(halfFieldOfView, engine::Vector3::up) * forward * 20.0f,
            engine::Color::green);
        engine::Debug::DrawLine(
            from, from + engine::Quaternion::AngleAxis(-halfFieldOfView, engine::Vector3::up) * forward * 20.0f,
            engine::Color::green);
    }
    // AddVisibleTarget calls out (ally alerts, the core), which can hand this perception new
    // candidates or, through a heard alert, scan again: walk a copy, the reused one outermost.
    std::vector<RegisteredTarget> nested;
    std::vector<RegisteredTarget>& seen = scanDepth_ == 0 ? scanBuffer_ : nested;
    seen.assign(candidates.begin(), candidates.end());
    ++scanDepth_;
    for (const RegisteredTarget& candidate : seen) {
        const engine::Transform* t = candidate.Transform.get();
        if (!t) continue;
        const engine::Vector3 to = t->position();
        if (!ignoreFieldOfView && engine::Vector3::Angle(forward, to - from) >= halfFieldOfView) continue;
        if ((to - from).sqrMagnitude() >= sightRange) continue;
        // A known target would be ignored when seen: its line need not be cast.
        if (std::find(knownIds.begin(), knownIds.end(), candidate.Id) != knownIds.end()) continue;
        if (engine::Physics::Linecast(from, to, sightMask)) continue;
        AddVisibleTarget(candidate);
    }
    --scanDepth_;
}

void AgentPerception::AddVisibleTarget(const RegisteredTarget& target) {
    if (std::find(knownIds.begin(), knownIds.end(), target.Id) != knownIds.end()) return;
    lastKnownPositions.push_back(target.Transform->position());
    knownTargets.push_back(target);
    knownIds.push_back(target.Id);
    ChooseTarget();
    if (!alert) {
        if (AgentCore* core = agent.get()) core->Alert();
        alert = true;
    }
}

bool AgentPerception::Visible(const engine::Transform& target) const {
    return !engine::Physics::Linecast(sightOrigin->position(), target.position(), sightMask);
}

void AgentPerception::Forget() {
    for (std::size_t i = 0; i < knownTargets.size();) {
        const engine::Transform* t = knownTargets[i].Transform.get();
        if (t && Visible(*t)) {
            lastKnownPositions[i] = t->position();
        } else if (t && engine::Vector3::Distance(t->position(), lastKnownPositions[i]) > forgetDistance) {
            knownTargets.erase(knownTargets.begin() + static_cast<std::ptrdiff_t>(i));
            lastKnownPositions.erase(lastKnownPositions.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    if (!knownTargets.empty()) return;
    if (AgentCore* core = agent.get()) core->LoseTarget();
    alert = false;
    knownTargets.clear();
    knownIds.clear();
    lastKnownPositions.clear();
}

float AgentPerception::Score(const RegisteredTarget& target) const {
    const float d2 = (target.Transform->position() - eye->position()).sqrMagnitude();
    const AgentPerception* other = target.Owner.get();
    const float weight = other ? other->targetWeight : 0.0f;
    // A weight of 0 is alive but must not divide: it ranks behind every weighted target.
    return weight > 0.0f ? d2 / weight : std::numeric_limits<float>::infinity();
}

void AgentPerception::ChooseTarget() {
    if (!sightOrigin || !eye) return;
    currentTarget = RegisteredTarget{};
    Forget();
    const RegisteredTarget* choice = nullptr;
    bool choiceVisible = false;
    float best = 0.0f;
    for (const RegisteredTarget& known : knownTargets) {
        const engine::Transform* t = known.Transform.get();
        if (!t) continue;
        if (Visible(*t)) {
            const float score = Score(known);
            if (!choiceVisible || score < best) {
                choice = &known;
                best = score;
                choiceVisible = true;
            }
        } else if (!choiceVisible) {
            choice = &known;
        }
    }
    if (choice) {
        currentTarget = *choice;
        if (AgentTargetRegistry* registry = AgentTargetRegistry::Instance()) {
            // Its own team is usually an ally team: the alert must not send it to investigate
            // its own sighting (and leave it deaf).
            const bool couldHear = canHear;
            canHear = false;
            registry->AlertTeamsInRadius(allyTeams, currentTarget.Transform->position(), allyAlertRadius);
            canHear = couldHear;
        }
    } else if (!candidates.empty()) {
        // Every candidate may be drawn; the upper bound is exclusive.
        const int index = engine::Random::Range(0, static_cast<int>(candidates.size()));
        currentTarget = candidates[static_cast<std::size_t>(index)];
    }
    AgentCore* core = agent.get();
    if (!core) return;
    engine::Transform* target = currentTarget.Transform.get();
    const AgentPerception* other = currentTarget.Owner.get();
    if (target && other) {
        core->SetTarget(target, other->aimPoint.get());
    } else {
        currentTarget = RegisteredTarget{};
        core->ForgetTarget();
    }
}

void AgentPerception::HearNoise(engine::Vector3 position) {
    AgentCore* core = agent.get();
    if (!core || !canHear || core->Alerted) return;
    Scan(true);
    core->StartCoroutine(names::kHearNoise, engine::reflection::Value(position));
    core->UseInvestigateSpeed();
    StartCoroutine(HearingCooldown());
}

void AgentPerception::OnGrenadeWarning(engine::Transform* grenade, float radius) {
    AgentCore* core = agent.get();
    if (core && core->InCover) core->MoveNear(grenade, radius);
}

bool AgentPerception::TryAmbushOrder(engine::Transform* destination, engine::reflection::Value arrivalData,
                                     engine::reflection::Value orderData, bool onlyWhenAlerted, float arrivalValue) {
    AgentCore* core = agent.get();
    if (!acceptsAmbushOrders || !core) return false;
    return core->GoTo(destination, std::move(arrivalData), std::move(orderData), onlyWhenAlerted, arrivalValue);
}

void AgentPerception::ForwardMessage(float value) {
    if (engine::GameObject* target = owner.get())
        target->SendMessage(names::kPerceptionMessage, engine::reflection::Value(value),
                            engine::SendMessageOptions::DontRequireReceiver);
}

engine::IEnumerator AgentPerception::ScanLoop() {
    co_await engine::WaitForSeconds(engine::Random::value());
    engine::WaitForSeconds pause(scanInterval);
    while (agent && agent->IsActive()) {
        Scan(false);
        co_await pause;
    }
}

engine::IEnumerator AgentPerception::ChooseLoop() {
    co_await engine::WaitForSeconds(engine::Random::value());
    while (agent && agent->IsActive()) {
        co_await engine::WaitForSeconds(alert ? alertRetargetInterval : calmRetargetInterval);
        if (!agent || !agent->IsActive()) break;
        ChooseTarget();
    }
}

engine::IEnumerator AgentPerception::HearingCooldown() {
    canHear = false;
    co_await engine::WaitForSeconds(hearingCooldown);
    canHear = true;
}

engine::Vector3 AgentPerception::SightOriginPosition() const {
    if (engine::Transform* origin = sightOrigin.get()) return origin->position();
    return transform()->position();
}

}  // namespace ai
