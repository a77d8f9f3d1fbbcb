// The Lua mirror of loaded databases against a plain build of the same tables, one SetValue per
// titled field and one SetEntry per record: shared keys, shared values, pre-sized tables and the
// paused collector must leave every table, key, value and the order pairs walks in exactly so.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "dialogue/core/database/DatabaseManager.h"
#include "dialogue/core/database/Template.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "engine/testing/EngineTest.h"
#include "lua/values/GcObject.h"
#include "lua/values/LuaString.h"
#include "lua/values/LuaTable.h"

namespace dialogue {
namespace {

using Row = lua::GcPtr<lua::LuaTable>;

// Keys and values in pairs order, nested tables written out in place.
std::string Dump(lua::LuaTable& table) {
    std::string out = "{";
    for (const lua::LuaValue& key : table.KeyList()) {
        const lua::LuaValue value = table.GetValue(key);
        out += (key.IsString() ? "'" + key.Text() + "'" : key.ToString()) + "=";
        if (lua::LuaTable* nested = value.AsTable())
            out += Dump(*nested);
        else
            out += std::string(value.TypeName()) + ":" + value.ToString();
        out += ",";
    }
    return out + "}";
}

Row PlainRow(const std::vector<Field>& fields) {
    Row row = lua::LuaTable::Make();
    for (const Field& field : fields)
        if (!field.title.empty())
            row->SetValue(DialogueLua::StringToTableIndex(field.title), DialogueLua::FieldValueAsLuaValue(field));
    return row;
}

// What the bridge must build for the databases added in this order, each skipping the records
// whose names (titles) an earlier one holds.
struct PlainTables {
    Row actor = lua::LuaTable::Make(), item = lua::LuaTable::Make(), location = lua::LuaTable::Make();
    Row variable = lua::LuaTable::Make(), dialog = lua::LuaTable::Make();

    void Add(const DialogueDatabase& database, const DialogueLua::DatabaseList& loaded) {
        AddRows(*actor, database.actors, loaded);
        AddRows(*item, database.items, loaded);
        AddRows(*location, database.locations, loaded);
        for (const auto& v : database.variables)
            if (v && !DialogueDatabase::Contains(loaded, v.get()))
                variable->SetEntry(Key(v->Name()), DialogueLua::ValueAsLuaValue(v->Type(), v->InitialValue()));
        for (const auto& c : database.conversations) {
            if (!c || DialogueDatabase::Contains(loaded, c.get())) continue;
            Row row = PlainRow(c->fields);
            dialog->SetEntry(lua::LuaValue::FromNumber(c->id), lua::LuaValue::From(row));
            Row status = lua::LuaTable::Make();
            for (const auto& e : c->dialogueEntries)
                if (e) status->SetEntry(lua::LuaValue::FromNumber(e->id), lua::LuaValue::FromString("Unseen"));
            row->SetValue("SimStatus", lua::LuaValue::From(status));
        }
    }
    template <class T>
    static void AddRows(lua::LuaTable& table, const std::vector<std::shared_ptr<T>>& records,
                        const DialogueLua::DatabaseList& loaded) {
        for (const auto& r : records)
            if (r && !DialogueDatabase::Contains(loaded, r.get()))
                table.SetEntry(Key(r->Name()), lua::LuaValue::From(PlainRow(r->fields)));
    }
    static lua::LuaValue Key(const std::optional<std::string>& name) {
        return lua::LuaValue::FromString(DialogueLua::StringToTableIndex(name));
    }
};

class LuaMirror : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        DialogueLua::InitializeTables();
    }

    static std::string Global(std::string_view name) {
        lua::LuaTable* table = Lua::Environment().GetValue(name).AsTable();
        return table ? Dump(*table) : "(none)";
    }

    void ExpectMirrorOf(const PlainTables& plain, const std::string& step) {
        EXPECT_EQ(Global("Actor"), Dump(*plain.actor)) << step;
        EXPECT_EQ(Global("Item"), Dump(*plain.item)) << step;
        EXPECT_EQ(Global("Location"), Dump(*plain.location)) << step;
        EXPECT_EQ(Global("Variable"), Dump(*plain.variable)) << step;
        EXPECT_EQ(Global("Dialog"), Dump(*plain.dialog)) << step;
    }

    std::shared_ptr<Actor> ActorWith(int id, OptionalText name, std::vector<Field> extra) {
        auto actor = t.CreateActor(id, name.value_or(""), false);
        if (!name) actor->SetName(std::nullopt);
        for (Field& f : extra) actor->fields.push_back(std::move(f));
        return actor;
    }

    std::shared_ptr<Conversation> ConversationWith(int id, std::string_view title, std::vector<int> entryIDs) {
        auto conversation = t.CreateConversation(id, title);
        for (int e : entryIDs)
            conversation->dialogueEntries.push_back(e < 0 ? nullptr : t.CreateDialogueEntry(e, id, "line"));
        return conversation;
    }

    Template t = Template::WithDefaultFields();
};

TEST_F(LuaMirror, EqualsAPlainBuildOfEveryTableInPairsOrder) {
    using FT = FieldType;
    DialogueDatabase first("First");
    // Rows that change what a position of the field list holds from one record to the next: the
    // same text under another type, a missing value, an untitled field, a title twice, titles in
    // another order, names folding into one key, and a record without a name.
    first.actors = {
        ActorWith(1, "Old Man", {Field("Age", "70", FT::Number), Field("Mood", "1", FT::Text)}),
        ActorWith(2, "Old-Man", {Field("Age", "70", FT::Text), Field("Mood", "1", FT::Boolean)}),
        ActorWith(3, "Ann", {Field("Age", std::nullopt, FT::Number), Field("", "ignored", FT::Text)}),
        ActorWith(4, "Bob", {Field("Mood", "happy", FT::Text), Field("Mood", "sad", FT::Text)}),
        ActorWith(5, std::nullopt, {Field("Age", "1,5", FT::Number)}),
        ActorWith(6, "Cid", {Field("Age", "", FT::Number), Field("Mood", std::nullopt, FT::Text)}),
    };
    std::reverse(first.actors[3]->fields.begin(), first.actors[3]->fields.end());
    first.items = {t.CreateItem(1, "Gold"), t.CreateItem(2, "Gold (old)"), std::shared_ptr<Item>()};
    first.items[1]->fields.emplace_back("State", "active", FT::Text);
    first.locations = {t.CreateLocation(1, "Yard"), t.CreateLocation(2, "Hut")};
    first.variables = {t.CreateVariable(1, "Gold", "5"), t.CreateVariable(2, "Door Open", "True"),
                       t.CreateVariable(3, "Note", "")};
    first.variables[0]->SetType(FT::Number);
    first.variables[1]->SetType(FT::Boolean);
    first.variables.push_back(std::make_shared<Variable>());  // no fields at all
    // Entry ids that fill the list part, skip ahead into the hash part, repeat, or go missing.
    first.conversations = {ConversationWith(1, "Greeting", {0, 1, 2, 3}), ConversationWith(2, "Sparse", {5, 1, 9, 2}),
                           ConversationWith(7, "Far", {0, 2, 1, 1, -1, 3}), ConversationWith(3, "Empty", {})};
    first.globalUserScript = "Variable[\"Ran\"] = (Variable[\"Ran\"] or 0) + 1";

    DialogueDatabase second("Second");
    second.actors = {ActorWith(7, "Ann", {Field("Age", "30", FT::Number)}),
                     ActorWith(8, "Dee", {Field("Age", "30", FT::Number), Field("Mood", "1", FT::Text)})};
    second.items = {t.CreateItem(5, "Gold"), t.CreateItem(6, "Rope")};
    second.variables = {t.CreateVariable(5, "Gold", "99"), t.CreateVariable(6, "Rope Length", "12")};
    second.conversations = {ConversationWith(1, "Greeting", {0, 1}), ConversationWith(2, "Replaced", {0}),
                            ConversationWith(4, "Next", {1, 2, 3}), ConversationWith(100, "Hash", {0, 1})};

    PlainTables plain;
    DatabaseManager manager(&first);
    manager.MergedDatabase();
    plain.Add(first, {});
    plain.variable->SetEntry(lua::LuaValue::FromString("Ran"), lua::LuaValue::FromNumber(1));
    ExpectMirrorOf(plain, "first");

    manager.Add(&second);
    plain.Add(second, {engine::Ref<DialogueDatabase>(&first)});
    ExpectMirrorOf(plain, "first and second");
}

TEST_F(LuaMirror, TheCollectorRunsAsBeforeOnceTheRecordsAreIn) {
    DialogueDatabase database("Many");
    for (int i = 0; i < 50; ++i) database.actors.push_back(t.CreateActor(i, "Actor " + std::to_string(i), false));
    for (bool automatic : {false, true}) {
        lua::Gc::SetAutomatic(automatic);
        DialogueLua::InitializeTables();
        DialogueLua::AddToTables(&database, {});
        EXPECT_EQ(lua::Gc::Automatic(), automatic);
        EXPECT_EQ(DialogueLua::GetActorField("Actor 49", "Name").AsString(), "Actor 49");
    }
}


// An id stored in the hash part before the list part grew up to it (ids out of order) stays one
// key when it is set again: by a status, or by a later database's conversation of that id.
TEST_F(LuaMirror, NumberKeysOutOfOrderStayOneKeyWhenSetAgain) {
    DialogueDatabase first("First");
    first.conversations = {ConversationWith(3, "Three", {3, 1, 2}), ConversationWith(1, "One", {1}),
                           ConversationWith(2, "Two", {1})};
    DialogueDatabase second("Second");
    second.conversations = {ConversationWith(3, "Other three", {1})};
    DatabaseManager manager(&first);
    manager.MergedDatabase();
    DialogueLua::MarkDialogueEntryDisplayed(first.conversations[0]->dialogueEntries[0].get());
    const char* count = "local n = 0 for k, v in pairs(%s) do n = n + 1 end return n";
    auto keys = [&](const std::string& table) {
        char code[160];
        std::snprintf(code, sizeof code, count, table.c_str());
        return Lua::Run(code, false, true).AsInt();
    };
    EXPECT_EQ(Lua::Run("return Dialog[3].SimStatus[3]").AsString(), DialogueLua::DisplayedStatus);
    EXPECT_EQ(keys("Dialog[3].SimStatus"), 3);

    manager.Add(&second);
    EXPECT_EQ(Lua::Run("return Dialog[3].Title").AsString(), "Other three");
    EXPECT_EQ(keys("Dialog"), 3);
}

}  // namespace
}  // namespace dialogue
