#pragma once
// Small scene behaviours: a delayed reveal, a selector that shows one object of a list with its
// title, an animation played and rewound on two buttons, a scene loaded a second after start, a
// heap warm-up at start and a sway along the local z axis.
//
// Three more are the landed classes under the shell's names (one class each, the second name
// registered in the type description by RegisterSceneScriptNames): the motor input feeder is the
// characters' FPSInputController, the dialogue start flag setter is the integration's
// DontApplyLuaNextLoadLevel and its flag SyncLuaPlayerOnLoadLevel (the flag is skipNextApply).

#include <string>
#include <string_view>
#include <vector>

#include "dialogue/integration/firstperson/DontApplyLuaNextLoadLevel.h"
#include "dialogue/integration/firstperson/SyncLuaPlayerOnLoadLevel.h"
#include "engine/animation/Animation.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/Text.h"
#include "levels/characters/FPSInputController.h"

namespace game {

using MotorInputFeeder = FPSInputController;
using DialogueStartFlagSetter = dialogue::DontApplyLuaNextLoadLevel;
using DialogueStartFlag = dialogue::SyncLuaPlayerOnLoadLevel;

// Enters the shell's scene classes into the type description, with the three second names.
void RegisterSceneScriptNames();

namespace scene_names {
// The operation DelayedReveal schedules: ShowTarget itself.
inline constexpr std::string_view kRevealOperation = "ShowTarget";
inline constexpr std::string_view kPlayButton = "Fire1";
inline constexpr std::string_view kRewindButton = "Fire2";
inline constexpr std::string_view kAnimationClip = "Open";
inline constexpr std::string_view kPlaySequence = "PlaySequence";
inline constexpr std::string_view kTimedScene = "MainMenu";
}  // namespace scene_names

class DelayedReveal : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DelayedReveal, engine::MonoBehaviour>& c);
    void ShowTarget();
    void HideTarget();
    void ScheduleReveal();
    void CancelReveal();

    engine::Ref<engine::GameObject> target;
    float delay = 0.3f;
};

class ExclusiveObjectSelector : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ExclusiveObjectSelector, engine::MonoBehaviour>& c);
    void Start() override;
    // `number` from 1. One outside both arrays is an error in the log and changes nothing.
    void Select(int number);

    engine::Ref<engine::GameObject> container;
    engine::Ref<engine::Text> titleLabel;
    std::vector<std::string> titles;
    std::vector<engine::Ref<engine::GameObject>> objects;
};

class AnimationButtonPlayer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AnimationButtonPlayer, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    engine::IEnumerator PlaySequence();

    engine::Ref<engine::GameObject> overlay;
    engine::Ref<engine::GameObject> animatedObject;
    engine::Ref<engine::Animation> animationComponent;

private:
    // The fixed clip's state; null, with an error in the log, when the animation lacks it.
    engine::AnimationState* ClipState() const;
};

class TimedSceneLoader : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TimedSceneLoader, engine::MonoBehaviour>& c);
    void Start() override;

private:
    engine::IEnumerator LoadLater();
};

class HeapWarmup : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<HeapWarmup, engine::MonoBehaviour>& c);
    static constexpr std::size_t kBlocks = 1024, kBlockBytes = 1024;
    void Start() override;
    // Bytes the last warm-up allocated, for tests.
    static inline std::size_t lastWarmupBytes = 0;
};

class LocalZSway : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LocalZSway, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;

    float period = 1.0f;
    float amplitude = 1.0f;
    engine::Ref<engine::Transform> cachedTransform;
    float elapsed = 0.0f;
};

}  // namespace game
