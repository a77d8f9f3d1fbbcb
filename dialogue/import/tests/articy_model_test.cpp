/*
 * Checks the building blocks of the articy import one at a time, on models and settings made in
 * memory rather than read from a project file. Small helpers make records for the ordered maps,
 * and an empty model is run through the converter while a progress handler listens. Text, quest
 * state and colour helpers are checked against tables of inputs and expected results. The settings
 * tests follow entries from their creation on first lookup through XML and back, and then let the
 * features of a model's entities choose the categories stored in those settings.
 */
#include <gtest/gtest.h>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/Template.h"
#include "dialogue/import/articy/ArticyDatabaseConverter.h"
#include "dialogue/import/articy/ArticyImportSettings.h"
#include "dialogue/import/articy/ArticyModel.h"
#include "dialogue/import/articy/ArticyTextTools.h"
#include "dialogue/import/articy/ArticyTexts.h"
#include "dialogue/quests/QuestLog.h"
#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

class ArticyBasics : public engine::testing::EngineTest {};

// Default-constructs the record and sets nothing but its Id, so T needs a default constructor and
// an assignable Id. T can't be deduced from the argument and has to be named, as in
// WithId<ArticyHub>("b").
template <class T>
T WithId(std::string id) {
    T object;
    object.Id = std::move(id);
    return object;
}

// Without the second argument the entity has default-constructed features; the category test
// relies on that for the entity "plain".
ArticyEntity Entity(std::string id, ArticyFeatures features = {}) {
    ArticyEntity entity = WithId<ArticyEntity>(std::move(id));
    entity.Features = std::move(features);
    return entity;
}

TEST_F(ArticyBasics, MapsKeepTheirOrderAndRefuseMissingOrRepeatedIds) {
    ArticyMap<ArticyHub> hubs;
    // "b" goes in before "a", so a container that sorted its keys would yield a, b and fail the
    // order check.
    hubs.Add("b", WithId<ArticyHub>("b"));
    hubs.Add("a", WithId<ArticyHub>("a"));
    std::vector<std::string> order;
    for (const auto& [id, hub] : hubs) order.push_back(hub.Id);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
    EXPECT_NE(hubs.Find("a"), nullptr);
    EXPECT_EQ(hubs.Find("c"), nullptr);
    // A repeated key and an empty key are both refused with an exception, and the size of 2
    // afterwards shows that neither attempt left a record behind.
    EXPECT_THROW(hubs.Add("a", ArticyHub{}), std::invalid_argument);
    EXPECT_THROW(hubs.Add("", ArticyHub{}), std::invalid_argument);
    EXPECT_EQ(hubs.size(), 2u);

    // The text stored under the empty language key is the default one. While only "de" exists the
    // default is empty; it doesn't fall back to "Hallo".
    ArticyLocalizedText text;
    text.Add("de", "Hallo");
    EXPECT_EQ(text.DefaultText(), "");  // translations only
    text.Add("", "Hello");
    EXPECT_EQ(text.DefaultText(), "Hello");
    EXPECT_THROW(text.Add("de", "Servus"), std::invalid_argument);
}

TEST_F(ArticyBasics, AnEmptyModelHasNothingAndConvertsToNoRecords) {
    ArticyModel model;
    EXPECT_EQ(model.ProjectName(), "");
    EXPECT_EQ(model.ProjectExportTime(), "");
    EXPECT_TRUE(model.Assets.empty() && model.Entities.empty() && model.Locations.empty() &&
                model.FlowFragments.empty() && model.Dialogues.empty() && model.DialogueFragments.empty() &&
                model.Hubs.empty() && model.Jumps.empty() && model.Connections.empty() && model.Conditions.empty() &&
                model.Instructions.empty() && model.VariableSets.empty());
    EXPECT_FALSE(model.Hierarchy.Root);
    const ArticyHierarchyNode node;
    EXPECT_EQ(node.Type, ArticyNodeType::Other);
    EXPECT_TRUE(node.Children.empty());

    DialogueDatabase database;
    std::vector<float> progress;
    // The handler holds a reference to the local vector, so it has to be removed before the test
    // ends; a later conversion would otherwise write through a dangling reference.
    const int handler = ArticyDatabaseConverter::AddProgressHandler(
        [&](std::string_view, float fraction) { progress.push_back(fraction); });
    ArticyDatabaseConverter::ConvertModel(&model, nullptr, Template::WithDefaultFields(), &database);
    ArticyDatabaseConverter::RemoveProgressHandler(handler);
    EXPECT_TRUE(database.actors.empty() && database.items.empty() && database.locations.empty() &&
                database.variables.empty() && database.conversations.empty());
    // Stops the test here if nothing was reported, since front() and back() of an empty vector are
    // undefined. Even with no records to convert, progress starts at 0.01 and ends at 1.
    ASSERT_FALSE(progress.empty());
    EXPECT_FLOAT_EQ(progress.front(), 0.01f);
    EXPECT_FLOAT_EQ(progress.back(), 1.0f);
}

TEST_F(ArticyBasics, ModelHelpers) {
    ArticyModel model;
    model.Project.ExportTool = "articy:draft";
    model.Project.ExportToolVersion = "2.4.3";
    EXPECT_EQ(model.ExportToolText(), "articy:draft 2.4.3");
    ArticyVariableSet set;
    set.TechnicalName = "Inventory";
    const ArticyVariable variable{"Gold", "0", ArticyVariableType::Integer};
    EXPECT_EQ(ArticyModel::FullVariableName(&set, &variable), "Inventory.Gold");
    // Without a set there is no prefix, and the result is empty rather than the bare name "Gold".
    EXPECT_EQ(ArticyModel::FullVariableName(nullptr, &variable), "");
    // The four listed colours stand for 4, 3, 1 and 0. The value left out, 2, is the middle
    // priority and the answer for a colour that isn't listed, here #FF123456 and the empty string.
    const std::pair<std::string_view, int> colors[] = {
        {ArticyTexts::PriorityColors[0], 4}, {ArticyTexts::PriorityColors[1], 3}, {ArticyTexts::PriorityColors[2], 1},
        {ArticyTexts::PriorityColors[3], 0}, {"#FF123456", 2},                    {"", 2}};
    for (const auto& [color, priority] : colors) EXPECT_EQ(ArticyModel::PriorityFromColor(color), priority) << color;
}

TEST_F(ArticyBasics, TextTools) {
    EXPECT_TRUE(ArticyTextTools::FirstLinesContain("1\n2\n3\n4\n5 marker\n6", "marker"));
    EXPECT_FALSE(ArticyTextTools::FirstLinesContain("1\n2\n3\n4\n5\n6 marker", "marker"));
    EXPECT_FALSE(ArticyTextTools::FirstLinesContain("", "marker"));
    EXPECT_TRUE(ArticyTextTools::FirstLinesContain("marker", "marker"));

    EXPECT_EQ(ArticyTextTools::CleanText("  w  "), "w");
    EXPECT_EQ(ArticyTextTools::CleanText(""), "");
    // Tags vanish without leaving spaces, and the amp, quot and apos entities become the
    // characters they stand for.
    EXPECT_EQ(ArticyTextTools::CleanText("<html><body><p>Rock &amp; roll, &quot;loud&quot; &apos;n</p></body></html>"),
              "Rock & roll, \"loud\" 'n");

    // A state title is either the bare word or an entry number between "Entry" and "State", joined
    // by underscores or by spaces. "Entry 2" alone names the entry, not its state.
    EXPECT_TRUE(ArticyTextTools::IsQuestStateTitle("State"));
    EXPECT_TRUE(ArticyTextTools::IsQuestStateTitle("Entry_2_State"));
    EXPECT_TRUE(ArticyTextTools::IsQuestStateTitle("Entry 12 State"));
    EXPECT_FALSE(ArticyTextTools::IsQuestStateTitle("Entry 2"));

    // A known name wins over the index and is matched without regard to case: index 0 with
    // "SUCCESS" gives success, while index 0 with "x" gives unassigned. With an unknown name the
    // index decides, 2 to 5 meaning active, success, failure and abandoned; the other indexes
    // tried give unassigned.
    const struct {
        int index;
        std::string_view name;
        std::string_view expected;
    } states[] = {{0, "SUCCESS", "success"}, {1, "Abandoned", "abandoned"}, {5, "gone", "abandoned"},
                  {2, "x", "active"},        {3, "", "success"},            {4, "", "failure"},
                  {1, "x", "unassigned"},    {0, "x", "unassigned"},        {9, "x", "unassigned"}};
    for (const auto& s : states) EXPECT_EQ(ArticyTextTools::QuestStateText(s.index, s.name), s.expected) << s.index;

    // Each state is a single bit. Combined bits such as 3 (1 + 2) have no name of their own and
    // read as unassigned, as do 0 and the unused bit 32.
    const std::pair<int, std::string_view> names[] = {{1, "unassigned"}, {2, "active"},     {4, "success"},
                                                      {8, "failure"},    {16, "abandoned"}, {0, "unassigned"},
                                                      {3, "unassigned"}, {32, "unassigned"}};
    for (const auto& [state, name] : names) EXPECT_EQ(QuestLog::StateToString(state), name) << state;
    // "completed" is accepted as another word for success. Case matters in this direction, so
    // "Active" isn't recognised, unlike the names given to QuestStateText.
    EXPECT_EQ(QuestLog::StringToState("completed"), QuestState::Success);
    EXPECT_EQ(QuestLog::StringToState("Active"), QuestState::Unassigned);
}

TEST_F(ArticyBasics, ObjectSettingsLoadSaveAndMakeEntriesOnFirstUse) {
    auto empty = ArticyObjectSettings::Load("");
    ASSERT_TRUE(empty);
    EXPECT_EQ(empty->SettingCount(), 0u);

    ArticyObjectSettings table;
    // Lookup creates missing entries, but an empty id yields null and adds nothing. Callers that
    // pass an id which may be empty must check the result.
    EXPECT_EQ(table.GetSetting(""), nullptr);
    ArticyObjectSetting* x = table.GetSetting("X");
    ASSERT_NE(x, nullptr);
    EXPECT_TRUE(x->Include);
    EXPECT_EQ(x->Category, 0);
    // A second lookup returns the same object instead of making another, so changes made through
    // the pointer stay in the table.
    EXPECT_EQ(table.GetSetting("X"), x);
    EXPECT_TRUE(table.Contains("X"));
    EXPECT_FALSE(table.Contains(""));
    table.GetSetting("Y")->Include = false;
    table.GetSetting("Z")->Category = 3;
    ArticyPropertySetting* mood = table.GetPropertySetting("Mood");
    EXPECT_EQ(mood->Mode, 0);
    EXPECT_EQ(table.PropertySettingsList.size(), 1u);
    table.GetPropertySetting("Size");
    // The mode is set on the entries that exist at this moment. Reading it through "mood" also
    // needs that pointer to have survived the adding of "Size".
    table.SetAllPropertyModes(2);
    EXPECT_EQ(mood->Mode, 2);

    const std::string xml = table.Save();
    EXPECT_NE(xml.find("<Id>X</Id>"), std::string::npos) << xml;
    auto back = ArticyObjectSettings::Load(xml);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->SettingCount(), 3u);
    EXPECT_TRUE(back->GetSetting("X")->Include);
    EXPECT_FALSE(back->GetSetting("Y")->Include);
    EXPECT_EQ(back->GetSetting("Z")->Category, 3);
    EXPECT_EQ(back->GetPropertySetting("Size")->Mode, 2);
    // The lookups above hit existing ids only, so they added nothing, and saving again has to give
    // the same text character for character.
    EXPECT_EQ(back->Save(), xml);

    back->Clear();
    EXPECT_EQ(back->SettingCount(), 0u);
    EXPECT_TRUE(back->PropertySettingsList.empty());
}

TEST_F(ArticyBasics, BadSettingsTextsLoadAsNoneWithAnErrorNamingTheFault) {
    const std::pair<std::string_view, std::string_view> cases[] = {
        {"<ArticyObjectSettings><SettingsList>", "line 1"},
        {"<Other/>", "the root element is Other"},
        {"<ArticyObjectSettings><SettingsList><ArticyObjectSetting><Id>A</Id></ArticyObjectSetting>"
         "<ArticyObjectSetting><Id>A</Id></ArticyObjectSetting></SettingsList></ArticyObjectSettings>",
         "the object id 'A' is listed twice"},
        {"<ArticyObjectSettings><PropertySettingsList><ArticyPropertySetting><Name>M</Name></ArticyPropertySetting>"
         "<ArticyPropertySetting><Name>M</Name></ArticyPropertySetting></PropertySettingsList></ArticyObjectSettings>",
         "the property name 'M' is listed twice"},
        {"<ArticyObjectSettings><SettingsList><ArticyObjectSetting><Include>yes</Include></ArticyObjectSetting>"
         "</SettingsList></ArticyObjectSettings>",
         "element Include of ArticyObjectSetting: 'yes'"},
    };
    // A fresh log capture for each case keeps an error from an earlier text from satisfying a
    // later check. A bad text is reported by a null result and a logged error, not by an
    // exception.
    for (const auto& [xml, fragment] : cases) {
        engine::LogCapture log;
        EXPECT_EQ(ArticyObjectSettings::Load(xml), nullptr) << xml;
        EXPECT_TRUE(log.contains(engine::LogType::Error, fragment)) << xml;
    }
}

TEST_F(ArticyBasics, ImportSettingsDefaultsAndCategoriesFromFeatures) {
    ArticyImportSettings settings;
    EXPECT_TRUE(settings.StageDirectionsAreSequences);
    EXPECT_EQ(settings.FlowFragmentMode, 0);
    EXPECT_EQ(settings.CreateDialogueOutputEntries, 1);
    EXPECT_FALSE(settings.EnumsAsText());
    settings.EnumsAsTextMode = 1;
    EXPECT_TRUE(settings.EnumsAsText());
    EXPECT_EQ(settings.VoiceOverProperty, ArticyTexts::VoiceOverTitle);

    // Wraps one Boolean field in the nesting that entities use: one feature holding one property
    // holding one field.
    auto feature = [](std::string title, std::string value) {
        ArticyFeatures features;
        features.Items.emplace_back().Properties.emplace_back().Fields.emplace_back(title, value, FieldType::Boolean);
        return features;
    };
    ArticyModel model;
    model.Entities.Add("npc", Entity("npc", feature("IsNPC", "False")));
    model.Entities.Add("hero", Entity("hero", feature("IsPlayer", "TRUE")));
    model.Entities.Add("key", Entity("key", feature("IsItem", "true")));
    model.Entities.Add("plain", Entity("plain"));
    model.Entities.Add("out", Entity("out", feature("IsQuest", "True")));
    // These presets differ from what the features call for, so an overwritten category can be told
    // from one that was left alone.
    settings.ObjectSettings->GetSetting("npc")->Category = 2;
    settings.ObjectSettings->GetSetting("plain")->Category = 3;
    settings.ObjectSettings->GetSetting("out")->Include = false;
    // "npc" drops from 2 to 0 although its IsNPC value is "False"; "hero" becomes 1 from "TRUE",
    // so the value's case doesn't matter; "plain" has no features to judge by and keeps its 3.
    settings.ApplyEntityCategories(model);
    EXPECT_EQ(settings.ObjectSettings->GetSetting("npc")->Category, 0);
    EXPECT_EQ(settings.ObjectSettings->GetSetting("hero")->Category, 1);
    EXPECT_EQ(settings.ObjectSettings->GetSetting("key")->Category, 2);
    EXPECT_EQ(settings.ObjectSettings->GetSetting("plain")->Category, 3);
    EXPECT_EQ(settings.ObjectSettings->GetSetting("out")->Category, 0);  // excluded: untouched
}

}  // namespace
}  // namespace dialogue
