#pragma once
// The bridge between the dialogue database and the Lua environment: every loaded record becomes
// an entry of the Lua tables Actor, Item (quests too), Location, Variable and Dialog, built
// directly through table operations (field values never become Lua code); entry statuses in
// Dialog[id].SimStatus; field reads and writes for host code; the participants' names; and the
// status and relationship tables of record pairs with their Lua functions and save texts.
// The tables are the live dialogue state: nothing is written back into the records.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dialogue/core/OptionalText.h"
#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/Field.h"
#include "dialogue/core/lua/Lua.h"
#include "engine/core/Ref.h"
#include "lua/values/LuaTable.h"

namespace dialogue {

class DialogueEntry;

class DialogueLua {
public:
    using Row = lua::GcPtr<lua::LuaTable>;
    using DatabaseList = std::vector<engine::Ref<DialogueDatabase>>;

    // Names of the Lua tables and of the values the database's Lua text reads.
    static constexpr std::string_view ActorTable = "Actor";
    static constexpr std::string_view ItemTable = "Item";
    static constexpr std::string_view LocationTable = "Location";
    static constexpr std::string_view VariableTable = "Variable";
    static constexpr std::string_view DialogTable = "Dialog";
    static constexpr std::string_view SimStatusKey = "SimStatus";
    // SetParticipants stores the names as Variable["Actor"] and Variable["Conversant"].
    static constexpr std::string_view ActorVariable = "Actor";
    static constexpr std::string_view ConversantVariable = "Conversant";

    // Entry statuses: never offered or shown, offered as a response, shown.
    static constexpr std::string_view UnseenStatus = "Unseen";
    static constexpr std::string_view OfferedStatus = "Offered";
    static constexpr std::string_view DisplayedStatus = "Displayed";
    // Lua expression of one entry's status; placeholders: conversation id, entry id.
    static constexpr std::string_view EntryStatusExpression = "Dialog[{0}].SimStatus[{1}]";

    // Global names of the host functions.
    static constexpr std::string_view RandomElementFunction = "RandomElement";
    static constexpr std::string_view LocalizedTextFunction = "GetLocalizedText";
    static constexpr std::string_view GetStatusFunction = "GetStatus";
    static constexpr std::string_view SetStatusFunction = "SetStatus";
    static constexpr std::string_view GetRelationshipFunction = "GetRelationship";
    static constexpr std::string_view SetRelationshipFunction = "SetRelationship";
    static constexpr std::string_view IncreaseRelationshipFunction = "IncRelationship";
    static constexpr std::string_view DecreaseRelationshipFunction = "DecRelationship";

    // Fixed error texts (after LogPrefix, or followed by the name).
    static constexpr std::string_view MissingTableError = "Lua table does not exist: ";
    static constexpr std::string_view MissingElementError = "Can't create Lua table element: ";
    static constexpr std::string_view SimStatusError = " Can't set SimStatus of conversation ";

    static bool IncludeSimStatus();
    static void setIncludeSimStatus(bool value);

    // ---- text conversions ----
    // Makes any text safe between the quote marks of a Lua string literal: backslash, both
    // quote marks, line breaks and NUL become escapes.
    static std::string EscapeLuaString(OptionalText text);
    static std::string SpacesToUnderscores(OptionalText text);
    // Table key of a name or title: double quote marks, spaces, hyphens and parentheses become
    // '_'; nothing else changes. The same key reaches the entry from host code and, escaped with
    // EscapeLuaString inside a string literal, from Lua text.
    static std::string StringToTableIndex(OptionalText text);
    // The Lua literal of a field value: numbers as canonical numeric literals (0 for anything
    // that is no number), booleans as true or false, anything else as an escaped string.
    static std::string ValueAsLuaLiteral(FieldType type, OptionalText value);
    static std::string FieldValueAsLuaLiteral(const Field& field);
    // The same value as it is stored in the tables.
    static lua::LuaValue ValueAsLuaValue(FieldType type, OptionalText value);
    static lua::LuaValue FieldValueAsLuaValue(const Field& field);
    // Key of a record's translated field for the current language.
    static std::string LocalizedFieldKey(OptionalText title);
    // One '|'-separated part, chosen at random.
    static std::string RandomElement(OptionalText text);
    static float LuaNumberToFloat(const lua::LuaValue& number);

    // ---- tables ----
    // Empty record tables, and no statuses or relationships: the start of a new game.
    static void InitializeTables();
    static void AddToTables(const DialogueDatabase* database, const DatabaseList& loadedDatabases);
    static void RemoveFromTables(const DialogueDatabase* database, const DatabaseList& otherDatabases);
    template <class T>
    static void AddRecordsToTable(std::string_view tableName, const std::vector<std::shared_ptr<T>>& records,
                                  const DatabaseList& loadedDatabases);
    static void AddVariablesToTable(const std::vector<std::shared_ptr<Variable>>& variables,
                                    const DatabaseList& loadedDatabases);
    static void AddConversationsToTable(const std::vector<std::shared_ptr<Conversation>>& conversations,
                                        const DatabaseList& loadedDatabases);
    // Replaces table[key] with a new table of the fields (titled ones only); returns it.
    static Row AddFieldsToTable(lua::LuaTable& table, const lua::LuaValue& key, const std::vector<Field>& fields);
    template <class T>
    static void RemoveRecordsFromTable(std::string_view tableName, const std::vector<std::shared_ptr<T>>& records,
                                       const DatabaseList& otherDatabases);

    // ---- entry status ----
    static void MarkDialogueEntry(const DialogueEntry* entry, std::string_view status);
    static void MarkDialogueEntryDisplayed(const DialogueEntry* entry);
    // An entry already shown stays shown.
    static void MarkDialogueEntryOffered(const DialogueEntry* entry);
    static void MarkDialogueEntryUnseen(const DialogueEntry* entry);
    static std::string GetEntryStatusExpression(int conversationID, int entryID);

    // ---- field access ----
    static bool DoesTableElementExist(std::string_view table, OptionalText element);
    // NoResult when the table, the element or the field is missing (or nil).
    static Lua::Result GetTableField(std::string_view table, OptionalText element, OptionalText field);
    // Creates the element's row when needed. Raises a LuaError naming a missing table.
    // No value (an empty host object) removes the field.
    static void SetTableField(std::string_view table, OptionalText element, OptionalText field,
                              const lua::HostObject& value);
    // A result holding nil for a variable that does not exist.
    static Lua::Result GetVariable(OptionalText name);
    static void SetVariable(OptionalText name, const lua::HostObject& value);
    static bool DoesVariableExist(OptionalText name);
    // The translated field, falling back on the plain one when so set and it is missing or empty.
    static Lua::Result GetLocalizedTableField(std::string_view table, OptionalText element, OptionalText field);
    static std::string GetLocalizedTableFieldText(OptionalText table, OptionalText element, OptionalText field);
    static void SetLocalizedTableField(std::string_view table, OptionalText element, OptionalText field,
                                       const lua::HostObject& value);

    static Lua::Result GetActorField(OptionalText actor, OptionalText field);
    static void SetActorField(OptionalText actor, OptionalText field, const lua::HostObject& value);
    static Lua::Result GetLocalizedActorField(OptionalText actor, OptionalText field);
    static void SetLocalizedActorField(OptionalText actor, OptionalText field, const lua::HostObject& value);
    static Lua::Result GetItemField(OptionalText item, OptionalText field);
    static void SetItemField(OptionalText item, OptionalText field, const lua::HostObject& value);
    static Lua::Result GetLocalizedItemField(OptionalText item, OptionalText field);
    static void SetLocalizedItemField(OptionalText item, OptionalText field, const lua::HostObject& value);
    static Lua::Result GetQuestField(OptionalText quest, OptionalText field);
    static void SetQuestField(OptionalText quest, OptionalText field, const lua::HostObject& value);
    static Lua::Result GetLocalizedQuestField(OptionalText quest, OptionalText field);
    static void SetLocalizedQuestField(OptionalText quest, OptionalText field, const lua::HostObject& value);
    static Lua::Result GetLocationField(OptionalText location, OptionalText field);
    static void SetLocationField(OptionalText location, OptionalText field, const lua::HostObject& value);
    static Lua::Result GetLocalizedLocationField(OptionalText location, OptionalText field);
    static void SetLocalizedLocationField(OptionalText location, OptionalText field, const lua::HostObject& value);

    // Raise a LuaError when the conversation has no Dialog entry.
    static Lua::Result GetConversationField(int conversationID, OptionalText field);
    static Lua::Result GetLocalizedConversationField(int conversationID, OptionalText field);

    static void SetParticipants(OptionalText actorName, OptionalText conversantName);

    static void RegisterTextFunctions();
    // Sets the bridge up and makes it DatabaseManager's Lua seam when no other is installed.
    static void InstallDatabaseTables();

    // ---- status and relationship tables ----
    // Separators of the save texts, and the wrapper around a saved status value.
    static constexpr std::string_view SeparatorChars = ",;\"'";
    static constexpr char StatusWrapper = '"';
    static constexpr std::string_view KeyFailureText = "(invalid key)";
    static constexpr std::string_view StatusKeyWarning = " GetStatusKey: a record row is missing";
    static constexpr std::string_view RelationshipKeyWarning =
        " GetRelationshipKey: a record row or the type is missing";
    static constexpr std::string_view StatusTableTextName = "StatusTableText";
    static constexpr std::string_view RelationshipTableTextName = "RelationshipTableText";

    static void RegisterStatusFunctions();

    static std::string GetStatus(const Row& rowA, const Row& rowB);
    static void SetStatus(const Row& rowA, const Row& rowB, const std::optional<std::string>& status);
    static float GetRelationship(const Row& rowA, const Row& rowB, const std::optional<std::string>& type);
    static void SetRelationship(const Row& rowA, const Row& rowB, const std::optional<std::string>& type, float value);
    static void IncreaseRelationship(const Row& rowA, const Row& rowB, const std::optional<std::string>& type,
                                     float amount);
    static void DecreaseRelationship(const Row& rowA, const Row& rowB, const std::optional<std::string>& type,
                                     float amount);

    // "A,B" from the rows' key names. In a key name '%', ',' and ';' are written %25, %2C and
    // %3B, so that a name holding a separator still gives one key and survives a save.
    static std::string GetStatusKey(const Row& rowA, const Row& rowB);
    // "A,B,type" with the type's separators replaced.
    static std::string GetRelationshipKey(const Row& rowA, const Row& rowB, OptionalText type);
    static std::string RemoveSeparatorChars(OptionalText text);
    // '%', ',' and ';' written %25, %2C and %3B, so a text holding them stays one part of a
    // separated save text; and back.
    static std::string EncodeSeparators(std::string_view text);
    static std::string DecodeSeparators(std::string_view text);

    // Lua text that sets StatusTableText (RelationshipTableText) to the table's entries; no cap.
    static std::string GetStatusTableAsLua();
    static std::string GetRelationshipTableAsLua();
    static void RefreshStatusTableFromLua();
    static void RefreshRelationshipTableFromLua();

    // The two tables in their own order.
    static const std::vector<std::pair<std::string, std::string>>& StatusTable();
    static const std::vector<std::pair<std::string, float>>& RelationshipTable();
    // Both tables replaced by those entries: what a failed load puts back.
    static void SetStatusAndRelationshipTables(const std::vector<std::pair<std::string, std::string>>& statuses,
                                               const std::vector<std::pair<std::string, float>>& relationships);

    // Back to the start state (the tables are set up again in the next environment); part of
    // the stand-in's reset.
    static void Reset();
};

}  // namespace dialogue
