/*
 * Copies each destination entry's condition priority onto the links that lead to it, then orders
 * an entry's links by it. Sorting a whole conversation resolves destinations through hash indexes
 * shared by its entries; sorting one entry asks the database for each link. Both paths end in
 * SortLinks, and a null argument changes nothing.
 */
#include "dialogue/core/database/LinkTools.h"

#include <algorithm>
#include <unordered_map>

#include "dialogue/core/database/Conversation.h"
#include "dialogue/core/database/DialogueDatabase.h"

namespace dialogue {
namespace {

// Resolves link destinations as DialogueDatabase::GetDialogueEntry(link) does (the first
// conversation with the id, then its first entry with the id), with indexes built once per sort.
class DestinationIndex {
public:
    explicit DestinationIndex(const DialogueDatabase& database) {
        // try_emplace keeps the first conversation of a duplicated id. The raw pointers hold only
        // while the database keeps its conversations, so an index must not outlive them.
        for (const auto& conversation : database.conversations)
            if (conversation) conversations_.try_emplace(conversation->id, conversation.get());
    }

    const DialogueEntry* find(const Link& link) {
        auto conversation = conversations_.find(link.destinationConversationID);
        if (conversation == conversations_.end()) return nullptr;
        // True in built only for the first link into a conversation: its entries are indexed once,
        // and conversations that no link reaches are not indexed.
        auto [entries, built] = entries_.try_emplace(link.destinationConversationID);
        if (built)
            for (const auto& entry : conversation->second->dialogueEntries)
                if (entry) entries->second.try_emplace(entry->id, entry.get());
        auto entry = entries->second.find(link.destinationDialogueID);
        return entry == entries->second.end() ? nullptr : entry->second;
    }

private:
    std::unordered_map<int, const Conversation*> conversations_;
    std::unordered_map<int, std::unordered_map<int, const DialogueEntry*>> entries_;
};

template <class Resolve>
void SortLinks(DialogueEntry& entry, Resolve&& resolve) {
    // A link whose destination is not found keeps the priority it had and is still sorted.
    // Priorities Normal, High, Normal end as High, Normal, Normal.
    for (Link& link : entry.outgoingLinks)
        if (const DialogueEntry* destination = resolve(link)) link.priority = destination->conditionPriority;
    // Stable, so responses of equal priority keep their authored order.
    std::stable_sort(entry.outgoingLinks.begin(), entry.outgoingLinks.end(),
                     [](const Link& a, const Link& b) { return a.priority > b.priority; });
}

}  // namespace

void LinkTools::SortOutgoingLinks(const DialogueDatabase* database, Conversation* conversation) {
    if (!database || !conversation) return;
    DestinationIndex index(*database);
    for (const auto& entry : conversation->dialogueEntries)
        if (entry) SortLinks(*entry, [&](const Link& link) { return index.find(link); });
}

void LinkTools::SortOutgoingLinks(const DialogueDatabase* database, DialogueEntry* entry) {
    if (!database || !entry) return;
    SortLinks(*entry, [&](const Link& link) { return database->GetDialogueEntry(&link); });
}

}  // namespace dialogue
