/*
 * Builds the first-person player and a small dialogue database for the tests, and drives
 * conversations over them. SetUp makes the item types and the database. BuildLevel needs those
 * types, since the weapons and the bridge are given them, and GiveKit and the conversation methods
 * use the components that BuildLevel stores. RunConversationToEnd adds its findings to npcLines
 * and weaponShownDuring without resetting them, so they cover each conversation run in a test.
 */
#include "dialogue/integration/firstperson/tests/persistent_player_rig.h"

#include <gtest/gtest.h>

#include "dialogue/integration/IntegrationTexts.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ScriptableObject.h"
#include "engine/scene/TextAsset.h"
#include "inventory/items/fp_InventoryNames.h"
#include "inventory/items/fp_ItemIdentifier.h"
#include "player/input/fp_InputManager.h"

namespace dialogue::testing {

using engine::GameObject;
using engine::Vector3;

namespace {

template <class T>
T* ItemType(const char* name) {
    T* type = engine::ScriptableObject::CreateInstance<T>();
    type->setName(name);
    return type;
}

// Writes the preset as text, a header line with the component's type and then the value lines, so
// each value must end in a newline. For the controller it reads "ComponentType
// fp_FirstPersonController", "Acceleration 0", "JumpForce 0". The state goes in front of those the
// component already has.
void AddFreezeState(fp::fp_Component& component, const char* typeName, const char* values) {
    const std::string state(player_texts::kFreezeState);
    component.States.insert(component.States.begin(),
                            std::make_shared<fp::fp_State>(
                                typeName, state,
                                engine::TextAsset::Create("ComponentType " + std::string(typeName) + "\n" + values,
                                                          "freeze")));
}

// The object is placed below its parent before it gets components. In BuildLevel that parent hangs
// under the inactive player, so the item type is set before the weapon becomes active.
fp::fp_Weapon* Weapon(GameObject* parent, const char* name, fp::fp_ItemType* item) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform());
    go->AddComponent<engine::MeshRenderer>();
    fp::fp_Weapon* weapon = go->AddComponent<fp::fp_Weapon>();
    go->AddComponent<fp::fp_ItemIdentifier>()->Type = item;
    return weapon;
}

}  // namespace

void PlayerRig::SetUp() {
    ConversationFixture::SetUp();
    // With this step the 40 frames of Settle make two thirds of a second of game time.
    engine::Runtime::setFrameDelta(1.0f / 60.0f);
    fp::fp_InputManager::AddEngineLookAxes();
    medkit = ItemType<fp::fp_ItemType>("Medkit");
    bullets = ItemType<fp::fp_UnitType>("Bullets");
    pistolClip = ItemType<fp::fp_UnitBankType>("PistolClip");
    // Both clips take the same unit type, so the loose bullets serve either weapon.
    pistolClip->UnitType = bullets;
    pistolClip->Capacity = 10;
    rifleClip = ItemType<fp::fp_UnitBankType>("RifleClip");
    rifleClip->UnitType = bullets;
    rifleClip->Capacity = 30;

    database.Lines(1, "Talk", 1);
    Conversation* supplies = database.Conv(2, "Supplies");
    DialogueEntry* start = database.Entry(supplies, 0, 1, "");
    DialogueEntry* give = database.Entry(supplies, 1, 2, "Take three rounds.");
    // The variable must already hold a number, as adding to nil is a Lua error. From 20 it goes to
    // 23.
    give->script = "Variable[\"Bullets\"] = Variable[\"Bullets\"] + 3";
    DialogueEntry* hurt = database.Entry(supplies, 2, 2, "You look hurt.");
    // This condition and the one on the other line split the range at 80 without a gap: 79.5 gives
    // the hurt line, 80 the well line. The 100 set in BuildLevel gives the latter.
    hurt->condition = "Actor[\"Player\"].Health < 80";
    DialogueEntry* well = database.Entry(supplies, 3, 2, "You look well.");
    well->condition = "Actor[\"Player\"].Health >= 80";
    DatabaseBuilder::Link(start, give);
    DatabaseBuilder::Link(give, hurt);
    DatabaseBuilder::Link(give, well);
    manager->AddDatabase(database.Finish());
}

// Needs BuildLevel first, for the player. A failed ASSERT leaves only this method; the calling
// test goes on with the failure recorded.
void PlayerRig::StartConversation(const std::string& title) {
    DialogueManager::StartConversation(title, player->transform(), conversant);
    ASSERT_TRUE(DialogueManager::IsConversationActive()) << title;
}

// The 400 passes bound the wait, so a conversation that never ends fails the last assertion
// instead of hanging the test.
void PlayerRig::RunConversationToEnd() {
    for (int i = 0; i < 400 && DialogueManager::IsConversationActive(); ++i) {
        Run(0.1f);
        const std::string& line = ui->dialogue.npc.text;
        // A line stays up over many passes, so it is noted only when it differs from the last one
        // noted. Lines A, A, B, A are kept as A, B, A.
        if (!line.empty() && (npcLines.empty() || npcLines.back() != line)) npcLines.push_back(line);
        // Asked again because the pass just run may have ended the conversation, after which a
        // visible weapon is right. Once set, the flag stays set.
        if (DialogueManager::IsConversationActive() && handler->CurrentWeapon() &&
            handler->CurrentWeapon()->gameObject()->activeSelf())
            weaponShownDuring = true;
    }
    ASSERT_FALSE(DialogueManager::IsConversationActive());
}

void PlayerRig::BuildLevel(Vector3 position) {
    GameObject* floor = GameObject::Create("Floor");
    // The box is 1 high, so a centre at -0.5 puts its top at y = 0, just under the default start
    // height of 0.1.
    floor->transform()->setPosition(Vector3(0, -0.5f, 0));
    floor->AddComponent<engine::BoxCollider>()->setSize(Vector3(200, 1, 200));

    // The input component asks for the view toggle, which the default bindings lack.
    if (fp::fp_InputManager* bindings = fp::fp_InputManager::Instance()) {
        bindings->AddButton("ToggleView", engine::KeyCode::V);
        bindings->UpdateDictionaries();
    }

    player = GameObject::Create("Player");
    player->setTag(std::string(fp::inventory_names::kPlayerTag));
    // Inactive until the last line, so that the components wake together, with their siblings,
    // freeze states and item types in place.
    player->SetActive(false);
    player->transform()->setPosition(position);
    hub = player->AddComponent<fp::fp_FirstPersonEventHandler>();
    player->AddComponent<engine::CharacterController>()->setHeight(1.8f);
    ctrl = player->AddComponent<fp::fp_FirstPersonController>();
    AddFreezeState(*ctrl, "fp_FirstPersonController", "Acceleration 0\nJumpForce 0\n");
    input = player->AddComponent<fp::fp_FirstPersonInput>();
    // The player's camera is the main one, and carries the weapons, as in the prefab.
    if (GameObject* other = GameObject::Find("Main Camera")) other->setTag("Untagged");
    GameObject* eye = GameObject::Create("Camera");
    eye->setTag("MainCamera");
    eye->transform()->SetParent(player->transform());
    eye->AddComponent<engine::Camera>();
    GameObject* weaponEye = GameObject::Create("WeaponCamera");
    weaponEye->transform()->SetParent(eye->transform());
    // Draws the weapons over the world's picture.
    weaponEye->AddComponent<engine::Camera>()->setClearFlags(engine::CameraClearFlags::Depth);
    camera = eye->AddComponent<fp::fp_FirstPersonCamera>();
    AddFreezeState(*camera, "fp_FirstPersonCamera", "RotationSpringStiffness 1\n");
    interact = player->AddComponent<fp::fp_InteractManager>();
    health = player->AddComponent<fp::fp_PlayerDamageHandler>();
    health->MaxHealth = 100.0f;
    health->CurrentHealth = 100.0f;
    GameObject* weapons = GameObject::Create("Weapons");
    weapons->transform()->SetParent(eye->transform());
    pistol = Weapon(weapons, "1Pistol", pistolClip);
    rifle = Weapon(weapons, "2Rifle", rifleClip);
    handler = player->AddComponent<fp::fp_WeaponHandler>();
    inventory = player->AddComponent<fp::fp_PlayerInventory>();
    freeze = player->AddComponent<FreezePlayer>();
    bridge = player->AddComponent<PlayerLuaBridge>();
    bridge->itemTypes = {medkit, bullets, pistolClip, rifleClip};
    sync = player->AddComponent<SyncLuaPlayerOnConversation>();
    persistent = player->AddComponent<PersistentPlayerData>();
    player->SetActive(true);
}

void PlayerRig::GiveKit() {
    engine::Runtime::step(2);  // the player has started
    inventory->TryGiveItems(medkit, 2);
    inventory->TryGiveUnits(bullets, 20);
    inventory->TryGiveUnitBank(pistolClip, 7, 0);
    // Settled once after the gifts and once after the switch, so that the request for weapon 1,
    // the pistol, does not meet a change still under way.
    Settle();
    hub->SetWeapon->TryStart(1);
    Settle();
    ASSERT_EQ(handler->CurrentWeaponIndex(), 1);
    ASSERT_EQ(inventory->GetItemCount(pistolClip), 1);
}

}  // namespace dialogue::testing
