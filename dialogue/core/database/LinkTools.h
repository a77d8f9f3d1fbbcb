#pragma once
// Gives links the priority of their destination entries and sorts them, highest first.

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/DialogueEntry.h"

namespace dialogue {

class Conversation;
class DialogueDatabase;

class LinkTools {
public:
    // Every entry's links take their destinations' priorities and are sorted, highest first.
    static void SortOutgoingLinks(const DialogueDatabase* database, Conversation* conversation);
    // Equal priorities keep their authored order.
    static void SortOutgoingLinks(const DialogueDatabase* database, DialogueEntry* entry);
    static bool IsPassthroughOnFalse(const DialogueEntry& entry) {
        return entry.falseConditionAction == PassthroughAction;
    }
};

}  // namespace dialogue
