/*
 * Checks the articy converter on models built in memory by small helper functions, without reading
 * any export. A test fills the fixture's model and settings, converts them into the fixture's
 * database and looks at the records, entries, links and Lua code that come out. Many checks rely
 * on fixed numbers: records count from 1 in the order they were added, while a conversation has
 * START at 0, input at 1, output at 2 and its flow objects from 3 on. Other tests call the
 * expression functions directly, run the converted code in Lua, or send the result through the
 * database file.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/core/database/Template.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/import/articy/ArticyDatabaseConverter.h"
#include "dialogue/import/articy/ArticyImportSettings.h"
#include "dialogue/import/articy/ArticyTexts.h"
#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

// German is added only when given, so a plain call yields a text in one language. The converter
// turns the German one into a field of its own, such as "Name de" for a name or "de" for spoken
// text.
ArticyLocalizedText Texts(std::string text, std::string german = {}) {
    ArticyLocalizedText texts;
    texts.Add("", std::move(text));
    if (!german.empty()) texts.Add("de", std::move(german));
    return texts;
}

// Builds the whole nesting of feature, property and field for one value. The title is what the
// converter goes by: IsPlayer, IsItem and IsNPC decide on an entity's kind, Script and Listener
// act on a dialogue fragment.
ArticyFeatures Feature(std::string title, std::string value, FieldType type = FieldType::Text) {
    ArticyFeatures features;
    features.Items.emplace_back().Properties.emplace_back().Fields.emplace_back(title, value, type);
    return features;
}

// Sets what the object kinds have in common; pins, texts and positions stay at their defaults
// until a test sets them. T needs the members Id, DisplayName and Features.
template <class T>
T Object(std::string id, std::string name, ArticyFeatures features = {}) {
    T object;
    object.Id = std::move(id);
    object.DisplayName = Texts(std::move(name));
    object.Features = std::move(features);
    return object;
}

// The expression of an input pin becomes a condition, that of an output pin a script. The index
// tells a condition's outputs apart: 0 is the true branch, 1 the false one.
ArticyPin Pin(std::string id, ArticyPinSemantic semantic, int index = 0, std::string expression = {}) {
    ArticyPin pin;
    pin.Id = std::move(id);
    pin.Semantic = semantic;
    pin.Index = index;
    pin.Expression = std::move(expression);
    return pin;
}

// The colour carries the priority of the resulting link; one that is not among the priority
// colours gives Normal. Inside a dialogue the flow starts at the dialogue's own input pin and ends
// at its own output pin, so "D" can be source as well as target.
ArticyConnection Connect(std::string id, std::string fromNode, std::string fromPin, std::string toNode,
                         std::string toPin, std::string color = "#FF000000") {
    ArticyConnection connection;
    connection.Id = std::move(id);
    connection.Color = std::move(color);
    connection.Source = {std::move(fromNode), std::move(fromPin)};
    connection.Target = {std::move(toNode), std::move(toPin)};
    return connection;
}

// A node only points into the model: its id must be that of an object added there, and the type
// tells in which collection to look. Ids without an object serve for plain nesting.
ArticyHierarchyNode Node(std::string id, ArticyNodeType type, std::vector<ArticyHierarchyNode> children = {}) {
    ArticyHierarchyNode node;
    node.Id = std::move(id);
    node.Type = type;
    node.Children = std::move(children);
    return node;
}

constexpr auto In = ArticyPinSemantic::Input;
constexpr auto Out = ArticyPinSemantic::Output;

// The fixture is built anew for each test, so changed settings and converted records do not leak
// from one test into the next. Within a test the three members live on, which lets it change a
// setting and convert again.
class ArticyConversion : public engine::testing::EngineTest {
protected:
    // A dialogue "D" with an input and an output pin, spoken by "hero" to "npc".
    void AddDialogue(std::string id = "D", std::string title = "T") {
        auto dialogue = Object<ArticyDialogue>(id, title);
        dialogue.Pins = {Pin(id + "-in", In), Pin(id + "-out", Out)};
        // The order matters: the first reference becomes the conversation's actor, the second its
        // conversant.
        dialogue.References = {"hero", "npc"};
        model.Dialogues.Add(id, std::move(dialogue));
    }
    // The hero goes in first and gets actor id 1, the guard id 2. Tests that check speakers and
    // listeners rely on these numbers, so further entities have to be added after this call.
    void AddActors() {
        model.Entities.Add("hero", Object<ArticyEntity>("hero", "Hero", Feature("IsPlayer", "True", FieldType::Boolean)));
        model.Entities.Add("npc", Object<ArticyEntity>("npc", "Guard"));
    }
    // Needed only for what lies inside or above a dialogue. Without a hierarchy a dialogue still
    // becomes a conversation with its pin entries.
    void SetRoot(std::vector<ArticyHierarchyNode> children) {
        model.Hierarchy.Root = std::make_unique<ArticyHierarchyNode>(Node("root", ArticyNodeType::Other, std::move(children)));
    }
    // Replaces what an earlier call left in the database instead of adding to it; tests that
    // convert twice still find one conversation.
    DialogueDatabase& Convert() {
        ArticyDatabaseConverter::ConvertModel(&model, &settings, Template::WithDefaultFields(), &database);
        return database;
    }
    // An ASSERT cannot stand in a function that returns a value, so the expectation only records
    // the failure. at() then throws on an empty list instead of reading past its end.
    const Conversation& Only() const {
        EXPECT_EQ(database.conversations.size(), 1u);
        return *database.conversations.at(0);
    }
    // An entry without a title shows as "?", which keeps it apart from one whose title is empty,
    // such as the entry of an empty condition.
    static std::vector<std::string> Titles(const Conversation& conversation) {
        std::vector<std::string> titles;
        for (const auto& entry : conversation.dialogueEntries) titles.push_back(entry->Title().value_or("?"));
        return titles;
    }

    ArticyModel model;
    ArticyImportSettings settings;
    DialogueDatabase database;
};

TEST_F(ArticyConversion, RecordsCountTheirIdsFromOnePerKind) {
    AddActors();
    model.Entities.Add("key", Object<ArticyEntity>("key", "Key", Feature("IsItem", "true", FieldType::Boolean)));
    auto gate = Object<ArticyLocation>("gate", "Gate");
    gate.Text = Texts("By the wall");
    gate.TechnicalName = "Loc_Gate";
    model.Locations.Add("gate", gate);
    model.FlowFragments.Add("quest", Object<ArticyFlowFragment>("quest", "Find the key"));
    ArticyVariableSet set;
    set.Id = "vars";
    set.TechnicalName = "Game";
    // One variable of each type, in the order the ids are checked. The string one is left out by
    // its setting below, so two of the three arrive.
    set.Variables = {ArticyVariable("Open", "False", ArticyVariableType::Boolean),
                     ArticyVariable("Gold", "5", ArticyVariableType::Integer, "Coins held"),
                     ArticyVariable("Name", "x", ArticyVariableType::String)};
    model.VariableSets.Add("vars", set);
    // A variable's setting goes by the set's technical name and the variable's name, not by the
    // set's id "vars".
    settings.ObjectSettings->GetSetting("Game.Name")->Include = false;
    AddDialogue();
    // In this mode a flow fragment becomes a quest: a record in the item list that is no item and
    // starts in the state "unassigned".
    settings.FlowFragmentMode = 1;
    model.Project.ExportTime = "2026-12-28 20:00";
    model.Project.ExportTool = "articy:draft";
    model.Project.ExportToolVersion = "2.4";
    Convert();

    EXPECT_EQ(database.version, "2026-12-28 20:00");
    EXPECT_EQ(database.author, "articy:draft 2.4");
    ASSERT_EQ(database.actors.size(), 2u);
    EXPECT_EQ(database.actors[0]->id, 1);
    EXPECT_EQ(database.actors[1]->id, 2);
    EXPECT_EQ(Field::LookupValue(database.actors[1]->fields, ArticyTexts::ArticyIdTitle), "npc");
    // The entity item and the flow-fragment quest share one counter.
    ASSERT_EQ(database.items.size(), 2u);
    EXPECT_EQ(database.items[0]->id, 1);
    EXPECT_TRUE(database.items[0]->IsItem());
    EXPECT_EQ(database.items[1]->id, 2);
    EXPECT_FALSE(database.items[1]->IsItem());
    EXPECT_EQ(database.items[1]->LookupValue("State"), "unassigned");
    ASSERT_EQ(database.locations.size(), 1u);
    EXPECT_EQ(database.locations[0]->id, 1);
    EXPECT_EQ(database.locations[0]->LookupValue("Description"), "By the wall");
    EXPECT_EQ(database.locations[0]->LookupValue(ArticyTexts::TechnicalNameTitle), "Loc_Gate");
    ASSERT_EQ(database.variables.size(), 2u);  // Game.Name is left out
    EXPECT_EQ(database.variables[0]->id, 1);
    EXPECT_EQ(database.variables[0]->Name(), "Game.Open");
    EXPECT_EQ(database.variables[0]->Type(), FieldType::Boolean);
    EXPECT_EQ(database.variables[1]->Type(), FieldType::Number);
    EXPECT_EQ(database.variables[1]->LookupValue("Description"), "Coins held");
    ASSERT_EQ(database.conversations.size(), 1u);
    EXPECT_EQ(database.conversations[0]->id, 1);
    // The ids "hero" and "npc" from the dialogue's references have been resolved to actor numbers.
    EXPECT_EQ(database.conversations[0]->ActorID(), 1);
    EXPECT_EQ(database.conversations[0]->ConversantID(), 2);

    // Without quest mode no quest is made, and item ids stay consecutive.
    settings.FlowFragmentMode = 0;
    // Here the marker is a text field in capitals, while the key above used a Boolean "true"; both
    // make an item. With the quest gone, the key keeps id 1 and the coin takes 2.
    model.Entities.Add("coin", Object<ArticyEntity>("coin", "Coin", Feature("IsItem", "TRUE")));
    Convert();
    ASSERT_EQ(database.items.size(), 2u);
    EXPECT_EQ(database.items[1]->id, 2);
    EXPECT_EQ(database.items[1]->Name(), "Coin");
}

TEST_F(ArticyConversion, EntityKindsComeFromFeaturesAndBadCategoriesAreSkipped) {
    model.Entities.Add("hero", Object<ArticyEntity>("hero", "Hero", Feature("IsPlayer", "TRUE", FieldType::Boolean)));
    model.Entities.Add("npc", Object<ArticyEntity>("npc", "Guard", Feature("IsNPC", "False", FieldType::Boolean)));
    model.Entities.Add("odd", Object<ArticyEntity>("odd", "Odd"));
    auto named = Object<ArticyEntity>("named", "Plain");
    // The markup around the name has to go: the actor is called "Smith", and the German name gets
    // its own field.
    named.DisplayName = Texts("<span style=\"x\">Smith</span>", "Schmied");
    named.PreviewImage = "Portraits\\smith.png";
    model.Entities.Add("named", named);
    // The stored category speaks against the IsNPC feature, and the feature wins: Guard is still
    // an actor and the item list stays empty.
    settings.ObjectSettings->GetSetting("npc")->Category = 2;
    // Not a known category, so this entity is skipped with one error while the rest converts: four
    // entities give three actors.
    settings.ObjectSettings->GetSetting("odd")->Category = 7;
    engine::LogCapture log;
    Convert();

    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.contains(engine::LogType::Error, "entity odd has category 7"));
    ASSERT_EQ(database.actors.size(), 3u);
    // Stored category 0: the template's flag is false, then the feature field overwrites it.
    EXPECT_EQ(database.actors[0]->LookupValue("IsPlayer"), "TRUE");
    EXPECT_TRUE(database.actors[0]->IsPlayer());
    EXPECT_EQ(database.actors[1]->Name(), "Guard");  // an NPC marker of any value
    EXPECT_TRUE(database.items.empty());
    EXPECT_EQ(database.actors[2]->Name(), "Smith");
    EXPECT_EQ(database.actors[2]->LookupValue("Name de"), "Schmied");
    EXPECT_EQ(database.actors[2]->LookupValue("Pictures"), "[Portraits\\smith.png]");
}

TEST_F(ArticyConversion, AnObjectLeftOutByItsSettingIsInNoPass) {
    AddActors();
    model.Locations.Add("gate", Object<ArticyLocation>("gate", "Gate"));
    model.FlowFragments.Add("quest", Object<ArticyFlowFragment>("quest", "Quest"));
    AddDialogue("D", "Kept");
    AddDialogue("E", "Left out");
    model.DialogueFragments.Add("line", Object<ArticyDialogueFragment>("line", "Line"));
    // The fragment itself is not excluded, only the dialogue around it. It must not turn up in the
    // conversation that is kept.
    SetRoot({Node("E", ArticyNodeType::Dialogue, {Node("line", ArticyNodeType::DialogueFragment)})});
    settings.FlowFragmentMode = 1;
    // One object of each kind is excluded, among them the conversant of the kept dialogue, whose
    // reference then resolves to 0.
    for (const char* id : {"npc", "gate", "quest", "E"}) settings.ObjectSettings->GetSetting(id)->Include = false;
    Convert();
    EXPECT_EQ(database.actors.size(), 1u);
    EXPECT_TRUE(database.locations.empty());
    EXPECT_TRUE(database.items.empty());
    ASSERT_EQ(database.conversations.size(), 1u);
    EXPECT_EQ(database.conversations[0]->Title(), "Kept");
    EXPECT_EQ(database.conversations[0]->dialogueEntries.size(), 2u);  // nothing of E's inside
    EXPECT_EQ(database.conversations[0]->ConversantID(), 0);            // the left-out actor is no one
}

TEST_F(ArticyConversion, PinsOfAnEmptyDialogue) {
    AddActors();
    AddDialogue();
    Convert();
    const Conversation& conversation = Only();
    // Nothing leads to the output pin here, so its entry is dropped. START and input remain even
    // in an empty dialogue.
    EXPECT_EQ(Titles(conversation), (std::vector<std::string>{"START", "input"}));
    const DialogueEntry& start = *conversation.dialogueEntries[0];
    EXPECT_EQ(start.id, 0);
    EXPECT_EQ(start.Sequence(), "None()");
    // START does not carry the flow itself; it passes on to the input entry, which stands for the
    // dialogue's input pin.
    ASSERT_EQ(start.outgoingLinks.size(), 1u);
    EXPECT_EQ(start.outgoingLinks[0].destinationDialogueID, 1);
    EXPECT_TRUE(conversation.dialogueEntries[1]->isGroup);
    EXPECT_EQ(Field::LookupValue(conversation.dialogueEntries[1]->fields, ArticyTexts::InputPinIdTitle), "D-in");

    // With output entries switched off, a connection to the output pin has no entry to end at. The
    // input entry must then have no link, not one to an id that does not exist.
    settings.CreateDialogueOutputEntries = 0;
    model.Connections.Add("c", Connect("c", "x", "D-in", "D", "D-out"));
    Convert();
    EXPECT_EQ(Titles(Only()), (std::vector<std::string>{"START", "input"}));
    EXPECT_TRUE(Only().dialogueEntries[1]->outgoingLinks.empty());
}

TEST_F(ArticyConversion, FlowObjectsBecomeEntriesWithLinksConditionsAndScripts) {
    AddActors();
    AddDialogue();
    auto line = Object<ArticyDialogueFragment>("line", "Hello");
    line.Text = Texts("Hello there.", "Hallo.");
    line.MenuText = Texts("Hi");
    line.StageDirections = Texts("Wave()");
    line.SpeakerId = "npc";
    line.Position = {10, 300};
    // No variable set in this model declares x, so it stays a plain Lua name and the script reads
    // x = x + 5, not Variable["x"].
    line.Pins = {Pin("line-in", In), Pin("line-out", Out, 0, "x += 5")};
    model.DialogueFragments.Add("line", line);
    auto reply = Object<ArticyDialogueFragment>("reply", "Reply");
    reply.Position = {10, -50};  // above the condition, which has no position of its own
    reply.Features = Feature("Script", "Variable[\"Met\"] = true");
    reply.Pins = {Pin("reply-in", In, 0, "")};
    model.DialogueFragments.Add("reply", reply);
    // One condition becomes three entries: 5 for the condition itself, 6 for its true output and 7
    // for its false one, with links from 5 to both.
    model.Conditions.Add("cond", ArticyCondition("cond", "", {Pin("cond-in", In), Pin("cond-yes", Out, 0),
                                                              Pin("cond-no", Out, 1)}));
    model.Instructions.Add("act", ArticyInstruction("act", "x = 1", {Pin("act-in", In), Pin("act-out", Out)}));
    model.Connections.Add("c1", Connect("c1", "D", "D-in", "line", "line-in"));
    // This link is added before the one to the reply, yet ends up second: the reply lies at y =
    // -50, the condition at the default 0, and the smaller y comes first.
    model.Connections.Add("c2", Connect("c2", "line", "line-out", "cond", "cond-in", "#FFABCDEF"));
    model.Connections.Add("c3", Connect("c3", "line", "line-out", "reply", "reply-in", ArticyTexts::PriorityColors[0].data()));
    model.Connections.Add("c4", Connect("c4", "cond", "cond-no", "act", "act-in"));
    model.Connections.Add("c5", Connect("c5", "act", "act-out", "D", "D-out"));
    // Only c1 is listed as a node, but all five connections take effect, as they are found through
    // the model. A connection node makes no entry of its own.
    SetRoot({Node("D", ArticyNodeType::Dialogue,
                  {Node("line", ArticyNodeType::DialogueFragment), Node("reply", ArticyNodeType::DialogueFragment),
                   Node("cond", ArticyNodeType::Condition), Node("act", ArticyNodeType::Instruction),
                   Node("c1", ArticyNodeType::Connection)})});
    Convert();

    const Conversation& conversation = Only();
    // The indexes used below follow from this order. A condition and an instruction take their
    // expression as title, here empty and "x = 1", and the false branch adds " (false)".
    EXPECT_EQ(Titles(conversation),
              (std::vector<std::string>{"START", "input", "output", "Hello", "Reply", "", "", " (false)", "x = 1"}));
    const DialogueEntry& hello = *conversation.dialogueEntries[3];
    EXPECT_EQ(hello.DialogueText(), "Hello there.");
    EXPECT_EQ(Field::LookupValue(hello.fields, "de"), "Hallo.");
    EXPECT_EQ(hello.MenuText(), "Hi");
    EXPECT_EQ(hello.Sequence(), "Wave()");
    EXPECT_EQ(hello.ActorID(), 2);       // the speaker
    EXPECT_EQ(hello.ConversantID(), 1);  // not the conversation's actor, so that actor listens
    EXPECT_EQ(hello.script, "x = x + 5");
    // Links: ordered by the destinations' canvas y (reply above the condition), then rectangles reset.
    ASSERT_EQ(hello.outgoingLinks.size(), 2u);
    EXPECT_EQ(hello.outgoingLinks[0].destinationDialogueID, 4);
    EXPECT_EQ(hello.outgoingLinks[0].priority, ConditionPriority::Highest);
    EXPECT_EQ(hello.outgoingLinks[1].destinationDialogueID, 5);
    EXPECT_EQ(hello.outgoingLinks[1].priority, ConditionPriority::Normal);  // an unknown colour
    for (const auto& entry : conversation.dialogueEntries)
        EXPECT_EQ(entry->canvasRect, engine::Rect(0, 0, 160, 30)) << entry->id;
    // The script feature moved into the script.
    const DialogueEntry& replyEntry = *conversation.dialogueEntries[4];
    EXPECT_EQ(replyEntry.script, "Variable[\"Met\"] = true");
    EXPECT_FALSE(Field::FieldExists(replyEntry.fields, "Script"));
    EXPECT_EQ(replyEntry.condition, "");  // an empty pin expression adds nothing
    // An empty condition: the true branch has none, the false one never holds.
    EXPECT_EQ(conversation.dialogueEntries[6]->condition, "");
    EXPECT_EQ(conversation.dialogueEntries[7]->condition, "false");
    // Entry 5 decides nothing itself; the choice lies in the conditions of the two entries it
    // leads to.
    ASSERT_EQ(conversation.dialogueEntries[5]->outgoingLinks.size(), 2u);
    EXPECT_EQ(conversation.dialogueEntries[7]->outgoingLinks.at(0).destinationDialogueID, 8);
    // The instruction runs its expression and reaches the output pin, which stays.
    EXPECT_EQ(conversation.dialogueEntries[8]->script, "x = 1");
    EXPECT_TRUE(conversation.dialogueEntries[8]->isGroup);
    // Since the instruction leads here, the output entry is kept, unlike the one of an empty
    // dialogue.
    EXPECT_EQ(conversation.dialogueEntries[8]->outgoingLinks.at(0).destinationDialogueID, 2);
}

TEST_F(ArticyConversion, FlowFragmentsNameTheirConversationsAndBecomeGroups) {
    AddActors();
    AddDialogue();
    model.FlowFragments.Add("A", Object<ArticyFlowFragment>("A", "A"));
    model.FlowFragments.Add("B", Object<ArticyFlowFragment>("B", "B"));
    // The quote and bracket in this name would close the string and the call early if they went
    // into the generated Lua unescaped.
    model.FlowFragments.Add("F", Object<ArticyFlowFragment>("F", "a\"); os.exit() --"));
    // The two fragments above the dialogue become its title's path, A/B/T. The one inside the
    // dialogue becomes a group entry instead.
    SetRoot({Node("A", ArticyNodeType::FlowFragment,
                  {Node("B", ArticyNodeType::FlowFragment,
                        {Node("D", ArticyNodeType::Dialogue, {Node("F", ArticyNodeType::FlowFragment)})})})});
    // Names the Lua function that a fragment's entry calls with the fragment's name as its only
    // argument.
    settings.FlowFragmentScript = "OnFragment";
    Convert();
    const Conversation& conversation = Only();
    EXPECT_EQ(conversation.Title(), "A/B/T");
    const DialogueEntry& group = *conversation.dialogueEntries.back();
    EXPECT_EQ(group.Title(), "Group: a\"); os.exit() --");
    EXPECT_TRUE(group.isGroup);
    EXPECT_EQ(group.script, "OnFragment(\"a\\\"); os.exit() --\")");

    // The name stays text: the script calls the function with it and nothing else.
    std::string seen;
    // The lambda writes to a local by reference, so the script has to run while this test is still
    // on the stack. An argument that is missing or no string leaves seen empty and fails the check
    // below.
    Lua::RegisterFunction("OnFragment", {}, [&](lua::HostObject&, std::vector<lua::HostObject>& args) -> lua::HostObject {
        if (const auto* name = args.empty() ? nullptr : std::any_cast<std::string>(&args[0])) seen = *name;
        return {};
    });
    Lua::Run(group.script, false, true);
    EXPECT_EQ(seen, "a\"); os.exit() --");
}

TEST_F(ArticyConversion, AHierarchyDeeperThanAThousandLevelsLogsOneError) {
    AddActors();
    AddDialogue();
    ArticyHierarchyNode deepest = Node("leaf", ArticyNodeType::Other);
    // Built from the inside out: each round wraps the tree so far in a new parent. With the leaf
    // and the root that makes 1007 levels, a few more than the 1000 allowed.
    for (int depth = 0; depth < 1005; ++depth) deepest = Node("n" + std::to_string(depth), ArticyNodeType::Other, {deepest});
    SetRoot({std::move(deepest)});
    engine::LogCapture log;
    Convert();
    // The limit is reported once, not again for each level beyond it.
    EXPECT_EQ(log.count(engine::LogType::Error), 1);
    EXPECT_TRUE(log.contains(engine::LogType::Error, "deeper than 1000"));
}

TEST_F(ArticyConversion, VoiceOverAssetIdsBecomeFileNames) {
    AddActors();
    AddDialogue();
    auto spoken = Object<ArticyDialogueFragment>("spoken", "Spoken", Feature("VoiceOverFile", "asset-1"));
    auto lost = Object<ArticyDialogueFragment>("lost", "Lost", Feature("VoiceOverFile", "asset-9"));
    model.DialogueFragments.Add("spoken", spoken);
    model.DialogueFragments.Add("lost", lost);
    auto asset = Object<ArticyAsset>("asset-1", "Line");
    // The dot in the folder name makes sure that only the last part of the path counts: folder and
    // extension go, and "line_01" remains.
    asset.FileName = "Assets/Voice.v2/line_01.ogg";
    model.Assets.Add("asset-1", asset);
    SetRoot({Node("D", ArticyNodeType::Dialogue,
                  {Node("spoken", ArticyNodeType::DialogueFragment), Node("lost", ArticyNodeType::DialogueFragment)})});
    engine::LogCapture log;
    Convert();
    const Conversation& conversation = Only();
    // The lookup is by id, not by position. The output entry took id 2 before it was dropped, and
    // ids are not closed up afterwards, so the first fragment is 3.
    EXPECT_EQ(Field::LookupValue(conversation.GetDialogueEntry(3)->fields, "VoiceOverFile"), "line_01");
    // An id without an asset stays in the field as it is, and a warning names it.
    EXPECT_EQ(Field::LookupValue(conversation.GetDialogueEntry(4)->fields, "VoiceOverFile"), "asset-9");
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "Voice-over asset 'asset-9'"));
}

TEST_F(ArticyConversion, ExpressionsBecomeLua) {
    // S.V is also the beginning of S.VLong, which tests that whole names are matched: S.VLong is
    // replaced as one, S.V2 is left alone, and the dot does not stand for just any character, as
    // SxV shows. A prefix as in T.S.V does not prevent the replacement.
    const std::vector<std::string> names = {"S.V", "S.VLong", "Game.Open", "x"};
    // The words for && and || bring their own spaces, so "a && b" becomes "a  and  b" with two on
    // each side. Text in quotes is untouched, and so is everything after a leading --lua. In
    // compound assignments x is a listed variable and becomes Variable["x"], while y is not and
    // stays y.
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"a && b || c != d // note", "a  and  b  or  c ~= d -- note"},
        {"S.V == \"a && b // c\"", "Variable[\"S.V\"] == \"a && b // c\""},
        {"--lua x && y", "--lua x && y"},
        {"S.VLong > S.V", "Variable[\"S.VLong\"] > Variable[\"S.V\"]"},
        {"SxV + S.V2 + T.S.V", "SxV + S.V2 + T.Variable[\"S.V\"]"},
        {"x += 5", "Variable[\"x\"] = Variable[\"x\"] + 5"},
        {"y -= 2", "y = y - 2"},
        {"// first\ny += 1", "-- first\ny = y + 1"},
        {"!done", "not done"},
        {"!Game.Open && !(a != b)", "not Variable[\"Game.Open\"]  and  (not (a ~= b))"},
        {"", ""},
    };
    const ArticyVariableIndex index(names);
    for (const auto& [articy, lua] : cases) EXPECT_EQ(ArticyDatabaseConverter::ConvertExpression(articy, index), lua);

    // Both sides get brackets because "and" binds tighter than "or" in Lua: joining "a or b" and
    // "c" without them would mean a or (b and c).
    EXPECT_EQ(ArticyDatabaseConverter::AppendCondition("a", "b"), "(a) and (b)");
    // With nothing to join, the new condition is taken as it is, without brackets.
    EXPECT_EQ(ArticyDatabaseConverter::AppendCondition("", "b"), "b");
    // Scripts are statements, so they are put on separate lines and run one after the other.
    EXPECT_EQ(ArticyDatabaseConverter::AppendScript("a", "b"), "a\nb");
    // "not" binds tighter than a comparison: without brackets, negating a == b would compare (not
    // a) with b.
    EXPECT_EQ(ArticyDatabaseConverter::Negation("c"), "not (c)");
}

TEST_F(ArticyConversion, ConvertedConditionsRunInTheDialogueLua) {
    ArticyVariableSet set;
    set.Id = "vars";
    set.TechnicalName = "Game";
    set.Variables = {ArticyVariable("Open", "False", ArticyVariableType::Boolean),
                     ArticyVariable("Gold", "5", ArticyVariableType::Integer),
                     ArticyVariable("Hidden", "3", ArticyVariableType::Integer)};
    model.VariableSets.Add("vars", set);
    settings.ObjectSettings->GetSetting("Game.Hidden")->Include = false;
    ArticyDatabaseConverter converter;
    // Called on an object this time, because the list of variable names is read from the converter
    // afterwards.
    converter.Convert(&model, &settings, Template::WithDefaultFields(), &database);
    EXPECT_EQ(database.variables.size(), 2u);
    // The left-out variable is still a name that expressions refer to.
    EXPECT_EQ(converter.VariableNames(), (std::vector<std::string>{"Game.Open", "Game.Gold", "Game.Hidden"}));
    DialogueLua::AddToTables(&database, {});
    // The left-out variable is not in the database, so filling the tables did not create it. The
    // script sets it by hand for the condition that compares it with 3.
    Lua::Run("Variable[\"Game.Hidden\"] = 3", false, true);

    const ArticyVariableIndex index(converter.VariableNames());
    // Open starts as false and Gold as 5. In the second condition both sides are therefore false,
    // and in the last one 5 >= 5 holds and is negated.
    const std::pair<std::string_view, bool> conditions[] = {
        {"!Game.Open && Game.Gold == 5", true},  {"Game.Open || Game.Gold != 5", false},
        {"Game.Gold > 4 && Game.Hidden == 3", true}, {"!(Game.Gold >= 5)", false},
    };
    for (const auto& [articy, holds] : conditions)
        EXPECT_EQ(Lua::IsTrue(ArticyDatabaseConverter::ConvertExpression(articy, index), false, true), holds) << articy;
    // Two statements in one text: the compound assignment must end at the line break and not
    // swallow the second line. Gold goes from 5 to 15.
    Lua::Run(ArticyDatabaseConverter::ConvertExpression("Game.Gold += 10\nGame.Open = true", index), false, true);
    EXPECT_TRUE(Lua::IsTrue("Variable[\"Game.Gold\"] == 15 and Variable[\"Game.Open\"]", false, true));
}

TEST_F(ArticyConversion, AConvertedModelRoundTripsThroughTheDatabaseFile) {
    AddActors();
    AddDialogue();
    auto line = Object<ArticyDialogueFragment>("line", "Hello");
    line.Text = Texts("Hello.|Again.", "Hallo.|Nochmal.");
    // Gives the entry a condition, so that the file has to carry more than texts and links.
    line.Pins = {Pin("line-in", In, 0, "x != 1")};
    model.DialogueFragments.Add("line", line);
    model.Connections.Add("c1", Connect("c1", "D", "D-in", "line", "line-in"));
    SetRoot({Node("D", ArticyNodeType::Dialogue, {Node("line", ArticyNodeType::DialogueFragment)})});
    Convert();
    const std::string json = DialogueDatabaseFile::Serialize(database);
    const auto loaded = DialogueDatabaseFile::Parse(json, "articy.json");
    // Comparing the text of a second write covers the fields that are written without listing
    // them: one that Parse dropped or changed would make the two differ.
    EXPECT_EQ(DialogueDatabaseFile::Serialize(*loaded), json);
    EXPECT_EQ(loaded->conversations.at(0)->dialogueEntries.size(), database.conversations.at(0)->dialogueEntries.size());
}

}  // namespace
}  // namespace dialogue

namespace dialogue {
namespace {

TEST_F(ArticyConversion, StartEntriesCanBeBypassed) {
    // Conversation 1: START -> conversation 2's entry 3, and entry 1 -> START.
    // Conversation 2: START (no link away), entry 1 -> START, entry 3.
    const Template t = Template::WithDefaultFields();
    auto one = t.CreateConversation(1, "One");
    one->dialogueEntries.push_back(t.CreateDialogueEntry(0, 1, "START"));
    one->dialogueEntries.push_back(t.CreateDialogueEntry(1, 1, "Back"));
    // The numbers are origin conversation and entry, then destination conversation and entry: from
    // 1/0 to 2/3.
    one->dialogueEntries[0]->outgoingLinks.emplace_back(1, 0, 2, 3);
    one->dialogueEntries[1]->outgoingLinks.emplace_back(1, 1, 1, 0);
    auto two = t.CreateConversation(2, "Two");
    two->dialogueEntries.push_back(t.CreateDialogueEntry(0, 2, "START"));
    two->dialogueEntries.push_back(t.CreateDialogueEntry(1, 2, "Loop"));
    two->dialogueEntries.push_back(t.CreateDialogueEntry(3, 2, "End"));
    two->dialogueEntries[1]->outgoingLinks.emplace_back(2, 1, 2, 0);
    // The database shares these conversations with the local pointers, so the checks below see the
    // changes through one and two.
    database.conversations = {one, two};

    // Only the conversation of the destination counts. START leads from 1 to 2, while the entry
    // "Back" stays within 1.
    EXPECT_TRUE(ArticyDatabaseConverter::HasLinkToOtherConversation(*one->dialogueEntries[0]));
    EXPECT_FALSE(ArticyDatabaseConverter::HasLinkToOtherConversation(*one->dialogueEntries[1]));
    ArticyDatabaseConverter::BypassStartEntry(database);
    EXPECT_TRUE(one->dialogueEntries[0]->outgoingLinks.empty());
    ASSERT_EQ(one->dialogueEntries[1]->outgoingLinks.size(), 1u);
    // The link 1/1 to 1/0 and the start entry's link 1/0 to 2/3 are joined into 1/1 to 2/3, which
    // skips START.
    EXPECT_EQ(one->dialogueEntries[1]->outgoingLinks[0], Link(1, 1, 2, 3));
    // This START leads nowhere, so the link to it has nothing to be replaced with and is removed.
    EXPECT_TRUE(two->dialogueEntries[1]->outgoingLinks.empty());

    ArticyDatabaseConverter::SetStartSequence(*two);
    EXPECT_EQ(two->dialogueEntries[0]->Sequence(), "None()");
}

}  // namespace
}  // namespace dialogue

namespace dialogue {
namespace {

TEST_F(ArticyConversion, AListenerFeatureNamesTheListenerByNameOrByIdInEveryOtherMode) {
    AddActors();
    model.Entities.Add("smith", Object<ArticyEntity>("smith", "Smith"));
    AddDialogue();
    // Name and id of the smith differ only in case, so each of the two fragments matches in one
    // kind of mode and fails in the other.
    model.DialogueFragments.Add("byName", Object<ArticyDialogueFragment>("byName", "A", Feature("Listener", "Smith")));
    model.DialogueFragments.Add("byId", Object<ArticyDialogueFragment>("byId", "B", Feature("Listener", "smith")));
    SetRoot({Node("D", ArticyNodeType::Dialogue,
                  {Node("byName", ArticyNodeType::DialogueFragment), Node("byId", ArticyNodeType::DialogueFragment)})});
    const struct {
        int mode;
        // The smith is actor 3. Mode 0 compares names: "Smith" gives 3, while "smith" finds nobody
        // and falls back to 2. Modes 1 and 2 compare ids, and the results change places.
        int byName, byId;
    } cases[] = {{0, 3, 2}, {1, 2, 3}, {2, 2, 3}};  // no match: the conversation's conversant (2)
    for (const auto& c : cases) {
        settings.ReferenceMode = c.mode;
        Convert();
        EXPECT_EQ(Only().GetDialogueEntry(3)->ConversantID(), c.byName) << c.mode;
        EXPECT_EQ(Only().GetDialogueEntry(4)->ConversantID(), c.byId) << c.mode;
        EXPECT_EQ(Only().GetDialogueEntry(3)->ActorID(), 1);  // no speaker: the conversation's actor
    }
}

}  // namespace
}  // namespace dialogue

namespace dialogue {
namespace {

TEST_F(ArticyConversion, PinsActAtTheirOwnEntries) {
    AddActors();
    auto dialogue = Object<ArticyDialogue>("D", "T");
    // Neither name is declared as a variable in this model, so both expressions come out unchanged
    // and can be compared directly.
    dialogue.Pins = {Pin("D-in", In, 0, "Ship.crew > 0"), Pin("D-out", Out, 0, "River.paid = true")};
    model.Dialogues.Add("D", std::move(dialogue));
    auto line = Object<ArticyDialogueFragment>("line", "Line");
    line.Pins = {Pin("line-in", In), Pin("line-out", Out)};
    model.DialogueFragments.Add("line", line);
    model.Connections.Add("c1", Connect("c1", "D", "D-in", "line", "line-in"));
    // Keeps the output entry in the conversation; without a link to it the entry would be dropped,
    // and the script of the output pin with it.
    model.Connections.Add("c2", Connect("c2", "line", "line-out", "D", "D-out"));
    SetRoot({Node("D", ArticyNodeType::Dialogue, {Node("line", ArticyNodeType::DialogueFragment)})});
    Convert();
    const Conversation& conversation = Only();
    ASSERT_EQ(Titles(conversation), (std::vector<std::string>{"START", "input", "output", "Line"}));
    const struct {
        int entry;
        const char* condition;
        // The input pin's condition guards both START and the input entry. The output pin's script
        // sits on the output entry alone, so it runs when the flow gets there and not at the
        // beginning.
        const char* script;
    } expected[] = {{0, "Ship.crew > 0", ""}, {1, "Ship.crew > 0", ""}, {2, "", "River.paid = true"}};
    for (const auto& e : expected) {
        const DialogueEntry& entry = *conversation.dialogueEntries[static_cast<std::size_t>(e.entry)];
        EXPECT_EQ(entry.condition, e.condition) << e.entry;
        EXPECT_EQ(entry.script, e.script) << e.entry;
    }
}

TEST_F(ArticyConversion, AScriptFeatureIsAnArticyExpressionToo) {
    AddActors();
    AddDialogue();
    ArticyVariableSet set;
    set.Id = "vars";
    set.TechnicalName = "Ship";
    set.Variables = {ArticyVariable("crew", "4", ArticyVariableType::Integer)};
    model.VariableSets.Add("vars", set);
    // Written without spaces, which the conversion of += has to cope with. The script of an
    // earlier test was already Lua and passed through unchanged.
    model.DialogueFragments.Add("line", Object<ArticyDialogueFragment>("line", "Line", Feature("Script", "Ship.crew+=1")));
    SetRoot({Node("D", ArticyNodeType::Dialogue, {Node("line", ArticyNodeType::DialogueFragment)})});
    Convert();
    EXPECT_EQ(Only().dialogueEntries.back()->script, "Variable[\"Ship.crew\"] = Variable[\"Ship.crew\"] + 1");
}

// Open outputs used to be removed with a scan of every entry per removal: minutes for this many.
TEST_F(ArticyConversion, ManyDialoguesWithOpenOutputsConvertInTime) {
    AddActors();
    // Each dialogue first gets three entries and then loses its output, so there are about 30000
    // entries and 10000 removals. A scan of every entry for each removal would come to some 300
    // million steps.
    constexpr int kDialogues = 10000;
    for (int d = 0; d < kDialogues; ++d) AddDialogue("D" + std::to_string(d));
    std::vector<ArticyHierarchyNode> nodes;
    for (int d = 0; d < kDialogues; ++d) nodes.push_back(Node("D" + std::to_string(d), ArticyNodeType::Dialogue));
    SetRoot(std::move(nodes));
    // Started after the model is built, so that only the conversion counts. The steady clock does
    // not jump when the system time is set.
    const auto started = std::chrono::steady_clock::now();
    Convert();
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    ASSERT_EQ(database.conversations.size(), static_cast<std::size_t>(kDialogues));
    // The last dialogue has lost its open output too, so the time was not won by leaving the
    // removal out.
    EXPECT_EQ(Titles(*database.conversations.back()), (std::vector<std::string>{"START", "input"}));
    EXPECT_LT(seconds, 10.0);
}

}  // namespace
}  // namespace dialogue
