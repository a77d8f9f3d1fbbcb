#pragma once
// Makes the soldier's visible body follow the invisible agent. The body model is detached from
// the agent's root in Awake and then placed, turned and animated every frame from what the agent
// core, its mover and its gun do: forward and sideways speed as damped Animator floats, the
// alerted, sprint and cover states as bools, one-shot actions as triggers, and the strike, the
// arrival of a go-to order and the crossing of an off-mesh link as routines of their own.
// Missing body, agent or Animator: a warning and the driver disables itself. Parameters the
// Animator does not define are left alone.

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "engine/animation/Animator.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Value.h"

namespace ai {

class AgentAimController;
class AgentCore;
class AgentGun;
class AgentMover;

class AgentAnimationDriver : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AgentAnimationDriver, engine::MonoBehaviour>& c);

    // The parameters, in the order of `Hashes`.
    enum Parameter {
        kForwardParam, kSidewaysParam, kAlertedParam, kInCoverParam, kSprintParam, kCoverCrouchParam,
        kCoverCentreParam, kCoverRightParam, kCoverLeftParam, kFireParam, kReloadParam, kStrikeParam,
        kSideStepLeftParam, kSideStepRightParam, kEvadeParam, kGrenadeParam, kArrivalParam, kParameterCount
    };
    static std::string_view ParameterName(Parameter p);

    void Awake() override;
    void Update() override;

    void EnterAlertPose();
    void StartSprint();
    void StopSprint();
    bool IsSprinting() const noexcept { return Sprinting; }
    void SetCoverPose(engine::Vector3 facing, int side);
    void ClearCoverPose();
    void TriggerFire();
    void TriggerReload();
    // Side 0 one way, any other value the other.
    void TriggerSideStep(int side);
    void TriggerEvade();
    void TriggerGrenade();
    void EnableTurning() noexcept { TurningEnabled = true; }
    void DisableTurning() noexcept { TurningEnabled = false; }
    void DisableStrikeTracking() noexcept { StrikeTracksTarget = false; }

    // The strike: the body turns to the target, the trigger, StrikeDuration, then EndMelee.
    engine::IEnumerator PlayStrike();
    // The arrival of a go-to order: look along facing, the trigger, `value` seconds, then the aim
    // holds, turning comes back and the go-to behaviour ends.
    engine::IEnumerator PlayArrival(engine::Vector3 facing, float value, engine::reflection::Value data);
    // Crosses a link along a straight path to `end` (at the body's height), looking along facing.
    void PlayLink(std::string animationName, engine::Vector3 facing, engine::Vector3 end);
    engine::IEnumerator WaitForTransition();

    // True when the Animator defines a parameter of that name.
    bool HasParameter(std::string_view name) const;

    engine::Ref<AgentCore> Agent;
    engine::Ref<engine::Transform> Body;
    engine::Ref<AgentGun> Gun;
    engine::Ref<engine::Animator> Animator;
    engine::Ref<engine::Transform> OwnTransform;
    engine::Ref<AgentAimController> AimController;
    float CoverSettle = 0.0f;
    float DampTime = 0.1f;
    engine::Ref<AgentMover> Mover;
    engine::Vector3 BodyOffset;
    float CoverSnapDistance = 1.0f;
    float SpeedScale = -1.0f;
    float AnimatorSpeed = 1.0f;
    float UnreadFloatA = 1.0f;
    float UnreadFloatB = 0.0f;
    std::array<int, kParameterCount> Hashes{};
    float StrikeAimTolerance = 10.0f;
    engine::Quaternion BodyGoalRotation = engine::Quaternion::identity;
    bool ForcedLook = false;
    engine::Vector3 ForcedLookDirection;
    float TurnAngle = 0.0f;
    float StrafeAngle = 65.0f;
    engine::Quaternion TargetRotation = engine::Quaternion::identity;
    float TurnRate = 4.0f;
    float StrikeDuration = 3.0f;
    bool Sprinting = false;
    bool CoverPoseActive = false;
    int CoverSide = 0;
    engine::Vector3 CoverPose;
    float CoverPeekDelay = 0.5f;
    float CoverPeekTimer = 0.0f;
    // The cover sub-states: the gun is firing from the pose, and the body holds at the cover.
    bool CoverPeeking = false;
    bool CoverHoldsBody = false;
    bool StrikeTracksTarget = true;
    bool TurningEnabled = true;
    bool HashesReady = false;
    bool PlayingLink = false;
    float UnreadFloatC = 1.5f;
    float UnreadFloatD = 1.5f;
    float UnreadFloatE = 15.0f;
    float UnreadFloatF = 10.0f;
    engine::Vector3 LinkEnd;
    float LinkSpeed = 5.0f;
    float LinkProgress = 0.0f;
    engine::Vector3 LinkStart;
    bool LinkMoving = false;

private:
    void ComputeHashes();
    // Which parameters the Animator's controller defines, worked out again when it changes; the
    // driver sets no other, so that an Animator without one logs nothing frame after frame.
    bool Defined(Parameter p);
    void SetDampedFloats(float forward, float sideways, float dampTime);
    void UpdateCover(float dt);
    void UpdateRotation(float dt);
    engine::IEnumerator LinkRoutine(std::string animationName, engine::Vector3 facing);
    int Hash(Parameter p) const { return Hashes[static_cast<std::size_t>(p)]; }
    void SetBool(Parameter p, bool value);
    void SetTrigger(Parameter p);

    const engine::RuntimeAnimatorController* definedFor_ = nullptr;
    std::size_t definedCount_ = 0;
    std::array<bool, kParameterCount> defined_{};
};

}  // namespace ai
