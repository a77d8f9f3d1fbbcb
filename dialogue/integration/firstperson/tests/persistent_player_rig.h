#pragma once
// The first-person player as the game's prefab has it, built in code on a floor: the
// first-person hub, controller and camera (each of the last two with a "Freeze" preset that
// zeroes what moves it), the input component, the interaction manager, the player damage
// handler (health 100), the weapon handler with a pistol and a rifle, each bound to its clip,
// the player inventory, then FreezePlayer, PlayerLuaBridge (mirroring medkits, loose bullets
// and both clips), SyncLuaPlayerOnConversation and PersistentPlayerData. The dialogue manager
// with the test UI comes from ConversationFixture. Its database (player actor "Player") holds
// "Talk" (one NPC line) and "Supplies": the NPC's first line gives three rounds
// (Variable["Bullets"] + 3), then "You look hurt." when Actor["Player"].Health < 80, else
// "You look well.".

#include <string>

#include "combat/damage/fp_PlayerDamageHandler.h"
#include "combat/weapons/fp_Weapon.h"
#include "combat/weapons/fp_WeaponHandler.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/integration/firstperson/FreezePlayer.h"
#include "dialogue/integration/firstperson/PersistentPlayerData.h"
#include "dialogue/integration/firstperson/PlayerLuaBridge.h"
#include "dialogue/integration/firstperson/SyncLuaPlayerOnConversation.h"
#include "engine/math/Vector3.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "inventory/items/fp_ItemType.h"
#include "inventory/items/fp_WeaponAwareInventory.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/fp_InteractManager.h"
#include "player/input/fp_FirstPersonInput.h"

namespace dialogue::testing {

class PlayerRig : public ConversationFixture {
protected:
    void SetUp() override;

    // A floor and the player standing on it at `position`; fills the pointers below. Also a
    // scene's builder: it steps no frame.
    void BuildLevel(engine::Vector3 position = engine::Vector3(0, 0.1f, 0));
    // 2 medkits, 20 loose bullets and a pistol clip holding 7; the pistol wielded.
    void GiveKit();
    // Runs frames until the weapon switch has settled.
    static void Settle() { engine::Runtime::step(40); }
    // Starts the conversation between the player and the NPC; runs it to its end, noting the
    // NPC lines shown, and the weapon's visibility on each frame.
    void StartConversation(const std::string& title);
    void RunConversationToEnd();

    DatabaseBuilder database;
    std::vector<std::string> npcLines;
    bool weaponShownDuring = false;

    fp::fp_ItemType* medkit = nullptr;
    fp::fp_UnitType* bullets = nullptr;
    fp::fp_UnitBankType* pistolClip = nullptr;
    fp::fp_UnitBankType* rifleClip = nullptr;

    engine::GameObject* player = nullptr;
    fp::fp_FirstPersonEventHandler* hub = nullptr;
    fp::fp_FirstPersonController* ctrl = nullptr;
    fp::fp_FirstPersonCamera* camera = nullptr;
    fp::fp_FirstPersonInput* input = nullptr;
    fp::fp_InteractManager* interact = nullptr;
    fp::fp_PlayerDamageHandler* health = nullptr;
    fp::fp_WeaponHandler* handler = nullptr;
    fp::fp_WeaponAwareInventory* inventory = nullptr;
    fp::fp_Weapon* pistol = nullptr;
    fp::fp_Weapon* rifle = nullptr;
    FreezePlayer* freeze = nullptr;
    PlayerLuaBridge* bridge = nullptr;
    SyncLuaPlayerOnConversation* sync = nullptr;
    PersistentPlayerData* persistent = nullptr;
};

}  // namespace dialogue::testing
