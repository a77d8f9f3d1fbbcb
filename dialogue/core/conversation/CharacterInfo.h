#pragma once
// One participant of a conversation or bark: actor id, database name, type, scene transform,
// portrait and display name; and the run-long registry from actor names to scene transforms.

#include <string>
#include <string_view>

#include "dialogue/core/OptionalText.h"
#include "dialogue/core/database/CharacterType.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"

namespace dialogue {

class CharacterInfo {
public:
    int id = 0;
    std::string nameInDatabase;
    CharacterType characterType = CharacterType::NPC;
    engine::Ref<engine::Transform> transform;
    engine::Ref<engine::Texture2D> portrait;

    CharacterInfo() = default;
    // Without a transform, the object registered or found for the name is taken.
    CharacterInfo(int id, std::string nameInDatabase, engine::Transform* transform, CharacterType characterType,
                  engine::Texture2D* portrait);

    bool IsPlayer() const { return characterType == CharacterType::PC; }
    bool IsNPC() const { return characterType == CharacterType::NPC; }
    static bool IsPlayerType(CharacterType type) { return type == CharacterType::PC; }

    const std::string& Name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }

    // 1 or less: the portrait; n: alternate portrait n - 2 of the actor; else the portrait.
    engine::Texture2D* GetPicOverride(int number) const;

    // The actor's display name from the Lua actor table, else its name field, else the name
    // given; code tags resolved.
    static std::string GetLocalizedDisplayNameInDatabase(OptionalText actorName);

    // Registry. Entries are checked references: a destroyed transform reads as unregistered.
    static void RegisterActorTransform(OptionalText actorName, engine::Transform* transform);
    static void UnregisterActorTransform(OptionalText actorName, engine::Transform* transform);
    static engine::Transform* GetRegisteredActorTransform(OptionalText actorName);
    // Empties the registry; part of the stand-in's reset.
    static void Reset();

    // The registry's log lines: opening, object name, middle, actor name, closing.
    static constexpr std::string_view RegistryOpening = "Dialogue: Registering transform ";
    static constexpr std::string_view RegistryMiddle = " as actor '";
    static constexpr std::string_view ReplacedClosing = "' (replacing an earlier registration).";
    static constexpr std::string_view RegisteredClosing = "'.";
    static constexpr std::string_view UnregistryOpening = "Dialogue: Unregistering transform ";
    static constexpr std::string_view UnregistryMiddle = " from actor '";

private:
    std::string name_;
};

}  // namespace dialogue
