/*
 * Fills an actor from an imported record, reads and writes the picture list kept as bracketed text
 * in a field, and maps portrait numbers to textures.
 */
#include "dialogue/core/database/Actor.h"

#include "dialogue/core/database/ChatMapperRecords.h"

namespace dialogue {

Actor::Actor(const ChatMapperActor* imported) { Assign(imported); }

void Actor::Assign(const ChatMapperActor* imported) {
    if (imported) Asset::Assign(imported->ID, &imported->Fields);
}

std::optional<std::string> Actor::GetTextureName() const {
    const Field* pictures = Field::Lookup(fields, FieldTitle::Pictures);
    if (!pictures || !pictures->value) return std::nullopt;
    // Split at '[', ';' and ']'; a well-formed list gives "", the names, "".
    const std::string& text = *pictures->value;
    const std::size_t first = text.find_first_of("[;]");
    if (first == std::string::npos) return std::nullopt;
    // For "[a;b]" first is 0 and second is 2, so one character from position 1 is taken: "a".
    // Without a second separator the name runs to the end of the text.
    const std::size_t second = text.find_first_of("[;]", first + 1);
    return text.substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
}

void Actor::SetTextureName(std::string_view name) {
    std::string list;
    list.reserve(name.size() + 2);
    list.append("[").append(name).append("]");
    Field::SetValueText(fields, FieldTitle::Pictures, list);
}

engine::Texture2D* Actor::GetPortraitTexture(int index) const {
    if (index == 1) return portrait.get();
    // Index 2 reads slot 0. Testing for 2 first keeps a negative difference out of the unsigned
    // cast.
    if (index >= 2 && static_cast<std::size_t>(index - 2) < alternatePortraits.size())
        return alternatePortraits[static_cast<std::size_t>(index - 2)].get();
    return nullptr;
}

}  // namespace dialogue
