#pragma once
// Two controls for animated objects: four public operations that each play a named Animator
// state (for buttons and events), and a legacy clip played forward with a companion shown on one
// button and frozen on its first frame with the companion hidden on another.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"
#include "utilities/UtilityNames.h"

namespace engine {
class Animation;
class Animator;
class GameObject;
}  // namespace engine

namespace utilities {

class AnimatorStatePlayer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AnimatorStatePlayer, engine::MonoBehaviour>& c);
    void PlayStateA();
    void PlayStateB();
    void PlayStateC();
    void PlayStateD();

    std::string stateA{names::kStatePlayerStates[0]};
    std::string stateB{names::kStatePlayerStates[1]};
    std::string stateC{names::kStatePlayerStates[2]};
    std::string stateD{names::kStatePlayerStates[3]};
    engine::Ref<engine::Animator> animator;
};

class LegacyClipToggle : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LegacyClipToggle, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    engine::IEnumerator PlayRoutine();

    engine::Ref<engine::GameObject> companion;
    engine::Ref<engine::GameObject> animatedObject;
    engine::Ref<engine::Animation> animation;
};

}  // namespace utilities
