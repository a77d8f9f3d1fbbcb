/*
 * Runs whole conversations through the static DialogueManager calls and checks what the controller
 * behind them records, shows and puts back. The fixture loads a small database, and the tests then
 * start, stop, close or time out conversations and look at the active records, the UI in use, the
 * display settings and the log. Much of it concerns endings: each must remove its record, undo its
 * overrides and hand the active place to a conversation that still runs. Object destruction and
 * some choices take effect a frame later, so those tests step the runtime before they look. The
 * last tests do without the fixture, to see a manager that has not started yet and one that is
 * gone after quitting.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <vector>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/quests/OverrideUIBase.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Prefab.h"

namespace dialogue {
namespace {

using testing::DatabaseBuilder;
using testing::TestDialogueUI;

// Conversations: "Talk" (START -> an NPC line -> a PC answer), "Empty" (a start entry alone),
// "Quick" (one NPC line whose sequence continues at once).
class ManagerConversations : public testing::ConversationFixture {
protected:
    // The base SetUp comes first because the manager used at the end comes from it. The database
    // is handed over last, once its entries, scripts and links are in place. In b.Entry the
    // numbers are the entry's id and its speaker: 1 is the player's side, 2 the NPC's. "Other" is
    // a second one-line conversation, for tests that need two running at once.
    void SetUp() override {
        ConversationFixture::SetUp();
        Conversation* talk = b.Conv(1, "Talk");
        DialogueEntry* start = b.Entry(talk, 0, 1, "");
        DialogueEntry* hello = b.Entry(talk, 1, 2, "Hello");
        DialogueEntry* bye = b.Entry(talk, 2, 1, "Bye");
        DatabaseBuilder::Link(start, hello);
        DatabaseBuilder::Link(hello, bye);
        // Counts the runs of the start entry. The "or 0" covers the first run, when the variable
        // is unset and adding 1 to nil would be a Lua error.
        start->script = "Variable['Starts'] = (Variable['Starts'] or 0) + 1";
        start->SetSequence("None()");
        b.Entry(b.Conv(2, "Empty"), 0, 1, "");
        Conversation* quick = b.Conv(3, "Quick");
        DialogueEntry* quickStart = b.Entry(quick, 0, 1, "");
        DialogueEntry* only = b.Entry(quick, 1, 2, "Done");
        // Both entries continue by themselves, so the conversation runs to its end inside the
        // StartConversation call, with no frame in between.
        quickStart->SetSequence("Continue()");
        only->SetSequence("Continue()");
        DatabaseBuilder::Link(quickStart, only);
        Conversation* other = b.Conv(4, "Other");
        DatabaseBuilder::Link(b.Entry(other, 0, 1, ""), b.Entry(other, 1, 2, "Other line"));
        manager->AddDatabase(b.Finish());
    }

    // A prefab dialogue UI, and the override on `who` that names it.
    static engine::GameObject* UIPrefab(const std::string& name) {
        // The UI component sits on the prefab's root, so the name of the component's own object
        // tells which prefab an instance came from.
        return engine::Prefab::Create(name, [](engine::GameObject& root) { root.AddComponent<TestDialogueUI>(); });
    }
    // The priority defaults to 0, so two overrides added without one are tied.
    static OverrideDialogueUI* Override(engine::Transform* who, engine::GameObject* ui, int priority = 0) {
        auto* o = who->gameObject()->AddComponent<OverrideDialogueUI>();
        o->ui = ui;
        o->priority = priority;
        return o;
    }

    DatabaseBuilder b;
    engine::LogCapture log;
};

// Starting by title alone takes the actor and conversant from the conversation. A second start is
// refused while simultaneous conversations are off, and must leave the controller, the last
// started title and the single record as they were.
TEST_F(ManagerConversations, ParticipantsComeFromTheFieldsAndRefusalsChangeNothing) {
    DialogueManager::StartConversation("Talk");
    ASSERT_TRUE(DialogueManager::IsConversationActive());
    EXPECT_EQ(DialogueManager::CurrentActor(), actor);
    EXPECT_EQ(DialogueManager::CurrentConversant(), conversant);
    EXPECT_EQ(DialogueManager::LastConversationStarted(), "Talk");
    EXPECT_EQ(DialogueManager::LastConversationID(), 1);
    Run(0.3f);
    EXPECT_EQ(ui->dialogue.npc.text, "Hello");

    ConversationController* first = manager->conversationController;
    DialogueManager::StartConversation("Other");
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "already active"));
    EXPECT_EQ(manager->conversationController, first);
    EXPECT_EQ(DialogueManager::LastConversationStarted(), "Talk");
    EXPECT_EQ(manager->activeConversations.size(), 1u);
}

// The manager points at one active controller while it keeps a record for each running
// conversation. A start moves the pointer to the newcomer, and an end moves it back to the oldest
// one left.
TEST_F(ManagerConversations, SimultaneousConversationsAndStop) {
    manager->allowSimultaneousConversations = true;
    DialogueManager::StartConversation("Talk", actor, conversant);
    ConversationController* talk = manager->conversationController;
    DialogueManager::StartConversation("Other", actor, conversant);
    ConversationController* other = manager->conversationController;
    EXPECT_NE(other, talk);  // the newest is active
    other->Close();
    EXPECT_EQ(manager->conversationController, talk);  // the oldest remaining again

    // A stop, or a timeout that ends the conversation, ends the active one and leaves the oldest
    // remaining active, as any end does: the next stop or timeout reaches it.
    struct Way {
        const char* how;
        void (*end)();
    } ways[] = {
        {"stopped", [] { DialogueManager::StopConversation(); }},
        {"timed out", [] { DialogueManager::Instance()->gameObject()->SendMessage(ConversationTimeoutMessage); }},
    };
    // The timeout message does what this setting says, so without it the second way would not be
    // sure to end anything.
    manager->displaySettings->inputSettings->responseTimeoutAction = ResponseTimeoutAction::EndConversation;
    // Each pass begins with one "Talk" running. The number of records goes 1, 2 after the start, 1
    // after the first end, 0 after the second, and 1 again after the restart at the bottom.
    for (const Way& w : ways) {
        SCOPED_TRACE(w.how);
        DialogueManager::StartConversation("Other", actor, conversant);
        ASSERT_EQ(manager->activeConversations.size(), 2u);
        w.end();
        EXPECT_EQ(manager->activeConversations.size(), 1u);
        EXPECT_TRUE(DialogueManager::IsConversationActive());
        EXPECT_EQ(manager->conversationController, talk);
        // The facade must follow the pointer too: the current state is now the one of the older
        // conversation, not of the one that just ended.
        EXPECT_EQ(DialogueManager::CurrentConversationState(), talk->CurrentState());
        w.end();
        EXPECT_FALSE(DialogueManager::IsConversationActive());
        EXPECT_TRUE(manager->activeConversations.empty());
        DialogueManager::StartConversation("Talk", actor, conversant);
        // The controller from before has ended, so the pointer must be taken anew for the
        // comparison in the next pass.
        talk = manager->conversationController;
    }
}

// Asking whether a conversation has a valid entry evaluates its start entry, script included. The
// query on "Talk" raises Starts to 1 and the real start to 2. "Empty" has a start entry with no
// links, so there is nothing to go on to.
TEST_F(ManagerConversations, ValidEntryRunsTheStartScriptEachTime) {
    EXPECT_FALSE(DialogueManager::ConversationHasValidEntry(""));
    EXPECT_TRUE(DialogueManager::ConversationHasValidEntry("Talk"));
    EXPECT_FALSE(DialogueManager::ConversationHasValidEntry("Empty"));
    DialogueManager::StartConversation("Talk", actor, conversant);
    EXPECT_EQ(DialogueLua::GetVariable("Starts").AsInt(), 2);
}

// The override is applied before the manager finds out that the conversation has no entry to show.
// The refusal must then put back the UI and the settings and get rid of the instance made from the
// prefab.
TEST_F(ManagerConversations, ARefusedStartUndoesItsPrefabOverride) {
    engine::GameObject* prefab = UIPrefab("Override UI");
    Override(conversant, prefab);
    auto* settings = actor->gameObject()->AddComponent<OverrideDisplaySettings>();
    settings->priority = -1;  // loses to the conversant's
    // Held to compare identity later: the same settings object must come back, not an equal one.
    const std::shared_ptr<DisplaySettings> original = manager->displaySettings;

    DialogueManager::StartConversation("Empty", actor, conversant);
    EXPECT_FALSE(DialogueManager::IsConversationActive());
    EXPECT_EQ(DialogueManager::LastConversationStarted(), "Empty");  // kept
    EXPECT_EQ(DialogueManager::DialogueUI(), ui);
    EXPECT_EQ(manager->displaySettings, original);
    EXPECT_EQ(manager->displaySettings->dialogueUI.get(), ui->gameObject());
    EXPECT_EQ(manager->savedDialogueUI.get(), nullptr);
    // Destruction is carried out at the end of the frame. After the step the one UI left is the
    // fixture's own.
    engine::Runtime::step();
    EXPECT_EQ(engine::Object::FindObjectsOfType<TestDialogueUI>().size(), 1u);  // the instance went

    // A display-settings override swaps the settings in for the conversation and out after.
    settings->priority = 5;
    // Now 5 beats the conversant's 0, so the whole settings object is replaced and the
    // conversant's prefab is not used.
    DialogueManager::StartConversation("Talk", actor, conversant);
    EXPECT_EQ(manager->displaySettings, settings->displaySettings);
    EXPECT_EQ(DialogueManager::DialogueUI(), ui);  // the override names no UI: the one in use
    DialogueManager::StopConversation();
    EXPECT_EQ(manager->displaySettings, original);
}

// Walks through the choice between the actor's and the conversant's override: a tie, a higher
// priority, an override without a UI, and a disabled component.
TEST_F(ManagerConversations, OverridePriorities) {
    auto* a = Override(actor, UIPrefab("Actor UI"));
    auto* c = Override(conversant, UIPrefab("Conversant UI"));
    // The name is read before the stop, because the stop undoes the override and the instance goes
    // with it.
    const auto shownName = [&] {
        DialogueManager::StartConversation("Talk", actor, conversant);
        const std::string name = dynamic_cast<engine::Component*>(DialogueManager::DialogueUI())->gameObject()->name();
        DialogueManager::StopConversation();
        return name;
    };
    EXPECT_NE(shownName().find("Conversant UI"), std::string::npos);  // a tie goes to the conversant
    a->priority = 1;
    EXPECT_NE(shownName().find("Actor UI"), std::string::npos);
    // The actor's priority is still 1, yet with no UI to offer it loses to the conversant's 0.
    a->ui = nullptr;  // without a ui it counts as none
    EXPECT_NE(shownName().find("Conversant UI"), std::string::npos);
    c->setEnabled(false);
    // Neither override counts now, so the fixture's UI is used. The comparison is exact because a
    // search for "UI" would also succeed on "Actor UI" and "Conversant UI".
    EXPECT_EQ(shownName(), "UI");
}

// Two conversations each bring a prefab UI, and the one started first ends first. Its end must not
// take away the UI the second one shows, and the second's end must go back to the original UI, not
// to the first one's destroyed instance.
TEST_F(ManagerConversations, OutOfOrderEndsDestroyNothingShownAndRestoreTheOriginal) {
    manager->allowSimultaneousConversations = true;
    engine::Transform* second = engine::GameObject::Create("Second")->transform();
    Override(conversant, UIPrefab("A UI"));
    Override(second, UIPrefab("B UI"));
    DialogueManager::StartConversation("Talk", actor, conversant);
    auto* aUI = dynamic_cast<TestDialogueUI*>(DialogueManager::DialogueUI());
    ConversationController* a = manager->conversationController;
    DialogueManager::StartConversation("Other", actor, second);
    auto* bUI = dynamic_cast<TestDialogueUI*>(DialogueManager::DialogueUI());
    // The rest means something only if there are three different UIs: the fixture's, A's and B's.
    ASSERT_TRUE(aUI && bUI && aUI != ui && bUI != aUI);

    // A Ref turns false once its object is destroyed, which a raw pointer cannot tell.
    engine::Ref<TestDialogueUI> aRef = aUI, bRef = bUI;
    a->Close();
    engine::Runtime::step();
    EXPECT_FALSE(aRef);  // shown by nobody any more
    ASSERT_TRUE(bRef);   // B still shows its own
    EXPECT_EQ(DialogueManager::DialogueUI(), bUI);

    // B is the last one running. With its end its instance goes as well, and the manager is back
    // on the UI it had before A began.
    DialogueManager::StopConversation();
    engine::Runtime::step();
    EXPECT_FALSE(bRef);
    EXPECT_EQ(DialogueManager::DialogueUI(), ui);
    EXPECT_TRUE(manager->activeConversations.empty());
}

// The conversation is over before StartConversation returns. The manager must not then store a
// record or a controller pointer for it, or it would look active for good, and the override must
// be undone as after a normal end.
TEST_F(ManagerConversations, AConversationEndingInItsFirstLineLeavesNoRecord) {
    Override(conversant, UIPrefab("Quick UI"));
    int ends = 0;
    // An observer for the end of conversations is registered so that the end inside the start also
    // passes through the watchers.
    manager->luaWatchers.AddObserver("return 1", LuaWatchFrequency::EndOfConversation,
                                     LuaChangedDelegate::Lambda([&](LuaWatchItem&, const Lua::Result&) { ++ends; }));
    DialogueManager::StartConversation("Quick", actor, conversant);
    EXPECT_FALSE(DialogueManager::IsConversationActive());
    EXPECT_TRUE(manager->activeConversations.empty());
    EXPECT_EQ(manager->conversationController, nullptr);
    EXPECT_EQ(DialogueManager::DialogueUI(), ui);  // the override undone
    engine::Runtime::step();
    EXPECT_EQ(engine::Object::FindObjectsOfType<TestDialogueUI>().size(), 1u);
    (void)ends;

    // A stray end for a controller without a record does not fail.
    DialogueManager::StartConversation("Talk", actor, conversant);
    // Moving the owning pointer out of the record keeps the controller alive when the records are
    // cleared, so that Close can run on a controller the manager no longer lists.
    auto stray = std::move(manager->activeConversations.front().conversationController);
    manager->activeConversations.clear();
    stray->Close();
    EXPECT_FALSE(DialogueManager::IsConversationActive());
}

// Checks that commands in a line's sequence act on the UI of the running conversation, and when
// the Lua alert variable is shown during one.
TEST_F(ManagerConversations, SequencerCommandsReachTheRunningConversation) {
    b.db->GetConversation("Talk")->GetDialogueEntry(1)->SetSequence(
        "SetContinueMode(true); SetPortrait(NPC, portrait=1)");
    // Set before the start, because the command that asks for portrait=1 runs with the line.
    b.db->actors[1]->portrait = engine::Texture2D::Create(2, 2);
    DialogueManager::StartConversation("Talk", actor, conversant);
    Run(0.3f);
    EXPECT_TRUE(ui->dialogue.npc.continueButton);
    EXPECT_EQ(ui->dialogue.npc.portraitsSet, std::vector<std::string>{"NPC"});
    Lua::Run("Variable['Alert'] = 'Later'");
    // With the default alert settings a check during a conversation shows nothing and leaves the
    // variable alone. That is why the stop below can still show "Later".
    DialogueManager::CheckAlerts();
    EXPECT_EQ(ui->alert.message, "");  // alerts wait for the end

    DialogueManager::StopConversation();
    EXPECT_EQ(ui->alert.message, "Later");

    manager->displaySettings->alertSettings->allowAlertsDuringConversations = true;
    Lua::Run("Variable['Alert'] = 'Now'");
    DialogueManager::StartConversation("Talk", actor, conversant);
    // With alerts allowed the same check shows the message at once, while the conversation is
    // still running.
    DialogueManager::CheckAlerts();
    EXPECT_EQ(ui->alert.message, "Now");
}

// Both observers watch one expression, whose value the start script takes from unset to 1. Each is
// looked at on its own occasion, so the entry's note comes first and the end's comes with the
// stop.
TEST_F(ManagerConversations, WatchersOfEntriesAndEndsFire) {
    std::vector<std::string> calls;
    // The label is captured by value, because the delegate outlives the call that makes it. The
    // list is captured by reference, so that all notes land in one place and keep their order.
    const auto note = [&](std::string what) {
        return LuaChangedDelegate::Lambda([&calls, what](LuaWatchItem&, const Lua::Result&) { calls.push_back(what); });
    };
    manager->luaWatchers.AddObserver("return Variable['Starts']", LuaWatchFrequency::EveryDialogueEntry, note("entry"));
    manager->luaWatchers.AddObserver("return Variable['Starts']", LuaWatchFrequency::EndOfConversation, note("end"));
    DialogueManager::StartConversation("Talk", actor, conversant);
    DialogueManager::StopConversation();
    EXPECT_EQ(calls, (std::vector<std::string>{"entry", "end"}));
}

// Sends the timeout message by hand under two settings. Ending the conversation happens at once,
// while choosing the first response waits for the next frame.
TEST_F(ManagerConversations, ResponseTimeouts) {
    manager->displaySettings->inputSettings->responseTimeoutAction = ResponseTimeoutAction::EndConversation;
    DialogueManager::StartConversation("Talk", actor, conversant);
    manager->gameObject()->SendMessage(ConversationTimeoutMessage);
    EXPECT_FALSE(DialogueManager::IsConversationActive());

    manager->displaySettings->inputSettings->responseTimeoutAction = ResponseTimeoutAction::ChooseFirstResponse;
    DialogueManager::StartConversation("Talk", actor, conversant);
    Run(3.0f);  // past "Hello": the menu of one answer
    ASSERT_FALSE(ui->dialogue.menu.buttons.empty());
    manager->gameObject()->SendMessage(ConversationTimeoutMessage);
    // Reads the text of the state the conversation is in at the moment of the call, so the same
    // lambda serves before and after the frame step.
    const auto shown = [] { return DialogueManager::CurrentConversationState()->subtitle.formattedText.text; };
    EXPECT_EQ(shown(), "Hello");  // a frame later
    engine::Runtime::step();
    EXPECT_EQ(shown(), "Bye");

    // Ended before the frame is over: nothing is chosen.
    DialogueManager::StopConversation();
    DialogueManager::StartConversation("Talk", actor, conversant);
    Run(3.0f);
    // The choice is pending when the conversation stops. The step that would have carried it out
    // must find nothing to act on and must not bring the conversation back.
    manager->gameObject()->SendMessage(ConversationTimeoutMessage);
    DialogueManager::StopConversation();
    engine::Runtime::step();
    EXPECT_FALSE(DialogueManager::IsConversationActive());
}

// Notes the conversation ends that reach its object.
class EndHearer : public engine::MonoBehaviour {
public:
    // Registers the handler under the message's name, which is how a message sent to the object
    // finds the method.
    static void Describe(engine::reflection::ClassBuilder<EndHearer, engine::MonoBehaviour>& c) {
        c.method(ConversationController::ConversationEndMessage, &EndHearer::OnEnd);
    }
    void OnEnd(engine::Transform*) { ++ends; }
    int ends = 0;
};

// Kept at namespace scope because the hook is a plain function and cannot capture a list of the
// test's own. The test clears it before each check, so that earlier runs do not count.
std::vector<std::uint64_t> closedRuns;
void NoteClosedRun(std::uint64_t run) { closedRuns.push_back(run); }

// The Dialogue Manager goes mid-conversation: what still runs ends as any end does, each run
// once, so the participants hear the end and what a run took (a pause) goes back. A controller
// dropped without a close gives back what its run took all the same.
TEST_F(ManagerConversations, ConversationsEndWithTheManagerThatGoes) {
    ConversationController::AddClosedHook(&NoteClosedRun);
    // The hearer sits on the actor, not on the manager, so it survives each removal and can count
    // the ends that reach a participant.
    auto* hearer = actor->gameObject()->AddComponent<EndHearer>();
    struct Case {
        const char* how;
        std::function<void(DialogueManagerController*)> remove;
    } cases[] = {
        {"its object destroyed", [](DialogueManagerController* m) { engine::Object::Destroy(m->gameObject()); }},
        {"only the component destroyed", [](DialogueManagerController* m) { engine::Object::Destroy(m); }},
        {"its object switched off, then destroyed",
         [](DialogueManagerController* m) {
             // Switching off first means that the conversations must be ended once in all, not
             // once for the switching off and again for the destruction.
             m->gameObject()->SetActive(false);
             engine::Object::Destroy(m->gameObject());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        // Set in each pass, because from the second pass on the manager is a new object with its
        // own settings.
        manager->allowSimultaneousConversations = true;
        DialogueManager::StartConversation("Talk", actor, conversant);
        DialogueManager::StartConversation("Other", actor, conversant);
        ASSERT_EQ(manager->activeConversations.size(), 2u);
        // The run numbers are read before the removal, since the records go with the manager.
        std::vector<std::uint64_t> runs;
        for (const ActiveConversationRecord& r : manager->activeConversations)
            runs.push_back(r.conversationController->RunNumber());
        closedRuns.clear();
        hearer->ends = 0;
        c.remove(manager);
        engine::Runtime::step();
        // The order in which runs are closed does not matter here, so it is sorted away. The noted
        // runs stay unsorted: the comparison counts on the records standing in starting order with
        // rising run numbers.
        std::sort(closedRuns.begin(), closedRuns.end());
        EXPECT_EQ(closedRuns, runs);
        // One end for each of the two conversations, as both have this actor. A count of 4 would
        // mean that each was ended twice.
        EXPECT_EQ(hearer->ends, 2);
        EXPECT_FALSE(ui->IsOpen());
        // The next manager, with the same UI and database.
        manager = DialogueManager::Instance();
        // The new manager knows nothing of the fixture's UI and database. Both are given again, or
        // the next pass could not start "Talk".
        manager->setDialogueUI(ui);
        manager->AddDatabase(loaded = b.db.get());
        engine::Runtime::step();
    }

    Start(b.db.get(), "Talk");
    const std::uint64_t dropped = controller->RunNumber();
    // The controller is about to be freed, so the manager must let go of its pointer first.
    // Otherwise its own destruction below could reach a dead object.
    manager->conversationController = nullptr;
    closedRuns.clear();
    controller.reset();
    EXPECT_EQ(closedRuns, std::vector<std::uint64_t>{dropped});
    engine::Object::Destroy(manager->gameObject());
    engine::Runtime::step();
    // The run was reported when the controller was dropped. Destroying the manager afterwards must
    // not report it a second time.
    EXPECT_EQ(closedRuns, std::vector<std::uint64_t>{dropped}) << "once";
}

// Covers facade calls that need no running conversation: portraits, pausing and the time a bark
// stays up.
TEST_F(ManagerConversations, PortraitsPauseAndBarkDurations) {
    DialogueManager::SetPortrait("NPC", "portrait=x");
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "no portrait"));
    // The picture is not found, but the override is still written to the actor's Lua table; the
    // warning does not cancel it.
    EXPECT_EQ(Lua::Run("return Actor['NPC'].PortraitOverride").AsString(), "portrait=x");
    DialogueManager::SetPortrait("Nobody", "default");
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "doesn't exist"));

    DialogueTime::setMode(TimeMode::Realtime);
    DialogueManager::Pause();
    EXPECT_TRUE(DialogueTime::IsPaused());
    // In realtime mode a pause stops the dialogue clock and leaves the engine's time scale at 1.
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    DialogueManager::Unpause();
    EXPECT_FALSE(DialogueTime::IsPaused());

    EXPECT_EQ(DialogueManager::GetBarkDuration(""), 0.0f);
    // 45 letters at 30 a second make 1.5 seconds, which the minimum lifts to 2. The 90 below make
    // 3, above the minimum. Empty text gives 0 and skips the minimum.
    EXPECT_EQ(DialogueManager::GetBarkDuration(std::string(45, 'x')), 2.0f);  // the subtitle's 30 and 2
    EXPECT_EQ(DialogueManager::GetBarkDuration(std::string(90, 'x')), 3.0f);
    std::string twoByteLetters;
    for (int i = 0; i < 90; ++i) twoByteLetters += "\u0436";
    EXPECT_EQ(DialogueManager::GetBarkDuration(twoByteLetters), 3.0f) << "90 letters, not 180 bytes";
    manager->displaySettings->barkSettings->minBarkSeconds = 4;
    // A minimum set for barks replaces the subtitle's: the larger of 4 and 90 / 30 = 3 is 4.
    EXPECT_EQ(DialogueManager::GetBarkDuration(std::string(90, 'x')), 4.0f);
}

class ObserversBeforeStart : public engine::testing::EngineTest {};

// An observer added before the controller's Start cannot be registered at once, so the
// registration is retried over later frames. The list must fill after at least 1 frame and at most
// 11.
TEST_F(ObserversBeforeStart, AnObserverAddedBeforeStartRegistersWithinElevenFrames) {
    engine::LogCapture quiet;
    auto* manager = engine::GameObject::Create("DM")->AddComponent<DialogueManagerController>();
    DialogueManager::AddLuaObserver("return 1", LuaWatchFrequency::EndOfConversation, LuaChangedDelegate());
    EXPECT_FALSE(manager->hasStarted);
    int frames = 0;
    // The limit of 20 frames turns a registration that does not come into a failed check instead
    // of an endless loop.
    while (manager->luaWatchers.endOfConversationList.items.empty() && frames < 20) {
        engine::Runtime::step();
        ++frames;
    }
    EXPECT_GE(frames, 1);
    EXPECT_LE(frames, 11);
}

// Once the application quits, Instance gives no controller, so each facade call here must do
// without one and return a neutral answer.
TEST_F(ObserversBeforeStart, AfterQuittingEveryMemberAnswersWithoutAController) {
    engine::LogCapture quiet;
    // Quitting is announced before the object is destroyed. In the other order, the next use of
    // Instance would make a new controller.
    DialogueManager::Instance()->OnApplicationQuit();
    engine::Object::DestroyImmediate(DialogueManager::Instance()->gameObject());
    engine::Transform* t = engine::GameObject::Create("Someone")->transform();
    DialogueManager::StartConversation("Talk", t);
    DialogueManager::StopConversation();
    DialogueManager::UpdateResponses();
    EXPECT_FALSE(DialogueManager::ConversationHasValidEntry("Talk"));
    DialogueManager::Bark("Talk", t);
    DialogueManager::BarkString("Hi", t);
    // 0, not the minimum of 2 seconds, because the settings went with the controller.
    EXPECT_EQ(DialogueManager::GetBarkDuration("Hi"), 0.0f);
    DialogueManager::Pause();
    DialogueManager::Unpause();
    DialogueManager::SetPortrait("NPC", "default");
    DialogueManager::AddLuaObserver("return 1", LuaWatchFrequency::EveryUpdate, LuaChangedDelegate());
    DialogueManager::setIsDialogueEntryValid(EntryValidityCallback());
    EXPECT_EQ(DialogueManager::CurrentActor(), nullptr);
    EXPECT_EQ(DialogueManager::LastConversationID(), -1);
    EXPECT_EQ(DialogueManager::LastConversationStarted(), "");
    EXPECT_EQ(DialogueManager::PlaySequence("Delay(1)", t, t), nullptr);
    DialogueManager::StopSequence(nullptr);
    // None of the calls above may have made a controller on the way.
    EXPECT_EQ(engine::Object::FindObjectsOfType<DialogueManagerController>().size(), 0u);
}

}  // namespace
}  // namespace dialogue
