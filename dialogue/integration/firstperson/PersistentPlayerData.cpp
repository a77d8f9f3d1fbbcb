/*
 * Keeps a player's place and view in an actor field of Lua, one field for each scene, and hands
 * the rest of the player's state to the bridge. Enabling the component registers its object with
 * the save service, whose two messages then drive the work. Recording turns the transform into one
 * line of text; applying parses that text in full before it moves anything, so a bad record has no
 * partial effect. Both directions build the field name with the same function from the active
 * scene, so a record is found again only while that scene is active.
 */
#include "dialogue/integration/firstperson/PersistentPlayerData.h"

#include <array>
#include <cmath>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/firstperson/PlayerLuaBridge.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "dialogue/quests/PersistentPositionData.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/MachineNumber.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/TextTools.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"

namespace dialogue {

void PersistentPlayerData::Describe(engine::reflection::ClassBuilder<PersistentPlayerData, engine::MonoBehaviour>& c) {
    c.requireComponent<PlayerLuaBridge>();
    c.field("actorName", &PersistentPlayerData::actorName);
    c.field("wieldWeaponOnApply", &PersistentPlayerData::wieldWeaponOnApply);
    c.field("luaBridge", &PersistentPlayerData::luaBridge);
    c.field("controller", &PersistentPlayerData::controller);
    c.field("firstPersonCamera", &PersistentPlayerData::firstPersonCamera);
    // The save service's message names are bound to the two handlers here; the handlers' own names
    // play no part in the match.
    c.method(PersistentDataManager::RecordMessage, &PersistentPlayerData::OnRecordPersistentData);
    c.method(PersistentDataManager::ApplyMessage, &PersistentPlayerData::OnApplyPersistentData);
}

PersistentPlayerData::PersistentPlayerData() : actorName(player_texts::kDefaultPlayerActorName) {}

// A component that is not found leaves its reference null, and the record and apply code tests for
// that and passes over the part concerned.
void PersistentPlayerData::Awake() {
    luaBridge = GetComponent<PlayerLuaBridge>();
    controller = GetComponentInChildren<fp::fp_FirstPersonController>();
    firstPersonCamera = GetComponentInChildren<fp::fp_FirstPersonCamera>();
}

void PersistentPlayerData::OnEnable() { PersistentDataManager::RegisterPersistentData(gameObject()); }

void PersistentPlayerData::OnDisable() { PersistentDataManager::UnregisterPersistentData(gameObject()); }

std::string PersistentPlayerData::GetActorName() const {
    return actorName.empty() ? gameObject()->name() : actorName;
}

std::string PersistentPlayerData::PositionFieldName() {
    return std::string(PersistentPositionData::LevelPositionPrefix) +
           PersistentPositionData::SanitizeLevelName(engine::SceneManager::GetActiveScene().name());
}

// Invariant formatting keeps a decimal comma out of the numbers, which matters because the comma
// separates the parts. At (1.5, 0, -2) with no rotation in a scene called Town the record is
// "1.5,0,-2,0,0,0,1,Town".
std::string PersistentPlayerData::GetPositionRecord() const {
    const engine::Vector3 p = transform()->position();
    const engine::Quaternion q = transform()->rotation();
    std::string text;
    for (const float value : std::array<float, 7>{p.x, p.y, p.z, q.x, q.y, q.z, q.w}) {
        text += engine::NumberFormat::InvariantSingle(value, "R");
        text += ',';
    }
    return text + engine::SceneManager::GetActiveScene().name();
}

std::optional<PersistentPlayerData::Placement> PersistentPlayerData::ParsePositionRecord(std::string_view text) {
    std::array<float, 7> numbers{};
    std::string_view rest = text;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::size_t comma = rest.find(',');
        const bool last = i + 1 == numbers.size();
        // Only the seventh number may lack a comma after it. "1,2,3,4,5,6" therefore fails at the
        // sixth part, while "1,0,2,0,0,0,1" passes; a scene name after the seventh comma is not
        // looked at, so commas within it do no harm.
        if (!last && comma == std::string_view::npos) return std::nullopt;
        const std::string_view part = engine::TextTools::Trim(rest.substr(0, comma));
        // The finite test is separate because NaN and infinity can be valid float values, and
        // neither may reach the player's position.
        if (!engine::MachineNumber::TryParseSingle(part, numbers[i]) || !std::isfinite(numbers[i])) return std::nullopt;
        rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    return Placement{engine::Vector3(numbers[0], numbers[1], numbers[2]),
                     engine::Quaternion(numbers[3], numbers[4], numbers[5], numbers[6])};
}

bool PersistentPlayerData::ApplyPositionRecord(std::string_view text) {
    // The text "nil" counts as no record, just like a blank one.
    if (Tools::IsBlank(text) || text == "nil") return false;
    const std::optional<Placement> placement = ParsePositionRecord(text);
    if (!placement) return false;
    // The place goes to the controller and the view to the camera, each only if present; the
    // result is true even when one is null.
    if (fp::fp_FirstPersonController* c = controller.get()) c->SetPosition(placement->position);
    if (fp::fp_FirstPersonCamera* camera = firstPersonCamera.get()) {
        const engine::Vector3 euler = placement->rotation.eulerAngles();
        // Only pitch (x) and yaw (y) are passed on; roll is dropped.
        camera->SetRotation(engine::Vector2(euler.x, euler.y));
    }
    return true;
}

void PersistentPlayerData::OnRecordPersistentData() {
    if (PlayerLuaBridge* bridge = luaBridge.get()) bridge->RecordToLua();
    PersistentPositionData::RecordActorField(actorName, PositionFieldName(), GetPositionRecord());
}

void PersistentPlayerData::OnApplyPersistentData() {
    if (PlayerLuaBridge* bridge = luaBridge.get()) {
        // Must be set before ApplyFromLua, whose weapon step reads it.
        bridge->wieldRestoredWeapon = wieldWeaponOnApply;
        bridge->ApplyFromLua();
    }
    ApplyPositionRecord(DialogueLua::GetActorField(actorName, PositionFieldName()).AsString());
}

}  // namespace dialogue
