#pragma once
// A target's membership in the registry and, for a soldier, its senses: it registers with a team,
// takes the hostile candidates the registry hands it, looks for them in a view cone with line of
// sight, remembers the ones seen with where they were last seen, forgets those that moved far
// from there, picks the current target for the agent core, hears noises and alerts its allies.
//
// Without an agent core (the player, an objective) it only registers: it can be seen and shot at
// but never scans. The registry reads `targetWeight` (alive while >= 0), `registryId` and
// `enemyTeams`; enemy guns aim their sight checks at `aimPoint`.

#include <cstdint>
#include <span>
#include <utility>
#include <vector>

#include "ai/tactical/RegisteredTarget.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Value.h"

namespace ai {

class AgentCore;
class AgentTargetRegistry;

class AgentPerception : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentPerception, engine::MonoBehaviour>& c);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Registers with the registry and takes its sight mask, once (the registry calls it for a
    // perception that woke before it).
    void JoinRegistry(AgentTargetRegistry& registry);
    void SetTeam(int newTeam);
    // The hostile registered targets, in registration order; the registry calls it after every
    // register, unregister and refreshing team change. None left makes the agent lose its
    // target; known targets no longer offered are dropped.
    virtual void SetEnemies(std::span<const RegisteredTarget> enemies);
    // The registry's updates by one record, each leaving the lists as SetEnemies with the whole
    // new list would: the record enters the candidates in registration order (or replaces its
    // older copy); or it leaves them, a known target with its id is dropped, and none left makes
    // the agent lose its target.
    virtual void AddEnemy(const RegisteredTarget& enemy);
    virtual void RemoveEnemy(int id);
    // A removal is applied to the lists at the perception's next scan or choice (at once when it
    // leaves no enemy): read the candidates through here, or settle first, to see it.
    const std::vector<RegisteredTarget>& Candidates() {
        SettleEnemies();
        return candidates;
    }
    void SettleEnemies();
    // The candidates once the removals are applied.
    std::size_t EnemyCount() const noexcept { return candidates.size() - leftEnemies_.size(); }
    // Every candidate in the view cone (or all round) within sight range and with a clear line
    // becomes known.
    void Scan(bool ignoreFieldOfView);
    // A noise at the point (the registry's alerts): a calm agent looks all round, starts its
    // core's HearNoise routine and walks at its investigate speed; then it is deaf for
    // `hearingCooldown` seconds.
    virtual void HearNoise(engine::Vector3 position);
    void OnGrenadeWarning(engine::Transform* grenade, float radius);
    bool TryAmbushOrder(engine::Transform* destination, engine::reflection::Value arrivalData,
                        engine::reflection::Value orderData, bool onlyWhenAlerted, float arrivalValue = 1.0f);
    void ForwardMessage(float value);
    void ResetAlert() noexcept { alert = false; }
    void ChooseTarget();
    // Where sight tests start: `sightOrigin`, else the own position.
    virtual engine::Vector3 SightOriginPosition() const;

    engine::IEnumerator ScanLoop();
    engine::IEnumerator ChooseLoop();
    engine::IEnumerator HearingCooldown();

    engine::Ref<engine::Transform> eye;
    engine::Ref<engine::Transform> aimPoint;
    // Others divide their squared distance by it when ranking; below 0 marks a dead target.
    float targetWeight = 1.0f;
    engine::Ref<AgentCore> agent;
    engine::Ref<engine::GameObject> owner;
    int registryId = 0;
    int team = 0;
    std::vector<int> allyTeams;
    std::vector<int> enemyTeams;
    std::vector<RegisteredTarget> knownTargets;
    int unreadCount = 15;
    std::vector<int> knownIds;
    std::vector<RegisteredTarget> candidates;
    float alertRetargetInterval = 7.0f;
    float calmRetargetInterval = 12.0f;
    float scanInterval = 0.5f;
    // The chosen enemy; its Owner is null while there is none.
    RegisteredTarget currentTarget;
    float allyAlertRadius = 50.0f;
    float hearingCooldown = 15.0f;
    bool canHear = true;
    float unreadFloat = 3.0f;
    engine::Ref<engine::Transform> sightOrigin;
    float halfFieldOfView = 65.0f;
    float fieldOfView = 130.0f;
    bool drawViewCone = false;
    // Copied from the registry in Awake.
    int sightMask = 0;
    bool acceptsAmbushOrders = false;
    // Metres in the inspector; its square from Awake on.
    float sightRange = 9999.0f;
    bool unregisterOnDestroy = true;
    std::vector<engine::Vector3> lastKnownPositions;
    float forgetDistance = 35.0f;
    bool alert = false;

private:
    void AddVisibleTarget(const RegisteredTarget& target);
    // The known target at `index` goes with its last known position and its id.
    void DropKnown(std::size_t index);
    void Forget();
    bool Visible(const engine::Transform& target) const;
    // Sets sightLines_ up, one per known target, from what this scan pass already cast.
    void PrepareSightLines();
    // Whether the known target's line from the sight origin is clear, cast once per choice.
    bool LineClear(std::size_t index);
    // Keeps this choice's lines (and the choice) for the next choice of the scan pass.
    void KeepSightLines(const RegisteredTarget* choice);
    // The choice after one more sighting in the same scan pass, when nothing else changed.
    bool FollowOnChoice(const RegisteredTarget*& choice);
    // Whether the ally alert at the point would repeat the last one of this scan pass to no effect.
    bool RepeatsAlert(const AgentTargetRegistry& registry, engine::Vector3 point) const;
    void KeepAlert(const AgentTargetRegistry& registry, engine::Vector3 point, bool plain);
    // The target's weight as the ranking sees it, or a mark for a target gone or without owner.
    static float WeightOf(const RegisteredTarget& target);
    // The known target the choice falls on (none without known targets).
    const RegisteredTarget* PickKnown();
    // The record's owner's weight divides the squared distance; 0 or less ranks last.
    float Score(const RegisteredTarget& target) const;
    bool registered_ = false;
    // Ids of candidates that left, not yet taken out of the lists.
    std::vector<int> leftEnemies_;
    std::vector<RegisteredTarget> scanBuffer_;
    std::vector<int> knownSorted_;
    std::vector<int> knownSortedFrom_;  // the known ids knownSorted_ was last sorted from
    int scanDepth_ = 0;
    // The scan pass running now (0 outside a scan) and the count of passes begun.
    std::uint64_t scanPass_ = 0;
    std::uint64_t scanCount_ = 0;
    // The candidate the running scan has just seen (its line is clear).
    int seenNow_ = 0;
    static constexpr char kLineUncast = 0;
    static constexpr char kLineClear = 1;
    static constexpr char kLineBlocked = 2;
    std::vector<char> sightLines_;
    std::vector<std::pair<float, std::size_t>> ranking_;
    // The lines of the last choice: its scan pass, the transform and layer change counts they
    // were cast at, and the known ids they belong to.
    std::uint64_t memoPass_ = 0;
    std::uint64_t memoPoses_ = 0;
    std::uint64_t memoLayers_ = 0;
    std::vector<int> memoIds_;
    std::vector<char> memoLines_;
    std::vector<float> memoWeights_;
    // The last ally alert: its scan pass, whether all its hearers were plain perceptions, the
    // registry's version and the transforms' change count then, its radius, point and teams.
    struct LastAlert {
        std::uint64_t pass = 0;
        bool plain = false;
        std::uint64_t version = 0;
        std::uint64_t poses = 0;
        float radius = 0.0f;
        engine::Vector3 point;
        std::vector<int> teams;
    };
    LastAlert lastAlert_;
    std::size_t memoChoice_ = 0;
};

}  // namespace ai
