/*
 * Mirrors dialogue databases into global Lua tables, gives the host access to those tables, and
 * keeps the status and relationship values between pairs of rows. S() stands in front of nearly
 * all of it: on first use, and whenever the Lua environment has changed, it registers the
 * functions and makes empty tables. A batch runs from AddToTables through LoadedNames, which drops
 * records other databases already hold, to RowBuilder, which makes the rows. Names turn into keys
 * by the same character replacement on writing and on reading, so lookups depend on both sides
 * using it. The pair values live in host memory; they are saved as Lua assignments and read back
 * from the resulting global texts by the Refresh methods.
 */
#include "dialogue/core/lua/DialogueLua.h"

#include <optional>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/DatabaseManager.h"
#include "dialogue/core/database/DialogueEntry.h"
#include "dialogue/core/database/IDatabaseLuaTables.h"
#include "dialogue/core/database/Localization.h"
#include "dialogue/core/database/RecordPrefetch.h"
#include "dialogue/core/lua/ExpressionTools.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/tools/Tools.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/MachineNumber.h"
#include "engine/text/TextTools.h"
#include "lua/LuaInterpreter.h"
#include "lua/values/GcObject.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaString.h"

namespace dialogue {
namespace {

using engine::TextTools;

// A dictionary that enumerates in insertion order (entries are never removed one by one).
template <class V>
class OrderedTable {
public:
    // In insertion order; index_ maps each key to its position here. Code outside may read the
    // list, but adding or removing in it directly would put the two out of step.
    std::vector<std::pair<std::string, V>> entries;

    // The pointer leads into the entries vector, so it holds only until the next Set or Clear.
    const V* Find(const std::string& key) const {
        auto found = index_.find(key);
        return found == index_.end() ? nullptr : &entries[found->second].second;
    }
    // Replacing keeps the entry's place: after setting A, B and then A again, the order is still
    // A, B. Saved texts therefore keep a stable order.
    void Set(const std::string& key, V value) {
        if (auto found = index_.find(key); found != index_.end()) {
            entries[found->second].second = std::move(value);
            return;
        }
        // The size before the append is the new entry's position: 0 for the first one. With the
        // two lines swapped, the index would point one past the entry.
        index_.emplace(key, entries.size());
        entries.emplace_back(key, std::move(value));
    }
    // Both parts go together; a key left in the index would point at an entry that is gone.
    void Clear() {
        entries.clear();
        index_.clear();
    }

private:
    std::unordered_map<std::string, std::size_t> index_;
};

// Lets code that knows only the IDatabaseLuaTables interface reach the static functions of
// DialogueLua. It has no state of its own, so one object serves for the whole program.
class BridgeTables final : public IDatabaseLuaTables {
public:
    void InitializeTables() override { DialogueLua::InitializeTables(); }
    void AddToTables(const DialogueDatabase& database, const DialogueLua::DatabaseList& loaded) override {
        DialogueLua::AddToTables(&database, loaded);
    }
    void RemoveFromTables(const DialogueDatabase& database, const DialogueLua::DatabaseList& loaded) override {
        DialogueLua::RemoveFromTables(&database, loaded);
    }
};

// What outlives a single call: the status switch, the pair tables, and the generation of the Lua
// environment that was last set up. A generation other than the current one makes S() set
// everything up again.
struct State {
    bool includeSimStatus = true;
    OrderedTable<std::string> statusTable;
    OrderedTable<float> relationshipTable;
    int setUpGeneration = 0;
};

// The state without any Lua setup, which is what Reset needs. The first call also registers Reset
// as a hook. The object is never deleted, so it can still be reached while other statics are being
// destroyed.
State& RawState() {
    static State* s = [] {
        engine::detail::FrameHooks::AddReset(&DialogueLua::Reset);
        return new State();
    }();
    return *s;
}

// DatabaseManager is handed this address and uses it later, so the object is never deleted.
BridgeTables& Bridge() {
    static BridgeTables* bridge = new BridgeTables();
    return *bridge;
}

// The state, with the functions and empty tables set up in the current environment.
State& S() {
    State& s = RawState();
    const int generation = Lua::EnvironmentGeneration();
    if (s.setUpGeneration != generation) {
        // Recorded before the calls below, because each of them calls S() again. They then find
        // the generation up to date and return at once; recorded afterwards, they would recurse
        // without end.
        s.setUpGeneration = generation;
        // Tables somebody else has installed are left in place.
        if (!DatabaseManager::LuaTables()) DatabaseManager::SetLuaTables(&Bridge());
        DialogueLua::RegisterStatusFunctions();
        DialogueLua::RegisterTextFunctions();
        DialogueLua::InitializeTables();
    }
    return s;
}

// What StringToTableIndex turns into '_'.
constexpr std::string_view TableIndexChars = "\" -()";

// Lua keeps the number 5 and the text "5" apart as keys. Dialog rows and their statuses go by
// number, the rows of the other tables by text, so the overload chosen decides whether a lookup
// can hit.
lua::LuaValue Key(std::string_view text) { return lua::LuaValue::FromString(text); }
lua::LuaValue Key(int number) { return lua::LuaValue::FromNumber(number); }

// Null when the global holds something other than a table, which a script can bring about by
// assigning to it. Callers have to test the result.
lua::LuaTable* GlobalTable(std::string_view name) { return Lua::Environment().GetValue(name).AsTable(); }

// Actor, Item and Location fields hold the id of a record as text; Lua gets it as a number. A
// conversation's default Actor "0" thus arrives as the number 0.
bool IsNumericType(FieldType type) {
    return type == FieldType::Number || type == FieldType::Actor || type == FieldType::Item ||
           type == FieldType::Location;
}

// Separators inside a key name are written as %XX, so keys split back exactly.
std::string KeyName(const DialogueLua::Row& row) {
    // The name is read from the row at the time of the call, so a script that changes a row's Name
    // also changes the keys its pairs are found under. For example, the name "Smith, Jr." first
    // becomes "Smith,_Jr." and then "Smith%2C_Jr.".
    return DialogueLua::EncodeSeparators(DialogueLua::StringToTableIndex(row->GetValue(FieldTitle::Name).ToString()));
}

// Also used when saved texts are read back, so that a key put together from its split parts equals
// the one it was saved under. The order counts: a,b and b,a are different pairs.
std::string RelationshipKey(std::string_view a, std::string_view b, std::string_view type) {
    std::string key(a);
    key += ',';
    key += b;
    key += ',';
    key += type;
    return key;
}

// A global that is missing or not a string reads as empty, which the Refresh methods take as no
// pairs at all.
std::string GlobalText(std::string_view name) {
    lua::LuaValue value = Lua::Environment().GetValue(name);
    return value.IsString() ? value.Text() : std::string();
}

void LogSimStatusError(int conversationID, int entryID, std::string_view why) {
    if (!DialogueDebug::LogErrors()) return;
    engine::Debug::LogError(std::string(LogPrefix) + std::string(DialogueLua::SimStatusError) +
                            std::to_string(conversationID) + " entry " + std::to_string(entryID) + ": " +
                            std::string(why));
}

// The SimStatus table of a conversation's Dialog row, or null with the reason.
lua::LuaTable* SimStatusOf(int conversationID, std::string& why) {
    lua::LuaTable* dialog = GlobalTable(DialogueLua::DialogTable);
    if (!dialog) {
        why = "the Dialog table does not exist";
        return nullptr;
    }
    lua::LuaTable* row = dialog->GetValue(Key(conversationID)).AsTable();
    if (!row) {
        why = "the conversation has no Dialog entry";
        return nullptr;
    }
    lua::LuaTable* simStatus = row->GetValue(DialogueLua::SimStatusKey).AsTable();
    if (!simStatus) why = "the conversation has no SimStatus table";
    return simStatus;
}

// Picks the name index that belongs to a record type. The last branch takes every type not named
// before it, so a further record type needs a branch of its own.
template <class T>
constexpr RecordKind KindOf() {
    if constexpr (std::is_same_v<T, Actor>) return RecordKind::Actors;
    else if constexpr (std::is_same_v<T, Item>) return RecordKind::Items;
    else if constexpr (std::is_same_v<T, Location>) return RecordKind::Locations;
    else if constexpr (std::is_same_v<T, Variable>) return RecordKind::Variables;
    else return RecordKind::Conversations;
}

// The name indexes of one record kind in the loaded databases, taken once per batch.
class LoadedNames {
public:
    // Null databases are passed over. The pointers lead into the databases themselves, so an
    // object of this class must not outlive them.
    LoadedNames(const DialogueLua::DatabaseList& databases, RecordKind kind) {
        for (const auto& database : databases)
            if (const DialogueDatabase* d = database.get()) indexes_.push_back(&d->NameIndex(kind));
    }
    // One database holding the name is enough. The raw name is compared, not the table key made
    // from it.
    bool Contains(const std::optional<std::string>& name) const {
        for (const RecordNameIndex* index : indexes_)
            if (index->Contains(name)) return true;
        return false;
    }

private:
    std::vector<const RecordNameIndex*> indexes_;
};

// Where number keys set one after another land: the next index appends to the list part, an
// index inside it replaces, any other key goes to the hash part.
struct ListPlacement {
    // Starts from the table's present length, so the counts below cover additions alone.
    explicit ListPlacement(int length) : length(static_cast<std::size_t>(length)) {}
    // With length 0, the keys 0, 1, 2, 3, 7 count as three for the list and two for the hash part,
    // for 0 and 7 do not continue the list. In the order 2, 1 the 2 counts as hash, since the list
    // has not reached it yet. The counts serve to reserve room and do not place anything.
    void Add(int key) {
        if (key >= 1 && static_cast<std::size_t>(key) <= length) return;
        if (key >= 1 && static_cast<std::size_t>(key) == length + 1) {
            ++length;
            ++list;
        } else {
            ++hash;
        }
    }
    std::size_t length;
    std::size_t list = 0;
    std::size_t hash = 0;
};

// Room for so many more list elements and hash entries at once, where they at least double a
// part; smaller additions grow the parts as usual, so that many small databases stay linear.
void MakeRoom(lua::LuaTable& table, std::size_t list, std::size_t hash) {
    // With 100 elements present, 30 more reserve nothing here, while 100 more ask for 200 at once.
    // An empty table takes the exact number, since any addition is at least its length of 0.
    const auto length = static_cast<std::size_t>(table.Length());
    const auto count = static_cast<std::size_t>(table.Count());
    table.Reserve(list > 0 && list >= length ? length + list : 0, hash > 0 && hash >= count ? count + hash : 0);
}

// A record of a batch that no loaded database holds: its fields and its name.
struct NewRecord {
    // Both pointers are borrowed, so the batch's records must stay alive and their field lists
    // unchanged until the rows are built.
    const std::vector<Field>* fields;
    const std::optional<std::string>* name;
};

// For the second pass over a batch. The record itself was read in the first pass, so only the
// storage of its fields is asked for here.
void PrefetchFields(const std::vector<NewRecord>& records, std::size_t i) {
    if (i + RecordPrefetchDistance < records.size()) __builtin_prefetch(records[i + RecordPrefetchDistance].fields->data());
}

// The records of the list that the loaded databases lack, in order, with room made for them in
// the table they go to.
template <class T>
std::vector<NewRecord> NewRecords(const std::vector<std::shared_ptr<T>>& records, const LoadedNames& loaded,
                                  lua::LuaTable& table) {
    std::vector<NewRecord> added;
    // The upper bound, reached when no record is held by a loaded database.
    added.reserve(records.size());
    for (std::size_t i = 0; i < records.size(); ++i) {
        PrefetchRecord(records, i);
        const auto& record = records[i];
        if (!record) continue;
        const std::optional<std::string>& name = Field::LookupValueRef(record->fields, FieldTitle::Name);
        // Only the loaded databases are asked, not the batch itself: of two new records with one
        // name both are kept, and the later row replaces the earlier when they are stored.
        if (!loaded.Contains(name)) added.push_back({&record->fields, &name});
    }
    // Everything is counted for the hash part, since these tables are keyed by text.
    MakeRoom(table, 0, added.size());
    return added;
}

// Makes the rows of one batch of records. Records of a list mostly hold the same titles in the
// same order and many equal values: each title's key is made and interned once per position, and
// a value equal to the one made at that position for the record before is the same Lua value
// (strings are immutable, so sharing them shows nowhere).
class RowBuilder {
public:
    // A table of the titled fields, later titles replacing earlier equal ones in place, with room
    // for `extra` names more.
    DialogueLua::Row Build(const std::vector<Field>& fields, std::size_t extra) {
        DialogueLua::Row row = lua::LuaTable::Make();
        // An upper bound: repeated or empty titles take less.
        row->Reserve(0, fields.size() + extra);
        for (std::size_t i = 0; i < fields.size(); ++i) {
            const Field& field = fields[i];
            // A field without a title has no key to be stored under. Its position still counts, so
            // the columns of the fields after it stay aligned from record to record.
            if (field.title.empty()) continue;
            Column& column = ColumnAt(i, field.title);
            row->SetValue(*column.key, column.ValueOf(field));
        }
        return row;
    }
    // The value of a field at that position, as Build stores it.
    lua::LuaValue Value(std::size_t position, const Field& field) { return ColumnAt(position, field.title).ValueOf(field); }
    // The table key of a record's name.
    lua::LuaValue RecordKey(const std::optional<std::string>& name) {
        // The same mapping as StringToTableIndex, done in a buffer that is reused from record to
        // record. The two must stay alike, or rows stored here would not be found by the lookups
        // below. A record without a name gets the empty key.
        keyText_.assign(name ? *name : std::string());
        TextTools::ReplaceChars(keyText_, TableIndexChars, '_');
        return lua::LuaValue::FromString(keyText_);
    }

private:
    // What is remembered for one position in the field lists: the key of its title and the value
    // made there last.
    struct Column {
        std::string title;
        lua::GcPtr<lua::LuaString> key;
        // The value made last, and the field type and text it was made of.
        lua::LuaValue value = lua::LuaValue::Absent();
        FieldType type = FieldType::Text;
        bool present = false;
        std::string text;

        // If a hundred actors in a row have FalseWord as their fourth field, the conversion runs
        // for the first and the other ninety-nine get the stored value. The reference holds until
        // the column is changed or the columns grow.
        const lua::LuaValue& ValueOf(const Field& field) {
            // An absent value marks a column nothing has been made for yet. Whether the field has
            // a value is compared apart from the text, because a missing value is remembered as
            // empty text.
            const bool same = !value.IsAbsent() && type == field.type && present == field.value.has_value() &&
                              (!present || text == *field.value);
            if (same) return value;
            type = field.type;
            present = field.value.has_value();
            text.assign(present ? *field.value : std::string());
            // Only texts may take the shared empty string. An empty number or Boolean field still
            // goes through its conversion, so that Lua gets a number or a truth value.
            const bool emptyText = !IsNumericType(type) && type != FieldType::Boolean && text.empty();
            value = emptyText ? lua::LuaString::Empty() : DialogueLua::FieldValueAsLuaValue(field);
            return value;
        }
    };

    Column& ColumnAt(std::size_t position, const std::string& title) {
        // Growing may move the columns, so a reference from an earlier call must not be used after
        // this one.
        if (position >= columns_.size()) columns_.resize(position + 1);
        Column& column = columns_[position];
        // A new column has no key yet and is filled whatever its title. A record with a different
        // title at this position takes the column over, which costs a new key but changes no
        // result.
        if (!column.key || column.title != title) {
            column.title = title;
            column.key = lua::LuaString::Intern(DialogueLua::StringToTableIndex(title));
            column.value = lua::LuaValue::Absent();
        }
        return column;
    }

    std::vector<Column> columns_;
    std::string keyText_;
};

// The host functions, with owned texts for Lua's arguments.
std::string LuaRandomElement(const std::optional<std::string>& text) { return DialogueLua::RandomElement(text); }

std::string LuaLocalizedText(const std::optional<std::string>& table, const std::optional<std::string>& element,
                             const std::optional<std::string>& field) {
    return DialogueLua::GetLocalizedTableFieldText(table, element, field);
}

}  // namespace

// The percent sign is encoded as well, which makes the way back unambiguous: the text "50%2C" is
// written as "50%252C" and decodes to "50%2C" again, not to "50,".
std::string DialogueLua::EncodeSeparators(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '%')
            out += "%25";
        else if (c == ',')
            out += "%2C";
        else if (c == ';')
            out += "%3B";
        else
            out += c;
    }
    return out;
}

std::string DialogueLua::DecodeSeparators(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Two characters must follow the percent sign. A sign near the end, as in "100%", or one
        // before an unknown code is copied as it stands.
        if (text[i] == '%' && i + 2 < text.size()) {
            std::string_view code = text.substr(i + 1, 2);
            if (code == "25" || code == "2C" || code == "3B") {
                out += code == "25" ? '%' : code == "2C" ? ',' : ';';
                // Skips the code's two characters; the loop's own step passes the percent sign. An
                // encoded percent sign is thus not read again together with what follows it.
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

bool DialogueLua::IncludeSimStatus() { return S().includeSimStatus; }

// Takes effect for conversations added from now on and for later status marks; statuses already in
// the tables stay.
void DialogueLua::setIncludeSimStatus(bool value) { S().includeSimStatus = value; }

// ---- text conversions ----

std::string DialogueLua::EscapeLuaString(OptionalText text) {
    // Gives the inside of a literal only; the quotes around it are added by the caller.
    if (!text || text->empty()) return {};
    std::string out;
    out.reserve(text->size() + 8);
    // One pass over the source text, so a backslash written here is not escaped a second time.
    for (char c : *text) {
        switch (c) {
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            case '\'':
                out += "\\'";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\0':
                out += "\\0";
                break;
            default:
                out += c;
        }
    }
    return out;
}

std::string DialogueLua::SpacesToUnderscores(OptionalText text) {
    if (!text || text->empty()) return {};
    std::string out(*text);
    TextTools::ReplaceChars(out, " ", '_');
    return out;
}

std::string DialogueLua::StringToTableIndex(OptionalText text) {
    if (!text || text->empty()) return {};
    // A key, not Lua text: generated Lua escapes it where it writes it.
    std::string out(*text);
    // "Mr. Big-Shot (2)" becomes "Mr._Big_Shot__2_". Applying this to a finished key changes
    // nothing, so keys may pass through it twice, as localized ones do. Different names can meet
    // in one key: "A B" and "A-B" both give "A_B".
    TextTools::ReplaceChars(out, TableIndexChars, '_');
    return out;
}

// Numbers and truth values are written without quotes, everything else as an escaped text. A
// missing number is converted as empty text, so a number is written in any case.
std::string DialogueLua::ValueAsLuaLiteral(FieldType type, OptionalText value) {
    if (IsNumericType(type)) {
        return engine::NumberFormat::InvariantDouble(engine::MachineNumber::FiniteDoubleOrZero(value.value_or("")), "R");
    }
    if (type == FieldType::Boolean) return Tools::StringToBool(value) ? "true" : "false";
    return "\"" + EscapeLuaString(value) + "\"";
}

std::string DialogueLua::FieldValueAsLuaLiteral(const Field& field) {
    return ValueAsLuaLiteral(field.type, field.value);
}

// The same three cases as ValueAsLuaLiteral, without the detour through Lua source. Change them
// together, so that a field means the same in a table and in generated Lua.
lua::LuaValue DialogueLua::ValueAsLuaValue(FieldType type, OptionalText value) {
    if (IsNumericType(type)) {
        return lua::LuaValue::FromNumber(engine::MachineNumber::FiniteDoubleOrZero(value.value_or("")));
    }
    if (type == FieldType::Boolean) return lua::LuaValue::FromBool(Tools::StringToBool(value));
    return lua::LuaValue::FromString(value ? *value : std::string_view());
}

lua::LuaValue DialogueLua::FieldValueAsLuaValue(const Field& field) { return ValueAsLuaValue(field.type, field.value); }

std::string DialogueLua::LocalizedFieldKey(OptionalText title) {
    // The language is added only for a title that is there and a language other than the default.
    // Otherwise the plain title's key is returned, and localized access equals plain access.
    if (!Localization::IsDefaultLanguage() && title && !title->empty()) {
        std::string localized(*title);
        localized += AlternateLocalizedTitleSeparator;
        localized += Localization::Language().value_or("");
        return StringToTableIndex(localized);
    }
    return StringToTableIndex(title);
}

std::string DialogueLua::RandomElement(OptionalText text) {
    if (!text || text->empty()) return {};
    const std::vector<std::string_view> parts = TextTools::Split(*text, '|');
    // The upper bound has to be exclusive, as it is no index: "a|b|c" has three parts, and the
    // index is 0, 1 or 2. A text without a bar is its own single choice.
    return std::string(parts[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(parts.size())))]);
}

// A text that looks like a number is not parsed; it gives 0 like any other value that is no
// number.
float DialogueLua::LuaNumberToFloat(const lua::LuaValue& number) {
    return number.IsNumber() ? static_cast<float>(number.Number()) : 0.0f;
}

// ---- tables ----

void DialogueLua::InitializeTables() {
    State& s = S();
    lua::LuaTable& env = Lua::Environment();
    // The globals get new tables instead of being emptied, so a script that kept a reference to an
    // old table goes on seeing the old rows.
    for (std::string_view name : {ActorTable, ItemTable, LocationTable, VariableTable, DialogTable})
        env.SetValue(name, lua::LuaValue::From(lua::LuaTable::Make()));
    // The previous game's pairs, and their saved texts a later load would read back, go too.
    s.statusTable.Clear();
    s.relationshipTable.Clear();
    env.SetValue(StatusTableTextName, lua::LuaValue());
    env.SetValue(RelationshipTableTextName, lua::LuaValue());
    // Raised by hand, because writing the tables directly runs no script. The other functions that
    // change these tables do the same.
    Lua::setWasInvoked(true);
}

// The list names the databases whose records are in the tables already. Were this database among
// them, its own records would count as held and be skipped.
void DialogueLua::AddToTables(const DialogueDatabase* database, const DatabaseList& loadedDatabases) {
    if (!database) return;
    // Makes sure the tables exist; without them each step below would return without adding
    // anything.
    S();
    {
        // Rows make many tables and no cycles (nothing but the tables themselves refers to a
        // row): a collection during or right after the batch would walk them for nothing.
        const lua::Gc::BulkBuild rows;
        AddRecordsToTable(ActorTable, database->actors, loadedDatabases);
        AddRecordsToTable(ItemTable, database->items, loadedDatabases);
        AddRecordsToTable(LocationTable, database->locations, loadedDatabases);
        AddVariablesToTable(database->variables, loadedDatabases);
        AddConversationsToTable(database->conversations, loadedDatabases);
    }
    // Runs last, so that the script finds the rows of its own database in place, and outside the
    // block above, so that its garbage is not covered by the bulk build.
    if (database->globalUserScript && !database->globalUserScript->empty())
        Lua::Run(*database->globalUserScript, DialogueDebug::LogInfo());
}

template <class T>
void DialogueLua::AddRecordsToTable(std::string_view tableName, const std::vector<std::shared_ptr<T>>& records,
                                    const DatabaseList& loadedDatabases) {
    lua::LuaTable* table = GlobalTable(tableName);
    if (!table) return;
    Lua::setWasInvoked(true);
    RowBuilder rows;
    // The first pass chooses the records and makes room, the second builds the rows. LoadedNames
    // is needed only during the first.
    const std::vector<NewRecord> added = NewRecords(records, LoadedNames(loadedDatabases, KindOf<T>()), *table);
    for (std::size_t i = 0; i < added.size(); ++i) {
        PrefetchFields(added, i);
        table->SetEntry(rows.RecordKey(*added[i].name), lua::LuaValue::From(rows.Build(*added[i].fields, 0)));
    }
}

// The template is defined in this source file, so the types used with it are instantiated here.
// Variables and conversations are not among them, as they have functions of their own below.
template void DialogueLua::AddRecordsToTable<Actor>(std::string_view, const std::vector<std::shared_ptr<Actor>>&,
                                                    const DatabaseList&);
template void DialogueLua::AddRecordsToTable<Item>(std::string_view, const std::vector<std::shared_ptr<Item>>&,
                                                   const DatabaseList&);
template void DialogueLua::AddRecordsToTable<Location>(std::string_view, const std::vector<std::shared_ptr<Location>>&,
                                                       const DatabaseList&);

void DialogueLua::AddVariablesToTable(const std::vector<std::shared_ptr<Variable>>& variables,
                                      const DatabaseList& loadedDatabases) {
    lua::LuaTable* table = GlobalTable(VariableTable);
    if (!table) return;
    Lua::setWasInvoked(true);
    RowBuilder rows;
    const std::vector<NewRecord> added = NewRecords(variables, LoadedNames(loadedDatabases, RecordKind::Variables), *table);
    for (std::size_t i = 0; i < added.size(); ++i) {
        PrefetchFields(added, i);
        const NewRecord& variable = added[i];
        // The initial value's field, or a text value without one (as Variable::Type has it).
        const Field* initial = Field::Lookup(*variable.fields, FieldTitle::InitialValue);
        // Variables have no rows: the table holds the initial value itself under the variable's
        // name. Position 0 is used for each of them, so neighbours with equal initial values share
        // one Lua value.
        table->SetEntry(rows.RecordKey(*variable.name),
                        initial ? rows.Value(0, *initial) : ValueAsLuaValue(FieldType::Text, std::nullopt));
    }
}

void DialogueLua::AddConversationsToTable(const std::vector<std::shared_ptr<Conversation>>& conversations,
                                          const DatabaseList& loadedDatabases) {
    lua::LuaTable* dialog = GlobalTable(DialogTable);
    if (!dialog) return;
    Lua::setWasInvoked(true);
    // Read once, so the whole batch is treated alike.
    const bool withStatus = S().includeSimStatus;
    // Only conversations this database adds get statuses, so an already loaded one that shares
    // the id keeps its own.
    const LoadedNames loaded(loadedDatabases, RecordKind::Conversations);
    std::vector<const Conversation*> added;
    added.reserve(conversations.size());
    // Ids are counted in the order in which the rows are stored below, as the split between list
    // and hash part depends on it.
    ListPlacement ids(dialog->Length());
    for (std::size_t i = 0; i < conversations.size(); ++i) {
        PrefetchRecord(conversations, i);
        const auto& conversation = conversations[i];
        // Conversations are recognized by title here, though their rows are stored by id.
        if (!conversation || loaded.Contains(Field::LookupValueRef(conversation->fields, FieldTitle::Title))) continue;
        added.push_back(conversation.get());
        ids.Add(conversation->id);
    }
    MakeRoom(*dialog, ids.list, ids.hash);
    const lua::GcPtr<lua::LuaString> simStatusKey = lua::LuaString::Intern(SimStatusKey);
    const lua::LuaValue unseen = lua::LuaValue::FromString(UnseenStatus);
    RowBuilder rows;
    for (const Conversation* conversation : added) {
        // The one extra place is for the SimStatus table.
        Row row = rows.Build(conversation->fields, 1);
        Row simStatus = lua::LuaTable::Make();
        // With statuses switched off the row still gets a SimStatus table, an empty one. Marking
        // can then work on the row if the switch is turned on later.
        if (withStatus) {
            // Entries with the ids 0, 1, 2, 3 ask for three list elements and one hash entry,
            // since a Lua list starts at 1.
            ListPlacement entryIDs(0);
            const auto& entries = conversation->dialogueEntries;
            for (std::size_t i = 0; i < entries.size(); ++i) {
                // Entries lie far apart once a database outgrows the caches (see RecordPrefetch.h).
                if (i + RecordPrefetchDistance < entries.size())
                    __builtin_prefetch(entries[i + RecordPrefetchDistance].get());
                if (entries[i]) entryIDs.Add(entries[i]->id);
            }
            simStatus->Reserve(entryIDs.list, entryIDs.hash);
            for (const auto& entry : conversation->dialogueEntries)
                if (entry) simStatus->StoreNumber(entry->id, unseen);
        }
        // Stored after the fields, so it wins over a field whose title gives the same key.
        row->SetValue(*simStatusKey, lua::LuaValue::From(simStatus));
        // By number: a key the hash part already holds is replaced there, never held twice.
        dialog->StoreNumber(conversation->id, lua::LuaValue::From(row));
    }
}

DialogueLua::Row DialogueLua::AddFieldsToTable(lua::LuaTable& table, const lua::LuaValue& key,
                                               const std::vector<Field>& fields) {
    // A builder for this one row, so nothing is shared with other rows. The caller gets the very
    // row the table holds, and changes to it show there.
    Row row = RowBuilder().Build(fields, 0);
    table.SetEntry(key, lua::LuaValue::From(row));
    return row;
}

// The list names the databases that stay: a record one of them contains keeps its row. Only rows
// are removed; what the database's global script did is not undone.
void DialogueLua::RemoveFromTables(const DialogueDatabase* database, const DatabaseList& otherDatabases) {
    if (!database) return;
    S();
    RemoveRecordsFromTable(ActorTable, database->actors, otherDatabases);
    RemoveRecordsFromTable(ItemTable, database->items, otherDatabases);
    RemoveRecordsFromTable(LocationTable, database->locations, otherDatabases);
    RemoveRecordsFromTable(VariableTable, database->variables, otherDatabases);
    RemoveRecordsFromTable(DialogTable, database->conversations, otherDatabases);
}

template <class T>
void DialogueLua::RemoveRecordsFromTable(std::string_view tableName, const std::vector<std::shared_ptr<T>>& records,
                                         const DatabaseList& otherDatabases) {
    lua::LuaTable* table = GlobalTable(tableName);
    if (!table) return;
    Lua::setWasInvoked(true);
    for (const auto& record : records) {
        if (!record || DialogueDatabase::Contains(otherDatabases, record.get())) continue;
        // The key has to be made as it was on adding: the id as a number for conversations, the
        // name's table key for everything else. Setting nil removes the entry.
        if constexpr (std::is_same_v<T, Conversation>)
            table->SetEntry(Key(record->id), lua::LuaNil::Nil);
        else
            table->SetEntry(Key(StringToTableIndex(record->Name())), lua::LuaNil::Nil);
    }
}

// All five types here, unlike for adding, because removal needs nothing but the key.
template void DialogueLua::RemoveRecordsFromTable<Actor>(std::string_view, const std::vector<std::shared_ptr<Actor>>&,
                                                         const DatabaseList&);
template void DialogueLua::RemoveRecordsFromTable<Item>(std::string_view, const std::vector<std::shared_ptr<Item>>&,
                                                        const DatabaseList&);
template void DialogueLua::RemoveRecordsFromTable<Location>(std::string_view,
                                                            const std::vector<std::shared_ptr<Location>>&,
                                                            const DatabaseList&);
template void DialogueLua::RemoveRecordsFromTable<Variable>(std::string_view,
                                                            const std::vector<std::shared_ptr<Variable>>&,
                                                            const DatabaseList&);
template void DialogueLua::RemoveRecordsFromTable<Conversation>(std::string_view,
                                                                const std::vector<std::shared_ptr<Conversation>>&,
                                                                const DatabaseList&);

// ---- entry status ----

void DialogueLua::MarkDialogueEntry(const DialogueEntry* entry, std::string_view status) {
    // With statuses switched off this is no error and nothing is logged.
    if (!entry || !S().includeSimStatus) return;
    Lua::setWasInvoked(true);
    std::string why;
    lua::LuaTable* simStatus = SimStatusOf(entry->conversationID, why);
    if (!simStatus) {
        LogSimStatusError(entry->conversationID, entry->id, why);
        return;
    }
    // By number: an id that reached the hash part before the list grew up to it stays one key.
    simStatus->StoreNumber(entry->id, lua::LuaValue::FromString(status));
}

void DialogueLua::MarkDialogueEntryDisplayed(const DialogueEntry* entry) { MarkDialogueEntry(entry, DisplayedStatus); }

void DialogueLua::MarkDialogueEntryUnseen(const DialogueEntry* entry) { MarkDialogueEntry(entry, UnseenStatus); }

void DialogueLua::MarkDialogueEntryOffered(const DialogueEntry* entry) {
    if (!entry || !S().includeSimStatus) return;
    std::string why;
    lua::LuaTable* simStatus = SimStatusOf(entry->conversationID, why);
    if (!simStatus) {
        LogSimStatusError(entry->conversationID, entry->id, why);
        return;
    }
    lua::LuaValue current = simStatus->GetValue(Key(entry->id));
    // A line the player has seen stays displayed when it is offered again; any other status is
    // overwritten. Marking as unseen has no such test and does take a displayed entry back.
    if (current.IsString() && current.Text() == DisplayedStatus) return;
    MarkDialogueEntry(entry, OfferedStatus);
}

std::string DialogueLua::GetEntryStatusExpression(int conversationID, int entryID) {
    std::string text(EntryStatusExpression);
    // The order does not matter: a number put in for the first placeholder cannot contain the
    // second.
    TextTools::ReplaceAll(text, "{0}", std::to_string(conversationID));
    TextTools::ReplaceAll(text, "{1}", std::to_string(entryID));
    return text;
}

// ---- field access ----

bool DialogueLua::DoesTableElementExist(std::string_view table, OptionalText element) {
    S();
    lua::LuaTable* t = GlobalTable(table);
    // Only nil means missing; a variable that holds false or an empty text exists.
    return t && !t->GetKey(StringToTableIndex(element)).IsNil();
}

Lua::Result DialogueLua::GetTableField(std::string_view table, OptionalText element, OptionalText field) {
    S();
    lua::LuaTable* t = GlobalTable(table);
    if (!t) return Lua::NoResult;
    // Elements without a row give no result, and so do plain values, as most entries of the
    // Variable table are.
    lua::LuaTable* row = t->GetValue(StringToTableIndex(element)).AsTable();
    if (!row) return Lua::NoResult;
    lua::LuaValue value = row->GetValue(StringToTableIndex(field));
    // A missing field and one set to nil look the same to the caller.
    if (value.IsAbsent() || value.IsNil()) return Lua::NoResult;
    return Lua::Result(std::move(value));
}

void DialogueLua::SetTableField(std::string_view table, OptionalText element, OptionalText field,
                                const lua::HostObject& value) {
    S();
    Lua::setWasInvoked(true);
    lua::LuaTable* t = GlobalTable(table);
    // A missing table is an error here, while a missing element is simply created. A mistyped
    // element name therefore makes a new row.
    if (!t) throw lua::LuaError(std::string(MissingTableError) + std::string(table));
    const std::string elementKey = StringToTableIndex(element);
    lua::LuaTable* row = t->GetValue(elementKey).AsTable();
    if (!row) {
        t->SetEntry(Key(elementKey), lua::LuaValue::From(lua::LuaTable::Make()));
        // Fetched again from the table, which now keeps the row alive. The temporary that made it
        // is gone by this line.
        row = t->GetValue(elementKey).AsTable();
        if (!row) throw lua::LuaError(std::string(MissingElementError) + std::string(element.value_or("")));
    }
    row->SetValue(StringToTableIndex(field), lua::LuaInterpreter::ToLuaValue(value));
}

Lua::Result DialogueLua::GetVariable(OptionalText name) {
    S();
    lua::LuaTable* t = GlobalTable(VariableTable);
    if (!t) return Lua::NoResult;
    // Unlike GetTableField, this wraps whatever the table gives, so an unknown variable still
    // yields a result object around that value.
    return Lua::Result(t->GetValue(StringToTableIndex(name)));
}

void DialogueLua::SetVariable(OptionalText name, const lua::HostObject& value) {
    S();
    Lua::setWasInvoked(true);
    // Without the table the value is dropped quietly, where SetTableField would throw.
    if (lua::LuaTable* t = GlobalTable(VariableTable))
        t->SetValue(StringToTableIndex(name), lua::LuaInterpreter::ToLuaValue(value));
}

bool DialogueLua::DoesVariableExist(OptionalText name) { return DoesTableElementExist(VariableTable, name); }

Lua::Result DialogueLua::GetLocalizedTableField(std::string_view table, OptionalText element, OptionalText field) {
    Lua::Result r = GetTableField(table, element, LocalizedFieldKey(field));
    // Without the fallback setting, the localized result goes back as it is, even when empty.
    if (!Localization::UseDefaultIfUndefined()) return r;
    const lua::LuaValue& v = r.luaValue;
    // An empty text counts as not translated, but false and 0 are proper values and stop the
    // fallback. In the default language both reads use the same key.
    if (r.HasReturnValue() && !v.IsNil() && !(v.IsString() && v.Text().empty())) return r;
    return GetTableField(table, element, field);
}

std::string DialogueLua::GetLocalizedTableFieldText(OptionalText table, OptionalText element, OptionalText field) {
    return GetLocalizedTableField(table.value_or(""), element, field).AsString();
}

void DialogueLua::SetLocalizedTableField(std::string_view table, OptionalText element, OptionalText field,
                                         const lua::HostObject& value) {
    // Writes the current language's field alone; the plain field and other languages keep their
    // values. The finished key passes unchanged through the second conversion in SetTableField.
    SetTableField(table, element, LocalizedFieldKey(field), value);
}

// This and the functions down to the location fields only fix the table name; the rules are those
// of the general functions above.
Lua::Result DialogueLua::GetActorField(OptionalText actor, OptionalText field) {
    return GetTableField(ActorTable, actor, field);
}
void DialogueLua::SetActorField(OptionalText actor, OptionalText field, const lua::HostObject& value) {
    SetTableField(ActorTable, actor, field, value);
}
Lua::Result DialogueLua::GetLocalizedActorField(OptionalText actor, OptionalText field) {
    return GetLocalizedTableField(ActorTable, actor, field);
}
void DialogueLua::SetLocalizedActorField(OptionalText actor, OptionalText field, const lua::HostObject& value) {
    SetActorField(actor, LocalizedFieldKey(field), value);
}
Lua::Result DialogueLua::GetItemField(OptionalText item, OptionalText field) {
    return GetTableField(ItemTable, item, field);
}
void DialogueLua::SetItemField(OptionalText item, OptionalText field, const lua::HostObject& value) {
    SetTableField(ItemTable, item, field, value);
}
Lua::Result DialogueLua::GetLocalizedItemField(OptionalText item, OptionalText field) {
    return GetLocalizedTableField(ItemTable, item, field);
}
void DialogueLua::SetLocalizedItemField(OptionalText item, OptionalText field, const lua::HostObject& value) {
    SetItemField(item, LocalizedFieldKey(field), value);
}
// Quests are kept in the item table, so a quest and an item whose names give the same key share
// one row.
Lua::Result DialogueLua::GetQuestField(OptionalText quest, OptionalText field) {
    return GetTableField(ItemTable, quest, field);
}
void DialogueLua::SetQuestField(OptionalText quest, OptionalText field, const lua::HostObject& value) {
    SetTableField(ItemTable, quest, field, value);
}
Lua::Result DialogueLua::GetLocalizedQuestField(OptionalText quest, OptionalText field) {
    return GetLocalizedTableField(ItemTable, quest, field);
}
void DialogueLua::SetLocalizedQuestField(OptionalText quest, OptionalText field, const lua::HostObject& value) {
    SetQuestField(quest, LocalizedFieldKey(field), value);
}
Lua::Result DialogueLua::GetLocationField(OptionalText location, OptionalText field) {
    return GetTableField(LocationTable, location, field);
}
void DialogueLua::SetLocationField(OptionalText location, OptionalText field, const lua::HostObject& value) {
    SetTableField(LocationTable, location, field, value);
}
Lua::Result DialogueLua::GetLocalizedLocationField(OptionalText location, OptionalText field) {
    return GetLocalizedTableField(LocationTable, location, field);
}
void DialogueLua::SetLocalizedLocationField(OptionalText location, OptionalText field, const lua::HostObject& value) {
    SetLocationField(location, LocalizedFieldKey(field), value);
}

Lua::Result DialogueLua::GetConversationField(int conversationID, OptionalText field) {
    // GetTableField cannot serve here: it looks elements up by text, and conversations are stored
    // under numbers.
    S();
    // Only the id (a number) and the escaped key go into the text.
    return Lua::Run(
        "return Dialog[" + std::to_string(conversationID) + "][\"" + EscapeLuaString(StringToTableIndex(field)) + "\"]",
        false, true);
}

Lua::Result DialogueLua::GetLocalizedConversationField(int conversationID, OptionalText field) {
    S();
    return Lua::Run(
        "return Dialog[" + std::to_string(conversationID) + "][\"" + EscapeLuaString(LocalizedFieldKey(field)) + "\"]",
        false, true);
}

void DialogueLua::SetParticipants(OptionalText actorName, OptionalText conversantName) {
    S();
    Lua::setWasInvoked(true);
    lua::LuaTable* variables = GlobalTable(VariableTable);
    if (!variables) return;
    // A missing name is stored as empty text, so no name from an earlier conversation remains.
    variables->SetEntry(Key(ActorVariable), lua::LuaValue::FromString(actorName.value_or("")));
    variables->SetEntry(Key(ConversantVariable), lua::LuaValue::FromString(conversantName.value_or("")));
}

void DialogueLua::RegisterTextFunctions() {
    S();
    Lua::RegisterFunction(RandomElementFunction, {}, ExpressionTools::GetMethodInfo(&LuaRandomElement));
    Lua::RegisterFunction(LocalizedTextFunction, {}, ExpressionTools::GetMethodInfo(&LuaLocalizedText));
}

void DialogueLua::InstallDatabaseTables() {
    // S() installs the bridge only while setting up an environment. The test after it covers the
    // case where the tables were taken out since then.
    S();
    if (!DatabaseManager::LuaTables()) DatabaseManager::SetLuaTables(&Bridge());
}

// ---- status and relationship tables ----

void DialogueLua::RegisterStatusFunctions() {
    S();
    Lua::RegisterFunction(GetStatusFunction, {}, ExpressionTools::GetMethodInfo(&DialogueLua::GetStatus));
    Lua::RegisterFunction(SetStatusFunction, {}, ExpressionTools::GetMethodInfo(&DialogueLua::SetStatus));
    Lua::RegisterFunction(GetRelationshipFunction, {}, ExpressionTools::GetMethodInfo(&DialogueLua::GetRelationship));
    Lua::RegisterFunction(SetRelationshipFunction, {}, ExpressionTools::GetMethodInfo(&DialogueLua::SetRelationship));
    Lua::RegisterFunction(IncreaseRelationshipFunction, {},
                          ExpressionTools::GetMethodInfo(&DialogueLua::IncreaseRelationship));
    Lua::RegisterFunction(DecreaseRelationshipFunction, {},
                          ExpressionTools::GetMethodInfo(&DialogueLua::DecreaseRelationship));
}

// A pair without a status gives empty text. The pair is ordered: the status of A towards B says
// nothing about B towards A.
std::string DialogueLua::GetStatus(const Row& rowA, const Row& rowB) {
    const std::string* value = S().statusTable.Find(GetStatusKey(rowA, rowB));
    return value ? *value : std::string();
}

// A missing status is stored as empty text; the pair is not removed and is still saved.
void DialogueLua::SetStatus(const Row& rowA, const Row& rowB, const std::optional<std::string>& status) {
    S().statusTable.Set(GetStatusKey(rowA, rowB), status.value_or(""));
}

float DialogueLua::GetRelationship(const Row& rowA, const Row& rowB, const std::optional<std::string>& type) {
    const float* value = S().relationshipTable.Find(GetRelationshipKey(rowA, rowB, type));
    return value ? *value : 0.0f;
}

void DialogueLua::SetRelationship(const Row& rowA, const Row& rowB, const std::optional<std::string>& type,
                                  float value) {
    S().relationshipTable.Set(GetRelationshipKey(rowA, rowB, type), value);
}

void DialogueLua::IncreaseRelationship(const Row& rowA, const Row& rowB, const std::optional<std::string>& type,
                                       float amount) {
    State& s = S();
    const std::string key = GetRelationshipKey(rowA, rowB, type);
    const float* value = s.relationshipTable.Find(key);
    // An unknown pair starts at 0, so an increase by 5 gives 5. The old value is read through the
    // pointer before Set can move the entries.
    s.relationshipTable.Set(key, value ? *value + amount : amount);
}

void DialogueLua::DecreaseRelationship(const Row& rowA, const Row& rowB, const std::optional<std::string>& type,
                                       float amount) {
    State& s = S();
    const std::string key = GetRelationshipKey(rowA, rowB, type);
    const float* value = s.relationshipTable.Find(key);
    // An unknown pair starts at 0 here too: a decrease by 5 gives -5.
    s.relationshipTable.Set(key, value ? *value - amount : -amount);
}

std::string DialogueLua::GetStatusKey(const Row& rowA, const Row& rowB) {
    // Without both rows there is no key: a warning is logged if enabled, and a fixed text is
    // returned in its place.
    if (!rowA || !rowB) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + std::string(StatusKeyWarning));
        return std::string(KeyFailureText);
    }
    // The names are encoded, so this comma is the only one in the key, and splitting at commas
    // gives exactly two parts.
    return KeyName(rowA) + "," + KeyName(rowB);
}

std::string DialogueLua::GetRelationshipKey(const Row& rowA, const Row& rowB, OptionalText type) {
    if (!rowA || !rowB || !type) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + std::string(RelationshipKeyWarning));
        return std::string(KeyFailureText);
    }
    // The names are encoded, but separators in the type are replaced for good and do not come back
    // on loading. A type with such a character shares its key with the type already written in the
    // replaced form.
    return RelationshipKey(KeyName(rowA), KeyName(rowB), RemoveSeparatorChars(type));
}

std::string DialogueLua::RemoveSeparatorChars(OptionalText text) {
    if (!text) return {};
    std::string out;
    out.reserve(text->size());
    for (char c : *text) {
        if (SeparatorChars.find(c) != std::string_view::npos)
            out += AlternateLocalizedTitleSeparator;
        else
            out += c;
    }
    return out;
}

std::string DialogueLua::GetStatusTableAsLua() {
    // Keys hold no raw separators (see GetStatusKey); values are encoded the same way so that
    // they come back exactly. The whole content goes through the one escaping routine.
    std::string content;
    for (const auto& [key, value] : S().statusTable.entries) {
        content += key;
        content += ',';
        // Reading back strips exactly one character from each end, so the wrapper has to stay a
        // single character. A status "ally;old" is written between the wrappers as ally%3Bold.
        content += StatusWrapper;
        content += EncodeSeparators(value);
        content += StatusWrapper;
        content += ';';
    }
    return std::string(StatusTableTextName) + " = \"" + EscapeLuaString(content) + "\"\n";
}

std::string DialogueLua::GetRelationshipTableAsLua() {
    std::string content;
    for (const auto& [key, value] : S().relationshipTable.entries) {
        content += key;
        content += ',';
        // Written without regard to the locale: a decimal comma would add a part when the text is
        // split. The pair "Player,Guard" with type "Trust" and value 12.5 gives
        // "Player,Guard,Trust,12.5;".
        content += engine::NumberFormat::InvariantSingle(value, "R");
        content += ';';
    }
    return std::string(RelationshipTableTextName) + " = \"" + EscapeLuaString(content) + "\"\n";
}

void DialogueLua::RefreshStatusTableFromLua() {
    State& s = S();
    // The saved text replaces the pairs and is not merged into them, so it has to be in the Lua
    // global before this runs. If it is missing, the table ends up empty.
    s.statusTable.Clear();
    // Kept in a variable because the pieces and parts below are views into it.
    const std::string text = GlobalText(StatusTableTextName);
    for (std::string_view piece : TextTools::Split(text, ';')) {
        const std::vector<std::string_view> parts = TextTools::Split(piece, ',');
        // Skips incomplete entries, and also the empty piece after the last semicolon.
        if (parts.size() < 3) continue;
        std::string_view wrapped = parts[2];
        // A value too short to carry its wrappers reads as empty.
        std::string_view value = wrapped.size() >= 2 ? wrapped.substr(1, wrapped.size() - 2) : std::string_view();
        // The names stay encoded, as the keys in the table are; only the value is decoded.
        s.statusTable.Set(std::string(parts[0]) + "," + std::string(parts[1]), DecodeSeparators(value));
    }
}

void DialogueLua::RefreshRelationshipTableFromLua() {
    State& s = S();
    s.relationshipTable.Clear();
    const std::string text = GlobalText(RelationshipTableTextName);
    for (std::string_view piece : TextTools::Split(text, ';')) {
        const std::vector<std::string_view> parts = TextTools::Split(piece, ',');
        // Two names, the type and the value make four parts, one more than a status has.
        if (parts.size() < 4) continue;
        const float value = engine::MachineNumber::SingleOrZero(parts[3]);
        s.relationshipTable.Set(RelationshipKey(parts[0], parts[1], parts[2]), value);
    }
}

// The live list, not a copy: later status changes show in it and may move its elements.
const std::vector<std::pair<std::string, std::string>>& DialogueLua::StatusTable() { return S().statusTable.entries; }

const std::vector<std::pair<std::string, float>>& DialogueLua::RelationshipTable() {
    return S().relationshipTable.entries;
}

// Takes keys as they are, in the encoded form the getters above return. The arguments must be
// copies, not the references those getters give: clearing the tables would empty them before they
// are read.
void DialogueLua::SetStatusAndRelationshipTables(const std::vector<std::pair<std::string, std::string>>& statuses,
                                                  const std::vector<std::pair<std::string, float>>& relationships) {
    State& s = S();
    s.statusTable.Clear();
    for (const auto& [key, value] : statuses) s.statusTable.Set(key, value);
    s.relationshipTable.Clear();
    for (const auto& [key, value] : relationships) s.relationshipTable.Set(key, value);
}

void DialogueLua::Reset() {
    // Goes round S(), which could set up the Lua environment in the middle of a reset. Clearing
    // the generation leaves that to the next use, as in a new State.
    State& s = RawState();
    s.includeSimStatus = true;
    s.statusTable.Clear();
    s.relationshipTable.Clear();
    s.setUpGeneration = 0;
}

}  // namespace dialogue
