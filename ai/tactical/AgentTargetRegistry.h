#pragma once
// The scene-wide service of the tactical AI: every combatant by team, the cover nodes of the
// level, the cover positions agents have taken and the off-mesh link markers. No per-frame work:
// everything happens when a target registers, leaves or changes team, or when a query is asked.
//
// Radius tests compare squared distances strictly (a target exactly on the radius is outside);
// a record is alive while its owner's `targetWeight` is at least 0, and a record whose transform
// or owner is gone counts as neither alive nor present. Queries walk the records in registration
// order. The forms taking an output vector reuse its room, so a caller's buffer makes them
// allocation-free. Awake installs the registry as the bullets' alert hook; destroying it (and the
// engine's reset) removes it.

#include <cstdint>
#include <span>
#include <vector>

#include "ai/tactical/RegisteredTarget.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace ai {

class AgentPerception;
class CoverNode;
class OffMeshLinkMarker;

class AgentTargetRegistry : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentTargetRegistry, engine::MonoBehaviour>& c);

    // The registry of the scene, from its Awake on; null before and after.
    static AgentTargetRegistry* Instance();
    // Copied from the inspector switch in Awake: costlier AI searches are skipped.
    static bool LowDetailMode();
    static void setLowDetailMode(bool value);
    // Instance and LowDetailMode back to none and false, nobody waiting (the engine's reset runs it).
    static void ResetStatics();
    // A perception that woke before any registry: it registers with the next registry to wake.
    static void AwaitRegistry(AgentPerception* perception);

    void Awake() override;
    void OnDestroy() override;

    // A new id (from 1, never reused), the record appended, every owner's enemies brought up to
    // date: those whose enemy teams hold the new record get it, the new owner its whole list.
    int Register(int team, engine::Transform* targetTransform, AgentPerception* owner);
    // Removes the first record whose owner holds the id and takes it out of every enemy list; an
    // unknown id changes nothing.
    void Unregister(int id);
    // With `refresh`, the enemy lists follow the record into its new team at once; without, they
    // are brought up to date by the next change.
    void SetTeam(int id, int team, bool refresh = true);
    // Each owner gets the alive records of its enemy teams. Allocates nothing once its buffer grew.
    // A change to one record (a join, a leave, a team) updates the lists by that record alone, as
    // this would have left them; the whole refresh runs only when a record's alive state or team
    // changed behind the registry's back (or a list was set by hand), and when asked for.
    void RefreshEnemies();

    std::vector<RegisteredTarget> GetTargetsOfTeams(std::span<const int> teams) const;
    void GetTargetsOfTeams(std::span<const int> teams, std::vector<RegisteredTarget>& out) const;
    std::vector<engine::Transform*> GetTargetTransforms(std::span<const int> teams) const;
    std::vector<RegisteredTarget> FindTargetsInRadius(std::span<const int> teams, float radius,
                                                      engine::Vector3 point) const;
    void FindTargetsInRadius(std::span<const int> teams, float radius, engine::Vector3 point,
                             std::vector<RegisteredTarget>& out) const;
    bool AnyTargetInRadius(std::span<const int> teams, float radius, engine::Vector3 point) const;
    std::vector<RegisteredTarget> GetAllTargets() const { return Targets; }
    // Every record within the radius, of any team, alive or dead, hears the point.
    void AlertAgentsInRadius(engine::Vector3 point, float radius);
    // The records of the teams within the radius hear the point (no alive test). True when every
    // hearer was a plain AgentPerception, whose hearing leaves it deaf or alerted.
    bool AlertTeamsInRadius(std::span<const int> teams, engine::Vector3 point, float radius);
    // Counts changes of the records (register, unregister, team).
    std::uint64_t Version() const noexcept { return version_; }

    // Some claimed position lies closer than the claim separation.
    bool IsPositionClaimed(engine::Vector3 position) const;
    void ClaimPosition(engine::Vector3 position) { ClaimedPositions.push_back(position); }
    // Removes the first claimed position equal to it component by component, else nothing.
    void ReleasePosition(engine::Vector3 position);

    const std::vector<engine::Ref<CoverNode>>& CoverNodes() const noexcept { return coverNodes_; }
    int SightMask() const noexcept { return SightLayers.value; }

    void AddLinkMarker(OffMeshLinkMarker* marker);
    // False (marker untouched) without markers; else the nearest, the first registered on a tie.
    bool FindNearestLinkMarker(engine::Vector3 point, OffMeshLinkMarker*& marker) const;

    std::vector<RegisteredTarget> Targets;
    int LastId = 0;
    std::vector<engine::Vector3> ClaimedPositions;
    // Metres in the inspector; its square from Awake on.
    float ClaimSeparation = 3.0f;
    engine::LayerMask SightLayers;
    // The inspector switch behind the static LowDetailMode.
    bool LowDetail = false;
    float UnreadSetting = 3.0f;
    std::vector<engine::Ref<OffMeshLinkMarker>> LinkMarkers;

private:
    bool InRadius(const RegisteredTarget& record, float radiusSqr, engine::Vector3 point) const;

    // What each owner's enemy list was last made from, one per record, in the records' order: the
    // record as it stood then, the owner's enemy teams and the length of the list it was handed.
    struct Listing {
        static constexpr int kTeamsKept = 4;
        int id = 0;
        int team = 0;
        bool alive = false;
        // More enemy teams than kept: the owner's list is made whole at every change.
        int teamCount = -1;
        int teams[kTeamsKept] = {};
        std::size_t enemies = 0;
        bool SameTeams(std::span<const int> now) const;
        void KeepTeams(std::span<const int> now);
    };
    // The listings describe the records as they are (the record at `except` aside).
    bool ListingsHold(std::size_t except) const;
    // One record changed: it was listed for the owners of `oldTeam` while `wasAlive`, and is
    // now as `record` says (listed for its team while `alive`). The owner at `fresh` is new.
    void UpdateEnemies(const RegisteredTarget& record, bool wasAlive, int oldTeam, bool alive, std::size_t fresh);
    // The records' positions, in their order, as their transforms stand now.
    const std::vector<engine::Vector3>& Places();
    // The owners of the records strictly within the radius (of the teams, unless `anyTeam`) hear it.
    bool Alert(std::span<const int> teams, bool anyTeam, engine::Vector3 point, float radius);
    // The owner at `index` gets its whole list.
    void Relist(std::size_t index, AgentPerception& owner, std::vector<RegisteredTarget>& buffer);

    std::vector<engine::Ref<CoverNode>> coverNodes_;
    // Reused by RefreshEnemies and the alerts, so that they allocate nothing once grown.
    std::vector<RegisteredTarget> enemyBuffer_;
    std::vector<int> askedTeams_;
    std::vector<engine::Ref<AgentPerception>> hearers_;
    // Counts changes of the records (register, unregister, team).
    std::uint64_t version_ = 0;
    int refreshDepth_ = 0;
    std::vector<Listing> listings_;
    std::vector<engine::Vector3> places_;
    std::uint64_t placesVersion_ = 0;
    std::uint64_t placesPoses_ = 0;
    bool listingsStale_ = true;
    int alertDepth_ = 0;
};

}  // namespace ai
