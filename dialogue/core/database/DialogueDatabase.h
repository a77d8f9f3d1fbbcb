#pragma once
// One dialogue database: actors, items (quests too), locations, variables and conversations,
// the four emphasis settings of subtitle markup, a global Lua script, and settings that copy
// records from other databases. The database manager's merged database is one too.
//
// Records are shared: merging puts the source database's record objects into the merged
// database's lists. A record is known by its name (a conversation by its title), compared
// exactly; a missing name equals only another missing name.

#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/core/database/Actor.h"
#include "dialogue/core/database/CharacterType.h"
#include "dialogue/core/database/Conversation.h"
#include "dialogue/core/database/EmphasisSetting.h"
#include "dialogue/core/database/Item.h"
#include "dialogue/core/database/Location.h"
#include "dialogue/core/database/RecordNameIndex.h"
#include "dialogue/core/database/Variable.h"
#include "engine/core/Ref.h"
#include "engine/scene/ScriptableObject.h"

namespace dialogue {

class DialogueDatabase;

struct DatabaseSyncSettings {
    bool syncActors = false;
    bool syncItems = false;
    bool syncLocations = false;
    bool syncVariables = false;
    engine::Ref<DialogueDatabase> syncActorsSource;
    engine::Ref<DialogueDatabase> syncItemsSource;
    engine::Ref<DialogueDatabase> syncLocationsSource;
    engine::Ref<DialogueDatabase> syncVariablesSource;
};

// The form of the text an entry's entrytag keyword stands for.
enum class EntrytagFormat : std::int32_t {
    ActorConversationEntry = 0,
    ConversationTitleEntry = 1,
    ActorLineNumber = 2,
    ConversationActorEntry = 3,
    ActorTitleDescriptor = 4,
    EntryField = 5,
};

// The five record lists of a database, as the name indexes know them.
enum class RecordKind : std::size_t { Actors = 0, Items = 1, Locations = 2, Variables = 3, Conversations = 4 };

class DialogueDatabase : public engine::ScriptableObject {
public:
    // Texts describing the source project (the importers fill them; nothing at run time reads them).
    std::optional<std::string> version;
    std::optional<std::string> author;
    std::optional<std::string> description;
    // Lua run once each time the database is loaded.
    std::optional<std::string> globalUserScript;
    // Slot k serves emphasis tag k + 1; a new database has four empty slots.
    std::array<std::shared_ptr<EmphasisSetting>, 4> emphasisSettings;
    std::vector<std::shared_ptr<Actor>> actors;
    std::vector<std::shared_ptr<Item>> items;
    std::vector<std::shared_ptr<Location>> locations;
    std::vector<std::shared_ptr<Variable>> variables;
    std::vector<std::shared_ptr<Conversation>> conversations;
    DatabaseSyncSettings syncSettings;

    // Fixed texts of entry tags and merged scripts.
    static constexpr std::string_view EntrytagFallback = "entrytag";
    static constexpr std::string_view InvalidEntrytagChars = R"([;:,!'"\t\r\n\\/?*<>|\[\]() ])";
    static constexpr std::string_view InvalidLineNumberTagChars = R"([;:,!'"\t\r\n\\/?*<>|\[\]() .\-])";
    // Joins two global scripts into one Lua chunk: the first, a line break, the second.
    static std::string CombineScripts(std::string_view first, std::string_view second);

    DialogueDatabase();
    explicit DialogueDatabase(std::string name);
    // A deep copy: new record objects, new emphasis settings, the same sync sources.
    DialogueDatabase(const DialogueDatabase& source);
    DialogueDatabase& operator=(const DialogueDatabase&) = delete;

    Actor* GetActor(std::string_view name) const;
    Actor* GetActorByID(int id) const;
    Item* GetItem(std::string_view name) const;
    Item* GetItemByID(int id) const;
    Location* GetLocation(std::string_view name) const;
    Location* GetLocationByID(int id) const;
    Variable* GetVariable(std::string_view name) const;
    Variable* GetVariableByID(int id) const;
    Conversation* GetConversation(std::string_view title) const;
    Conversation* GetConversationByID(int id) const;
    DialogueEntry* GetDialogueEntry(int conversationID, int entryID) const;
    DialogueEntry* GetDialogueEntry(const Link* link) const;
    // The destination's response-button text, or "".
    std::string GetLinkText(const Link* link) const;

    // The first player actor's id; 0 without one.
    int PlayerID() const;
    bool IsPlayer(std::string_view actorName) const;
    bool IsPlayerID(int actorID) const;
    CharacterType GetCharacterType(int actorID) const;

    std::string GetEntrytag(const Conversation* conversation, const DialogueEntry* entry, EntrytagFormat format) const;
    std::string GetEntrytag(int conversationID, int entryID, EntrytagFormat format) const;

    // Appends the conversation, then gives its links the priorities of their destinations.
    void AddConversation(std::shared_ptr<Conversation> conversation);
    // White, red, green and blue, no style.
    void ResetEmphasisSettings();

    void SyncActors();
    void SyncItems();
    void SyncLocations();
    void SyncVariables();
    void SyncAll();

    // Merges another database into this one: empty emphasis slots are filled, global scripts
    // joined, and each record appended unless a record of its name (or title) is here already.
    void Add(const DialogueDatabase* database);
    // Removes every record object the given database holds.
    void Remove(const DialogueDatabase* database);
    // The same, except that a record stays while another database holds one of its name.
    void Remove(const DialogueDatabase* database, const std::vector<engine::Ref<DialogueDatabase>>& otherDatabases);
    // Empties the five record lists; nothing else changes.
    void Clear();

    // Whether the database holds a record of the record's kind and name (or title). A record of no
    // known kind logs an error in every build and is not contained.
    static bool Contains(const DialogueDatabase* database, const Asset* record);
    static bool Contains(const std::vector<engine::Ref<DialogueDatabase>>& databases, const Asset* record);
    // The names (conversations: titles) a record list holds, by hash. An index follows its list
    // through the list's length, storage and last record and is built again when one differs;
    // after renaming or swapping a record in place, call RefreshNameIndexes.
    const RecordNameIndex& NameIndex(RecordKind kind) const;
    void RefreshNameIndexes() const;

    static bool ContainsConversationTitle(const std::vector<std::shared_ptr<Conversation>>* conversations,
                                          const std::optional<std::string>& title);
    template <class T>
    static bool ContainsName(const std::vector<std::shared_ptr<T>>* records, const std::optional<std::string>& name) {
        if (!records) return false;
        for (const auto& record : *records)
            if (record && record->HasName(name)) return true;
        return false;
    }
    template <class T>
    static bool ContainsID(const std::vector<std::shared_ptr<T>>* records, int id) {
        if (!records) return false;
        for (const auto& record : *records)
            if (record && record->id == id) return true;
        return false;
    }

private:
    struct IndexedList {
        RecordNameIndex names;
        bool built = false;
        std::size_t size = 0;
        const void* storage = nullptr;
        const void* last = nullptr;

        template <class T>
        bool Follows(const std::vector<std::shared_ptr<T>>& list) const {
            return built && size == list.size() && storage == list.data() &&
                   last == (list.empty() ? nullptr : list.back().get());
        }
        template <class T>
        void Stamp(const std::vector<std::shared_ptr<T>>& list) {
            built = true;
            size = list.size();
            storage = list.data();
            last = list.empty() ? nullptr : list.back().get();
        }
    };

    template <class T>
    RecordNameIndex& IndexFor(const std::vector<std::shared_ptr<T>>& list, RecordKind kind) const;
    template <class T>
    void MergeRecords(std::vector<std::shared_ptr<T>>& into, const std::vector<std::shared_ptr<T>>& from,
                      RecordKind kind);
    template <class T>
    void RemoveRecords(std::vector<std::shared_ptr<T>> DialogueDatabase::*member,
                       const std::vector<std::shared_ptr<T>>& removed, RecordKind kind,
                       const std::vector<engine::Ref<DialogueDatabase>>& others);

    // Caches of look-ups, so const ones build them; a copy starts without.
    mutable std::array<IndexedList, 5> nameIndexes_;
};

}  // namespace dialogue
