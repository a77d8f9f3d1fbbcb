// The shadow and antialiasing switches and the quality presets: markers, appliers, the preset
// table with the switches re-applied, the start applier's own low row, the device defaults and
// a missing holder stopping part-way.

#include <string>

#include "engine/core/Transform.h"
#include "engine/device/Device.h"
#include "engine/device/QualitySettings.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/settings/GraphicsOptions.h"
#include "shell/settings/PreferenceKeys.h"
#include "shell/settings/QualityPresets.h"
#include "shell/tests/ShellFixture.h"

namespace game::testing {
namespace {

using namespace engine;
namespace keys = PreferenceKeys;

// Checks the graphics buttons and appliers against three shared places: the engine's quality
// settings, the preference store and the active flags of plain objects. Button methods are called
// directly and act at once, whereas the start appliers need a runtime step and the feature switch
// acts on activation. Objects builds a row of objects from a digit string and States reads it
// back, 1 meaning active, so a digit's position follows the order in which the test assigns the
// fields. Starting values are mostly chosen to differ from the expected ones, so that a step left
// out shows up.
class GraphicsQuality : public ShellTest {
protected:
    // A holder carrying both gated behaviours, enabled.
    static GameObject* Holder(const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<QualityGatedBehaviourA>();
        go->AddComponent<QualityGatedBehaviourB>();
        return go;
    }
    // The lookup result is used unchecked, so the object passed here must carry the behaviour, as
    // those made by Holder do.
    static bool GatedA(GameObject* holder) { return holder->GetComponent<QualityGatedBehaviourA>()->enabled(); }
    static bool GatedB(GameObject* holder) { return holder->GetComponent<QualityGatedBehaviourB>()->enabled(); }
    // Writes all three keys, so a zero passed here is a stored zero and not an absent key.
    static void Store(int quality, int shadows, int antialiasing) {
        PlayerPrefs::SetInt(keys::GraphicsQuality, quality);
        PlayerPrefs::SetInt(keys::Shadows, shadows);
        PlayerPrefs::SetInt(keys::Antialiasing, antialiasing);
    }
};

TEST_F(GraphicsQuality, AnEmptyStoreShowsOffMarkersAndAppliesBothSwitchesOff) {
    // Both engine values start non-zero and the markers start as \"0101\", the on state, so the
    // off state seen at the end must have been produced by the two components during the step.
    QualitySettings::setShadowDistance(70.0f);
    QualitySettings::setAntiAliasing(4);
    auto markers = Objects("0101");
    auto* buttons = GameObject::Create("Options")->AddComponent<GraphicsOptionButtons>();
    buttons->shadowsOffMarker = markers[0].get();
    buttons->shadowsOnMarker = markers[1].get();
    buttons->antialiasingOffMarker = markers[2].get();
    buttons->antialiasingOnMarker = markers[3].get();
    GameObject::Create("Applier")->AddComponent<StoredGraphicsApplier>();
    Runtime::step();
    EXPECT_EQ(States(markers), "1010");
    EXPECT_EQ(QualitySettings::shadowDistance(), 0.0f);
    EXPECT_EQ(QualitySettings::antiAliasing(), 0);
}

TEST_F(GraphicsQuality, EachOptionButtonAppliesStoresAndShowsItsNewState) {
    QualitySettings::setShadowDistance(0.0f);
    auto markers = Objects("0000");
    auto* buttons = GameObject::Create("Options")->AddComponent<GraphicsOptionButtons>();
    buttons->shadowsOffMarker = markers[0].get();
    buttons->shadowsOnMarker = markers[1].get();
    buttons->antialiasingOffMarker = markers[2].get();
    buttons->antialiasingOnMarker = markers[3].get();
    Runtime::step();
    // With nothing stored, the first step has already put the markers in the off state. This is
    // the state the first press below starts from.
    ASSERT_EQ(States(markers), "1010");
    // The rows build on one another without a Reset, so each also checks that the other switch is
    // left alone: the first press turns \"1010\" into \"1001\", changing just the antialiasing
    // pair. ShadowsOn appears twice to show that pressing a switch already on changes nothing.
    const struct {
        void (GraphicsOptionButtons::*press)();
        float shadowDistance;
        int samples, shadows, antialiasing;
        const char* markers;
    } cases[] = {{&GraphicsOptionButtons::AntialiasingOn, 0.0f, 2, 0, 1, "1001"},
                 {&GraphicsOptionButtons::ShadowsOn, 45.0f, 2, 1, 1, "0101"},
                 {&GraphicsOptionButtons::ShadowsOn, 45.0f, 2, 1, 1, "0101"},
                 {&GraphicsOptionButtons::AntialiasingOff, 45.0f, 0, 1, 0, "0110"},
                 {&GraphicsOptionButtons::ShadowsOff, 0.0f, 0, 0, 0, "1010"}};
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const auto& c = cases[i];
        (buttons->*c.press)();
        EXPECT_EQ(QualitySettings::shadowDistance(), c.shadowDistance) << i;
        EXPECT_EQ(QualitySettings::antiAliasing(), c.samples) << i;
        EXPECT_EQ(PlayerPrefs::GetInt(keys::Shadows), c.shadows) << i;
        EXPECT_EQ(PlayerPrefs::GetInt(keys::Antialiasing), c.antialiasing) << i;
        EXPECT_EQ(States(markers), c.markers) << "press " << i;
    }
    // A missing marker stops after the engine and the store, as the shadow buttons do.
    buttons->antialiasingOnMarker = nullptr;
    // The last row left \"1010\". The press sets two samples, stores 1 and hides the off marker,
    // giving \"1000\", and then fails on the empty on marker.
    EXPECT_THROW(buttons->AntialiasingOn(), NullReferenceException);
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Antialiasing), 1);
    EXPECT_EQ(States(markers), "1000") << "the off marker went before the stop";
}

TEST_F(GraphicsQuality, TheSwitchButtonsSetMarkersFirstAndAMissingMarkerStopsBeforeTheEngine) {
    // The on marker comes first here, unlike in the option button tests, so \"01\" is the off
    // state.
    auto markers = Objects("01");
    auto* buttons = GameObject::Create("Switch")->AddComponent<AntialiasingSwitchButtons>();
    buttons->onMarker = markers[0].get();
    buttons->offMarker = markers[1].get();
    buttons->AntialiasingOn();
    // The recorder numbers objects from 1, so \"2 off\" is the off marker being hidden before the
    // on marker is shown. The order matters because it decides what a stop half-way leaves behind.
    EXPECT_EQ(SwitchRecorder::log, (std::vector<std::string>{"2 off", "1 on"}));
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    buttons->onMarker = nullptr;
    // The off marker is shown first, turning \"10\" into \"11\", and the empty on marker then
    // stops the call. The engine and the store come after the markers, so both keep the on state
    // from the earlier press.
    EXPECT_THROW(buttons->AntialiasingOff(), NullReferenceException);
    EXPECT_EQ(States(markers), "11") << "the off marker was shown before the stop";
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::Antialiasing), 1);
}

TEST_F(GraphicsQuality, TheAppliersTakeOnlyOneAsOnTheMarkersAnyNonZero) {
    // 2 is neither off nor the on value 1. The applier treats it as off and sets the distance to
    // 0, while the option markers treat it as on, so the two readings must not be merged without
    // changing this behaviour.
    PlayerPrefs::SetInt(keys::Shadows, 2);
    PlayerPrefs::SetInt(keys::Antialiasing, 1);
    graphics::ApplyStoredSwitches();
    EXPECT_EQ(QualitySettings::shadowDistance(), 0.0f);
    EXPECT_EQ(QualitySettings::antiAliasing(), 2);
    auto markers = Objects("0000");
    auto* buttons = GameObject::Create("Options")->AddComponent<GraphicsOptionButtons>();
    buttons->shadowsOffMarker = markers[0].get();
    buttons->shadowsOnMarker = markers[1].get();
    buttons->antialiasingOffMarker = markers[2].get();
    buttons->antialiasingOnMarker = markers[3].get();
    Runtime::step();
    EXPECT_EQ(States(markers), "0101");
}

TEST_F(GraphicsQuality, EachPresetSetsGroupsBehaviourLevelAndValueAndReappliesTheSwitches) {
    const struct {
        void (QualityPresetButtons::*apply)();
        int stored;
        int level;
        const char* groups;
        bool gated;
    } cases[] = {
        {&QualityPresetButtons::ApplyLowestPreset, 5, 0, "000", false},
        {&QualityPresetButtons::ApplyLowPreset, 4, 2, "000", false},
        {&QualityPresetButtons::ApplyMediumPreset, 3, 3, "001", true},
        {&QualityPresetButtons::ApplyHighPreset, 2, 4, "011", true},
        {&QualityPresetButtons::ApplyHighestPreset, 1, 5, "111", true},
    };
    for (const auto& c : cases) {
        Reset();
        // Quality 0 belongs to no preset, so the value read later must come from the button.
        // Shadows stored off and antialiasing stored on give the re-applied switches a visible
        // effect: the distance drops from 70 to 0 and the samples become 2.
        Store(0, 0, 1);
        QualitySettings::setShadowDistance(70.0f);
        // Groups and behaviour A start opposite to the row's gated flag. For the medium preset the
        // groups go from \"000\" to \"001\" and A from disabled to enabled; for the low preset
        // they go from \"111\" to \"000\" and A is disabled.
        auto groups = Objects(c.gated ? "000" : "111");
        GameObject* holder = Holder("Effects");
        holder->GetComponent<QualityGatedBehaviourA>()->setEnabled(!c.gated);
        auto* buttons = GameObject::Create("Presets")->AddComponent<QualityPresetButtons>();
        buttons->effectHolder = holder->transform();
        buttons->firstGroup = groups[0].get();
        buttons->secondGroup = groups[1].get();
        buttons->thirdGroup = groups[2].get();
        (buttons->*c.apply)();
        EXPECT_EQ(States(groups), c.groups) << c.stored;
        EXPECT_EQ(GatedA(holder), c.gated) << c.stored;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << c.stored;
        EXPECT_EQ(PlayerPrefs::GetInt(keys::GraphicsQuality), c.stored);
        EXPECT_EQ(QualitySettings::shadowDistance(), 0.0f) << c.stored;
        EXPECT_EQ(QualitySettings::antiAliasing(), 2) << c.stored;
    }
}

TEST_F(GraphicsQuality, TheStartApplierShowsTheThirdGroupForLowAndAnEmptyStoreChangesNothing) {
    // Stored 4 gives \"001\" here, while the low preset button gives \"000\" for the same stored
    // value and level. The last two rows, an empty store and the unknown value 6, expect the
    // starting state back.
    const struct {
        int stored;
        int level;
        const char* groups;
        bool gated;
    } cases[] = {
        {5, 0, "000", false}, {4, 2, "001", false}, {3, 3, "001", true},
        {2, 4, "011", true},  {1, 5, "111", true},  {0, 1, "101", true},  {6, 1, "101", true},
    };
    for (const auto& c : cases) {
        Reset();
        // A row with 0 leaves the key absent. The final check still works for it, because reading
        // an absent integer key gives 0.
        if (c.stored != 0) Store(c.stored, 1, 0);
        // Level 1 and the groups \"101\" belong to no preset row, so finding them after the step
        // proves that the applier did nothing.
        QualitySettings::SetQualityLevel(1);
        auto groups = Objects("101");
        GameObject* holder = Holder("Effects");
        auto* applier = GameObject::Create("Applier")->AddComponent<QualityStartApplier>();
        applier->effectHolder = holder->transform();
        applier->firstGroup = groups[0].get();
        applier->secondGroup = groups[1].get();
        applier->thirdGroup = groups[2].get();
        Runtime::step();
        EXPECT_EQ(States(groups), c.groups) << c.stored;
        EXPECT_EQ(GatedA(holder), c.gated) << c.stored;
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << c.stored;
        EXPECT_EQ(PlayerPrefs::GetInt(keys::GraphicsQuality), c.stored) << "the applier stores nothing";
    }
}

TEST_F(GraphicsQuality, TheFeatureSwitchActsOnWakeOnBothHoldersWithoutTheLevel) {
    Store(4, 0, 0);
    QualitySettings::SetQualityLevel(3);
    auto groups = Objects("111");
    GameObject* first = Holder("First");
    GameObject* second = Holder("Second");
    GameObject* host = GameObject::Create("Switch");
    // The host is inactive while the component is added, which holds back its Awake until the
    // holders and groups are assigned. On an active host it would wake at once, with these fields
    // still empty.
    host->SetActive(false);
    auto* features = host->AddComponent<QualityFeatureSwitch>();
    features->firstHolder = first->transform();
    features->secondHolder = second->transform();
    features->firstGroup = groups[0].get();
    features->secondGroup = groups[1].get();
    features->thirdGroup = groups[2].get();
    // Activation runs Awake inside this call, so the results can be checked without a runtime
    // step.
    host->SetActive(true);
    EXPECT_EQ(States(groups), "000");
    EXPECT_FALSE(GatedA(first) || GatedB(first) || GatedA(second) || GatedB(second));
    // Stored 4 would mean level 2 in the preset table; the level staying at 3 shows that this
    // component switches features and leaves the level alone.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 3);
    features->SwitchForHigh();
    EXPECT_EQ(States(groups), "011");
    EXPECT_TRUE(GatedA(first) && GatedB(first) && GatedA(second) && GatedB(second));
    // Switching the features for high does not store the high value 2; the 4 from the start of the
    // test remains.
    EXPECT_EQ(PlayerPrefs::GetInt(keys::GraphicsQuality), 4);
}

TEST_F(GraphicsQuality, AMissingHolderOrBehaviourStopsThePresetPartWay) {
    auto groups = Objects("111");
    auto* buttons = GameObject::Create("Presets")->AddComponent<QualityPresetButtons>();
    buttons->firstGroup = groups[0].get();
    buttons->secondGroup = groups[1].get();
    buttons->thirdGroup = groups[2].get();
    QualitySettings::SetQualityLevel(4);
    // effectHolder is still empty. The groups go off first, then the holder is needed and the call
    // stops, so level 4 stays and no quality value is stored.
    EXPECT_THROW(buttons->ApplyLowestPreset(), NullReferenceException);
    EXPECT_EQ(States(groups), "000") << "the groups were switched before the stop";
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::GraphicsQuality));
    // The holder now exists but carries neither gated behaviour, so the same error arises one
    // stage later. It still comes before the level, which stays at 4 instead of becoming 5.
    buttons->effectHolder = GameObject::Create("Bare")->transform();
    EXPECT_THROW(buttons->ApplyHighestPreset(), NullReferenceException);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
}

TEST_F(GraphicsQuality, TheDeviceDefaultsFollowTheGenerationWithTheHighestRowForTheRest) {
    // Level and stored value run in opposite directions: level 0 is stored as 5, level 3 as 3 and
    // level 5 as 1, with level 1 unused. Shadows are stored on for the highest row alone, which
    // also catches the unknown generation.
    const struct {
        int generation;
        int level;
        int stored;
        int shadows;
    } cases[] = {
        {10, 0, 5, 0}, {12, 0, 5, 0}, {20, 0, 5, 0}, {13, 2, 4, 0}, {16, 2, 4, 0}, {23, 2, 4, 0},
        {19, 3, 3, 0}, {29, 3, 3, 0}, {24, 4, 2, 0}, {32, 4, 2, 0}, {39, 5, 1, 1}, {30, 5, 1, 1},
        {11, 5, 1, 1}, {25, 5, 1, 1}, {Device::kUnknownGeneration, 5, 1, 1},
    };
    for (const auto& c : cases) {
        Reset();
        Device::setGeneration(c.generation);
        // 7 is an arbitrary marker value that must survive even where shadows are stored as on:
        // the component writes the preference and leaves the engine's distance alone.
        QualitySettings::setShadowDistance(7.0f);
        GameObject::Create("Defaults")->AddComponent<DeviceQualityDefaults>();
        Runtime::step();
        EXPECT_EQ(QualitySettings::GetQualityLevel(), c.level) << c.generation;
        EXPECT_EQ(PlayerPrefs::GetInt(keys::GraphicsQuality), c.stored) << c.generation;
        EXPECT_EQ(PlayerPrefs::GetInt(keys::Shadows), c.shadows) << c.generation;
        EXPECT_EQ(QualitySettings::shadowDistance(), 7.0f) << "the distance is left to the appliers";
    }
}

TEST_F(GraphicsQuality, PanelsOpenAndCloseTheSameWay) {
    auto panels = Objects("00");
    auto* buttons = GameObject::Create("Presets")->AddComponent<QualityPresetButtons>();
    buttons->firstPanel = panels[0].get();
    buttons->secondPanel = panels[1].get();
    buttons->OpenFirstPanel();
    EXPECT_EQ(States(panels), "10");
    // Closing the first panel does not return to the initial \"00\" but shows the second one, the
    // same result as opening the second panel while the first is open.
    buttons->CloseFirstPanel();
    EXPECT_EQ(States(panels), "01");
    buttons->OpenFirstPanel();
    buttons->OpenSecondPanel();
    EXPECT_EQ(States(panels), "01");
}

}  // namespace
}  // namespace game::testing
