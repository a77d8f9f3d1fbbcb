/*
 * Drives BarkController through DialogueManager with a bark UI that goes on playing until a test
 * clears its flag, so a test picks the frame in which a bark ends. The fixture puts that UI on the
 * conversant and a listening component on the manager. A bark reaches the UI as a direct call and
 * the components as messages, and the tests compare both records. The priority a speaker holds is
 * read back through static methods of BarkController.
 */
#include <gtest/gtest.h>

#include "dialogue/core/database/Field.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/quests/BarkController.h"

namespace dialogue {
namespace {

using testing::DatabaseBuilder;

// Shows lines until the test lets them go; notes the bark messages it hears.
class TestBarkUI : public engine::MonoBehaviour, public IBarkUI {
public:
    static void Describe(engine::reflection::ClassBuilder<TestBarkUI, engine::MonoBehaviour>& c) {
        c.method(BarkController::BarkStartMessage, &TestBarkUI::OnBarkStart);
        c.method(BarkController::BarkLineMessage, &TestBarkUI::OnBarkLine);
        c.method(BarkController::BarkEndMessage, &TestBarkUI::OnBarkEnd);
    }
    // Leaves playing set, so the bark counts as running until Hide or the test clears the flag.
    // speakerId keeps the latest speaker, while shown grows by one entry per bark.
    void Bark(const Subtitle& subtitle) override {
        shown.push_back(subtitle.formattedText.text);
        speakerId = subtitle.speakerInfo.id;
        playing = true;
    }
    void Hide() override { playing = false; }
    bool IsPlaying() const override { return playing; }
    void OnBarkStart(engine::Transform*) { heard.push_back("start"); }
    void OnBarkLine(Subtitle s) { heard.push_back("line:" + s.formattedText.text); }
    void OnBarkEnd(engine::Transform*) { heard.push_back("end"); }

    bool playing = false;
    int speakerId = 0;
    std::vector<std::string> shown;
    std::vector<std::string> heard;
};

// Hears the bark messages on an object without a bark UI.
class BarkEar : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<BarkEar, engine::MonoBehaviour>& c) {
        c.method(BarkController::BarkStartMessage, &BarkEar::OnStart);
        c.method(BarkController::BarkEndMessage, &BarkEar::OnEnd);
    }
    void OnStart(engine::Transform*) { heard.push_back("start"); }
    void OnEnd(engine::Transform*) { heard.push_back("end"); }
    std::vector<std::string> heard;
};

// "Barks": START -> three NPC lines, "High" with priority 2; "Talk" for a running conversation.
class Barks : public testing::ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        b.Lines(1, "Barks", 3);
        Conversation* high = b.Conv(2, "High");
        DialogueEntry* line = b.Entry(high, 1, 2, "Important");
        Field::SetValue(line->fields, BarkController::PriorityField, "2", FieldType::Number);
        DatabaseBuilder::Link(b.Entry(high, 0, 1, ""), line);
        Conversation* talk = b.Conv(3, "Talk");
        DatabaseBuilder::Link(b.Entry(talk, 0, 1, ""), b.Entry(talk, 1, 2, "Talking"));
        manager->AddDatabase(b.Finish());
        barkUI = conversant->gameObject()->AddComponent<TestBarkUI>();
        managerEar = manager->gameObject()->AddComponent<BarkEar>();
    }
    // Clearing the flag is not enough: the end of the bark is noticed when a frame runs, so the
    // step must follow before a test looks for the end message or the reset priority.
    void EndBark() {
        barkUI->playing = false;
        engine::Runtime::step();
    }

    DatabaseBuilder b;
    TestBarkUI* barkUI = nullptr;
    BarkEar* managerEar = nullptr;
    engine::LogCapture log;
};

TEST_F(Barks, SequentialOrderWrapsAndEveryoneHearsOnce) {
    auto* listenerEar = actor->gameObject()->AddComponent<BarkEar>();
    auto history = std::make_shared<BarkHistory>(BarkOrder::Sequential);
    for (int i = 0; i < 4; ++i) {
        DialogueManager::Bark("Barks", conversant, actor, history);
        EndBark();
    }
    EXPECT_EQ(barkUI->shown, (std::vector<std::string>{"Line 1", "Line 2", "Line 3", "Line 1"}));
    EXPECT_EQ(history->index, 1);
    EXPECT_EQ(std::vector<std::string>(barkUI->heard.begin(), barkUI->heard.begin() + 3),
              (std::vector<std::string>{"start", "line:Line 1", "end"}));
    // Four barks with a start and an end each make 8 messages. Line messages do not count here, as
    // BarkEar binds no handler for them.
    EXPECT_EQ(listenerEar->heard.size(), 8u);
    EXPECT_EQ(managerEar->heard.size(), 8u);

    // FirstValid barks the first line every time; a speaker who is its own listener hears once.
    barkUI->heard.clear();
    auto first = std::make_shared<BarkHistory>(BarkOrder::FirstValid);
    for (int i = 0; i < 2; ++i) {
        DialogueManager::Bark("Barks", conversant, conversant, first);
        EndBark();
    }
    EXPECT_EQ(barkUI->shown.back(), "Line 1");
    EXPECT_EQ(barkUI->shown[barkUI->shown.size() - 2], "Line 1");
    EXPECT_EQ(barkUI->heard.size(), 6u);
}

TEST_F(Barks, APriorityLineHoldsOffLowerOnesUntilItEnds) {
    DialogueManager::Bark("High", conversant);
    EXPECT_EQ(BarkController::GetSpeakerCurrentBarkPriority(conversant), 2);
    // Priority 1 is below the 2 that the unfinished "High" bark still holds, so the next bark must
    // be dropped before it reaches the UI.
    Field::SetValue(b.db->GetConversation("Barks")->GetDialogueEntry(1)->fields, BarkController::PriorityField, "1",
                    FieldType::Number);
    auto history = std::make_shared<BarkHistory>(BarkOrder::Sequential);
    DialogueManager::Bark("Barks", conversant, history);
    EXPECT_EQ(barkUI->shown, std::vector<std::string>{"Important"});
    EndBark();
    EXPECT_EQ(BarkController::GetSpeakerCurrentBarkPriority(conversant), 0);
    DialogueManager::Bark("Barks", conversant, std::make_shared<BarkHistory>(BarkOrder::Sequential));
    EXPECT_EQ(barkUI->shown.back(), "Line 1");

    // Stopping the line's coroutine still ends the bark.
    manager->StopAllCoroutines();
    // No frame has run since the coroutines were stopped, so the end message and the reset must
    // come from the stop itself.
    EXPECT_EQ(barkUI->heard.back(), "end");
    EXPECT_EQ(BarkController::GetSpeakerCurrentBarkPriority(conversant), 0);
}

TEST_F(Barks, ADestroyedSpeakersPriorityIsNotInherited) {
    engine::GameObject* guard = engine::GameObject::Create("Guard");
    BarkController::SetSpeakerCurrentBarkPriority(guard->transform(), 5);
    // The id is read while the guard still exists. The newcomer must get another id and find no
    // priority of 5 left over under its own.
    const int id = guard->transform()->GetInstanceID();
    engine::Object::DestroyImmediate(guard);
    engine::GameObject* newcomer = engine::GameObject::Create("Newcomer");
    EXPECT_NE(newcomer->transform()->GetInstanceID(), id);
    EXPECT_EQ(BarkController::GetSpeakerCurrentBarkPriority(newcomer->transform()), 0);
    EXPECT_EQ(BarkHistory(BarkOrder::Sequential).GetNextIndex(0), 0);  // no lines: no division
}

TEST_F(Barks, NoBarksDuringConversationsWhenDisallowedAndNoUIStillTalks) {
    manager->displaySettings->barkSettings->allowBarksDuringConversations = false;
    DialogueManager::StartConversation("Talk", actor, conversant);
    DialogueManager::Bark("Barks", conversant);
    EXPECT_TRUE(barkUI->heard.empty());
    EXPECT_TRUE(managerEar->heard.empty());
    DialogueManager::StopConversation();

    // Without a bark UI the messages still come, with a warning.
    auto* mute = engine::GameObject::Create("Mute")->AddComponent<BarkEar>();
    // The setting is still false, but it holds barks back during a conversation, and
    // StopConversation has just ended the one that ran.
    DialogueManager::Bark("Barks", mute->transform());
    engine::Runtime::step();
    EXPECT_EQ(mute->heard, (std::vector<std::string>{"start", "end"}));
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "no bark UI"));
}

TEST_F(Barks, ATextBarkByAnUnknownSpeakerHasActorOne) {
    engine::Transform* stranger = engine::GameObject::Create("Stranger")->transform();
    auto* ui = stranger->gameObject()->AddComponent<TestBarkUI>();
    DialogueManager::BarkString("Halt!", stranger);
    ASSERT_EQ(ui->shown, std::vector<std::string>{"Halt!"});
    EXPECT_EQ(ui->speakerId, 1);
    // The UI is still playing here, as nothing cleared its flag, yet a text bark leaves the
    // speaker's priority at 0.
    EXPECT_EQ(BarkController::GetSpeakerCurrentBarkPriority(stranger), 0);
    DialogueManager::BarkString("Nobody", nullptr);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "no speaker"));
}

}  // namespace
}  // namespace dialogue
