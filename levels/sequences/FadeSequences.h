#pragma once
// Swaps of scene parts behind the shell's screen fader, and the runs gated by small class-wide
// counters that other level scripts lower or raise. The scripts only write the fader's
// direction and speed, in one frame, and leave the fade to run; they never touch its opacity.
// A counter starts at its value when the program starts, goes back to it when a component of
// its class wakes (before any Operate, which another object's Start may send) and with the
// stand-in's reset; nothing bounds it.
//
// An unset reference, or an object without the AudioSource, Animation or Collider a step uses,
// ends that run at that step with the error logged; what it did stays done (a collider switched
// off stays off, a started fade keeps running).

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

// Forward while forwardNext is set, else Back; the flag changes only when a run ends, so an
// Operate during a run starts another run of the same direction. Each run is dark for its
// sound's length.
class FadeSwapToggle : public engine::MonoBehaviour {
public:
    static constexpr float kForwardVolume = 0.5f;
    static constexpr float kBackVolume = 1.0f;

    static void Describe(engine::reflection::ClassBuilder<FadeSwapToggle, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> colliderObject;
    // Its Collider is off during Forward only.
    engine::Ref<engine::GameObject> secondColliderObject;
    engine::Ref<engine::GameObject> midHidden, midShownA, midShownB, startShown, startHidden;
    bool forwardNext = true;
    engine::Ref<engine::Component> audioHolder;
    engine::Ref<engine::AudioClip> forwardSound, backSound;

    void Operate();
    engine::IEnumerator Forward();
    engine::IEnumerator Back();
};

// The same two-way swap without the fader.
class SwapToggle : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SwapToggle, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> colliderObject, secondColliderObject, duringObject, endShown, startShown,
        startHidden;
    bool forwardNext = true;
    engine::Ref<engine::Component> audioHolder;
    engine::Ref<engine::AudioClip> forwardSound, backSound;

    void Operate();
    engine::IEnumerator Forward();
    engine::IEnumerator Back();
};

// At counter 2 a hint sound; at 1 a fade out and, a second later, the reveal (no fade back in);
// otherwise nothing. Every finished StagedReveal lowers the counter.
class FadeGate : public engine::MonoBehaviour {
public:
    static constexpr int kInitialCounter = 2;
    static inline int counter = kInitialCounter;

    static void Describe(engine::reflection::ClassBuilder<FadeGate, engine::MonoBehaviour>& c);
    bool gateActive = true;
    engine::Ref<engine::Component> audioHolder;
    engine::Ref<engine::AudioClip> hintSound;
    engine::Ref<engine::GameObject> revealObject;

    void Awake() override;
    void ResetCounter();
    void Operate();
    engine::IEnumerator Run();
};

// A sound and a clip on animatedObject; at the clip's end it lowers FadeGate.counter and gives
// its twelve end objects their end states. Nothing stops a second run lowering it again.
class StagedReveal : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<StagedReveal, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> hideAtStart, showAtStart, animatedObject, showAfter;
    engine::Ref<engine::AnimationClip> revealAnimation;
    engine::Ref<engine::AudioClip> revealSound;
    engine::Ref<engine::GameObject> endObject1, endObject2, endObject3, endObject4, endObject5, endObject6, endObject7,
        endObject8, endObject9, endObject10, endObject11, endObject12;

    void Operate();
    engine::IEnumerator Run();
};

// A 46.8 s scene with a fade in its middle, played once when lockCount is 0 (the chain's main
// scene lowers it); while locked, an 11.3 s hint. The scene's end raises lockCount again.
class CutsceneStep : public engine::MonoBehaviour {
public:
    static constexpr int kInitialLockCount = 1;
    static constexpr float kHintSeconds = 11.3f;
    static constexpr float kFadeSpeed = 0.8f;
    static inline int lockCount = kInitialLockCount;

    static void Describe(engine::reflection::ClassBuilder<CutsceneStep, engine::MonoBehaviour>& c);
    bool available = true;
    engine::Ref<engine::GameObject> hintObjectA, stage1, stage2, stage3, stage4, darkHidden, darkShown, fadeHidden,
        startHidden1, startShown1, startHidden2, startShown2, startHidden3, startHidden4, startHidden5, startShown3,
        startShown4, endShown, animatedObject;
    engine::Ref<engine::AnimationClip> endAnimation;
    engine::Ref<engine::GameObject> hintHidden, hintObjectB, startShown5, stage2Extra, stage3Extra, stage4Extra;

    void Awake() override;
    void ResetCounter();
    void Operate();
    engine::IEnumerator PlayScene();
    engine::IEnumerator PlayLockedHint();
};

}  // namespace game
