#pragma once
// Copies the content of one dialogue database (the source) into another (the destination), in
// place: the database texts, then actors, items (quests too), locations, variables and
// conversations, each part switched on or off. Colliding ids are replaced, appended, or renumbered
// with the references inside the copies rewritten. Tool-time code: the running game never calls it.

#include <cstdint>
#include <map>
#include <vector>

#include "dialogue/core/database/Field.h"
#include "engine/core/Ref.h"

namespace dialogue {

class DialogueDatabase;

enum class IdConflictRule : std::int32_t {
    // A source record replaces every destination record of its kind with its id.
    Replace = 0,
    // Every source record is appended; ids may then occur twice.
    Append = 1,
    // Source records new to the destination get ids it does not use yet.
    Renumber = 2,
};

// The ids of one Renumber merge.
struct IdRenumbering {
    bool DestinationHasPlayer = false;
    bool DestinationHasAlertVariable = false;
    // From a source record's id to the id that stands for it in the destination: its copy's new
    // id, or the id of the destination record it was matched with (same name, the player, Alert).
    std::map<std::int32_t, std::int32_t> ActorIds;
    std::map<std::int32_t, std::int32_t> ItemIds;
    std::map<std::int32_t, std::int32_t> LocationIds;
    std::map<std::int32_t, std::int32_t> VariableIds;
    std::map<std::int32_t, std::int32_t> ConversationIds;
};

class DatabaseMerger {
public:
    // A missing or destroyed database logs a warning and changes nothing; a rule outside 0 to 2
    // logs an error and changes nothing.
    static void Merge(const engine::Ref<DialogueDatabase>& destination, const engine::Ref<DialogueDatabase>& source,
                      IdConflictRule rule, bool mergeProperties, bool mergeActors, bool mergeItems,
                      bool mergeLocations, bool mergeVariables, bool mergeConversations);
    static void Merge(const engine::Ref<DialogueDatabase>& destination, const engine::Ref<DialogueDatabase>& source,
                      IdConflictRule rule);

    // Empty author, version and description texts take the source's; global scripts are joined,
    // the destination's first.
    static void MergeProperties(DialogueDatabase& destination, const DialogueDatabase& source);
    // Actor, Item and Location fields holding a number the renumbering maps get the mapped number;
    // empty and non-numeric values stay.
    static void RenumberFieldReferences(std::vector<Field>& fields, const IdRenumbering& renumbering);
};

}  // namespace dialogue
