#pragma once
// Endless clip cycles that keep secondary actors moving while the level runs. Each call of an
// entry starts another loop beside the first; a loop ends only when its object is deactivated or
// the component destroyed, or when a step fails (an unset field or an actor without an
// Animation), which breaks it for good.

#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

// Two actors take turns, each shown only during its own turn; a cycle lasts both clips + 6 s.
class AlternatingClipLoop : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AlternatingClipLoop, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> firstActor, secondActor;
    engine::Ref<engine::AnimationClip> firstClip, secondClip;

    void Operate();
    void Restart();
    engine::IEnumerator ShowFirst();
    engine::IEnumerator ShowSecond();
    engine::IEnumerator Pause();
};

// Loop restarts loopClip from its start every 2 s whatever its length; React plays reactClip, then restClip 2 s
// later. Both set the same actor's default clip, so a running Loop overrides React within 2 s.
// The entries start their coroutines, so that a message by name runs them.
class ClipLoopWithReaction : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ClipLoopWithReaction, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> actor;
    engine::Ref<engine::AnimationClip> restClip, reactClip, loopClip;

    void Loop();
    void React();
    void PlayRest();
    engine::IEnumerator LoopCycle();
    engine::IEnumerator Reaction();
};

// Three clips back to back on one actor, for ever.
class ThreeClipCycle : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ThreeClipCycle, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> actor;
    engine::Ref<engine::AnimationClip> clip1, clip2, clip3;

    void Operate();
    void Restart();
    engine::IEnumerator StepOne();
    engine::IEnumerator StepTwo();
    engine::IEnumerator StepThree();
};

}  // namespace game
