/*
 * Fills a record from imported data and compares its name without copying the text.
 */
#include "dialogue/core/database/Asset.h"

#include "dialogue/core/DialogueTexts.h"

namespace dialogue {

Asset::Asset(std::int32_t id_, const std::vector<ChatMapperField>* importedFields) { Assign(id_, importedFields); }

void Asset::Assign(std::int32_t id_, const std::vector<ChatMapperField>* importedFields) {
    id = id_;
    fields = Field::CreateListFromImported(importedFields);
}

bool Asset::HasName(const std::optional<std::string>& name) const {
    const Field* field = Field::Lookup(fields, FieldTitle::Name);
    const std::optional<std::string>* own = field ? &field->value : nullptr;
    // A missing field and a field without a value both count as no name; an empty text is still a
    // name.
    const bool ownMissing = !own || !*own;
    if (ownMissing || !name) return ownMissing && !name;
    return **own == *name;
}

}  // namespace dialogue
