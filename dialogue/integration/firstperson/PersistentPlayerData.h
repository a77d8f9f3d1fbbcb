#pragma once
// On the first-person player: takes part in the dialogue engine's saved games. When the save
// service records, the player goes into Lua through the PlayerLuaBridge, with where it stands
// in the active scene; when saved data is applied, Lua goes back to the player and the player
// back to the place and view recorded for that scene.
//
// Position record: the actor field PersistentPositionData::LevelPositionPrefix + the scene name
// in table-key form (PersistentPositionData::SanitizeLevelName; the field the save service's
// own position component uses), holding "x,y,z,qx,qy,qz,qw,<scene name>": the object's position
// and rotation in the invariant round-trip form, then the scene's name as it is. Applying reads
// the first seven numbers (the name is not read back, a record without it applies alike); a
// record with fewer, or with a part that is not a finite number, leaves the player where the
// scene put it. The pause menu, the level exit and the level sequencer commands rely on it.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {
class fp_FirstPersonController;
class fp_FirstPersonCamera;
}  // namespace fp

namespace dialogue {

class PlayerLuaBridge;

class PersistentPlayerData : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PersistentPlayerData, engine::MonoBehaviour>& c);

    // The actor whose fields hold the position records; used as it is, also when empty.
    std::string actorName;
    // Copied into the bridge's wieldRestoredWeapon before each apply.
    bool wieldWeaponOnApply = true;
    // Found by Awake: the bridge on this object, the controller and camera below it.
    engine::Ref<PlayerLuaBridge> luaBridge;
    engine::Ref<fp::fp_FirstPersonController> controller;
    engine::Ref<fp::fp_FirstPersonCamera> firstPersonCamera;

    PersistentPlayerData();

    void Awake() override;
    // Registered with the save service while enabled, so it hears it in either notification mode.
    void OnEnable() override;
    void OnDisable() override;

    // actorName, or the object's name when it is empty.
    std::string GetActorName() const;
    void OnRecordPersistentData();
    void OnApplyPersistentData();

    // The active scene's position field.
    static std::string PositionFieldName();
    // The record of the object's current place in the active scene.
    std::string GetPositionRecord() const;
    struct Placement {
        engine::Vector3 position;
        engine::Quaternion rotation;
    };
    // The place a record holds; none when it has fewer than seven parts or one of them is not a
    // finite number.
    static std::optional<Placement> ParsePositionRecord(std::string_view text);
    // Puts the player at the record's place and view; false (nothing moved) when it holds none.
    bool ApplyPositionRecord(std::string_view text);
};

}  // namespace dialogue
