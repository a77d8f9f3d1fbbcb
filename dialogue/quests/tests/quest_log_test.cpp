#include <gtest/gtest.h>

#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/quests/QuestLog.h"

namespace dialogue {
namespace {

// Notes the quest messages under the Dialogue Manager, in order.
class QuestEar : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<QuestEar, engine::MonoBehaviour>& c) {
        c.method(QuestLog::QuestStateChangedMessage, &QuestEar::OnQuest);
        c.method(QuestLog::QuestEntryStateChangedMessage, &QuestEar::OnEntry);
        c.method(TrackerUpdateMessage, &QuestEar::OnTracker);
    }
    void OnQuest(std::string name) { heard.push_back("quest:" + name); }
    void OnEntry(QuestEntryArgs args) { heard.push_back("entry:" + args.questName + ":" + std::to_string(args.entryNumber)); }
    void OnTracker() { heard.push_back("tracker"); }
    std::vector<std::string> heard;
};

class QuestStates : public testing::ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        engine::Runtime::step();  // the controller's Start registers the Lua functions
        ear = manager->gameObject()->AddComponent<QuestEar>();
        Lua::Run("Item['Rescue'] = { Name = 'Rescue', State = 'unassigned' }");
    }
    QuestEar* ear = nullptr;
    engine::LogCapture log;
};

TEST_F(QuestStates, ConversationScriptsSetStatesWithTheirMessagesInOrder) {
    testing::DatabaseBuilder b;
    Conversation* c = b.Conv(1, "Quest");
    DialogueEntry* start = b.Entry(c, 0, 1, "");
    DialogueEntry* line = b.Entry(c, 1, 2, "Go");
    line->script = "SetQuestEntryState('Rescue', 2.9, 'active')";
    testing::DatabaseBuilder::Link(start, line);
    manager->AddDatabase(b.Finish());
    Lua::Run("Item['Rescue'] = { Name = 'Rescue', State = 'unassigned' }");
    DialogueManager::StartConversation("Quest", actor, conversant);
    Run(0.3f);
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"quest:Rescue", "entry:Rescue:2", "tracker"}));
    EXPECT_EQ(QuestLog::GetQuestEntryState("Rescue", 2), QuestState::Active);

    ear->heard.clear();
    Lua::Run("SetQuestState('Rescue', 'success')");
    EXPECT_EQ(ear->heard, (std::vector<std::string>{"tracker", "quest:Rescue"}));
    EXPECT_EQ(Lua::Run("return GetQuestStateText('Rescue')").AsString(), "success");
    EXPECT_EQ(Lua::Run("return GetQuestEntryStateText('Rescue', 2)").AsString(), "active");
}

TEST_F(QuestStates, TextsWithQuotesAreDataAndMissingQuestsOnlyWarn) {
    const std::string tricky = R"(x"; os.exit() --\ ')" "\n]]";
    QuestLog::SetQuestState("Rescue", tricky);
    EXPECT_EQ(QuestLog::GetQuestStateText("Rescue"), tricky);
    EXPECT_EQ(QuestLog::GetQuestState("Rescue"), QuestState::Unassigned);

    ear->heard.clear();
    QuestLog::SetQuestState("Nowhere", QuestState::Active);
    QuestLog::SetQuestEntryState("Nowhere", 1, QuestState::Active);
    EXPECT_TRUE(ear->heard.empty());
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "can't set its state to 'active'"));
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "can't set the state of its entry 1"));
    EXPECT_EQ(QuestLog::GetQuestStateText("Nowhere"), "");
    EXPECT_EQ(QuestLog::GetQuestState("Nowhere"), QuestState::Unassigned);
    EXPECT_FALSE(Lua::Run("return Item['Nowhere']").HasReturnValue() &&
                 Lua::Run("return Item['Nowhere']").IsTable());  // nothing created
}

}  // namespace
}  // namespace dialogue
