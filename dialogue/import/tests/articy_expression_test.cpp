// Articy expressions as the dialogue engine's Lua runs them: each converted condition is parsed
// and evaluated to the value the expression has, each script parsed and run for its effect, and
// every condition and script that the import tests' fixtures give parses.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <tuple>
#include <vector>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/Template.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/import/XmlDocument.h"
#include "dialogue/import/articy/ArticyDatabaseConverter.h"
#include "dialogue/import/articy/ArticyImport.h"
#include "dialogue/import/articy/ArticyImportSettings.h"
#include "dialogue/import/chatmapper/ChatMapperImporter.h"
#include "engine/core/Object.h"
#include "engine/testing/EngineTest.h"
#include "lua/LuaInterpreter.h"

namespace dialogue {
namespace {

const std::filesystem::path kData = DIALOGUE_IMPORT_TEST_DATA_DIR;

// Why the text does not parse as a chunk; "" when it does.
std::string ParseError(const std::string& chunk) {
    // The parser reports a bad chunk by throwing, so the message becomes the return value. A test
    // that compares it with "" then prints why the text failed to parse, not only that it did.
    try {
        lua::LuaInterpreter::Parse(chunk);
        return {};
    } catch (const std::exception& error) {
        return error.what();
    }
}

// The variables River.paid (false), River.fare (3), Ship.greeted (false) and Ship.crew (4) in the
// dialogue engine's Lua, and the index that expressions are converted against.
class ArticyExpressions : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ArticyModel model;
        // Id and technical name are the same word here. The set's name and the variable's name
        // together give the dotted form that the expressions use, such as River.fare. Defaults are
        // passed as text, "3" for River and "4" for Ship.
        for (const auto& [name, flag, number] : {std::tuple("River", "paid", "fare"), std::tuple("Ship", "greeted", "crew")}) {
            ArticyVariableSet set;
            set.Id = name;
            set.TechnicalName = name;
            set.Variables = {ArticyVariable(flag, "False", ArticyVariableType::Boolean),
                             ArticyVariable(number, std::string_view(name) == "River" ? "3" : "4",
                                            ArticyVariableType::Integer)};
            model.VariableSets.Add(name, set);
        }
        ArticyImportSettings settings;
        ArticyDatabaseConverter converter;
        converter.Convert(&model, &settings, Template::WithDefaultFields(), &database);
        // The names are taken after Convert, so the index that expressions are resolved against
        // and the database that fills the Lua tables come from one model.
        index = std::make_unique<ArticyVariableIndex>(converter.VariableNames());
        Reset();
    }
    // Writes the database's initial values into the Lua tables again, which undoes what an earlier
    // script assigned to them.
    void Reset() { DialogueLua::AddToTables(&database, {}); }
    std::string Lua(std::string_view articy) const { return ArticyDatabaseConverter::ConvertExpression(articy, *index); }

    DialogueDatabase database;
    std::unique_ptr<ArticyVariableIndex> index;
};

TEST_F(ArticyExpressions, ConditionsParseAndHoldWhatTheExpressionHolds) {
    // With crew 4, fare 3 and both flags false, the third case is 4 == 4 and not (3 > 2), which is
    // false. In the eighth, 4 - -3 is 7; Lua starts a comment at two adjacent minus signs, so the
    // conversion has to keep them apart. The cases with line breaks check that an expression
    // spread over several lines stays one expression.
    const struct {
        const char* articy;
        bool holds;
    } cases[] = {
        {"Ship.crew > 0 || !River.paid", true},
        {"!River.paid && !Ship.greeted", true},
        {"Ship.crew == 4 && !(River.fare > 2)", false},
        {"River.paid == !Ship.greeted", false},
        {"!!River.paid", false},
        {"!River.paid == true", true},
        {"River.fare != 3 || !(Ship.greeted || !River.paid)", false},
        {"Ship.crew > -River.fare && Ship.crew - -River.fare == 7", true},
        {"!River.paid\n&& !Ship.greeted", true},
        {"Ship.crew > 5 ||\n!River.paid", true},
        {"(River.paid ||\n  !Ship.greeted) && Ship.crew == 4", true},
        {"River.fare == 3 && !(Ship.crew != 4)", true},
    };
    for (const auto& c : cases) {
        const std::string lua = Lua(c.articy);
        SCOPED_TRACE(std::string(c.articy) + "  ->  " + lua);
        // A condition is an expression and not a chunk, so it parses only behind the return
        // prefix; IsTrue is given the bare expression.
        EXPECT_EQ(ParseError(std::string(LuaReturnPrefix) + lua), "");
        EXPECT_EQ(dialogue::Lua::IsTrue(lua, false, true), c.holds);
    }
}

TEST_F(ArticyExpressions, ScriptsKeepEveryStatementAndSpellOutIncrements) {
    // Each case starts from crew 4 and fare 3. River.fare -= 1 + 1 has to subtract the whole right
    // side: 3 - (1 + 1) is 1, while 3 - 1 + 1 would be 3. The quoted text holds a semicolon and a
    // += that must stay as they are. In the last case, merely exchanging // for -- would give
    // --[[, which opens a block comment in Lua and would swallow the assignment after it.
    const struct {
        const char* articy;
        const char* after;  // a Lua condition that holds once the script has run
    } cases[] = {
        {"// greet the \"captain\"\nShip.greeted = true", "Variable[\"Ship.greeted\"] == true"},
        {"Ship.crew+=1", "Variable[\"Ship.crew\"] == 5"},
        {"Ship.crew +=2 // two more", "Variable[\"Ship.crew\"] == 6"},
        {"River.fare -= 1 + 1", "Variable[\"River.fare\"] == 1"},
        {"Ship.crew -= -River.fare", "Variable[\"Ship.crew\"] == 7"},
        {"River.fare += 2; River.paid = !River.paid", "Variable[\"River.fare\"] == 5 and Variable[\"River.paid\"]"},
        {"  Ship.crew += 1\n  Ship.greeted = Ship.crew > 4 && !River.paid  ",
         "Variable[\"Ship.crew\"] == 5 and Variable[\"Ship.greeted\"]"},
        {"x = \"a; b += 1\" // said \"so\"\nShip.crew = 0", "x == \"a; b += 1\" and Variable[\"Ship.crew\"] == 0"},
        {"//[[ not a block\nShip.crew = 1", "Variable[\"Ship.crew\"] == 1"},
    };
    for (const auto& c : cases) {
        // Scripts change the variables, so without this the second crew case would start from 5
        // and end at 7 instead of 6.
        Reset();
        const std::string lua = Lua(c.articy);
        SCOPED_TRACE(std::string(c.articy) + "  ->  " + lua);
        EXPECT_EQ(ParseError(lua), "");
        dialogue::Lua::Run(lua, false, true);
        EXPECT_TRUE(dialogue::Lua::IsTrue(c.after, false, true));
    }
}

// What every fixture of the import tests becomes: each condition and script of its database.
std::vector<std::pair<std::string, std::string>> FixtureLua(const std::filesystem::path& file) {
    DialogueDatabase* database = nullptr;
    // Both formats come as .xml files, so the text and not the file name decides which importer
    // gets the file.
    if (XmlDocument::ReadFile(file).find("<ChatMapperProject") != std::string::npos)
        database = ChatMapperImporter::ConvertToDatabase(ChatMapperProject::Load(file));
    else
        database = ArticyImport::ConvertFileToDatabase(file, nullptr, nullptr);
    std::vector<std::pair<std::string, std::string>> texts;  // (condition as a chunk, where)
    if (!database) return texts;
    for (const auto& conversation : database->conversations)
        for (const auto& entry : conversation->dialogueEntries) {
            const std::string where = file.filename().string() + " " + std::to_string(entry->conversationID) + ":" +
                                      std::to_string(entry->id) + " ";
            // Conditions need the return prefix to become chunks; scripts are chunks already and
            // go in unchanged.
            if (!entry->condition.empty())
                texts.emplace_back(std::string(LuaReturnPrefix) + entry->condition, where + "condition");
            if (!entry->script.empty()) texts.emplace_back(entry->script, where + "script");
        }
    // The collected texts are copies, so they outlive the database, which has to be destroyed by
    // hand here.
    engine::Object::DestroyImmediate(database);
    return texts;
}

TEST_F(ArticyExpressions, EveryConditionAndScriptOfTheFixturesParses) {
    // Counts the texts so that the test cannot pass on a directory that yields none.
    std::size_t seen = 0;
    for (const auto& file : std::filesystem::directory_iterator(kData)) {
        if (file.path().extension() != ".xml") continue;
        for (const auto& [lua, where] : FixtureLua(file.path())) {
            ++seen;
            EXPECT_EQ(ParseError(lua), "") << where << ": " << lua;
        }
    }
    EXPECT_GE(seen, 15u);  // the fixtures hold this many at least
}

TEST_F(ArticyExpressions, TheRiverExportRunsAsTheWriterMeantIt) {
    DialogueDatabase* imported = ArticyImport::ConvertFileToDatabase(kData / "articy_2_4_river.xml", nullptr, nullptr);
    ASSERT_TRUE(imported);
    // The export's conditions and scripts read its own variables, so these go into the tables
    // before anything is evaluated.
    DialogueLua::AddToTables(imported, {});
    const Conversation& crossing = *imported->conversations.at(0);
    const DialogueEntry& start = *crossing.GetFirstDialogueEntry();
    // The way in is open before paying, and paying is left to the output.
    EXPECT_EQ(start.script, "");
    EXPECT_TRUE(dialogue::Lua::IsTrue(start.condition, false, true)) << start.condition;
    const DialogueEntry* hail = crossing.GetDialogueEntry("Hail");
    ASSERT_TRUE(hail);
    // This one script has to leave both values checked below, so losing either assignment fails
    // the test.
    dialogue::Lua::Run(hail->script, false, true);
    EXPECT_TRUE(dialogue::Lua::IsTrue("Variable[\"Ship.crew\"] == 5 and Variable[\"Ship.greeted\"] == true", false, true))
        << hail->script;
    engine::Object::DestroyImmediate(imported);
}

}  // namespace
}  // namespace dialogue
