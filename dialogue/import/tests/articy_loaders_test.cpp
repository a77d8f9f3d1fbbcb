/*
 * Runs Articy exports of schema versions 1.4, 2.2 and 2.4 through version detection, the loader
 * for that version and the conversion to a dialogue database, and checks what comes out at each
 * stage. The input is either a sample file or a small export built in a string, whose fixed layout
 * the expected line numbers depend on. Features are flattened into plain field lists for
 * comparison. Databases are registered engine objects: tests that get one destroy it, and tests of
 * refused input check that none is left. The 2.4 loader also keeps a static setting that outlasts
 * a load.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/import/ImportError.h"
#include "dialogue/import/XmlDocument.h"
#include "dialogue/import/articy/Articy14Loader.h"
#include "dialogue/import/articy/Articy22Loader.h"
#include "dialogue/import/articy/Articy24Loader.h"
#include "dialogue/import/articy/ArticyImport.h"
#include "dialogue/import/articy/ArticyImportSettings.h"
#include "dialogue/import/articy/ArticyModel.h"
#include "dialogue/import/articy/ArticySchemaLoader.h"
#include "dialogue/quests/QuestLog.h"
#include "engine/core/Object.h"
#include "engine/log/Debug.h"
#include "engine/testing/EngineTest.h"
#include "engine/text/DateTime.h"
#include "engine/text/Utf8.h"

namespace dialogue {
namespace {

const std::filesystem::path kData = DIALOGUE_IMPORT_TEST_DATA_DIR;
const TextEncoding kUtf8 = EncodingTypeTools::GetEncoding(EncodingType::UTF8);

// articy_<major>_<minor>_sample.xml
std::string Sample(std::string_view version) {
    // Only the second character is replaced, so the major version must have one digit: "2.4"
    // becomes "2_4" and names articy_2_4_sample.xml.
    std::string name(version);
    name[1] = '_';
    return XmlDocument::ReadFile(kData / ("articy_" + name + "_sample.xml"));
}

// A small export of the version around content and hierarchy elements.
std::string Export(std::string_view version, std::string_view content,
                   std::string_view hierarchy = R"(<Hierarchy><Node Id="root" Type="Project"/></Hierarchy>)") {
    return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<Export xmlns=\"http://maker.example/schemas/articydraft/" +
           std::string(version) + "/XmlContentExport_FullProject.xsd\" CreatorTool=\"T\" CreatorVersion=\"1\">\n" +
           "<Content>\n" + std::string(content) + "\n</Content>\n" + std::string(hierarchy) + "\n</Export>\n";
}

struct ExpectedField {
    std::string title;
    std::string value;
    FieldType type;
};

// Flattens features, their properties and the properties' fields into one list in stored order.
// The grouping is lost, so a test that cares how fields are spread over properties has to check
// that separately.
std::vector<ExpectedField> FieldsOf(const ArticyFeatures& features) {
    std::vector<ExpectedField> fields;
    for (const ArticyFeature& feature : features.Items)
        for (const ArticyProperty& property : feature.Properties)
            for (const Field& field : property.Fields)
                fields.push_back({field.title, field.value.value_or("<none>"), field.type});
    return fields;
}

// Compares order as well as content. The size is asserted first because the loop indexes both
// lists; a failed assertion leaves only this helper, and the calling test goes on.
void ExpectFields(const ArticyFeatures& features, const std::vector<ExpectedField>& expected) {
    const std::vector<ExpectedField> fields = FieldsOf(features);
    ASSERT_EQ(fields.size(), expected.size());
    for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_EQ(fields[i].title, expected[i].title) << i;
        EXPECT_EQ(fields[i].value, expected[i].value) << expected[i].title;
        EXPECT_EQ(fields[i].type, expected[i].type) << expected[i].title;
    }
}

std::string Text(const ArticyLocalizedText& texts, std::string_view code) {
    for (const auto& [language, text] : texts.Texts)
        if (language == code) return text;
    return "<none>";
}

class ArticyLoaders : public engine::testing::EngineTest {};

// --- Detection -------------------------------------------------------------------------------

TEST_F(ArticyLoaders, TheVersionIsTakenFromTheFirstFiveLinesNewestFirst) {
    const std::string marker24 = "<!-- http://x.example/schemas/articydraft/2.4/XmlContentExport_FullProject.xsd -->";
    const std::string sixthLine = "\n\n\n\n\n" + Export("2.4", "<Project Name=\"P\"/>");
    EXPECT_FALSE(Articy24Loader::IsSchema(sixthLine));
    EXPECT_FALSE(Articy24Loader::IsSchema(""));
    EXPECT_FALSE(Articy22Loader::IsSchema(""));
    EXPECT_FALSE(Articy14Loader::IsSchema(""));
    // Each sample has to be claimed by its own loader and refused by the other two, so the result
    // does not depend on the order in which the loaders are asked.
    for (std::string_view version : {"1.4", "2.2", "2.4"}) {
        const std::string sample = Sample(version);
        EXPECT_EQ(Articy24Loader::IsSchema(sample), version == "2.4") << version;
        EXPECT_EQ(Articy22Loader::IsSchema(sample), version == "2.2") << version;
        EXPECT_EQ(Articy14Loader::IsSchema(sample), version == "1.4") << version;
    }

    // The warning count is read before the empty texts are loaded, so it covers the unrecognised
    // export alone. Unrecognised text gives null and not an exception, and leaves no database
    // object behind.
    engine::LogCapture log;
    EXPECT_EQ(ArticyImport::ConvertToDatabase(sixthLine, nullptr, nullptr), nullptr);
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
    EXPECT_EQ(ArticySchemaLoader::Load("", kUtf8, true), nullptr);
    EXPECT_EQ(ArticyImport::ConvertToDatabase("", nullptr, nullptr), nullptr);
    EXPECT_TRUE(engine::Object::FindObjectsOfType<DialogueDatabase>().empty());

    // A 2.2 export whose first lines also carry the 2.4 marker is read by the 2.4 loader, which
    // reads positions (the 2.2 loader leaves them at zero) and refuses the 2.2 namespace.
    const std::string both = marker24 + "\n" + Export("2.4", R"(<Hub Id="h"><Position X="3" Y="4"/></Hub>)");
    const auto model = ArticySchemaLoader::Load(both, kUtf8, true);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Hubs.Find("h")->Position, engine::Vector2(3, 4));
    EXPECT_THROW(ArticySchemaLoader::Load(marker24 + "\n" + Export("2.2", ""), kUtf8, true), ImportError);
}

// --- 2.4 ---------------------------------------------------------------------------------------

TEST_F(ArticyLoaders, The24SampleFillsTheModel) {
    // The capture has to exist before the load, since the warning count further down is meant to
    // cover the whole conversion of the sample.
    engine::LogCapture log;
    const auto model = Articy24Loader::Load(Sample("2.4"), kUtf8, true, nullptr, "sample.xml");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Project.Name, "Frost Valley");  // the later of two projects
    EXPECT_EQ(model->Project.ExportTool, "Writer's Tool");
    EXPECT_EQ(model->Project.ExportToolVersion, "2.4.6");
    // The expected text comes from DateTime itself, so the check is about the moment and not about
    // how a date is formatted.
    EXPECT_EQ(model->Project.ExportTime, engine::DateTime(2015, 3, 7, 14, 5, 9).ToString());  // clock time as written

    const ArticyAsset& portrait = *model->Assets.Find("a-portrait");
    EXPECT_EQ(portrait.FileName, "C:\\art\\hunter.png");
    EXPECT_EQ(portrait.DisplayName.DefaultText(), "Portrait");
    const ArticyEntity& hunter = *model->Entities.Find("e-hunter");
    EXPECT_EQ(hunter.PreviewImage, "Assets/hunter.png");
    EXPECT_EQ(hunter.DisplayName.DefaultText(), "Hunter");  // cleaned
    EXPECT_EQ(Text(hunter.DisplayName, "de"), "Jäger");
    EXPECT_EQ(hunter.TechnicalName, "Hunter");
    EXPECT_EQ(hunter.Position, engine::Vector2());
    EXPECT_EQ(model->Entities.size(), 4u);
    EXPECT_EQ(model->Locations.Find("l-cabin")->DisplayName.DefaultText(), "Cabin");

    // Each property kind; an empty group adds no property, a reference list only a warning.
    ASSERT_EQ(hunter.Features.Items.size(), 1u);
    // FieldsOf hides the grouping, so this is checked on its own: all eleven fields below sit in
    // one property. Motto gives two of them, the default text under its own name and the German
    // text as "Motto de" with the Localization type. Home refers to a location and shows its
    // display name, Cabin, while Lost has no target to name and keeps the id it was given.
    EXPECT_EQ(hunter.Features.Items[0].Properties.size(), 1u);
    ExpectFields(hunter.Features, {{"IsNPC", "True", FieldType::Boolean},
                                   {"Brave", "False", FieldType::Boolean},
                                   {"Mood", "Angry", FieldType::Text},
                                   {"Rank", "3", FieldType::Text},
                                   {"Motto", "Keep warm.", FieldType::Text},
                                   {"Motto de", "Bleib warm.", FieldType::Localization},
                                   {"Home", "Cabin", FieldType::Text},
                                   {"Line", "Greeting", FieldType::Text},
                                   {"Lost", "nowhere", FieldType::Text},
                                   {"Age", "61", FieldType::Number},
                                   {"Nickname", "Old Bear", FieldType::Text}});
    // Exactly one warning in all, and the next check ties it to the Friends list, so no other part
    // of the sample may log one.
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "Friends"));
    ExpectFields(model->Entities.Find("e-quest")->Features,
                 {{"IsQuest", "True", FieldType::Boolean},
                  {"State", QuestLog::StateToString(QuestState::Active), FieldType::Text}});

    const ArticyVariableSet& game = *model->VariableSets.Find("vs-game");
    EXPECT_EQ(game.TechnicalName, "Game");
    ASSERT_EQ(game.Variables.size(), 3u);
    EXPECT_EQ(game.Variables[0].Type, ArticyVariableType::Boolean);
    EXPECT_EQ(game.Variables[0].Description, "Met the hunter");
    EXPECT_EQ(game.Variables[1].Type, ArticyVariableType::Integer);
    EXPECT_EQ(game.Variables[1].DefaultValue, "3");
    EXPECT_EQ(game.Variables[2].Type, ArticyVariableType::String);

    const ArticyDialogue& meeting = *model->Dialogues.Find("d-meet");
    // The order of the references counts here: the comparison fails if the player does not come
    // first.
    EXPECT_EQ(meeting.References, (std::vector<std::string>{"e-player", "e-hunter"}));
    ASSERT_EQ(meeting.Pins.size(), 2u);
    EXPECT_EQ(meeting.Pins[1].Semantic, ArticyPinSemantic::Output);
    EXPECT_EQ(meeting.Position, engine::Vector2(10, 20));
    const ArticyDialogueFragment& greet = *model->DialogueFragments.Find("f-greet");
    EXPECT_EQ(greet.DisplayName.Texts, (std::vector<std::pair<std::string, std::string>>{{"", "Greeting"}}));
    EXPECT_EQ(Text(greet.Text, "de"), "Hallo, Fremder.");
    EXPECT_EQ(greet.MenuText.DefaultText(), "Hi");
    EXPECT_EQ(greet.StageDirections.DefaultText(), "Wave()");
    EXPECT_EQ(greet.SpeakerId, "e-hunter");
    EXPECT_EQ(greet.Pins.at(1).Expression, "Game.met = true");
    EXPECT_EQ(greet.Position, engine::Vector2(100.5f, -40));
    const ArticyCondition& rich = *model->Conditions.Find("c-rich");
    EXPECT_EQ(rich.Expression, "Game.coins >= 5 && Game.met");
    // The third pin has index 1, so a pin's index is not its position in the list.
    EXPECT_EQ(rich.Pins.at(2).Index, 1);
    EXPECT_EQ(rich.Position, engine::Vector2(200, 0));
    EXPECT_EQ(model->Instructions.Find("i-pay")->Expression, "Game.coins += 5");
    EXPECT_EQ(model->Hubs.Find("h-back")->Position, engine::Vector2(400, 100));
    const ArticyJump& again = *model->Jumps.Find("j-again");
    // A jump keeps both the node and the pin it leads to, so a target with several pins stays
    // unambiguous.
    EXPECT_EQ(again.Target.NodeId, "c-rich");
    EXPECT_EQ(again.Target.PinId, "c-in");
    EXPECT_EQ(again.DisplayName.DefaultText(), "Again");
    EXPECT_EQ(model->Connections.size(), 7u);
    EXPECT_EQ(model->Connections.Find("k1")->Color, "#FF000000");
    EXPECT_EQ(model->Connections.Find("k2")->Color, "#FF000000");  // from an element as well
    EXPECT_EQ(model->Connections.Find("k3")->Source.PinId, "c-yes");

    // The tree keeps nodes whose type the model does not tell apart and marks them Other. The zone
    // is the third child for that reason; dropping it would leave two.
    const ArticyHierarchyNode& root = *model->Hierarchy.Root;
    EXPECT_EQ(root.Id, "root");
    EXPECT_EQ(root.Type, ArticyNodeType::Other);
    ASSERT_EQ(root.Children.size(), 3u);
    EXPECT_EQ(root.Children[1].Type, ArticyNodeType::Dialogue);
    EXPECT_EQ(root.Children[1].Children.at(1).Type, ArticyNodeType::Condition);
    EXPECT_EQ(root.Children[2].Type, ArticyNodeType::Other);  // a zone
    EXPECT_TRUE(root.Children[2].Children.empty());
}

TEST_F(ArticyLoaders, Enumerations24FollowTheSettingsModes) {
    // Mood is defined twice with different names for the value 1, and "Angry" in the results shows
    // that the first definition counts. The entity has three enumerations: Mood with a definition,
    // Size without one, and one without a name.
    const std::string text = Export("2.4", R"(
<EnumerationPropertyDefinition><TechnicalName>Mood</TechnicalName>
  <Values><EnumValue Value="1" DisplayName="Angry"/></Values></EnumerationPropertyDefinition>
<EnumerationPropertyDefinition><TechnicalName>Mood</TechnicalName>
  <Values><EnumValue Value="1" DisplayName="Later"/></Values></EnumerationPropertyDefinition>
<Entity Id="e"><Features><Feature><Properties>
  <Enum Name="Mood">1</Enum><Enum Name="Size">3</Enum><Enum>1</Enum>
</Properties></Feature></Features></Entity>)");
    // A case joins the general choice with the mode set for Mood alone. Mode 0 follows the general
    // choice, 1 forces the number and 2 forces the display name. So {true, 1} gives "1" as a
    // Number although enumerations are text in general, and {false, 2} gives "Angry" although they
    // are not.
    struct Case {
        bool enumsAsText;
        int mode;
        ExpectedField mood;
    };
    const Case cases[] = {
        {false, 2, {"Mood", "Angry", FieldType::Text}},
        {true, 1, {"Mood", "1", FieldType::Number}},
        {true, 0, {"Mood", "Angry", FieldType::Text}},
        {false, 0, {"Mood", "1", FieldType::Number}},
    };
    for (const Case& c : cases) {
        // The settings are new for each case because loading adds to them; kept between cases,
        // they would carry over Mood's mode and the Size entry.
        ArticyImportSettings settings;
        settings.EnumsAsTextMode = c.enumsAsText ? 1 : 0;
        // Asking for the setting by name also puts it into the list. Mood is therefore the first
        // entry before the load starts, and Size, met while loading, becomes the second.
        settings.ObjectSettings->GetPropertySetting("Mood")->Mode = c.mode;
        const auto model = ArticySchemaLoader::LoadWithSettings(text, settings);
        ASSERT_TRUE(model);
        const std::vector<ExpectedField> fields = FieldsOf(model->Entities.Find("e")->Features);
        ASSERT_EQ(fields.size(), 3u);
        EXPECT_EQ(fields[0].value, c.mood.value) << c.mode;
        EXPECT_EQ(fields[0].type, c.mood.type) << c.mode;
        // A number without a display name is its number; a nameless enumeration stays a number.
        EXPECT_EQ(fields[1].value, "3");
        // Size has mode 0, so only the general choice decides its type. Its value is "3" either
        // way, because no definition gives a name for it.
        EXPECT_EQ(fields[1].type, c.enumsAsText ? FieldType::Text : FieldType::Number);
        EXPECT_EQ(fields[2].type, FieldType::Number);
        // Every named enumeration met is in the settings; new ones with mode 0.
        ASSERT_EQ(settings.ObjectSettings->PropertySettingsList.size(), 2u);
        EXPECT_EQ(settings.ObjectSettings->PropertySettingsList[1]->Name, "Size");
        EXPECT_EQ(settings.ObjectSettings->PropertySettingsList[1]->Mode, 0);
    }
    EXPECT_TRUE(Articy24Loader::EnumsAsText() == false);  // the last conversion's choice stays
    // The export that a load works on is dropped at its end, while the choice for enumerations
    // stays until the next load sets it.
    EXPECT_EQ(Articy24Loader::CurrentExport(), nullptr);
}

TEST_F(ArticyLoaders, NamedReferences24KeepTheIdOutsideMode0) {
    // Three references that differ in their target: a location with a display name, a spot that
    // exists but has none, and an id that belongs to nothing.
    const std::string text = Export("2.4", R"(
<Location Id="l"><DisplayName><LocalizedString Language="">Cabin</LocalizedString></DisplayName></Location>
<Spot Id="s"/>
<Entity Id="e"><Features><Feature><Properties>
  <NamedReference Name="Home" TargetId="l"/><NamedReference Name="Spot" TargetId="s"/>
  <NamedReference Name="Lost" TargetId="x"/>
</Properties></Feature></Features></Entity>)");
    for (int mode : {0, 1, 2}) {
        ArticyImportSettings settings;
        settings.ReferenceMode = mode;
        const auto model = ArticySchemaLoader::LoadWithSettings(text, settings);
        ASSERT_TRUE(model);
        const std::vector<ExpectedField> fields = FieldsOf(model->Entities.Find("e")->Features);
        ASSERT_EQ(fields.size(), 3u);
        // Mode 0 puts in the target's display name, the other modes its id. Mode 0 therefore
        // yields an empty value for the nameless spot but still "x" for the unknown target: the id
        // is the fallback for a missing object, not for a missing name.
        EXPECT_EQ(fields[0].value, mode == 0 ? "Cabin" : "l") << mode;
        EXPECT_EQ(fields[1].value, mode == 0 ? "" : "s") << mode;  // a spot without a display name
        EXPECT_EQ(fields[2].value, "x") << mode;
    }
}

TEST_F(ArticyLoaders, UnknownVariableTypesAndPinSemanticsFallBackWithOneWarningEach) {
    // The records are built by hand because text cannot carry these values this far: reading XML
    // already refuses a pin semantic it does not know. Here the numbers 5 for the variable's type
    // and 7 for the pin's semantic reach Convert directly.
    Articy24Export exported;
    Articy24Content& content = exported.Content.emplace();
    Articy24VariableSet set;
    set.Id = "vs";
    set.Variables.emplace().Items.emplace().push_back({std::string("v"), std::nullopt, 5, std::string("1")});
    Articy24Hub hub;
    hub.Id = "h";
    hub.Pins.emplace().Items.emplace().push_back({std::nullopt, std::string("p"), 0, 7});
    // The first item is an empty alternative, which Convert has to pass over without failing or
    // adding an object.
    content.Items.emplace() = {std::monostate{}, set, hub};
    engine::LogCapture log;
    const auto model = Articy24Loader::Convert(&exported, true, nullptr);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->VariableSets.Find("vs")->Variables.at(0).Type, ArticyVariableType::Boolean);
    EXPECT_EQ(model->Hubs.Find("h")->Pins.at(0).Semantic, ArticyPinSemantic::Input);
    // One warning for the type and one for the semantic. Each names the number it met, which is
    // what the two checks after this look for.
    EXPECT_EQ(log.count(engine::LogType::Warning), 2);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "5"));
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "7"));
    // Without a hierarchy the root is the empty Other node; without content there is no model.
    EXPECT_EQ(model->Hierarchy.Root->Id, "");
    EXPECT_EQ(model->Hierarchy.Root->Type, ArticyNodeType::Other);
    // Here the content is still present but its list is gone, and that is enough for Convert to
    // return null.
    exported.Content->Items.reset();
    EXPECT_EQ(Articy24Loader::Convert(&exported, true, nullptr), nullptr);
}

// Every content element name gives one entry of its record type, in document order.
template <class Schema, class Names, class Loader>
void ExpectEveryContentName(std::string_view version) {
    std::string content;
    // Each element uses its own name as its id. This keeps the ids distinct, which matters because
    // an id used twice is refused.
    for (std::string_view name : Names::ContentElements)
        content += "<" + std::string(name) + " Id=\"" + std::string(name) + "\"/>\n";
    // An element that is in no list of names must leave no entry, so the size check below fails if
    // it is stored.
    content += "<Unknown Id=\"u\"/>";
    const auto exported = Loader::Deserialize(Export(version, content));
    // A failed assertion returns from this helper only, so the checks for the other versions still
    // run.
    ASSERT_TRUE(exported.Content && exported.Content->Items);
    const auto& items = *exported.Content->Items;
    ASSERT_EQ(items.size(), Names::ContentElements.size());
    ASSERT_EQ(exported.Content->ItemsElementName.size(), items.size());
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The content was written in the order of the name list, so this holds only while the
        // enumeration's values follow that list: the name at index 3 has to be read as the
        // enumerator with value 3.
        EXPECT_EQ(static_cast<std::size_t>(exported.Content->ItemsElementName[i]), i);
        const std::string_view name = Names::ContentElements[i];
        // Items and ItemsElementName run in parallel. Several names share the folder record, so
        // the variant alone cannot say which element was read, and the name at the same index has
        // to.
        const bool folder = std::holds_alternative<typename Schema::Folder>(items[i]);
        const bool userFolder = std::holds_alternative<typename Schema::UserFolder>(items[i]);
        EXPECT_EQ(userFolder, name.ends_with("UserFolder")) << name;
        if (name == "Entity") {
            EXPECT_TRUE(std::holds_alternative<typename Schema::Entity>(items[i]));
        }
        // Only these three names are checked to be folders. A wrong record type for another name
        // shows up here only if it is confused with a user folder or is the entity's.
        if (name == "Flow" || name == "Stories" || name == "Assets") {
            EXPECT_TRUE(folder) << name;
        }
    }
}

// Gives one version's record types common names, so that ExpectEveryContentName can be written
// once for all three versions. Its user folder must be a type of its own, since the check tells it
// from the plain folder by type.
struct Schema24 {
    using Folder = Articy24Folder;
    using UserFolder = Articy24UserFolder;
    using Entity = Articy24Entity;
};
struct Schema22 {
    using Folder = Articy22Folder;
    using UserFolder = Articy22UserFolder;
    using Entity = Articy22Entity;
};
struct Schema14 {
    using Folder = Articy14Folder;
    using UserFolder = Articy14UserFolder;
    using Entity = Articy14Entity;
};

TEST_F(ArticyLoaders, EveryContentElementNameIsReadInOrder) {
    ExpectEveryContentName<Schema24, Articy24Names, Articy24Loader>("2.4");
    ExpectEveryContentName<Schema22, Articy22Names, Articy22Loader>("2.2");
    ExpectEveryContentName<Schema14, Articy14Names, Articy14Loader>("1.4");
}

// --- 2.2 ---------------------------------------------------------------------------------------

TEST_F(ArticyLoaders, The22SampleKeepsNumbersIdsAndZeroPositions) {
    // Set up before the load, because the reference list of the hunter has to be the only thing
    // that warns.
    engine::LogCapture log;
    const auto model = Articy22Loader::Load(Sample("2.2"), kUtf8, "sample.xml");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Project.Name, "Frost Valley");
    EXPECT_EQ(model->Project.ExportToolVersion, "2.2.3");
    // The assets do not enter the model, yet the next entity has its preview path. The loader
    // looks the file up among the records it has read and stores only the result.
    EXPECT_TRUE(model->Assets.empty());
    const ArticyEntity& hunter = *model->Entities.Find("e-hunter");
    EXPECT_EQ(hunter.PreviewImage, "Assets/hunter.png");  // the first of two assets of that id
    // The same properties as in 2.4 with less resolved: Mood and Rank stay numbers, and Home holds
    // the id l-cabin where the 2.4 sample gives Cabin. Motto is still split by language into two
    // fields.
    ExpectFields(hunter.Features, {{"IsNPC", "True", FieldType::Boolean},
                                   {"Brave", "False", FieldType::Boolean},
                                   {"Mood", "1", FieldType::Number},
                                   {"Rank", "3", FieldType::Number},
                                   {"Motto", "Keep warm.", FieldType::Text},
                                   {"Motto de", "Bleib warm.", FieldType::Localization},
                                   {"Home", "l-cabin", FieldType::Text},
                                   {"Line", "f-greet", FieldType::Text},
                                   {"Lost", "nowhere", FieldType::Text},
                                   {"Age", "61", FieldType::Number},
                                   {"Nickname", "Old Bear", FieldType::Text}});
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);  // the reference list
    // Only the number decides a quest state: 3 is success.
    ExpectFields(model->Entities.Find("e-quest")->Features,
                 {{"IsQuest", "True", FieldType::Boolean},
                  {"State", QuestLog::StateToString(QuestState::Success), FieldType::Text}});
    EXPECT_EQ(model->Entities.Find("e-lantern")->PreviewImage, "");

    EXPECT_TRUE(model->FlowFragments.Find("ff-act")->Pins.empty());  // no pins element
    EXPECT_TRUE(model->Hubs.Find("h-back")->Pins.empty());           // an empty one
    // The 2.4 sample has this dialogue at (10, 20); the 2.2 loader leaves the vector at its
    // default.
    EXPECT_EQ(model->Dialogues.Find("d-meet")->Position, engine::Vector2());
    EXPECT_EQ(model->DialogueFragments.Find("f-greet")->DisplayName.DefaultText(), "Greeting");
    EXPECT_EQ(model->Conditions.Find("c-rich")->Expression, "Game.coins >= 5 && Game.met");
    const ArticyVariableSet& game = *model->VariableSets.Find("vs-game");
    ASSERT_EQ(game.Variables.size(), 2u);
    EXPECT_EQ(game.Variables[1].Type, ArticyVariableType::Integer);
    EXPECT_EQ(game.Variables[0].Description, "");
    const ArticyHierarchyNode& root = *model->Hierarchy.Root;
    ASSERT_EQ(root.Children.size(), 3u);
    // The dialogue lies one level deeper here, inside a flow fragment. The database test at the
    // end relies on this when it expects the title "Act One/Meeting".
    EXPECT_EQ(root.Children[1].Type, ArticyNodeType::FlowFragment);
    EXPECT_EQ(root.Children[1].Children.at(0).Type, ArticyNodeType::Dialogue);
    EXPECT_EQ(root.Children[2].Type, ArticyNodeType::Other);  // Zone

    // The records as read: a missing pins element is none, an empty one has no list.
    const Articy22Export exported = Articy22Loader::Deserialize(Sample("2.2"));
    ASSERT_TRUE(exported.Content && exported.Content->Items);
    EXPECT_EQ(exported.Content->Items->size(), exported.Content->ItemsElementName.size());
    EXPECT_EQ(exported.Content->ItemsElementName.at(2), Articy22ContentElement::Flow);
    EXPECT_TRUE(std::holds_alternative<Articy22Folder>(exported.Content->Items->at(2)));
    for (const Articy22ContentItem& item : *exported.Content->Items) {
        if (const auto* fragment = std::get_if<Articy22FlowFragment>(&item)) {
            EXPECT_FALSE(fragment->Pins);
        }
        if (const auto* hub = std::get_if<Articy22Hub>(&item)) {
            // The pins element is there, so the outer optional is set, while its list is not. Code
            // that reads pins has to test both levels before it uses the list.
            EXPECT_TRUE(hub->Pins && !hub->Pins->Items);
        }
    }
}

TEST_F(ArticyLoaders, Booleans22AreTrueOnlyForOne) {
    // Only the text "1" counts as true, so "true" becomes False, as do "0" and an empty element.
    // Each case has an export of its own with a single Boolean property.
    for (const auto& [text, expected] : std::vector<std::pair<std::string, std::string>>{
             {"1", "True"}, {"true", "False"}, {"0", "False"}, {"", "False"}}) {
        const auto model = Articy22Loader::Load(
            Export("2.2", "<Location Id=\"l\"><Features><Feature><Properties><Boolean Name=\"B\">" + text +
                              "</Boolean></Properties></Feature></Features></Location>"),
            kUtf8);
        ExpectFields(model->Locations.Find("l")->Features, {{"B", expected, FieldType::Boolean}});
    }
    // A content of folders only: empty maps, the root's texts and the tree.
    const auto folders = Articy22Loader::Load(Export("2.2", "<Entities/><Features/>"), kUtf8);
    ASSERT_TRUE(folders);
    EXPECT_TRUE(folders->Entities.empty());
    EXPECT_EQ(folders->Project.ExportTool, "T");
    EXPECT_EQ(folders->Project.ExportTime, engine::DateTime().ToString());
    EXPECT_EQ(folders->Hierarchy.Root->Id, "root");
    // A hierarchy without its root node gives the empty Other root.
    const auto rootless = Articy22Loader::Load(Export("2.2", "<Entities/>", "<Hierarchy/>"), kUtf8);
    EXPECT_EQ(rootless->Hierarchy.Root->Id, "");
    EXPECT_TRUE(rootless->Hierarchy.Root->Children.empty());
    EXPECT_EQ(Articy22Loader::Load(Export("2.2", ""), kUtf8), nullptr);  // content without objects
}

// --- 1.4 ---------------------------------------------------------------------------------------

TEST_F(ArticyLoaders, The14SampleLeavesFeaturesPositionsAndColoursEmpty) {
    const auto model = Articy14Loader::Load(Sample("1.4"), kUtf8, "sample.xml");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Project.Name, "Frost Valley");
    // The first checks after the project name are about what does not arrive from this version:
    // the model has the maps, but they stay empty.
    EXPECT_TRUE(model->Assets.empty());
    EXPECT_TRUE(model->Conditions.empty());
    EXPECT_TRUE(model->Instructions.empty());
    EXPECT_TRUE(model->VariableSets.empty());
    EXPECT_EQ(model->Entities.Find("e-hunter")->PreviewImage, "Assets/hunter.png");  // the first of two
    EXPECT_EQ(model->Entities.Find("e-lantern")->PreviewImage, "");                  // no such asset
    // Without features there is nothing that marks an entity as a player, an item or a quest. That
    // is why the conversion later turns all four entities of this sample into actors.
    EXPECT_TRUE(model->Entities.Find("e-hunter")->Features.Items.empty());
    EXPECT_EQ(model->Entities.Find("e-hunter")->DisplayName.DefaultText(), "Hunter");
    // The colour stays empty for each connection, where the 2.4 sample gives #FF000000 for the
    // ones checked.
    for (const auto& [id, connection] : model->Connections) EXPECT_EQ(connection.Color, "") << id;
    const ArticyDialogueFragment& greet = *model->DialogueFragments.Find("f-greet");
    EXPECT_EQ(greet.DisplayName.Texts, (std::vector<std::pair<std::string, std::string>>{{"", "Greeting"}}));
    EXPECT_EQ(Text(greet.Text, "de"), "Hallo, Fremder.");
    EXPECT_EQ(greet.SpeakerId, "e-hunter");
    EXPECT_EQ(greet.Position, engine::Vector2());
    EXPECT_EQ(model->Dialogues.Find("d-meet")->References.size(), 2u);
    EXPECT_EQ(model->FlowFragments.Find("ff-act")->Pins.size(), 1u);
    // The jump leads straight to the fragment, since the model of this sample has no conditions.
    EXPECT_EQ(model->Jumps.Find("j-again")->Target.NodeId, "f-greet");
    const ArticyHierarchyNode& root = *model->Hierarchy.Root;
    ASSERT_EQ(root.Children.size(), 3u);
    EXPECT_EQ(root.Children[1].Type, ArticyNodeType::Dialogue);
    EXPECT_EQ(root.Children[1].Children.at(0).Type, ArticyNodeType::DialogueFragment);
    EXPECT_EQ(root.Children[2].Type, ArticyNodeType::Other);  // a flow fragment
}

// --- Faults ------------------------------------------------------------------------------------

TEST_F(ArticyLoaders, MalformedExportsAreRefusedWithFileLineAndReason) {
    const std::string sample = Sample("2.4");
    // The expected text is only the start of the message, so the rest may change freely. For the
    // truncated sample it stops before the line number, which depends on where half of the file
    // ends.
    struct Case {
        std::string name;
        std::string text;
        std::string message;  // the start of what()
    };
    const Case cases[] = {
        {"truncated", sample.substr(0, sample.size() / 2), "bad.xml: line "},
        {"wrong namespace",
         "<?xml version=\"1.0\"?>\n<Export xmlns=\"http://x.example/schemas/articydraft/2.4/Other.xsd\">\n"
         "<!-- articydraft/2.4/ --></Export>",
         "bad.xml: line 2: the root element Export is in the namespace"},
        {"duplicate id", Export("2.4", "<Hub Id=\"h\"/>\n<Hub Id=\"h\"/>"),
         "bad.xml: line 5: the id 'h' is used twice"},
        {"missing id", Export("2.4", "<Hub/>"), "bad.xml: line 4: an object without an id"},
        {"string without language",
         Export("2.4", "<Hub Id=\"h\"><Text>\n<LocalizedString>x</LocalizedString></Text></Hub>"),
         "bad.xml: line 5: a LocalizedString without a language code"},
        {"language twice",
         Export("2.4",
                "<Hub Id=\"h\"><Text><LocalizedString Language=\"de\">x</LocalizedString>\n"
                "<LocalizedString Language=\"de\">y</LocalizedString></Text></Hub>"),
         "bad.xml: line 5: the language code 'de' is used twice"},
        {"unknown pin semantic", Export("2.4", "<Hub Id=\"h\"><Pins><Pin Semantic=\"Sideways\"/></Pins></Hub>"),
         "bad.xml: line 4: Semantic of Pin: 'Sideways' is none of Input, Output"},
        {"text variable in 2.2",
         Export("2.2",
                "<VariableSet Id=\"v\"><Variables><Variable>\n<Type>String</Type></Variable></Variables>"
                "</VariableSet>"),
         "bad.xml: line 5: Type of Variable: 'String' is none of Boolean, Integer"},
        {"bad time",
         "<Export xmlns=\"http://x.example/schemas/articydraft/2.4/XmlContentExport_FullProject.xsd\"\n"
         "CreatedOn=\"yesterday\"><Content><Hub Id=\"h\"/></Content></Export>",
         "bad.xml: line 1: attribute CreatedOn of Export: 'yesterday' is not a date and time"},
        {"2.2 without hierarchy", Export("2.2", "<Hub Id=\"h\"/>", ""), "bad.xml: the export has no Hierarchy"},
        {"1.4 without hierarchy", Export("1.4", "<Hub Id=\"h\"/>", ""), "bad.xml: the export has no Hierarchy"},
    };
    for (const Case& c : cases) {
        // A case that throws nothing is recorded as a failure without ending the test, so the
        // remaining cases still run. Exceptions of other types are not caught and fail the test.
        try {
            ArticyImport::ConvertToDatabase(c.text, nullptr, nullptr, "bad.xml");
            ADD_FAILURE() << c.name << ": no error";
        } catch (const ImportError& error) {
            EXPECT_EQ(std::string(error.what()).substr(0, c.message.size()), c.message)
                << c.name << ": " << error.what();
        }
    }
    // The refusals must not leave half-made databases registered, and this covers all cases of the
    // loop together.
    EXPECT_TRUE(engine::Object::FindObjectsOfType<DialogueDatabase>().empty());
}

TEST_F(ArticyLoaders, DeepHierarchiesAreReadWithoutRecursionUpToTheirLimit) {
    constexpr int kDepth = 10000;
    auto nested = [](int depth) {
        std::string nodes;
        for (int i = 0; i < depth; ++i) nodes += "<Node Id=\"n" + std::to_string(i) + "\" Type=\"Hub\">\n";
        for (int i = 0; i < depth; ++i) nodes += "</Node>";
        return Export("2.4", "<Entities/>", "<Hierarchy>\n" + nodes + "</Hierarchy>");
    };
    const auto model = Articy24Loader::Load(nested(kDepth), kUtf8, true, nullptr);
    ASSERT_TRUE(model);
    const ArticyHierarchyNode* node = model->Hierarchy.Root.get();
    // Counting starts at 1 because the root, n0, is a level itself. With 10000 nodes the walk ends
    // at n9999 with depth 10000, exactly the limit. It is a loop because a recursive walk would
    // need one call frame for each level.
    int depth = 1;
    while (!node->Children.empty()) {
        node = &node->Children.front();
        ++depth;
    }
    EXPECT_EQ(depth, kDepth);
    EXPECT_EQ(node->Id, "n" + std::to_string(kDepth - 1));
    // One level more is refused at the node that goes too deep (node i stands on line 7 + i).
    try {
        Articy24Loader::Load(nested(kDepth + 1), kUtf8, true, nullptr, "deep.xml");
        ADD_FAILURE() << "no error";
    } catch (const ImportError& error) {
        // The whole message is compared here. Node n10000 is the first one too deep, and its line
        // is 7 + 10000 = 10007.
        EXPECT_EQ(std::string(error.what()),
                  "deep.xml: line " + std::to_string(7 + kDepth) + ": the object tree is deeper than 10000 levels");
    }
}

// --- End to end --------------------------------------------------------------------------------

TEST_F(ArticyLoaders, The24SampleBecomesADatabaseWhoseLuaRuns) {
    DialogueDatabase* database = ArticyImport::ConvertFileToDatabase(kData / "articy_2_4_sample.xml", nullptr, nullptr);
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->author, "Writer's Tool 2.4.6");
    // The four entities of the sample are split up: two become actors, and two go into the items
    // list. The quest is among the items but answers false to IsItem.
    ASSERT_EQ(database->actors.size(), 2u);
    EXPECT_EQ(database->actors[0]->Name(), "Player");
    EXPECT_TRUE(database->actors[0]->IsPlayer());
    EXPECT_EQ(database->actors[1]->Name(), "Hunter");
    EXPECT_FALSE(database->actors[1]->IsPlayer());
    ASSERT_EQ(database->items.size(), 2u);
    EXPECT_EQ(database->items[0]->Name(), "Lantern");
    EXPECT_TRUE(database->items[0]->IsItem());
    EXPECT_EQ(database->items[1]->Name(), "Find the lantern");
    EXPECT_FALSE(database->items[1]->IsItem());
    EXPECT_EQ(Field::LookupValue(database->items[1]->fields, "State"), QuestLog::StateToString(QuestState::Active));
    ASSERT_EQ(database->locations.size(), 1u);
    EXPECT_EQ(database->locations[0]->Name(), "Cabin");
    ASSERT_EQ(database->variables.size(), 3u);
    EXPECT_EQ(database->variables[1]->Name(), "Game.coins");

    ASSERT_EQ(database->conversations.size(), 1u);
    const Conversation& meeting = *database->conversations[0];
    EXPECT_EQ(meeting.Title(), "Meeting");
    // Titles and links are gathered in the order of the entries, and in this conversation an
    // entry's position is also its id. The numbers in the expected links can therefore be read as
    // indexes into the expected titles.
    std::vector<std::string> titles;
    std::vector<std::vector<int>> links;
    for (const auto& entry : meeting.dialogueEntries) {
        titles.push_back(entry->Title().value_or(""));
        links.emplace_back();
        for (const Link& link : entry->outgoingLinks) links.back().push_back(link.destinationDialogueID);
    }
    EXPECT_EQ(titles, (std::vector<std::string>{"START", "input", "output", "Greeting", "Game.coins >= 5 && Game.met",
                                                "Game.coins >= 5 && Game.met", "Game.coins >= 5 && Game.met (false)",
                                                "Rich", "Game.coins += 5", "Back", "Again"}));
    // Read as a path: START (0) goes to input (1), to Greeting (3) and to the condition (4), which
    // branches to its true entry (5) and its false entry (6). 5 leads over Rich (7) to output (2).
    // 6 leads over the payment (8) and Back (9) to the jump (10), which returns to the condition
    // at 4.
    EXPECT_EQ(links, (std::vector<std::vector<int>>{{1}, {3}, {}, {4}, {5, 6}, {7}, {8}, {2}, {9}, {10}, {4}}));
    const DialogueEntry& greeting = *meeting.dialogueEntries[3];
    EXPECT_EQ(greeting.DialogueText(), "Hello, stranger.");
    EXPECT_EQ(greeting.MenuText(), "Hi");
    // The speaker is the hunter, second in the actors list: the id is 2 while the list index is 1.
    EXPECT_EQ(greeting.ActorID(), 2);

    // The conditions and scripts run against the database's variables in the Lua tables.
    DialogueLua::InitializeTables();
    DialogueLua::AddToTables(database, {});
    const std::string& rich = meeting.dialogueEntries[5]->condition;
    const std::string& poor = meeting.dialogueEntries[6]->condition;
    // Coins start at 3, so Game.coins >= 5 fails and only the false branch is open.
    EXPECT_FALSE(Lua::IsTrue(rich, false, true));
    EXPECT_TRUE(Lua::IsTrue(poor, false, true));
    Lua::Run(greeting.script, false, true);
    // The rich condition needs enough coins and Game.met, so it holds afterwards only if the
    // greeting's script has set the flag and this one has raised the coins. The false branch has
    // to close at the same time.
    Lua::Run(meeting.dialogueEntries[8]->script, false, true);  // coins 3 + 5
    EXPECT_TRUE(Lua::IsTrue(rich, false, true));
    EXPECT_FALSE(Lua::IsTrue(poor, false, true));
    EXPECT_TRUE(Lua::IsTrue("Variable[\"Game.coins\"] == 8", false, true));

    // Serialising, parsing and serialising again must give the same text, which shows that nothing
    // the file format writes is lost or changed by reading it back.
    const std::string json = DialogueDatabaseFile::Serialize(*database);
    EXPECT_EQ(DialogueDatabaseFile::Serialize(*DialogueDatabaseFile::Parse(json, "articy.json")), json);
    engine::Object::DestroyImmediate(database);
}

TEST_F(ArticyLoaders, The14And22SamplesBecomeDatabasesToo) {
    for (std::string_view version : {"1.4", "2.2"}) {
        DialogueDatabase* database = ArticyImport::ConvertToDatabase(Sample(version), nullptr, nullptr);
        ASSERT_NE(database, nullptr) << version;
        // In 2.2 the features sort the entities, which leaves two actors. In 1.4 nothing sorts
        // them and all four are actors.
        EXPECT_EQ(database->actors.size(), version == "1.4" ? 4u : 2u) << version;  // 1.4 has no marker features
        ASSERT_EQ(database->conversations.size(), 1u) << version;
        const Conversation& meeting = *database->conversations[0];
        // The title carries the path of the flow fragments around the dialogue. The 2.2 sample
        // nests it in one, while in 1.4 it lies directly under the root and has its plain name.
        EXPECT_EQ(meeting.Title(), version == "2.2" ? "Act One/Meeting" : "Meeting");
        EXPECT_EQ(meeting.dialogueEntries.at(3)->DialogueText(), "Hello, stranger.") << version;
        engine::Object::DestroyImmediate(database);
    }
}

}  // namespace
}  // namespace dialogue

namespace dialogue {
namespace {

TEST_F(ArticyLoaders, AnExportInUtf16OrUtf32WithItsMarkImportsAsInUtf8) {
    const std::string utf8 = Sample("2.4");
    DialogueDatabase* plain = ArticyImport::ConvertToDatabase(utf8, nullptr, nullptr);
    ASSERT_TRUE(plain);
    // The serialised text is the reference for both encodings. It is a string of its own, so the
    // database can go before the others are made.
    const std::string expected = DialogueDatabaseFile::Serialize(*plain);
    engine::Object::DestroyImmediate(plain);
    // Both encodings are built from the same UTF-16 units, so each input holds the characters of
    // the UTF-8 sample.
    const std::u16string units = engine::Utf8ToUtf16(utf8);
    for (const bool wide : {false, true}) {
        SCOPED_TRACE(wide ? "UTF-32BE" : "UTF-16LE");
        // The byte order mark comes first. The UTF-32 mark begins with zero bytes, so its length
        // is given explicitly; without it the string would end at the first zero and be empty.
        std::string bytes = wide ? std::string("\0\0\xFE\xFF", 4) : std::string("\xFF\xFE");
        for (std::size_t i = 0; i < units.size(); ++i) {
            char32_t c = units[i];
            // UTF-32 has no surrogates, so a high unit is joined with the low unit after it, and
            // the increment skips that low unit. For D83D DE00 this gives 0x10000 + (0x3D << 10) +
            // 0x200 = 0x1F600. It relies on each high unit being followed by a low one.
            if (wide && c >= 0xD800 && c <= 0xDBFF) c = 0x10000 + ((c - 0xD800) << 10) + (units[++i] - 0xDC00);
            // UTF-32BE takes the four bytes from the highest down, UTF-16LE the low byte first:
            // the letter ä, U+00E4, becomes 00 00 00 E4 or E4 00. In UTF-16 surrogates are written
            // as they are, one unit at a time.
            if (wide)
                for (int shift : {24, 16, 8, 0}) bytes += static_cast<char>((c >> shift) & 0xFF);
            else
                bytes.append({static_cast<char>(c & 0xFF), static_cast<char>(c >> 8)});
        }
        DialogueDatabase* decoded = ArticyImport::ConvertToDatabase(bytes, nullptr, nullptr);
        ASSERT_TRUE(decoded);
        EXPECT_EQ(DialogueDatabaseFile::Serialize(*decoded), expected);
        engine::Object::DestroyImmediate(decoded);
    }
}

TEST_F(ArticyLoaders, AHierarchyDeeperThanTheConversionWalksFailsTheImport) {
    // A dialogue holding nodes nested 1000 deep; node i stands on line 9 + i, at depth i + 2.
    std::string nodes = "<Node Id=\"root\" Type=\"Project\">\n<Node Id=\"d\" Type=\"Dialogue\">\n";
    // The nesting stays far below the 10000 levels that the loader accepts, so the export is read
    // and the refusal has to come from the conversion.
    for (int i = 0; i < 1000; ++i) nodes += "<Node Id=\"n" + std::to_string(i) + "\" Type=\"Hub\">\n";
    for (int i = 0; i < 1000; ++i) nodes += "</Node>";
    // The loop above closed only the numbered nodes; the two end tags added here close the
    // dialogue and the root.
    const std::string xml = Export("2.4", "<Dialogue Id=\"d\"/>", "<Hierarchy>\n" + nodes + "</Node></Node></Hierarchy>");
    try {
        ArticyImport::ConvertToDatabase(xml, nullptr, nullptr, "deep.xml");
        ADD_FAILURE() << "imported";
    } catch (const ImportError& error) {
        // By the depth given above, n998 lies at 1000 and is still allowed, while n999 lies at
        // 1001 and is the first refused. Its line is 9 + 999 = 1008.
        const std::string expected = "deep.xml: line 1008: the node n999 lies deeper than 1000 levels";
        EXPECT_EQ(std::string(error.what()).substr(0, expected.size()), expected);
    }
    // The error comes after loading has succeeded, so this checks that a conversion stopped on the
    // way leaves no database registered.
    EXPECT_TRUE(engine::Object::FindObjectsOfType<DialogueDatabase>().empty());
}

}  // namespace
}  // namespace dialogue
