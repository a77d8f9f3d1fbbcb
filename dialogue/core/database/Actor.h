#pragma once
// An actor record: fields plus the portrait textures, which are engine objects it refers to.

#include <vector>

#include "dialogue/core/database/Asset.h"
#include "engine/core/Ref.h"

namespace engine {
class Texture2D;
}

namespace dialogue {

struct ChatMapperActor;

class Actor : public Asset {
public:
    engine::Ref<engine::Texture2D> portrait;
    std::vector<engine::Ref<engine::Texture2D>> alternatePortraits;

    Actor() = default;
    // Asset copy, the same portrait and a new list of the same alternate portraits.
    Actor(const Actor& source) = default;
    Actor& operator=(const Actor&) = default;
    explicit Actor(const ChatMapperActor* imported);
    // None leaves the actor as it is.
    void Assign(const ChatMapperActor* imported);

    bool IsPlayer() const { return LookupBool(FieldTitle::IsPlayer); }
    void SetIsPlayer(bool value) { Field::SetValue(fields, FieldTitle::IsPlayer, value); }

    // The first name of the picture list; none without a list or without brackets or ';'.
    std::optional<std::string> GetTextureName() const;
    // Sets the picture list to the one name; the field becomes Text.
    void SetTextureName(std::string_view name);

    // 1: the portrait; 2 and above: alternate portrait index - 2; none otherwise.
    engine::Texture2D* GetPortraitTexture(int index) const;
};

}  // namespace dialogue
