/*
 * Turns the dialogue state held in Lua tables into a save text made of Lua assignments, and runs
 * such a text to bring the state back. Saving first messages scene objects so that they record
 * into Lua, then SaveTextBuilder writes the sections in a fixed order, either at once or spread
 * over frames. Loading parses the text, remembers the present state, resets the database, runs the
 * text and checks that the result could be saved again; a failure puts the remembered state back.
 * Entry statuses travel as compact strings, which are expanded after the run and before objects
 * are told to apply.
 */
#include "dialogue/quests/PersistentDataManager.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/DialogueEntry.h"
#include "dialogue/core/database/Field.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/text/MachineNumber.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextTools.h"
#include "lua/values/LuaTable.h"

namespace dialogue {
namespace {

using engine::TextTools;

// The id is kept beside the reference so that an entry can be matched and erased by number,
// without going through the object.
struct Registered {
    int id;
    engine::Ref<engine::GameObject> gameObject;
};

// A function-local static is built on first use, so a call during static initialisation still
// finds a constructed list.
std::vector<Registered>& registered() {
    static std::vector<Registered> set;
    return set;
}

// The initialiser runs for its side effect: it adds ResetStatics to the frame hooks during static
// initialisation. ResetStatics mentions the constant so that it counts as used.
const bool joinedReset = (engine::detail::FrameHooks::AddReset(&PersistentDataManager::ResetStatics), true);

void Info(const std::string& text) {
    if (DialogueDebug::LogInfo()) engine::Debug::Log(std::string(LogPrefix) + " " + text);
}

// A reserved word can't stand bare as a key or after a dot: Item.end would not parse, so such
// names have to be written as Item["end"].
bool IsLuaKeyword(std::string_view name) {
    static const std::unordered_set<std::string_view> keywords = {
        "and", "break", "do",  "else", "elseif", "end",    "false", "for",  "function", "goto", "if",
        "in",  "local", "nil", "not",  "or",     "repeat", "return", "then", "true",    "until", "while"};
    return keywords.contains(name);
}

// The identifier pattern, written out: a letter or '_', then letters, digits or '_'.
bool IsIdentifier(std::string_view text) {
    if (text.empty()) return false;
    // The ranges are spelled out for ASCII, so the locale has no say in what counts as a letter; a
    // byte of a multi-byte character fails and sends the name to the quoted form.
    auto letter = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_'; };
    if (!letter(text[0])) return false;
    for (char c : text.substr(1))
        if (!letter(c) && !(c >= '0' && c <= '9')) return false;
    return !IsLuaKeyword(text);
}

// Numbers read back exactly, whatever the culture; Lua has no literal for the non-finite ones.
void AppendNumber(std::string& out, double value) {
    if (std::isnan(value)) {
        // Lua evaluates these divisions to the values themselves: 0/0 to NaN, 1/0 to infinity and
        // -1/0 to negative infinity.
        out += "0/0";
    } else if (std::isinf(value)) {
        out += value > 0 ? "1/0" : "-1/0";
    } else if (value == 0 && std::signbit(value)) {
        out += "-0";  // the plain text would read back as +0
    } else {
        out += engine::NumberFormat::InvariantDouble(value, "R");
    }
}

std::string NumberText(double value) {
    std::string out;
    AppendNumber(out, value);
    return out;
}

// Text from the game's data goes into the save between quotes through this one function, so the
// escaping happens in one place.
void AppendString(std::string& out, std::string_view text) {
    out += '"';
    out += DialogueLua::EscapeLuaString(text);
    out += '"';
}

// Number and boolean keys keep their kind; any other key follows the table-key rule: bare when
// it is a name, else a quoted string. In a constructor (KeyIn) or after a table (IndexOn).
bool KeepsKind(const lua::LuaValue& key) { return key.IsNumber() || key.IsBoolean(); }

// The brackets hold an unquoted literal, so the number key 3 is written [3] and stays apart from
// the text key "3", which would be written ["3"].
std::string KindKey(const lua::LuaValue& key) {
    if (key.IsBoolean()) return key.BoolValue() ? "[true]" : "[false]";
    return "[" + NumberText(key.Number()) + "]";
}

// Inside a constructor Gold stays Gold, while end becomes ["end"] and 1st becomes ["1st"].
std::string KeyIn(const std::string& index) {
    if (IsIdentifier(index)) return index;
    std::string out = "[";
    AppendString(out, index);
    return out + "]";
}

// The same choice after a table name: Gold gives .Gold, and a name that can't stand bare takes the
// bracketed form with no dot before it.
std::string IndexOn(const std::string& index) { return IsIdentifier(index) ? "." + index : KeyIn(index); }

// A key's text before the table-key rule.
std::string KeyText(const lua::LuaValue& key);

// Text keys go through StringToTableIndex before they are written, so the name in the save follows
// the same rule as the index used for database lookups.
std::string KeyIn(const lua::LuaValue& key) {
    return KeepsKind(key) ? KindKey(key) : KeyIn(DialogueLua::StringToTableIndex(KeyText(key)));
}

std::string IndexOn(const lua::LuaValue& key) {
    return KeepsKind(key) ? KindKey(key) : IndexOn(DialogueLua::StringToTableIndex(KeyText(key)));
}

std::string KeyText(const lua::LuaValue& key) {
    // The string's own text is taken rather than ToString, and numbers go through NumberText, so
    // they have the same exact form here as in the saved values.
    if (lua::LuaString* s = key.AsString()) return s->Text();
    if (key.IsNumber()) return NumberText(key.Number());
    if (key.IsBoolean()) return key.BoolValue() ? "true" : "false";
    return key.ToString();
}

// Where a text value's text comes from, for state fields and status lookups.
std::string ValueText(const lua::LuaValue& value) {
    if (lua::LuaString* s = value.AsString()) return s->Text();
    if (value.IsNumber()) return NumberText(value.Number());
    // Nil and absent both become the word nil, so a state field without a value is still written
    // as text.
    if (value.IsNil() || value.IsAbsent()) return "nil";
    return value.ToString();
}

const char* Kind(const lua::LuaValue& value) {
    if (value.IsFunction()) return "a function";
    if (value.IsUserdata()) return "a host object";
    if (value.IsTable()) return "a table";
    return "a value the save can't write";
}

// Every entry of a table: the list part, then the hash part in its order.
template <class F>
void ForEachEntry(lua::LuaTable& table, F&& visit) {
    const auto& list = table.ListPart();
    // The list part has no stored keys: element 0 is handed over as key 1, element 1 as key 2. The
    // visitor returns false to end the walk early, and then the hash part is not visited either.
    for (std::size_t i = 0; i < list.size(); ++i)
        if (!visit(lua::LuaValue::FromNumber(static_cast<double>(i + 1)), list[i])) return;
    for (const auto& [key, value] : table.HashPart())
        if (!visit(key, value)) return;
}

char StatusCharacter(const lua::LuaValue& status) {
    lua::LuaString* s = status.AsString();
    // A status that isn't text, or is none of the three known words, is saved as X, which
    // StatusOfCharacter reads back as the unknown status.
    if (!s) return 'X';
    if (s->Text() == DialogueLua::UnseenStatus) return 'u';
    if (s->Text() == DialogueLua::DisplayedStatus) return 'd';
    if (s->Text() == DialogueLua::OfferedStatus) return 'o';
    return 'X';
}

std::string_view StatusOfCharacter(char c) {
    // The inverse of StatusCharacter for u, o and d. The two have to be changed together, or
    // statuses in existing saves would read back as something else.
    switch (c) {
        case 'u':
            return DialogueLua::UnseenStatus;
        case 'o':
            return DialogueLua::OfferedStatus;
        case 'd':
            return DialogueLua::DisplayedStatus;
        default:
            return PersistentDataManager::UnknownStatus;
    }
}

// Looked up afresh on each call and null when the global is not a table; callers that pause
// between frames depend on asking again.
lua::LuaTable* GlobalTable(std::string_view name) { return Lua::Environment().GetValue(name).AsTable(); }

// Both switches must be on, for writing and expanding alike, so the compact strings are handled on
// both sides under the same condition.
bool SimStatusWanted() { return PersistentDataManager::includeSimStatus && DialogueLua::IncludeSimStatus(); }

// The save text, piece by piece, with one buffer. The first failure stops it: a caller gets the
// whole text or none.
class SaveTextBuilder {
public:
    // The opening mark is in place before any section is appended; Close adds the matching end.
    SaveTextBuilder() : text(Lua::SavedTextOpening) {}
    std::string text;
    std::string error;
    // Set: a missing record table is not logged, the first is named here instead.
    std::string* missingTable = nullptr;
    // The error text doubles as the failure flag, so whatever sets it must give a non-empty
    // message.
    bool failed() const { return !error.empty(); }

    void AppendVariables() {
        if (failed()) return;
        // A missing table leaves this section out without failing the save; Table reports it in
        // the way the caller chose.
        lua::LuaTable* table = Table(DialogueLua::VariableTable);
        if (!table) return;
        text += "Variable={";
        bool first = true;
        // Two entries give Variable={Gold=5, Met=true}; on one line. When a value can't be written
        // the walk stops there, and the half-written text is dropped later because the builder has
        // failed.
        ForEachEntry(*table, [&](const lua::LuaValue& key, const lua::LuaValue& value) {
            if (!first) text += ", ";
            first = false;
            return AppendPair("Variable", key, value);
        });
        text += "};\n";
    }

    void AppendItems() {
        if (failed()) return;
        lua::LuaTable* table = Table(DialogueLua::ItemTable);
        // Items are written as one statement per record or per field, not as one constructor, so
        // that assignments to single fields leave the rest of the reset database record as it is.
        if (!table) return;
        // The database's items by table index, in its order: a load resets them first.
        std::vector<std::pair<std::string, const Item*>> databaseItems;
        // The map answers whether a record belongs to the database, while the vector beside it
        // keeps the database's order for the deletions written last.
        std::unordered_map<std::string, const Item*> byIndex;
        if (DialogueDatabase* database = DialogueManager::MergedDatabase())
            for (const auto& item : database->items)
                if (item) {
                    std::string index = DialogueLua::StringToTableIndex(item->Name());
                    // When two items share a table index the first one counts, and the later one
                    // is left out of both collections.
                    if (byIndex.emplace(index, item.get()).second) databaseItems.emplace_back(std::move(index), item.get());
                }
        const bool stateFormForDatabaseItems = !PersistentDataManager::includeAllItemData;
        bool ok = true;
        ForEachEntry(*table, [&](const lua::LuaValue& key, const lua::LuaValue& value) {
            lua::LuaTable* record = value.AsTable();
            // An entry that isn't a record is passed over here rather than refused; if a database
            // item has that index, the loop at the end writes it as deleted.
            if (!record) return true;
            const std::string path = "Item" + IndexOn(key);
            // Number and boolean keys never match a database item, since those are indexed by
            // text; such records go out in full.
            const auto found = KeepsKind(key) ? byIndex.end() : byIndex.find(DialogueLua::StringToTableIndex(KeyText(key)));
            // With includeAllItemData off, a database quest whose record holds State and
            // Description saves just Item.Quest.State="active"; because the reset on load restores
            // the description. A record created during play has no database copy to come back
            // from, so it is written whole, unless it holds nothing but state fields.
            if (!KeepsKind(key) && ((stateFormForDatabaseItems && found != byIndex.end()) || OnlyStates(*record))) {
                ok = AppendStateForm(path, *record);
                if (ok && found != byIndex.end()) AppendClearedStates(path, *record, *found->second);
                return ok;
            }
            text += path;
            text += "={";
            // The trailing form ends each field with a comma, as in Item.Quest={State="active", };
            // which Lua accepts in a constructor.
            ok = AppendFields(path, *record, true);
            text += "};\n";
            return ok;
        });
        if (!ok) return;
        // A quest deleted (or its record replaced by a plain value) would come back from the
        // database on the load's reset: the save says it is gone.
        for (const auto& [index, item] : databaseItems)
            if (!table->GetValue(std::string_view(index)).AsTable()) text += "Item" + IndexOn(index) + "=nil;\n";
    }

    // Location and Actor: one constructor of records.
    void AppendRecordTable(std::string_view name) {
        if (failed()) return;
        lua::LuaTable* table = Table(name);
        if (!table) return;
        text += name;
        text += "={";
        bool first = true;
        ForEachEntry(*table, [&](const lua::LuaValue& key, const lua::LuaValue& value) {
            lua::LuaTable* record = value.AsTable();
            // Unlike in AppendItems, a plain value among the records fails the save here, since
            // this form has no way to write it.
            if (!record) return Fail(std::string(name) + IndexOn(key), value);
            if (!first) text += ", ";
            first = false;
            text += KeyIn(key);
            text += "={";
            // The full path is passed along just for error messages; the text itself needs no more
            // than the key, being inside the constructor.
            bool ok = AppendFields(std::string(name) + IndexOn(key), *record, false);
            text += "}";
            return ok;
        });
        text += "};\n";
    }

    // One conversation's compact statuses; counts the entries it visits.
    void AppendSimStatus(const Conversation& conversation, lua::LuaTable& dialog, int& visited) {
        if (failed()) return;
        // The row is found by the conversation's number and the statuses one level below it. If
        // either is missing the whole save fails, rather than losing that conversation's statuses
        // without a word.
        lua::LuaTable* row = dialog.GetValue(lua::LuaValue::FromNumber(conversation.id)).AsTable();
        lua::LuaTable* statuses = row ? row->GetValue(DialogueLua::SimStatusKey).AsTable() : nullptr;
        if (!statuses) {
            error = "conversation " + std::to_string(conversation.id) + " has no entry statuses in Lua";
            return;
        }
        const std::string& entryField = PersistentDataManager::saveDialogueEntrySimStatusWithField;
        std::string compact;
        for (const auto& entry : conversation.dialogueEntries) {
            // Counted before the null and status checks, because the count measures work done for
            // the frame budget, not entries written.
            ++visited;
            if (!entry) continue;
            const lua::LuaValue status = statuses->GetValue(lua::LuaValue::FromNumber(entry->id));
            // An entry without a status gets no pair, so on load it keeps whatever the reset gave
            // it.
            if (status.IsNil() || status.IsAbsent()) continue;
            // Pairs are joined without a separator at the end: entry 1 unseen and entry 2
            // displayed give 1;u;2;d.
            if (!compact.empty()) compact += ';';
            // Without a field name the entry's number is the key. With one, the field's value is
            // used and its separators are encoded, since a bare semicolon inside it would shift
            // the pairs that follow.
            compact += Tools::IsBlank(entryField) ? std::to_string(entry->id)
                                                  : DialogueLua::EncodeSeparators(Field::LookupValue(entry->fields, entryField).value_or(""));
            compact += ';';
            compact += StatusCharacter(status);
        }
        const std::string& conversationField = PersistentDataManager::saveConversationSimStatusWithField;
        if (Tools::IsBlank(conversationField)) {
            // Keyed by number the string sits in the conversation's own row; keyed by field it
            // goes into one shared table, so a renumbered conversation still finds its statuses.
            text += "Dialog[" + std::to_string(conversation.id) + "]." + std::string(PersistentDataManager::SimStatusField) + "=";
        } else {
            text += "Dialog." + std::string(PersistentDataManager::SimStatusByFieldTable) + "[";
            AppendString(text, DialogueLua::StringToTableIndex(conversation.LookupValue(conversationField)));
            text += "]=";
        }
        AppendString(text, compact);
        text += ";\n";
    }

    // Compact strings kept from a save whose conversations no loaded database has: written again,
    // so that a save made without that database drops nothing.
    void AppendKeptSimStatus(const DialogueDatabase& database, lua::LuaTable& dialog) {
        if (failed()) return;
        // Two sets say what the loaded database covers: conversation numbers, and field keys when
        // conversations are saved by field. Whatever they hold was already written by
        // AppendSimStatus and must not be written twice.
        std::unordered_set<int> ids;
        std::unordered_set<std::string> byFieldKeys;
        const std::string& conversationField = PersistentDataManager::saveConversationSimStatusWithField;
        for (const auto& conversation : database.conversations) {
            if (!conversation) continue;
            ids.insert(conversation->id);
            if (!Tools::IsBlank(conversationField))
                byFieldKeys.insert(DialogueLua::StringToTableIndex(conversation->LookupValue(conversationField)));
        }
        ForEachEntry(dialog, [&](const lua::LuaValue& key, const lua::LuaValue& value) {
            lua::LuaTable* row = value.AsTable();
            std::int32_t id = 0;
            // The shared by-field table sits in the same Dialog table under a text key, so the
            // number test passes over it; fractional keys and those outside the 32-bit range are
            // skipped as well.
            if (!row || !key.IsNumber() || !lua::IsWholeNumber(key.Number(), id) || ids.contains(id)) return true;
            const lua::LuaValue compact = row->GetValue(PersistentDataManager::SimStatusField);
            if (!compact.IsString()) return true;
            text += "Dialog[" + std::to_string(id) + "]." + std::string(PersistentDataManager::SimStatusField) + "=";
            AppendString(text, compact.AsString()->Text());
            text += ";\n";
            return true;
        });
        lua::LuaTable* kept = dialog.GetValue(PersistentDataManager::SimStatusByFieldTable).AsTable();
        if (!kept) return;
        ForEachEntry(*kept, [&](const lua::LuaValue& key, const lua::LuaValue& value) {
            // A key the loaded conversations cover is skipped, so this older string can't
            // overwrite the one just written for it.
            if (!key.IsString() || !value.IsString() || byFieldKeys.contains(key.AsString()->Text())) return true;
            text += "Dialog." + std::string(PersistentDataManager::SimStatusByFieldTable) + "[";
            AppendString(text, key.AsString()->Text());
            text += "]=";
            AppendString(text, value.AsString()->Text());
            text += ";\n";
            return true;
        });
    }

    // Must come before the conversations: their statements assign into this table, and on load an
    // assignment into a table not yet made would be an error.
    void BeginSimStatus() {
        if (!Tools::IsBlank(PersistentDataManager::saveConversationSimStatusWithField))
            text += "Dialog." + std::string(PersistentDataManager::SimStatusByFieldTable) + "={};\n";
    }

    void AppendStatusAndRelationships() {
        if (failed() || !PersistentDataManager::includeRelationshipAndStatusData) return;
        // Both functions return finished Lua text, which is appended as it stands; ApplySaveData
        // refreshes the tables on the host side from Lua after the run.
        text += DialogueLua::GetStatusTableAsLua();
        text += DialogueLua::GetRelationshipTableAsLua();
    }

    void AppendCustom() {
        if (failed() || !PersistentDataManager::GetCustomSaveData) return;
        try {
            // The callback's text is added unchecked by the builder. A standard exception from it
            // becomes an ordinary save failure, so it doesn't escape through the caller or the
            // coroutine.
            text += PersistentDataManager::GetCustomSaveData();
        } catch (const std::exception& e) {
            error = std::string("the custom save data failed: ") + e.what();
        }
    }

    // The closing mark: a text without it at its end is known to be cut short. Custom data may
    // end without a separator or a line break.
    void Close() {
        if (failed()) return;
        if (!text.ends_with('\n')) text += '\n';
        text += Lua::SavedTextClosing;
    }

    // The new table first, then the loaded conversations, then the kept strings.
    // GetSaveDataAsyncRoutine goes through the same order in its own loop, so a change here has to
    // be made there too.
    void AppendSimStatusPieces(DialogueDatabase& database, lua::LuaTable& dialog) {
        BeginSimStatus();
        int visited = 0;
        for (const auto& conversation : database.conversations)
            if (conversation) AppendSimStatus(*conversation, dialog, visited);
        AppendKeptSimStatus(database, dialog);
    }

private:
    lua::LuaTable* Table(std::string_view name) {
        lua::LuaTable* table = GlobalTable(name);
        if (table) return table;
        // A missing table is not a failure: the error stays empty and the section is left out.
        // With missingTable set just the first name is kept, since later ones don't replace it.
        const std::string missing = std::string(DialogueLua::MissingTableError) + std::string(name);
        if (missingTable) {
            if (missingTable->empty()) *missingTable = missing;
        } else if (DialogueDebug::LogErrors()) {
            engine::Debug::LogError(std::string(LogPrefix) + " Saving: " + missing);
        }
        return nullptr;
    }

    bool Fail(const std::string& where, const lua::LuaValue& value) {
        // The path makes the culprit easy to find, as in "Variable.Door holds a table, which a
        // save can't hold". The false result lets visitors return this call directly and so end
        // their walk.
        error = where + " holds " + Kind(value) + ", which a save can't hold";
        return false;
    }

    bool AppendValue(const std::string& where, const lua::LuaValue& value) {
        if (value.IsNil() || value.IsAbsent()) {
            text += "nil";
        } else if (lua::LuaString* s = value.AsString()) {
            AppendString(text, s->Text());
        } else if (value.IsBoolean()) {
            text += value.BoolValue() ? "true" : "false";
        } else if (value.IsNumber()) {
            AppendNumber(text, value.Number());
        } else {
            // A value is written as nil, text, a boolean or a number. Tables are refused at this
            // level, so a nested table in a variable or a record's field fails the save.
            return Fail(where, value);
        }
        return true;
    }

    bool AppendPair(const std::string& table, const lua::LuaValue& key, const lua::LuaValue& value) {
        text += KeyIn(key);
        text += '=';
        return AppendValue(table + IndexOn(key), value);
    }

    bool AppendFields(const std::string& where, lua::LuaTable& record, bool trailing) {
        bool first = true;
        bool ok = true;
        ForEachEntry(record, [&](const lua::LuaValue& key, const lua::LuaValue& value) {
            // Two layouts share this loop: with trailing set a comma follows each field, otherwise
            // one stands between fields and none after the last.
            if (!trailing && !first) text += ", ";
            first = false;
            ok = AppendPair(where, key, value);
            if (trailing) text += ", ";
            return ok;
        });
        return ok;
    }

    // The fields the state form writes: every State-suffixed one, and what tracking needs.
    static bool IsStateField(const std::string& field) {
        // Suffix matching lets numbered fields such as Entry_1_State through, along with State
        // itself; the case must match.
        return field.ends_with("State") || field == "Track" || field == "Trackable";
    }

    // A record the databases lack that holds only state fields (as one kept from a save): the
    // state form keeps it and, where a database has the record, does not replace it.
    static bool OnlyStates(lua::LuaTable& record) {
        bool any = false;
        bool only = true;
        ForEachEntry(record, [&](const lua::LuaValue& key, const lua::LuaValue&) {
            any = true;
            // The first key that isn't text or isn't a state field settles the answer and stops
            // the walk. An empty record gives false, so it is written in full as an empty table
            // and not lost.
            only = key.IsString() && IsStateField(KeyText(key));
            return only;
        });
        return any && only;
    }

    // The state fields the database gives the record and the record no longer holds: the load's
    // reset would bring their first values back.
    void AppendClearedStates(const std::string& path, lua::LuaTable& record, const Item& item) {
        // Two database fields may share a table index; remembering the ones written keeps the same
        // nil line from appearing twice.
        std::unordered_set<std::string> written;
        for (const Field& field : item.fields) {
            if (field.title.empty()) continue;
            std::string index = DialogueLua::StringToTableIndex(field.title);
            if (!IsStateField(index) || written.contains(index)) continue;
            const lua::LuaValue value = record.GetValue(std::string_view(index));
            // A field that still has a value was already written by AppendStateForm, which has to
            // run first for the two to complete each other.
            if (!value.IsNil() && !value.IsAbsent()) continue;
            text += path + IndexOn(index) + "=nil;\n";
            written.insert(std::move(index));
        }
    }

    bool AppendStateForm(const std::string& path, lua::LuaTable& record) {
        bool ok = true;
        ForEachEntry(record, [&](const lua::LuaValue& key, const lua::LuaValue& value) {
            const std::string field = KeyText(key);
            const bool state = field.ends_with("State");
            // Fields that aren't state are skipped, not refused, so a function stored in one of
            // them doesn't stop a state-form save.
            if (!key.IsString() || !IsStateField(field)) return true;
            if (value.IsFunction() || value.IsUserdata() || value.IsTable()) {
                ok = Fail(path + IndexOn(key), value);
                return false;
            }
            text += path;
            text += IndexOn(key);
            text += '=';
            if (state) {
                // State fields are written as quoted text whatever their kind: a number 2 is saved
                // as "2".
                AppendString(text, ValueText(value));
            } else {
                // Tracking flags are lowered first, so the text False is saved as a bare false and
                // comes back as a boolean, while the text Maybe is saved as "maybe".
                const std::string lower = TextTools::AsciiLower(value.IsBoolean() ? (value.BoolValue() ? "true" : "false")
                                                                                  : ValueText(value));
                // Only the two words stay bare: any other text is data, not code.
                if (lower == "true" || lower == "false")
                    text += lower;
                else
                    AppendString(text, lower);
            }
            text += ";\n";
            return true;
        });
        return ok;
    }
};

void LogSaveFailure(const std::string& error) {
    engine::Debug::LogError(std::string(LogPrefix) + " The game was not saved: " + error);
}

// One conversation's compact string read back through the table API: no Lua is made of it.
void ExpandConversation(const Conversation& conversation, lua::LuaTable& dialog, lua::LuaTable* byField) {
    // A conversation without a row in Lua is left alone; only the statuses inside a row are
    // created on demand further down.
    lua::LuaTable* row = dialog.GetValue(lua::LuaValue::FromNumber(conversation.id)).AsTable();
    if (!row) return;
    const std::string& conversationField = PersistentDataManager::saveConversationSimStatusWithField;
    const std::string& entryField = PersistentDataManager::saveDialogueEntrySimStatusWithField;
    lua::LuaValue compact;
    if (Tools::IsBlank(conversationField)) {
        // The string is taken out of the row once read, so that it doesn't linger beside the
        // expanded statuses and go stale as the game goes on.
        compact = row->GetValue(PersistentDataManager::SimStatusField);
        row->RemoveName(PersistentDataManager::SimStatusField);
    } else if (byField) {
        // The key is derived just as AppendSimStatus derives it; a different rule here would leave
        // the saved strings unfound. Removing it afterwards leaves behind the strings that no
        // conversation claimed.
        const std::string key = DialogueLua::StringToTableIndex(conversation.LookupValue(conversationField));
        compact = byField->GetValue(key);
        byField->RemoveName(key);
    }
    lua::LuaString* compactText = compact.AsString();
    if (!compactText || Tools::IsBlank(compactText->Text())) return;

    std::unordered_map<std::string, int> entriesByField;
    // Built just when entries are saved by field. emplace keeps the first entry when several share
    // a value, so a status saved under that value goes to the first of them.
    if (!Tools::IsBlank(entryField))
        for (const auto& entry : conversation.dialogueEntries)
            if (entry) entriesByField.emplace(Field::LookupValue(entry->fields, entryField).value_or(""), entry->id);

    lua::LuaTable* statuses = row->GetValue(DialogueLua::SimStatusKey).AsTable();
    if (!statuses) {
        // The owning pointer keeps the new table alive until the row refers to it.
        lua::GcPtr<lua::LuaTable> made = lua::LuaTable::Make();
        row->SetValue(DialogueLua::SimStatusKey, lua::LuaValue::From(made));
        statuses = made.get();
    }
    const std::vector<std::string_view> parts = TextTools::Split(compactText->Text(), ';');
    // Pieces are read two at a time: 1;u;2;d splits into 1, u, 2, d and gives entry 1 unseen and
    // entry 2 displayed. A key left without a status at the end is ignored.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        const std::string_view key = parts[i];
        const std::string_view status = parts[i + 1];
        // An empty piece has no first character to read below, so its pair is skipped and the
        // following ones still count.
        if (status.empty()) continue;
        int entryID = PersistentDataManager::NoEntryPlaceholder;
        if (Tools::IsBlank(entryField)) {
            std::int32_t id = 0;
            // A key that isn't a whole number costs just its own pair, not the rest of the string.
            if (!engine::MachineNumber::TryParseInt(key, id)) continue;
            entryID = id;
        } else if (auto found = entriesByField.find(DialogueLua::DecodeSeparators(key)); found != entriesByField.end()) {
            entryID = found->second;
        }
        // By field, the placeholder still being there means no entry has this value any longer, so
        // the saved status is dropped.
        if (!Tools::IsBlank(entryField) && entryID == PersistentDataManager::NoEntryPlaceholder) continue;
        // The first character alone decides the status; characters outside the known ones give the
        // unknown status.
        statuses->SetEntry(lua::LuaValue::FromNumber(entryID), lua::LuaValue::FromString(StatusOfCharacter(status[0])));
    }
}

// Needs the saved text to have run already, as that is what puts the compact strings into the
// Dialog table. Without a loaded database or a Dialog table it leaves everything as it is.
void ExpandCompressedSimStatusData() {
    if (!SimStatusWanted()) return;
    DialogueDatabase* database = DialogueManager::MergedDatabase();
    lua::LuaTable* dialog = GlobalTable(DialogueLua::DialogTable);
    if (!database || !dialog) return;
    lua::GcPtr<lua::LuaTable> byField;
    // Held by an owning pointer for the whole loop, during which the conversations take their
    // strings out of it.
    if (lua::LuaTable* t = dialog->GetValue(PersistentDataManager::SimStatusByFieldTable).AsTable())
        byField = lua::GcPtr<lua::LuaTable>(t);
    const bool expandsByField = !Tools::IsBlank(PersistentDataManager::saveConversationSimStatusWithField);
    for (const auto& conversation : database->conversations)
        if (conversation) ExpandConversation(*conversation, *dialog, expandsByField ? byField.get() : nullptr);
    // What no loaded conversation took stays, to be saved again.
    if (byField && byField->Count() == 0) dialog->RemoveName(PersistentDataManager::SimStatusByFieldTable);
}

// What a failed load puts back: the very tables and texts found, and the databases loaded.
struct FoundState {
    // These are references to the tables, not copies of their contents. Putting them back
    // therefore relies on the reset and the run working on other tables in between.
    std::vector<std::pair<std::string_view, lua::LuaValue>> globals;
    std::vector<engine::Ref<DialogueDatabase>> databases;
    // Copied by the member initialisers when the object is made, so Take must be called before the
    // reset.
    std::vector<std::pair<std::string, std::string>> statuses = DialogueLua::StatusTable();
    std::vector<std::pair<std::string, float>> relationships = DialogueLua::RelationshipTable();
    // Every global there was: a run taken and then refused leaves none of its custom ones behind.
    std::vector<std::string> names;

    static FoundState Take() {
        FoundState found;
        lua::LuaTable& env = Lua::Environment();
        for (std::string_view name : {DialogueLua::VariableTable, DialogueLua::ItemTable, DialogueLua::LocationTable,
                                      DialogueLua::ActorTable, DialogueLua::DialogTable,
                                      DialogueLua::StatusTableTextName, DialogueLua::RelationshipTableTextName})
            found.globals.emplace_back(name, env.GetValue(name));
        // Names alone are collected here; the values of custom globals are not kept, so PutBack
        // can remove added ones but does not restore changed ones.
        ForEachEntry(env, [&](const lua::LuaValue& key, const lua::LuaValue&) {
            if (key.IsString()) found.names.push_back(KeyText(key));
            return true;
        });
        // Sorted because PutBack looks names up with a binary search.
        std::sort(found.names.begin(), found.names.end());
        if (DatabaseManager* manager = DialogueManager::GetDatabaseManager()) found.databases = manager->LoadedDatabases();
        return found;
    }

    void PutBack() const {
        if (DatabaseManager* manager = DialogueManager::GetDatabaseManager()) {
            // The databases go back first, in the order found. The globals and status tables are
            // set after them, so anything the manager writes to Lua while adding is replaced by
            // the remembered state.
            manager->Clear();
            for (const auto& database : databases) manager->Add(database.get());
        }
        lua::LuaTable& env = Lua::Environment();
        // The added names are collected first and removed in a second loop, because removing
        // entries while walking the table would disturb the walk.
        std::vector<std::string> added;
        ForEachEntry(env, [&](const lua::LuaValue& key, const lua::LuaValue&) {
            if (key.IsString() && !std::binary_search(names.begin(), names.end(), KeyText(key)))
                added.push_back(KeyText(key));
            return true;
        });
        for (const std::string& name : added) env.RemoveName(name);
        // A global that was absent is set to nil, so it is gone again instead of keeping what the
        // run assigned.
        for (const auto& [name, value] : globals) env.SetValue(name, value.IsAbsent() ? lua::LuaValue() : value);
        DialogueLua::SetStatusAndRelationshipTables(statuses, relationships);
    }
};

}  // namespace

void PersistentDataManager::ApplySettings(const PersistentDataSettings& settings) {
    recordPersistentDataOn = settings.recordPersistentDataOn;
    includeActorData = settings.includeActorData;
    includeAllItemData = settings.includeAllItemData;
    includeLocationData = settings.includeLocationData;
    includeRelationshipAndStatusData = settings.includeRelationshipAndStatusData;
    saveConversationSimStatusWithField = settings.saveConversationSimStatusWithField;
    saveDialogueEntrySimStatusWithField = settings.saveDialogueEntrySimStatusWithField;
    recordPersistentDataOnGameObjectsPerFrame = settings.recordPersistentDataOnGameObjectsPerFrame;
    recordSimStatusEntriesPerFrame = settings.recordSimStatusEntriesPerFrame;
}

void PersistentDataManager::RegisterPersistentData(engine::GameObject* gameObject) {
    // Outside play mode nothing is registered.
    if (!engine::Application::isPlaying() || !gameObject) return;
    const int id = gameObject->GetInstanceID();
    auto& set = registered();
    // A second registration under the same id is ignored, so an object with several persistent
    // components is listed once and gets each message once.
    if (std::any_of(set.begin(), set.end(), [&](const Registered& r) { return r.id == id; })) return;
    set.push_back({id, engine::Ref<engine::GameObject>(gameObject)});
}

void PersistentDataManager::UnregisterPersistentData(engine::GameObject* gameObject) {
    if (!engine::Application::isPlaying() || !gameObject) return;
    const int id = gameObject->GetInstanceID();
    // Since an object has just one entry, the first of its components to unregister takes the
    // whole object off the list.
    std::erase_if(registered(), [&](const Registered& r) { return r.id == id; });
}

std::vector<engine::GameObject*> PersistentDataManager::RegisteredGameObjects() {
    std::vector<engine::GameObject*> out;
    for (const Registered& r : registered())
        if (r.gameObject) out.push_back(r.gameObject.get());
    return out;
}

void PersistentDataManager::SendPersistentDataMessage(std::string_view message) {
    // Any mode other than these two sends nothing, which turns the recording and applying by scene
    // objects off while the Lua tables are still saved and loaded.
    switch (recordPersistentDataOn) {
        case PersistentDataNotificationMode::AllGameObjects:
            Tools::SendMessageToEveryone(message);
            break;
        case PersistentDataNotificationMode::OnlyRegisteredGameObjects: {
            // A receiver may register or unregister others: the set as it was is sent.
            const std::vector<Registered> snapshot = registered();
            // The reference is tested right before each send, since an earlier receiver may have
            // destroyed a later one.
            for (const Registered& r : snapshot)
                if (r.gameObject) r.gameObject->SendMessage(message, engine::SendMessageOptions::DontRequireReceiver);
            // Done after the sending and on the live list, so entries added by receivers are kept
            // and only the dead ones go.
            std::erase_if(registered(), [](const Registered& r) { return !r.gameObject; });
            break;
        }
        default:
            break;
    }
}

void PersistentDataManager::Record() {
    Info("Recording persistent data to Lua.");
    SendPersistentDataMessage(RecordMessage);
}

void PersistentDataManager::Apply() {
    Info("Applying persistent data from Lua.");
    SendPersistentDataMessage(ApplyMessage);
}

void PersistentDataManager::LevelWillBeUnloaded() {
    Info("Telling the scene's objects that the level will be unloaded.");
    SendPersistentDataMessage(LevelWillBeUnloadedMessage);
}

void PersistentDataManager::Reset(DatabaseResetMode mode) { DialogueManager::ResetDatabase(mode); }

namespace {

bool BuildSaveText(std::string& text, std::string& error, std::string* missingTable) {
    using M = PersistentDataManager;
    SaveTextBuilder builder;
    builder.missingTable = missingTable;
    // The order matters on load, where the statements run from top to bottom; custom data comes
    // last and so sees the tables already filled.
    builder.AppendVariables();
    builder.AppendItems();
    if (M::includeLocationData) builder.AppendRecordTable(DialogueLua::LocationTable);
    if (M::includeActorData) builder.AppendRecordTable(DialogueLua::ActorTable);
    // Looking up the database is skipped after a failure, as the text will be dropped anyway.
    // Without a database or a Dialog table the save goes on without entry statuses.
    if (SimStatusWanted() && !builder.failed()) {
        DialogueDatabase* database = DialogueManager::MergedDatabase();
        lua::LuaTable* dialog = GlobalTable(DialogueLua::DialogTable);
        if (database && dialog) builder.AppendSimStatusPieces(*database, *dialog);
    }
    builder.AppendStatusAndRelationships();
    builder.AppendCustom();
    builder.Close();
    if (builder.failed()) {
        // On failure the caller's text is emptied, so a partial save can't be taken for a whole
        // one.
        text.clear();
        error = builder.error;
        return false;
    }
    text = std::move(builder.text);
    error.clear();
    return true;
}

// `missingTable` as the builder's.
bool RecordAndBuild(std::string& text, std::string& error, std::string* missingTable = nullptr) {
    // The dialogue manager made while the text is built would set up its database and so reset
    // the Lua tables the record just filled, under the builder's feet: it is made first.
    DialogueManager::Instance();
    // Recording comes before building: objects write their current state into Lua in answer to
    // this message, and the builder then reads what they wrote.
    PersistentDataManager::Record();
    return BuildSaveText(text, error, missingTable);
}

}  // namespace

bool PersistentDataManager::BuildSaveData(std::string& text, std::string& error) {
    // Builds from the Lua tables as they are: no record message is sent and a failure is returned
    // without being logged.
    return BuildSaveText(text, error, nullptr);
}

bool PersistentDataManager::TryGetSaveData(std::string& text, std::string& error) {
    // The difference from BuildSaveData is the record message before the build and the log entry
    // on failure.
    if (!RecordAndBuild(text, error)) {
        LogSaveFailure(error);
        return false;
    }
    Info("Saved data: " + text);
    return true;
}

bool PersistentDataManager::RecordAndCheck(std::string& error) {
    std::string text;
    std::string missingTable;
    // The text is built just to learn whether it can be, then discarded. A value that can't be
    // saved is reported first; a missing table is looked at only when the build itself succeeded.
    if (!RecordAndBuild(text, error, &missingTable)) return false;
    // A record table gone is named like anything else the record could not hold.
    error = std::move(missingTable);
    return error.empty();
}

std::string PersistentDataManager::GetSaveData() {
    std::string text;
    std::string error;
    // The result is not checked because a failed build leaves the text empty, so an empty string
    // is this function's sign of failure. The reason is already in the log.
    TryGetSaveData(text, error);
    return text;
}

bool PersistentDataManager::ApplySaveData(std::string_view saveData, int databaseResetOption) {
    return ApplySaveData(saveData, static_cast<DatabaseResetMode>(databaseResetOption));
}

namespace {

// Whether the record tables a run left could be written by the next save: a text holding what no
// save can hold (a table in Variable, say) would, once taken, make every later save fail.
bool RecordsSaveAgain(std::string& error) {
    // Builds the sections and throws the text away, keeping the error alone. A table that is
    // missing is logged but doesn't fail the check, and the entry statuses and the custom callback
    // are not tried.
    SaveTextBuilder builder;
    builder.AppendVariables();
    builder.AppendItems();
    if (PersistentDataManager::includeLocationData) builder.AppendRecordTable(DialogueLua::LocationTable);
    if (PersistentDataManager::includeActorData) builder.AppendRecordTable(DialogueLua::ActorTable);
    builder.AppendStatusAndRelationships();
    error = builder.error;
    return !builder.failed();
}

}  // namespace

bool PersistentDataManager::ApplySaveData(std::string_view saveData, DatabaseResetMode mode) {
    Info("Resetting the dialogue database and applying saved data.");
    // Parsing comes before anything is touched, so a text that doesn't parse is refused while the
    // game's state is still whole.
    const Lua::SavedText parsed = Lua::ParseSavedText(saveData);
    if (!parsed.ok()) {
        engine::Debug::LogError(std::string(LogPrefix) + " The saved game was refused, nothing changed: " + parsed.error);
        return false;
    }
    // Has to be taken before the reset, since the reset already replaces what a failed load must
    // bring back.
    const FoundState found = FoundState::Take();
    Reset(mode);
    Info("Running the saved data.");
    std::string error;
    // The second check runs only after the text ran without error. Either failure leads to the
    // same full restore, and no apply message is sent then.
    if (!Lua::RunSavedText(parsed, error, DialogueDebug::LogInfo()) || !RecordsSaveAgain(error)) {
        found.PutBack();
        engine::Debug::LogError(std::string(LogPrefix) + " The saved game could not be applied, the state is as it was: " +
                                error);
        return false;
    }
    // These steps build on each other: the compact strings become entry statuses, the host-side
    // status and relationship tables are refreshed from Lua, and scene objects are told last, so
    // that they read a complete state.
    ExpandCompressedSimStatusData();
    DialogueLua::RefreshStatusTableFromLua();
    DialogueLua::RefreshRelationshipTableFromLua();
    Apply();
    return true;
}

bool PersistentDataManager::CheckSaveData(std::string_view saveData, DatabaseResetMode mode, std::string& error,
                                          std::string* savedLevelName) {
    // Cleared up front, so that a refused text never leaves an earlier level name with the caller.
    if (savedLevelName) savedLevelName->clear();
    const Lua::SavedText parsed = Lua::ParseSavedText(saveData);
    if (!parsed.ok()) {
        error = parsed.error;
        return false;
    }
    // Against the state the apply will run on: the reset database, put back at once.
    // The same run and checks as the apply's, then everything put back.
    const FoundState found = FoundState::Take();
    // The reset and the run really happen, so Lua and the database change for a moment; no record
    // or apply message is sent meanwhile, and the entry statuses are not expanded.
    Reset(mode);
    const bool ok = Lua::RunSavedText(parsed, error) && RecordsSaveAgain(error);
    // Read before the state is put back, because afterwards the Variable table is the game's own
    // again. A value that isn't text leaves the name empty.
    if (ok && savedLevelName)
        if (lua::LuaTable* table = GlobalTable(DialogueLua::VariableTable))
            if (const lua::LuaValue level = table->GetValue(std::string_view("SavedLevelName")); level.IsString())
                *savedLevelName = level.AsString()->Text();
    found.PutBack();
    return ok;
}

engine::Coroutine PersistentDataManager::RecordAsync() {
    Info("Recording persistent data to Lua, " + std::to_string(recordPersistentDataOnGameObjectsPerFrame) +
         " objects per frame.");
    DialogueManagerController* controller = DialogueManager::Instance();
    // An empty coroutine is the answer when there is no manager to run it on; callers must test it
    // before waiting.
    if (!controller) return {};
    return controller->StartCoroutine(
        Tools::SendMessageToEveryoneAsync(std::string(RecordMessage), std::max(1, recordPersistentDataOnGameObjectsPerFrame)));
}

std::shared_ptr<SaveDataOperation> PersistentDataManager::GetSaveDataAsync() {
    // Shared by the caller and the routine, so either may let go of it first.
    auto operation = std::make_shared<SaveDataOperation>();
    DialogueManagerController* controller = DialogueManager::Instance();
    if (!controller) {
        // With no manager the operation is returned already finished and failed, so callers can
        // wait on it as on any other.
        operation->failed = true;
        operation->error = "there is no dialogue manager to build the save on";
        operation->isDone = true;
        LogSaveFailure(operation->error);
        return operation;
    }
    controller->StartCoroutine(GetSaveDataAsyncRoutine(operation));
    return operation;
}

namespace {

// Ends the operation as failed when its routine is stopped before it finished (its dialogue
// manager destroyed or disabled): a caller waiting on isDone is never left waiting.
class UnfinishedSave {
public:
    explicit UnfinishedSave(std::shared_ptr<SaveDataOperation> operation) : operation_(std::move(operation)) {}
    // Runs however the routine ends. A set isDone means finish has already filled in the result,
    // so nothing is changed; otherwise the failure is recorded, with isDone set after the error is
    // in place.
    ~UnfinishedSave() {
        if (operation_->isDone) return;
        operation_->failed = true;
        operation_->error = "the dialogue manager was destroyed or disabled before the save was built";
        operation_->content.clear();
        operation_->isDone = true;
        LogSaveFailure(operation_->error);
    }
    // A copy would run the destructor a second time, and a temporary one would mark the operation
    // as failed while the routine is still going.
    UnfinishedSave(const UnfinishedSave&) = delete;
    UnfinishedSave& operator=(const UnfinishedSave&) = delete;

private:
    std::shared_ptr<SaveDataOperation> operation_;
};

}  // namespace

// The pointer is taken by value so that the coroutine's frame holds its own share across the
// pauses; a reference could outlive what it refers to.
engine::IEnumerator PersistentDataManager::GetSaveDataAsyncRoutine(std::shared_ptr<SaveDataOperation> operation) {
    // Declared first, so that it covers every pause below, including those during recording.
    const UnfinishedSave unfinished(operation);
    auto finish = [&](SaveTextBuilder& builder) {
        if (builder.failed()) {
            operation->failed = true;
            operation->error = builder.error;
            LogSaveFailure(builder.error);
        } else {
            Info("Saved data: " + builder.text);
            operation->content = std::move(builder.text);
        }
        // Set last: a caller polling isDone finds the content or the error already there.
        operation->isDone = true;
    };
    Info("Building saved data over frames, " + std::to_string(recordPersistentDataOnGameObjectsPerFrame) +
         " objects per frame.");
    if (recordPersistentDataOn == PersistentDataNotificationMode::AllGameObjects) {
        // The broadcast spreads itself over frames and is waited for in full, so building starts
        // after the last object has recorded.
        engine::Coroutine broadcast = RecordAsync();
        if (broadcast) co_await broadcast;
    } else if (recordPersistentDataOn == PersistentDataNotificationMode::OnlyRegisteredGameObjects) {
        // Receivers and other scripts may change the list while this waits between frames, so the
        // loop goes over a copy and tests each reference again before sending.
        const std::vector<Registered> snapshot = registered();
        int sent = 0;
        for (const Registered& r : snapshot) {
            if (r.gameObject) r.gameObject->SendMessage(RecordMessage, engine::SendMessageOptions::DontRequireReceiver);
            if (++sent > recordPersistentDataOnGameObjectsPerFrame) {
                sent = 0;
                // Awaiting null gives the rest of the frame back and resumes on a later one.
                co_await nullptr;
            }
        }
    }
    // The builder lives through the pauses, but each of the Variable, Item, Location and Actor
    // tables is walked within one frame, so no walk is interrupted by a change to its table.
    // Different sections may therefore show the state of different frames.
    SaveTextBuilder builder;
    builder.AppendVariables();
    co_await nullptr;
    builder.AppendItems();
    co_await nullptr;
    if (includeLocationData) builder.AppendRecordTable(DialogueLua::LocationTable);
    co_await nullptr;
    if (includeActorData) builder.AppendRecordTable(DialogueLua::ActorTable);
    co_await nullptr;
    // The builder's own methods return at once after a failure; this test also spares the loop
    // over the conversations.
    if (SimStatusWanted() && !builder.failed()) {
        builder.BeginSimStatus();
        // At least one, since the inner loop below subtracts this amount and would never end with
        // zero.
        const int perFrame = std::max(1, recordSimStatusEntriesPerFrame);
        int visited = 0;
        // The database may change between frames: its conversations are taken by reference once.
        DialogueDatabase* database = DialogueManager::MergedDatabase();
        // Copying the shared pointers keeps each conversation alive through the pauses, even if
        // the database drops it.
        std::vector<std::shared_ptr<Conversation>> conversations;
        if (database) conversations = database->conversations;
        for (const auto& conversation : conversations) {
            // Asked for again for each conversation, since a pause may have passed in which the
            // global was given another table.
            lua::LuaTable* dialog = GlobalTable(DialogueLua::DialogTable);
            if (!conversation || !dialog) continue;
            // Whole conversations are appended at once; the pause comes once the batch is spent.
            builder.AppendSimStatus(*conversation, *dialog, visited);
            // With 100 per frame, a conversation of 250 entries is appended in one go and then
            // paid for with two pauses; the remaining 50 count towards the next conversation.
            while (visited >= perFrame) {
                visited -= perFrame;
                co_await nullptr;
            }
            if (builder.failed()) break;
        }
        lua::LuaTable* dialog = GlobalTable(DialogueLua::DialogTable);
        // Kept strings are judged against the loaded conversations, so they are added only if the
        // database is still the one the loop began with. The pointers are compared before the
        // database is used.
        if (database == DialogueManager::MergedDatabase() && database && dialog) builder.AppendKeptSimStatus(*database, *dialog);
    }
    co_await nullptr;
    // From here on nothing pauses, so the status tables, the custom data and the closing mark all
    // come from the same frame.
    builder.AppendStatusAndRelationships();
    builder.AppendCustom();
    builder.Close();
    finish(builder);
}

// Called through the frame hooks. It returns the options to fixed values, drops the custom save
// callback and empties the registration list, so none of them carries over past a reset.
void PersistentDataManager::ResetStatics() {
    includeActorData = true;
    includeAllItemData = false;
    includeLocationData = false;
    includeSimStatus = false;
    saveConversationSimStatusWithField.clear();
    saveDialogueEntrySimStatusWithField.clear();
    includeRelationshipAndStatusData = true;
    GetCustomSaveData = nullptr;
    recordPersistentDataOn = PersistentDataNotificationMode::AllGameObjects;
    recordPersistentDataOnGameObjectsPerFrame = 1000;
    recordSimStatusEntriesPerFrame = 100;
    registered().clear();
    (void)joinedReset;
}

}  // namespace dialogue
