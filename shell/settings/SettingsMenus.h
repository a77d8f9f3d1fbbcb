#pragma once
// The menu scenes' quality buttons and the settings menu. Each sets the engine's quality level
// directly and stores, in GraphicsQuality, the preset value of the level it set (the numbering of
// shell/settings/QualityPresets.h), so the next scene's appliers honour the choice. None of them
// re-applies the shadow and antialiasing switches or switches content groups.
//
// An empty object, clip or sound field stops the operation or sequence at that step with the
// null-reference error; earlier steps have taken effect. Objects are switched with SetActive.

#include <array>
#include <string_view>

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

// One quality button with a click: its level and stored value are the two settings.
class QualityClickButton : public engine::MonoBehaviour {
public:
    struct Variant {
        int level = 0;
        int stored = 0;
    };
    // The nine buttons of the menu scenes, in their order.
    static constexpr std::array<Variant, 9> kVariants{{
        {4, 2}, {3, 3}, {0, 5}, {0, 5}, {2, 4}, {2, 4}, {5, 1}, {5, 1}, {4, 2},
    }};

    static void Describe(engine::reflection::ClassBuilder<QualityClickButton, engine::MonoBehaviour>& c);

    engine::Ref<engine::AudioClip> clickSound;
    engine::Ref<engine::Component> soundSource;
    int qualityLevel = 0;
    int storedQuality = 5;

    // Variant `number` (from 1) of kVariants.
    void UseVariant(int number);
    // Click, level, store; a sound object without an AudioSource stops before the level.
    void Activate();
};

// Four quality operations that also show or hide one object: store, level, object.
class QualityFlagButtons : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<QualityFlagButtons, engine::MonoBehaviour>& c);

    engine::Ref<engine::GameObject> highQualityObject;

    void LowestQuality();
    void LowQuality();
    void HighQuality();
    void HighestQuality();

private:
    void Choose(int level, bool showObject);
};

// Two scene loads, two panel layouts and four quality operations (level, objects, store).
class SceneMenuPanel : public engine::MonoBehaviour {
public:
    // The scene only this panel loads.
    static constexpr std::string_view kSecondScene = "SceneMenuPanelNext";

    static void Describe(engine::reflection::ClassBuilder<SceneMenuPanel, engine::MonoBehaviour>& c);

    engine::Ref<engine::GameObject> layoutObject1, layoutObject2, layoutObject3, layoutObject4;
    engine::Ref<engine::GameObject> qualityObject1, qualityObject2, qualityObject3;

    void LoadFirstScene();
    void LoadSecondScene();
    void ShowAlternateLayout();
    void ShowDefaultLayout();
    void HighestQuality();
    void HighQuality();
    void LowQuality();
    void LowestQuality();

private:
    void Choose(int level, bool showObjects);
};

// The settings menu: animated panels, quality and frame rate with markers, the two-way option
// behind a fade, scene loads and quit. It keeps no state of its own; the choices live in the
// store, and preference switches show the markers when a menu opens.
class SettingsMenu : public engine::MonoBehaviour {
public:
    static constexpr float kFadeWait = 1.0f;

    static void Describe(engine::reflection::ClassBuilder<SettingsMenu, engine::MonoBehaviour>& c);

    engine::Ref<engine::GameObject> mainPanel;
    engine::Ref<engine::AnimationClip> mainPanelIn, mainPanelOut;
    engine::Ref<engine::GameObject> panelB;
    engine::Ref<engine::AnimationClip> panelBIn, panelBOut;
    engine::Ref<engine::GameObject> panelC;
    engine::Ref<engine::AnimationClip> panelCIn, panelCOut;
    engine::Ref<engine::GameObject> optionOneObject, optionTwoObject;
    engine::Ref<engine::GameObject> lowestSelected, lowSelected, mediumSelected, highSelected, highestSelected;
    engine::Ref<engine::GameObject> lowestUnselected, lowUnselected, mediumUnselected, highUnselected, highestUnselected;
    engine::Ref<engine::GameObject> fps30Selected, fps30Unselected, fps60Selected, fps60Unselected;
    engine::Ref<engine::GameObject> panelCCompanion;

    // Sequences: each starts a coroutine of the component and returns.
    void OpenPanelB();
    void ClosePanelB();
    void OpenPanelC();
    void ClosePanelC();
    void FadeAndLoadFirstScene();
    void FadeAndLoadSecondScene();
    void ChooseOptionOne();
    void ChooseOptionTwo();
    // Immediate.
    void LowestQuality();
    void LowQuality();
    void MediumQuality();
    void HighQuality();
    void HighestQuality();
    void FrameRate30();
    void FrameRate60();
    void Quit();

private:
    // companion: +1 shows panelCCompanion first, -1 hides it, 0 leaves it.
    engine::IEnumerator Transition(int companion, engine::Ref<engine::GameObject> leaving,
                                   engine::Ref<engine::AnimationClip> leavingClip, engine::Ref<engine::GameObject> arriving,
                                   engine::Ref<engine::AnimationClip> arrivingClip);
    engine::IEnumerator FadeAndLoad(std::string_view scene);
    engine::IEnumerator ChooseOption(int option);
    // Level, store, then the ten markers in field order; `chosen` indexes lowest .. highest.
    void ChooseQuality(std::size_t chosen);
};

}  // namespace game
