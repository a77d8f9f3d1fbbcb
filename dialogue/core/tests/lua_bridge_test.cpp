/*
 * Checks that database records and Lua tables stay in step. Records are built in the test or
 * loaded from the fixture file, copied into Lua by AddToTables or through a DatabaseManager, and
 * read back both with the DialogueLua getters and with Lua::Run, which have to agree. A large part
 * deals with names and values that could break generated Lua text or run as code. The tables are
 * global Lua state, so SetUp prepares them first, and within a test each step sees what the
 * earlier ones wrote.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "dialogue/core/database/DatabaseManager.h"
#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/core/database/Localization.h"
#include "dialogue/core/database/Template.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "engine/log/Debug.h"
#include "engine/text/Culture.h"
#include "engine/testing/EngineTest.h"
#include "lua/values/LuaError.h"

namespace dialogue {
namespace {

using engine::LogType;

const std::filesystem::path kData = DIALOGUE_TEST_DATA_DIR;

// Names and texts that break naive Lua text generation.
const std::string kAwkward[] = {
    "say \"hi\"", "back\\slash", "ends]]", "line\nbreak", "it's", "cr\rlf", "[[long]]", "\\\"]] = nil; x = 1 --",
};

class LuaBridge : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DialogueLua::InitializeTables();  // first use installs the bridge and sets up its tables
    }

    // The extra fields are appended behind those the template gives, without a check for a title
    // that is already there.
    std::shared_ptr<Actor> ActorWith(int id, std::string_view name, std::vector<Field> extra = {}) {
        auto actor = t.CreateActor(id, name, false);
        for (Field& f : extra) actor->fields.push_back(std::move(f));
        return actor;
    }

    // Entry ids run from 0 to entries - 1, so an id is also the index into dialogueEntries. The
    // status tests rely on this.
    std::shared_ptr<Conversation> ConversationWith(int id, std::string_view title, int entries) {
        auto conversation = t.CreateConversation(id, title);
        for (int e = 0; e < entries; ++e) conversation->dialogueEntries.push_back(t.CreateDialogueEntry(e, id, "line"));
        return conversation;
    }

    // A member is constructed before SetUp runs, so the capture is already open when the tables
    // are initialized.
    engine::LogCapture log;
    Template t = Template::WithDefaultFields();
};

TEST_F(LuaBridge, TableKeysFoldQuotesSpacesHyphensAndParentheses) {
    struct Case {
        OptionalText name;
        std::string key;
    };
    // Each folded character becomes one underscore and runs are not merged. In the fourth case the
    // space and quote after Bob give two, the quote, space and parenthesis after Big give three,
    // and the parenthesis and hyphen after Jr give two.
    const Case cases[] = {
        {OptionalText(), ""},
        {"", ""},
        {"Old Man", "Old_Man"},
        {"Bob \"Big\" (Jr)-X", "Bob__Big___Jr__X"},
        {"back\\slash", "back\\slash"},  // a key, not Lua text: nothing is escaped
        {"it's", "it's"},
        {"a.b[1]", "a.b[1]"},
    };
    for (const Case& c : cases) EXPECT_EQ(DialogueLua::StringToTableIndex(c.name), c.key) << c.key;
    EXPECT_EQ(DialogueLua::SpacesToUnderscores("a b  c"), "a_b__c");

    // Names differing only in folded characters share an entry; the later one replaces it.
    DialogueDatabase db("Folding");
    db.actors = {ActorWith(1, "Old-Man", {Field("Age", "70", FieldType::Number)}),
                 ActorWith(2, "Old(Man", {Field("Age", "71", FieldType::Number)})};
    DialogueLua::AddToTables(&db, {});
    // The getters fold their argument too, so any spelling that folds to Old_Man finds the row.
    // The Name field keeps the original spelling.
    EXPECT_EQ(DialogueLua::GetActorField("Old Man", "Age").AsInt(), 71);
    EXPECT_EQ(DialogueLua::GetActorField("Old)Man", "Name").AsString(), "Old(Man");
}

TEST_F(LuaBridge, HostGettersAndLuaTextReachTheSameEntry) {
    DialogueDatabase db("Quotes");
    db.actors = {ActorWith(1, "O'Brien", {Field("Age", "41", FieldType::Number)})};
    db.variables = {t.CreateVariable(1, "Bob's Gold", "7")};
    DialogueLua::AddToTables(&db, {});

    // The apostrophe is not folded, and Lua reads \' as a plain apostrophe in either kind of
    // quotes, so all these spellings name the same key.
    EXPECT_EQ(DialogueLua::GetActorField("O'Brien", "Age").AsInt(), 41);
    EXPECT_EQ(Lua::Run("return Actor[\"O'Brien\"].Age").AsInt(), 41);
    EXPECT_EQ(Lua::Run("return Actor[\"O\\'Brien\"].Age").AsInt(), 41);
    EXPECT_EQ(Lua::Run("return Actor['O\\'Brien'].Age").AsInt(), 41);
    EXPECT_EQ(DialogueLua::GetVariable("Bob's Gold").AsInt(), 7);
    // Lua text has to use the folded key with the underscore, while the getter takes the name as
    // it is in the database.
    EXPECT_EQ(Lua::Run("return Variable[\"Bob\\'s_Gold\"]").AsInt(), 7);
    Lua::Run("Variable[\"Bob's_Gold\"] = 9");
    EXPECT_EQ(DialogueLua::GetVariable("Bob's Gold").AsInt(), 9);

    // Generated Lua text escapes the key where it writes it.
    auto conversation = ConversationWith(3, "Talk", 1);
    // The title holds an apostrophe, a backslash and double quotes. Written raw into a quoted Lua
    // string, it would end the string early.
    conversation->fields.push_back(Field("Mood's \\ \"X\"", "calm", FieldType::Text));
    db.conversations = {conversation};
    // The conversation joined the database after the first call, so the tables have to be filled
    // again.
    DialogueLua::AddToTables(&db, {});
    EXPECT_EQ(DialogueLua::GetConversationField(3, "Mood's \\ \"X\"").AsString(), "calm");
    EXPECT_EQ(log.count(LogType::Error), 0);
}

TEST_F(LuaBridge, NumbersInFieldsAndLuaValuesReadInvariantlyWithoutDigitGroups) {
    // German and French formats use a decimal comma, and the English one uses the comma to group
    // digits. Reading by the current culture would therefore give different numbers for the same
    // field.
    for (const char* culture : {"", "de-DE", "fr-FR", "en-US"}) {
        engine::CultureInfo::SetCurrentCulture(engine::CultureInfo::GetCultureInfo(culture));
        const std::vector<Field> fields{Field("Grouped", "1,5", FieldType::Number),
                                        Field("Thousands", "1,000", FieldType::Number),
                                        Field("Half", "2.5", FieldType::Number)};
        // The text is refused as a whole and gives 0. It is not read up to the comma, which would
        // give 1.
        EXPECT_FLOAT_EQ(Field::LookupFloat(fields, "Grouped"), 0.0f) << culture;
        EXPECT_EQ(Field::LookupInt(fields, "Thousands"), 0) << culture;
        EXPECT_FLOAT_EQ(Field::LookupFloat(fields, "Half"), 2.5f) << culture;
        // The host and Lua read a field alike.
        EXPECT_EQ(DialogueLua::FieldValueAsLuaValue(fields[0]).Number(), 0.0) << culture;
        EXPECT_EQ(DialogueLua::FieldValueAsLuaValue(fields[2]).Number(), 2.5) << culture;

        EXPECT_FLOAT_EQ(Lua::Run("return '2.5'").AsFloat(), 2.5f) << culture;
        EXPECT_FLOAT_EQ(Lua::Run("return 2.5").AsFloat(), 2.5f) << culture;
        EXPECT_EQ(Lua::Run("return 7").AsInt(), 7) << culture;
        // AsInt does not round or cut off: 7.5 gives 0, not 7. The text '1.000' below gives 0 as
        // well, although its value is whole.
        EXPECT_EQ(Lua::Run("return 7.5").AsInt(), 0) << culture;
        EXPECT_FLOAT_EQ(Lua::Run("return '2,5'").AsFloat(), 0.0f) << culture;
        EXPECT_EQ(Lua::Run("return '1.000'").AsInt(), 0) << culture;
        EXPECT_EQ(Lua::Run("return '-12'").AsInt(), -12) << culture;
    }
}

TEST_F(LuaBridge, FieldValuesBecomeTypedLuaValuesAndNeverCode) {
    // The member lua is the value's text after a round trip, while literal is the source text to
    // be placed in generated code. They differ for text types, where the literal has quotes and
    // escapes.
    struct Case {
        FieldType type;
        OptionalText value;
        std::string lua;  // what Lua reads back, as text
        std::string literal;
    };
    // A number field that does not parse as a number gives 0, and a boolean field is true only for
    // the word true in any case. Field content therefore cannot get into the literal as code: "1;
    // x = 2" becomes 0. Numbers are also written anew, so " 7 " becomes 7 and 1e20 becomes 1E+20.
    const Case cases[] = {
        {FieldType::Number, "", "0", "0"},
        {FieldType::Number, OptionalText(), "0", "0"},
        {FieldType::Number, "12.5", "12.5", "12.5"},
        {FieldType::Number, "-3", "-3", "-3"},
        {FieldType::Number, "1e20", "1E+20", "1E+20"},
        {FieldType::Number, " 7 ", "7", "7"},
        {FieldType::Number, "NaN", "0", "0"},
        {FieldType::Number, "1,5", "0", "0"},
        {FieldType::Number, "os.exit()", "0", "0"},
        {FieldType::Number, "1; x = 2", "0", "0"},
        {FieldType::Number, "Variable", "0", "0"},
        {FieldType::Actor, "4", "4", "4"},
        {FieldType::Boolean, "", "false", "false"},
        {FieldType::Boolean, "True", "true", "true"},
        {FieldType::Boolean, "TRUE", "true", "true"},
        {FieldType::Boolean, "False", "false", "false"},
        {FieldType::Boolean, "x or true", "false", "false"},
        {FieldType::Text, "", "", "\"\""},
        {FieldType::Files, "[a.png]", "[a.png]", "\"[a.png]\""},
        {FieldType::Text, "say \"hi\"", "say \"hi\"", "\"say \\\"hi\\\"\""},
    };
    for (const Case& c : cases) {
        const std::string label(c.value.value_or("(none)"));
        EXPECT_EQ(DialogueLua::ValueAsLuaValue(c.type, c.value).ToString(), c.lua) << label;
        const std::string literal = DialogueLua::ValueAsLuaLiteral(c.type, c.value);
        EXPECT_EQ(literal, c.literal) << label;
        EXPECT_EQ(Lua::Run("return " + literal).AsString(), c.lua) << label;
    }
    // Had the value "1; x = 2" run as code, x would now be 2.
    EXPECT_EQ(Lua::Run("return x").AsString(), "nil");

    // Through a loaded record: numbers are numbers, empty titles are left out.
    DialogueDatabase db("Types");
    db.actors = {ActorWith(1, "Ann",
                           {Field("Age", "", FieldType::Number), Field("Brave", "", FieldType::Boolean),
                            Field("Motto", "", FieldType::Text), Field("", "lost", FieldType::Text),
                            Field("Trap", "os.exit()", FieldType::Number)})};
    DialogueLua::AddToTables(&db, {});
    // Lua's == does not convert between types, so these lines check the type as well: an Age
    // stored as the text "0" would not equal 0.
    EXPECT_TRUE(Lua::IsTrue("Actor[\"Ann\"].Age == 0"));
    EXPECT_TRUE(Lua::IsTrue("Actor[\"Ann\"].Brave == false"));
    EXPECT_TRUE(Lua::IsTrue("Actor[\"Ann\"].Motto == \"\""));
    EXPECT_TRUE(Lua::IsTrue("Actor[\"Ann\"].Trap == 0"));
    EXPECT_EQ(Lua::Run("return Actor[\"Ann\"][\"\"]").AsString(), "nil");
    EXPECT_EQ(log.count(LogType::Error), 0);
}

TEST_F(LuaBridge, EscapedTextComesBackExactlyFromALuaStringLiteral) {
    EXPECT_EQ(DialogueLua::EscapeLuaString(OptionalText()), "");
    std::vector<std::string> texts(std::begin(kAwkward), std::end(kAwkward));
    using namespace std::string_literals;
    // The digits 1 and 2 are written as hex escapes because C++ would read \012 as a single octal
    // character. The s suffix keeps the text behind the NUL.
    texts.push_back("nul\0\x31\x32"s);  // NUL before digits: not read as a decimal escape
    texts.push_back("tab\there");
    for (const std::string& text : texts) {
        // One escaped form has to work in both kinds of quotes, so both quote characters need
        // escaping.
        EXPECT_EQ(Lua::Run("return \"" + DialogueLua::EscapeLuaString(text) + "\"").AsString(), text) << text;
        EXPECT_EQ(Lua::Run("return '" + DialogueLua::EscapeLuaString(text) + "'").AsString(), text) << text;
    }
    // The last awkward text contains x = 1, which would have set this global if it had broken out
    // of its string.
    EXPECT_EQ(Lua::Run("return x").AsString(), "nil");
    EXPECT_EQ(log.count(LogType::Error), 0);
}

TEST_F(LuaBridge, AwkwardRecordNamesKeepTheirEntriesAndRunNothing) {
    DialogueDatabase db("Awkward");
    int id = 1;
    for (const std::string& name : kAwkward) {
        db.actors.push_back(ActorWith(id, name));
        // The awkward text is used as name and as value, so both the key and the content are put
        // to the test.
        db.variables.push_back(t.CreateVariable(id, name, name));
        ++id;
    }
    DialogueLua::AddToTables(&db, {});
    for (const std::string& name : kAwkward) {
        EXPECT_TRUE(DialogueLua::DoesTableElementExist(DialogueLua::ActorTable, name)) << name;
        EXPECT_EQ(DialogueLua::GetActorField(name, "Name").AsString(), name) << name;
        EXPECT_EQ(DialogueLua::GetVariable(name).AsString(), name) << name;
    }
    // The participants are stored as the variables Actor and Conversant. Index 7 is the text that
    // tries to assign x, so reordering kAwkward would weaken this step.
    DialogueLua::SetParticipants(kAwkward[0], kAwkward[7]);
    EXPECT_EQ(DialogueLua::GetVariable("Actor").AsString(), kAwkward[0]);
    EXPECT_EQ(DialogueLua::GetVariable("Conversant").AsString(), kAwkward[7]);
    EXPECT_EQ(Lua::Run("return x").AsString(), "nil");
    EXPECT_EQ(log.count(LogType::Error), 0);
}

TEST_F(LuaBridge, TheFixtureDatabaseLoadsAndItsLuaRunsThroughTheFacade) {
    auto fixture = DialogueDatabaseFile::Load(kData / "fixture_database.json");
    ASSERT_TRUE(fixture);
    // The manager gets a raw pointer, so the database is declared first and outlives it.
    DatabaseManager manager(fixture.get());
    // The call is made for its effect and the result is dropped: it loads the database into the
    // Lua tables that the lines below read.
    manager.MergedDatabase();
    EXPECT_EQ(DialogueLua::GetVariable("Visits").AsInt(), 0);  // from the global user script

    const Lua::Result r = Lua::Run("Variable[\"Gold\"] = Variable[\"Gold\"] + 5; return Actor[\"Player\"].Name");
    EXPECT_EQ(r.AsString(), "Player");
    // Gold starts at 12.5 in the fixture, and the chunk above added 5.
    EXPECT_FLOAT_EQ(DialogueLua::GetVariable("Gold").AsFloat(), 17.5f);
    EXPECT_TRUE(Lua::IsTrue("Actor[\"Player\"].IsPlayer == true and Variable[\"MetGuard\"] == false"));
    EXPECT_EQ(DialogueLua::GetVariable("PlayerTitle").AsString(), "stranger");
    EXPECT_EQ(DialogueLua::GetActorField("Merchant", "Age").AsInt(), 52);
    EXPECT_EQ(DialogueLua::GetConversationField(2, "Title").AsString(), "Toll");
    // The row is indexed by conversation id and then by entry id. A loaded entry starts as unseen.
    EXPECT_TRUE(Lua::IsTrue("Dialog[1].SimStatus[6] == \"" + std::string(DialogueLua::UnseenStatus) + "\""));
    EXPECT_EQ(log.count(LogType::Error), 0);
}

TEST_F(LuaBridge, LocalizedFieldsFallBackOnThePlainFieldWhenSoSet) {
    auto fixture = DialogueDatabaseFile::Load(kData / "fixture_database.json");
    DialogueLua::AddToTables(fixture.get(), {});
    // Without a language the key is just the folded title. With "de" set, the code is appended
    // after an underscore, as seen below.
    EXPECT_EQ(DialogueLua::LocalizedFieldKey("Display Name"), "Display_Name");
    EXPECT_EQ(DialogueLua::GetLocalizedActorField("Merchant", "Display Name").AsString(), "Trader Joss");

    Localization::SetLanguage("de");
    Localization::SetUseDefaultIfUndefined(true);
    EXPECT_EQ(DialogueLua::LocalizedFieldKey("Display Name"), "Display_Name_de");
    EXPECT_EQ(DialogueLua::GetLocalizedActorField("Merchant", "Display Name").AsString(), "Händler Joss");
    // The guard has no German description, so the plain field is used. With the flag off, the same
    // call further down has no return value.
    EXPECT_EQ(DialogueLua::GetLocalizedActorField("Guard", "Description").AsString(), "Keeps the north gate.");
    EXPECT_EQ(Lua::Run("return GetLocalizedText('Actor', 'Merchant', 'Display Name')").AsString(), "Händler Joss");
    DialogueLua::SetLocalizedActorField("Player", "Description", std::string(""));
    EXPECT_EQ(DialogueLua::GetLocalizedActorField("Player", "Description").AsString(), "");  // plain is "" too
    // The setter writes to the German field and leaves the plain one alone. The empty translation
    // then counts as undefined, so the getter falls back to the plain name.
    DialogueLua::SetLocalizedActorField("Merchant", "Display Name", std::string(""));
    EXPECT_EQ(DialogueLua::GetLocalizedActorField("Merchant", "Display Name").AsString(), "Trader Joss");

    Localization::SetUseDefaultIfUndefined(false);
    EXPECT_FALSE(DialogueLua::GetLocalizedActorField("Guard", "Description").HasReturnValue());
    // An empty translation differs from an absent one: with the fallback off it is returned as an
    // empty string, not as a missing value.
    const Lua::Result emptyTranslation = DialogueLua::GetLocalizedActorField("Merchant", "Display Name");
    EXPECT_TRUE(emptyTranslation.IsString());
    EXPECT_EQ(emptyTranslation.AsString(), "");
    // A conversation without a row throws, unlike an actor field that is not there.
    EXPECT_THROW(DialogueLua::GetLocalizedConversationField(9, "Title"), lua::LuaError);
}

TEST_F(LuaBridge, FieldAccessFindsCreatesAndReportsWhatIsMissing) {
    DialogueDatabase db("Access");
    db.actors = {ActorWith(1, "Ann")};
    db.variables = {t.CreateVariable(1, "Coins", "3")};
    // The type is changed before the tables are filled, since it decides which kind of Lua value
    // is stored.
    db.variables[0]->SetType(FieldType::Number);
    DialogueLua::AddToTables(&db, {});

    // A missing row, field or table gives a result without a return value, whose text is empty
    // instead of "nil".
    const Lua::Result missing = DialogueLua::GetActorField("Nobody", "Name");
    EXPECT_FALSE(missing.HasReturnValue());
    EXPECT_EQ(missing.AsString(), "");
    EXPECT_FALSE(DialogueLua::GetActorField("Ann", "Nothing").HasReturnValue());
    EXPECT_FALSE(DialogueLua::GetTableField("NoTable", "Ann", "Name").HasReturnValue());

    // Variables behave differently: an unknown one does have a return value, and that value is
    // nil. Code that checks HasReturnValue alone cannot tell that the variable is missing, which
    // is what DoesVariableExist is for.
    const Lua::Result noVariable = DialogueLua::GetVariable("Missing");
    EXPECT_TRUE(noVariable.HasReturnValue());
    EXPECT_TRUE(noVariable.luaValue.IsNil());
    EXPECT_EQ(DialogueLua::GetVariable("Coins").AsInt(), 3);
    EXPECT_TRUE(DialogueLua::DoesVariableExist("Coins"));
    EXPECT_FALSE(DialogueLua::DoesVariableExist("Missing"));

    // The flag is cleared first, so that finding it set afterwards can be put down to the setter.
    Lua::setWasInvoked(false);
    DialogueLua::SetActorField("New Face", "Mood", std::string("calm"));  // the row is created
    EXPECT_TRUE(Lua::WasInvoked());
    EXPECT_EQ(Lua::Run("return Actor[\"New_Face\"].Mood").AsString(), "calm");
    DialogueLua::SetActorField("Ann", "Level", 4.0f);
    DialogueLua::SetActorField("Ann", "Ready", true);
    EXPECT_TRUE(Lua::IsTrue("Actor.Ann.Level == 4 and Actor.Ann.Ready == true"));
    DialogueLua::SetActorField("Ann", "Level", lua::HostObject());  // no value removes the field
    EXPECT_EQ(Lua::Run("return Actor.Ann.Level").AsString(), "nil");

    try {
        // A missing row is created on writing, but a missing table is not: the call throws and
        // names the table.
        DialogueLua::SetTableField("Monster", "Orc", "Hp", 3.0f);
        FAIL() << "no error for a missing table";
    } catch (const lua::LuaError& e) {
        EXPECT_NE(std::string(e.what()).find("Monster"), std::string::npos) << e.what();
    }

    Lua::setWasInvoked(false);
    DialogueLua::SetVariable("Coins", 5.0f);
    EXPECT_TRUE(Lua::WasInvoked());
    EXPECT_EQ(DialogueLua::GetVariable("Coins").AsInt(), 5);
    // An empty host object stores nil, which in Lua removes the variable.
    DialogueLua::SetVariable("Coins", lua::HostObject());
    EXPECT_FALSE(DialogueLua::DoesVariableExist("Coins"));
    Lua::Run("Variable = nil");
    DialogueLua::SetVariable("Coins", 1.0f);  // no table: nothing, no error
    // With the table itself gone there is no return value at all, whereas a variable missing from
    // an existing table gives nil.
    EXPECT_FALSE(DialogueLua::GetVariable("Coins").HasReturnValue());

    EXPECT_THROW(DialogueLua::GetConversationField(42, "Title"), lua::LuaError);
}

TEST_F(LuaBridge, RandomElementPicksOneBarSeparatedPart) {
    EXPECT_EQ(DialogueLua::RandomElement(OptionalText()), "");
    EXPECT_EQ(DialogueLua::RandomElement("only"), "only");
    std::set<std::string> seen;
    // The part behind the bar is empty and still counts as a choice. If both parts are equally
    // likely, 60 draws miss one of them with a chance of about 1 in 2^59.
    for (int i = 0; i < 60; ++i) seen.insert(DialogueLua::RandomElement("a|"));
    EXPECT_EQ(seen, (std::set<std::string>{"a", ""}));
    EXPECT_EQ(Lua::Run("return RandomElement('one')").AsString(), "one");
}

TEST_F(LuaBridge, EntryStatusesMoveFromUnseenToOfferedToDisplayed) {
    DialogueDatabase db("Statuses");
    db.conversations = {ConversationWith(3, "Chat", 3)};
    DialogueLua::AddToTables(&db, {});
    const auto& entries = db.conversations[0]->dialogueEntries;
    // Reads the status through the generated expression, so the text of GetEntryStatusExpression
    // is tested along with the status.
    auto status = [](int entry) {
        return Lua::Run("return " + DialogueLua::GetEntryStatusExpression(3, entry)).AsString();
    };
    for (int e = 0; e < 3; ++e) EXPECT_EQ(status(e), DialogueLua::UnseenStatus);

    // Displayed comes first here on purpose of the check: offering an entry afterwards must not
    // move it back.
    DialogueLua::MarkDialogueEntryDisplayed(entries[0].get());
    DialogueLua::MarkDialogueEntryOffered(entries[0].get());
    EXPECT_EQ(status(0), DialogueLua::DisplayedStatus);  // shown stays shown

    DialogueLua::MarkDialogueEntryOffered(entries[1].get());
    EXPECT_EQ(status(1), DialogueLua::OfferedStatus);
    DialogueLua::MarkDialogueEntryDisplayed(entries[1].get());
    EXPECT_EQ(status(1), DialogueLua::DisplayedStatus);
    // Marking as unseen is the one step that goes backwards, even from displayed.
    DialogueLua::MarkDialogueEntryUnseen(entries[1].get());
    EXPECT_EQ(status(1), DialogueLua::UnseenStatus);
    DialogueLua::MarkDialogueEntryDisplayed(nullptr);
    // Without a type the count takes in warnings and plain messages too, so the null entry above
    // has to be ignored silently.
    EXPECT_EQ(log.count(), 0);

    // An entry whose conversation has no Dialog row is reported, not fatal.
    auto stray = t.CreateDialogueEntry(1, 77, "stray");
    DialogueLua::MarkDialogueEntryDisplayed(stray.get());
    EXPECT_EQ(log.count(LogType::Error), 1);
}

TEST_F(LuaBridge, WithoutSimStatusNothingIsMarkedOrBuilt) {
    // The switch has to be off before AddToTables, which is where the status rows would be built.
    DialogueLua::setIncludeSimStatus(false);
    DialogueDatabase db("NoStatus");
    db.conversations = {ConversationWith(3, "Chat", 2)};
    DialogueLua::AddToTables(&db, {});
    // Lua's length operator counts from index 1, so it would not notice an entry at index 0. The
    // next line checks that one separately.
    EXPECT_EQ(Lua::Run("return #Dialog[3].SimStatus").AsInt(), 0);
    EXPECT_EQ(Lua::Run("return Dialog[3].SimStatus[0]").AsString(), "nil");
    // Marking must not create a status that the load left out.
    DialogueLua::MarkDialogueEntryDisplayed(db.conversations[0]->dialogueEntries[1].get());
    EXPECT_EQ(Lua::Run("return Dialog[3].SimStatus[1]").AsString(), "nil");
    EXPECT_EQ(log.count(), 0);
}

TEST_F(LuaBridge, ASecondDatabaseDoesNotWipeTheStatusesOfAConversationItSkips) {
    DialogueDatabase first("First");
    first.conversations = {ConversationWith(1, "Greeting", 2)};
    DialogueDatabase second("Second");
    // Conversation 1 is present in both databases, here with five entries instead of two. Its id
    // is already taken, so it is skipped, while conversation 2 is new and gets loaded.
    second.conversations = {ConversationWith(1, "Greeting", 5), ConversationWith(2, "Other", 1)};
    DatabaseManager manager(&first);
    manager.MergedDatabase();
    // The mark is set before the second database is added. If adding rebuilt the row of
    // conversation 1, the status would be back at unseen.
    DialogueLua::MarkDialogueEntryDisplayed(first.conversations[0]->dialogueEntries[1].get());

    manager.Add(&second);
    EXPECT_EQ(Lua::Run("return Dialog[1].SimStatus[1]").AsString(), DialogueLua::DisplayedStatus);
    EXPECT_EQ(Lua::Run("return Dialog[1].SimStatus[4]").AsString(), "nil");  // not the skipped one's entries
    EXPECT_EQ(Lua::Run("return Dialog[2].SimStatus[0]").AsString(), DialogueLua::UnseenStatus);
}

}  // namespace
}  // namespace dialogue
