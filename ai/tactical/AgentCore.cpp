/*
 * Runs a soldier through one current behaviour at a time and fits its movement, strikes,
 * side-steps and orders around it. Awake prepares distances and the mover, then Start creates the
 * behaviours and starts a think loop. Update ticks the current behaviour, while the loop lets it
 * think and passes its Goal to the mover. SelectBehaviour chooses among the lasting behaviours,
 * and ForceBehaviour puts a temporary one in their place, with SelectionEnabled off when nothing
 * may displace it. Once CurrentBehaviour is empty, Update lifts that lock and selects again. Flags
 * such as Meleeing, Acting and TraversingLink keep actions from overlapping.
 */
#include "ai/tactical/AgentCore.h"

#include <algorithm>
#include <iterator>
#include <string>

#include "ai/tactical/AgentAimController.h"
#include "ai/tactical/AgentAnimationDriver.h"
#include "ai/tactical/AgentBehaviourBase.h"
#include "ai/tactical/AgentGun.h"
#include "ai/tactical/AgentMover.h"
#include "ai/tactical/AgentNames.h"
#include "ai/tactical/AgentPerception.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "ai/tactical/AgentVoice.h"
#include "ai/tactical/CoverBehaviours.h"
#include "ai/tactical/CoverFinder.h"
#include "ai/tactical/CoverNode.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/physics/Physics.h"
#include "engine/render/Gizmos.h"
#include "engine/runtime/Time.h"

namespace ai {

namespace {

std::string Named(const AgentCore& core) { return "AgentCore on '" + core.name() + "'"; }

}  // namespace

void AgentCore::Describe(engine::reflection::ClassBuilder<AgentCore, engine::MonoBehaviour>& c) {
    using C = AgentCore;
    c.field("Gun", &C::Gun);
    c.field("Voice", &C::Voice);
    c.field("AimController", &C::AimController);
    c.field("AnimationDriver", &C::AnimationDriver);
    c.field("CoverFinder", &C::CoverFinder);
    c.field("MoverReference", &C::MoverReference);
    c.field("StoppingDistance", &C::StoppingDistance);
    c.field("SprintSpeed", &C::SprintSpeed);
    c.field("RunSpeed", &C::RunSpeed);
    c.field("InvestigateSpeed", &C::InvestigateSpeed);
    c.field("WalkSpeed", &C::WalkSpeed);
    c.field("CombatBehaviourChoice", &C::CombatBehaviourChoice);
    c.field("IdleBehaviourChoice", &C::IdleBehaviourChoice);
    c.field("ThinkInterval", &C::ThinkInterval);
    c.field("ArrivalDistance", &C::ArrivalDistance);
    c.field("UnreadCoverFloat", &C::UnreadCoverFloat);
    c.field("MaxCoverTime", &C::MaxCoverTime);
    c.field("MinCoverTime", &C::MinCoverTime);
    c.field("Unharmed", &C::Unharmed);
    c.field("AlwaysCovered", &C::AlwaysCovered);
    c.field("EngageDistance", &C::EngageDistance);
    c.field("UseCoverPoses", &C::UseCoverPoses);
    c.field("PeekFromCover", &C::PeekFromCover);
    c.field("SideStepSpeed", &C::SideStepSpeed);
    c.field("SideStepDuration", &C::SideStepDuration);
    c.field("UnreadVector", &C::UnreadVector);
    c.field("EyeHeight", &C::EyeHeight);
    c.field("SideStepInterval", &C::SideStepInterval);
    c.field("SideStepMinDistance", &C::SideStepMinDistance);
    c.field("PatrolArrivalDistance", &C::PatrolArrivalDistance);
    c.field("PatrolPoints", &C::PatrolPoints);
    c.field("DrawPatrolGizmos", &C::DrawPatrolGizmos);
    c.field("WanderRange", &C::WanderRange);
    c.field("WanderArrivalDistance", &C::WanderArrivalDistance);
    c.field("HomePoint", &C::HomePoint);
    c.field("MeleeEnabled", &C::MeleeEnabled);
    c.field("MeleeDamage", &C::MeleeDamage);
    c.field("UnreadMeleeFloat", &C::UnreadMeleeFloat);
    c.field("MeleeDistance", &C::MeleeDistance);
    c.field("MeleeHitDelay", &C::MeleeHitDelay);
    c.field("SprintEnabled", &C::SprintEnabled);
    c.field("SprintDistance", &C::SprintDistance);
    c.field("SearchMinDistance", &C::SearchMinDistance);
    c.field("SearchMaxDistance", &C::SearchMaxDistance);
    c.field("SearchAnySide", &C::SearchAnySide);
    c.field("SearchPauseScale", &C::SearchPauseScale);
    c.field("LowDetailThinkInterval", &C::LowDetailThinkInterval);
    c.field("MoveNearRange", &C::MoveNearRange);
    c.field("MoveNearEnabled", &C::MoveNearEnabled);
    c.field("AcceptOrders", &C::AcceptOrders);
    c.field("CorpseLifetime", &C::CorpseLifetime);
    c.field("AnimatedLinks", &C::AnimatedLinks);
    c.field("UnreadActionFloat", &C::UnreadActionFloat);
    c.field("EvadeDuration", &C::EvadeDuration);
    c.field("EvadeDistance", &C::EvadeDistance);
    c.field("GrenadeReleaseDelay", &C::GrenadeReleaseDelay);
    c.field("GrenadeRecoveryDelay", &C::GrenadeRecoveryDelay);
    // Start launches the think loops by name, so both must be registered here under the same
    // constants.
    c.method(names::kThinkLoop, &C::ThinkLoop);
    c.method(names::kLowDetailThinkLoop, &C::LowDetailThinkLoop);
    c.method(names::kHearNoise, &C::HearNoise);
    c.method("Alert", &C::Alert);
    c.method("Evade", &C::Evade);
    c.method("Die", &C::Die);
    c.method(names::kSetSpawner, &C::SetSpawner);
}

void AgentCore::Awake() {
    CachedTransform = transform();
    // A random first wait between zero and the full interval keeps soldiers that start together
    // from all checking for a side-step in the same frame.
    SideStepTimer = engine::Random::value() * SideStepInterval;
    EyeOffset = engine::Vector3(0.0f, EyeHeight, 0.0f);
    // Both distances are squared in place, once, because they are compared with sqrMagnitude from
    // here on. A MeleeDistance of 3 becomes 9, so a target 2 units away (4) is in reach and one 4
    // units away (16) is not. A value written after Awake must already be squared.
    MeleeDistance *= MeleeDistance;
    SprintDistance *= SprintDistance;
    // A mover set by hand wins over one found on the object.
    Mover = MoverReference ? MoverReference.get() : GetComponent<AgentMover>();
    if (!Mover) {
        engine::Debug::LogError(Named(*this) + " has no AgentMover; the soldier is disabled", this);
        setEnabled(false);
        return;
    }
    Mover->Init(gameObject());
    // Walking is capped at the running speed: with WalkSpeed 5 and RunSpeed 4 the soldier walks at
    // 4.
    WalkSpeed = std::min(WalkSpeed, RunSpeed);
    if (AgentAimController* aim = AimController.get()) aim->Deactivate();
}

void AgentCore::Start() {
    InitBehaviours();
    // The gun learns its owner here; by now the perception has registered and holds its teams.
    if (AgentGun* gun = Gun.get()) {
        gun->SetAgent(this);
        gun->CacheAlertTeams();
        // A driver already set on the gun is kept; the core only fills an empty slot.
        if (!gun->animationDriver) gun->animationDriver = AnimationDriver;
    }
    if (AgentTargetRegistry* registry = AgentTargetRegistry::Instance()) {
        SightMask = registry->SightMask();
    } else {
        engine::Debug::LogWarning(Named(*this) + ": no AgentTargetRegistry in the scene; the soldier is disabled",
                                  this);
        setEnabled(false);
    }
    // This line is reached even when the missing registry has just disabled the soldier; the loop
    // then finds enabled() false at its first test and ends without a single think.
    StartCoroutine(AgentTargetRegistry::LowDetailMode() ? names::kLowDetailThinkLoop : names::kThinkLoop);
}

void AgentCore::OnDrawGizmos() {
    if (!DrawPatrolGizmos || PatrolPoints.size() < 2) return;
    engine::Gizmos::setColor(engine::Color::yellow);
    // Each point is joined to the one before it, so three points give two lines and the path is
    // not closed. An empty slot drops the lines on both of its sides.
    for (std::size_t i = 1; i < PatrolPoints.size(); ++i) {
        const engine::Transform* point = PatrolPoints[i].get();
        const engine::Transform* before = PatrolPoints[i - 1].get();
        if (point && before) engine::Gizmos::DrawLine(point->position(), before->position());
    }
}

// ---------------------------------------------------------------------------------------------
// Behaviour control

void AgentCore::InitBehaviours() {
    CombatBehaviour = CreateCombatBehaviour();
    if (SelectionEnabled) SelectBehaviour();
    IdleBehaviour = CreateIdleBehaviour();
    if (SelectionEnabled) SelectBehaviour();
}

// Creates a component on the soldier and runs its Init at once, so the caller gets it with its
// references cached. It is not made current here; that is left to selecting or forcing. Null means
// nothing was added, and only kinds other than None are logged.
AgentBehaviourBase* AgentCore::CreateBehaviour(AgentBehaviourKind kind) {
    AgentBehaviourBase* behaviour = AddBehaviourOfKind(gameObject(), kind);
    if (!behaviour) {
        if (kind != AgentBehaviourKind::None)
            engine::Debug::LogWarning(Named(*this) + ": no behaviour of kind " +
                                          std::to_string(static_cast<int>(kind)) + " could be created",
                                      this);
        return nullptr;
    }
    behaviour->Init();
    return behaviour;
}

AgentBehaviourBase* AgentCore::CreateCombatBehaviour() {
    switch (CombatBehaviourChoice) {
        case kCombatApproach: return CreateBehaviour(AgentBehaviourKind::ApproachTarget);
        case kCombatTakeCover: return CreateBehaviour(AgentBehaviourKind::TakeCover);
        case kCombatSearch: return CreateBehaviour(AgentBehaviourKind::Search);
        // Any other choice leaves the slot empty, and an alerted soldier then falls back to its
        // idle behaviour in SelectBehaviour.
        default: return nullptr;
    }
}

AgentBehaviourBase* AgentCore::CreateIdleBehaviour() {
    switch (IdleBehaviourChoice) {
        case kIdleCloseIn: return CreateBehaviour(AgentBehaviourKind::CloseIn);
        case kIdlePatrol: return CreateBehaviour(AgentBehaviourKind::Patrol);
        case kIdleWander: return CreateBehaviour(AgentBehaviourKind::Wander);
        case kIdleAnchor: return CreateBehaviour(AgentBehaviourKind::Anchor);
        default: return nullptr;
    }
}

void AgentCore::SetIdleBehaviour(AgentBehaviourBase* behaviour) {
    IdleBehaviour = behaviour;
    if (SelectionEnabled) SelectBehaviour();
}

void AgentCore::SetCombatBehaviour(AgentBehaviourBase* behaviour) {
    CombatBehaviour = behaviour;
    if (SelectionEnabled) SelectBehaviour();
}

void AgentCore::SetOverrideBehaviour(AgentBehaviourBase* behaviour) {
    // The slot is filled before Alert, because Alert selects too and must already find the
    // override there.
    OverrideBehaviour = behaviour;
    // Clearing an order leaves a calm soldier calm.
    if (behaviour && !Alerted) Alert();
    if (SelectionEnabled) SelectBehaviour();
}

// Picks the override first, then the combat behaviour if alerted, then the idle one. It does not
// test the lock before switching, so callers check SelectionEnabled first. Even when the same
// behaviour wins again it is stopped, so Stop must leave it fit to go on being ticked.
void AgentCore::SelectBehaviour() {
    ApplyMoveSpeed();
    if (AgentBehaviourBase* current = CurrentBehaviour.get()) current->Stop();
    AgentBehaviourBase* next = OverrideBehaviour.get();
    if (!next && Alerted) next = CombatBehaviour.get();
    if (!next) next = IdleBehaviour.get();
    if (!next) return;
    if (AgentBehaviourBase* current = CurrentBehaviour.get(); current && SelectionEnabled) current->Stop();
    CurrentBehaviour = next;
}

// Puts a behaviour in front of the lasting ones without touching their slots, so a later selection
// can return to them. With lockSelection it stays until the selection is unlocked; otherwise the
// next SelectBehaviour may replace it. A locked selection refuses the call and leaves the given
// component lying on the object, which is why callers test SelectionEnabled before creating one.
void AgentCore::ForceBehaviour(AgentBehaviourBase* behaviour, bool lockSelection) {
    if (!SelectionEnabled || !behaviour) return;
    ForcedBehaviourUsed = true;
    if (AgentBehaviourBase* current = CurrentBehaviour.get()) current->Stop();
    SelectionEnabled = !lockSelection;
    CurrentBehaviour = behaviour;
}

// Does nothing until ForceBehaviour has been used. No successor is chosen here: when the destroyed
// behaviour no longer shows in CurrentBehaviour, Update unlocks the selection and picks one.
void AgentCore::RemoveForcedBehaviour() {
    if (!ForcedBehaviourUsed) return;
    if (AgentBehaviourBase* current = CurrentBehaviour.get()) {
        current->Stop();
        Destroy(current);
    }
}

// ---------------------------------------------------------------------------------------------
// Targets and alerting

void AgentCore::SetTarget(engine::Transform* target, engine::Transform* aimPoint) {
    Target = target;
    if (AgentAimController* aim = AimController.get()) aim->SetTarget(target);
    if (AgentGun* gun = Gun.get()) gun->StartFiring(target, aimPoint);
}

void AgentCore::LoseTarget() {
    if (AgentAimController* aim = AimController.get()) aim->Deactivate();
    // Cleared before selecting, since both the choice of behaviour and the walking speed depend on
    // it.
    Alerted = false;
    if (SelectionEnabled) SelectBehaviour();
    if (AgentGun* gun = Gun.get()) gun->StopFiring();
}

// Works under a locked selection too: the running behaviour then stays, but the pose, voice, speed
// and aim still change.
void AgentCore::Alert() {
    if (AgentAnimationDriver* driver = AnimationDriver.get()) driver->EnterAlertPose();
    if (AgentVoice* voice = Voice.get()) voice->PlayAlert();
    Alerted = true;
    if (SelectionEnabled) SelectBehaviour();
    // SelectBehaviour has set this speed already if it ran; with the selection locked, this is the
    // line that makes the soldier run.
    if (AgentMover* mover = Mover.get()) mover->SetSpeed(RunSpeed);
    // During a held order or a strike the aim stays as it is, so that it does not turn the soldier
    // away from them.
    if (!OrderHold && !Meleeing)
        if (AgentAimController* aim = AimController.get()) aim->Activate();
}

engine::IEnumerator AgentCore::HearNoise(engine::Vector3 point) {
    co_await engine::WaitForSeconds(0.1f);
    // The position is stored before the investigating behaviour is created, and also when the
    // selection is locked and none will be.
    NoisePosition = point;
    // A locked selection would refuse it: no behaviour is made only to be left lying.
    if (!SelectionEnabled) co_return;
    ForceBehaviour(CreateBehaviour(AgentBehaviourKind::Investigate), false);
}

// ---------------------------------------------------------------------------------------------
// Movement

void AgentCore::ApplyMoveSpeed() {
    // Overwrites whatever speed was set before, including sprint, investigate and the zero of a
    // strike.
    if (AgentMover* mover = Mover.get()) mover->SetSpeed(Alerted ? RunSpeed : WalkSpeed);
}

void AgentCore::SetMoveSpeed(float speed) {
    if (AgentMover* mover = Mover.get()) mover->SetSpeed(speed);
}

void AgentCore::UseInvestigateSpeed() { SetMoveSpeed(InvestigateSpeed); }

void AgentCore::Sprint() {
    SetMoveSpeed(SprintSpeed);
    Sprinting = true;
}

void AgentCore::ApplyStoppingDistance() {
    if (AgentMover* mover = Mover.get()) mover->SetStoppingDistance(StoppingDistance);
}

// Sends the goal to the mover only when one of its coordinates differs from the last one sent, so
// a standing goal does not restart the path at each think. A destination given to the mover by
// other means is therefore not corrected until the goal changes.
void AgentCore::UpdateMoveGoal() {
    AgentBehaviourBase* current = CurrentBehaviour.get();
    if (!enabled() || !current) return;
    const engine::Vector3 goal = current->Goal;
    if (goal.x != LastGoal.x || goal.y != LastGoal.y || goal.z != LastGoal.z)
        if (AgentMover* mover = Mover.get()) mover->SetDestination(goal);
    LastGoal = goal;
}

// ---------------------------------------------------------------------------------------------
// Frame and think loops

void AgentCore::Update() {
    if (AgentBehaviourBase* current = CurrentBehaviour.get()) {
        current->Tick();
    } else {
        // An empty slot is how a finished temporary behaviour hands control back: removing it is
        // enough, as the lock it held is lifted here and a lasting behaviour takes over.
        SelectionEnabled = true;
        SelectBehaviour();
    }
    AgentMover* mover = Mover.get();
    if (!mover) return;
    // TraversingLink keeps this from starting a second traversal in the frames while the soldier
    // is still on the link.
    if (mover->IsOnOffMeshLink() && !TraversingLink && AnimatedLinks) StartLinkTraversal();
    if (!InCover && !AgentTargetRegistry::LowDetailMode() && !TraversingLink && !SideStepping && !Meleeing &&
        !Acting && !mover->IsOnOffMeshLink() && Target && SideStepEnabled && Alerted) {
        // The timer runs only while all the conditions above hold and keeps its rest otherwise.
        // Once below zero it allows one check, successful or not, and is drawn anew between zero
        // and SideStepInterval.
        if (SideStepTimer >= 0.0f) {
            SideStepTimer -= engine::Time::deltaTime();
        } else {
            SideStepCheck();
            SideStepTimer = engine::Random::value() * SideStepInterval;
        }
    }
}

// Each round thinks first, so that the strike, the sprint and the mover all work with the goal
// just chosen. Disabling the component ends the loop at its next test, and nothing here starts it
// again.
engine::IEnumerator AgentCore::ThinkLoop() {
    while (enabled()) {
        if (AgentBehaviourBase* current = CurrentBehaviour.get()) current->Think();
        engine::Transform* own = CachedTransform.get();
        if (!SideStepping && own) {
            engine::Transform* target = Target.get();
            AgentBehaviourBase* current = CurrentBehaviour.get();
            // A strike takes precedence over sprinting. Meleeing is set as soon as the coroutine
            // starts and holds off a second strike in later rounds.
            if (target && MeleeEnabled && !Meleeing &&
                (target->position() - own->position()).sqrMagnitude() < MeleeDistance) {
                Sprinting = false;
                if (AgentAnimationDriver* driver = AnimationDriver.get()) driver->StopSprint();
                ApplyMoveSpeed();
                StartCoroutine(MeleeAttack());
            } else if (!Meleeing && current && SprintEnabled && Alerted &&
                       (current->Goal - own->position()).sqrMagnitude() > SprintDistance) {
                if (AgentAnimationDriver* driver = AnimationDriver.get()) driver->StartSprint();
                Sprint();
                if (AgentAimController* aim = AimController.get()) aim->Deactivate();
            }
        }
        UpdateMoveGoal();
        if (!Target && !Alerted) {
            Sprinting = false;
            if (AgentAnimationDriver* driver = AnimationDriver.get()) driver->StopSprint();
        } else if (AgentBehaviourBase* current = CurrentBehaviour.get();
                   current && own && Alerted && !SideStepping &&
                   (current->Goal - own->position()).sqrMagnitude() < SprintDistance) {
            if (AgentAnimationDriver* driver = AnimationDriver.get()) driver->StopSprint();
            ApplyMoveSpeed();
            if (!OrderHold && !Meleeing && !TraversingLink)
                if (AgentAimController* aim = AimController.get()) aim->Activate();
        }
        co_await engine::WaitForSeconds(ThinkInterval);
    }
}

// The cheaper loop only thinks, sets the aim and passes on the goal; it starts neither strikes nor
// sprints.
engine::IEnumerator AgentCore::LowDetailThinkLoop() {
    while (enabled()) {
        if (AgentBehaviourBase* current = CurrentBehaviour.get()) current->Think();
        if (AgentAimController* aim = AimController.get()) {
            if (Target && Alerted && !OrderHold && !Meleeing && !TraversingLink && SideStepping)
                aim->Activate();
            else
                aim->Deactivate();
        }
        UpdateMoveGoal();
        co_await engine::WaitForSeconds(LowDetailThinkInterval);
    }
}

// ---------------------------------------------------------------------------------------------
// Orders and actions

bool AgentCore::GoTo(engine::Transform* destination, engine::reflection::Value arrivalData,
                     engine::reflection::Value orderData, bool onlyWhenAlerted, float arrivalValue) {
    if (SideStepping || (onlyWhenAlerted && !Alerted) || !SelectionEnabled || !AcceptOrders) return false;
    AgentBehaviourBase* move = CreateBehaviour(AgentBehaviourKind::ScriptedMove);
    if (!move) return false;
    ForceBehaviour(move, true);
    // The arrival data names the animation, the order data the done message.
    auto text = [](const engine::reflection::Value& v) { return v.is<std::string>() ? v.get<std::string>() : std::string(); };
    if (auto* scripted = dynamic_cast<ScriptedMoveBehaviour*>(move))
        scripted->Setup(destination, text(arrivalData), text(orderData), onlyWhenAlerted, arrivalValue);
    return true;
}

void AgentCore::MoveNear(engine::Transform* anchor, float range) {
    if (!SelectionEnabled || !MoveNearEnabled) return;
    MoveNearAnchor = anchor;
    MoveNearRange = range;
    // The anchor and range are stored first, so they are in place when the behaviour's Init runs.
    ForceBehaviour(CreateBehaviour(AgentBehaviourKind::WanderNearAnchor), true);
}

// Being on a link counts even before its traversal has begun. Cover blocks actions only if cover
// poses are in use, so a soldier without them may act from cover.
bool AgentCore::MayAct() const {
    const AgentMover* mover = Mover.get();
    return !SideStepping && !Meleeing && !TraversingLink && !Acting && !(mover && mover->IsOnOffMeshLink()) &&
           !(UseCoverPoses && InCover);
}

void AgentCore::Evade() {
    // Acting is set only for a behaviour that is installed: one refused would leave it set for good.
    if (!MayAct() || !SelectionEnabled) return;
    Acting = true;
    AgentBehaviourBase* evade = CreateBehaviour(AgentBehaviourKind::Evade);
    if (!evade) {
        Acting = false;
        return;
    }
    ForceBehaviour(evade, false);
    // An evade or a throw also uses up the side-step, so the soldier does not dodge straight after
    // it.
    StartCoroutine(SideStepCooldown());
}

void AgentCore::ThrowGrenade(engine::GameObject* prefab, engine::Transform* hand, engine::Vector3 target) {
    if (!MayAct() || !SelectionEnabled) return;
    // Hand, target and prefab must be set before the behaviour is created, because it gets no
    // arguments of its own and the core is where they are kept.
    GrenadeHand = hand;
    GrenadeTarget = target;
    GrenadePrefab = prefab;
    Acting = true;
    AgentBehaviourBase* thrower = CreateBehaviour(AgentBehaviourKind::GrenadeThrow);
    if (!thrower) {
        Acting = false;
        return;
    }
    ForceBehaviour(thrower, false);
    StartCoroutine(SideStepCooldown());
}

void AgentCore::StartLinkTraversal() {
    if (SideStepping) {
        if (AgentBehaviourBase* current = CurrentBehaviour.get()) current->Remove();
        // The side-step held the selection locked; the link must still be taken.
        SelectionEnabled = true;
    }
    if (!SelectionEnabled) return;
    // Set before the behaviour is created and taken back if that fails, so that Update can try
    // again in the next frame.
    TraversingLink = true;
    AgentBehaviourBase* traversal = CreateBehaviour(AgentBehaviourKind::LinkTraversal);
    if (!traversal) {
        TraversingLink = false;
        return;
    }
    ForceBehaviour(traversal, true);
}

void AgentCore::SideStepCheck() {
    engine::Transform* own = CachedTransform.get();
    engine::Transform* target = Target.get();
    if (!SideStepEnabled || !own || !target || InCover || SideStepping || Sprinting || Acting) return;
    const engine::Vector3 from = own->position();
    const engine::Vector3 to = target->position();
    // A hit means that something in SightMask stands between the two, and no dodge is made without
    // a clear line.
    if (engine::Physics::Linecast(from, to, SightMask)) return;
    // Unlike the melee and sprint distances, this one is kept unsquared and squared here. With a
    // minimum of 5 the target must be more than 5 units away (25 squared).
    if ((to - from).sqrMagnitude() <= SideStepMinDistance * SideStepMinDistance) return;
    if (AgentGun* gun = Gun.get(); gun && gun->IsFiring()) return;
    if (!SelectionEnabled) return;
    AgentBehaviourBase* dodge = CreateBehaviour(AgentBehaviourKind::Dodge);
    if (!dodge) return;
    // The dodge locks the selection, so orders and noises cannot cut it short.
    ForceBehaviour(dodge, true);
    StartCoroutine(SideStepCooldown());
}

// Holds side-steps off for the interval plus the duration of one: 4 and 1 seconds give 5. Called
// while a cooldown is running, it waits one frame and ends, so the first cooldown is neither
// extended nor cut short.
engine::IEnumerator AgentCore::SideStepCooldown() {
    if (!SideStepEnabled) {
        co_await nullptr;
        co_return;
    }
    SideStepEnabled = false;
    co_await engine::WaitForSeconds(SideStepInterval + SideStepDuration);
    SideStepEnabled = true;
}

// Stops the soldier, starts the strike animation and deals the damage after MeleeHitDelay.
// Meleeing stays set until EndMelee, which the driver calls at the end of its own routine.
engine::IEnumerator AgentCore::MeleeAttack() {
    Meleeing = true;
    if (AgentAimController* aim = AimController.get()) aim->Deactivate();
    SetMoveSpeed(0.0f);
    AgentAnimationDriver* driver = AnimationDriver.get();
    if (driver) driver->StartCoroutine(driver->PlayStrike());
    co_await engine::WaitForSeconds(MeleeHitDelay);
    // The target is read again after the wait, as it may have gone or moved; MeleeHit then
    // measures the distance afresh, so stepping out of reach avoids the damage.
    if (engine::Transform* target = Target.get()) MeleeHit(MeleeDamage, MeleeDistance, target->position());
    // The driver's strike ends the melee; without one nothing would, and the soldier would stand.
    if (!AnimationDriver) EndMelee();
}

// The range is expected squared, as MeleeDistance is after Awake. The perceived target's owner is
// preferred as the victim, since the Target transform may belong to another object than the one
// that takes damage; Target's own object is the fallback.
void AgentCore::MeleeHit(float damage, float rangeSqr, engine::Vector3 targetPosition) {
    engine::Transform* own = CachedTransform.get();
    if (!own || (targetPosition - own->position()).sqrMagnitude() > rangeSqr) return;
    engine::GameObject* victim = nullptr;
    if (AgentPerception* perception = Perception.get())
        if (AgentPerception* owner = perception->currentTarget.Owner.get()) victim = owner->gameObject();
    if (!victim)
        if (engine::Transform* target = Target.get()) victim = target->gameObject();
    if (victim)
        victim->SendMessage(names::kDamage, engine::reflection::Value(damage),
                            engine::SendMessageOptions::DontRequireReceiver);
}

void AgentCore::EndMelee() {
    ApplyMoveSpeed();
    Meleeing = false;
    if (AgentAimController* aim = AimController.get()) aim->Activate();
}

// Ends the behaviours and reports the death, then destroys the soldier but leaves its detached
// body for CorpseLifetime. The OnDestroy that follows finds dead_ set and returns, so the corpse
// is not removed early.
void AgentCore::Die() {
    // A second lethal hit in the same frame must not report a second death.
    if (!enabled() || dead_) return;
    End();
    gameObject()->SendMessage(names::kDeathMessage, engine::SendMessageOptions::DontRequireReceiver);
    if (AgentAnimationDriver* driver = AnimationDriver.get())
        if (engine::Transform* body = driver->Body.get()) Destroy(body->gameObject(), CorpseLifetime);
    Destroy(gameObject());
}

void AgentCore::OnDestroy() {
    // Destroyed outright (a script, a kill volume) rather than killed: it ends all the same. Its
    // body model, detached, never becomes a corpse and would stand there for good.
    if (dead_) return;
    End();
    if (AgentAnimationDriver* driver = AnimationDriver.get())
        if (engine::Transform* body = driver->Body.get()) Destroy(body->gameObject());
}

// The shared end of Die and OnDestroy, run once because both test dead_, which is set before
// anything else is called.
void AgentCore::End() {
    dead_ = true;
    // Stopping the running behaviour too gives back what it holds (cover, a claimed position) and
    // drops a grenade still in the hand, which goes off after its fuse.
    AgentBehaviourBase* behaviours[] = {CurrentBehaviour.get(), OverrideBehaviour.get(), CombatBehaviour.get(),
                                        IdleBehaviour.get()};
    // One behaviour may fill several slots. The search covers the earlier slots only and gives
    // back the current position if none matches, so a combat behaviour that is also current is
    // removed at index 0 and skipped at index 2.
    for (std::size_t i = 0; i < std::size(behaviours); ++i)
        if (behaviours[i] && std::find(behaviours, behaviours + i, behaviours[i]) == behaviours + i)
            behaviours[i]->Remove();
    if (HasSpawner)
        if (engine::MonoBehaviour* spawner = Spawner.get())
            spawner->SendMessage(names::kReportDeath, engine::SendMessageOptions::DontRequireReceiver);
}

// ---------------------------------------------------------------------------------------------
// Queries

const std::vector<int>* AgentCore::EnemyTeams() const {
    const AgentPerception* perception = Perception.get();
    return perception ? &perception->enemyTeams : nullptr;
}

engine::Vector3 AgentCore::SightOriginPosition() const {
    if (const AgentPerception* perception = Perception.get()) return perception->SightOriginPosition();
    // Without a perception the eye is taken as EyeHeight above the root, from the offset computed
    // in Awake; a later change to EyeHeight does not reach it.
    return transform()->position() + EyeOffset;
}

bool AgentCore::HasCover() const { return static_cast<bool>(CurrentCoverNode) || AlwaysCovered; }

void AgentCore::SetPerception(AgentPerception* perception) { Perception = perception; }

void AgentCore::SetSpawner(engine::MonoBehaviour* spawner) {
    Spawner = spawner;
    // Remembered apart from the reference, which may be empty by the time End reports the death.
    HasSpawner = true;
}

}  // namespace ai
