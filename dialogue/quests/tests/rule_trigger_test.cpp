/*
 * Drives rule triggers, condition observers and sequence triggers against a running dialogue
 * manager and checks what they did, in which order and on which frame. Spy components on the
 * actor, the conversant and the manager write the messages that reach them into one shared list;
 * Lua variables, the UI's alert and the bark UI show the rest. Rules builds the database and the
 * spies before each test, and the fixtures derived from it add their own factories. Rule tests
 * call OnUse themselves, while observer tests let engine time pass, since the checks run on a
 * schedule.
 */
#include <gtest/gtest.h>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/quests/ConditionObserver.h"
#include "dialogue/quests/DialogueRuleTrigger.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "dialogue/quests/QuestLog.h"
#include "dialogue/quests/SequenceTrigger.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Time.h"

namespace dialogue {
namespace {

using testing::DatabaseBuilder;

// Writes what reaches it, in order, into one shared log.
class Spy : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<Spy, engine::MonoBehaviour>& c) {
        c.method(SequencerTexts::SequenceStartMessage, &Spy::OnSequenceStart);
        c.method(BarkController::BarkStartMessage, &Spy::OnBarkStart);
        c.method(ConversationController::ConversationStartMessage, &Spy::OnConversationStart);
        c.method(QuestLog::QuestStateChangedMessage, &Spy::OnQuest);
        c.method(TrackerUpdateMessage, &Spy::OnTracker);
        c.method("OnRule", &Spy::OnRule);
        c.method("OnBare", &Spy::OnBare);
    }
    // Adds the frame number, as in "sequence@12", so a test can tell on which frame a sequence
    // started; a test that doesn't care cuts the text at the '@'.
    void OnSequenceStart(engine::Transform* who) { Note("sequence@" + std::to_string(engine::Time::frameCount()), who); }
    void OnBarkStart(engine::Transform* who) { Note("bark", who); }
    void OnConversationStart(engine::Transform* who) { Note("conversation", who); }
    void OnQuest(std::string name) { Note("quest:" + name, nullptr); }
    void OnTracker() { Note("tracker", nullptr); }
    void OnRule(std::string text) { Note("message:" + text, nullptr); }
    void OnBare() { Note("bare", nullptr); }
    // Drops the transform: entries tell what happened, not to whom. The log pointer is used
    // unchecked, so it must be set before the first message arrives, as SetUp does right after
    // adding the component.
    void Note(const std::string& what, engine::Transform*) { log->push_back(what); }
    std::vector<std::string>* log = nullptr;
};

// Notes the texts it is asked to bark; each bark ends at once.
class TextUI : public engine::MonoBehaviour, public IBarkUI {
public:
    void Bark(const Subtitle& subtitle) override { shown.push_back(subtitle.formattedText.text); }
    void Hide() override {}
    bool IsPlaying() const override { return false; }
    std::vector<std::string> shown;
};

class Rules : public testing::ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        b.Lines(1, "Barks", 3);
        Conversation* talk = b.Conv(3, "Talk");
        DatabaseBuilder::Link(b.Entry(talk, 0, 1, ""), b.Entry(talk, 1, 2, "Talking"));
        Conversation* closed = b.Conv(4, "Closed");
        DialogueEntry* shut = b.Entry(closed, 1, 2, "Never");
        // The one entry after the start can't be reached, so this conversation has nothing valid
        // to show; the skipIfNoValidEntries case rests on that.
        shut->condition = "false";
        DatabaseBuilder::Link(b.Entry(closed, 0, 1, ""), shut);
        manager->AddDatabase(b.Finish());
        manager->setDialogueUI(ui);
        engine::Runtime::step();
        Lua::Run("Item['Gate'] = { Name = 'Gate', State = 'unassigned' }");
        // Three spies share one list, so one event may be entered more than once: a conversation
        // start gives two entries, one from the actor and one from the conversant. Tests collapse
        // such repeats or count them.
        for (engine::Transform* t : {actor, conversant, manager->transform()})
            t->gameObject()->AddComponent<Spy>()->log = &heard;
        barkUI = conversant->gameObject()->AddComponent<TextUI>();
    }

    DialogueRuleTrigger* MakeRule() {
        engine::GameObject* go = engine::GameObject::Create("Rule");
        go->SetActive(false);
        auto* rule = go->AddComponent<DialogueRuleTrigger>();
        rule->barker = conversant;
        rule->barkOrder = BarkOrder::Sequential;
        go->SetActive(true);
        return rule;
    }

    DatabaseBuilder b;
    std::vector<std::string> heard;
    TextUI* barkUI = nullptr;
    engine::LogCapture log;
};

TEST_F(Rules, ActionsRunInOrderAndLuaSeesTheQuestStateJustSet) {
    DialogueRuleTrigger* rule = MakeRule();
    rule->questName = "Gate";
    rule->questState = QuestState::Active;
    rule->luaCode = "Variable['Seen'] = GetQuestStateText('Gate')";
    rule->sequence = "None()";
    rule->alertMessage = "Gate open";
    rule->alertDuration = 2;
    // Only the first entry has both a target and a message name. A mark from either of the others
    // would stand as an extra entry in the order compared below and fail the test.
    rule->sendMessages = {{engine::Ref<engine::GameObject>(actor->gameObject()), "OnRule", "hi"},
                          {nullptr, "OnRule", "nobody"},
                          {engine::Ref<engine::GameObject>(actor->gameObject()), "", "blank"}};
    rule->barkConversation = "Barks";
    rule->conversation = "Talk";
    rule->OnUse(actor);

    // Each step leaves its mark where the next can see it.
    EXPECT_EQ(DialogueLua::GetVariable("Seen").AsString(), "active");
    ASSERT_FALSE(heard.empty());
    // Reduces the log to steps: tracker entries are left out, the '@' and frame number are cut
    // off, and equal neighbours become one. So "sequence@7", "sequence@7", "message:hi" becomes
    // "sequence", "message:hi".
    std::vector<std::string> order;
    for (const std::string& h : heard)
        if (h.rfind("tracker", 0) != 0 && (order.empty() || order.back() != h.substr(0, h.find('@')))) order.push_back(h.substr(0, h.find('@')));
    // The Lua code and the alert leave no entry with the spies, so they are missing here; the Seen
    // variable and the UI's alert show that they ran.
    const std::vector<std::string> expected{"quest:Gate", "sequence", "message:hi", "bark", "conversation"};
    EXPECT_EQ(order, expected);
    EXPECT_EQ(ui->alert.message, "Gate open");
    EXPECT_EQ(heard.back(), "tracker");
    EXPECT_TRUE(DialogueManager::IsConversationActive());
}

TEST_F(Rules, BlockedBarkWarnsAndTheConversationAndTrackerStillRun) {
    DialogueManager::StartConversation("Talk", actor, conversant);
    manager->allowSimultaneousConversations = true;
    DialogueRuleTrigger* rule = MakeRule();
    rule->barkConversation = "Barks";
    rule->conversation = "Talk";
    // Forgets the marks of the first conversation, which would otherwise add to the count of 2
    // below.
    heard.clear();
    rule->OnUse(actor);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "can't bark"));
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "bark"), 0);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "conversation"), 2);  // actor and conversant
    EXPECT_EQ(heard.back(), "tracker");
}

TEST_F(Rules, OnceGoesAfterItsActionsEvenWhenTheConversationIsSkippedButNotOnAFalseCondition) {
    DialogueRuleTrigger* held = MakeRule();
    engine::Ref<DialogueRuleTrigger> heldRef(held);
    held->once = true;
    held->condition->luaConditions = {"Variable['Go'] == true"};
    held->OnUse(actor);
    // A frame gives a requested destruction time to happen, so a reference still live after it
    // means the rule was kept, not merely that its end was pending.
    engine::Runtime::step();
    EXPECT_TRUE(static_cast<bool>(heldRef));

    DialogueLua::SetVariable("Go", true);
    held->conversation = "Closed";
    held->skipIfNoValidEntries = true;
    // The condition now holds, but the conversation is skipped for want of a valid entry. The rule
    // must go all the same: once depends on the actions having run, not on a conversation having
    // started.
    held->OnUse(actor);
    engine::Runtime::step();
    EXPECT_FALSE(static_cast<bool>(heldRef));
    EXPECT_FALSE(DialogueManager::IsConversationActive());
}

TEST_F(Rules, CachedBarksAndTheSavedBarkIndex) {
    DialogueRuleTrigger* rule = MakeRule();
    rule->barkConversation = "Barks";
    rule->OnUse(actor);
    rule->OnUse(actor);
    PersistentDataManager::Record();
    EXPECT_EQ(DialogueLua::GetActorField("NPC", "BarkIndex").AsInt(), 2);
    // Moves the index away from 2 first; otherwise the check after Apply would pass even if Apply
    // restored nothing.
    rule->ResetBarkHistory();
    PersistentDataManager::Apply();
    EXPECT_EQ(rule->barkHistory->index, 2);

    // Cached: the lines valid at the first bark, whatever changes later.
    DialogueEntry* third = b.db->GetConversation("Barks")->GetDialogueEntry(3);
    third->condition = "Variable['Open'] == true";
    DialogueLua::SetVariable("Open", true);
    DialogueRuleTrigger* cached = MakeRule();
    cached->barkConversation = "Barks";
    cached->cacheBarkLines = true;
    cached->OnUse(actor);
    DialogueLua::SetVariable("Open", false);
    barkUI->shown.clear();
    cached->OnUse(actor);
    cached->OnUse(actor);
    EXPECT_EQ(barkUI->shown, (std::vector<std::string>{"Line 2", "Line 3"}));
}

class Observers : public Rules {
protected:
    // The object is active at once, yet condition and code can still be set here, because no check
    // runs before Start. The Lua code counts firings and takes an unset variable as 0.
    ConditionObserver* MakeObserver(const char* lua) {
        auto* observer = engine::GameObject::Create("Observer")->AddComponent<ConditionObserver>();
        observer->condition.luaConditions = {lua};
        observer->luaCode = "Variable['Fired'] = (Variable['Fired'] or 0) + 1";
        return observer;
    }
    static int Fired() { return DialogueLua::GetVariable("Fired").AsInt(); }
};

TEST_F(Observers, FiresAtEveryCheckWhileTrueAndOnceTakesTheWholeObject) {
    ConditionObserver* every = MakeObserver("true");
    every->sendMessages = {{engine::Ref<engine::GameObject>(actor->gameObject()), "OnRule", ""},
                           {engine::Ref<engine::GameObject>(actor->gameObject()), "", "x"},
                           {nullptr, "OnRule", "x"}};
    engine::Runtime::runFor(4.0f);
    EXPECT_GE(Fired(), 3);
    EXPECT_LE(Fired(), 5);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "message:"), Fired());  // a text argument, empty

    // Starts the count again and removes the first observer, so that a count of 1 can come from
    // the second alone.
    DialogueLua::SetVariable("Fired", 0);
    engine::Object::Destroy(every->gameObject());
    ConditionObserver* once = MakeObserver("true");
    once->once = true;
    engine::Ref<engine::GameObject> object(once->gameObject());
    engine::Runtime::runFor(3.0f);
    EXPECT_EQ(Fired(), 1);
    EXPECT_FALSE(static_cast<bool>(object));
}

TEST_F(Observers, StartsOnlyFromStartAndStandsStillAtTimeScaleZero) {
    engine::GameObject* go = engine::GameObject::Create("Observer");
    go->SetActive(false);
    auto* observer = go->AddComponent<ConditionObserver>();
    observer->condition.luaConditions = {"true"};
    observer->luaCode = "Variable['Fired'] = (Variable['Fired'] or 0) + 1";
    // Disabled while the object is activated, so the enabling below is a step of its own that
    // comes before Start.
    observer->setEnabled(false);
    go->SetActive(true);
    observer->setEnabled(true);  // enabled before Start: nothing yet
    EXPECT_EQ(Fired(), 0);
    engine::Runtime::runFor(1.5f);
    EXPECT_GE(Fired(), 1);  // Start began it

    // The observer has already fired, so an unchanged count after 5 s of running shows that its
    // waiting follows scaled time.
    const int before = Fired();
    engine::Time::setTimeScale(0.0f);
    engine::Runtime::runFor(5.0f);
    EXPECT_EQ(Fired(), before);
    engine::Time::setTimeScale(1.0f);
}

// Answers the selectors' use message, noting when it came and with what.
class UseClock : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<UseClock, engine::MonoBehaviour>& c) {
        c.method(UseMessage, &UseClock::OnUse);
    }
    void OnUse(std::string parameter) {
        times.push_back(engine::Time::time());
        parameters.push_back(parameter);
    }
    std::vector<float> times;
    std::vector<std::string> parameters;
};

TEST_F(Observers, TrueAtStartFiresWithinASecondThenEveryFrequencyWithTheDefaultUseMessage) {
    ConditionObserver* observer = MakeObserver("true");
    observer->frequency = 0.5f;
    auto* clock = engine::GameObject::Create("Door")->AddComponent<UseClock>();
    // UseClock answers only to UseMessage, so its marks show that an action built without a
    // message name carries that default.
    ConditionObserver::SendMessageAction action;  // the default message
    action.gameObject = clock->gameObject();
    action.parameter = "opened";
    observer->sendMessages = {action};
    const float start = engine::Time::time();
    engine::Runtime::runFor(3.0f);
    // With a first delay of nearly 1 s the firings fall near 1.0, 1.5, 2.0, 2.5 and 3.0 s, so five
    // is the least to expect. The assertion also guards the index 0 below.
    ASSERT_GE(clock->times.size(), 5u);
    EXPECT_LT(clock->times[0] - start, 1.0f + engine::Runtime::frameDelta());
    for (std::size_t i = 1; i < clock->times.size(); ++i)
        EXPECT_NEAR(clock->times[i] - clock->times[i - 1], 0.5f, engine::Runtime::frameDelta() + 1e-4f) << i;
    EXPECT_EQ(clock->parameters[0], "opened");
}

TEST_F(Observers, AnEmptyMessageSendsNothingButTheAlertStillShows) {
    ConditionObserver* observer = MakeObserver("true");
    observer->once = true;
    observer->alertMessage = "The gate opens";
    auto* clock = engine::GameObject::Create("Door")->AddComponent<UseClock>();
    observer->sendMessages = {{engine::Ref<engine::GameObject>(clock->gameObject()), "", "x"}};
    engine::Runtime::runFor(1.5f);
    // The counter shows that the observer did fire, so the empty list below can't be due to a
    // check that never came.
    EXPECT_EQ(Fired(), 1);
    EXPECT_TRUE(clock->times.empty());
    EXPECT_EQ(ui->alert.message, "The gate opens");
}

TEST_F(Observers, ReEnablingRestartsTheScheduleWithAFreshDelayUnderASecond) {
    ConditionObserver* observer = MakeObserver("true");
    observer->frequency = 10.0f;
    engine::Runtime::runFor(1.5f);
    ASSERT_EQ(Fired(), 1);
    // Each round lasts about 1.5 s, so the last ends about 6 s after the observer was made. A
    // schedule kept over the disabling would fire again only 10 s after the first time, so no
    // round would raise the count.
    for (int round = 2; round <= 4; ++round) {
        observer->gameObject()->SetActive(false);
        engine::Runtime::runFor(0.5f);
        observer->gameObject()->SetActive(true);
        engine::Runtime::runFor(1.0f + engine::Runtime::frameDelta());
        EXPECT_EQ(Fired(), round) << "not the 10 s of the old schedule";
    }
}

class SequenceTriggers : public Rules {
protected:
    // Event, wait and sequence are set while the object is inactive, because with OnStart they are
    // needed soon after activation. The conversant as speaker carries a spy, so a played sequence
    // is heard.
    SequenceTrigger* MakeTrigger(DialogueTriggerEvent event, bool wait) {
        engine::GameObject* go = engine::GameObject::Create("Sequence");
        go->SetActive(false);
        auto* trigger = go->AddComponent<SequenceTrigger>();
        trigger->trigger = event;
        trigger->waitOneFrameOnStart = wait;
        trigger->sequence = "None()";
        trigger->speaker = conversant;
        go->SetActive(true);
        return trigger;
    }
};

TEST_F(SequenceTriggers, StartWaitsOneFrameUnlessToldNot) {
    MakeTrigger(DialogueTriggerEvent::OnStart, false);
    MakeTrigger(DialogueTriggerEvent::OnStart, true);
    engine::Runtime::step();  // both Start here; the first plays at once
    const std::string startFrame = "sequence@" + std::to_string(engine::Time::frameCount());
    EXPECT_NE(std::find(heard.begin(), heard.end(), startFrame), heard.end());
    engine::Runtime::step();
    const std::string nextFrame = "sequence@" + std::to_string(engine::Time::frameCount());
    // Collapses entries of the same frame, which several spies may write. Exactly two different
    // frames must remain: one for the trigger that plays at once and one for the trigger that
    // waits.
    std::vector<std::string> starts;
    for (const std::string& h : heard)
        if (h.rfind("sequence@", 0) == 0 && (starts.empty() || starts.back() != h)) starts.push_back(h);
    EXPECT_EQ(starts, (std::vector<std::string>{startFrame, nextFrame}));
}

TEST_F(SequenceTriggers, TheEnteringPlayerListensAndOnceNeedsASequence) {
    SequenceTrigger* trigger = MakeTrigger(DialogueTriggerEvent::OnTriggerEnter, true);
    trigger->speaker = nullptr;
    auto* body = actor->gameObject()->AddComponent<engine::BoxCollider>();
    std::vector<std::string> own;
    actor->gameObject()->AddComponent<Spy>()->log = &own;
    trigger->OnTriggerEnter(body);
    EXPECT_EQ(own.size(), 1u);  // the player, as listener
    EXPECT_EQ(own.front().rfind("sequence@", 0), 0u);

    trigger->once = true;
    trigger->sequence = "";
    // A live reference after the step shows that this second entry did not remove the trigger,
    // although once is set.
    engine::Ref<SequenceTrigger> ref(trigger);
    trigger->OnTriggerEnter(body);
    engine::Runtime::step();
    EXPECT_TRUE(static_cast<bool>(ref));
}

}  // namespace
}  // namespace dialogue
