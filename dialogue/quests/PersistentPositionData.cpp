/*
 * Keeps an object's position and rotation as comma-separated text in its actor's Lua record and
 * moves the object back when the state is applied. Enabling registers the object with
 * PersistentDataManager, whose record and apply messages reach the two handlers through the names
 * bound in Describe. Recording writes seven numbers, plus the scene name when recordCurrentLevel
 * is set; applying tries a named spawn point first and the stored text second. Both sides get the
 * actor and field names from the same helpers, so changing those leaves positions in older saves
 * unfound.
 */
#include "dialogue/quests/PersistentPositionData.h"

#include <array>
#include <cmath>
#include <limits>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/quests/OverrideActorName.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/MachineNumber.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextTools.h"

namespace dialogue {
namespace {

void Info(const std::string& text) {
    if (DialogueDebug::LogInfo()) engine::Debug::Log(std::string(LogPrefix) + " Persistent Position Data: " + text);
}

std::string ActiveSceneName() { return engine::SceneManager::GetActiveScene().name(); }

// NaN and the infinities get the exact spellings ParseNumber looks for, so change both together.
// The format must be invariant because commas separate the numbers: a decimal comma would split
// one number into two parts.
void AppendNumber(std::string& out, float value) {
    if (std::isnan(value))
        out += "0/0";
    else if (std::isinf(value))
        out += value > 0 ? "1/0" : "-1/0";
    else
        out += engine::NumberFormat::InvariantSingle(value, "R");
}

bool ParseNumber(std::string_view text, float& value) {
    if (text == "0/0") {
        value = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (text == "1/0" || text == "-1/0") {
        value = text[0] == '-' ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
        return true;
    }
    return engine::MachineNumber::TryParseSingle(text, value);
}

}  // namespace

void PersistentPositionData::Describe(engine::reflection::ClassBuilder<PersistentPositionData, engine::MonoBehaviour>& c) {
    c.method(PersistentDataManager::RecordMessage, &PersistentPositionData::OnRecordPersistentData);
    c.method(PersistentDataManager::ApplyMessage, &PersistentPositionData::OnApplyPersistentData);
}

void PersistentPositionData::OnEnable() { PersistentDataManager::RegisterPersistentData(gameObject()); }

void PersistentPositionData::OnDisable() { PersistentDataManager::UnregisterPersistentData(gameObject()); }

void PersistentPositionData::Start() {
    // A name set beforehand is kept. If the lookup gives a blank, GetActorName falls back to the
    // object's own name, as it also does before Start has run.
    if (Tools::IsBlank(overrideActorName)) overrideActorName = OverrideActorName::GetDatabaseName(transform());
}

std::string PersistentPositionData::GetActorName() const {
    return Tools::IsBlank(overrideActorName) ? gameObject()->name() : overrideActorName;
}

std::string PersistentPositionData::SanitizeLevelName(std::string_view levelName) {
    std::string key = DialogueLua::StringToTableIndex(levelName);
    // A dot in a key would read as a field access in Lua, so "Cave.2" ends as "Cave_2".
    engine::TextTools::ReplaceChars(key, ".", '_');
    return key;
}

std::string PersistentPositionData::PositionFieldName() const {
    // With recordCurrentLevel set, scenes have separate fields, so recording in one scene does not
    // overwrite the position left in another.
    return recordCurrentLevel ? std::string(LevelPositionPrefix) + SanitizeLevelName(ActiveSceneName())
                              : std::string(PositionField);
}

std::string PersistentPositionData::GetPositionString() const {
    const engine::Vector3 p = transform()->position();
    const engine::Quaternion q = transform()->rotation();
    std::string out;
    // ApplyPositionString reads these by index, so the order is part of the save format. An
    // unrotated object at the origin of scene "Cave" gives "0,0,0,0,0,0,1,Cave" with
    // recordCurrentLevel set.
    const std::array<float, 7> numbers{p.x, p.y, p.z, q.x, q.y, q.z, q.w};
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (i > 0) out += ',';
        AppendNumber(out, numbers[i]);
    }
    if (recordCurrentLevel) {
        out += ',';
        out += ActiveSceneName();
    }
    return out;
}

bool PersistentPositionData::RecordActorField(std::string_view actor, std::string_view field, const std::any& value) {
    // Without the actor table nothing is written, and false lets the caller log the miss instead
    // of a success.
    if (!Lua::Environment().GetValue(DialogueLua::ActorTable).AsTable()) return false;
    DialogueLua::SetActorField(actor, field, value);
    return true;
}

void PersistentPositionData::OnRecordPersistentData() {
    const std::string actor = GetActorName();
    const std::string field = PositionFieldName();
    const std::string value = GetPositionString();
    if (RecordActorField(actor, field, value))
        Info("recorded " + actor + "." + field + " = " + value);
    else
        Info("not recorded, Lua has no " + std::string(DialogueLua::ActorTable) + " table: " + actor + "." + field);
}

void PersistentPositionData::OnApplyPersistentData() {
    const std::string actor = GetActorName();
    const std::string spawnpoint = DialogueLua::GetActorField(actor, SpawnpointField).AsString();
    if (!Tools::IsBlank(spawnpoint) && spawnpoint != "nil") {
        engine::GameObject* target = Tools::GameObjectHardFind(spawnpoint);
        if (target) {
            transform()->SetPositionAndRotation(target->transform()->position(), target->transform()->rotation());
            Info(actor + " moved to spawn point " + spawnpoint);
        } else if (DialogueDebug::LogWarnings()) {
            engine::Debug::LogWarning(std::string(LogPrefix) + " Persistent Position Data: " + actor +
                                      " can't find spawn point " + spawnpoint);
        }
        // A spawn point is used once: the field is cleared even when no object was found, so the
        // next apply does not try it again.
        DialogueLua::SetActorField(actor, SpawnpointField, std::string());
        // A spawn point that was found wins over the stored position; one that was not found falls
        // through to it.
        if (target) return;
    }
    // This switch governs only the stored position; the spawn point above is honoured either way.
    if (!restoreCurrentLevelPosition) return;
    const std::string position = DialogueLua::GetActorField(actor, PositionFieldName()).AsString();
    if (!Tools::IsBlank(position)) {
        Info("applying " + actor + " position " + position);
        ApplyPositionString(position);
    } else {
        Info("no position stored for " + actor);
    }
}

// All parts are parsed before the transform is touched, so a malformed text leaves the object
// where it is.
void PersistentPositionData::ApplyPositionString(std::string_view text) {
    if (Tools::IsBlank(text) || text == "nil") return;
    std::array<float, 7> numbers{};
    std::string_view rest = text;
    bool hasScene = false;
    // In "0,0,0,0,0,0,1,Cave" the seventh pass still finds a comma, which sets hasScene and leaves
    // "Cave" in rest. Without that comma the last number takes the remaining text, hasScene stays
    // false and the position applies in whatever scene is active.
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::size_t comma = rest.find(',');
        const bool last = i + 1 == numbers.size();
        if (!last && comma == std::string_view::npos) return;  // fewer than seven parts
        if (!ParseNumber(engine::TextTools::Trim(rest.substr(0, comma)), numbers[i])) return;
        if (comma == std::string_view::npos) {
            rest = {};
        } else {
            rest = rest.substr(comma + 1);
            hasScene = last;
        }
    }
    // The scene's name may hold commas: it is all that follows the seventh.
    if (hasScene && recordCurrentLevel && rest != ActiveSceneName()) return;
    transform()->SetPositionAndRotation(engine::Vector3(numbers[0], numbers[1], numbers[2]),
                                        engine::Quaternion(numbers[3], numbers[4], numbers[5], numbers[6]));
}

}  // namespace dialogue
