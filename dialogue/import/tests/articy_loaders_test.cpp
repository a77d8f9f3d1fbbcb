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

namespace dialogue {
namespace {

const std::filesystem::path kData = DIALOGUE_IMPORT_TEST_DATA_DIR;
const TextEncoding kUtf8 = EncodingTypeTools::GetEncoding(EncodingType::UTF8);

// articy_<major>_<minor>_sample.xml
std::string Sample(std::string_view version) {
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

std::vector<ExpectedField> FieldsOf(const ArticyFeatures& features) {
    std::vector<ExpectedField> fields;
    for (const ArticyFeature& feature : features.Items)
        for (const ArticyProperty& property : feature.Properties)
            for (const Field& field : property.Fields)
                fields.push_back({field.title, field.value.value_or("<none>"), field.type});
    return fields;
}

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
    for (std::string_view version : {"1.4", "2.2", "2.4"}) {
        const std::string sample = Sample(version);
        EXPECT_EQ(Articy24Loader::IsSchema(sample), version == "2.4") << version;
        EXPECT_EQ(Articy22Loader::IsSchema(sample), version == "2.2") << version;
        EXPECT_EQ(Articy14Loader::IsSchema(sample), version == "1.4") << version;
    }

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
    engine::LogCapture log;
    const auto model = Articy24Loader::Load(Sample("2.4"), kUtf8, true, nullptr, "sample.xml");
    ASSERT_TRUE(model);
    EXPECT_EQ(model->Project.Name, "Frost Valley");  // the later of two projects
    EXPECT_EQ(model->Project.ExportTool, "Writer's Tool");
    EXPECT_EQ(model->Project.ExportToolVersion, "2.4.6");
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
    EXPECT_EQ(rich.Pins.at(2).Index, 1);
    EXPECT_EQ(rich.Position, engine::Vector2(200, 0));
    EXPECT_EQ(model->Instructions.Find("i-pay")->Expression, "Game.coins += 5");
    EXPECT_EQ(model->Hubs.Find("h-back")->Position, engine::Vector2(400, 100));
    const ArticyJump& again = *model->Jumps.Find("j-again");
    EXPECT_EQ(again.Target.NodeId, "c-rich");
    EXPECT_EQ(again.Target.PinId, "c-in");
    EXPECT_EQ(again.DisplayName.DefaultText(), "Again");
    EXPECT_EQ(model->Connections.size(), 7u);
    EXPECT_EQ(model->Connections.Find("k1")->Color, "#FF000000");
    EXPECT_EQ(model->Connections.Find("k2")->Color, "#FF000000");  // from an element as well
    EXPECT_EQ(model->Connections.Find("k3")->Source.PinId, "c-yes");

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
    const std::string text = Export("2.4", R"(
<EnumerationPropertyDefinition><TechnicalName>Mood</TechnicalName>
  <Values><EnumValue Value="1" DisplayName="Angry"/></Values></EnumerationPropertyDefinition>
<EnumerationPropertyDefinition><TechnicalName>Mood</TechnicalName>
  <Values><EnumValue Value="1" DisplayName="Later"/></Values></EnumerationPropertyDefinition>
<Entity Id="e"><Features><Feature><Properties>
  <Enum Name="Mood">1</Enum><Enum Name="Size">3</Enum><Enum>1</Enum>
</Properties></Feature></Features></Entity>)");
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
        ArticyImportSettings settings;
        settings.EnumsAsTextMode = c.enumsAsText ? 1 : 0;
        settings.ObjectSettings->GetPropertySetting("Mood")->Mode = c.mode;
        const auto model = ArticySchemaLoader::LoadWithSettings(text, settings);
        ASSERT_TRUE(model);
        const std::vector<ExpectedField> fields = FieldsOf(model->Entities.Find("e")->Features);
        ASSERT_EQ(fields.size(), 3u);
        EXPECT_EQ(fields[0].value, c.mood.value) << c.mode;
        EXPECT_EQ(fields[0].type, c.mood.type) << c.mode;
        // A number without a display name is its number; a nameless enumeration stays a number.
        EXPECT_EQ(fields[1].value, "3");
        EXPECT_EQ(fields[1].type, c.enumsAsText ? FieldType::Text : FieldType::Number);
        EXPECT_EQ(fields[2].type, FieldType::Number);
        // Every named enumeration met is in the settings; new ones with mode 0.
        ASSERT_EQ(settings.ObjectSettings->PropertySettingsList.size(), 2u);
        EXPECT_EQ(settings.ObjectSettings->PropertySettingsList[1]->Name, "Size");
        EXPECT_EQ(settings.ObjectSettings->PropertySettingsList[1]->Mode, 0);
    }
    EXPECT_TRUE(Articy24Loader::EnumsAsText() == false);  // the last conversion's choice stays
    EXPECT_EQ(Articy24Loader::CurrentExport(), nullptr);
}

TEST_F(ArticyLoaders, NamedReferences24KeepTheIdOutsideMode0) {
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
        EXPECT_EQ(fields[0].value, mode == 0 ? "Cabin" : "l") << mode;
        EXPECT_EQ(fields[1].value, mode == 0 ? "" : "s") << mode;  // a spot without a display name
        EXPECT_EQ(fields[2].value, "x") << mode;
    }
}

TEST_F(ArticyLoaders, UnknownVariableTypesAndPinSemanticsFallBackWithOneWarningEach) {
    Articy24Export exported;
    Articy24Content& content = exported.Content.emplace();
    Articy24VariableSet set;
    set.Id = "vs";
    set.Variables.emplace().Items.emplace().push_back({std::string("v"), std::nullopt, 5, std::string("1")});
    Articy24Hub hub;
    hub.Id = "h";
    hub.Pins.emplace().Items.emplace().push_back({std::nullopt, std::string("p"), 0, 7});
    content.Items.emplace() = {std::monostate{}, set, hub};
    engine::LogCapture log;
    const auto model = Articy24Loader::Convert(&exported, true, nullptr);
    ASSERT_TRUE(model);
    EXPECT_EQ(model->VariableSets.Find("vs")->Variables.at(0).Type, ArticyVariableType::Boolean);
    EXPECT_EQ(model->Hubs.Find("h")->Pins.at(0).Semantic, ArticyPinSemantic::Input);
    EXPECT_EQ(log.count(engine::LogType::Warning), 2);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "5"));
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "7"));
    // Without a hierarchy the root is the empty Other node; without content there is no model.
    EXPECT_EQ(model->Hierarchy.Root->Id, "");
    EXPECT_EQ(model->Hierarchy.Root->Type, ArticyNodeType::Other);
    exported.Content->Items.reset();
    EXPECT_EQ(Articy24Loader::Convert(&exported, true, nullptr), nullptr);
}

}  // namespace
}  // namespace dialogue
