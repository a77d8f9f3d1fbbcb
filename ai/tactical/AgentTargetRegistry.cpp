/*
 * Keeps the records of all registered combatants and hands their owners the alive records of their
 * enemy teams. A join, a leave or a team change raises the version, then either patches the
 * owners' lists by that one record or, when the stored listings no longer match the records,
 * rebuilds every list. Owners may call back into the registry while they receive a list, so both
 * passes watch the version and a depth counter, and a disturbed pass leaves the listings stale for
 * the next change to rebuild. Alerts guard against the same kind of re-entry.
 */
#include "ai/tactical/AgentTargetRegistry.h"

#include <algorithm>
#include <limits>
#include <string>
#include <typeinfo>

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
    std::vector<engine::Ref<AgentPerception>> waiting;
};

Statics& Shared() {
    // The initializer runs once, on first use, so the reset is hooked exactly once however often
    // Shared is called.
    static Statics statics = [] {
        engine::detail::FrameHooks::AddReset(&AgentTargetRegistry::ResetStatics);
        return Statics{};
    }();
    return statics;
}

bool OfTeam(int team, std::span<const int> teams) {
    return std::find(teams.begin(), teams.end(), team) != teams.end();
}

bool OfTeams(const RegisteredTarget& record, std::span<const int> teams) { return OfTeam(record.Team, teams); }

// The largest size_t equals no index in use, so passing it as `except` or `fresh` singles out no
// record.
constexpr std::size_t kNone = static_cast<std::size_t>(-1);
// The place of a record without a transform: outside every radius.
constexpr float kNowhere = std::numeric_limits<float>::infinity();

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
    s.waiting.clear();
}

void AgentTargetRegistry::AwaitRegistry(AgentPerception* perception) { Shared().waiting.emplace_back(perception); }

void AgentTargetRegistry::Awake() {
    Shared().instance = this;
    gameObject()->setTag(std::string(names::kRegistryTag));
    coverNodes_.clear();
    // The scan happens only here: a node tagged after this Awake does not show up in CoverNodes().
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
    // Squared in place to match the squared distances of IsPositionClaimed: 3 becomes 9. A value
    // written after Awake has to be squared already.
    ClaimSeparation *= ClaimSeparation;
    // The hook outlives any single call, so it holds a Ref instead of `this`: an alert that
    // arrives once the registry is gone does nothing.
    fp::fp_AgentHooks::SetAlertHandler([self = engine::Ref<AgentTargetRegistry>(this)](engine::Vector3 point,
                                                                                      float radius) {
        if (AgentTargetRegistry* registry = self.get()) registry->AlertAgentsInRadius(point, radius);
    });
    // Those that woke first join now, in the order they woke.
    std::vector<engine::Ref<AgentPerception>> waiting;
    // The list is taken out before the walk, so an AwaitRegistry call made during a join cannot
    // grow the vector being iterated. Joining comes last, when cover nodes, claim separation and
    // alert hook are ready.
    waiting.swap(Shared().waiting);
    for (const engine::Ref<AgentPerception>& ref : waiting)
        if (AgentPerception* perception = ref.get()) perception->JoinRegistry(*this);
}

void AgentTargetRegistry::OnDestroy() {
    // A registry that a later Awake has replaced must not clear the newer one's instance and alert
    // hook.
    if (Shared().instance.get() != this) return;
    Shared().instance = nullptr;
    fp::fp_AgentHooks::SetAlertHandler(nullptr);
}

int AgentTargetRegistry::Register(int team, engine::Transform* targetTransform, AgentPerception* owner) {
    // Asked before the record is appended: afterwards Targets is one longer than listings_ and the
    // answer would be false every time.
    const bool incremental = ListingsHold(kNone);
    const int id = ++LastId;
    ++version_;
    Targets.push_back(RegisteredTarget{id, team, targetTransform, owner});
    if (!incremental) {
        RefreshEnemies();
        return id;
    }
    Listing listing;
    listing.id = id;
    listing.team = team;
    listing.alive = Alive(Targets.back());
    listings_.push_back(listing);
    // A copy, because an owner called during the pass may register another target and make Targets
    // reallocate. The record was listed nowhere before, hence `wasAlive` false, and the last index
    // marks the owner that needs its whole list.
    const RegisteredTarget added = Targets.back();
    UpdateEnemies(added, false, team, listing.alive, Targets.size() - 1);
    return id;
}

void AgentTargetRegistry::Unregister(int id) {
    if (Targets.empty()) return;
    // The match is on the id the owner holds, not on the record's own Id, so a record whose owner
    // is gone is not found here.
    auto found = std::find_if(Targets.begin(), Targets.end(), [id](const RegisteredTarget& record) {
        const AgentPerception* owner = record.Owner.get();
        return owner && owner->registryId == id;
    });
    if (found == Targets.end()) return;
    const auto index = static_cast<std::size_t>(found - Targets.begin());
    // The leaving record is judged by how it was listed: its object may be going already.
    const bool incremental = ListingsHold(index);
    // Copied before the erase, which shifts the later records into this place.
    const RegisteredTarget gone = *found;
    ++version_;
    Targets.erase(found);
    if (!incremental) {
        RefreshEnemies();
        return;
    }
    // Targets has already lost the record but listings_ has not, so `index` still names the
    // leaving one here. Erasing it next brings both vectors back in step before the pass walks
    // them by a common index.
    const Listing was = listings_[index];
    listings_.erase(listings_.begin() + static_cast<std::ptrdiff_t>(index));
    // With `alive` false only a removal can follow from the record itself, and it goes to the
    // owners that listed it under its last listed team.
    UpdateEnemies(RegisteredTarget{gone.Id, was.team, gone.Transform, gone.Owner}, was.alive, was.team, false,
                  kNone);
}

void AgentTargetRegistry::SetTeam(int id, int team, bool refresh) {
    const bool incremental = refresh && ListingsHold(kNone);
    std::size_t changed = kNone;
    int matches = 0;
    int oldTeam = 0;
    for (std::size_t i = 0; i < Targets.size(); ++i) {
        if (Targets[i].Id != id) continue;
        if (matches++ == 0) {
            changed = i;
            oldTeam = Targets[i].Team;
        }
        Targets[i].Team = team;
    }
    ++version_;
    if (!refresh) {
        // Stale listings make the next Register, successful Unregister or refreshing SetTeam
        // rebuild every list, which picks up the team written here.
        listingsStale_ = true;
        return;
    }
    // No match, or several records under one id, cannot be expressed as the change of a single
    // record, so everything is rebuilt.
    if (!incremental || matches != 1) {
        RefreshEnemies();
        return;
    }
    listings_[changed].team = team;
    const RegisteredTarget moved = Targets[changed];
    // Only the team differs between the two states. Moving an alive record from team 1 to 2 adds
    // it for owners hostile to 2 and removes it for those hostile to 1 alone.
    UpdateEnemies(moved, listings_[changed].alive, oldTeam, listings_[changed].alive, kNone);
}

bool AgentTargetRegistry::Listing::SameTeams(std::span<const int> now) const {
    // The order counts: {1, 2} and {2, 1} are taken as different, which costs a whole relist but
    // gives no wrong list. A count of -1 matches nothing.
    return teamCount >= 0 && static_cast<std::size_t>(teamCount) == now.size() &&
           std::equal(now.begin(), now.end(), teams);
}

void AgentTargetRegistry::Listing::KeepTeams(std::span<const int> now) {
    if (now.size() > static_cast<std::size_t>(kTeamsKept)) {
        teamCount = -1;
        return;
    }
    teamCount = static_cast<int>(now.size());
    std::copy(now.begin(), now.end(), teams);
}

bool AgentTargetRegistry::ListingsHold(std::size_t except) const {
    // Inside a running pass the listings are only partly brought up to date, so a nested change
    // has to take the whole refresh.
    if (listingsStale_ || refreshDepth_ != 0 || listings_.size() != Targets.size()) return false;
    for (std::size_t i = 0; i < Targets.size(); ++i) {
        const Listing& listing = listings_[i];
        const RegisteredTarget& record = Targets[i];
        // This comparison catches what went past the registry's methods. If an owner's
        // targetWeight fell from 1 to -1, its listing still says alive while Alive says no, and
        // the caller rebuilds all lists. `except` skips only the alive test; id and team must
        // match for that record too.
        if (listing.id != record.Id || listing.team != record.Team) return false;
        if (i != except && listing.alive != Alive(record)) return false;
    }
    return true;
}

void AgentTargetRegistry::Relist(std::size_t index, AgentPerception& owner, std::vector<RegisteredTarget>& buffer) {
    GetTargetsOfTeams(owner.enemyTeams, buffer);
    listings_[index].KeepTeams(owner.enemyTeams);
    listings_[index].enemies = buffer.size();
    // Handed over last, because SetEnemies may call back into the registry. A refresh nested in it
    // works on buffers of its own and leaves this one intact.
    owner.SetEnemies(buffer);
}

void AgentTargetRegistry::UpdateEnemies(const RegisteredTarget& record, bool wasAlive, int oldTeam, bool alive,
                                        std::size_t fresh) {
    const std::uint64_t startVersion = version_;
    ++refreshDepth_;
    // The loop ends as soon as a callback changes the records: the nested refresh has then served
    // all owners, and going on would apply an outdated change by shifted indices.
    for (std::size_t i = 0; i < Targets.size() && version_ == startVersion; ++i) {
        AgentPerception* owner = Targets[i].Owner.get();
        if (!owner) continue;
        // This reference survives the calls below: while refreshDepth_ is above 0, ListingsHold is
        // false, so no nested change appends to, erases from or resizes listings_.
        Listing& listing = listings_[i];
        const std::vector<int>& teams = owner->enemyTeams;
        // A new owner, one whose enemy teams changed or whose list was set by hand: all of it.
        if (i == fresh || !listing.SameTeams(teams) || owner->EnemyCount() != listing.enemies) {
            Relist(i, *owner, enemyBuffer_);
        } else if (alive && OfTeam(record.Team, teams)) {
            // Also reached for a record the owner already lists, when both its old and its new
            // team are hostile to that owner.
            owner->AddEnemy(record);
        } else if (wasAlive && OfTeam(oldTeam, teams)) {
            // Reached when the record is now dead, gone or of a team that is not hostile, but was
            // on this owner's list before.
            owner->RemoveEnemy(record.Id);
        } else if (listing.enemies == 0) {
            // As a whole refresh would: an owner without enemies hears so at every change.
            owner->SetEnemies({});
        }
        // Read back from the owner, not computed, since the next pass compares this number with
        // EnemyCount to notice a list changed elsewhere.
        listing.enemies = owner->EnemyCount();
    }
    --refreshDepth_;
    // A change made from inside the pass refreshed everything itself and left the listings stale.
}

void AgentTargetRegistry::RefreshEnemies() {
    // An owner that registers from inside SetEnemies refreshes with buffers of its own.
    std::vector<RegisteredTarget> nestedEnemies;
    std::vector<int> nestedTeams;
    const bool outer = refreshDepth_ == 0;
    std::vector<RegisteredTarget>& enemies = outer ? enemyBuffer_ : nestedEnemies;
    std::vector<int>& askedTeams = outer ? askedTeams_ : nestedTeams;
    ++refreshDepth_;
    const std::uint64_t startVersion = version_;
    // Only the outermost pass writes the listings, and it notes all records before the first owner
    // is called.
    if (outer) {
        listings_.resize(Targets.size());
        for (std::size_t i = 0; i < Targets.size(); ++i) {
            listings_[i].id = Targets[i].Id;
            listings_[i].team = Targets[i].Team;
            listings_[i].alive = Alive(Targets[i]);
        }
    }
    // Owners of one side share their enemy teams: the query is asked again only for other teams
    // or after the records changed under an owner's SetEnemies.
    bool asked = false;
    std::uint64_t askedVersion = 0;
    for (std::size_t i = 0; i < Targets.size(); ++i) {
        // Held as a Ref copy, because SetEnemies may change Targets and invalidate a reference
        // into it.
        engine::Ref<AgentPerception> owner = Targets[i].Owner;
        if (!owner) continue;
        const std::vector<int>& teams = owner->enemyTeams;
        // Only the last answer is kept. Owners with enemy teams {2}, {2}, {1} in a row cost two
        // queries, in the order {2}, {1}, {2} three.
        if (!asked || askedVersion != version_ || teams != askedTeams) {
            GetTargetsOfTeams(teams, enemies);
            askedTeams.assign(teams.begin(), teams.end());
            askedVersion = version_;
            asked = true;
        }
        // After a change made by an owner, place i may belong to another record or lie beyond the
        // end of listings_, so nothing more is noted.
        if (outer && version_ == startVersion) {
            listings_[i].KeepTeams(teams);
            listings_[i].enemies = enemies.size();
        }
        owner->SetEnemies(enemies);
    }
    --refreshDepth_;
    // Listings hold only for a pass that nothing changed under.
    listingsStale_ = !outer || version_ != startVersion;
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
    // Alive has already ruled out records whose transform is gone, so no null pointer enters the
    // result.
    for (const RegisteredTarget& record : Targets)
        if (OfTeams(record, teams) && Alive(record)) out.push_back(record.Transform.get());
    return out;
}

bool AgentTargetRegistry::InRadius(const RegisteredTarget& record, float radiusSqr, engine::Vector3 point) const {
    const engine::Transform* t = record.Transform.get();
    // With a radius of 5 the limit is 25: a target 4.9 away (24.01) is inside, one exactly 5 away
    // is not.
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
    // Squaring drops the sign, so a negative radius works like its positive counterpart.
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

const std::vector<engine::Vector3>& AgentTargetRegistry::Places() {
    // Alerts come in bursts (a sighting alerts the allies, each of them may sight and alert in
    // turn) while nothing moves: the records' positions are read once per change of any transform.
    const std::uint64_t poses = engine::Transform::changeCount();
    // The size test catches records added to or removed from the public Targets directly, which
    // leaves version_ unchanged.
    if (placesVersion_ == version_ && placesPoses_ == poses && places_.size() == Targets.size()) return places_;
    places_.resize(Targets.size());
    for (std::size_t i = 0; i < Targets.size(); ++i) {
        const engine::Transform* t = Targets[i].Transform.get();
        places_[i] = t ? t->position() : engine::Vector3(kNowhere, kNowhere, kNowhere);
    }
    placesVersion_ = version_;
    placesPoses_ = poses;
    return places_;
}

bool AgentTargetRegistry::Alert(std::span<const int> teams, bool anyTeam, engine::Vector3 point, float radius) {
    // The hearers are gathered first: a hearer may register or leave while it hears.
    std::vector<engine::Ref<AgentPerception>> nested;
    // HearNoise may raise another alert from inside the loop below. That one gathers into its own
    // vector, as clearing hearers_ would pull the list from under the outer walk.
    std::vector<engine::Ref<AgentPerception>>& hearers = alertDepth_ == 0 ? hearers_ : nested;
    hearers.clear();
    const float radiusSqr = radius * radius;
    const std::vector<engine::Vector3>& places = Places();
    for (std::size_t i = 0; i < Targets.size(); ++i) {
        const RegisteredTarget& record = Targets[i];
        if (!anyTeam && !OfTeams(record, teams)) continue;
        // Negating the less-than also rejects a distance that is not a number. A record without a
        // transform stands at infinity and fails for every radius.
        if (!((places[i] - point).sqrMagnitude() < radiusSqr)) continue;
        // A transform gone since its place was read is out, as the owner that has gone.
        if (record.Owner && record.Transform) hearers.push_back(record.Owner);
    }
    bool plain = true;
    ++alertDepth_;
    for (const engine::Ref<AgentPerception>& hearer : hearers)
        if (AgentPerception* p = hearer.get()) {
            // typeid compares the exact dynamic type, so one hearer of a derived class makes the
            // result false. It is read before HearNoise, which might destroy the hearer. Without
            // hearers the result stays true.
            plain = plain && typeid(*p) == typeid(AgentPerception);
            p->HearNoise(point);
        }
    --alertDepth_;
    return plain;
}

void AgentTargetRegistry::AlertAgentsInRadius(engine::Vector3 point, float radius) { Alert({}, true, point, radius); }

bool AgentTargetRegistry::AlertTeamsInRadius(std::span<const int> teams, engine::Vector3 point, float radius) {
    return Alert(teams, false, point, radius);
}

bool AgentTargetRegistry::IsPositionClaimed(engine::Vector3 position) const {
    return std::any_of(ClaimedPositions.begin(), ClaimedPositions.end(), [&](engine::Vector3 claimed) {
        return (claimed - position).sqrMagnitude() < ClaimSeparation;
    });
}

void AgentTargetRegistry::ReleasePosition(engine::Vector3 position) {
    auto found = std::find_if(ClaimedPositions.begin(), ClaimedPositions.end(), [&](engine::Vector3 claimed) {
        // Exact equality: the caller has to pass the very value it claimed, as a nearby one
        // releases nothing. Claims are not merged, so a position claimed twice needs two releases.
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
        // The first live marker is taken up front, so one is returned even if all lie beyond the
        // starting distance of 1e12.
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
