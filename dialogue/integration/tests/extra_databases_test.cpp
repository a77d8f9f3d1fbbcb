// Databases loaded and unloaded on scene events, one per frame or at once, and the single
// conditional changer with its debug level.

#include <gtest/gtest.h>

#include "dialogue/core/database/DatabaseManager.h"
#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/integration/ExtraDatabases.h"
#include "engine/scene/ScriptableObject.h"

namespace dialogue {
namespace {

using engine::GameObject;
using engine::Runtime;

// Gives each test three new databases and logs the two static events with the number loaded at
// that moment: added@3 means raised after the third add, added@0 with none loaded.
class ExtraDatabasesTest : public testing::ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        for (int i = 0; i < 3; ++i) {
            auto* db = engine::ScriptableObject::CreateInstance<DialogueDatabase>();
            db->setName("Extra " + std::to_string(i + 1));
            extras.emplace_back(db);
        }
        // Kept as members because TearDown has to remove the same handlers that are added here.
        added = ExtraDatabasesEvent::Handler::Lambda([this] { events.push_back("added@" + std::to_string(Loaded())); });
        removed = ExtraDatabasesEvent::Handler::Lambda([this] { events.push_back("removed@" + std::to_string(Loaded())); });
        ExtraDatabases::AddedDatabases.Add(added);
        ExtraDatabases::RemovedDatabases.Add(removed);
    }
    void TearDown() override {
        // The events are static and these handlers capture the fixture, so leaving them on would
        // call into a destroyed object in a later test.
        ExtraDatabases::AddedDatabases.Remove(added);
        ExtraDatabases::RemovedDatabases.Remove(removed);
        ConversationFixture::TearDown();
    }
    // How many of the extras are loaded.
    int Loaded() const {
        int n = 0;
        // Counts the extras alone, so a database loaded by anything else does not shift the
        // numbers.
        for (const auto& db : DialogueManager::GetDatabaseManager()->LoadedDatabases())
            n += std::find(extras.begin(), extras.end(), db) != extras.end();
        return n;
    }
    ExtraDatabases* Make(bool active = true) {
        GameObject* go = GameObject::Create("Extras");
        // Inactive before the component is added, so its lifecycle does not start until the list
        // is set; with active false the caller can set triggers too, then activate.
        go->SetActive(false);
        auto* extra = go->AddComponent<ExtraDatabases>();
        extra->databases = extras;
        if (active) go->SetActive(true);
        return extra;
    }

    std::vector<engine::Ref<DialogueDatabase>> extras;
    std::vector<std::string> events;
    ExtraDatabasesEvent::Handler added, removed;
};

TEST_F(ExtraDatabasesTest, ByDefaultOnePerFrameFromOneFrameAfterStartAndNeverRemoved) {
    ExtraDatabases* extra = Make();
    std::vector<int> perFrame;
    for (int frame = 0; frame < 5; ++frame) {
        Runtime::step();
        perFrame.push_back(Loaded());
    }
    // Frame 1 runs Start, which waits a frame; then one database a frame.
    EXPECT_EQ(perFrame, (std::vector<int>{0, 1, 2, 3, 3}));
    EXPECT_EQ(events, std::vector<std::string>{"added@3"});
    // Neither disabling nor destroying takes anything out by default; the extra frames would show
    // a removal that goes one per frame.
    extra->gameObject()->SetActive(false);
    engine::Object::Destroy(extra->gameObject());
    Runtime::step(2);
    EXPECT_EQ(Loaded(), 3);
}

TEST_F(ExtraDatabasesTest, AnEmptyListRaisesAtOnceAndTheSameEventForBothAddsThenRemoves) {
    ExtraDatabases* empty = Make(false);
    empty->databases.clear();
    empty->addTrigger = DialogueTriggerEvent::OnUse;
    empty->gameObject()->SetActive(true);
    // No frame is stepped before the check, so the event must come from within this call.
    empty->OnUse();
    EXPECT_EQ(events, std::vector<std::string>{"added@0"}) << "raised in the frame of the event";

    events.clear();
    ExtraDatabases* both = Make(false);
    both->addTrigger = both->removeTrigger = DialogueTriggerEvent::OnUse;
    // All three go in and come out within the one message, hence the counts 3 and then 0.
    both->sameFrame = true;
    both->gameObject()->SetActive(true);
    both->gameObject()->SendMessage(UseMessage, engine::reflection::Value(actor));
    EXPECT_EQ(events, (std::vector<std::string>{"added@3", "removed@0"}));
}

TEST_F(ExtraDatabasesTest, ADisabledComponentIgnoresUseAndTriggersButNotItsOwnLifecycle) {
    ExtraDatabases* extra = Make(false);
    extra->sameFrame = true;
    extra->addTrigger = DialogueTriggerEvent::OnUse;
    extra->removeTrigger = DialogueTriggerEvent::OnDisable;
    extra->gameObject()->SetActive(true);
    // Disabling fires the OnDisable trigger; nothing was loaded, yet the removed event is still
    // raised, with 0.
    extra->setEnabled(false);
    EXPECT_EQ(events, std::vector<std::string>{"removed@0"}) << "its disable still acts";
    extra->OnUse(actor);
    EXPECT_EQ(Loaded(), 0);
    // Set while disabled, so the enabling on the next line acts on it.
    extra->addTrigger = DialogueTriggerEvent::OnEnable;
    extra->setEnabled(true);
    EXPECT_EQ(Loaded(), 3);
}

TEST_F(ExtraDatabasesTest, AFailingConditionKeepsEverythingAndOnceFinishesItsPassBeforeGoing) {
    ExtraDatabases* guarded = Make(false);
    guarded->addTrigger = DialogueTriggerEvent::OnUse;
    guarded->once = true;
    guarded->condition.luaConditions = {"false"};
    guarded->gameObject()->SetActive(true);
    // The condition fails, so this use neither loads anything nor spends the single go that once
    // allows.
    guarded->OnUse();
    Runtime::step();
    EXPECT_EQ(Loaded(), 0);
    ASSERT_TRUE(guarded->gameObject()->GetComponent<ExtraDatabases>()) << "kept";

    guarded->condition.luaConditions.clear();
    // Turns false when the component is destroyed, which a raw pointer could not show.
    const engine::Ref<ExtraDatabases> component(guarded);
    guarded->OnUse();
    Runtime::step();
    EXPECT_TRUE(component) << "the one-per-frame pass is still running";
    // With the frame before, this makes four: enough for three databases at one a frame and for
    // the component to go.
    Runtime::step(3);
    EXPECT_EQ(Loaded(), 3);
    EXPECT_EQ(events, std::vector<std::string>{"added@3"});
    EXPECT_FALSE(component) << "gone once the pass ended";
}

TEST_F(ExtraDatabasesTest, AListenerThatTriggersAgainIsHeldOffByTheBusyGuard) {
    ExtraDatabases* extra = Make(false);
    extra->addTrigger = DialogueTriggerEvent::OnUse;
    extra->sameFrame = true;
    extra->gameObject()->SetActive(true);
    int raised = 0;
    const auto again = ExtraDatabasesEvent::Handler::Lambda([&] {
        ++raised;
        // Runs while the first use is still raising its event; without the guard each raise would
        // trigger another, without end.
        extra->OnUse();
    });
    ExtraDatabases::AddedDatabases.Add(again);
    extra->OnUse();
    ExtraDatabases::AddedDatabases.Remove(again);
    EXPECT_EQ(raised, 1);
}

TEST_F(ExtraDatabasesTest, TheChangerRaisesTheDebugLevelOnlyDuringTheChange) {
    auto* changer = GameObject::Create("Changer")->AddComponent<ConditionalDatabaseChanger>();
    changer->database = extras[0];
    // At this level the adding message is not written, so its presence in the log shows that the
    // changer lifted the level itself.
    DialogueManager::setDebugLevel(DebugLevel::Warning);
    for (bool debug : {false, true}) {
        changer->debug = debug;
        engine::LogCapture log;
        changer->TryAdd(actor);
        EXPECT_EQ(Loaded(), 1);
        EXPECT_EQ(log.contains(engine::LogType::Log, "Dialogue: Adding database 'Extra 1'."), debug);
        EXPECT_EQ(DialogueManager::GetDebugLevel(), DebugLevel::Warning) << "restored";
        // Unloaded again so the second pass, with debug on, has something to add.
        changer->TryRemove(actor);
        EXPECT_EQ(Loaded(), 0);
    }
    changer->condition = Condition();
    changer->condition->luaConditions = {"false"};
    changer->TryAdd(actor);
    EXPECT_EQ(Loaded(), 0);
    engine::LogCapture log;
    changer->TryAdd(nullptr);
    EXPECT_TRUE(log.contains(engine::LogType::Error, "without an interactor"));
}

}  // namespace
}  // namespace dialogue
