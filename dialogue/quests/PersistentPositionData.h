#pragma once
// Keeps its object's position and rotation in its actor's record in Lua: written when state is
// recorded, put back when state is applied (or the object moved to a named spawn point once).
// With recordCurrentLevel, one position per scene, checked against the scene when applied.
//
// Position string: x,y,z,qx,qy,qz,qw in the invariant round-trip form, then, per scene, a comma
// and the scene's name as it is (everything after the seventh comma).

#include <any>
#include <string>
#include <string_view>

#include "engine/core/MonoBehaviour.h"

namespace dialogue {

class PersistentPositionData : public engine::MonoBehaviour {
public:
    static constexpr std::string_view PositionField = "Position";
    static constexpr std::string_view SpawnpointField = "Spawnpoint";
    // The per-scene field is this prefix and the sanitized scene name.
    static constexpr std::string_view LevelPositionPrefix = "Position_";

    std::string overrideActorName;
    bool recordCurrentLevel = true;
    // Off while the level manager applies state after a scene change: the stored position is
    // then passed over (a spawn point still counts).
    bool restoreCurrentLevelPosition = true;

    static void Describe(engine::reflection::ClassBuilder<PersistentPositionData, engine::MonoBehaviour>& c);

    void OnEnable() override;
    void OnDisable() override;
    void Start() override;

    std::string GetActorName() const;
    void OnRecordPersistentData();
    void OnApplyPersistentData();
    std::string GetPositionString() const;
    // Applies nothing unless the string has seven numbers (and, per scene, the active scene's
    // name after them) that all parse.
    void ApplyPositionString(std::string_view text);

    // The scene name in table-key form with '.' also made '_'.
    static std::string SanitizeLevelName(std::string_view levelName);
    // The field the position is kept in for the active scene.
    std::string PositionFieldName() const;

    // Writes a field of an actor's record for the record under way; false, with nothing
    // written, when Lua has no Actor table: whoever records names the missing table once (a
    // level exit as its warning, a save as its error), not each component.
    static bool RecordActorField(std::string_view actor, std::string_view field, const std::any& value);
};

}  // namespace dialogue
