// The stored frame rate (and its order against the touch input manager's 60), the frame-time
// counter's layout, and the tables that follow the device: scene routing, render resolution,
// native resolution and the notch layout.

#include <optional>
#include <string>

#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/device/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "player/input/fp_MobileInputManager.h"
#include "shell/flow/SceneLabels.h"
#include "shell/settings/DeviceAdaptation.h"
#include "shell/settings/FrameRate.h"
#include "shell/settings/PreferenceKeys.h"
#include "shell/tests/ShellFixture.h"

namespace game::testing {
namespace {

using namespace engine;
namespace keys = PreferenceKeys;

// Drives the device-dependent components through the engine's global state: a test sets the
// generation, screen or stored preference, adds the component under test to a new object, steps
// the runtime so that its Start runs, then reads the global state back. That state outlives a
// single component, so the loops over cases call Reset before each case. The routing test also
// reads `loaded`, which the callbacks registered by RegisterTargets fill. The frame-time test
// partly works without a component, calling the layout and text functions directly.
class FrameRateAndDevice : public ShellTest {
protected:
    // Records the scene each load brings in.
    static inline std::vector<std::string> loaded;
    // Empties the record, then registers both router targets with a callback that appends the
    // scene's name, so a load is seen without real scene content. The callback copies the
    // string_view but not its characters, so the names must outlive the registration.
    static void RegisterTargets() {
        loaded.clear();
        for (std::string_view name : {DeviceSceneRouter::kLegacyDeviceScene, SceneNameOf(SceneLabel::StandardDeviceScene)})
            SceneManager::RegisterScene(std::string(name), [name] { loaded.emplace_back(name); });
    }
};

TEST_F(FrameRateAndDevice, TheStoredRateIsAppliedAtStartAndAbsentLeavesTheEngineAlone) {
    // 45 is neither selectable rate, so a case expecting 45 proves that the applier made no
    // change. The unknown values 3 and 0 must behave like an absent key.
    const struct {
        std::optional<int> stored;
        int expected;
    } cases[] = {{1, 30}, {2, 60}, {std::nullopt, 45}, {3, 45}, {0, 45}};
    for (const auto& c : cases) {
        Reset();
        Application::setTargetFrameRate(45);
        if (c.stored) PlayerPrefs::SetInt(keys::FrameRate, *c.stored);
        GameObject::Create("Rate")->AddComponent<FrameRateApplier>();
        Runtime::step();
        // An absent key is reported as -1, which keeps it apart from the stored 0 case.
        EXPECT_EQ(Application::targetFrameRate(), c.expected) << c.stored.value_or(-1);
    }
}

TEST_F(FrameRateAndDevice, AStored30WinsOverTheInputManagersSixtyAndNothingStoredKeepsIt) {
    for (const bool stored : {true, false}) {
        Reset();
        Application::setTargetFrameRate(-1);
        if (stored) PlayerPrefs::SetInt(keys::FrameRate, 1);
        // The applier is made first, so it wakes first: only Start runs after every Awake.
        GameObject::Create("Rate")->AddComponent<FrameRateApplier>();
        GameObject::Create("Input")->AddComponent<fp::fp_MobileInputManager>();
        // The manager has already set 60 on waking, before any step. An applier working in Awake
        // would have been overwritten here, and the last check would see 60 instead of 30.
        EXPECT_EQ(Application::targetFrameRate(), 60);
        Runtime::step();
        EXPECT_EQ(Application::targetFrameRate(), stored ? 30 : 60);
    }
}

TEST_F(FrameRateAndDevice, TheFrameTimeCounterScalesWithTheScreenAndSmoothsTheFrameTime) {
    // The expected sizes match a twentieth and a fiftieth of the screen height, cut to whole
    // pixels: 1136 / 20 = 56.8 gives 56, 1136 / 50 = 22.72 gives 22, and 49 / 50 gives 0.
    EXPECT_EQ(FrameTimeDisplay::LayoutFor(1136).fontSize, 56);
    EXPECT_EQ(FrameTimeDisplay::LayoutFor(1136).labelHeight, 22);
    EXPECT_EQ(FrameTimeDisplay::LayoutFor(49).labelHeight, 0);
    EXPECT_EQ(FrameTimeDisplay::TextFor(0.02f), "20.0 ms (50 fps)");
    auto* counter = GameObject::Create("Counter")->AddComponent<FrameTimeDisplay>();
    // Five frames of 0.02 s, so 0.9^5 = 0.59049 and the expected average is about 0.00819, still
    // well short of the real frame time because smoothing starts from zero.
    RunFor(0.1f, 0.02f);
    // After n frames of d the average is d (1 - 0.9^n).
    EXPECT_NEAR(counter->smoothedDeltaTime, 0.02f * (1.0f - 0.59049f), 1e-5f);
}

TEST_F(FrameRateAndDevice, TheRouterSendsOldDevicesToTheLegacySceneAndKnownOnesToTheStandard) {
    // Loading and removal are separate outcomes: generation 16 goes to the standard scene yet
    // keeps the object, while 30 and the unknown generation do neither.
    const struct {
        int generation;
        const char* scene;  // none: no load
        bool removed;
    } cases[] = {
        {8, "LegacyDeviceMenu", true},  {10, "LegacyDeviceMenu", true}, {11, "LegacyDeviceMenu", true},
        {15, "LegacyDeviceMenu", true}, {12, "StandardMenu", true},     {39, "StandardMenu", true},
        {16, "StandardMenu", false},    {30, nullptr, false},           {Device::kUnknownGeneration, nullptr, false},
    };
    for (const auto& c : cases) {
        Reset();
        RegisterTargets();
        Device::setGeneration(c.generation);
        GameObject* keep = GameObject::Create("Kept");
        // Surviving scene loads means that the object's absence afterwards can only come from the
        // router's own removal, not from the load.
        Object::DontDestroyOnLoad(keep);
        GameObject::Create("Router")->AddComponent<DeviceSceneRouter>()->ObjectToRemove = keep;
        Runtime::step(2);
        EXPECT_EQ(loaded, c.scene ? std::vector<std::string>{c.scene} : std::vector<std::string>{}) << c.generation;
        EXPECT_EQ(GameObject::Find("Kept") == nullptr, c.removed) << c.generation;
    }
}

TEST_F(FrameRateAndDevice, TheRenderResolutionFollowsTheGeneration) {
    const struct {
        int generation;
        int width, height;  // 0: no call
    } cases[] = {
        {13, 960, 540},   {29, 960, 540},   {31, 1136, 640},  {39, 1280, 591},  {10, 768, 576},
        {16, 1024, 768},  {28, 1280, 960},  {30, 1400, 1050}, {35, 1400, 1050}, {8, 0, 0},
        {11, 0, 0},       {15, 0, 0},       {Device::kUnknownGeneration, 0, 0},
    };
    for (const auto& c : cases) {
        Reset();
        // A windowed 1000x500 matches no row, so an untouched screen is recognisable. Generation 8
        // must leave it exactly so, while 13 must give 960x540 in full screen.
        Screen::SetResolution(1000, 500, false, 30);
        Device::setGeneration(c.generation);
        GameObject::Create("Chooser")->AddComponent<RenderResolutionChooser>();
        Runtime::step();
        const Resolution now = Screen::currentResolution();
        EXPECT_EQ(now.width, c.width ? c.width : 1000) << c.generation;
        EXPECT_EQ(now.height, c.height ? c.height : 500) << c.generation;
        EXPECT_EQ(Screen::fullScreen(), c.width != 0) << c.generation;
    }
}

TEST_F(FrameRateAndDevice, TheNativeResolutionTableLowersKnownScreensOnly) {
    // The last two rows must stay as they are. 1125x2436 is the first row turned round, which
    // shows that width and height are matched in order and a portrait screen is not lowered.
    const struct {
        int width, height;
        int renderWidth, renderHeight;
    } cases[] = {
        {2436, 1125, 1342, 620}, {2688, 1242, 1472, 680}, {1792, 828, 1300, 600},
        {2340, 1080, 1280, 591}, {2732, 2048, 1400, 1050}, {2160, 1620, 1400, 1050},
        {1125, 2436, 1125, 2436}, {1334, 750, 1334, 750},
    };
    for (const auto& c : cases) {
        Reset();
        Screen::SetResolution(c.width, c.height, false, 60);
        GameObject::Create("Override")->AddComponent<NativeResolutionOverride>();
        Runtime::step();
        EXPECT_EQ(Screen::currentResolution().width, c.renderWidth) << c.width << "x" << c.height;
        EXPECT_EQ(Screen::currentResolution().height, c.renderHeight) << c.width << "x" << c.height;
    }
    // The cases above cover two screens that render at 1400x1050; counting the table entries (each
    // match adds one) pins the total at five, so adding or dropping such an entry needs a change
    // here.
    int wide = 0;
    for (const auto& entry : NativeResolutionOverride::kEntries) wide += entry.size == RenderSize{1400, 1050};
    EXPECT_EQ(wide, 5);
}

TEST_F(FrameRateAndDevice, TheNotchLayoutShowsOnlyOnTheNotchedGeneration) {
    for (const int generation : {39, 38, Device::kUnknownGeneration}) {
        Reset();
        Device::setGeneration(generation);
        // The objects start in the opposite of the expected state, \"10\" becoming \"01\" for
        // generation 39, so both must really be switched for the check to pass.
        auto objects = Objects(generation == 39 ? "10" : "01");
        auto* layout = GameObject::Create("Layout")->AddComponent<NotchLayoutSwitch>();
        layout->standardObject = objects[0].get();
        layout->notchObject = objects[1].get();
        Runtime::step();
        EXPECT_EQ(States(objects), generation == 39 ? "01" : "10") << generation;
    }
}

}  // namespace
}  // namespace game::testing
