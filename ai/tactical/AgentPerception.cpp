#include "ai/tactical/AgentPerception.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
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
        JoinRegistry(*registry);
    } else {
        // Objects wake in the order they were made: the registry may still come.
        engine::Debug::LogWarning("AgentPerception on '" + name() +
                                      "': no AgentTargetRegistry in the scene yet; it registers when one wakes",
                                  this);
        AgentTargetRegistry::AwaitRegistry(this);
    }
    if (AgentCore* core = agent.get()) core->SetPerception(this);
}

void AgentPerception::JoinRegistry(AgentTargetRegistry& registry) {
    if (registered_) return;
    sightMask = registry.SightMask();
    registryId = registry.Register(team, eye.get(), this);
    registered_ = true;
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
    leftEnemies_.clear();  // the whole list says who is left
    candidates.assign(enemies.begin(), enemies.end());  // keeps its room: no allocation once grown
    if (enemies.empty()) {
        if (AgentCore* core = agent.get()) core->LoseTarget();
        alert = false;
    }
    for (std::size_t i = knownTargets.size(); i-- > 0;) {
        const int id = knownTargets[i].Id;
        const bool offered = std::any_of(enemies.begin(), enemies.end(),
                                         [id](const RegisteredTarget& e) { return e.Id == id; });
        if (!offered) DropKnown(i);
    }
}

void AgentPerception::AddEnemy(const RegisteredTarget& enemy) {
    // Ids grow with registration: the list stays in registration order.
    auto at = std::lower_bound(candidates.begin(), candidates.end(), enemy.Id,
                               [](const RegisteredTarget& c, int id) { return c.Id < id; });
    if (at != candidates.end() && at->Id == enemy.Id)
        *at = enemy;
    else
        candidates.insert(at, enemy);
}

void AgentPerception::RemoveEnemy(int id) {
    // In registration order the id is found by halving; a list set by hand is searched through.
    auto at = std::lower_bound(candidates.begin(), candidates.end(), id,
                               [](const RegisteredTarget& c, int wanted) { return c.Id < wanted; });
    if (at == candidates.end() || at->Id != id)
        at = std::find_if(candidates.begin(), candidates.end(), [id](const RegisteredTarget& c) { return c.Id == id; });
    // A leave touches every enemy's lists: each takes it out at its next look, unless it was the last.
    if (at != candidates.end() && std::find(leftEnemies_.begin(), leftEnemies_.end(), id) == leftEnemies_.end())
        leftEnemies_.push_back(id);
    if (EnemyCount() > 0) return;
    SettleEnemies();
    if (AgentCore* core = agent.get()) core->LoseTarget();
    alert = false;
}

void AgentPerception::SettleEnemies() {
    if (leftEnemies_.empty()) return;
    std::sort(leftEnemies_.begin(), leftEnemies_.end());
    const auto left = [this](int id) { return std::binary_search(leftEnemies_.begin(), leftEnemies_.end(), id); };
    candidates.erase(std::remove_if(candidates.begin(), candidates.end(),
                                    [&](const RegisteredTarget& c) { return left(c.Id); }),
                     candidates.end());
    for (std::size_t i = knownTargets.size(); i-- > 0;)
        if (left(knownTargets[i].Id)) DropKnown(i);
    leftEnemies_.clear();
}

void AgentPerception::DropKnown(std::size_t index) {
    const int id = knownTargets[index].Id;
    knownTargets.erase(knownTargets.begin() + static_cast<std::ptrdiff_t>(index));
    lastKnownPositions.erase(lastKnownPositions.begin() + static_cast<std::ptrdiff_t>(index));
    knownIds.erase(std::remove(knownIds.begin(), knownIds.end(), id), knownIds.end());
}

void AgentPerception::Scan(bool ignoreFieldOfView) {
    engine::Transform* origin = sightOrigin.get();
    if (!origin) return;
    SettleEnemies();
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
    std::vector<int> nestedKnown;
    const bool outermost = scanDepth_ == 0;
    std::vector<int>& known = outermost ? knownSorted_ : nestedKnown;
    // The outermost scan's sorted copy holds while the known ids are as the last one left them.
    if (!outermost || knownIds != knownSortedFrom_) {
        known.assign(knownIds.begin(), knownIds.end());
        std::sort(known.begin(), known.end());
    }
    ++scanDepth_;
    const std::uint64_t outerPass = scanPass_;
    scanPass_ = ++scanCount_;
    // While nothing has moved since the pass began, a sighting's line is the one a choice would cast.
    const std::uint64_t poses = engine::Transform::changeCount();
    const std::uint64_t layers = engine::GameObject::layerChangeCount();
    // The candidates come in registration order, ids rising: the search for each goes on from the
    // last one's place in the sorted known ids (from the start when an id falls or the ids change).
    std::size_t searchFrom = 0;
    int lastId = std::numeric_limits<int>::min();
    for (const RegisteredTarget& candidate : seen) {
        // A known target would be ignored when seen: neither its angle nor its line matters.
        if (candidate.Id < lastId) searchFrom = 0;
        lastId = candidate.Id;
        const auto at =
            std::lower_bound(known.begin() + static_cast<std::ptrdiff_t>(searchFrom), known.end(), candidate.Id);
        searchFrom = static_cast<std::size_t>(at - known.begin());
        if (at != known.end() && *at == candidate.Id) continue;
        const engine::Transform* t = candidate.Transform.get();
        if (!t) continue;
        const engine::Vector3 to = t->position();
        if (!ignoreFieldOfView && engine::Vector3::Angle(forward, to - from) >= halfFieldOfView) continue;
        if ((to - from).sqrMagnitude() >= sightRange) continue;
        if (engine::Physics::Linecast(from, to, sightMask)) continue;
        const std::size_t knownBefore = knownIds.size();
        const bool unmoved = poses == engine::Transform::changeCount() && layers == engine::GameObject::layerChangeCount();
        seenNow_ = unmoved ? candidate.Id : 0;
        AddVisibleTarget(candidate);
        seenNow_ = 0;
        // Only the sighting's own id was added: the sorted copy takes it by one insertion.
        if (knownIds.size() == knownBefore + 1 && knownIds.back() == candidate.Id) {
            known.insert(std::upper_bound(known.begin(), known.end(), candidate.Id), candidate.Id);
        } else {
            known.assign(knownIds.begin(), knownIds.end());
            std::sort(known.begin(), known.end());
        }
        searchFrom = 0;
    }
    scanPass_ = outerPass;
    --scanDepth_;
    if (outermost) knownSortedFrom_.assign(knownIds.begin(), knownIds.end());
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

void AgentPerception::PrepareSightLines() {
    // Within one scan pass, when no transform and no layer changed since the last choice cast its
    // lines, nothing they pass has moved: those lines hold again, and the sighting's own line is
    // the one the scan has just cast. Every other line is cast when it is first needed.
    const std::uint64_t poses = engine::Transform::changeCount();
    const std::uint64_t layers = engine::GameObject::layerChangeCount();
    const bool reuse = scanPass_ != 0 && memoPass_ == scanPass_ && memoPoses_ == poses && memoLayers_ == layers;
    sightLines_.assign(knownTargets.size(), kLineUncast);
    if (reuse) {
        // The known list loses and gains entries without reordering: the memo matches by id.
        std::size_t memo = 0;
        for (std::size_t i = 0; i < knownTargets.size(); ++i) {
            const int id = knownTargets[i].Id;
            for (std::size_t m = memo; m < memoIds_.size(); ++m)
                if (memoIds_[m] == id) {
                    sightLines_[i] = memoLines_[m];
                    memo = m + 1;
                    break;
                }
            if (sightLines_[i] == kLineUncast && id == seenNow_) sightLines_[i] = kLineClear;
        }
    }
    memoPoses_ = poses;
    memoLayers_ = layers;
}

bool AgentPerception::LineClear(std::size_t index) {
    if (sightLines_[index] == kLineUncast) {
        const engine::Transform* t = knownTargets[index].Transform.get();
        sightLines_[index] = t && Visible(*t) ? kLineClear : kLineBlocked;
    }
    return sightLines_[index] == kLineClear;
}

float AgentPerception::WeightOf(const RegisteredTarget& target) {
    if (!target.Transform) return std::numeric_limits<float>::quiet_NaN();
    const AgentPerception* other = target.Owner.get();
    return other ? other->targetWeight : -std::numeric_limits<float>::infinity();
}

void AgentPerception::KeepSightLines(const RegisteredTarget* choice) {
    memoPass_ = scanPass_;
    // Only a later sighting of the same scan pass reads the memo: outside a pass it is never read.
    if (scanPass_ == 0) return;
    memoIds_.resize(knownTargets.size());
    memoWeights_.resize(knownTargets.size());
    for (std::size_t i = 0; i < knownTargets.size(); ++i) {
        memoIds_[i] = knownTargets[i].Id;
        memoWeights_[i] = WeightOf(knownTargets[i]);
    }
    memoLines_.assign(sightLines_.begin(), sightLines_.end());
    memoChoice_ = choice ? static_cast<std::size_t>(choice - knownTargets.data()) : knownTargets.size();
}

bool AgentPerception::FollowOnChoice(const RegisteredTarget*& choice) {
    // The next sighting of the same scan pass, nothing moved since the last choice: every known
    // target but the new one is where the last choice left it (forgetting would change nothing),
    // so the choice stays, unless the new one, seen, scores lower than a seen choice.
    const std::size_t count = knownTargets.size();
    if (scanPass_ == 0 || memoPass_ != scanPass_ || count != memoIds_.size() + 1 || seenNow_ == 0 ||
        knownTargets.back().Id != seenNow_ || memoPoses_ != engine::Transform::changeCount() ||
        memoLayers_ != engine::GameObject::layerChangeCount() || lastKnownPositions.size() != count)
        return false;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        const float weight = WeightOf(knownTargets[i]);
        if (knownTargets[i].Id != memoIds_[i] || std::memcmp(&weight, &memoWeights_[i], sizeof weight) != 0)
            return false;
    }
    const std::size_t seen = count - 1;
    sightLines_.assign(memoLines_.begin(), memoLines_.end());
    sightLines_.push_back(kLineClear);
    const bool keep = memoChoice_ < seen && sightLines_[memoChoice_] == kLineClear &&
                      !(Score(knownTargets[seen]) < Score(knownTargets[memoChoice_]));
    choice = &knownTargets[keep ? memoChoice_ : seen];
    return true;
}

void AgentPerception::Forget() {
    for (std::size_t i = 0; i < knownTargets.size();) {
        const engine::Transform* t = knownTargets[i].Transform.get();
        if (!t) {
            ++i;
            continue;
        }
        const engine::Vector3 position = t->position();
        // Where it was last seen, seen or hidden it stays known there: its line changes nothing.
        const engine::Vector3& last = lastKnownPositions[i];
        if (std::memcmp(&position, &last, sizeof position) == 0) {
            ++i;
            continue;
        }
        if (LineClear(i)) {
            lastKnownPositions[i] = position;
        } else if (engine::Vector3::Distance(position, last) > forgetDistance) {
            knownTargets.erase(knownTargets.begin() + static_cast<std::ptrdiff_t>(i));
            lastKnownPositions.erase(lastKnownPositions.begin() + static_cast<std::ptrdiff_t>(i));
            sightLines_.erase(sightLines_.begin() + static_cast<std::ptrdiff_t>(i));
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

const RegisteredTarget* AgentPerception::PickKnown() {
    // The visible target of the smallest score, the first of the list on a tie; with none
    // visible, the last of the list. Lines are cast in the order of the scores, up to the first
    // clear one.
    ranking_.clear();
    bool unordered = false;
    std::size_t last = knownTargets.size();
    for (std::size_t i = 0; i < knownTargets.size(); ++i) {
        if (!knownTargets[i].Transform) continue;
        const float score = Score(knownTargets[i]);
        unordered = unordered || std::isnan(score);
        ranking_.emplace_back(score, i);
        last = i;
    }
    if (unordered) {
        // No order to rank by: the list is walked as it stands, every line cast.
        const RegisteredTarget* choice = nullptr;
        bool choiceVisible = false;
        float best = 0.0f;
        for (const auto& [score, i] : ranking_) {
            if (LineClear(i)) {
                if (!choiceVisible || score < best) {
                    choice = &knownTargets[i];
                    best = score;
                    choiceVisible = true;
                }
            } else if (!choiceVisible) {
                choice = &knownTargets[i];
            }
        }
        return choice;
    }
    std::sort(ranking_.begin(), ranking_.end());
    for (const auto& [score, i] : ranking_)
        if (LineClear(i)) return &knownTargets[i];
    return last < knownTargets.size() ? &knownTargets[last] : nullptr;
}

void AgentPerception::ChooseTarget() {
    if (!sightOrigin || !eye) return;
    SettleEnemies();
    currentTarget = RegisteredTarget{};
    const RegisteredTarget* choice = nullptr;
    if (!FollowOnChoice(choice)) {
        PrepareSightLines();
        Forget();
        choice = PickKnown();
    }
    KeepSightLines(choice);
    if (choice) {
        currentTarget = *choice;
        if (AgentTargetRegistry* registry = AgentTargetRegistry::Instance()) {
            const engine::Vector3 point = currentTarget.Transform->position();
            if (!RepeatsAlert(*registry, point)) {
                // Its own team is usually an ally team: the alert must not send it to investigate
                // its own sighting (and leave it deaf).
                const bool couldHear = canHear;
                canHear = false;
                const bool plain = registry->AlertTeamsInRadius(allyTeams, point, allyAlertRadius);
                canHear = couldHear;
                KeepAlert(*registry, point, plain);
            }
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

bool AgentPerception::RepeatsAlert(const AgentTargetRegistry& registry, engine::Vector3 point) const {
    // Within one scan pass, the same alert again, nothing moved and no record changed: each ally
    // it reaches heard it already and is deaf or alerted now, so it would hear nothing (a hearer
    // of another class might, and then the alert is always sent).
    const LastAlert& a = lastAlert_;
    return scanPass_ != 0 && a.pass == scanPass_ && a.plain && a.version == registry.Version() &&
           a.poses == engine::Transform::changeCount() && a.radius == allyAlertRadius &&
           std::memcmp(&a.point, &point, sizeof point) == 0 && a.teams == allyTeams;
}

void AgentPerception::KeepAlert(const AgentTargetRegistry& registry, engine::Vector3 point, bool plain) {
    lastAlert_.pass = scanPass_;
    lastAlert_.plain = plain;
    lastAlert_.version = registry.Version();
    lastAlert_.poses = engine::Transform::changeCount();
    lastAlert_.radius = allyAlertRadius;
    lastAlert_.point = point;
    lastAlert_.teams.assign(allyTeams.begin(), allyTeams.end());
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
