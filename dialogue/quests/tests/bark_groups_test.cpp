/*
 * Tests how barks behave among several objects and inside conversations, on one scene with a
 * conversation to bark from and a menu conversation to play through. Bark group members hide one
 * another after a delay, and their group ids come from Lua. The bark dialogue UI turns a whole
 * conversation into barks, and the textless UI ends a bark without showing it. The last tests put
 * components on the conversant that react to a conversation starting and running. Time moves on
 * when a test steps the engine, so the delays are checked from both sides.
 */
#include <gtest/gtest.h>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/quests/BarkController.h"
#include "dialogue/quests/BarkDialogueUI.h"
#include "dialogue/quests/BarkGroupManager.h"
#include "dialogue/quests/BarkGroupMember.h"
#include "dialogue/quests/ShowCursorOnConversation.h"
#include "dialogue/quests/StopConversationIfTooFar.h"
#include "engine/core/Transform.h"
#include "engine/input/Cursor.h"
#include "engine/runtime/Time.h"

namespace dialogue {
namespace {

using testing::DatabaseBuilder;

// Shows a line until Hide; notes the lines and the bark messages with the frame they came in.
class LineUI : public engine::MonoBehaviour, public IBarkUI {
public:
    static void Describe(engine::reflection::ClassBuilder<LineUI, engine::MonoBehaviour>& c) {
        c.method(BarkController::BarkStartMessage, &LineUI::OnStart);
        c.method(BarkController::BarkEndMessage, &LineUI::OnEnd);
    }
    void Bark(const Subtitle& subtitle) override {
        shown.push_back(subtitle.formattedText.text);
        playing = true;
    }
    void Hide() override { playing = false; }
    bool IsPlaying() const override { return playing; }
    // The frame number is part of the entry, so a test can tell a start and an end in the same
    // frame from an end that came a frame later.
    void OnStart(engine::Transform*) { heard.push_back("start@" + std::to_string(engine::Time::frameCount())); }
    void OnEnd(engine::Transform*) { heard.push_back("end@" + std::to_string(engine::Time::frameCount())); }
    bool playing = false;
    std::vector<std::string> shown;
    std::vector<std::string> heard;
};

// "Barks": three NPC lines. "Menu": the NPC greets, the player has three answers, the NPC
// answers each with its own line.
class BarkScene : public testing::ConversationFixture {
protected:
    // Menu entries are numbered so that answer and reply stay three apart: 0 is the start, 1 the
    // greeting, 2 to 4 the player's answers and 5 to 7 the replies. For i = 0, entry 2 "Answer 1"
    // leads to entry 5 "Reply 1".
    void SetUp() override {
        ConversationFixture::SetUp();
        b.Lines(1, "Barks", 3);
        Conversation* menu = b.Conv(2, "Menu");
        DialogueEntry* menuStart = b.Entry(menu, 0, 1, "");
        DialogueEntry* hello = b.Entry(menu, 1, 2, "Hello");
        DatabaseBuilder::Link(menuStart, hello);
        for (int i = 0; i < 3; ++i) {
            DialogueEntry* answer = b.Entry(menu, 2 + i, 1, "Answer " + std::to_string(i + 1));
            DatabaseBuilder::Link(hello, answer);
            DatabaseBuilder::Link(answer, b.Entry(menu, 5 + i, 2, "Reply " + std::to_string(i + 1)));
        }
        manager->AddDatabase(b.Finish());
        engine::Runtime::step();
    }

    // Builds a speaker with its own bark UI and group membership. Group and delay are set before
    // any frame passes or any bark is made, so the first bark already uses them.
    LineUI* Member(const char* name, const std::string& group, float delay) {
        engine::GameObject* go = engine::GameObject::Create(name);
        auto* ui = go->AddComponent<LineUI>();
        auto* member = go->AddComponent<BarkGroupMember>();
        member->groupId = group;
        member->forcedHideDelay = delay;
        return ui;
    }

    DatabaseBuilder b;
};

class BarkGroups : public BarkScene {};

TEST_F(BarkGroups, ABarkHidesTheOtherMembersAfterTheirDelay) {
    LineUI* first = Member("First", "guards", 0.5f);
    LineUI* second = Member("Second", "guards", 0.0f);
    LineUI* outsider = Member("Outsider", "merchants", 0.0f);
    DialogueManager::Bark("Barks", outsider->transform());
    DialogueManager::Bark("Barks", first->transform());
    engine::Runtime::step();
    DialogueManager::Bark("Barks", second->transform());
    // The delay that counts is that of the member being hidden, not of the one barking: second has
    // 0, yet first plays on for its own 0.5 s. It is still playing at 0.4 s and hidden at 0.6 s.
    engine::Runtime::runFor(0.4f);
    EXPECT_TRUE(first->playing);  // its own delay holds
    engine::Runtime::runFor(0.2f);
    EXPECT_FALSE(first->playing);
    EXPECT_TRUE(second->playing);
    EXPECT_TRUE(outsider->playing);  // another group

    // The second's bark is hidden at once (delay 0) when the first barks again.
    DialogueManager::Bark("Barks", first->transform());
    engine::Runtime::step(2);
    EXPECT_FALSE(second->playing);
    EXPECT_TRUE(first->playing);
}

TEST_F(BarkGroups, IdsAreLuaExpressionsEvaluatedAtEachBark) {
    struct Case {
        const char* groupId;
        const char* joined;  // "" for no group
    } cases[] = {
        {"guards", "guards"},           // a word naming nothing: as written
        {"'gate' .. 'keepers'", "gatekeepers"},
        {"a +", ""},                    // no expression: no group
    };
    // Lua reads the bare word guards as an undefined global, which is nil, so the text itself
    // becomes the id. The second case is a string concatenation and gives its result. The third
    // does not parse, so the member barks without a group; the log capture takes in what that case
    // reports.
    for (const Case& c : cases) {
        engine::LogCapture quiet;
        LineUI* ui = Member("Member", c.groupId, 0.0f);
        DialogueManager::Bark("Barks", ui->transform());
        EXPECT_EQ(ui->GetComponent<BarkGroupMember>()->currentId(), c.joined) << c.groupId;
    }

    DialogueLua::SetVariable("Team", "red");
    LineUI* follows = Member("Follows", "Variable['Team']", 0.0f);
    LineUI* keeps = Member("Keeps", "Variable['Team']", 0.0f);
    // Has to be set before the first bark, since that bark is the one that fixes the id. Team is
    // "red" then, and the later change to "blue" reaches follows but not keeps.
    keeps->GetComponent<BarkGroupMember>()->evaluateIdEveryBark = false;
    DialogueManager::Bark("Barks", follows->transform());
    DialogueManager::Bark("Barks", keeps->transform());
    DialogueLua::SetVariable("Team", "blue");
    DialogueManager::Bark("Barks", follows->transform());
    DialogueManager::Bark("Barks", keeps->transform());
    EXPECT_EQ(follows->GetComponent<BarkGroupMember>()->currentId(), "blue");
    EXPECT_EQ(keeps->GetComponent<BarkGroupMember>()->currentId(), "red");
    BarkGroupManager* groups = BarkGroupManager::Instance();
    // The list holds follows alone: its second bark moved it to the new group, and the size of 1
    // checked for "red" below shows that it left the old one.
    EXPECT_EQ(groups->Members("blue"), std::vector<BarkGroupMember*>{follows->GetComponent<BarkGroupMember>()});

    // Disabled and enabled again: still a member. Destroyed: gone, and the empty group with it.
    keeps->GetComponent<BarkGroupMember>()->setEnabled(false);
    keeps->GetComponent<BarkGroupMember>()->setEnabled(true);
    EXPECT_EQ(groups->Members("red").size(), 1u);
    // Destroy takes effect in the step that follows, so the group is looked up after it.
    engine::Object::Destroy(keeps->gameObject());
    engine::Runtime::step();
    EXPECT_FALSE(groups->HasGroup("red"));
}

class BarkUIs : public BarkScene {};

TEST_F(BarkUIs, ConversationThroughTheBarkUIBarksLinesAndTakesTheFirstResponse) {
    auto* barkDialogue = engine::GameObject::Create("Bark Dialogue")->AddComponent<BarkDialogueUI>();
    manager->setDialogueUI(barkDialogue);
    auto* npc = conversant->gameObject()->AddComponent<LineUI>();
    actor->gameObject()->AddComponent<LineUI>();
    manager->displaySettings->barkSettings->allowBarksDuringConversations = true;
    DialogueManager::StartConversation("Menu", actor, conversant);
    Run(30.0f);
    EXPECT_FALSE(DialogueManager::IsConversationActive());
    // The path is entry 1, 2, 5. "Answer 1" is missing from this list because the player speaks
    // it, and the list belongs to the NPC's own UI.
    EXPECT_EQ(npc->shown, (std::vector<std::string>{"Hello", "Reply 1"}));  // the first answer was taken

    // Barks not allowed during conversations: nothing shows, the conversation still runs through.
    npc->shown.clear();
    manager->displaySettings->barkSettings->allowBarksDuringConversations = false;
    DialogueManager::StartConversation("Menu", actor, conversant);
    Run(30.0f);
    EXPECT_FALSE(DialogueManager::IsConversationActive());
    EXPECT_TRUE(npc->shown.empty());

    // Without a subscriber, responses choose nothing and say so.
    engine::LogCapture log;
    std::vector<Response> responses(1);
    // Called directly, with no conversation running, so nobody has subscribed to the choice. The
    // one response in the list makes the UI try to choose and report the error.
    barkDialogue->ShowResponses(nullptr, responses, 0.0f);
    EXPECT_TRUE(log.contains(engine::LogType::Error, "nobody to tell the choice"));
    // An empty list has no first response to take; the call just has to return.
    barkDialogue->ShowResponses(nullptr, {}, 0.0f);
}

TEST_F(BarkUIs, TextlessBarkWithoutSequenceEndsInItsOwnFrame) {
    conversant->gameObject()->AddComponent<TextlessBarkUI>();
    auto* ear = conversant->gameObject()->AddComponent<LineUI>();
    ear->setEnabled(false);  // hears the messages; the textless UI is the first bark UI
    engine::LogCapture log;
    // Read before the bark, and no step follows, so both messages must carry this number. The
    // start and the end are thus sent inside the Bark call itself.
    const int frame = engine::Time::frameCount();
    DialogueManager::Bark("Barks", conversant);
    const std::string now = "@" + std::to_string(frame);
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"start" + now, "end" + now}));
    EXPECT_TRUE(ear->shown.empty());
    EXPECT_FALSE(log.contains(engine::LogType::Warning, "bark UI"));
}

class ConversationParticipant : public BarkScene {
protected:
    void StartTalk() {
        manager->setDialogueUI(ui);
        DialogueManager::StartConversation("Menu", actor, conversant);
    }
};

TEST_F(ConversationParticipant, CursorShowsTheFrameAfterTheStartAndComesBackAsItWas) {
    conversant->gameObject()->AddComponent<ShowCursorOnConversation>();
    // Two different lock modes show that the component puts back the state it found and not a
    // fixed one.
    for (const auto lock : {engine::CursorLockMode::Locked, engine::CursorLockMode::Confined}) {
        engine::Cursor::setVisible(false);
        engine::Cursor::setLockState(lock);
        StartTalk();
        EXPECT_FALSE(engine::Cursor::visible());
        engine::Runtime::step();
        EXPECT_TRUE(engine::Cursor::visible());
        EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
        DialogueManager::StopConversation();
        // No step comes between the stop and these checks: showing the cursor waits a frame,
        // restoring it does not.
        EXPECT_FALSE(engine::Cursor::visible());
        EXPECT_EQ(engine::Cursor::lockState(), lock);
    }
}

TEST_F(ConversationParticipant, TooFarStopsAtTheNextCheckOnTheDialogueClock) {
    DialogueTime::setMode(TimeMode::Realtime);
    auto* distance = conversant->gameObject()->AddComponent<StopConversationIfTooFar>();
    // Five units is the distance at which the conversation must still go on; stopping takes a
    // distance greater than the limit, as the move to 6 shows.
    actor->setPosition(engine::Vector3(5, 0, 0));
    StartTalk();
    engine::Runtime::runFor(3.0f);
    EXPECT_TRUE(DialogueManager::IsConversationActive());  // exactly the limit

    actor->setPosition(engine::Vector3(6, 0, 0));
    DialogueTime::setIsPaused(true);
    engine::Runtime::runFor(3.0f);  // a paused clock makes no checks
    EXPECT_TRUE(DialogueManager::IsConversationActive());
    DialogueTime::setIsPaused(false);
    // Slightly more than a second on the running clock is enough for the next check to come round
    // and find the actor at 6.
    engine::Runtime::runFor(1.05f);
    EXPECT_FALSE(DialogueManager::IsConversationActive());

    // Disabled, it checks no more.
    actor->setPosition(engine::Vector3(5, 0, 0));
    // Starts again within the limit and disables the component before the actor moves away, so a
    // stop in the next 3 seconds could come only from a check made while disabled.
    StartTalk();
    distance->setEnabled(false);
    actor->setPosition(engine::Vector3(60, 0, 0));
    engine::Runtime::runFor(3.0f);
    EXPECT_TRUE(DialogueManager::IsConversationActive());
}

}  // namespace
}  // namespace dialogue
