#include "ai/tactical/AgentTargetRegistry.h"

#include <algorithm>
#include <string>

#include "ai/tactical/AgentNames.h"
#include "ai/tactical/AgentPerception.h"
#include "ai/tactical/CoverNode.h"
#include "ai/tactical/OffMeshLinkMarker.h"
#include "combat/impacts/fp_AgentHooks.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/runtime/FrameHooks.h"

namespace ai {

namespace {

struct Statics {
    engine::Ref<AgentTargetRegistry> instance;
    bool lowDetailMode = false;
};

Statics& Shared() {
    static Statics statics = [] {
        engine::detail::FrameHooks::AddReset(&AgentTargetRegistry::ResetStatics);
        return Statics{};
    }();
    return statics;
}

bool OfTeams(const RegisteredTarget& record, std::span<const int> teams) {
    return std::find(teams.begin(), teams.end(), record.Team) != teams.end();
}

// The owner's health value; a record whose owner or transform is gone is not alive.
bool Alive(const RegisteredTarget& record) {
    const AgentPerception* owner = record.Owner.get();
    return owner && record.Transform && owner->targetWeight >= 0.0f;
}

}  // namespace

void AgentTargetRegistry::Describe(engine::reflection::ClassBuilder<AgentTargetRegistry, engine::MonoBehaviour>& c) {
    using C = AgentTargetRegistry;
    c.field("LastId", &C::LastId);
    c.field("ClaimSeparation", &C::ClaimSeparation);
    c.field("SightLayers", &C::SightLayers);
    c.field("LowDetail", &C::LowDetail);
    c.field("UnreadSetting", &C::UnreadSetting);
}

AgentTargetRegistry* AgentTargetRegistry::Instance() { return Shared().instance.get(); }
bool AgentTargetRegistry::LowDetailMode() { return Shared().lowDetailMode; }
void AgentTargetRegistry::setLowDetailMode(bool value) { Shared().lowDetailMode = value; }

void AgentTargetRegistry::ResetStatics() {
    Statics& s = Shared();
    s.instance = nullptr;
    s.lowDetailMode = false;
}

void AgentTargetRegistry::Awake() {
    Shared().instance = this;
    gameObject()->setTag(std::string(names::kRegistryTag));
    coverNodes_.clear();
    for (engine::GameObject* tagged : engine::GameObject::FindGameObjectsWithTag(names::kCoverNodeTag)) {
        // A tagged object without a node would reach every cover search as a null entry.
        if (CoverNode* node = tagged->GetComponent<CoverNode>())
            coverNodes_.emplace_back(node);
        else
            engine::Debug::LogWarning("AgentTargetRegistry: '" + tagged->name() + "' is tagged " +
                                          std::string(names::kCoverNodeTag) + " but has no CoverNode; skipped",
                                      tagged);
    }
    Shared().lowDetailMode = LowDetail;
    ClaimSeparation *= ClaimSeparation;
    fp::fp_AgentHooks::SetAlertHandler([self = engine::Ref<AgentTargetRegistry>(this)](engine::Vector3 point,
                                                                                      float radius) {
        if (AgentTargetRegistry* registry = self.get()) registry->AlertAgentsInRadius(point, radius);
    });
}

void AgentTargetRegistry::OnDestroy() {
    if (Shared().instance.get() != this) return;
    Shared().instance = nullptr;
    fp::fp_AgentHooks::SetAlertHandler(nullptr);
}

int AgentTargetRegistry::Register(int team, engine::Transform* targetTransform, AgentPerception* owner) {
    ++LastId;
    ++version_;
    Targets.push_back(RegisteredTarget{LastId, team, targetTransform, owner});
    RefreshEnemies();
    return LastId;
}

void AgentTargetRegistry::Unregister(int id) {
    if (Targets.empty()) return;
    auto found = std::find_if(Targets.begin(), Targets.end(), [id](const RegisteredTarget& record) {
        const AgentPerception* owner = record.Owner.get();
        return owner && owner->registryId == id;
    });
    if (found == Targets.end()) return;
    ++version_;
    Targets.erase(found);
    RefreshEnemies();
}

void AgentTargetRegistry::SetTeam(int id, int team, bool refresh) {
    for (RegisteredTarget& record : Targets)
        if (record.Id == id) record.Team = team;
    ++version_;
    if (refresh) RefreshEnemies();
}

void AgentTargetRegistry::RefreshEnemies() {
    // An owner that registers from inside SetEnemies refreshes with buffers of its own.
    std::vector<RegisteredTarget> nestedEnemies;
    std::vector<int> nestedTeams;
    const bool outer = refreshDepth_ == 0;
    std::vector<RegisteredTarget>& enemies = outer ? enemyBuffer_ : nestedEnemies;
    std::vector<int>& askedTeams = outer ? askedTeams_ : nestedTeams;
    ++refreshDepth_;
    // Owners of one side share their enemy teams: the query is asked again only for other teams
    // or after the records changed under an owner's SetEnemies.
    bool asked = false;
    std::uint64_t askedVersion = 0;
    for (std::size_t i = 0; i < Targets.size(); ++i) {
        engine::Ref<AgentPerception> owner = Targets[i].Owner;
        if (!owner) continue;
        const std::vector<int>& teams = owner->enemyTeams;
        if (!asked || askedVersion != version_ || teams != askedTeams) {
            GetTargetsOfTeams(teams, enemies);
            askedTeams.assign(teams.begin(), teams.end());
            askedVersion = version_;
            asked = true;
        }
        owner->SetEnemies(enemies);
    }
    --refreshDepth_;
}

std::vector<RegisteredTarget> AgentTargetRegistry::GetTargetsOfTeams(std::span<const int> teams) const {
    std::vector<RegisteredTarget> out;
    GetTargetsOfTeams(teams, out);
    return out;
}

void AgentTargetRegistry::GetTargetsOfTeams(std::span<const int> teams, std::vector<RegisteredTarget>& out) const {
    out.clear();
    for (const RegisteredTarget& record : Targets)
        if (OfTeams(record, teams) && Alive(record)) out.push_back(record);
}

std::vector<engine::Transform*> AgentTargetRegistry::GetTargetTransforms(std::span<const int> teams) const {
    std::vector<engine::Transform*> out;
    for (const RegisteredTarget& record : Targets)
        if (OfTeams(record, teams) && Alive(record)) out.push_back(record.Transform.get());
    return out;
}

bool AgentTargetRegistry::InRadius(const RegisteredTarget& record, float radiusSqr, engine::Vector3 point) const {
    const engine::Transform* t = record.Transform.get();
    return t && (t->position() - point).sqrMagnitude() < radiusSqr;
}

std::vector<RegisteredTarget> AgentTargetRegistry::FindTargetsInRadius(std::span<const int> teams, float radius,
                                                                       engine::Vector3 point) const {
    std::vector<RegisteredTarget> out;
    FindTargetsInRadius(teams, radius, point, out);
    return out;
}

void AgentTargetRegistry::FindTargetsInRadius(std::span<const int> teams, float radius, engine::Vector3 point,
                                              std::vector<RegisteredTarget>& out) const {
    out.clear();
    const float radiusSqr = radius * radius;
    for (const RegisteredTarget& record : Targets)
        if (OfTeams(record, teams) && Alive(record) && InRadius(record, radiusSqr, point)) out.push_back(record);
}

bool AgentTargetRegistry::AnyTargetInRadius(std::span<const int> teams, float radius, engine::Vector3 point) const {
    const float radiusSqr = radius * radius;
    return std::any_of(Targets.begin(), Targets.end(), [&](const RegisteredTarget& record) {
        return OfTeams(record, teams) && Alive(record) && InRadius(record, radiusSqr, point);
    });
}

void AgentTargetRegistry::AlertAgentsInRadius(engine::Vector3 point, float radius) {
    // The hearers are gathered first: a hearer may register or leave while it hears.
    std::vector<engine::Ref<AgentPerception>> nested;
    std::vector<engine::Ref<AgentPerception>>& hearers = alertDepth_ == 0 ? hearers_ : nested;
    hearers.clear();
    const float radiusSqr = radius * radius;
    for (const RegisteredTarget& record : Targets)
        if (record.Owner && InRadius(record, radiusSqr, point)) hearers.push_back(record.Owner);
    ++alertDepth_;
    for (const engine::Ref<AgentPerception>& hearer : hearers)
        if (AgentPerception* p = hearer.get()) p->HearNoise(point);
    --alertDepth_;
}

void AgentTargetRegistry::AlertTeamsInRadius(std::span<const int> teams, engine::Vector3 point, float radius) {
    std::vector<engine::Ref<AgentPerception>> nested;
    std::vector<engine::Ref<AgentPerception>>& hearers = alertDepth_ == 0 ? hearers_ : nested;
    hearers.clear();
    const float radiusSqr = radius * radius;
    for (const RegisteredTarget& record : Targets)
        if (record.Owner && OfTeams(record, teams) && InRadius(record, radiusSqr, point))
            hearers.push_back(record.Owner);
    ++alertDepth_;
    for (const engine::Ref<AgentPerception>& hearer : hearers)
        if (AgentPerception* p = hearer.get()) p->HearNoise(point);
    --alertDepth_;
}

bool AgentTargetRegistry::IsPositionClaimed(engine::Vector3 position) const {
    return std::any_of(ClaimedPositions.begin(), ClaimedPositions.end(), [&](engine::Vector3 claimed) {
        return (claimed - position).sqrMagnitude() < ClaimSeparation;
    });
}

void AgentTargetRegistry::ReleasePosition(engine::Vector3 position) {
    auto found = std::find_if(ClaimedPositions.begin(), ClaimedPositions.end(), [&](engine::Vector3 claimed) {
        return claimed.x == position.x && claimed.y == position.y && claimed.z == position.z;
    });
    if (found != ClaimedPositions.end()) ClaimedPositions.erase(found);
}

void AgentTargetRegistry::AddLinkMarker(OffMeshLinkMarker* marker) { LinkMarkers.emplace_back(marker); }

bool AgentTargetRegistry::FindNearestLinkMarker(engine::Vector3 point, OffMeshLinkMarker*& marker) const {
    OffMeshLinkMarker* best = nullptr;
    float bestDistance = 1e12f;
    for (const engine::Ref<OffMeshLinkMarker>& ref : LinkMarkers) {
        OffMeshLinkMarker* candidate = ref.get();
        if (!candidate) continue;
        if (!best) best = candidate;
        const float distance = (candidate->startPosition - point).magnitude();
        if (distance < bestDistance) {
            bestDistance = distance;
            best = candidate;
        }
    }
    if (!best) return false;
    marker = best;
    return true;
}

}  // namespace ai
