#pragma once
// The fade transitions: small components that darken the screen through the fader's shared
// values, switch scene objects while it is dark and brighten it again. They write only
// FadeDirection and FadeSpeed, never the opacity.
//
// FadeTransition is the whole family A to H as one component: the member picks its number of
// object slots and its fixed timeline (a table of steps, below). A to F play a click sound,
// fade out, wait a second, switch and fade in, when the widget kit's click reaches their object;
// G and H run their timed sequences from the component's start. Every wait is on the scaled
// clock, so a time scale of 0 keeps the screen dark.
//
// A missing slot, sound source or audio source stops the run there with the null-reference
// error in the log; what was switched stays switched, nothing after it runs.

#include <span>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

enum class FadeMember { A, B, C, D, E, F, G, H };

// One step of a member's timeline. Slots count from 1 (O1).
struct FadeStep {
    enum class Kind { PlayClick, FadeOut, FadeIn, Wait, On, Off };
    Kind kind = Kind::Wait;
    int slot = 0;
    float seconds = 0.0f;
};

struct FadeMemberPlan {
    int slotCount = 0;
    // G and H run at the component's start, the others on a click.
    bool runsAtStart = false;
    std::span<const FadeStep> steps;
};

class FadeTransition : public engine::MonoBehaviour {
public:
    static constexpr float kDarkeningWait = 1.0f;
    static constexpr float kClickVolume = 1.0f;

    static const FadeMemberPlan& PlanOf(FadeMember member);

    static void Describe(engine::reflection::ClassBuilder<FadeTransition, engine::MonoBehaviour>& c);

    FadeMember Member = FadeMember::D;
    // O1, O2, ... in order; the member's slot count says how many it uses.
    std::vector<engine::Ref<engine::GameObject>> Slots;
    engine::Ref<engine::AudioClip> Clip;
    // Its game object carries the AudioSource the click plays on.
    engine::Ref<engine::Component> SoundSource;

    engine::IEnumerator RunTransition();

    void Start() override;
    // The widget kit's click on this object.
    void OnClick();

private:
    engine::GameObject& slot(int number) const;
};

// Counts down with the level: RemainingCount is lowered one step at a time by level scripts.
// At 3 and 2 a click shows progress with a softer click; at 1 it fades out and reveals the
// final object a second later, with no fade back in.
class CountedFadeTransition : public engine::MonoBehaviour {
public:
    static constexpr int kInitialCount = 3;
    static constexpr float kVolume = 0.5f;
    static inline int RemainingCount = kInitialCount;

    static void Describe(engine::reflection::ClassBuilder<CountedFadeTransition, engine::MonoBehaviour>& c);

    engine::Ref<engine::GameObject> HideOnUse;
    bool Armed = true;
    engine::Ref<engine::Component> SoundSource;
    engine::Ref<engine::AudioClip> Clip;
    engine::Ref<engine::GameObject> FinalObject;
    engine::Ref<engine::GameObject> FirstObject;

    void ResetCount();
    engine::IEnumerator RunTransition();

    void Start() override;
    void OnClick();

private:
    void playClick();
};

// Only darkens: nothing fades back unless another script or the next scene's fader does it.
class FadeOutTrigger : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FadeOutTrigger, engine::MonoBehaviour>& c);

    void RunTransition();
    void OnClick();
};

}  // namespace game
