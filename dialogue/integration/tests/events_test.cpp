// The dialogue event hub and the conversation logger: each message reaching the object invokes
// its event with its argument; the logger's lines, colours and placeholders.

#include <gtest/gtest.h>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/core/conversation/ConversationModel.h"
#include "dialogue/core/conversation/ConversationView.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/integration/ConversationLogger.h"
#include "dialogue/integration/DialogueEvents.h"
#include "dialogue/quests/BarkController.h"
#include "dialogue/quests/QuestLog.h"
#include "dialogue/quests/QuestLogWindow.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "engine/core/Transform.h"

namespace dialogue {
namespace {

using engine::GameObject;
using engine::reflection::Value;
using testing::DatabaseBuilder;

// Puts a DialogueEvents on an object called Hub and writes what its events deliver into heard as
// label:argument, so a test can compare plain strings. Hub takes no part in conversations;
// messages reach it because the tests send them there.
class Events : public testing::ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        hub = GameObject::Create("Hub");
        events = hub->AddComponent<DialogueEvents>();
        Watch();
    }
    // A null transform becomes "none" instead of being dereferenced.
    static std::string Who(engine::Transform* t) { return t ? t->gameObject()->name() : "none"; }
    // The label is captured by value because the listener runs after this call has returned. A
    // transform named Player under the label start is stored as start:Player.
    template <class E>
    void OnTransform(E& event, std::string name) {
        event.AddListener(engine::Delegate<void(engine::Transform*)>::Lambda(
            [this, name](engine::Transform* t) { heard.push_back(name + ":" + Who(t)); }));
    }
    // Keeps the formatted text and drops the speaker, so an empty line is stored as the label with
    // a bare colon.
    template <class E>
    void OnSubtitle(E& event, std::string name) {
        event.AddListener(engine::Delegate<void(Subtitle)>::Lambda(
            [this, name](Subtitle s) { heard.push_back(name + ":" + s.formattedText.text); }));
    }
    template <class E>
    void OnString(E& event, std::string name) {
        event.AddListener(engine::Delegate<void(std::string)>::Lambda(
            [this, name](std::string s) { heard.push_back(name + ":" + s); }));
    }
    // No template is needed, since events without an argument share one type; the label is stored
    // without a colon.
    void OnNothing(engine::UnityEvent<>& event, std::string name) {
        event.AddListener(engine::Delegate<void()>::Lambda([this, name] { heard.push_back(name); }));
    }
    // Each event gets a label of its own, so a message wired to the wrong event shows up as the
    // wrong label. It runs in SetUp, before a test can send anything.
    void Watch() {
        auto& c = events->conversationEvents;
        OnTransform(c.onConversationStart, "start");
        OnTransform(c.onConversationEnd, "end");
        OnTransform(c.onConversationCancelled, "cancelled");
        OnSubtitle(c.onConversationLine, "line");
        OnSubtitle(c.onConversationLineEnd, "lineEnd");
        OnSubtitle(c.onConversationLineCancelled, "lineCancelled");
        // Stores how many responses came, not which, so an empty menu reads menu:0.
        c.onConversationResponseMenu.AddListener(engine::Delegate<void(std::vector<Response>)>::Lambda(
            [this](std::vector<Response> r) { heard.push_back("menu:" + std::to_string(r.size())); }));
        OnNothing(c.onConversationTimeout, "timeout");
        OnTransform(c.onLinkedConversationStart, "linked");
        OnTransform(events->barkEvents.onBarkStart, "barkStart");
        OnTransform(events->barkEvents.onBarkEnd, "barkEnd");
        OnSubtitle(events->barkEvents.onBarkLine, "barkLine");
        OnTransform(events->sequenceEvents.onSequenceStart, "sequenceStart");
        OnTransform(events->sequenceEvents.onSequenceEnd, "sequenceEnd");
        OnString(events->questEvents.onQuestStateChange, "quest");
        OnString(events->questEvents.onQuestTrackingEnabled, "tracking");
        OnString(events->questEvents.onQuestTrackingDisabled, "untracking");
        OnNothing(events->questEvents.onUpdateQuestTracker, "tracker");
        OnNothing(events->pauseEvents.onDialoguePause, "pause");
        OnNothing(events->pauseEvents.onDialogueUnpause, "unpause");
    }
    // Builds a subtitle by hand, with no database or running conversation behind it. A null
    // speaker gives a default CharacterInfo, which the logger shows as (null) in white; otherwise
    // type decides between the player and NPC colours.
    Subtitle Line(const std::string& text, engine::Transform* speaker, CharacterType type = CharacterType::NPC) const {
        CharacterInfo info = speaker ? CharacterInfo(1, speaker->gameObject()->name(), speaker, type, nullptr)
                                     : CharacterInfo();
        return Subtitle(info, CharacterInfo(), FormattedText(text), "", "", nullptr);
    }

    GameObject* hub = nullptr;
    DialogueEvents* events = nullptr;
    std::vector<std::string> heard;
};

TEST_F(Events, EachOfTheTwentyMessagesInvokesExactlyItsEventWithItsArgument) {
    const std::vector<Response> two(2);
    struct Case {
        std::string_view message;
        Value argument;
        std::string expected;
    } cases[] = {
        {ConversationController::ConversationStartMessage, Value(actor), "start:Player"},
        {ConversationController::ConversationEndMessage, Value(actor), "end:Player"},
        {ConversationView::ConversationCancelMessage, Value(conversant), "cancelled:NPC"},
        {ConversationView::LineStartMessage, Value(Line("Hello", conversant)), "line:Hello"},
        {ConversationView::LineEndMessage, Value(Line("Bye", conversant)), "lineEnd:Bye"},
        {ConversationView::LineCancelMessage, Value(Line("Cut", conversant)), "lineCancelled:Cut"},
        {ConversationView::ResponseMenuMessage, Value(two), "menu:2"},
        {ConversationTimeoutMessage, Value(), "timeout"},
        {ConversationController::LinkedConversationMessage, Value(actor), "linked:Player"},
        {BarkController::BarkStartMessage, Value(conversant), "barkStart:NPC"},
        {BarkController::BarkEndMessage, Value(conversant), "barkEnd:NPC"},
        {BarkController::BarkLineMessage, Value(Line("Hey", conversant)), "barkLine:Hey"},
        {SequencerTexts::SequenceStartMessage, Value(actor), "sequenceStart:Player"},
        {SequencerTexts::SequenceEndMessage, Value(actor), "sequenceEnd:Player"},
        {QuestLog::QuestStateChangedMessage, Value(std::string("Gate")), "quest:Gate"},
        {QuestLogWindow::QuestTrackingEnabledMessage, Value(std::string("Gate")), "tracking:Gate"},
        {QuestLogWindow::QuestTrackingDisabledMessage, Value(std::string("Gate")), "untracking:Gate"},
        {TrackerUpdateMessage, Value(), "tracker"},
        {SequencerTexts::DialoguePauseMessage, Value(), "pause"},
        {SequencerTexts::DialogueUnpauseMessage, Value(), "unpause"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the comparison below covers one message alone.
        heard.clear();
        // An empty Value marks a message without an argument, which goes through the overload that
        // takes the name alone; the rest pass the Value on.
        if (c.argument.isNone())
            hub->SendMessage(c.message);
        else
            hub->SendMessage(c.message, c.argument);
        // The whole vector is compared, so a second event fired by the same message fails the case
        // just as a missing or wrong one does.
        EXPECT_EQ(heard, std::vector<std::string>{c.expected}) << c.message;
    }
}

TEST_F(Events, OnlyTheParticipantsObjectsHearARealConversation) {
    DatabaseBuilder b;
    b.Lines(1, "Talk", 1);
    manager->AddDatabase(b.Finish());
    GameObject* bystander = GameObject::Create("Bystander");
    std::vector<std::string> bystanderHeard;
    // The same component as on the actor, but on an object that is neither actor nor conversant,
    // so silence here comes from who is addressed, not from a missing component.
    auto* other = bystander->AddComponent<DialogueEvents>();
    other->conversationEvents.onConversationStart.AddListener(engine::Delegate<void(engine::Transform*)>::Lambda(
        [&](engine::Transform*) { bystanderHeard.push_back("start"); }));
    auto* onActor = actor->gameObject()->AddComponent<DialogueEvents>();
    std::vector<std::string> actorHeard;
    onActor->conversationEvents.onConversationStart.AddListener(engine::Delegate<void(engine::Transform*)>::Lambda(
        [&](engine::Transform* t) { actorHeard.push_back("start:" + Who(t)); }));
    onActor->conversationEvents.onConversationLine.AddListener(
        engine::Delegate<void(Subtitle)>::Lambda([&](Subtitle s) { actorHeard.push_back("line:" + s.formattedText.text); }));
    DialogueManager::StartConversation("Talk", actor, conversant);
    Run(1.0f);
    // Asserted, since the next line reads element 0, which is undefined for an empty vector.
    ASSERT_FALSE(actorHeard.empty());
    // rfind with position 0 tests a prefix: it gives 0 if the string begins with "start:" and npos
    // otherwise. The name after it is left open. Reading element 0 also fixes that the start is
    // heard before the line.
    EXPECT_EQ(actorHeard[0].rfind("start:", 0), 0u);
    EXPECT_NE(std::find(actorHeard.begin(), actorHeard.end(), "line:Line 1"), actorHeard.end());
    EXPECT_TRUE(bystanderHeard.empty());
}

TEST_F(Events, AnEmptyLineFiresTheEventAndTheLoggerWritesNothing) {
    auto* logger = hub->AddComponent<ConversationLogger>();
    // Opened after the logger is added, so the count covers the one message.
    engine::LogCapture log;
    hub->SendMessage(ConversationView::LineStartMessage, Value(Line("", conversant)));
    // The label, a colon and the empty text: the event does not filter empty lines, while the
    // logger does.
    EXPECT_EQ(heard, std::vector<std::string>{"line:"});
    EXPECT_EQ(log.count(), 0);
    (void)logger;
}

TEST_F(Events, TheLoggerColoursByPlayerTypeAndNamesWhatIsMissing) {
    auto* logger = hub->AddComponent<ConversationLogger>();
    // Taken from the logger's own fields, so the expected text follows if the default colours
    // change.
    const std::string blue = Tools::ToWebColor(logger->playerColor);
    const std::string red = Tools::ToWebColor(logger->npcColor);
    engine::LogCapture log;
    hub->SendMessage(ConversationController::ConversationStartMessage, Value(actor));
    // Type PC selects playerColor; the line after it uses the default type NPC and so npcColor.
    hub->SendMessage(ConversationView::LineStartMessage, Value(Line("Hi", actor, CharacterType::PC)));
    hub->SendMessage(ConversationView::LineCancelMessage, Value(Line("No", conversant)));
    // With no speaker neither colour applies: the expected line is white with (null) as the name.
    hub->SendMessage(ConversationView::LineEndMessage, Value(Line("Anyone?", nullptr)));
    hub->SendMessage(ConversationView::ResponseMenuMessage, Value(std::vector<Response>()));
    hub->SendMessage(ConversationTimeoutMessage);
    hub->SendMessage(SequencerTexts::DialoguePauseMessage);
    // The cast gives the Value a typed null, so the message carries an argument that happens to be
    // null, unlike a message sent without one.
    hub->SendMessage(ConversationController::ConversationEndMessage, Value(static_cast<engine::Transform*>(nullptr)));
    const std::vector<std::string> expected = {
        "Hub: Starting conversation with Player",
        "<color=" + blue + ">Player: Hi</color>",
        "<color=" + red + ">NPC: No</color> (cancelled)",
        "<color=white>(null): Anyone?</color> (end)",
        "Showing response menu",
        "Response menu timed out",
        "Dialogue paused",
        "Hub: Ending conversation with (null)",
    };
    // Eight messages give eight lines in sending order; comparing the whole list also catches an
    // extra or repeated line. The prefix "Hub:" is the name of the object holding the logger.
    EXPECT_EQ(log.messages(engine::LogType::Log), expected);
}

TEST_F(Events, TheLoggerWritesEachPreparedEntryOfARealConversation) {
    DatabaseBuilder b;
    b.Lines(1, "Talk", 1);
    manager->AddDatabase(b.Finish());
    // On the manager's object this time, not a participant's: there it hears the preparing of
    // entries as well as the start, and that object's name becomes the prefix.
    manager->gameObject()->AddComponent<ConversationLogger>();
    engine::LogCapture log;
    DialogueManager::StartConversation("Talk", actor, conversant);
    Run(0.5f);
    EXPECT_TRUE(log.contains(engine::LogType::Log, "Preparing dialogue entry: Line 1"));
    EXPECT_TRUE(log.contains(engine::LogType::Log, "Dialogue Manager: Starting conversation with Player"));
}

}  // namespace
}  // namespace dialogue
