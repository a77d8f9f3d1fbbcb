/*
 * Keeps an agent's body, an object of its own, in step with the agent and turns the agent's
 * condition into animator parameters. Awake checks the references and detaches the body; each
 * Update then places it, sets the movement floats, handles cover and turns it, in that order.
 * Strikes, arrivals and links run as coroutines that mostly set shared flags such as ForcedLook,
 * PlayingLink and LinkMoving, which Update reads on its next pass. Parameters the animator does
 * not define are skipped.
 */
#include "ai/tactical/AgentAnimationDriver.h"

#include <cmath>
#include <string>

#include "ai/tactical/AgentAimController.h"
#include "ai/tactical/AgentBehaviourBase.h"
#include "ai/tactical/AgentCore.h"
#include "ai/tactical/AgentGun.h"
#include "ai/tactical/AgentMover.h"
#include "ai/tactical/AgentNames.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"

namespace ai {

namespace {

// Indexed by Parameter, so the names must stand in the order of that enum.
constexpr std::string_view kParameterNames[] = {
    names::kForward,     names::kSideways,    names::kAlerted,       names::kInCover,       names::kSprint,
    names::kCoverCrouch, names::kCoverCentre, names::kCoverRight,    names::kCoverLeft,     names::kFire,
    names::kReload,      names::kStrike,      names::kSideStepLeft,  names::kSideStepRight, names::kEvade,
    names::kGrenade,     names::kArrival,
};
// Catches a missing or extra name, but not two that are swapped.
static_assert(std::size(kParameterNames) == AgentAnimationDriver::kParameterCount);

// The damping of the forced look and of the floats when a trigger stops the body.
constexpr float kCoverDampTime = 0.01f;
// The in-cover bool is set only while the cover has settled below this.
constexpr float kCoverSettleLimit = 0.3f;
// Low detail: the body turns only when it is off by more than this many degrees.
constexpr float kLowDetailTurnAngle = 10.0f;
// The link routine waits this long before the body moves.
constexpr float kLinkStartDelay = 0.1f;

// Drops the height, so angles between results are turns about the vertical axis. A vertical vector
// becomes zero, which gives no direction to look in.
engine::Vector3 Flat(engine::Vector3 v) { return engine::Vector3(v.x, 0.0f, v.z); }

}  // namespace

std::string_view AgentAnimationDriver::ParameterName(Parameter p) { return kParameterNames[p]; }

void AgentAnimationDriver::Describe(engine::reflection::ClassBuilder<AgentAnimationDriver, engine::MonoBehaviour>& c) {
    using C = AgentAnimationDriver;
    c.field("Agent", &C::Agent);
    c.field("Body", &C::Body);
    c.field("Gun", &C::Gun);
    c.field("Animator", &C::Animator);
    c.field("AimController", &C::AimController);
    c.field("CoverSettle", &C::CoverSettle);
    c.field("DampTime", &C::DampTime);
    c.field("CoverSnapDistance", &C::CoverSnapDistance);
    c.field("SpeedScale", &C::SpeedScale);
    c.field("AnimatorSpeed", &C::AnimatorSpeed);
    c.field("StrikeAimTolerance", &C::StrikeAimTolerance);
    c.field("StrafeAngle", &C::StrafeAngle);
    c.field("TurnRate", &C::TurnRate);
    c.field("StrikeDuration", &C::StrikeDuration);
    c.field("CoverPeekDelay", &C::CoverPeekDelay);
    c.field("LinkSpeed", &C::LinkSpeed);
    c.method("PlayStrike", &C::PlayStrike);
    c.method("WaitForTransition", &C::WaitForTransition);
}

void AgentAnimationDriver::ComputeHashes() {
    for (int p = 0; p < kParameterCount; ++p)
        Hashes[static_cast<std::size_t>(p)] = engine::Animator::StringToHash(kParameterNames[p]);
    HashesReady = true;
}

// Compares names one by one, which is why Defined keeps the answers instead of asking each time.
bool AgentAnimationDriver::HasParameter(std::string_view name) const {
    const engine::Animator* animator = Animator.get();
    if (!animator) return false;
    for (const engine::AnimatorControllerParameter& p : animator->parameters())
        if (p.name == name) return true;
    return false;
}

bool AgentAnimationDriver::Defined(Parameter p) {
    const engine::Animator* animator = Animator.get();
    if (!animator) return false;
    // Covers calls that come before Awake has run.
    if (!HashesReady) ComputeHashes();
    const engine::RuntimeAnimatorController* controller = animator->runtimeAnimatorController();
    const std::size_t count = animator->parameters().size();
    // The answers belong to one controller with one number of parameters. When either changes, for
    // example after a controller is swapped, all of them are looked up again.
    if (controller != definedFor_ || count != definedCount_) {
        definedFor_ = controller;
        definedCount_ = count;
        for (int i = 0; i < kParameterCount; ++i)
            defined_[static_cast<std::size_t>(i)] = HasParameter(kParameterNames[i]);
    }
    return defined_[static_cast<std::size_t>(p)];
}

void AgentAnimationDriver::SetBool(Parameter p, bool value) {
    // Defined is also false without an animator, so this check guards the dereference too.
    if (Defined(p)) Animator->SetBool(Hash(p), value);
}

void AgentAnimationDriver::SetTrigger(Parameter p) {
    if (Defined(p)) Animator->SetTrigger(Hash(p));
}

void AgentAnimationDriver::Awake() {
    ComputeHashes();
    if (!Body) {
        engine::Debug::LogWarning("AgentAnimationDriver on '" + name() + "' has no Body; disabled", this);
        setEnabled(false);
        return;
    }
    AgentCore* agent = Agent.get();
    if (!agent || !Animator) {
        engine::Debug::LogWarning("AgentAnimationDriver on '" + name() + "' has no " +
                                      std::string(agent ? "Animator" : "Agent") + "; disabled",
                                  this);
        setEnabled(false);
        return;
    }
    // Must be read before the body leaves its parent, after which its local position would be its
    // world position. The scale is applied by hand because Update adds the offset in world space:
    // (0, -1, 0) at scale 2 gives (0, -2, 0).
    BodyOffset = engine::Vector3::Scale(Body->localPosition(), transform()->localScale());
    // From here on the body no longer follows the root by itself; Update places and turns it.
    Body->SetParent(nullptr);
    Mover = agent->Mover;
    // Squared once so that UpdateCover can compare it with sqrMagnitude and needs no square root:
    // 0.5 becomes 0.25. A value assigned after Awake has to be squared already.
    CoverSnapDistance *= CoverSnapDistance;
    OwnTransform = transform();
    // Replaces whatever value was set on the field.
    LinkSpeed = agent->RunSpeed;
    // A negative scale stands for the agent's run speed. Zero is kept and read as 1 in Update.
    if (SpeedScale < 0.0f) SpeedScale = agent->RunSpeed;
    Animator->setSpeed(AnimatorSpeed);
}

// The floats approach their targets over dampTime, by one frame's share per call, so a single call
// does not bring them all the way.
void AgentAnimationDriver::SetDampedFloats(float forward, float sideways, float dampTime) {
    const float dt = engine::Time::deltaTime();
    if (Defined(kForwardParam)) Animator->SetFloat(Hash(kForwardParam), forward, dampTime, dt);
    if (Defined(kSidewaysParam)) Animator->SetFloat(Hash(kSidewaysParam), sideways, dampTime, dt);
}

void AgentAnimationDriver::Update() {
    AgentCore* agent = Agent.get();
    engine::Transform* body = Body.get();
    // The references were checked in Awake, but the objects behind them can be destroyed later.
    if (!agent || !body || !Animator) return;
    if (!Mover) Mover = agent->Mover;  // the core may wake after the driver
    const float dt = engine::Time::deltaTime();

    // 1. Placement.
    if (!PlayingLink && !agent->Acting && !CoverHoldsBody) body->setPosition(transform()->position() + BodyOffset);
    if (LinkMoving) {
        const float length = (LinkEnd - LinkStart).magnitude();
        // Progress is a share of the whole way: at speed 4 over a length of 2, a frame of 0.02 s
        // adds 0.04, so the move takes 25 frames. A link without length is finished at once, which
        // avoids dividing by zero.
        LinkProgress = length > 0.0f ? LinkProgress + LinkSpeed / length * dt : 1.0f;
        body->setPosition(engine::Vector3::Lerp(LinkStart, LinkEnd, LinkProgress));
        if (LinkProgress >= 1.0f) {
            // Lets LinkRoutine out of its waiting loop. PlayingLink stays set until that routine
            // has also waited for the animator.
            LinkMoving = false;
            LinkProgress = 0.0f;
            if (Defined(kForwardParam)) Animator->SetFloat(Hash(kForwardParam), 0.0f, DampTime, dt);
        }
    }

    // 2. Locomotion.
    if (!PlayingLink && !agent->Acting) {
        const AgentMover* mover = Mover.get();
        const engine::Vector3 velocity = mover ? mover->Velocity() : engine::Vector3::zero;
        const float scale = SpeedScale != 0.0f ? SpeedScale : 1.0f;
        // Splits the velocity into its parts along the body's forward and right. With a scale of
        // 4, moving at 4 straight ahead gives 1 and 0. The body may face another way than the
        // root, so backward or sideways movement shows here.
        SetDampedFloats(engine::Vector3::Dot(body->forward(), velocity) / scale,
                        engine::Vector3::Dot(body->right(), velocity) / scale,
                        agent->InCover ? kCoverDampTime : DampTime);
    }

    // 3. Cover.
    UpdateCover(dt);

    // 4. Turning.
    if (TurningEnabled) UpdateRotation(dt);
}

void AgentAnimationDriver::UpdateCover(float dt) {
    AgentCore* agent = Agent.get();
    AgentGun* gun = Gun.get();
    const bool firing = gun && gun->IsFiring();
    // Without a cover pose only the in-cover bool is kept up to date. An unharmed agent that fires
    // from cover leaves the bool as it was.
    if (!CoverPoseActive) {
        if (!agent->InCover) {
            SetBool(kInCoverParam, false);
        } else if (!firing || !agent->Unharmed) {
            // CoverSnapDistance is already squared, hence the squared length.
            const bool atCover = (Body->position() - agent->CoverPosition).sqrMagnitude() < CoverSnapDistance;
            SetBool(kInCoverParam, atCover && CoverSettle < kCoverSettleLimit);
        }
        return;
    }
    SetBool(kCoverCrouchParam, true);
    // 0 is centre, 1 right and -1 left, so at most one of the three is set.
    SetBool(kCoverCentreParam, CoverSide == 0);
    SetBool(kCoverRightParam, CoverSide == 1);
    SetBool(kCoverLeftParam, CoverSide == -1);
    // Once the body is close to the cover position, Update stops placing it at the root from the
    // next frame on. The body then stays put even if the root moves a little.
    CoverHoldsBody = agent->InCover && (Body->position() - agent->CoverPosition).sqrMagnitude() < CoverSnapDistance;
    if (firing && agent->InCover) {
        // Starts the timer once per spell of firing; without the flag it would be set back every
        // frame and never run out.
        if (!CoverPeeking) {
            CoverPeeking = true;
            CoverPeekTimer = CoverPeekDelay;
        }
        CoverPeekTimer -= dt;
        // With a delay of 1 s, the gun is told to stop after about a second of firing, and again
        // each frame while it still reports firing. That report also implies that the gun exists,
        // so it is used without a check.
        if (CoverPeekTimer <= 0.0f) gun->SetCanFire(false);
    } else {
        // The next spell of firing gets the full delay again.
        CoverPeeking = false;
    }
}

// Picks a goal rotation by priority: a forced look first, then the target of an alerted agent that
// is not sprinting, then the root's own direction. The body is then turned part of the way towards
// it.
void AgentAnimationDriver::UpdateRotation(float dt) {
    AgentCore* agent = Agent.get();
    engine::Transform* body = Body.get();
    const engine::Vector3 rootForward = Flat(transform()->forward());
    if (ForcedLook) {
        const engine::Vector3 look = Flat(ForcedLookDirection);
        // A look without horizontal direction keeps the previous goal.
        if (look.sqrMagnitude() > 0.0f) BodyGoalRotation = engine::Quaternion::LookRotation(look);
        // Runs after the locomotion step of the same Update, so it replaces the movement targets
        // set there.
        SetDampedFloats(0.0f, 0.0f, DampTime);
    } else if (engine::Transform* target = agent->Target.get(); agent->Alerted && target && !Sprinting) {
        TurnAngle = engine::Vector3::SignedAngle(rootForward, Flat(body->forward()), engine::Vector3::up);
        const engine::Vector3 toTarget = Flat(target->position() - transform()->position());
        const float angle = engine::Vector3::Angle(rootForward, toTarget);
        // With a StrafeAngle of 60, a target 40 degrees off the root's forward keeps the body
        // along the root, one at 150 turns it to face backwards, as 150 is more than 120, and one
        // at 90 makes it face the target while the root moves across.
        if (angle < StrafeAngle)
            BodyGoalRotation = engine::Quaternion::LookRotation(rootForward);
        else if (angle > 180.0f - StrafeAngle)
            BodyGoalRotation = engine::Quaternion::LookRotation(-rootForward);
        else if (toTarget.sqrMagnitude() > 0.0f)
            BodyGoalRotation = engine::Quaternion::LookRotation(toTarget);
    } else if (rootForward.sqrMagnitude() > 0.0f) {
        BodyGoalRotation = engine::Quaternion::LookRotation(rootForward);
    }
    TargetRotation = BodyGoalRotation;
    // In low detail, small errors are left alone, which saves the turn on most frames of a settled
    // body.
    if (AgentTargetRegistry::LowDetailMode() &&
        engine::Quaternion::Angle(body->rotation(), BodyGoalRotation) <= kLowDetailTurnAngle)
        return;
    const engine::Quaternion turned = engine::Quaternion::Slerp(body->rotation(), BodyGoalRotation, TurnRate * dt);
    // Takes over the turn about the vertical axis and drops any tilt, so the body stays upright.
    body->setRotation(engine::Quaternion::Euler(0.0f, turned.eulerAngles().y, 0.0f));
}

void AgentAnimationDriver::EnterAlertPose() { SetBool(kAlertedParam, true); }

void AgentAnimationDriver::StartSprint() {
    // Without a sprint parameter the flag stays false as well, so UpdateRotation goes on facing
    // the target.
    if (Sprinting || !Defined(kSprintParam)) return;
    Sprinting = true;
    SetBool(kSprintParam, true);
}

void AgentAnimationDriver::StopSprint() {
    if (!Sprinting || !Defined(kSprintParam)) return;
    Sprinting = false;
    SetBool(kSprintParam, false);
}

void AgentAnimationDriver::SetCoverPose(engine::Vector3 facing, int side) {
    CoverPoseActive = true;
    CoverPose = facing;
    CoverSide = side;
    // A new pose begins with a full peek delay.
    CoverPeeking = false;
    // Lets the body follow the root again until it is close to the new cover position.
    CoverHoldsBody = false;
}

void AgentAnimationDriver::ClearCoverPose() {
    CoverPoseActive = false;
    // Also drops a forced look that is in force, so the next Update turns the body by the target
    // or the root again.
    ForcedLook = false;
    CoverHoldsBody = false;
}

void AgentAnimationDriver::TriggerFire() { SetTrigger(kFireParam); }

void AgentAnimationDriver::TriggerReload() { SetTrigger(kReloadParam); }

void AgentAnimationDriver::TriggerSideStep(int side) {
    // 0 is left and any other value is right, unlike the side in SetCoverPose, where -1 is left
    // and 0 is the centre.
    const Parameter p = side == 0 ? kSideStepLeftParam : kSideStepRightParam;
    SetTrigger(p);
}

void AgentAnimationDriver::TriggerEvade() {
    // Without the parameter the floats are left alone too; otherwise the movement would be damped
    // with no evade to show for it.
    if (!Defined(kEvadeParam)) return;
    SetTrigger(kEvadeParam);
    SetDampedFloats(0.0f, 0.0f, DampTime);
}

void AgentAnimationDriver::TriggerGrenade() {
    if (!Defined(kGrenadeParam)) return;
    SetTrigger(kGrenadeParam);
    SetDampedFloats(0.0f, 0.0f, DampTime);
}

engine::IEnumerator AgentAnimationDriver::PlayStrike() {
    AgentCore* agent = Agent.get();
    if (!agent || !Body || !Animator) co_return;
    ForcedLook = true;
    // Without a target the direction from an earlier forced look stays in use.
    if (engine::Transform* target = agent->Target.get()) ForcedLookDirection = target->position() - Body->position();
    SetTrigger(kStrikeParam);
    const float end = engine::Time::time() + StrikeDuration;
    while (engine::Time::time() < end) {
        // Fetched anew each frame, as the target can change or be destroyed during the strike.
        engine::Transform* target = agent->Target.get();
        if (StrikeTracksTarget && target && Body) {
            const engine::Vector3 toTarget = target->position() - Body->position();
            // Small errors are ignored: the look moves to the target's present direction once the
            // body is off by more than the tolerance.
            if (engine::Vector3::Angle(Flat(Body->forward()), Flat(toTarget)) > StrikeAimTolerance)
                ForcedLookDirection = toTarget;
        }
        co_await nullptr;
    }
    // The agent may have been destroyed during the wait, so its reference is read again before the
    // melee is ended.
    if (AgentCore* still = Agent.get()) still->EndMelee();
    ForcedLook = false;
}

engine::IEnumerator AgentAnimationDriver::PlayArrival(engine::Vector3 facing, float value,
                                                      engine::reflection::Value data) {
    ForcedLook = true;
    ForcedLookDirection = facing;
    SetTrigger(kArrivalParam);
    // The value passed in is the number of seconds the arrival is held before aiming and turning
    // are given back.
    co_await engine::WaitForSeconds(value);
    if (AgentAimController* aim = AimController.get()) aim->Activate();
    EnableTurning();
    // The go-to behaviour is the agent's current one while its arrival plays.
    if (AgentCore* agent = Agent.get())
        if (AgentBehaviourBase* order = agent->CurrentBehaviour.get()) order->Remove();
    ForcedLook = false;
}

void AgentAnimationDriver::PlayLink(std::string animationName, engine::Vector3 facing, engine::Vector3 end) {
    // Set at once, not after the delay in LinkRoutine, so that Update stops placing the body at
    // the root and LinkStart stays valid.
    PlayingLink = true;
    LinkProgress = 0.0f;
    if (AgentAimController* aim = AimController.get()) aim->Deactivate();
    LinkStart = Body ? Body->position() : transform()->position();
    // Keeps the start's height, so the body moves level whatever the height of the end point.
    LinkEnd = engine::Vector3(end.x, LinkStart.y, end.z);
    StartCoroutine(LinkRoutine(std::move(animationName), facing));
}

// The name is taken by value because the coroutine outlives the call that started it.
engine::IEnumerator AgentAnimationDriver::LinkRoutine(std::string animationName, engine::Vector3 facing) {
    co_await engine::WaitForSeconds(kLinkStartDelay);
    // The movement itself is done by Update; this routine switches it on and waits until Update
    // switches it off.
    LinkMoving = true;
    ForcedLook = true;
    ForcedLookDirection = facing;
    // A name that layer 0 does not know is skipped, and the body then moves along the link without
    // an animation of its own.
    if (engine::Animator* animator = Animator.get();
        animator && animator->HasState(0, engine::Animator::StringToHash(animationName)))
        animator->Play(animationName);
    while (LinkMoving) co_await nullptr;
    // Comes before PlayingLink is cleared, so the body is not put back at the root while the
    // animator is still blending.
    co_await WaitForTransition();
    PlayingLink = false;
    ForcedLook = false;
}

engine::IEnumerator AgentAnimationDriver::WaitForTransition() {
    const engine::Animator* animator = Animator.get();
    if (!animator) co_return;
    while (Animator && Animator->IsInTransition(1)) co_await nullptr;
    // A transition may begin one frame later than the call, or follow directly on the first one.
    // After this extra frame the second wait catches it.
    co_await nullptr;
    while (Animator && Animator->IsInTransition(1)) co_await nullptr;
}

}  // namespace ai
