// Named states and the state manager: combining presets by priority over the default values,
// blocking, exact names, duplicate names, the default state's protection and when Refresh runs.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/TextAsset.h"
#include "engine/testing/EngineTest.h"
#include "framework/components/fp_Component.h"
#include "framework/components/fp_State.h"
#include "framework/components/fp_StateManager.h"

namespace fp {
namespace {

using engine::LogCapture;
using engine::LogType;
using engine::reflection::ClassBuilder;
using ::testing::HasSubstr;

// Checks how a component's named states turn into field values, using a probe that records Speed
// at each Refresh. Make attaches the states before the component wakes; waking adds the default
// state at the end of the list, and the first step runs Start, which resets to it. SetState then
// changes a flag and rebuilds the fields: a lower index wins, and a field that no active preset
// names takes its default, 5 for Speed and 1 for Count. LogCapture objects count the messages, so
// where one is created decides which messages a test sees.
class StateProbeComponent : public fp_Component {
public:
    // The names given here are the ones preset text refers to. The refresh record is left out, so
    // it is not a reflected field.
    static void Describe(ClassBuilder<StateProbeComponent, fp_Component>& c) {
        c.field("Speed", &StateProbeComponent::Speed);
        c.field("Count", &StateProbeComponent::Count);
    }
    float Speed = 5.0f;
    int Count = 1;
    // Speed as each Refresh saw it.
    std::vector<float> refreshes;
    void Refresh() override { refreshes.push_back(Speed); }
};

// Has a Speed field of its own, so a preset written for this class parses without error and fails
// only when applied to the other probe.
class OtherStateProbe : public fp_Component {
public:
    static void Describe(ClassBuilder<OtherStateProbe, fp_Component>& c) { c.field("Speed", &OtherStateProbe::Speed); }
    float Speed = 0.0f;
};

class StateTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::reflection::Register<StateProbeComponent, OtherStateProbe>();
    }

    // The first line names the class and the field lines follow, for example "ComponentType
    // StateProbeComponent" and then "Speed 1". Passing another class name builds a preset that
    // does not fit the probe.
    static engine::TextAsset* Preset(const std::string& fields, const std::string& cls = "StateProbeComponent") {
        return engine::TextAsset::Create("ComponentType " + cls + "\n" + fields, cls + "_preset");
    }
    static std::shared_ptr<fp_State> State(const std::string& name, engine::TextAsset* text = nullptr) {
        return std::make_shared<fp_State>("StateProbeComponent", name, text);
    }

    // A probe with these states, woken and started.
    StateProbeComponent* Make(fp_StateList states) {
        auto* obj = engine::GameObject::Create("Probe");
        // Inactive while it is assembled: adding the component to an active object would wake it
        // at once, before its state list is assigned.
        obj->SetActive(false);
        auto* probe = obj->AddComponent<StateProbeComponent>();
        probe->States = std::move(states);
        obj->SetActive(true);
        // Runs Start, so the values a test sees have already been through the reset to the default
        // state.
        engine::Runtime::step();
        return probe;
    }
};

TEST_F(StateTest, EnabledStatesCombineByPriorityOverTheDefault) {
    auto* probe = Make({State("A", Preset("Speed 1\n")), State("B", Preset("Speed 2\nCount 7\n"))});
    ASSERT_EQ(probe->States.size(), 3u);
    // The default state is added last, which gives it the lowest priority: two given states put it
    // at index 2.
    EXPECT_EQ(probe->States.back()->Name, fp_StateManager::kDefaultStateName);
    EXPECT_EQ(probe->StateManager()->DefaultIndex(), 2);

    probe->SetState("A");
    probe->SetState("B");
    EXPECT_EQ(probe->Speed, 1.0f);  // A stands higher
    EXPECT_EQ(probe->Count, 7);     // only B names Count
    probe->SetState("A", false);
    // With A off, B's Speed shows through; the value was hidden by priority and not lost.
    EXPECT_EQ(probe->Speed, 2.0f);
    probe->SetState("B", false);
    EXPECT_EQ(probe->Speed, 5.0f);
    EXPECT_EQ(probe->Count, 1);
    EXPECT_TRUE(probe->StateEnabled("Default"));
    EXPECT_FALSE(probe->StateEnabled("A"));
}

TEST_F(StateTest, ABlockingStateSuppressesTheBlockedOne) {
    auto blocker = State("A");        // no preset text: it only blocks
    blocker->BlockedStates = {1, 7};  // an index outside the list is ignored
    auto* probe = Make({blocker, State("B", Preset("Speed 2\n"))});
    probe->SetState("B");
    EXPECT_EQ(probe->Speed, 2.0f);
    probe->SetState("A");
    // A names no fields and B is suppressed, so Speed falls back to the default 5.
    EXPECT_EQ(probe->Speed, 5.0f);
    EXPECT_TRUE(probe->StateEnabled("B"));  // blocked keeps its own flag
    EXPECT_EQ(probe->States[1]->BlockerCount(), 1);
    probe->SetState("A", false);
    EXPECT_EQ(probe->Speed, 2.0f);
    EXPECT_FALSE(probe->States[1]->IsBlocked());
}

TEST_F(StateTest, NamesAreExactAndUnknownNamesDoNothing) {
    auto* probe = Make({State("Crouch", Preset("Speed 1\n"))});
    // Drops the records made while waking and starting, so an empty list later proves that an
    // unknown name triggers no rebuild.
    probe->refreshes.clear();
    LogCapture log;
    for (const char* name : {"crouch", "CROUCH", "Crouch ", "Missing", ""}) {
        probe->SetState(name);
        EXPECT_FALSE(probe->StateEnabled(name)) << name;
    }
    EXPECT_EQ(probe->Speed, 5.0f);
    EXPECT_TRUE(probe->refreshes.empty());
    EXPECT_EQ(log.count(), 0);
    // The exact name still works, which shows that the misses above came from the spelling and not
    // from a broken preset.
    probe->SetState("Crouch");
    EXPECT_EQ(probe->Speed, 1.0f);
}

TEST_F(StateTest, TheDefaultStateCannotBeDisabled) {
    auto* probe = Make({State("A", Preset("Speed 1\n"))});
    probe->SetState("A");
    probe->refreshes.clear();
    LogCapture log;
    probe->SetState("Default", false);
    EXPECT_EQ(log.count(LogType::Warning), 1);
    EXPECT_THAT(log.messages(LogType::Warning)[0], HasSubstr("Default"));
    EXPECT_TRUE(probe->StateEnabled("Default"));
    // The refused call leaves A enabled and its value in place; no rebuild takes place either.
    EXPECT_EQ(probe->Speed, 1.0f);
    EXPECT_TRUE(probe->refreshes.empty());
}

TEST_F(StateTest, DuplicateNamesWarnAndTheLaterNeverApplies) {
    // The warning is raised while Make wakes the component, so capture has to begin before that
    // call.
    LogCapture log;
    auto* probe = Make({State("A", Preset("Speed 1\n")), State("A", Preset("Speed 2\nCount 9\n"))});
    ASSERT_EQ(log.count(LogType::Warning), 1);
    const std::string warning = log.messages(LogType::Warning)[0];
    EXPECT_THAT(warning, HasSubstr("StateProbeComponent"));
    EXPECT_THAT(warning, HasSubstr("Probe"));
    EXPECT_THAT(warning, HasSubstr("'A'"));
    // The later duplicate, index 1, is put on the default state's block list. As the default state
    // cannot be switched off, the block never lifts.
    EXPECT_EQ(probe->DefaultState()->BlockedStates, std::vector<int>{1});

    probe->SetState("A");
    EXPECT_EQ(probe->Speed, 1.0f);
    EXPECT_EQ(probe->Count, 1);
    probe->States[1]->setEnabled(true);  // even enabled by hand it stays blocked by the default
    probe->StateManager()->CombineStates();
    EXPECT_EQ(probe->Count, 1);
    EXPECT_EQ(probe->StateManager()->IndexByName().at("A"), 0);
}

TEST_F(StateTest, RefreshFollowsEveryRebuildButNotTheManagersReset) {
    auto* probe = Make({State("A", Preset("Speed 1\n"))});
    EXPECT_EQ(probe->refreshes, std::vector<float>({5.0f, 5.0f}));  // Awake's default, Start's reset
    probe->refreshes.clear();
    probe->SetState("A");
    probe->SetState("A", false);
    EXPECT_EQ(probe->refreshes, std::vector<float>({1.0f, 5.0f}));  // after the values changed
    probe->SetState("A");
    probe->refreshes.clear();
    // Called on the manager directly, the reset restores the values and clears the flags without a
    // Refresh; the component's own ResetState adds that call.
    probe->StateManager()->Reset();
    EXPECT_TRUE(probe->refreshes.empty());
    EXPECT_EQ(probe->Speed, 5.0f);
    EXPECT_FALSE(probe->StateEnabled("A"));
    probe->ResetState();
    EXPECT_EQ(probe->refreshes.size(), 1u);
}

TEST_F(StateTest, StartOverwritesValuesWrittenAfterAwake) {
    auto* obj = engine::GameObject::Create("Probe");
    auto* probe = obj->AddComponent<StateProbeComponent>();  // wakes now, starts next frame
    probe->Speed = 8.0f;
    // The default state took its values when the component woke, before 8 was written, so the
    // reset in Start puts 5 back.
    engine::Runtime::step();
    EXPECT_EQ(probe->Speed, 5.0f);
}

TEST_F(StateTest, StatesThatCannotApplyAreSkipped) {
    LogCapture log;
    auto* probe = Make(
        {State("Other", Preset("Speed 3\n", "OtherStateProbe")), State("Broken", Preset("junk\n")), State("NoText")});
    EXPECT_EQ(log.count(LogType::Error), 1);  // the broken text's parse error
    log.clear();
    // The parse error was logged once, while the states were loaded. Enabling the broken state or
    // the one without text stays silent.
    probe->SetState("Broken");
    probe->SetState("NoText");
    EXPECT_EQ(log.count(), 0);
    probe->SetState("Other");
    EXPECT_EQ(probe->Speed, 5.0f);
    EXPECT_EQ(log.count(LogType::Error), 1);  // class mismatch, on each rebuild that reaches it
    probe->SetState("NoText", false);
    // Turning off an unrelated state still rebuilds everything, so the mismatched preset is tried
    // and reported a second time.
    EXPECT_EQ(log.count(LogType::Error), 2);
}

TEST_F(StateTest, AnEmptySlotInTheListIsReportedAndPassedOver) {
    auto blocker = State("A", Preset("Speed 1\n"));
    blocker->BlockedStates = {1, 2};  // the empty slot, then B
    LogCapture log;
    auto* probe = Make({blocker, nullptr, State("B", Preset("Count 3\n"))});
    ASSERT_EQ(log.count(LogType::Error), 1);
    EXPECT_THAT(log.messages(LogType::Error)[0], HasSubstr("index 1"));
    EXPECT_THAT(log.messages(LogType::Error)[0], HasSubstr("Probe"));
    // A, the empty slot, B and the added default state. Removing the hole would shift B to index 1
    // and break the block list {1, 2}.
    ASSERT_EQ(probe->States.size(), 4u);
    EXPECT_EQ(probe->States[1], nullptr);  // keeps its place: the indices still count

    probe->SetState("B");
    probe->SetState("A");
    EXPECT_EQ(probe->Speed, 1.0f);
    EXPECT_EQ(probe->Count, 1);  // B is blocked by A
    probe->SetState("A", false);
    EXPECT_EQ(probe->Count, 3);
    probe->ResetState();
    EXPECT_EQ(probe->Count, 1);

    auto* copy = engine::Object::Instantiate(probe);
    // The copy keeps the hole and does not gain a second default state.
    ASSERT_EQ(copy->States.size(), 4u);
    EXPECT_EQ(copy->States[1], nullptr);
    EXPECT_EQ(copy->States[2]->Name, "B");
}

TEST_F(StateTest, AStateKeptPastItsComponentOnlyStoresItsFlag) {
    // The test shares ownership, so the state outlives the component and its manager.
    auto kept = State("A", Preset("Speed 1\n"));
    kept->BlockedStates = {0};
    auto* probe = Make({kept});
    ASSERT_EQ(kept->StateManager, probe->StateManager());
    engine::Object::DestroyImmediate(probe);
    // Destroying the component has to clear this pointer; otherwise setEnabled would reach for a
    // manager that is gone.
    EXPECT_EQ(kept->StateManager, nullptr);
    kept->setEnabled(true);
    EXPECT_TRUE(kept->Enabled());
}

TEST_F(StateTest, SettingAStateFlagWithoutManagerOnlyStores) {
    fp_State loose("Any", "Loose");
    loose.BlockedStates = {0};
    loose.setEnabled(true);
    EXPECT_TRUE(loose.Enabled());
    fp_State other("Any", "Other");
    other.AddBlocker(&loose);
    // A blocker counts once however often it is added, so a single removal lifts the block and the
    // second one finds nothing to do.
    other.AddBlocker(&loose);
    EXPECT_EQ(other.BlockerCount(), 1);
    other.RemoveBlocker(&loose);
    other.RemoveBlocker(&loose);
    EXPECT_FALSE(other.IsBlocked());
}

}  // namespace
}  // namespace fp
