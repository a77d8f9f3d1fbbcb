#pragma once
// Animator: runs a RuntimeAnimatorController. Parameters (float, int, bool and trigger, by name
// or hash) drive the transitions of each layer's states; each update (after Update, or in the
// fixed step when animating physics) the current states advance in normalised time, the
// transitions whose conditions hold (and whose exit time passed, when they have one) start, a
// running transition completes after its duration, and the triggers a transition used are
// consumed. Play and CrossFade switch states directly. Root motion of the states moves the
// object when applyRootMotion is set, unless a behaviour of the object handles OnAnimatorMove.
// Layers with an IK pass call OnAnimatorIK, in which IK goals and the look-at target are set;
// they are recorded for tests.

#include <array>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimatorStateInfo.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace engine {

class Transform;

enum class AnimatorUpdateMode { Normal = 0, AnimatePhysics = 1, UnscaledTime = 2 };
enum class AnimatorCullingMode { AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2 };
enum class AvatarIKGoal { LeftFoot = 0, RightFoot = 1, LeftHand = 2, RightHand = 3 };

// An IK goal or the look-at target as last set in OnAnimatorIK.
struct AnimatorIKTarget {
    Vector3 position;
    Quaternion rotation = Quaternion::identity;
    float positionWeight = 0.0f;
    float rotationWeight = 0.0f;
};

struct AnimatorLookAt {
    Vector3 position;
    float weight = 0.0f;
    float bodyWeight = 0.0f;
    float headWeight = 1.0f;
    float eyesWeight = 0.0f;
    float clampWeight = 0.5f;
};

class Animator final : public Behaviour {
public:
    // The engine's name hash (CRC-32 of the UTF-8 text).
    static int StringToHash(std::string_view name);

    Animator() = default;
    Animator(const Animator& other);

    RuntimeAnimatorController* runtimeAnimatorController() const noexcept { return controller_.get(); }
    // Starts the controller afresh: parameters at their defaults, each layer in its default state.
    void setRuntimeAnimatorController(RuntimeAnimatorController* value);
    bool isInitialized() const noexcept { return initialized_; }
    // Back to the controller's start.
    void Rebind();

    // Parameters. An unknown name or a wrong type logs a warning and reads 0 or false.
    void SetFloat(std::string_view name, float value) { SetFloat(StringToHash(name), value); }
    void SetFloat(int id, float value);
    // Moves toward the value like a damped spring over dampTime seconds (deltaTime: this step).
    void SetFloat(std::string_view name, float value, float dampTime, float deltaTime) {
        SetFloat(StringToHash(name), value, dampTime, deltaTime);
    }
    void SetFloat(int id, float value, float dampTime, float deltaTime);
    float GetFloat(std::string_view name) const { return GetFloat(StringToHash(name)); }
    float GetFloat(int id) const;
    void SetInteger(std::string_view name, int value) { SetInteger(StringToHash(name), value); }
    void SetInteger(int id, int value);
    int GetInteger(std::string_view name) const { return GetInteger(StringToHash(name)); }
    int GetInteger(int id) const;
    void SetBool(std::string_view name, bool value) { SetBool(StringToHash(name), value); }
    void SetBool(int id, bool value);
    bool GetBool(std::string_view name) const { return GetBool(StringToHash(name)); }
    bool GetBool(int id) const;
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name)); }
    void SetTrigger(int id);
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name)); }
    void ResetTrigger(int id);
    bool IsParameterControlledByCurve(std::string_view) const { return false; }
    const std::vector<AnimatorControllerParameter>& parameters() const;
    int parameterCount() const { return static_cast<int>(parameters().size()); }
    // Throws std::out_of_range.
    AnimatorControllerParameter GetParameter(int index) const;

    int layerCount() const noexcept { return static_cast<int>(layers_.size()); }
    std::string GetLayerName(int layerIndex) const;
    int GetLayerIndex(std::string_view layerName) const;
    // The base layer's weight is always 1.
    float GetLayerWeight(int layerIndex) const;
    void SetLayerWeight(int layerIndex, float weight);

    // Switches to the state at once. layer -1: the first layer that has the state. The default
    // normalised time restarts the state unless it is current already.
    void Play(std::string_view stateName, int layer = -1,
              float normalizedTime = -std::numeric_limits<float>::infinity());
    void Play(int stateNameHash, int layer = -1, float normalizedTime = -std::numeric_limits<float>::infinity());
    void PlayInFixedTime(std::string_view stateName, int layer = -1,
                         float fixedTime = -std::numeric_limits<float>::infinity());
    // A transition to the state over a duration in the current state's normalised time.
    void CrossFade(std::string_view stateName, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = -std::numeric_limits<float>::infinity());
    void CrossFade(int stateNameHash, float normalizedTransitionDuration, int layer = -1,
                   float normalizedTimeOffset = -std::numeric_limits<float>::infinity());
    // The same over seconds.
    void CrossFadeInFixedTime(std::string_view stateName, float transitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);
    void CrossFadeInFixedTime(int stateNameHash, float transitionDuration, int layer = -1,
                              float fixedTimeOffset = 0.0f);

    // An unknown layer logs an error and answers an empty record.
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layerIndex) const;
    AnimatorStateInfo GetNextAnimatorStateInfo(int layerIndex) const;
    AnimatorTransitionInfo GetAnimatorTransitionInfo(int layerIndex) const;
    std::vector<AnimatorClipInfo> GetCurrentAnimatorClipInfo(int layerIndex) const;
    bool IsInTransition(int layerIndex) const;
    bool HasState(int layerIndex, int stateID) const;

    float speed() const noexcept { return speed_; }
    void setSpeed(float value) noexcept { speed_ = value; }
    bool applyRootMotion() const noexcept { return applyRootMotion_; }
    void setApplyRootMotion(bool value) noexcept { applyRootMotion_ = value; }
    AnimatorUpdateMode updateMode() const noexcept { return updateMode_; }
    void setUpdateMode(AnimatorUpdateMode value) noexcept { updateMode_ = value; }
    AnimatorCullingMode cullingMode() const noexcept { return cullingMode_; }
    void setCullingMode(AnimatorCullingMode value) noexcept { cullingMode_ = value; }
    bool keepAnimatorControllerStateOnDisable() const noexcept { return keepStateOnDisable_; }
    void setKeepAnimatorControllerStateOnDisable(bool value) noexcept { keepStateOnDisable_ = value; }
    bool fireEvents() const noexcept { return fireEvents_; }
    void setFireEvents(bool value) noexcept { fireEvents_ = value; }
    bool logWarnings() const noexcept { return logWarnings_; }
    void setLogWarnings(bool value) noexcept { logWarnings_ = value; }
    bool isHuman() const noexcept { return false; }
    float humanScale() const noexcept { return 1.0f; }
    bool hasRootMotion() const;

    // Root motion of the last update.
    Vector3 deltaPosition() const noexcept { return deltaPosition_; }
    Quaternion deltaRotation() const noexcept { return deltaRotation_; }
    Vector3 velocity() const noexcept { return velocity_; }
    Vector3 angularVelocity() const noexcept { return angularVelocity_; }
    Vector3 rootPosition() const;
    void setRootPosition(Vector3 value);
    Quaternion rootRotation() const;
    void setRootRotation(Quaternion value);

    // Valid inside OnAnimatorIK; elsewhere they warn and change nothing.
    void SetIKPosition(AvatarIKGoal goal, Vector3 position);
    void SetIKRotation(AvatarIKGoal goal, Quaternion rotation);
    void SetIKPositionWeight(AvatarIKGoal goal, float value);
    void SetIKRotationWeight(AvatarIKGoal goal, float value);
    Vector3 GetIKPosition(AvatarIKGoal goal) const { return ik_[static_cast<std::size_t>(goal)].position; }
    Quaternion GetIKRotation(AvatarIKGoal goal) const { return ik_[static_cast<std::size_t>(goal)].rotation; }
    float GetIKPositionWeight(AvatarIKGoal goal) const { return ik_[static_cast<std::size_t>(goal)].positionWeight; }
    float GetIKRotationWeight(AvatarIKGoal goal) const { return ik_[static_cast<std::size_t>(goal)].rotationWeight; }
    void SetLookAtPosition(Vector3 position);
    void SetLookAtWeight(float weight, float bodyWeight = 0.0f, float headWeight = 1.0f, float eyesWeight = 0.0f,
                         float clampWeight = 0.5f);
    const AnimatorIKTarget& ikTarget(AvatarIKGoal goal) const { return ik_[static_cast<std::size_t>(goal)]; }
    const AnimatorLookAt& lookAt() const noexcept { return lookAt_; }

    // Advances the animator by deltaTime now (the engine's manual update).
    void Update(float deltaTime) { Advance(deltaTime); }
    // The loop's step.
    void Advance(float deltaTime);

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    struct Param {
        AnimatorControllerParameterType type;
        float f = 0.0f;
        int i = 0;
        bool b = false;
        float dampVelocity = 0.0f;
    };
    struct Playing {
        int state = -1;  // index into the layer's states
        float normalizedTime = 0.0f;
    };
    struct Layer {
        Playing current;
        Playing next;  // the destination while in transition
        bool inTransition = false;
        float transitionElapsed = 0.0f;
        float transitionDuration = 0.0f;
        bool transitionFromAny = false;
        float weight = 1.0f;
        int switchedFrame = -1;  // Play or CrossFade this frame: the state starts counting next frame
    };

    void initialize();
    Param* findParam(int id, AnimatorControllerParameterType type, const char* what);
    const Param* findParam(int id, AnimatorControllerParameterType type, const char* what) const;
    const AnimatorStateDefinition* stateDef(int layer, int state) const;
    float stateLength(const AnimatorStateDefinition& s) const;
    float stateSpeed(const AnimatorStateDefinition& s) const;
    bool resolve(int hash, int layerHint, int& layer, int& state) const;
    AnimatorStateInfo info(int layer, const Playing& p) const;
    bool conditionsHold(const std::vector<AnimatorCondition>& conditions) const;
    void consumeTriggers(const std::vector<AnimatorCondition>& conditions);
    void startTransition(int layer, int destination, float seconds, float offset, bool fromAny);
    void advanceLayer(int index, float dt);
    bool checkIK(const char* what) const;

    Ref<RuntimeAnimatorController> controller_;
    std::vector<std::pair<int, Param>> params_;  // by name hash, in the controller's order
    std::vector<Layer> layers_;
    std::array<AnimatorIKTarget, 4> ik_{};
    AnimatorLookAt lookAt_;
    Vector3 deltaPosition_;
    Quaternion deltaRotation_ = Quaternion::identity;
    Vector3 velocity_;
    Vector3 angularVelocity_;
    float speed_ = 1.0f;
    AnimatorUpdateMode updateMode_ = AnimatorUpdateMode::Normal;
    AnimatorCullingMode cullingMode_ = AnimatorCullingMode::AlwaysAnimate;
    bool applyRootMotion_ = false;
    bool keepStateOnDisable_ = false;
    bool fireEvents_ = true;
    bool logWarnings_ = true;
    bool initialized_ = false;
    bool inIK_ = false;
};

}  // namespace engine
