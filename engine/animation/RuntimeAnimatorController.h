#pragma once
// RuntimeAnimatorController: the state machine an Animator runs, built in code (there are no
// controller files here): parameters, layers, states with their motion (a clip, or a length in
// seconds), and transitions fired by conditions on parameters or by exit time. Make one with
// RuntimeAnimatorController::Create; the engine owns it. Instantiate copies it. References the
// Add functions answer stay valid while more are added.

#include <deque>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class AnimationClip;

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int defaultInt = 0;
    bool defaultBool = false;
    int nameHash() const;
};

enum class AnimatorConditionMode { If = 1, IfNot = 2, Greater = 3, Less = 4, Equals = 6, NotEqual = 7 };

struct AnimatorCondition {
    AnimatorConditionMode mode = AnimatorConditionMode::If;
    std::string parameter;
    float threshold = 0.0f;
};

struct AnimatorStateTransition {
    std::string destination;  // a state of the same layer
    std::vector<AnimatorCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0.75f;  // normalised time of the source state
    float duration = 0.25f;  // seconds, or the source's normalised time without fixed duration
    bool hasFixedDuration = true;
    float offset = 0.0f;              // normalised start time of the destination
    bool canTransitionToSelf = true;  // transitions from any state only

    AnimatorStateTransition& AddCondition(AnimatorConditionMode mode, float threshold, std::string parameter) {
        conditions.push_back({mode, std::move(parameter), threshold});
        return *this;
    }
};

struct AnimatorStateDefinition {
    std::string name;
    std::string tag;
    Ref<AnimationClip> motion;
    float length = 0.0f;  // used without a motion; states with neither are 1 s long
    bool loop = false;    // with a motion: whether its clip loops
    float speed = 1.0f;
    std::string speedParameter;  // a float parameter multiplying the speed, if set
    float cycleOffset = 0.0f;
    bool iKOnFeet = false;
    // Root motion of the state, per second in the object's space.
    Vector3 rootVelocity;
    Vector3 rootAngularVelocity;  // degrees per second about each axis
    std::deque<AnimatorStateTransition> transitions;

    // Adds a transition to another state of the layer.
    AnimatorStateTransition& AddTransition(std::string destinationState) {
        transitions.push_back({});
        transitions.back().destination = std::move(destinationState);
        return transitions.back();
    }
};

struct AnimatorControllerLayer {
    std::string name;
    float defaultWeight = 1.0f;
    bool iKPass = false;
    std::deque<AnimatorStateDefinition> states;
    std::string defaultState;  // the first state when empty
    std::deque<AnimatorStateTransition> anyStateTransitions;

    AnimatorStateDefinition& AddState(std::string stateName, AnimationClip* clip = nullptr);
    AnimatorStateDefinition& AddState(std::string stateName, float length);
    AnimatorStateTransition& AddAnyStateTransition(std::string destinationState) {
        anyStateTransitions.push_back({});
        anyStateTransitions.back().destination = std::move(destinationState);
        return anyStateTransitions.back();
    }
    AnimatorStateDefinition* FindState(const std::string& stateName);
    const AnimatorStateDefinition* FindState(const std::string& stateName) const;
};

class RuntimeAnimatorController final : public Object {
public:
    static constexpr const char* kBaseLayerName = "Base Layer";

    // A controller with one layer, "Base Layer".
    static RuntimeAnimatorController* Create(std::string name = "");

    RuntimeAnimatorController();
    RuntimeAnimatorController(const RuntimeAnimatorController&) = default;

    std::vector<AnimatorControllerParameter> parameters;
    std::deque<AnimatorControllerLayer> layers;

    AnimatorControllerParameter& AddParameter(std::string name, AnimatorControllerParameterType type);
    AnimatorControllerLayer& AddLayer(std::string name, float defaultWeight = 0.0f);
    AnimatorControllerLayer& baseLayer() { return layers.front(); }
    // Every state's clip, once each.
    std::vector<AnimationClip*> animationClips() const;
};

}  // namespace engine
