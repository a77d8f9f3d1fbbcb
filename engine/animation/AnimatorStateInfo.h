#pragma once
// What an Animator reports about a layer's state and transition.

#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class AnimationClip;

struct AnimatorStateInfo {
    int fullPathHash = 0;   // hash of "Layer.State"
    int shortNameHash = 0;  // hash of "State"
    int nameHash = 0;       // the full path hash, as the engine keeps it
    int tagHash = 0;
    float length = 0.0f;  // seconds one cycle of the state lasts at its speed
    // Cycles played: the whole part counts loops, the fraction the progress in the current one.
    float normalizedTime = 0.0f;
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;

    // The state's name or its full "Layer.State" path.
    bool IsName(std::string_view name) const;
    bool IsTag(std::string_view tag) const;
};

struct AnimatorTransitionInfo {
    int fullPathHash = 0;
    int nameHash = 0;
    int userNameHash = 0;
    float normalizedTime = 0.0f;  // 0..1 through the transition
    float duration = 0.0f;        // seconds
    bool anyState = false;
};

struct AnimatorClipInfo {
    Ref<AnimationClip> clip;
    float weight = 0.0f;
};

}  // namespace engine
