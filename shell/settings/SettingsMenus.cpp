/*
 * Carries out the menu buttons for quality, frame rate, panels, scene changes and a two-way
 * option. The quality buttons set the engine level and store the matching preset number, and
 * differ in which objects they show and in what order they work. Panel changes, faded scene loads
 * and the option choice run as coroutines, because each has to wait for a clip or a fade before
 * its second half. Apart from the engine itself, the preference store is what these menus share
 * with the rest of the game.
 */
#include "shell/settings/SettingsMenus.h"

#include "engine/animation/Animation.h"
#include "engine/audio/AudioSource.h"
#include "engine/coroutines/Waits.h"
#include "engine/device/Application.h"
#include "engine/device/QualitySettings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "shell/flow/ClickSound.h"
#include "shell/flow/FadeScreen.h"
#include "shell/flow/SceneLabels.h"
#include "shell/settings/FrameRate.h"
#include "shell/settings/PreferenceKeys.h"
#include "shell/settings/QualityPresets.h"

namespace game {

using namespace engine;
namespace keys = PreferenceKeys;

namespace {

constexpr float kClickVolume = 1.0f;

// Takes an engine level and stores the preset number for it: 0 stores 5, 2 stores 4, 4 stores 2
// and 5 stores 1. A level without a preset, such as 1, would store 0, which counts as no choice.
void StoreQualityOfLevel(int level) {
    PlayerPrefs::SetInt(keys::GraphicsQuality, quality::StoredValueOfLevel(level));
}

// The local Ref ends with this function, but the returned reference is to the component itself, so
// it is good for as long as that component exists.
Animation& AnimationOn(const Ref<GameObject>& panel) {
    const Ref<Animation> animation = panel->GetComponent<Animation>();
    return *animation;
}

void PlayClip(const Ref<GameObject>& panel, const Ref<AnimationClip>& clip) {
    Animation& animation = AnimationOn(panel);
    // The clip has to be set first, since Play is given no clip and plays the component's current
    // one. The same component can thus play a panel's in and out clips in turn.
    animation.setClip(&*clip);
    animation.Play();
}

}  // namespace

// ---- QualityClickButton -------------------------------------------------------------------------

void QualityClickButton::Describe(reflection::ClassBuilder<QualityClickButton, MonoBehaviour>& c) {
    // The level and the stored number are registered as separate fields, so each can be set on its
    // own as well as through UseVariant.
    c.field("clickSound", &QualityClickButton::clickSound);
    c.field("soundSource", &QualityClickButton::soundSource);
    c.field("qualityLevel", &QualityClickButton::qualityLevel);
    c.field("storedQuality", &QualityClickButton::storedQuality);
    c.method("Activate", &QualityClickButton::Activate);
}

// Variants count from 1, so number 1 takes entry 0. Number 0 becomes -1 and, as an unsigned index,
// a huge value that at() rejects before either field changes. Both fields come from one entry,
// which keeps them a pair; nothing is applied until Activate.
void QualityClickButton::UseVariant(int number) {
    const Variant& variant = kVariants.at(static_cast<std::size_t>(number - 1));
    qualityLevel = variant.level;
    storedQuality = variant.stored;
}

// Uses both fields as they stand and derives neither from the other, so whoever sets them must
// keep them matched: level 4 belongs with stored 2. Content groups and the shadow and antialiasing
// switches are left alone.
void QualityClickButton::Activate() {
    PlayClickOnce(soundSource->gameObject(), &*clickSound, kClickVolume);
    QualitySettings::SetQualityLevel(qualityLevel);
    PlayerPrefs::SetInt(keys::GraphicsQuality, storedQuality);
}

// ---- QualityFlagButtons -------------------------------------------------------------------------

void QualityFlagButtons::Describe(reflection::ClassBuilder<QualityFlagButtons, MonoBehaviour>& c) {
    c.field("highQualityObject", &QualityFlagButtons::highQualityObject);
    c.method("LowestQuality", &QualityFlagButtons::LowestQuality);
    c.method("LowQuality", &QualityFlagButtons::LowQuality);
    c.method("HighQuality", &QualityFlagButtons::HighQuality);
    c.method("HighestQuality", &QualityFlagButtons::HighestQuality);
}

// Store and engine come before the object, so an empty highQualityObject still leaves the new
// quality chosen and stored.
void QualityFlagButtons::Choose(int level, bool showObject) {
    StoreQualityOfLevel(level);
    QualitySettings::SetQualityLevel(level);
    highQualityObject->SetActive(showObject);
}

// These four buttons skip the medium preset (level 3). The object shows from level 4 up.
void QualityFlagButtons::LowestQuality() { Choose(0, false); }
void QualityFlagButtons::LowQuality() { Choose(2, false); }
void QualityFlagButtons::HighQuality() { Choose(4, true); }
void QualityFlagButtons::HighestQuality() { Choose(5, true); }

// ---- SceneMenuPanel -----------------------------------------------------------------------------

void SceneMenuPanel::Describe(reflection::ClassBuilder<SceneMenuPanel, MonoBehaviour>& c) {
    c.field("layoutObject1", &SceneMenuPanel::layoutObject1);
    c.field("layoutObject2", &SceneMenuPanel::layoutObject2);
    c.field("layoutObject3", &SceneMenuPanel::layoutObject3);
    c.field("layoutObject4", &SceneMenuPanel::layoutObject4);
    c.field("qualityObject1", &SceneMenuPanel::qualityObject1);
    c.field("qualityObject2", &SceneMenuPanel::qualityObject2);
    c.field("qualityObject3", &SceneMenuPanel::qualityObject3);
    c.method("LoadFirstScene", &SceneMenuPanel::LoadFirstScene);
    c.method("LoadSecondScene", &SceneMenuPanel::LoadSecondScene);
    c.method("ShowAlternateLayout", &SceneMenuPanel::ShowAlternateLayout);
    c.method("ShowDefaultLayout", &SceneMenuPanel::ShowDefaultLayout);
    c.method("HighestQuality", &SceneMenuPanel::HighestQuality);
    c.method("HighQuality", &SceneMenuPanel::HighQuality);
    c.method("LowQuality", &SceneMenuPanel::LowQuality);
    c.method("LowestQuality", &SceneMenuPanel::LowestQuality);
}

// Loads at once, without the fade that SettingsMenu puts before its scene changes.
void SceneMenuPanel::LoadFirstScene() { SceneManager::LoadScene(SceneNameOf(SceneLabel::SceneA)); }
void SceneMenuPanel::LoadSecondScene() { SceneManager::LoadScene(kSecondScene); }

// Objects 2 and 3 form the alternate layout, 1 and 4 the default one. ShowDefaultLayout sets the
// exact opposite of all four, so a change to one method needs its mirror in the other.
void SceneMenuPanel::ShowAlternateLayout() {
    layoutObject1->SetActive(false);
    layoutObject2->SetActive(true);
    layoutObject3->SetActive(true);
    layoutObject4->SetActive(false);
}

void SceneMenuPanel::ShowDefaultLayout() {
    layoutObject1->SetActive(true);
    layoutObject2->SetActive(false);
    layoutObject3->SetActive(false);
    layoutObject4->SetActive(true);
}

// Here the store is written last: an empty quality object stops the operation with the engine on
// the new level and the old number still stored.
void SceneMenuPanel::Choose(int level, bool showObjects) {
    QualitySettings::SetQualityLevel(level);
    qualityObject1->SetActive(showObjects);
    qualityObject2->SetActive(showObjects);
    qualityObject3->SetActive(showObjects);
    StoreQualityOfLevel(level);
}

void SceneMenuPanel::HighestQuality() { Choose(5, true); }
void SceneMenuPanel::HighQuality() { Choose(4, true); }
void SceneMenuPanel::LowQuality() { Choose(2, false); }
void SceneMenuPanel::LowestQuality() { Choose(0, false); }

// ---- SettingsMenu -------------------------------------------------------------------------------

void SettingsMenu::Describe(reflection::ClassBuilder<SettingsMenu, MonoBehaviour>& c) {
    c.field("mainPanel", &SettingsMenu::mainPanel);
    c.field("mainPanelIn", &SettingsMenu::mainPanelIn);
    c.field("mainPanelOut", &SettingsMenu::mainPanelOut);
    c.field("panelB", &SettingsMenu::panelB);
    c.field("panelBIn", &SettingsMenu::panelBIn);
    c.field("panelBOut", &SettingsMenu::panelBOut);
    c.field("panelC", &SettingsMenu::panelC);
    c.field("panelCIn", &SettingsMenu::panelCIn);
    c.field("panelCOut", &SettingsMenu::panelCOut);
    c.field("optionOneObject", &SettingsMenu::optionOneObject);
    c.field("optionTwoObject", &SettingsMenu::optionTwoObject);
    c.field("lowestSelected", &SettingsMenu::lowestSelected);
    c.field("lowSelected", &SettingsMenu::lowSelected);
    c.field("mediumSelected", &SettingsMenu::mediumSelected);
    c.field("highSelected", &SettingsMenu::highSelected);
    c.field("highestSelected", &SettingsMenu::highestSelected);
    c.field("lowestUnselected", &SettingsMenu::lowestUnselected);
    c.field("lowUnselected", &SettingsMenu::lowUnselected);
    c.field("mediumUnselected", &SettingsMenu::mediumUnselected);
    c.field("highUnselected", &SettingsMenu::highUnselected);
    c.field("highestUnselected", &SettingsMenu::highestUnselected);
    c.field("fps30Selected", &SettingsMenu::fps30Selected);
    c.field("fps30Unselected", &SettingsMenu::fps30Unselected);
    c.field("fps60Selected", &SettingsMenu::fps60Selected);
    c.field("fps60Unselected", &SettingsMenu::fps60Unselected);
    c.field("panelCCompanion", &SettingsMenu::panelCCompanion);
    // Only the operations without arguments are registered. Transition, FadeAndLoad, ChooseOption
    // and ChooseQuality are reached through them.
    c.method("OpenPanelB", &SettingsMenu::OpenPanelB);
    c.method("ClosePanelB", &SettingsMenu::ClosePanelB);
    c.method("OpenPanelC", &SettingsMenu::OpenPanelC);
    c.method("ClosePanelC", &SettingsMenu::ClosePanelC);
    c.method("FadeAndLoadFirstScene", &SettingsMenu::FadeAndLoadFirstScene);
    c.method("FadeAndLoadSecondScene", &SettingsMenu::FadeAndLoadSecondScene);
    c.method("ChooseOptionOne", &SettingsMenu::ChooseOptionOne);
    c.method("ChooseOptionTwo", &SettingsMenu::ChooseOptionTwo);
    c.method("LowestQuality", &SettingsMenu::LowestQuality);
    c.method("LowQuality", &SettingsMenu::LowQuality);
    c.method("MediumQuality", &SettingsMenu::MediumQuality);
    c.method("HighQuality", &SettingsMenu::HighQuality);
    c.method("HighestQuality", &SettingsMenu::HighestQuality);
    c.method("FrameRate30", &SettingsMenu::FrameRate30);
    c.method("FrameRate60", &SettingsMenu::FrameRate60);
    c.method("Quit", &SettingsMenu::Quit);
}

// The panels and clips are taken by value because the coroutine goes on after the caller has
// returned; the copies live in its frame across the wait. Reference parameters would depend on
// what the caller passed still being there.
IEnumerator SettingsMenu::Transition(int companion, Ref<GameObject> leaving, Ref<AnimationClip> leavingClip,
                                     Ref<GameObject> arriving, Ref<AnimationClip> arrivingClip) {
    // The sign carries the request: above 0 shows the companion, below 0 hides it, and 0 leaves it
    // untouched, so panel B's transitions never need that field.
    if (companion != 0) panelCCompanion->SetActive(companion > 0);
    PlayClip(leaving, leavingClip);
    // Waits for the full length of the leaving clip, so the arriving panel starts to move when the
    // other has finished. Neither panel is deactivated here; what is visible depends on the clips.
    co_await WaitForSeconds(leavingClip->length());
    PlayClip(arriving, arrivingClip);
}

void SettingsMenu::OpenPanelB() { StartCoroutine(Transition(0, mainPanel, mainPanelOut, panelB, panelBIn)); }
void SettingsMenu::ClosePanelB() { StartCoroutine(Transition(0, panelB, panelBOut, mainPanel, mainPanelIn)); }
void SettingsMenu::OpenPanelC() { StartCoroutine(Transition(+1, mainPanel, mainPanelOut, panelC, panelCIn)); }
// The -1 hides the companion at the start, before panel C's closing clip plays.
void SettingsMenu::ClosePanelC() { StartCoroutine(Transition(-1, panelC, panelCOut, mainPanel, mainPanelIn)); }

// The coroutine keeps a copy of the view but not of the text behind it, so the scene name must
// stay alive until the load after the wait.
IEnumerator SettingsMenu::FadeAndLoad(std::string_view scene) {
    FadeScreen::FadeOutNow();
    co_await WaitForSeconds(kFadeWait);
    SceneManager::LoadScene(scene);
}

// The first scene here is SceneD, while SceneMenuPanel's first scene is SceneA.
void SettingsMenu::FadeAndLoadFirstScene() { StartCoroutine(FadeAndLoad(SceneNameOf(SceneLabel::SceneD))); }
void SettingsMenu::FadeAndLoadSecondScene() { StartCoroutine(FadeAndLoad(SceneNameOf(SceneLabel::SceneF))); }

// The objects change and the option is stored only after the fade-out wait, and the fade-in comes
// last, so the swap falls between the two fades. Until the wait is over the store still holds the
// previous option.
IEnumerator SettingsMenu::ChooseOption(int option) {
    FadeScreen::FadeOutNow();
    co_await WaitForSeconds(kFadeWait);
    optionOneObject->SetActive(option == 1);
    optionTwoObject->SetActive(option == 2);
    PlayerPrefs::SetInt(keys::DualOption, option);
    FadeScreen::FadeInNow();
}

void SettingsMenu::ChooseOptionOne() { StartCoroutine(ChooseOption(1)); }
void SettingsMenu::ChooseOptionTwo() { StartCoroutine(ChooseOption(2)); }

// The argument is a position in kPresets, neither the stored number nor the engine level: position
// 3 is the high preset, with level 4 and stored number 2. A position past the table makes at()
// throw before anything has changed.
void SettingsMenu::ChooseQuality(std::size_t chosen) {
    const QualityPreset& preset = quality::kPresets.at(chosen);
    QualitySettings::SetQualityLevel(preset.level);
    PlayerPrefs::SetInt(keys::GraphicsQuality, preset.stored);
    // Both arrays must keep the order of kPresets, lowest first, because one index picks the
    // preset and its markers. They hold pointers to the fields, so no Ref is copied.
    const std::array<const Ref<GameObject>*, 5> selected{&lowestSelected, &lowSelected, &mediumSelected,
                                                          &highSelected, &highestSelected};
    const std::array<const Ref<GameObject>*, 5> unselected{&lowestUnselected, &lowUnselected, &mediumUnselected,
                                                            &highUnselected, &highestUnselected};
    // With chosen 3, highSelected goes on and highUnselected goes off, while the other four
    // presets get the reverse. Writing all ten markers means the previous choice needn't be known.
    for (std::size_t i = 0; i < selected.size(); ++i) (*selected[i])->SetActive(i == chosen);
    for (std::size_t i = 0; i < unselected.size(); ++i) (*unselected[i])->SetActive(i != chosen);
}

void SettingsMenu::LowestQuality() { ChooseQuality(0); }
void SettingsMenu::LowQuality() { ChooseQuality(1); }
void SettingsMenu::MediumQuality() { ChooseQuality(2); }
void SettingsMenu::HighQuality() { ChooseQuality(3); }
void SettingsMenu::HighestQuality() { ChooseQuality(4); }

// What is stored is the small code for the rate, not the rate itself. The engine and the store are
// updated before the markers, so an empty marker field doesn't undo the choice.
void SettingsMenu::FrameRate30() {
    Application::setTargetFrameRate(frame_rate::kLowRate);
    PlayerPrefs::SetInt(keys::FrameRate, frame_rate::kStoredLow);
    fps30Selected->SetActive(true);
    fps30Unselected->SetActive(false);
    fps60Selected->SetActive(false);
    fps60Unselected->SetActive(true);
}

// Mirrors FrameRate30 with all four markers reversed, which keeps one rate shown as selected
// whichever button was pressed last.
void SettingsMenu::FrameRate60() {
    Application::setTargetFrameRate(frame_rate::kHighRate);
    PlayerPrefs::SetInt(keys::FrameRate, frame_rate::kStoredHigh);
    fps30Selected->SetActive(false);
    fps30Unselected->SetActive(true);
    fps60Selected->SetActive(true);
    fps60Unselected->SetActive(false);
}

void SettingsMenu::Quit() { Application::Quit(); }

}  // namespace game
