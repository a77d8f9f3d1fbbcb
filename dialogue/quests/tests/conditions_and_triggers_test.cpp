/*
 * Tests the conditions and the components that fire on an event to start a conversation, show an
 * alert, run Lua or change a quest. Small probe classes override the work step of the trigger
 * templates, so the mapping of events and the guard against re-entry can be checked without the
 * real work. The fixture installs a UI that records alerts, tags the actor as "Player" and
 * provides an untagged stranger and a guard object that carries most triggers. Tests call a
 * handler or send a message, then look at the record, the Lua tables or the running conversation.
 * Whether a component set to run once is gone is asked through a reference after a step, since
 * destruction takes effect there.
 */
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "dialogue/core/database/LocalizedTextTable.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/quests/ActOnDialogueEvent.h"
#include "dialogue/quests/AlertTrigger.h"
#include "dialogue/quests/Condition.h"
#include "dialogue/quests/ConversationTrigger.h"
#include "dialogue/quests/LuaTrigger.h"
#include "dialogue/quests/QuestTrigger.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/BoxCollider2D.h"

namespace dialogue {
namespace {

// Notes what each firing was handed.
class CountingTrigger : public DialogueEventTrigger<DialogueEventTriggerBase> {
public:
    static void Describe(
        engine::reflection::ClassBuilder<CountingTrigger, DialogueEventTrigger<DialogueEventTriggerBase>>& c) {}
    // Holds null as well when a firing had no interactor, so the size tells whether it fired and
    // the entry tells with whom.
    std::vector<engine::Transform*> fired;
    int* firings = nullptr;  // outlives the component

protected:
    // Puts recording in place of real work. The event handlers come from the template above, which
    // calls this once it has matched the event and found the component enabled.
    void FireTrigger(engine::Transform* interactor) override {
        fired.push_back(interactor);
        if (firings) ++*firings;
    }
};

// A conversation starter whose work can throw or try to start again from inside.
class ProbeStarter : public DialogueEventTrigger<ConversationStarter> {
public:
    static void Describe(
        engine::reflection::ClassBuilder<ProbeStarter, DialogueEventTrigger<ConversationStarter>>& c) {}
    // Stands in for the real start. The nested call would recurse without end if it were let
    // through, so calls rises by exactly one per accepted start. throwNext is cleared before the
    // throw, which lets the next start finish normally.
    void DoConversation(engine::Transform* actor) override {
        ++calls;
        TryStartConversation(actor);  // ignored: the start is busy
        if (throwNext) {
            throwNext = false;
            throw std::runtime_error("work failed");
        }
    }
    int calls = 0;
    bool throwNext = false;

protected:
    void FireTrigger(engine::Transform* interactor) override { TryStartConversation(interactor); }
};

// Notes its start and end actions.
class ActionLog : public ActOnDialogueEvent {
public:
    static void Describe(engine::reflection::ClassBuilder<ActionLog, ActOnDialogueEvent>& c) {}
    // Both overrides read the actor's name, so the events in these tests must carry a transform
    // and not null.
    void TryStartActions(engine::Transform* actor) override { done.push_back("start:" + actor->name()); }
    void TryEndActions(engine::Transform* actor) override { done.push_back("end:" + actor->name()); }
    std::vector<std::string> done;
};

// Notes the alerts with their durations.
class AlertUI : public testing::TestDialogueUI {
public:
    // The duration is cut to whole seconds to keep the comparison exact: 7.0 becomes "Bye@7".
    void ShowAlert(const std::string& message, float duration) override {
        alerts.push_back(message + "@" + std::to_string(static_cast<int>(duration)));
    }
    std::vector<std::string> alerts;
};

// Hears a sent message with its parameter.
class MessageEar : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<MessageEar, engine::MonoBehaviour>& c) {
        c.method("OnQuestDone", &MessageEar::OnQuestDone);
    }
    void OnQuestDone(std::string parameter) { heard.push_back(parameter); }
    std::vector<std::string> heard;
};

class Triggers : public testing::ConversationFixture {
protected:
    // Builds the two conversations and points the manager at the recording UI before any trigger
    // exists. The step lets the manager and the UI settle before the tests add components to the
    // guard.
    void SetUp() override {
        ConversationFixture::SetUp();
        alertUI = engine::GameObject::Create("Alert UI")->AddComponent<AlertUI>();
        manager->setDialogueUI(alertUI);
        // At 1000 characters a second the short texts used here need only a fraction of a second,
        // so the minimum of 7 decides. An alert marked @7 therefore took the manager's duration
        // and not the trigger's own.
        manager->displaySettings->alertSettings->minAlertSeconds = 7.0f;
        manager->displaySettings->alertSettings->alertCharsPerSecond = 1000.0f;
        testing::DatabaseBuilder b;
        Conversation* talk = b.Conv(1, "Talk");
        testing::DatabaseBuilder::Link(b.Entry(talk, 0, 1, ""), b.Entry(talk, 1, 2, "Hello"));
        Conversation* locked = b.Conv(2, "Locked");
        DialogueEntry* never = b.Entry(locked, 1, 2, "Never");
        // The sole entry linked from the start can never pass, so "Locked" exists as a
        // conversation but has nothing valid to say.
        never->condition = "false";
        testing::DatabaseBuilder::Link(b.Entry(locked, 0, 1, ""), never);
        manager->AddDatabase(b.Finish());
        engine::Runtime::step();
        actor->gameObject()->setTag("Player");
        stranger = engine::GameObject::Create("Stranger")->transform();
        npc = engine::GameObject::Create("Guard");
    }
    template <class T>
    T* Add() {
        return npc->AddComponent<T>();
    }
    // Fills in the collider alone; the tests below expect its transform to arrive as the
    // interactor.
    static engine::Collision HitBy(engine::Collider* other) {
        engine::Collision c;
        c.collider = other;
        return c;
    }
    static engine::Collision2D HitBy2D(engine::Collider2D* other) {
        engine::Collision2D c;
        c.collider = other;
        return c;
    }
    AlertUI* alertUI = nullptr;
    engine::Transform* stranger = nullptr;
    engine::GameObject* npc = nullptr;
    engine::LogCapture log;
};

TEST_F(Triggers, ConditionsTestLuaQuestsTagsAndObjectsInOrder) {
    // A condition with every list empty is true, with or without an interactor.
    // lastEvaluationValue is 1 after a true result and 2 after a false one, as the tag cases below
    // show.
    Condition fresh;
    EXPECT_TRUE(fresh.IsTrue(nullptr));
    EXPECT_TRUE(fresh.IsTrue(actor));
    EXPECT_EQ(fresh.lastEvaluationValue, 1);

    engine::Transform* lower = engine::GameObject::Create("Lower")->transform();
    // Differs from the accepted tag in the first letter's case alone, which must be enough to
    // fail.
    lower->gameObject()->setTag("player");
    Condition tags;
    tags.acceptedTags = {"Player"};
    // No interactor passes the tag filter: there is nothing to test, so a use without an actor is
    // not blocked by it. The object filter below follows the same rule.
    const struct {
        engine::Transform* interactor;
        bool expected;
    } tagCases[] = {{nullptr, true}, {actor, true}, {lower, false}};
    for (const auto& c : tagCases) {
        EXPECT_EQ(tags.IsTrue(c.interactor), c.expected);
        EXPECT_EQ(tags.lastEvaluationValue, c.expected ? 1 : 2);
    }

    Condition objects;
    objects.acceptedGameObjects = {engine::Ref<engine::GameObject>(actor->gameObject())};
    EXPECT_TRUE(objects.IsTrue(actor));
    EXPECT_FALSE(objects.IsTrue(stranger));
    EXPECT_TRUE(objects.IsTrue(nullptr));

    // A blank Lua condition is true; the first false one stops everything after it.
    Lua::Run("spied = false; function Spy() spied = true; return true end");
    Condition lua;
    lua.luaConditions = {"   ", "false", "Spy()"};
    // A quest condition with a blank name does not count. It stays in the list through all the
    // checks below, including those that come out true.
    lua.questConditions = {{"", QuestState::Active}};
    EXPECT_FALSE(lua.IsTrue(actor));
    EXPECT_FALSE(Lua::Run("return spied").AsBool());
    // With the false condition gone, evaluation reaches Spy(). The variable shows that the first
    // run really stopped early and did not just return false in the end.
    lua.luaConditions = {"   ", "Spy()"};
    EXPECT_TRUE(lua.IsTrue(actor));
    EXPECT_TRUE(Lua::Run("return spied").AsBool());

    Lua::Run("Item['Rescue'] = { Name = 'Rescue', State = 'unassigned' }");
    // The states are flags joined into one mask. Unassigned is in neither part, so the condition
    // fails first; CompleteQuest brings the quest to success, which the mask accepts.
    lua.questConditions.push_back({"Rescue", QuestState::Active | QuestState::Success});
    EXPECT_FALSE(lua.IsTrue(actor));
    QuestLog::CompleteQuest("Rescue");
    EXPECT_TRUE(lua.IsTrue(actor));
}

TEST_F(Triggers, EngineMessagesMapOntoTheEvents) {
    auto* box = engine::GameObject::Create("Box")->AddComponent<engine::BoxCollider>();
    auto* flat = engine::GameObject::Create("Flat")->AddComponent<engine::BoxCollider2D>();
    engine::Transform* hit = box->transform();
    engine::Transform* hit2D = flat->transform();
    using Send = std::function<void(CountingTrigger&)>;
    // Physics events are called on the trigger directly, while use and the end events go by
    // message name and so also test the binding of the handlers.
    const Send enter = [&](CountingTrigger& t) { t.OnTriggerEnter(box); };
    const Send enter2D = [&](CountingTrigger& t) { t.OnTriggerEnter2D(flat); };
    const Send exit = [&](CountingTrigger& t) { t.OnTriggerExit(box); };
    const Send exit2D = [&](CountingTrigger& t) { t.OnTriggerExit2D(flat); };
    const Send collide = [&](CountingTrigger& t) { t.OnCollisionEnter(HitBy(box)); };
    const Send collide2D = [&](CountingTrigger& t) { t.OnCollisionEnter2D(HitBy2D(flat)); };
    const Send part = [&](CountingTrigger& t) { t.OnCollisionExit(HitBy(box)); };
    const Send part2D = [&](CountingTrigger& t) { t.OnCollisionExit2D(HitBy2D(flat)); };
    const Send useBy = [&](CountingTrigger& t) { t.SendMessage(UseMessage, engine::reflection::Value(actor)); };
    // A parameter that is not a transform must still fire the trigger, just without an interactor,
    // the same as a message with no parameter.
    const Send useText = [&](CountingTrigger& t) { t.SendMessage(UseMessage, engine::reflection::Value(std::string("x"))); };
    const Send use = [&](CountingTrigger& t) { t.SendMessage(UseMessage); };
    const Send barkEnd = [&](CountingTrigger& t) { t.SendMessage("OnBarkEnd", engine::reflection::Value(actor)); };
    const Send talkEnd = [&](CountingTrigger& t) { t.SendMessage("OnConversationEnd", engine::reflection::Value(actor)); };
    const Send seqEnd = [&](CountingTrigger& t) { t.SendMessage("OnSequenceEnd", engine::reflection::Value(actor)); };

    // Two fields describe the outcome because null is ambiguous: a use with text fires and hands
    // over null, while a mismatched event does not fire at all. The rows also fix an asymmetry: a
    // 2D collision counts as a trigger enter and not as a collision, while a 3D collision is the
    // reverse.
    const struct {
        const char* name;
        DialogueTriggerEvent event;
        Send send;
        engine::Transform* fires;  // what it is handed; none: it must not fire
        bool fires2;
    } cases[] = {
        {"enter", DialogueTriggerEvent::OnTriggerEnter, enter, hit, true},
        {"enter 2D", DialogueTriggerEvent::OnTriggerEnter, enter2D, hit2D, true},
        {"2D collision enters", DialogueTriggerEvent::OnTriggerEnter, collide2D, hit2D, true},
        {"3D collision is not an enter", DialogueTriggerEvent::OnTriggerEnter, collide, nullptr, false},
        {"collision", DialogueTriggerEvent::OnCollisionEnter, collide, hit, true},
        {"2D collision is no collision", DialogueTriggerEvent::OnCollisionEnter, collide2D, nullptr, false},
        {"exit", DialogueTriggerEvent::OnTriggerExit, exit, hit, true},
        {"exit 2D", DialogueTriggerEvent::OnTriggerExit, exit2D, hit2D, true},
        {"collision exit", DialogueTriggerEvent::OnTriggerExit, part, hit, true},
        {"2D collision exit", DialogueTriggerEvent::OnTriggerExit, part2D, hit2D, true},
        {"use by", DialogueTriggerEvent::OnUse, useBy, actor, true},
        {"use with text", DialogueTriggerEvent::OnUse, useText, nullptr, true},
        {"use", DialogueTriggerEvent::OnUse, use, nullptr, true},
        {"use is no enter", DialogueTriggerEvent::OnTriggerEnter, use, nullptr, false},
        {"bark end", DialogueTriggerEvent::OnBarkEnd, barkEnd, actor, true},
        {"conversation end", DialogueTriggerEvent::OnConversationEnd, talkEnd, actor, true},
        {"sequence end", DialogueTriggerEvent::OnSequenceEnd, seqEnd, actor, true},
    };
    for (const auto& c : cases) {
        auto* t = Add<CountingTrigger>();
        t->trigger = c.event;
        c.send(*t);
        if (c.fires2) {
            // Asserted before the element is read, since an empty list has no entry 0.
            ASSERT_EQ(t->fired.size(), 1u) << c.name;
            EXPECT_EQ(t->fired[0], c.fires) << c.name;
        } else {
            EXPECT_TRUE(t->fired.empty()) << c.name;
        }
        t->setEnabled(false);  // a disabled trigger ignores its event
        c.send(*t);
        // The same event is sent a second time to the disabled component, so a matching case must
        // stay at 1 and not reach 2.
        EXPECT_EQ(t->fired.size(), c.fires2 ? 1u : 0u) << c.name;
        // Removed at once and not at the end of a frame, so that the next case's message to the
        // guard does not meet this trigger.
        engine::Object::DestroyImmediate(t);
    }
}

TEST_F(Triggers, StartAndEnableFireAFrameLaterTeardownDoesNotFire) {
    auto* onStart = Add<CountingTrigger>();
    onStart->trigger = DialogueTriggerEvent::OnStart;
    // Two steps are needed: the first runs Start, which schedules the firing, and the second
    // carries it out.
    engine::Runtime::step();  // Start runs here
    EXPECT_TRUE(onStart->fired.empty());
    engine::Runtime::step();
    EXPECT_EQ(onStart->fired.size(), 1u);

    engine::GameObject* later = engine::GameObject::Create("Later");
    // The object is inactive while the event is chosen. On an active one the enabling would be
    // over before the trigger field was set.
    later->SetActive(false);
    auto* onEnable = later->AddComponent<CountingTrigger>();
    onEnable->trigger = DialogueTriggerEvent::OnEnable;
    later->SetActive(true);
    EXPECT_TRUE(onEnable->fired.empty());
    engine::Runtime::step();
    EXPECT_EQ(onEnable->fired.size(), 1u);

    auto* onDisable = Add<CountingTrigger>();
    onDisable->trigger = DialogueTriggerEvent::OnDisable;
    // Disabling fires inside the call. Waiting a frame as OnStart and OnEnable do would not suit a
    // component that is being switched off.
    onDisable->setEnabled(false);
    EXPECT_EQ(onDisable->fired.size(), 1u);

    // Destroyed in play it fires; after the unload notice it does not.
    for (bool unloading : {false, true}) {
        // The count lives in the test because the component and its list no longer exist when the
        // result is read.
        int firings = 0;
        auto* onDestroy = Add<CountingTrigger>();
        onDestroy->trigger = DialogueTriggerEvent::OnDestroy;
        onDestroy->firings = &firings;
        // The unload notice must come before the destruction. It makes the component stop
        // listening, so objects torn down with their level do not set off their triggers.
        if (unloading) npc->SendMessage(LevelWillBeUnloadedMessage);
        EXPECT_EQ(onDestroy->ListensForOnDestroy(), !unloading);
        engine::Object::Destroy(onDestroy);
        engine::Runtime::step();
        EXPECT_EQ(firings, unloading ? 0 : 1) << unloading;
    }
}

TEST_F(Triggers, GuardedStartsIgnoreReentryAndRecoverFromThrows) {
    auto* probe = Add<ProbeStarter>();
    probe->conversation = "Talk";
    probe->throwNext = true;
    // The exception has to come out to the caller, and the guard still has to be released on the
    // way. Were it left set, the next start would be refused and calls would stay at 1.
    EXPECT_THROW(probe->TryStartConversation(actor), std::runtime_error);
    EXPECT_EQ(probe->calls, 1);  // the nested start was refused
    probe->TryStartConversation(actor);
    EXPECT_EQ(probe->calls, 2);  // the busy flag was cleared by the throw

    // A quest trigger whose own message uses it again runs once.
    Lua::Run("Item['Rescue'] = { Name = 'Rescue', State = 'unassigned' }; Variable['runs'] = 0");
    auto* quest = Add<QuestTrigger>();
    quest->questName = "Rescue";
    quest->luaCode = "Variable['runs'] = Variable['runs'] + 1";
    // The message goes to the guard that carries this trigger, so the trigger is used again while
    // it is still working. The counter reads 1 after the first use, and the second use brings it
    // to 2, which shows that the guard was released.
    quest->sendMessages = {{engine::Ref<engine::GameObject>(npc), std::string(UseMessage), ""}};
    quest->OnUse();
    EXPECT_EQ(DialogueLua::GetVariable("runs").AsInt(), 1);
    quest->OnUse();
    EXPECT_EQ(DialogueLua::GetVariable("runs").AsInt(), 2);
}

TEST_F(Triggers, ConversationTriggerOnceRefusalsAndBlankTitles) {
    auto* t = Add<ConversationTrigger>();
    t->conversation = "Talk";
    t->once = true;
    t->condition = Condition{};
    t->condition->luaConditions = {"Variable['open'] == true"};
    // The variable does not exist yet, and in Lua nil == true is false, so the condition fails and
    // the trigger waits for a later use despite once.
    t->OnUse(actor);
    engine::Runtime::step();
    ASSERT_TRUE(engine::Ref<ConversationTrigger>(t));  // a false condition keeps it
    EXPECT_FALSE(DialogueManager::IsConversationActive());

    DialogueLua::SetVariable("open", true);
    t->OnUse(actor);
    EXPECT_TRUE(DialogueManager::IsConversationActive());
    EXPECT_EQ(DialogueManager::CurrentActor(), actor);
    EXPECT_EQ(DialogueManager::CurrentConversant(), npc->transform());  // no conversant: this object
    // Taken after the start and before the step, because t must not be used once the component is
    // gone.
    engine::Ref<ConversationTrigger> gone(t);
    engine::Runtime::step();
    EXPECT_FALSE(gone);

    // Refused while another conversation runs; once still destroys.
    auto* second = Add<ConversationTrigger>();
    second->conversation = "Talk";
    second->once = true;
    // The conversation started above is still running, so this start is refused. Unlike a false
    // condition, a refusal uses up a trigger set to run once.
    second->OnUse();
    // The message is written when info logging is on, so the check passes without it when logging
    // is off.
    EXPECT_TRUE(log.contains(engine::LogType::Log, "already active") || !DialogueDebug::LogInfo());
    engine::Ref<ConversationTrigger> secondRef(second);
    engine::Runtime::step();
    EXPECT_FALSE(secondRef);
    DialogueManager::StopConversation();

    auto* blank = Add<ConversationTrigger>();
    blank->once = true;
    // A blank title is an error, and the component still goes away afterwards.
    blank->OnUse(actor);
    EXPECT_TRUE(log.contains(engine::LogType::Error, "conversation name is blank"));
    engine::Ref<ConversationTrigger> blankRef(blank);
    engine::Runtime::step();
    EXPECT_FALSE(blankRef);

    // No entry whose condition holds: skipped when asked to, started otherwise.
    auto* locked = Add<ConversationTrigger>();
    locked->conversation = "Locked";
    locked->skipIfNoValidEntries = true;
    // The earlier conversation was stopped and the blank trigger started none, so nothing else is
    // running that could be the reason for this refusal.
    locked->OnUse(actor);
    EXPECT_FALSE(DialogueManager::IsConversationActive());

    // Messages without an actor use the configured one; a configured conversant is used.
    auto* configured = Add<ConversationTrigger>();
    configured->conversation = "Talk";
    configured->actor = actor;
    configured->conversant = conversant;
    // The parameter is text and names no actor, so the trigger falls back on its configured one.
    configured->SendMessage(UseMessage, engine::reflection::Value(std::string("used")));
    EXPECT_EQ(DialogueManager::CurrentActor(), actor);
    EXPECT_EQ(DialogueManager::CurrentConversant(), conversant);
}

TEST_F(Triggers, ConversationTriggerVolumes) {
    auto* body = actor->gameObject()->AddComponent<engine::BoxCollider>();
    auto* other = stranger->gameObject()->AddComponent<engine::BoxCollider>();
    auto* t = Add<ConversationTrigger>();
    t->conversation = "Talk";
    t->trigger = DialogueTriggerEvent::OnTriggerEnter;
    t->stopConversationOnTriggerExit = true;
    t->condition = Condition{};
    t->condition->acceptedTags = {"Player"};

    // The stranger enters first, while nothing is running, so it is the tag condition and not a
    // busy conversation that refuses it.
    t->OnTriggerEnter(other);  // not the player
    EXPECT_FALSE(DialogueManager::IsConversationActive());
    t->OnTriggerEnter(body);
    ASSERT_TRUE(DialogueManager::IsConversationActive());
    EXPECT_EQ(DialogueManager::CurrentActor(), actor);

    // The stop on exit has a short period of grace after the start: 0.1 s is inside it, and the 18
    // frames or 0.3 s reached below are past it. Without it, leaving right after the start would
    // end the conversation at once.
    engine::Runtime::step(6);  // 0.1 s: too soon to stop
    t->OnTriggerExit(body);
    EXPECT_TRUE(DialogueManager::IsConversationActive());
    engine::Runtime::step(12);
    t->OnTriggerExit(other);  // neither participant
    EXPECT_TRUE(DialogueManager::IsConversationActive());
    t->OnTriggerStay(body);  // nothing while a conversation runs
    // The same exit call as before now stops the conversation, since the grace has run out and the
    // body belongs to a participant.
    t->OnTriggerExit(body);
    EXPECT_FALSE(DialogueManager::IsConversationActive());

    // Staying in the volume starts it again once the last one has ended; no 2D enter handler.
    t->OnTriggerStay(body);
    EXPECT_TRUE(DialogueManager::IsConversationActive());
    DialogueManager::StopConversation();
    auto* flat = actor->gameObject()->AddComponent<engine::BoxCollider2D>();
    // The 3D handler would start the conversation for this actor, as the tag is right and nothing
    // is running; the 2D one must not.
    t->OnTriggerEnter2D(flat);
    EXPECT_FALSE(DialogueManager::IsConversationActive());

    // Set to the exit event, an exit that stops nothing starts the conversation.
    t->trigger = DialogueTriggerEvent::OnTriggerExit;
    // With stopping switched off the exit is free to act as the trigger's own event. The actor
    // still passes the tag condition.
    t->stopConversationOnTriggerExit = false;
    t->OnTriggerExit(body);
    EXPECT_TRUE(DialogueManager::IsConversationActive());
}

TEST_F(Triggers, AlertTriggerTextsAndDurations) {
    auto* blank = Add<AlertTrigger>();
    blank->once = true;
    blank->OnUse();
    engine::Runtime::step();
    // once counts a shown alert, not a use, so a trigger without a text stays.
    EXPECT_TRUE(engine::Ref<AlertTrigger>(blank));  // a blank message keeps it
    EXPECT_TRUE(alertUI->alerts.empty());

    DialogueLua::SetVariable("gold", 5.0);
    auto* alert = Add<AlertTrigger>();
    // The variable tag is replaced when the alert is shown, and the number 5.0 appears as 5. The
    // first use takes the component's default duration, seen as @5 in the list below.
    alert->message = "Gold: [var=gold]";
    alert->OnUse();
    alert->duration = 0.0f;  // the dialogue manager's duration
    alert->OnUse();
    auto* table = engine::ScriptableObject::CreateInstance<LocalizedTextTable>();
    table->languages = {"Default"};
    // The message serves as the key into the table. "Welcome" finds its text, while "Missing" has
    // no row and is shown as it is.
    table->fields = {{"Welcome", {"Welcome, traveller."}}};
    alert->localizedTextTable = table;
    alert->message = "Welcome";
    alert->OnUse();
    alert->message = "Missing";
    alert->OnUse();
    EXPECT_EQ(alertUI->alerts,
              (std::vector<std::string>{"Gold: 5@5", "Gold: 5@7", "Welcome, traveller.@7", "Missing@7"}));

    // Without an actor the filters on the interactor pass.
    alert->condition = Condition{};
    // No object carries this tag. The use without an actor passes and adds the fifth alert; the
    // one by the player is tested, fails and leaves the count at 5.
    alert->condition->acceptedTags = {"Nobody"};
    alert->OnUse();
    EXPECT_EQ(alertUI->alerts.size(), 5u);
    alert->OnUse(actor);
    EXPECT_EQ(alertUI->alerts.size(), 5u);
}

TEST_F(Triggers, LuaTriggerRunsCodeThenChecksAlertsAndTracker) {
    auto* empty = Add<LuaTrigger>();
    empty->once = true;
    empty->OnUse();
    engine::Runtime::step();
    EXPECT_TRUE(engine::Ref<LuaTrigger>(empty));  // empty code keeps it

    auto* lua = Add<LuaTrigger>();
    lua->trigger = DialogueTriggerEvent::OnTriggerExit;
    // No conversation has set Variable['Actor'], so the code falls back on 'someone'. It merely
    // writes the Alert variable; showing the text is left to the trigger, which looks for pending
    // alerts after the code has run.
    lua->luaCode = "Variable['left'] = Variable['Actor'] or 'someone'; Variable['Alert'] = 'Bye'";
    lua->condition = Condition{};
    lua->condition->acceptedTags = {"Player"};
    auto* strangerBody = stranger->gameObject()->AddComponent<engine::BoxCollider>();
    // If the condition were tested without an interactor it would pass, and the code would run.
    // The variable staying nil shows that the leaving object was tested.
    lua->OnTriggerExit(strangerBody);  // the leaving object is the interactor: not a player
    EXPECT_TRUE(DialogueLua::GetVariable("left").luaValue.IsNil());
    lua->OnTriggerExit(actor->gameObject()->AddComponent<engine::BoxCollider>());
    EXPECT_EQ(DialogueLua::GetVariable("left").AsString(), "someone");
    // One entry shows that the refused exit raised no alert and that the pending one was shown
    // once.
    EXPECT_EQ(alertUI->alerts, (std::vector<std::string>{"Bye@7"}));
}

TEST_F(Triggers, QuestTriggerSetsStatesThenRunsItsExtras) {
    // The quest begins as active, so the defaults below cause a visible change to unassigned.
    Lua::Run("Item['Rescue'] = { Name = 'Rescue', State = 'active', Entry_1_State = 'active' }");
    auto* ear = npc->AddComponent<MessageEar>();

    // Left at its defaults it writes the unassigned state.
    auto* defaults = Add<QuestTrigger>();
    defaults->questName = "Rescue";
    defaults->OnUse();
    EXPECT_EQ(QuestLog::GetQuestStateText("Rescue"), "unassigned");

    // Every extra is filled in, but without a quest name none of them may run: no code, alert or
    // message. The component also stays, although once is set.
    auto* nameless = Add<QuestTrigger>();
    nameless->once = true;
    nameless->luaCode = "Variable['ran'] = true";
    nameless->alertMessage = "Never";
    nameless->sendMessages = {{engine::Ref<engine::GameObject>(npc), "OnQuestDone", "x"}};
    nameless->OnUse();
    engine::Runtime::step();
    EXPECT_TRUE(engine::Ref<QuestTrigger>(nameless));
    EXPECT_TRUE(DialogueLua::GetVariable("ran").luaValue.IsNil());
    EXPECT_TRUE(alertUI->alerts.empty());
    EXPECT_TRUE(ear->heard.empty());

    auto* entry = Add<QuestTrigger>();
    entry->questName = "Rescue";
    entry->setQuestState = false;
    entry->setQuestEntryState = true;
    entry->questEntryState = QuestState::Success;
    // The code copies the entry's state into a variable. Reading "success" there shows that the
    // state was written first; the reverse order would have copied "active".
    entry->luaCode = "Variable['seen'] = Item['Rescue'].Entry_1_State";
    entry->alertMessage = "Done";
    auto* table = engine::ScriptableObject::CreateInstance<LocalizedTextTable>();
    table->languages = {"Default"};
    table->fields = {{"Done", {"Well done."}}};
    entry->localizedTextTable = table;
    // The first message is complete, with an empty parameter that must still be delivered. The
    // other two lack an object or a message name and are skipped, so the ear hears exactly one
    // empty string.
    entry->sendMessages = {{engine::Ref<engine::GameObject>(npc), "OnQuestDone", ""},
                           {engine::Ref<engine::GameObject>(), "OnQuestDone", "no object"},
                           {engine::Ref<engine::GameObject>(npc), "", "no message"}};
    entry->once = true;
    entry->OnUse();
    EXPECT_EQ(QuestLog::GetQuestStateText("Rescue"), "unassigned");  // untouched
    EXPECT_EQ(QuestLog::GetQuestEntryState("Rescue", 1), QuestState::Success);
    EXPECT_EQ(DialogueLua::GetVariable("seen").AsString(), "success");  // the code runs after the states
    EXPECT_EQ(alertUI->alerts, (std::vector<std::string>{"Well done.@7"}));
    EXPECT_EQ(ear->heard, (std::vector<std::string>{""}));
    engine::Ref<QuestTrigger> entryRef(entry);
    engine::Runtime::step();
    EXPECT_FALSE(entryRef);

    // The pointer is reused because the component it held is gone. This trigger has no text table,
    // so its alert is shown as written, and setting the quest state is left on as by default.
    entry = Add<QuestTrigger>();
    entry->questName = "Rescue";
    entry->questState = QuestState::Active;
    entry->alertMessage = "Not in the table";
    entry->OnUse();
    EXPECT_TRUE(QuestLog::IsQuestActive("Rescue"));
    EXPECT_EQ(alertUI->alerts.back(), "Not in the table@7");
}

TEST_F(Triggers, DialogueEventActionsRunOnTheirEventOnly) {
    auto* actions = Add<ActionLog>();
    actions->trigger = DialogueEvent::OnConversation;
    const engine::reflection::Value who(actor);
    // Bark and sequence messages belong to other events and must leave no trace, though they go to
    // the same object with the same actor.
    npc->SendMessage("OnBarkStart", who);
    npc->SendMessage("OnConversationStart", who);
    npc->SendMessage("OnSequenceEnd", who);
    npc->SendMessage("OnConversationEnd", who);
    actions->setEnabled(false);
    // Sent while disabled, this would add a second "start:Player" to the list if the component
    // still listened.
    npc->SendMessage("OnConversationStart", who);
    EXPECT_EQ(actions->done, (std::vector<std::string>{"start:Player", "end:Player"}));

    // With once, the component goes after its end actions, not after its start actions.
    actions->setEnabled(true);
    actions->once = true;
    npc->SendMessage("OnConversationStart", who);
    // The step gives a destruction requested by the start actions the chance to happen, so the
    // check below is not passed merely because it came too early.
    engine::Runtime::step();
    engine::Ref<ActionLog> ref(actions);
    ASSERT_TRUE(ref);
    npc->SendMessage("OnConversationEnd", who);
    engine::Runtime::step();
    EXPECT_FALSE(ref);
}

}  // namespace
}  // namespace dialogue
