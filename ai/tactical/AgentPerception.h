#pragma once
// A target's membership in the registry and, for a soldier, its senses: it registers with a team,
// takes the hostile candidates the registry hands it, looks for them in a view cone with line of
// sight, remembers the ones seen with where they were last seen, forgets those that moved far
// from there, picks the current target for the agent core, hears noises and alerts its allies.
//
// Without an agent core (the player, an objective) it only registers: it can be seen and shot at
// but never scans. The registry reads `targetWeight` (alive while >= 0), `registryId` and
// `enemyTeams`; enemy guns aim their sight checks at `aimPoint`.

#include <span>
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

class AgentPerception : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentPerception, engine::MonoBehaviour>& c);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void SetTeam(int newTeam);
    // The hostile registered targets, in registration order; the registry calls it after every
    // register, unregister and refreshing team change. None left makes the agent lose its
    // target; known targets no longer offered are dropped.
    virtual void SetEnemies(std::span<const RegisteredTarget> enemies);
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
    void Forget();
    bool Visible(const engine::Transform& target) const;
    // The record's owner's weight divides the squared distance; 0 or less ranks last.
    float Score(const RegisteredTarget& target) const;
    bool registered_ = false;
    std::vector<RegisteredTarget> scanBuffer_;
    int scanDepth_ = 0;
};

}  // namespace ai
