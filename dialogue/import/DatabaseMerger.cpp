#include "dialogue/import/DatabaseMerger.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/import/ImportTexts.h"
#include "engine/log/Debug.h"
#include "engine/text/Culture.h"
#include "engine/text/NumberParse.h"

namespace dialogue {
namespace {

template <class T>
using RecordList = std::vector<std::shared_ptr<T>>;

// Which source records (by position) a Renumber merge adds, with their new ids.
using AddedIds = std::vector<std::optional<std::int32_t>>;

bool HasText(const std::optional<std::string>& text) { return text && !text->empty(); }

void TakeIfEmpty(std::optional<std::string>& destination, const std::optional<std::string>& source) {
    if (!HasText(destination)) destination = source;
}

std::string CopyTitle(const std::optional<std::string>& title) {
    return title.value_or("") + std::string(ImportTexts::ConversationCopySuffix);
}

// A copy of a conversation that keeps what the record copy leaves at its defaults.
std::shared_ptr<Conversation> CopyConversation(const Conversation& source) {
    auto copy = std::make_shared<Conversation>(source);
    copy->overrideSettings = source.overrideSettings;
    return copy;
}

// --- Replace and Append --------------------------------------------------------------------

// Each source record in turn drops every record of its id and is appended: what stays of the
// destination keeps its order, and of source records sharing an id only the last one is added.
template <class T>
void ReplaceAll(RecordList<T>& destination, const RecordList<T>& source) {
    const RecordList<T> records = source;  // the two may be one list
    std::unordered_map<std::int32_t, std::size_t> last;
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i]) last[records[i]->id] = i;
    std::erase_if(destination, [&](const std::shared_ptr<T>& own) { return own && last.count(own->id) > 0; });
    for (std::size_t i = 0; i < records.size(); ++i)
        if (records[i] && last[records[i]->id] == i) destination.push_back(records[i]);
}

RecordNameIndex TitlesOf(const RecordList<Conversation>& conversations) {
    RecordNameIndex titles;
    for (const auto& conversation : conversations)
        if (conversation) titles.Add(conversation->Title());
    return titles;
}

template <class T>
void AppendAll(RecordList<T>& destination, const RecordList<T>& source) {
    const RecordList<T> records = source;
    for (const auto& record : records)
        if (record) destination.push_back(record);
}

void AppendConversations(RecordList<Conversation>& destination, const RecordList<Conversation>& source) {
    const RecordList<Conversation> records = source;
    RecordNameIndex titles = TitlesOf(destination);
    for (const auto& conversation : records) {
        if (!conversation) continue;
        const std::optional<std::string> title = conversation->Title();
        if (titles.Contains(title)) {
            auto copy = CopyConversation(*conversation);
            copy->SetTitle(CopyTitle(title));
            titles.Add(copy->Title());
            destination.push_back(std::move(copy));
        } else {
            titles.Add(title);
            destination.push_back(conversation);
        }
    }
}

// --- Renumber ------------------------------------------------------------------------------

template <class T>
std::int64_t NextId(const RecordList<T>& records) {
    std::int64_t highest = 0;
    for (const auto& record : records)
        if (record) highest = std::max<std::int64_t>(highest, record->id);
    return highest + 1;
}

template <class T>
const T* FindByName(const RecordList<T>& records, const std::optional<std::string>& name) {
    for (const auto& record : records)
        if (record && record->HasName(name)) return record.get();
    return nullptr;
}

// The first record of each name in a list that does not change while it is asked.
template <class T>
class FirstByName {
public:
    explicit FirstByName(const RecordList<T>& records) {
        for (const auto& record : records) {
            if (!record) continue;
            std::optional<std::string> name = record->Name();
            if (!name) {
                if (!missing_) missing_ = record.get();
            } else {
                named_.emplace(std::move(*name), record.get());
            }
        }
    }
    const T* Find(const std::optional<std::string>& name) const {
        if (!name) return missing_;
        const auto found = named_.find(*name);
        return found == named_.end() ? nullptr : found->second;
    }

private:
    std::unordered_map<std::string, const T*> named_;
    const T* missing_ = nullptr;
};

// A reference to a source id keeps its first meaning when two source records share the id.
void MapId(std::map<std::int32_t, std::int32_t>& ids, std::int32_t from, std::int32_t to) { ids.emplace(from, to); }

// Plans one named kind. `standIn` answers the destination record that a special source record
// (the player, the alert variable) is folded into, or null for an ordinary one. Records of a kind
// that is not added are planned only where they match a destination record.
template <class T, class StandIn>
AddedIds PlanNamed(const RecordList<T>& destination, const RecordList<T>& source, bool adding,
                   std::map<std::int32_t, std::int32_t>& ids, StandIn standIn) {
    AddedIds added(source.size());
    const FirstByName<T> named(destination);
    std::int64_t next = NextId(destination);
    for (std::size_t i = 0; i < source.size(); ++i) {
        const T* record = source[i].get();
        if (!record) continue;
        if (const T* special = standIn(*record)) {
            MapId(ids, record->id, special->id);
            continue;
        }
        if (const T* match = named.Find(record->Name())) {
            MapId(ids, record->id, match->id);
            continue;
        }
        if (!adding) continue;
        if (next > std::numeric_limits<std::int32_t>::max()) {
            if (DialogueDebug::LogWarnings())
                engine::Debug::LogWarning(std::string(LogPrefix) + " DatabaseMerger: no free id is left for record " +
                                          std::to_string(record->id) + "; it was not added.");
            continue;
        }
        added[i] = static_cast<std::int32_t>(next++);
        MapId(ids, record->id, *added[i]);
    }
    return added;
}

template <class T>
void AddRenumbered(RecordList<T>& destination, const RecordList<T>& source, const AddedIds& added,
                   const IdRenumbering& renumbering) {
    const RecordList<T> records = source;
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i] || !added[i]) continue;
        auto copy = std::make_shared<T>(*records[i]);
        copy->id = *added[i];
        DatabaseMerger::RenumberFieldReferences(copy->fields, renumbering);
        destination.push_back(std::move(copy));
    }
}

void AddRenumberedConversations(RecordList<Conversation>& destination, const RecordList<Conversation>& source,
                                const AddedIds& added, const IdRenumbering& renumbering) {
    const RecordList<Conversation> records = source;
    RecordNameIndex titles = TitlesOf(destination);
    auto mapped = [&](std::int32_t id) {
        const auto found = renumbering.ConversationIds.find(id);
        return found == renumbering.ConversationIds.end() ? id : found->second;
    };
    for (std::size_t i = 0; i < records.size(); ++i) {
        if (!records[i] || !added[i]) continue;
        auto copy = CopyConversation(*records[i]);
        copy->id = *added[i];
        const std::optional<std::string> title = records[i]->Title();
        if (titles.Contains(title)) copy->SetTitle(CopyTitle(title));
        titles.Add(copy->Title());
        DatabaseMerger::RenumberFieldReferences(copy->fields, renumbering);
        for (const auto& entry : copy->dialogueEntries) {
            if (!entry) continue;
            entry->conversationID = copy->id;
            DatabaseMerger::RenumberFieldReferences(entry->fields, renumbering);
            for (Link& link : entry->outgoingLinks) {
                link.originConversationID = mapped(link.originConversationID);
                link.destinationConversationID = mapped(link.destinationConversationID);
            }
        }
        destination.push_back(std::move(copy));
    }
}

struct Switches {
    bool properties, actors, items, locations, variables, conversations;
};

void Renumber(DialogueDatabase& destination, const DialogueDatabase& source, const Switches& on) {
    IdRenumbering renumbering;
    const Actor* destinationPlayer = nullptr;
    for (const auto& actor : destination.actors)
        if (actor && actor->IsPlayer() && !destinationPlayer) destinationPlayer = actor.get();
    renumbering.DestinationHasPlayer = destinationPlayer != nullptr;
    const Variable* destinationAlert = FindByName(destination.variables, std::string(ImportTexts::AlertVariableName));
    renumbering.DestinationHasAlertVariable = destinationAlert != nullptr;

    const AddedIds actors = PlanNamed(destination.actors, source.actors, on.actors, renumbering.ActorIds,
                                      [&](const Actor& actor) -> const Actor* {
                                          return actor.IsPlayer() ? destinationPlayer : nullptr;
                                      });
    const AddedIds items = PlanNamed(destination.items, source.items, on.items, renumbering.ItemIds,
                                     [](const Item&) -> const Item* { return nullptr; });
    const AddedIds locations = PlanNamed(destination.locations, source.locations, on.locations,
                                         renumbering.LocationIds,
                                         [](const Location&) -> const Location* { return nullptr; });
    const AddedIds variables = PlanNamed(destination.variables, source.variables, on.variables,
                                         renumbering.VariableIds, [&](const Variable& variable) -> const Variable* {
                                             return variable.HasName(std::string(ImportTexts::AlertVariableName))
                                                        ? destinationAlert
                                                        : nullptr;
                                         });
    AddedIds conversations(source.conversations.size());
    if (on.conversations) {
        std::int64_t next = NextId(destination.conversations);
        for (std::size_t i = 0; i < source.conversations.size(); ++i) {
            if (!source.conversations[i] || next > std::numeric_limits<std::int32_t>::max()) continue;
            conversations[i] = static_cast<std::int32_t>(next++);
            MapId(renumbering.ConversationIds, source.conversations[i]->id, *conversations[i]);
        }
    }

    if (on.actors) AddRenumbered(destination.actors, source.actors, actors, renumbering);
    if (on.items) AddRenumbered(destination.items, source.items, items, renumbering);
    if (on.locations) AddRenumbered(destination.locations, source.locations, locations, renumbering);
    if (on.variables) AddRenumbered(destination.variables, source.variables, variables, renumbering);
    if (on.conversations)
        AddRenumberedConversations(destination.conversations, source.conversations, conversations, renumbering);
}

}  // namespace

void DatabaseMerger::Merge(const engine::Ref<DialogueDatabase>& destination, const engine::Ref<DialogueDatabase>& source,
                           IdConflictRule rule) {
    Merge(destination, source, rule, true, true, true, true, true, true);
}

void DatabaseMerger::Merge(const engine::Ref<DialogueDatabase>& destinationRef,
                           const engine::Ref<DialogueDatabase>& sourceRef, IdConflictRule rule, bool mergeProperties,
                           bool mergeActors, bool mergeItems, bool mergeLocations, bool mergeVariables,
                           bool mergeConversations) {
    DialogueDatabase* destination = destinationRef.get();
    DialogueDatabase* source = sourceRef.get();
    if (!destination || !source) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + " DatabaseMerger: the " +
                                      (destination ? "source" : "destination") +
                                      " database is missing or destroyed; nothing was merged.");
        return;
    }
    const Switches on{mergeProperties, mergeActors, mergeItems, mergeLocations, mergeVariables, mergeConversations};
    switch (rule) {
        case IdConflictRule::Renumber:
            if (on.properties) MergeProperties(*destination, *source);
            Renumber(*destination, *source, on);
            return;
        case IdConflictRule::Append:
            if (on.properties) MergeProperties(*destination, *source);
            if (on.actors) AppendAll(destination->actors, source->actors);
            if (on.items) AppendAll(destination->items, source->items);
            if (on.locations) AppendAll(destination->locations, source->locations);
            if (on.variables) AppendAll(destination->variables, source->variables);
            if (on.conversations) AppendConversations(destination->conversations, source->conversations);
            return;
        case IdConflictRule::Replace:
            if (on.properties) MergeProperties(*destination, *source);
            if (on.actors) ReplaceAll(destination->actors, source->actors);
            if (on.items) ReplaceAll(destination->items, source->items);
            if (on.locations) ReplaceAll(destination->locations, source->locations);
            if (on.variables) ReplaceAll(destination->variables, source->variables);
            if (on.conversations) ReplaceAll(destination->conversations, source->conversations);
            return;
    }
    if (DialogueDebug::LogErrors())
        engine::Debug::LogError(std::string(LogPrefix) + " DatabaseMerger: unknown IdConflictRule " +
                                std::to_string(static_cast<std::int32_t>(rule)) + "; nothing was merged.");
}

void DatabaseMerger::MergeProperties(DialogueDatabase& destination, const DialogueDatabase& source) {
    TakeIfEmpty(destination.author, source.author);
    TakeIfEmpty(destination.version, source.version);
    TakeIfEmpty(destination.description, source.description);
    if (!HasText(source.globalUserScript)) return;
    if (!HasText(destination.globalUserScript))
        destination.globalUserScript = source.globalUserScript;
    else
        destination.globalUserScript =
            DialogueDatabase::CombineScripts(*destination.globalUserScript, *source.globalUserScript);
}

void DatabaseMerger::RenumberFieldReferences(std::vector<Field>& fields, const IdRenumbering& renumbering) {
    for (Field& field : fields) {
        const std::map<std::int32_t, std::int32_t>* ids = nullptr;
        switch (field.type) {
            case FieldType::Actor: ids = &renumbering.ActorIds; break;
            case FieldType::Item: ids = &renumbering.ItemIds; break;
            case FieldType::Location: ids = &renumbering.LocationIds; break;
            default: continue;
        }
        std::int32_t number = 0;
        // "None" is no reference to record 0: only a written number is rewritten.
        if (!field.value || !engine::NumberParse::TryParseInt(*field.value, engine::NumberParse::kIntegerStyles,
                                                              engine::CultureInfo::InvariantCulture(), number))
            continue;
        const auto found = ids->find(number);
        if (found != ids->end()) field.value = std::to_string(found->second);
    }
}

}  // namespace dialogue
