// The level exit: only the player sets it off; a second later (game time) two objects go and the
// next scene loads, with the unload notice first so persistent objects record no teardown. A level
// change to a scene the build lacks, by the exit or by the sequencer, leaves the level recording.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/integration/ChangeLevelTrigger.h"
#include "dialogue/integration/GameSequencerCommands.h"
#include "dialogue/quests/LevelManager.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"

namespace dialogue {
namespace {

// Marks itself destroyed in Lua when it goes in play, as a persistent destructible does.
class DestructibleProbe : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DestructibleProbe, engine::MonoBehaviour>& c) {
        c.method(PersistentDataManager::LevelWillBeUnloadedMessage, &DestructibleProbe::OnLevelWillBeUnloaded);
        c.method(PersistentDataManager::RecordMessage, &DestructibleProbe::OnRecord);
    }
    void OnLevelWillBeUnloaded() { unloading = true; }
    void OnRecord() { ++records; }
    // A destruction with no unload notice before it counts as a kill in play and sets CrateGone;
    // one after the notice leaves Lua as it was.
    void OnDestroy() override {
        if (!unloading) DialogueLua::SetVariable("CrateGone", true);
    }
    bool unloading = false;
    // Static, so the count outlives a probe that a scene load destroys; it sums the records of the
    // probes in the scene.
    static inline int records = 0;
};

class ChangeLevel : public testing::ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        DestructibleProbe::records = 0;
        loads = 0;
        // The builder's two effects show a load from outside: loads counts its runs, and an object
        // named Next Floor can be found afterwards.
        engine::SceneManager::RegisterScene("Next", [] {
            ++loads;
            engine::GameObject::Create("Next Floor");
        });
        trigger = engine::GameObject::Create("Exit")->AddComponent<ChangeLevelTrigger>();
        trigger->levelName = "Next";
        trigger->destroyFirst = engine::GameObject::Create("Door");
        crate = engine::GameObject::Create("Crate")->AddComponent<DestructibleProbe>();
        visitor = engine::GameObject::Create("Visitor")->AddComponent<engine::BoxCollider>();
    }
    // Calls the handler directly, with no physics step, so whatever the exit does at once can be
    // checked right after; the delayed part needs Runtime::step.
    void Enter(const std::string& tag) {
        visitor->gameObject()->setTag(tag);
        trigger->OnTriggerEnter(visitor);
    }
    // Another exit to the level, its own and not yet taken.
    void EnterAnotherExit() {
        // A fresh component has no change under way, so the guard against a second entry does not
        // hold it back. The callers step no frames, so the delayed load is not reached.
        auto* other = engine::GameObject::Create("Other Exit")->AddComponent<ChangeLevelTrigger>();
        other->levelName = "Next";
        visitor->gameObject()->setTag("Player");
        other->OnTriggerEnter(visitor);
    }
    ChangeLevelTrigger* trigger = nullptr;
    DestructibleProbe* crate = nullptr;
    engine::BoxCollider* visitor = nullptr;
    static inline int loads = 0;
};

TEST_F(ChangeLevel, ANonPlayerChangesNothing) {
    int raised = 0;
    ChangeLevelTrigger::AddLevelChangingHandler([&] { ++raised; });
    Enter("Untagged");
    // 120 frames is more than the 90 after which a player's entry has loaded the scene, so a
    // wrongly started change would show.
    engine::Runtime::step(120);
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(DestructibleProbe::records, 0);
    EXPECT_TRUE(engine::GameObject::Find("Door"));
    EXPECT_FALSE(engine::GameObject::Find("Next Floor"));
}

TEST_F(ChangeLevel, ThePlayerRecordsRaisesThenLoadsOnceASecondLaterWithoutRecordingTheTeardown) {
    std::vector<int> order;
    // Stores the record count at the moment of the event. Raising before the record would store 0,
    // and a second raise would add an element.
    const int first = ChangeLevelTrigger::AddLevelChangingHandler([&] { order.push_back(DestructibleProbe::records); });
    Enter("Player");
    // 30 frames fall inside the one-second wait, so the second entry meets a change still under
    // way.
    engine::Runtime::step(30);
    Enter("Player");  // under way: nothing more
    EXPECT_EQ(order, std::vector<int>{1}) << "recorded once, before the event";
    ChangeLevelTrigger::RemoveLevelChangingHandler(first);
    EXPECT_TRUE(engine::GameObject::Find("Door"));
    // 30 + 60 = 90 frames since the first entry, which is past the wait.
    engine::Runtime::step(60);
    EXPECT_FALSE(engine::GameObject::Find("Door"));
    EXPECT_TRUE(engine::GameObject::Find("Next Floor"));
    EXPECT_EQ(loads, 1);
    // Had the entry at frame 30 begun a wait of its own, its load would fall due in these further
    // frames and make loads 2.
    engine::Runtime::step(60);
    EXPECT_EQ(loads, 1);
    EXPECT_FALSE(DialogueLua::GetVariable("CrateGone").AsBool()) << "the teardown was recorded as a destruction";
}

// The change ends with its load tried, or with its coroutine stopped: never stuck under way.
TEST_F(ChangeLevel, AnExitWhoseChangeEndedWithoutALoadCanBeTakenAgain) {
    const struct {
        const char* how;
        std::function<ChangeLevelTrigger*(ChangeLevelTrigger*)> end;
    } cases[] = {
        {"the scene is not in the build", [](ChangeLevelTrigger* exit) {
             engine::Runtime::step(90);
             return exit;
         }},
        {"the exit was deactivated", [](ChangeLevelTrigger* exit) {
             // Deactivating an object stops its coroutines, so the wait never reaches the load;
             // the under-way state has to be cleared on this path too.
             exit->gameObject()->SetActive(false);
             exit->gameObject()->SetActive(true);
             return exit;
         }},
        {"the exit was copied", [](ChangeLevelTrigger* exit) {
             // Copied in the middle of the wait: the copy has no coroutine of its own running, so
             // it must not take over the under-way state.
             return engine::Object::Instantiate(exit->gameObject())->GetComponent<ChangeLevelTrigger>();
         }},
    };
    const std::string here = engine::SceneManager::GetActiveScene().name();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.how);
        // No scene of this name is registered, so the load fails and the exit survives to be
        // entered again.
        trigger->levelName = "Atic";
        DestructibleProbe::records = 0;
        const engine::LogCapture quiet;  // the missing scene's errors
        Enter("Player");
        trigger = c.end(trigger);
        Enter("Player");
        // One record for each entry; an exit still held as under way would leave the count at 1.
        EXPECT_EQ(DestructibleProbe::records, 2);
        // Lets the second change run out as well, so the next case starts with an idle exit.
        engine::Runtime::step(90);
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), here);
    }
}

TEST_F(ChangeLevel, ALevelTheBuildLacksIsReportedAndTheLevelGoesOnRecording) {
    RegisterGameSequencerCommands();
    const std::string here = engine::SceneManager::GetActiveScene().name();
    struct Case {
        const char* path;
        std::function<void()> change;
    } cases[] = {
        {"the level exit", [this] {
             trigger->levelName = "Atic";
             Enter("Player");
         }},
        {"the sequencer command", [] { DialogueManager::PlaySequence("LoadLevelAtSpawnpoint(Atic, Gate)"); }},
        {"the sequencer command through a level manager", [] {
             // The manager stays in the scene once created, so this case comes last and the plain
             // sequencer case runs without it.
             engine::GameObject::Create("Levels")->AddComponent<LevelManager>();
             DialogueManager::PlaySequence("LoadLevelAtSpawnpoint(Atic, Gate)");
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The previous case ended by destroying its crate, which set the variable to true.
        DialogueLua::SetVariable("CrateGone", false);
        crate = engine::GameObject::Create("Crate")->AddComponent<DestructibleProbe>();
        engine::LogCapture log;
        c.change();
        engine::Runtime::step(90);
        EXPECT_TRUE(log.contains(engine::LogType::Error, "Atic")) << "the missing scene is reported";
        EXPECT_EQ(engine::SceneManager::GetActiveScene().name(), here);
        // The notice has to wait until the scene is known to exist: a probe told too early would
        // not record its own later destruction.
        EXPECT_FALSE(crate->unloading) << "told that the level unloads";
        // Later kills still count.
        engine::Object::Destroy(crate->gameObject());
        // Destroy takes effect at the end of the frame, so a step is needed before OnDestroy has
        // set the variable.
        engine::Runtime::step();
        EXPECT_TRUE(DialogueLua::GetVariable("CrateGone").AsBool());
    }
}

// The exit saves no game: a dialogue variable holding a table is named once as a warning, and no
// exit reports a failed save; a real save of the same state still does.
TEST_F(ChangeLevel, AStateASaveCannotHoldIsNamedOnceAndNoSaveFailureIsReported) {
    Lua::Run("Variable['Bag'] = {}");
    engine::LogCapture log;
    for (int exit = 0; exit < 3; ++exit) EnterAnotherExit();
    EXPECT_EQ(DestructibleProbe::records, 3) << "each exit still records";
    EXPECT_FALSE(log.contains(engine::LogType::Error, "not saved"));
    EXPECT_EQ(log.count(engine::LogType::Error), 0);
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "Variable.Bag holds a table"));

    // A record that succeeds ends the silence about Bag, so the next failure is named again: 1
    // warning from the three exits plus 1 here gives 2.
    Lua::Run("Variable['Bag'] = nil");
    EnterAnotherExit();
    Lua::Run("Variable['Bag'] = {}");
    EnterAnotherExit();
    EXPECT_EQ(log.count(engine::LogType::Warning), 2) << "named again once records had saved";

    log.clear();
    std::string text, error;
    EXPECT_FALSE(PersistentDataManager::TryGetSaveData(text, error));
    EXPECT_TRUE(log.contains(engine::LogType::Error, "The game was not saved: Variable.Bag holds a table"));
}

// A Lua without a table the record reads: each exit's record finds it gone, a save says so.
TEST_F(ChangeLevel, ARecordTableLuaLacksIsNamedOnceAtExitsAndReportedBySaves) {
    for (const char* table : {"Variable", "Item"}) {
        SCOPED_TRACE(table);
        Lua::Run(std::string(table) + " = nil");
        engine::LogCapture log;
        for (int exit = 0; exit < 3; ++exit) EnterAnotherExit();
        EXPECT_EQ(log.count(engine::LogType::Error), 0);
        ASSERT_EQ(log.count(engine::LogType::Warning), 1);
        EXPECT_TRUE(log.contains(engine::LogType::Warning, std::string("Lua table does not exist: ") + table));

        log.clear();
        std::string text, error;
        // Unlike a table held in a variable, a missing table does not fail the save: it returns
        // true and logs an error.
        EXPECT_TRUE(PersistentDataManager::TryGetSaveData(text, error));
        EXPECT_TRUE(log.contains(engine::LogType::Error, std::string("Saving: Lua table does not exist: ") + table));
        // Puts back an empty table and lets one exit record without trouble, so the next pass
        // starts from a working state.
        Lua::Run(std::string(table) + " = {}");
        EnterAnotherExit();  // records save again
    }
}

TEST_F(ChangeLevel, APausedGameWaitsAndTheResetEmptiesTheEvent) {
    Enter("Player");
    engine::Time::setTimeScale(0.0f);
    // The frames run but game time stands still, so 240 of them bring the one-second wait no
    // nearer its end.
    engine::Runtime::step(240);
    EXPECT_TRUE(engine::GameObject::Find("Door"));
    EXPECT_FALSE(engine::GameObject::Find("Next Floor"));
    engine::Time::setTimeScale(1.0f);
    engine::Runtime::step(90);
    EXPECT_TRUE(engine::GameObject::Find("Next Floor"));

    ChangeLevelTrigger::AddLevelChangingHandler([] {});
    // The handler just added gives the reset something to remove, so the count of 0 proves
    // something.
    ChangeLevelTrigger::ResetStatics();
    EXPECT_EQ(ChangeLevelTrigger::LevelChangingHandlerCount(), 0);
}

}  // namespace
}  // namespace dialogue
