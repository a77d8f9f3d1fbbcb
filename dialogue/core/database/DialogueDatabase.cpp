#include "dialogue/core/database/DialogueDatabase.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "dialogue/core/database/LinkTools.h"
#include "dialogue/core/database/RecordPrefetch.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/tools/Regex.h"
#include "engine/log/Debug.h"

namespace dialogue {
namespace {

// Borrowed from the record, so that a merge copies no name.
const std::optional<std::string>& KeyOf(const Asset& record) { return Field::LookupValueRef(record.fields, FieldTitle::Name); }
const std::optional<std::string>& KeyOf(const Conversation& record) {
    return Field::LookupValueRef(record.fields, FieldTitle::Title);
}

template <class T>
T* FindByName(const std::vector<std::shared_ptr<T>>& list, std::string_view name) {
    for (const auto& record : list) {
        if (!record) continue;
        const Field* field = Field::Lookup(record->fields, FieldTitle::Name);
        if (field && field->value && *field->value == name) return record.get();
    }
    return nullptr;
}

template <class T>
T* FindByID(const std::vector<std::shared_ptr<T>>& list, int id) {
    for (const auto& record : list)
        if (record && record->id == id) return record.get();
    return nullptr;
}

template <class T>
void SyncList(std::vector<std::shared_ptr<T>>& list, bool enabled, const engine::Ref<DialogueDatabase>& source,
              std::vector<std::shared_ptr<T>> DialogueDatabase::*member) {
    const DialogueDatabase* database = source.get();
    if (!enabled || !database) return;
    // A copy of the source's list, so a database synced from itself keeps its records.
    const std::vector<std::shared_ptr<T>> sourceList = database->*member;
    std::unordered_set<int> replaced;
    for (const auto& record : sourceList)
        if (record) replaced.insert(record->id);
    std::erase_if(list, [&](const std::shared_ptr<T>& record) { return record && replaced.count(record->id) > 0; });
    for (const auto& record : sourceList)
        if (record) list.push_back(std::make_shared<T>(*record));
}

template <class T>
std::vector<std::shared_ptr<T>> DeepCopy(const std::vector<std::shared_ptr<T>>& list) {
    std::vector<std::shared_ptr<T>> copies;
    copies.reserve(list.size());
    for (const auto& record : list) copies.push_back(record ? std::make_shared<T>(*record) : nullptr);
    return copies;
}

std::string Clean(const std::optional<std::string>& text, const Regex& pattern) {
    return pattern.Replace(text.value_or(""), AlternateLocalizedTitleSeparator);
}

const Regex& PatternA() {
    static const Regex pattern(DialogueDatabase::InvalidEntrytagChars);
    return pattern;
}

const Regex& PatternB() {
    static const Regex pattern(DialogueDatabase::InvalidLineNumberTagChars);
    return pattern;
}

// The three-part and both two-part entrytag formats: the parts joined by '_'.
std::string Join(std::initializer_list<std::string> parts) {
    std::string out;
    bool first = true;
    for (const std::string& part : parts) {
        if (!first) out.push_back('_');
        out += part;
        first = false;
    }
    return out;
}

std::string TypeName(const Asset& record) {
    const char* mangled = typeid(record).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                     std::free);
    return status == 0 && demangled ? demangled.get() : mangled;
}

bool HasText(const std::optional<std::string>& text) { return text && !text->empty(); }

}  // namespace

template <class T>
RecordNameIndex& DialogueDatabase::IndexFor(const std::vector<std::shared_ptr<T>>& list, RecordKind kind) const {
    IndexedList& slot = nameIndexes_[static_cast<std::size_t>(kind)];
    if (!slot.Follows(list)) {
        slot.names.Clear();
        slot.names.Reserve(list.size());
        for (const auto& record : list)
            if (record) slot.names.Add(KeyOf(*record));
        slot.Stamp(list);
    }
    return slot.names;
}

template <class T>
void DialogueDatabase::MergeRecords(std::vector<std::shared_ptr<T>>& into, const std::vector<std::shared_ptr<T>>& from,
                                    RecordKind kind) {
    RecordNameIndex& known = IndexFor(into, kind);
    // Room for all at once, growing geometrically so that many small merges stay linear too.
    if (into.capacity() < into.size() + from.size() && &into != &from)
        into.reserve(std::max(into.size() + from.size(), 2 * into.capacity()));
    // At most one doubling later, without taking room for the names `from` shares with `into`.
    known.Reserve(std::max(into.size(), from.size()));
    // Merging a list into itself adds nothing, so `from` is never read while it grows.
    for (std::size_t i = 0; i < from.size(); ++i) {
        PrefetchRecord(from, i);
        const auto& record = from[i];
        if (!record) continue;
        const std::optional<std::string>& key = KeyOf(*record);
        if (known.Contains(key)) continue;
        known.Add(key);
        into.push_back(record);
    }
    nameIndexes_[static_cast<std::size_t>(kind)].Stamp(into);
}

template <class T>
void DialogueDatabase::RemoveRecords(std::vector<std::shared_ptr<T>> DialogueDatabase::*member,
                                     const std::vector<std::shared_ptr<T>>& removed, RecordKind kind,
                                     const std::vector<engine::Ref<DialogueDatabase>>& others) {
    std::vector<std::shared_ptr<T>>& list = this->*member;
    std::unordered_set<const T*> doomed;
    for (const auto& record : removed) doomed.insert(record.get());
    RecordNameIndex& names = IndexFor(list, kind);
    auto keptElsewhere = [&](const std::optional<std::string>& key) {
        for (const auto& other : others)
            if (const DialogueDatabase* database = other.get())
                if (database->IndexFor(database->*member, kind).Contains(key)) return true;
        return false;
    };
    std::erase_if(list, [&](const std::shared_ptr<T>& record) {
        if (!doomed.count(record.get())) return false;
        if (!record) return true;
        std::optional<std::string> key = KeyOf(*record);
        if (keptElsewhere(key)) return false;
        names.Remove(key);
        return true;
    });
    nameIndexes_[static_cast<std::size_t>(kind)].Stamp(list);
}

const RecordNameIndex& DialogueDatabase::NameIndex(RecordKind kind) const {
    switch (kind) {
        case RecordKind::Actors: return IndexFor(actors, kind);
        case RecordKind::Items: return IndexFor(items, kind);
        case RecordKind::Locations: return IndexFor(locations, kind);
        case RecordKind::Variables: return IndexFor(variables, kind);
        case RecordKind::Conversations: break;
    }
    return IndexFor(conversations, RecordKind::Conversations);
}

void DialogueDatabase::RefreshNameIndexes() const {
    for (IndexedList& slot : nameIndexes_) slot.built = false;
}

std::string DialogueDatabase::CombineScripts(std::string_view first, std::string_view second) {
    std::string combined;
    combined.reserve(first.size() + second.size() + 1);
    combined.append(first).append("\n").append(second);
    return combined;
}

DialogueDatabase::DialogueDatabase() : DialogueDatabase(std::string()) {}

DialogueDatabase::DialogueDatabase(std::string name) {
    setName(std::move(name));
    cloneFunction_ = [](const engine::Object& original) -> engine::Object* {
        return new DialogueDatabase(static_cast<const DialogueDatabase&>(original));
    };
}

DialogueDatabase::DialogueDatabase(const DialogueDatabase& source)
    : engine::ScriptableObject(source),
      version(source.version),
      author(source.author),
      description(source.description),
      globalUserScript(source.globalUserScript),
      actors(DeepCopy(source.actors)),
      items(DeepCopy(source.items)),
      locations(DeepCopy(source.locations)),
      variables(DeepCopy(source.variables)),
      conversations(DeepCopy(source.conversations)),
      syncSettings(source.syncSettings) {
    for (std::size_t k = 0; k < emphasisSettings.size(); ++k)
        if (source.emphasisSettings[k])
            emphasisSettings[k] = std::make_shared<EmphasisSetting>(*source.emphasisSettings[k]);
}

Actor* DialogueDatabase::GetActor(std::string_view name) const { return FindByName(actors, name); }
Actor* DialogueDatabase::GetActorByID(int id) const { return FindByID(actors, id); }
Item* DialogueDatabase::GetItem(std::string_view name) const { return FindByName(items, name); }
Item* DialogueDatabase::GetItemByID(int id) const { return FindByID(items, id); }
Location* DialogueDatabase::GetLocation(std::string_view name) const { return FindByName(locations, name); }
Location* DialogueDatabase::GetLocationByID(int id) const { return FindByID(locations, id); }
Variable* DialogueDatabase::GetVariable(std::string_view name) const { return FindByName(variables, name); }
Variable* DialogueDatabase::GetVariableByID(int id) const { return FindByID(variables, id); }

Conversation* DialogueDatabase::GetConversation(std::string_view title) const {
    for (const auto& conversation : conversations) {
        if (!conversation) continue;
        const Field* field = Field::Lookup(conversation->fields, FieldTitle::Title);
        if (field && field->value && *field->value == title) return conversation.get();
    }
    return nullptr;
}

Conversation* DialogueDatabase::GetConversationByID(int id) const { return FindByID(conversations, id); }

DialogueEntry* DialogueDatabase::GetDialogueEntry(int conversationID, int entryID) const {
    const Conversation* conversation = GetConversationByID(conversationID);
    return conversation ? conversation->GetDialogueEntry(entryID) : nullptr;
}

DialogueEntry* DialogueDatabase::GetDialogueEntry(const Link* link) const {
    return link ? GetDialogueEntry(link->destinationConversationID, link->destinationDialogueID) : nullptr;
}

std::string DialogueDatabase::GetLinkText(const Link* link) const {
    const DialogueEntry* entry = GetDialogueEntry(link);
    return entry ? entry->ResponseButtonText().value_or("") : std::string();
}

int DialogueDatabase::PlayerID() const {
    for (const auto& actor : actors)
        if (actor && actor->IsPlayer()) return actor->id;
    return 0;
}

bool DialogueDatabase::IsPlayer(std::string_view actorName) const {
    const Actor* actor = GetActor(actorName);
    return actor && actor->IsPlayer();
}

bool DialogueDatabase::IsPlayerID(int actorID) const {
    const Actor* actor = GetActorByID(actorID);
    return actor && actor->IsPlayer();
}

CharacterType DialogueDatabase::GetCharacterType(int actorID) const {
    return IsPlayerID(actorID) ? CharacterType::PC : CharacterType::NPC;
}

std::string DialogueDatabase::GetEntrytag(const Conversation* conversation, const DialogueEntry* entry,
                                          EntrytagFormat format) const {
    if (!conversation || !entry) return std::string(EntrytagFallback);
    const Actor* actor = GetActorByID(entry->ActorID());
    const std::string conversationId = std::to_string(conversation->id);
    const std::string entryId = std::to_string(entry->id);
    switch (format) {
        case EntrytagFormat::ActorConversationEntry:
            if (!actor) break;
            return Join({Clean(actor->Name(), PatternA()), conversationId, entryId});
        case EntrytagFormat::ConversationTitleEntry:
            return Join({Clean(conversation->Title(), PatternA()), entryId});
        case EntrytagFormat::ActorLineNumber:
            if (!actor) break;
            return Join({Clean(actor->Name(), PatternB()),
                         std::to_string(static_cast<long long>(conversation->id) * 500 + entry->id)});
        case EntrytagFormat::ConversationActorEntry:
            if (!actor) break;
            return Join({conversationId, Clean(actor->Name(), PatternA()), entryId});
        case EntrytagFormat::ActorTitleDescriptor: {
            if (!actor) break;
            std::optional<std::string> descriptor = entry->Title();
            if (!HasText(descriptor)) descriptor = entry->MenuText();
            if (!HasText(descriptor)) descriptor = entryId;
            return Join({Clean(actor->Name(), PatternA()), Clean(conversation->Title(), PatternA()),
                         Clean(descriptor, PatternA())});
        }
        case EntrytagFormat::EntryField:
            return Field::LookupValue(entry->fields, FieldTitle::EntrytagFile).value_or("");
    }
    return std::string(EntrytagFallback);
}

std::string DialogueDatabase::GetEntrytag(int conversationID, int entryID, EntrytagFormat format) const {
    const Conversation* conversation = GetConversationByID(conversationID);
    return GetEntrytag(conversation, conversation ? conversation->GetDialogueEntry(entryID) : nullptr, format);
}

void DialogueDatabase::AddConversation(std::shared_ptr<Conversation> conversation) {
    Conversation* added = conversation.get();
    RecordNameIndex& titles = IndexFor(conversations, RecordKind::Conversations);
    if (added) titles.Add(added->Title());
    conversations.push_back(std::move(conversation));
    nameIndexes_[static_cast<std::size_t>(RecordKind::Conversations)].Stamp(conversations);
    LinkTools::SortOutgoingLinks(this, added);
}

void DialogueDatabase::ResetEmphasisSettings() {
    const engine::Color colours[] = {engine::Color::white, engine::Color::red, engine::Color::green,
                                     engine::Color::blue};
    for (std::size_t k = 0; k < emphasisSettings.size(); ++k)
        emphasisSettings[k] = std::make_shared<EmphasisSetting>(colours[k], false, false, false);
}

void DialogueDatabase::SyncActors() {
    SyncList(actors, syncSettings.syncActors, syncSettings.syncActorsSource, &DialogueDatabase::actors);
    nameIndexes_[static_cast<std::size_t>(RecordKind::Actors)].built = false;
}
void DialogueDatabase::SyncItems() {
    SyncList(items, syncSettings.syncItems, syncSettings.syncItemsSource, &DialogueDatabase::items);
    nameIndexes_[static_cast<std::size_t>(RecordKind::Items)].built = false;
}
void DialogueDatabase::SyncLocations() {
    SyncList(locations, syncSettings.syncLocations, syncSettings.syncLocationsSource, &DialogueDatabase::locations);
    nameIndexes_[static_cast<std::size_t>(RecordKind::Locations)].built = false;
}
void DialogueDatabase::SyncVariables() {
    SyncList(variables, syncSettings.syncVariables, syncSettings.syncVariablesSource, &DialogueDatabase::variables);
    nameIndexes_[static_cast<std::size_t>(RecordKind::Variables)].built = false;
}

void DialogueDatabase::SyncAll() {
    SyncActors();
    SyncItems();
    SyncLocations();
    SyncVariables();
}

void DialogueDatabase::Add(const DialogueDatabase* database) {
    if (!database) return;
    // First database to supply a slot wins; missing slots of the other read as none.
    for (std::size_t k = 0; k < emphasisSettings.size(); ++k)
        if (!emphasisSettings[k] || emphasisSettings[k]->IsEmpty()) emphasisSettings[k] = database->emphasisSettings[k];

    const bool hasOwn = HasText(globalUserScript);
    const bool hasOther = HasText(database->globalUserScript);
    if (!hasOwn && hasOther) {
        globalUserScript = database->globalUserScript;
    } else if (hasOwn && hasOther) {
        globalUserScript = CombineScripts(*globalUserScript, *database->globalUserScript);
    }

    MergeRecords(actors, database->actors, RecordKind::Actors);
    MergeRecords(items, database->items, RecordKind::Items);
    MergeRecords(locations, database->locations, RecordKind::Locations);
    MergeRecords(variables, database->variables, RecordKind::Variables);
    MergeRecords(conversations, database->conversations, RecordKind::Conversations);
}

void DialogueDatabase::Remove(const DialogueDatabase* database) { Remove(database, {}); }

void DialogueDatabase::Remove(const DialogueDatabase* database,
                              const std::vector<engine::Ref<DialogueDatabase>>& otherDatabases) {
    if (!database) return;
    RemoveRecords(&DialogueDatabase::actors, database->actors, RecordKind::Actors, otherDatabases);
    RemoveRecords(&DialogueDatabase::items, database->items, RecordKind::Items, otherDatabases);
    RemoveRecords(&DialogueDatabase::locations, database->locations, RecordKind::Locations, otherDatabases);
    RemoveRecords(&DialogueDatabase::variables, database->variables, RecordKind::Variables, otherDatabases);
    RemoveRecords(&DialogueDatabase::conversations, database->conversations, RecordKind::Conversations,
                  otherDatabases);
}

void DialogueDatabase::Clear() {
    actors.clear();
    items.clear();
    locations.clear();
    variables.clear();
    conversations.clear();
    RefreshNameIndexes();
}

bool DialogueDatabase::Contains(const DialogueDatabase* database, const Asset* record) {
    if (!record || !database) return false;
    if (dynamic_cast<const Actor*>(record)) return database->NameIndex(RecordKind::Actors).Contains(record->Name());
    if (dynamic_cast<const Item*>(record)) return database->NameIndex(RecordKind::Items).Contains(record->Name());
    if (dynamic_cast<const Location*>(record))
        return database->NameIndex(RecordKind::Locations).Contains(record->Name());
    if (dynamic_cast<const Variable*>(record))
        return database->NameIndex(RecordKind::Variables).Contains(record->Name());
    if (const auto* conversation = dynamic_cast<const Conversation*>(record))
        return database->NameIndex(RecordKind::Conversations).Contains(conversation->Title());
    // A programming error: logged whatever the dialogue log level.
    engine::Debug::LogError(std::string(LogPrefix) + " Unexpected record type " + TypeName(*record) +
                            " in a dialogue database.");
    return false;
}

bool DialogueDatabase::Contains(const std::vector<engine::Ref<DialogueDatabase>>& databases, const Asset* record) {
    for (const auto& database : databases)
        if (Contains(database.get(), record)) return true;
    return false;
}

bool DialogueDatabase::ContainsConversationTitle(const std::vector<std::shared_ptr<Conversation>>* list,
                                                 const std::optional<std::string>& title) {
    if (!list) return false;
    for (const auto& conversation : *list) {
        if (!conversation) continue;
        const std::optional<std::string> own = conversation->Title();
        if (own == title) return true;
    }
    return false;
}

}  // namespace dialogue
