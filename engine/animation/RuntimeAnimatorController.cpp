/*
 * Builds the state machine data that an Animator plays and answers name and tag queries on its
 * state records. A controller starts with its base layer; callers then add parameters, layers and
 * states and fill in the rest through the returned references. Names are turned into hashes by
 * Animator::StringToHash, here as in the Animator, so both sides compare the same ints.
 */
#include "engine/animation/RuntimeAnimatorController.h"

#include <algorithm>
#include <memory>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorStateInfo.h"
#include "engine/core/World.h"

namespace engine {

int AnimatorControllerParameter::nameHash() const { return Animator::StringToHash(name); }

AnimatorStateDefinition& AnimatorControllerLayer::AddState(std::string stateName, AnimationClip* clip) {
    AnimatorStateDefinition s;
    s.name = std::move(stateName);
    s.motion = Ref<AnimationClip>(clip);
    // Without a clip, loop stays false, so a state made from a length repeats only if the caller
    // sets loop on the result.
    if (clip) s.loop = clip->wrapMode() == WrapMode::Loop || clip->wrapMode() == WrapMode::PingPong;
    states.push_back(std::move(s));
    return states.back();
}

AnimatorStateDefinition& AnimatorControllerLayer::AddState(std::string stateName, float length) {
    AnimatorStateDefinition& s = AddState(std::move(stateName), nullptr);
    s.length = length;
    return s;
}

// Linear search in insertion order: with duplicate names the first state added wins, and an
// unknown name gives null.
AnimatorStateDefinition* AnimatorControllerLayer::FindState(const std::string& stateName) {
    for (AnimatorStateDefinition& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

const AnimatorStateDefinition* AnimatorControllerLayer::FindState(const std::string& stateName) const {
    for (const AnimatorStateDefinition& s : states)
        if (s.name == stateName) return &s;
    return nullptr;
}

RuntimeAnimatorController* RuntimeAnimatorController::Create(std::string name) {
    auto controller = std::make_unique<RuntimeAnimatorController>();
    controller->setName(std::move(name));
    // Taken before the move below, which leaves the unique_ptr empty.
    RuntimeAnimatorController* raw = controller.get();
    detail::World::get().adoptAsset(std::move(controller));
    return raw;
}

RuntimeAnimatorController::RuntimeAnimatorController() {
    // Lets code holding only an Object copy the full controller, parameters and layers included.
    cloneFunction_ = [](const Object& o) -> Object* {
        return new RuntimeAnimatorController(static_cast<const RuntimeAnimatorController&>(o));
    };
    // baseLayer() reads layers.front(), so one layer must exist from the start.
    layers.push_back({});
    layers.back().name = kBaseLayerName;
    layers.back().defaultWeight = 1.0f;
}

AnimatorControllerParameter& RuntimeAnimatorController::AddParameter(std::string name,
                                                                     AnimatorControllerParameterType type) {
    parameters.push_back({});
    parameters.back().name = std::move(name);
    parameters.back().type = type;
    return parameters.back();
}

AnimatorControllerLayer& RuntimeAnimatorController::AddLayer(std::string name, float defaultWeight) {
    layers.push_back({});
    layers.back().name = std::move(name);
    layers.back().defaultWeight = defaultWeight;
    return layers.back();
}

// Keeps first-use order: states using clips A, B, A give A, B. States without a clip are skipped.
std::vector<AnimationClip*> RuntimeAnimatorController::animationClips() const {
    std::vector<AnimationClip*> out;
    for (const AnimatorControllerLayer& l : layers)
        for (const AnimatorStateDefinition& s : l.states)
            if (AnimationClip* c = s.motion.get())
                if (std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return out;
}

bool AnimatorStateInfo::IsName(std::string_view name) const {
    const int h = Animator::StringToHash(name);
    // Either "Idle" or "Base Layer.Idle" matches that state.
    return h == fullPathHash || h == shortNameHash;
}

bool AnimatorStateInfo::IsTag(std::string_view tag) const { return Animator::StringToHash(tag) == tagHash; }

}  // namespace engine
