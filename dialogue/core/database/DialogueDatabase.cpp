#include "dialogue/core/database/DialogueDatabase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>
#include <unordered_map>
#include <unordered_set>

#include "dialogue/core/database/LinkTools.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/tools/Regex.h"
#include "engine/log/Debug.h"

namespace dialogue {
namespace {

// The names (or titles) of one record list, for merging in linear time.
class NameSet {
public:
    void insert(const std::optional<std::string>& name) {
        if (name) {
            names_.insert(*name);
        } else {
            missing_ = true;
        }
    }
    bool contains(const std::optional<std::string>& name) const { return name ? names_.count(*name) > 0 : missing_; }

private:
    std::unordered_set<std::string> names_;
    bool missing_ = false;
};

std::optional<std::string> KeyOf(const Asset& record) { return record.Name(); }
std::optional<std::string> KeyOf(const Conversation& record) { return record.Title(); }

template <class T>
void MergeList(std::vector<std::shared_ptr<T>>& into, const std::vector<std::shared_ptr<T>>& from) {
    NameSet known;
    for (const auto& record : into)
        if (record) known.insert(KeyOf(*record));
    for (const auto& record : from) {
        if (!record) continue;
        std::optional<std::string> key = KeyOf(*record);
        if (known.contains(key)) continue;
        known.insert(key);
        into.push_back(record);
    }
}

template <class T>
void RemoveList(std::vector<std::shared_ptr<T>>& list, const std::vector<std::shared_ptr<T>>& removed,
                std::vector<std::shared_ptr<T>> DialogueDatabase::*member,
                const std::vector<engine::Ref<DialogueDatabase>>& others) {
    std::unordered_set<const T*> doomed;
    for (const auto& record : removed) doomed.insert(record.get());
    NameSet kept;
    for (const auto& other : others)
        if (const DialogueDatabase* database = other.get())
            for (const auto& record : database->*member)
                if (record) kept.insert(KeyOf(*record));
    std::erase_if(list, [&](const std::shared_ptr<T>& record) {
        return doomed.count(record.get()) > 0 && !(record && kept.contains(KeyOf(*record)));
    });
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
    conversations.push_back(std::move(conversation));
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
}
void DialogueDatabase::SyncItems() {
    SyncList(items, syncSettings.syncItems, syncSettings.syncItemsSource, &DialogueDatabase::items);
}
void DialogueDatabase::SyncLocations() {
    SyncList(locations, syncSettings.syncLocations, syncSettings.syncLocationsSource, &DialogueDatabase::locations);
}
void DialogueDatabase::SyncVariables() {
    SyncList(variables, syncSettings.syncVariables, syncSettings.syncVariablesSource, &DialogueDatabase::variables);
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

    MergeList(actors, database->actors);
    MergeList(items, database->items);
    MergeList(locations, database->locations);
    MergeList(variables, database->variables);
    MergeList(conversations, database->conversations);
}

void DialogueDatabase::Remove(const DialogueDatabase* database) { Remove(database, {}); }

void DialogueDatabase::Remove(const DialogueDatabase* database,
                              const std::vector<engine::Ref<DialogueDatabase>>& otherDatabases) {
    if (!database) return;
    RemoveList(actors, database->actors, &DialogueDatabase::actors, otherDatabases);
    RemoveList(items, database->items, &DialogueDatabase::items, otherDatabases);
    RemoveList(locations, database->locations, &DialogueDatabase::locations, otherDatabases);
    RemoveList(variables, database->variables, &DialogueDatabase::variables, otherDatabases);
    RemoveList(conversations, database->conversations, &DialogueDatabase::conversations, otherDatabases);
}

void DialogueDatabase::Clear() {
    actors.clear();
    items.clear();
    locations.clear();
    variables.clear();
    conversations.clear();
}

bool DialogueDatabase::Contains(const DialogueDatabase* database, const Asset* record) {
    if (!record || !database) return false;
    if (dynamic_cast<const Actor*>(record)) return ContainsName(&database->actors, record->Name());
    if (dynamic_cast<const Item*>(record)) return ContainsName(&database->items, record->Name());
    if (dynamic_cast<const Location*>(record)) return ContainsName(&database->locations, record->Name());
    if (dynamic_cast<const Variable*>(record)) return ContainsName(&database->variables, record->Name());
    if (const auto* conversation = dynamic_cast<const Conversation*>(record))
        return ContainsConversationTitle(&database->conversations, conversation->Title());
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
