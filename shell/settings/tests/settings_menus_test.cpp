// The menus' quality buttons, all storing the preset value of the level they set, and the
// settings menu's panels, fades, option, quality markers and frame rate.

#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/device/QualitySettings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "shell/flow/FadeScreen.h"
#include "shell/flow/SceneLabels.h"
#include "shell/settings/PreferenceKeys.h"
#include "shell/settings/QualityPresets.h"
#include "shell/settings/SettingsMenus.h"
#include "shell/tests/ShellFixture.h"

namespace game::testing {
namespace {

using namespace engine;
namespace keys = PreferenceKeys;

// Calls the quality buttons and the settings menu directly and reads the result back from
// QualitySettings, PlayerPrefs and the scene objects' switches, written as strings of 1 and 0. The
// stored quality is a preset number, not the level: levels 0, 2, 3, 4 and 5 are stored as 5, 4, 3,
// 2 and 1. Delayed operations run in frames of 0.05 s and are checked shortly before and shortly
// after the moment they are due. Runtime::step before a menu call lets the menu start first.
class SettingsMenus : public ShellTest {
protected:
    static GameObject* Panel(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Animation>();
        return go;
    }
    // Null until a transition gives the panel a clip, which is how the transition test sees that a
    // panel has not been reached yet.
    static AnimationClip* ClipOf(GameObject* panel) { return panel->GetComponent<Animation>()->clip(); }
};

TEST_F(SettingsMenus, TheNineClickVariantsPlayTheClickAndStoreThePresetOfTheirLevel) {
    // Both arrays are indexed by variant - 1. Variant 3, for example, sets level 0 and stores 5,
    // and PresetOf(5) leads back to level 0.
    const int levels[] = {4, 3, 0, 0, 2, 2, 5, 5, 4};
    const int stored[] = {2, 3, 5, 5, 4, 4, 1, 1, 2};
    for (int variant = 1; variant <= 9; ++variant) {
        // Each variant needs a clean start, since the audio log is expected to hold exactly one
        // entry.
        Reset();
        GameObject* sound = SoundObject();
        auto* button = GameObject::Create("Button")->AddComponent<QualityClickButton>();
        button->clickSound = Click();
        button->soundSource = sound->transform();
        button->UseVariant(variant);
        button->Activate();
        const auto i = static_cast<std::size_t>(variant - 1);
        EXPECT_EQ(QualitySettings::GetQualityLevel(), levels[i]) << variant;
        EXPECT_EQ(PlayerPrefs::GetInt(keys::GraphicsQuality), stored[i]) << variant;
        EXPECT_EQ(quality::PresetOf(stored[i])->level, levels[i]) << "one numbering, variant " << variant;
        ASSERT_EQ(AudioLog::count(), 1);
        EXPECT_EQ(AudioLog::entries()[0].kind, AudioPlayKind::PlayOneShot);
        EXPECT_EQ(AudioLog::entries()[0].clipName, "click");
    }
}

TEST_F(SettingsMenus, AClickWithoutAnAudioSourceStopsBeforeTheLevel) {
    // Variant 3 would set level 0, so a level still at 3 shows that the exception came before the
    // change. The order is sound, level, preference.
    QualitySettings::SetQualityLevel(3);
    auto* button = GameObject::Create("Button")->AddComponent<QualityClickButton>();
    button->clickSound = Click();
    // The transform is valid but its object has no AudioSource, so it is the missing component
    // that makes the click throw.
    button->soundSource = GameObject::Create("Silent")->transform();
    button->UseVariant(3);
    EXPECT_THROW(button->Activate(), NullReferenceException);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::GraphicsQuality));
}

TEST_F(SettingsMenus, LowestInTheFlagMenuThenAStartApplierGivesTheLowestPreset) {
    // The marker starts on, so the "0" below is a real switch and not its first state.
    auto marker = Objects("1");
    auto* menu = GameObject::Create("Menu")->AddComponent<QualityFlagButtons>();
    menu->highQualityObject = marker[0].get();
    menu->LowestQuality();
    EXPECT_EQ(States(marker), "0");
    EXPECT_EQ(PlayerPrefs::GetInt(keys::GraphicsQuality), 5);
    SceneManager::RegisterScene("Next", [] {
        GameObject* holder = GameObject::Create("Effects");
        holder->AddComponent<QualityGatedBehaviourA>();
        auto* applier = GameObject::Create("Applier")->AddComponent<QualityStartApplier>();
        applier->effectHolder = holder->transform();
        applier->firstGroup = GameObject::Create("First");
        applier->secondGroup = GameObject::Create("Second");
        applier->thirdGroup = GameObject::Create("Third");
    });
    // Raised after the menu's choice, so the 0 at the end can only come from the applier reading
    // the stored preset. A stored 5 taken for a level would leave the level at 5.
    QualitySettings::SetQualityLevel(5);
    SceneManager::LoadScene("Next");
    // Two frames cover the scene load and the applier's start.
    Runtime::step(2);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 0);
    for (const char* group : {"First", "Second", "Third"}) EXPECT_FALSE(GameObject::Find(group)) << group;
    // The holder itself stays in the scene; only its gated behaviour is disabled.
    EXPECT_FALSE(GameObject::Find("Effects")->GetComponent<QualityGatedBehaviourA>()->enabled());
}

TEST_F(SettingsMenus, TheFlagAndPanelMenusStoreThePresetsOfTheirLevels) {
    // Object 0 belongs to the flag menu, objects 1 to 3 to the panel menu. They are kept apart so
    // that each menu's switches can be checked alone.
    auto objects = Objects("0000");
    auto* flags = GameObject::Create("Flags")->AddComponent<QualityFlagButtons>();
    flags->highQualityObject = objects[0].get();
    auto* panel = GameObject::Create("Panel")->AddComponent<SceneMenuPanel>();
    panel->qualityObject1 = objects[1].get();
    panel->qualityObject2 = objects[2].get();
    panel->qualityObject3 = objects[3].get();
    const struct {
        // Pointers to members let one row call the matching operation on both menus and hold them
        // to the same level and preset.
        void (QualityFlagButtons::*flag)();
        void (SceneMenuPanel::*panel)();
        int level;
        int stored;
        bool shown;
    } cases[] = {
        {&QualityFlagButtons::LowestQuality, &SceneMenuPanel::LowestQuality, 0, 5, false},
        {&QualityFlagButtons::LowQuality, &SceneMenuPanel::LowQuality, 2, 4, false},
        {&QualityFlagButtons::HighQuality, &SceneMenuPanel::HighQuality, 4, 2, true},
        {&QualityFlagButtons::HighestQuality, &SceneMenuPanel::HighestQuality, 5, 1, true},
    };
    for (const auto& c : cases) {
        PlayerPrefs::DeleteAll();
        (flags->*c.flag)();
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(PlayerPrefs::GetInt(keys::GraphicsQuality), c.stored);
        EXPECT_EQ(objects[0]->activeSelf(), c.shown);
        // Both menus store the same number, so without this the panel's check could pass on the
        // value the flag menu left.
        PlayerPrefs::DeleteAll();
        // The flag menu has just set the expected level. 1 is a level no row expects, so the panel
        // has to set its own.
        QualitySettings::SetQualityLevel(1);
        (panel->*c.panel)();
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level);
        EXPECT_EQ(PlayerPrefs::GetInt(keys::GraphicsQuality), c.stored);
        // The first character is the flag menu's object and is dropped; the panel switches its
        // three objects together.
        EXPECT_EQ(States(objects).substr(1), c.shown ? "111" : "000");
    }
}

TEST_F(SettingsMenus, ThePanelLayoutsAndLoads) {
    auto layout = Objects("0000");
    auto* panel = GameObject::Create("Panel")->AddComponent<SceneMenuPanel>();
    panel->layoutObject1 = layout[0].get();
    panel->layoutObject2 = layout[1].get();
    panel->layoutObject3 = layout[2].get();
    panel->layoutObject4 = layout[3].get();
    panel->ShowAlternateLayout();
    // The middle two objects form the alternate layout, the outer two the default one. Each call
    // sets all four, so the second fully undoes the first.
    EXPECT_EQ(States(layout), "0110");
    panel->ShowDefaultLayout();
    EXPECT_EQ(States(layout), "1001");
    bool loaded = false;
    // The scene's builder only raises a flag, so the load is seen without building anything.
    SceneManager::RegisterScene(std::string(SceneNameOf(SceneLabel::SceneA)), [&] { loaded = true; });
    panel->LoadFirstScene();
    Runtime::step();
    EXPECT_TRUE(loaded);
}

TEST_F(SettingsMenus, APanelTransitionPlaysTheLeavingClipAndWaitsItsLength) {
    GameObject* hub = Panel("Hub");
    GameObject* second = Panel("Second");
    GameObject* third = Panel("Third");
    auto companion = Objects("0");
    auto* menu = GameObject::Create("Menu")->AddComponent<SettingsMenu>();
    menu->mainPanel = hub;
    // The leaving clips have lengths of their own, 0.75 s here and 0.25 s for panel C, so the
    // waits checked below show whose length is used.
    menu->mainPanelOut = AnimationClip::Create("hubOut", 0.75f);
    menu->mainPanelIn = AnimationClip::Create("hubIn", 0.5f);
    menu->panelB = second;
    menu->panelBIn = AnimationClip::Create("bIn", 0.5f);
    menu->panelC = third;
    menu->panelCIn = AnimationClip::Create("cIn", 0.5f);
    menu->panelCOut = AnimationClip::Create("cOut", 0.25f);
    menu->panelCCompanion = companion[0].get();
    Runtime::step();
    menu->OpenPanelB();
    EXPECT_EQ(ClipOf(hub)->name(), "hubOut");
    EXPECT_TRUE(hub->GetComponent<Animation>()->isPlaying());
    EXPECT_EQ(ClipOf(second), nullptr);
    // 14 frames of 0.05 s reach 0.7 s, and the two frames after the check reach 0.8 s, so the
    // change must fall around 0.75 s.
    RunFor(0.7f, 0.05f);
    EXPECT_EQ(ClipOf(second), nullptr) << "still inside the leaving clip's 0.75 s";
    RunFor(0.1f, 0.05f);
    ASSERT_NE(ClipOf(second), nullptr);
    EXPECT_EQ(ClipOf(second)->name(), "bIn");

    menu->OpenPanelC();
    // The companion object switches at the call itself, on when opening and off when closing,
    // without waiting for a clip.
    EXPECT_EQ(States(companion), "1");
    RunFor(0.8f, 0.05f);
    EXPECT_EQ(ClipOf(third)->name(), "cIn");
    menu->ClosePanelC();
    EXPECT_EQ(States(companion), "0");
    EXPECT_EQ(ClipOf(third)->name(), "cOut");
    // 0.3 s is past the 0.25 s of cOut, after which the main panel gets its entering clip.
    RunFor(0.3f, 0.05f);
    EXPECT_EQ(ClipOf(hub)->name(), "hubIn");
}

TEST_F(SettingsMenus, ChooseOptionTwoFadesOutStoresAfterASecondAndFadesBack) {
    auto options = Objects("10");
    auto* menu = GameObject::Create("Menu")->AddComponent<SettingsMenu>();
    menu->optionOneObject = options[0].get();
    menu->optionTwoObject = options[1].get();
    Runtime::step();
    FadeScreen::FadeDirection = 1;  // already fading out: the full second is still waited
    menu->ChooseOptionTwo();
    EXPECT_EQ(FadeScreen::FadeDirection, 1);
    // A reset leaves the speed at 0.3, so 0.5 was written by the menu.
    EXPECT_EQ(FadeScreen::FadeSpeed, 0.5f);
    RunFor(0.9f, 0.05f);
    EXPECT_EQ(States(options), "10");
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::DualOption));
    // 18 frames have passed 0.9 s and three more reach 1.05 s. The objects, the preference and the
    // fade back all change in between, while before that no part of the choice is visible.
    RunFor(0.15f, 0.05f);
    EXPECT_EQ(States(options), "01");
    EXPECT_EQ(PlayerPrefs::GetInt(keys::DualOption), 2);
    EXPECT_EQ(FadeScreen::FadeDirection, -1);
}

TEST_F(SettingsMenus, FadeAndLoadLoadsItsSceneOneSecondAfterTheCall) {
    auto* menu = GameObject::Create("Menu")->AddComponent<SettingsMenu>();
    // A counter rather than a flag, so a scene loaded twice would fail the check as well.
    int loads = 0;
    SceneManager::RegisterScene(std::string(SceneNameOf(SceneLabel::SceneF)), [&] { ++loads; });
    Runtime::step();
    menu->FadeAndLoadSecondScene();
    EXPECT_EQ(FadeScreen::FadeDirection, 1);
    RunFor(0.9f, 0.05f);
    EXPECT_EQ(loads, 0);
    // Brings the total to 1.1 s; the check at 0.9 s found no load yet.
    RunFor(0.2f, 0.05f);
    EXPECT_EQ(loads, 1);
}

TEST_F(SettingsMenus, QualityAndFrameRateOperationsSetTheirMarkers) {
    auto markers = Objects("0000000000");
    auto fps = Objects("0000", "fps");
    auto* menu = GameObject::Create("Menu")->AddComponent<SettingsMenu>();
    // The order of this list gives the digits their meaning: 0 to 4 are the selected markers from
    // lowest to highest, 5 to 9 the unselected ones in the same order. Holding addresses lets the
    // loop below fill the menu's own fields.
    Ref<GameObject>* fields[] = {&menu->lowestSelected,   &menu->lowSelected,      &menu->mediumSelected,
                                 &menu->highSelected,     &menu->highestSelected,  &menu->lowestUnselected,
                                 &menu->lowUnselected,    &menu->mediumUnselected, &menu->highUnselected,
                                 &menu->highestUnselected};
    for (std::size_t i = 0; i < 10; ++i) *fields[i] = markers[i].get();
    menu->fps30Selected = fps[0].get();
    menu->fps30Unselected = fps[1].get();
    menu->fps60Selected = fps[2].get();
    menu->fps60Unselected = fps[3].get();
    menu->MediumQuality();
    // "00100" turns on the selected marker of medium alone, and "11011" the unselected markers of
    // the other four.
    EXPECT_EQ(States(markers), "0010011011");
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    // Medium is the one choice here whose level and preset are the same number, so this line
    // cannot tell the two numberings apart; the 1 stored for highest below can.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::GraphicsQuality), 3);
    menu->HighestQuality();
    EXPECT_EQ(States(markers), "0000111110");
    EXPECT_EQ(PlayerPrefs::GetInt(keys::GraphicsQuality), 1);
    menu->FrameRate30();
    EXPECT_EQ(Application::targetFrameRate(), 30);
    // The preference holds the number of the choice, 1 or 2, not the frame rate itself.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::FrameRate), 1);
    // The pairs are selected then unselected, for 30 and then for 60: "10" marks 30 as chosen and
    // "01" marks 60 as not chosen.
    EXPECT_EQ(States(fps), "1001");
    menu->FrameRate60();
    EXPECT_EQ(Application::targetFrameRate(), 60);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::FrameRate), 2);
    EXPECT_EQ(States(fps), "0110");
    menu->Quit();
    EXPECT_EQ(Application::quitCount(), 1);
}

}  // namespace
}  // namespace game::testing
