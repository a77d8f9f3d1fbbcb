#pragma once
// The fields a new record of each kind starts with, and the factories that build new records
// from them. Records share no field objects with the template or with one another.

#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/core/database/Actor.h"
#include "dialogue/core/database/Conversation.h"
#include "dialogue/core/database/DialogueEntry.h"
#include "dialogue/core/database/Item.h"
#include "dialogue/core/database/Location.h"
#include "dialogue/core/database/Variable.h"
#include "engine/math/Color.h"

namespace dialogue {

class Template {
public:
    // Declared data that nothing reads: a flag, one list of texts per kind and three colours.
    bool active = true;

    std::vector<Field> actorFields;
    std::vector<Field> itemFields;
    std::vector<Field> questFields;
    std::vector<Field> locationFields;
    std::vector<Field> variableFields;
    std::vector<Field> conversationFields;
    std::vector<Field> dialogueEntryFields;

    // By kind, in the order of the field lists above.
    std::array<std::vector<std::string>, 7> titleLists;
    std::array<engine::Color, 3> colors{engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1),
                                        engine::Color(0.5f, 0.5f, 0.5f, 1)};

    Template() = default;
    // A template whose lists hold the standard fields of each kind.
    static Template WithDefaultFields();
    static std::vector<Field> CloneFields(const std::vector<Field>& fields);

    std::shared_ptr<Actor> CreateActor(int id, std::string_view name, bool isPlayer) const;
    // Quests are built through it too.
    std::shared_ptr<Item> CreateItem(int id, std::string_view name) const;
    std::shared_ptr<Location> CreateLocation(int id, std::string_view name) const;
    // The initial value stays typed Text.
    std::shared_ptr<Variable> CreateVariable(int id, std::string_view name, std::string_view initialValue) const;
    std::shared_ptr<Conversation> CreateConversation(int id, std::string_view title) const;
    std::unique_ptr<DialogueEntry> CreateDialogueEntry(int id, int conversationID, std::string_view title) const;
};

}  // namespace dialogue
