/*
 * Checks how a ConversationModel turns database entries into states with NPC and player responses.
 * The tests assemble a conversation through DatabaseBuilder, finish it and add the database to the
 * manager before constructing the model, because the constructor already evaluates the start
 * entry's links. Entries stay reachable through the builder's pointers, so a test can change one
 * afterwards and evaluate again. Speaker id 1 leads to player responses and id 2 to NPC responses.
 */
#include <gtest/gtest.h>

#include "dialogue/core/conversation/ConversationModel.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/ExpressionTools.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/tests/ConversationFixture.h"

namespace dialogue {
namespace {

using testing::DatabaseBuilder;
using ConversationModels = testing::ConversationFixture;

// Shows how often a Lua condition was really evaluated. The counter is global and outlives a test,
// so it must be zeroed before the model under test is built.
int conditionRuns = 0;
// Returns true so that an entry using it as its condition stays selectable while being counted.
bool Counted() {
    ++conditionRuns;
    return true;
}

// Reduces responses to their texts in order, so that one comparison checks content, order and
// number together.
std::vector<std::string> Texts(const std::vector<Response>& responses) {
    std::vector<std::string> out;
    for (const Response& r : responses) out.push_back(r.formattedText.text);
    return out;
}

TEST_F(ConversationModels, ABlankStartGetsTheNoActionSequenceOnlyAsTheFirstState) {
    DatabaseBuilder b;
    Conversation* c = b.Conv(1, "Blank");
    DialogueEntry* start = b.Entry(c, 0, 1, "");
    DialogueDatabase* db = b.Finish();
    manager->AddDatabase(db);
    ConversationModel model(db, "Blank", actor, conversant, false, {});
    ASSERT_TRUE(model.FirstState());
    EXPECT_EQ(model.FirstState()->subtitle.sequence, NoActionSequence);
    // The replacement belongs to the first state alone: fetching the same entry through GetState
    // gives its own blank sequence.
    EXPECT_EQ(model.GetState(start)->subtitle.sequence, "");
    // With the explicit trailing 0 even the first state keeps the blank sequence.
    EXPECT_EQ(ConversationModel(db, "Blank", actor, conversant, false, {}, 0).FirstState()->subtitle.sequence, "");
    EXPECT_FALSE(model.HasValidEntry());  // a start entry without usable links

    // The capture must exist before the constructor runs, since that is where the unknown title is
    // reported. The resulting model has no first state but can still be queried.
    engine::LogCapture log;
    ConversationModel missing(db, "Nope", actor, conversant, false, {});
    EXPECT_FALSE(missing.FirstState());
    EXPECT_FALSE(missing.HasValidEntry());
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
}

TEST_F(ConversationModels, HigherPrioritiesAreTriedFirstAndLowerOnesNotEvaluated) {
    // Registered before any evaluation, because Lua looks the function up by name when Normal's
    // condition runs.
    Lua::RegisterFunction("Counted", {}, ExpressionTools::GetMethodInfo(&Counted));
    DatabaseBuilder b;
    Conversation* c = b.Conv(1, "Priorities");
    DialogueEntry* start = b.Entry(c, 0, 1, "");
    DialogueEntry* normal = b.Entry(c, 1, 2, "Normal");
    DialogueEntry* high = b.Entry(c, 2, 2, "High");
    normal->condition = "Counted()";
    // Normal is linked first, so High can only win through its priority, not through link order.
    high->conditionPriority = ConditionPriority::High;
    DatabaseBuilder::Link(start, normal);
    DatabaseBuilder::Link(start, high);
    DialogueDatabase* db = b.Finish();
    manager->AddDatabase(db);
    conditionRuns = 0;
    ConversationModel model(db, "Priorities", actor, conversant, false, {});
    EXPECT_EQ(Texts(model.FirstState()->npcResponses), std::vector<std::string>{"High"});
    // High already gave a response, so the condition of the lower priority was never run.
    EXPECT_EQ(conditionRuns, 0);
    // High now yields nothing, so evaluation falls through to Normal and runs Counted() once.
    // UpdateResponses refreshes the existing state in place; changing the entry alone would leave
    // the old responses there.
    high->condition = "false";
    model.UpdateResponses(*model.FirstState());
    EXPECT_EQ(Texts(model.FirstState()->npcResponses), std::vector<std::string>{"Normal"});
    EXPECT_EQ(conditionRuns, 1);
    EXPECT_TRUE(model.HasValidEntry());
}

TEST_F(ConversationModels, InvalidPlayerEntriesAreOfferedDisabledAndMarked) {
    manager->displaySettings->inputSettings->includeInvalidEntries = true;
    manager->displaySettings->inputSettings->emTagForInvalidResponses = 2;
    manager->displaySettings->inputSettings->emTagForOldResponses = 1;
    DatabaseBuilder b;
    Conversation* c = b.Conv(1, "Invalid");
    DialogueEntry* start = b.Entry(c, 0, 2, "Well?");
    // The dialogue text is blank, so the response takes its wording from the menu text.
    DialogueEntry* closed = b.Entry(c, 1, 1, "", "Locked door");
    DialogueEntry* npcNo = b.Entry(c, 2, 2, "Never said");
    DialogueEntry* seen = b.Entry(c, 3, 1, "", "Seen before");
    closed->condition = "false";
    npcNo->condition = "false";
    seen->condition = "false";
    for (DialogueEntry* e : {closed, npcNo, seen}) DatabaseBuilder::Link(start, e);
    DialogueDatabase* db = b.Finish();
    DialogueLua::setIncludeSimStatus(true);
    manager->AddDatabase(db);
    // The entry has to be marked before the model is built, because the constructor already
    // creates the responses.
    DialogueLua::MarkDialogueEntryDisplayed(seen);
    ConversationModel model(db, "Invalid", actor, conversant, false, {});
    const auto& pc = model.FirstState()->pcResponses;
    // Both false player entries are kept in link order, while the false NPC entry is dropped even
    // though invalid entries are included.
    ASSERT_EQ(pc.size(), 2u);
    EXPECT_FALSE(pc[0].enabled);
    EXPECT_TRUE(model.FirstState()->npcResponses.empty());
    // Entry 1 is the locked door: a response counts as offered even when it is disabled.
    EXPECT_EQ(Lua::Run("return " + DialogueLua::GetEntryStatusExpression(1, 1)).AsString(), DialogueLua::OfferedStatus);
    // Emphases: the invalid one outside the old one; the last tag's setting covers the text.
    EXPECT_EQ(pc[0].formattedText.text, "Locked door");
    EXPECT_EQ(pc[1].formattedText.text, "Seen before");
}

TEST_F(ConversationModels, GroupsContributeTheirChildrenAndCyclesEnd) {
    DatabaseBuilder b;
    Conversation* c = b.Conv(1, "Groups");
    DialogueEntry* start = b.Entry(c, 0, 2, "Hi");
    DialogueEntry* g1 = b.Entry(c, 1, 2, "");
    DialogueEntry* g2 = b.Entry(c, 2, 2, "");
    DialogueEntry* shared = b.Entry(c, 3, 2, "");
    DialogueEntry* leaf = b.Entry(c, 4, 1, "", "Leaf");
    for (DialogueEntry* g : {g1, g2, shared}) g->isGroup = true;
    // Counts how often g1 is entered. The "or 0" covers the first run, when the variable does not
    // exist yet.
    g1->script = "Variable['GroupRuns'] = (Variable['GroupRuns'] or 0) + 1";
    // Two branches reach the shared group; g1 and g2 also link back to each other.
    DatabaseBuilder::Link(start, g1);
    DatabaseBuilder::Link(start, g2);
    DatabaseBuilder::Link(g1, g2);
    DatabaseBuilder::Link(g2, g1);
    DatabaseBuilder::Link(g1, shared);
    DatabaseBuilder::Link(g2, shared);
    DatabaseBuilder::Link(shared, leaf);
    // A pass-through cycle: two false entries that lead to each other.
    DialogueEntry* p1 = b.Entry(c, 5, 2, "P1");
    DialogueEntry* p2 = b.Entry(c, 6, 2, "P2");
    for (DialogueEntry* p : {p1, p2}) {
        p->condition = "false";
        p->falseConditionAction = std::string(PassthroughAction);
    }
    DatabaseBuilder::Link(p1, p2);
    DatabaseBuilder::Link(p2, p1);
    // This link makes the cycle reachable. Both conditions are false, so evaluation moves on
    // through the links from p1 to p2 and back, and has to stop there without adding a response.
    DatabaseBuilder::Link(start, p1);
    DialogueDatabase* db = b.Finish();
    manager->AddDatabase(db);
    ConversationModel model(db, "Groups", actor, conversant, false, {});
    ASSERT_TRUE(model.FirstState());
    // The leaf arrives on every branch: g1 > g2 > shared, g1 > shared, g2 > g1 > shared, g2 > shared;
    // a group is not entered again inside itself, and the pass-through cycle ends.
    const auto& pc = model.FirstState()->pcResponses;
    EXPECT_EQ(pc.size(), 4u);
    for (const Response& r : pc) EXPECT_EQ(r.formattedText.text, "Leaf");
    EXPECT_TRUE(model.FirstState()->npcResponses.empty());
    // g1 is entered once from the start entry and once from inside g2, and its script runs each
    // time.
    EXPECT_EQ(Lua::Run("return Variable['GroupRuns']").AsInt(), 2);
    EXPECT_NE(Lua::Run("return " + DialogueLua::GetEntryStatusExpression(1, 1)).AsString(), DialogueLua::DisplayedStatus);
}

TEST_F(ConversationModels, ParticipantsAndTheirMessages) {
    DatabaseBuilder b;
    Conversation* c = b.Conv(1, "Names");
    b.Entry(c, 0, 2, "Hello");
    DialogueDatabase* db = b.Finish();
    manager->AddDatabase(db);
    ConversationModel model(db, "Names", actor, conversant, false, {});
    EXPECT_EQ(model.ActorInfo()->Name(), "Player");
    EXPECT_TRUE(model.ActorInfo()->IsPlayer());
    // Compares pointers: the model must refer to the very transform it was given, not to another
    // one of the same name.
    EXPECT_EQ(model.ConversantInfo()->transform.get(), conversant);
    // Building the model also publishes the participants and the conversation id as Lua variables,
    // where conditions and scripts can read them.
    EXPECT_EQ(Lua::Run("return Variable['Actor']").AsString(), "Player");
    EXPECT_EQ(Lua::Run("return Variable['Conversant']").AsString(), "NPC");
    EXPECT_EQ(model.GetPCName(), "Player");
    EXPECT_EQ(Lua::Run("return Variable['ConversationID']").AsInt(), 1);
}

}  // namespace
}  // namespace dialogue
