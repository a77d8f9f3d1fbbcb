#pragma once
// The brain of one tactical soldier: its state (alerted or calm, target, cover, melee, sprint,
// side-step, special actions), the one behaviour that runs, and the tuning every behaviour reads.
// The core creates most behaviours itself (AgentBehaviourKind.h), installs one as current, ticks
// it every frame and thinks every ThinkInterval (LowDetailThinkInterval in the registry's low
// detail mode). Senses, gun, voice and health call in from outside: SetTarget, LoseTarget,
// Alert, HearNoise, Evade, ThrowGrenade, Die, SetOverrideBehaviour.
//
// A forced behaviour (kinds 3, 6, 10, 12 locked; 7, 13, 14 not) replaces the current one; while
// selection is locked nothing else replaces it, and when it ends Update notices the missing
// behaviour and selects again. The mover is required; gun, voice, aim and driver are optional.
//
// Die, and a destruction without it (a script, a kill volume), end the soldier once: every
// behaviour stops (cover and claims go back, a held grenade drops) and the spawner is told.

#include <vector>

#include "ai/tactical/AgentBehaviourKind.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Value.h"

namespace ai {

class AgentAimController;
class AgentAnimationDriver;
class AgentBehaviourBase;
class AgentGun;
class AgentMover;
class AgentPerception;
class AgentVoice;
class CoverFinder;
class CoverNode;

class AgentCore : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentCore, engine::MonoBehaviour>& c);

    // Choices of the two behaviour fields.
    enum CombatChoice { kCombatApproach = 0, kCombatTakeCover = 1, kCombatNone = 2, kCombatSearch = 3 };
    enum IdleChoice { kIdleNone = 0, kIdleCloseIn = 1, kIdlePatrol = 2, kIdleWander = 3, kIdleAnchor = 4 };

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnDrawGizmos() override;

    // Behaviour control.
    void InitBehaviours();
    AgentBehaviourBase* CreateBehaviour(AgentBehaviourKind kind);
    AgentBehaviourBase* CreateBehaviour(int kind) { return CreateBehaviour(static_cast<AgentBehaviourKind>(kind)); }
    AgentBehaviourBase* CreateCombatBehaviour();
    AgentBehaviourBase* CreateIdleBehaviour();
    void SetIdleBehaviour(AgentBehaviourBase* behaviour);
    void SetCombatBehaviour(AgentBehaviourBase* behaviour);
    void SetOverrideBehaviour(AgentBehaviourBase* behaviour);
    void SelectBehaviour();
    // Only while selection is enabled; a null behaviour installs nothing.
    void ForceBehaviour(AgentBehaviourBase* behaviour, bool lockSelection);
    void RemoveForcedBehaviour();
    bool IsSelectionLocked() const noexcept { return !SelectionEnabled; }

    // Targets and alerting.
    void SetTarget(engine::Transform* target, engine::Transform* aimPoint);
    void ForgetTarget() { Target = nullptr; }
    void LoseTarget();
    void Alert();
    // Started by name with the point: 0.1 s later the investigate behaviour is forced.
    engine::IEnumerator HearNoise(engine::Vector3 point);

    // Movement.
    void ApplyMoveSpeed();
    void SetMoveSpeed(float speed);
    void UseInvestigateSpeed();
    void Sprint();
    void ApplyStoppingDistance();
    void UpdateMoveGoal();

    // Orders and actions.
    bool GoTo(engine::Transform* destination, engine::reflection::Value arrivalData,
              engine::reflection::Value orderData, bool onlyWhenAlerted, float arrivalValue = 1.0f);
    void MoveNear(engine::Transform* anchor, float range);
    void Evade();
    void ThrowGrenade(engine::GameObject* prefab, engine::Transform* hand, engine::Vector3 target);
    void StartLinkTraversal();
    void Die();
    // Public so that the health component can ask for a side-step after a hit.
    void SideStepCheck();
    engine::IEnumerator SideStepCooldown();
    engine::IEnumerator MeleeAttack();
    void MeleeHit(float damage, float range, engine::Vector3 targetPosition);
    void EndMelee();

    // The think loops, started by name in Start.
    engine::IEnumerator ThinkLoop();
    engine::IEnumerator LowDetailThinkLoop();

    // Queries and small setters.
    const std::vector<int>* EnemyTeams() const;
    engine::Vector3 SightOriginPosition() const;
    bool HasCover() const;
    bool IsActive() const { return enabled(); }
    bool IsAvailable() const noexcept { return !Acting && !SideStepping && !TraversingLink && !OrderHold; }
    void SetPerception(AgentPerception* perception);
    void SetUnharmed(bool value) noexcept { Unharmed = value; }
    void SetSpawner(engine::MonoBehaviour* spawner);

    engine::Ref<AgentGun> Gun;
    engine::Ref<AgentVoice> Voice;
    engine::Ref<AgentAimController> AimController;
    engine::Ref<AgentAnimationDriver> AnimationDriver;
    engine::Ref<ai::CoverFinder> CoverFinder;
    engine::Ref<engine::Transform> Target;
    int SightMask = 0;
    engine::Ref<AgentMover> MoverReference;
    engine::Ref<AgentMover> Mover;
    engine::Ref<engine::Transform> CachedTransform;
    engine::Ref<AgentPerception> Perception;
    float StoppingDistance = 0.0f;
    float SprintSpeed = 6.0f;
    float RunSpeed = 5.0f;
    float InvestigateSpeed = 4.0f;
    float WalkSpeed = 3.0f;
    int CombatBehaviourChoice = kCombatTakeCover;
    int IdleBehaviourChoice = kIdleWander;
    bool Alerted = false;
    float ThinkInterval = 0.2f;
    float ArrivalDistance = 5.0f;
    engine::Vector3 NoisePosition;
    bool InCover = false;
    engine::Ref<CoverNode> CurrentCoverNode;
    float UnreadCoverFloat = 1.0f;
    engine::Vector3 CoverPosition;
    engine::Vector3 ClaimedCoverPosition;
    float MaxCoverTime = 10.0f;
    float MinCoverTime = 5.0f;
    bool Unharmed = true;
    bool AlwaysCovered = false;
    float EngageDistance = 5.0f;
    bool UseCoverPoses = false;
    // Fire from the peek position when the gun is ready; off: the last cover is forgotten on leaving.
    bool PeekFromCover = true;
    float SideStepSpeed = 6.0f;
    float SideStepDuration = 0.5f;
    engine::Vector3 UnreadVector;
    float EyeHeight = 1.0f;
    engine::Vector3 EyeOffset;
    float SideStepTimer = 0.0f;
    float SideStepInterval = 4.0f;
    bool SideStepEnabled = true;
    bool SideStepping = false;
    float SideStepMinDistance = 5.0f;
    float PatrolArrivalDistance = 5.0f;
    std::vector<engine::Ref<engine::Transform>> PatrolPoints;
    bool DrawPatrolGizmos = false;
    float WanderRange = 50.0f;
    float WanderArrivalDistance = 4.0f;
    engine::Ref<engine::Transform> HomePoint;
    bool MeleeEnabled = false;
    float MeleeDamage = 100.0f;
    float UnreadMeleeFloat = 2.0f;
    // Squared in Awake.
    float MeleeDistance = 2.0f;
    float MeleeHitDelay = 0.2f;
    bool Meleeing = false;
    bool SprintEnabled = false;
    // Squared in Awake.
    float SprintDistance = 25.0f;
    float SearchMinDistance = 7.0f;
    float SearchMaxDistance = 20.0f;
    bool SearchAnySide = true;
    float SearchPauseScale = 3.0f;
    float LowDetailThinkInterval = 2.0f;
    engine::Ref<AgentBehaviourBase> CurrentBehaviour;
    bool SelectionEnabled = true;
    engine::Ref<AgentBehaviourBase> IdleBehaviour;
    engine::Ref<AgentBehaviourBase> CombatBehaviour;
    engine::Ref<AgentBehaviourBase> OverrideBehaviour;
    bool ForcedBehaviourUsed = false;
    engine::Vector3 LastGoal;
    bool Sprinting = false;
    engine::Ref<engine::Transform> MoveNearAnchor;
    float MoveNearRange = 10.0f;
    bool MoveNearEnabled = true;
    std::vector<engine::Ref<engine::Object>> UnreadReferences;
    bool OrderHold = false;
    bool AcceptOrders = true;
    float CorpseLifetime = 60.0f;
    bool TraversingLink = false;
    bool AnimatedLinks = false;
    bool Acting = false;
    float UnreadActionFloat = 4.0f;
    float EvadeDuration = 1.5f;
    float EvadeDistance = 2.0f;
    engine::Ref<engine::GameObject> GrenadePrefab;
    engine::Vector3 GrenadeTarget;
    engine::Ref<engine::Transform> GrenadeHand;
    float GrenadeReleaseDelay = 0.25f;
    float GrenadeRecoveryDelay = 0.25f;
    engine::Ref<engine::MonoBehaviour> Spawner;
    bool HasSpawner = false;

private:
    // The refusals shared by Evade and ThrowGrenade.
    bool MayAct() const;
    // The end of a death or of a destruction, once: every behaviour removed, the spawner told.
    void End();
    bool dead_ = false;
};

}  // namespace ai
