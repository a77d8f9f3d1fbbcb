#include "tools/demo/OutpostLevel.h"

#include <string>
#include <tuple>

#include "dialogue/core/conversation/ConversationView.h"
#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueManagerController.h"
#include "dialogue/core/manager/DisplaySettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/fp_InteractManager.h"
#include "player/input/fp_FirstPersonInput.h"
#include "dialogue/ui/legacy/GUIButton.h"
#include "dialogue/ui/legacy/GUIControl.h"
#include "dialogue/ui/legacy/GUILabel.h"
#include "dialogue/ui/legacy/GUIRoot.h"
#include "dialogue/ui/legacy/UnityDialogueUI.h"
#include "dialogue/quests/ConversationTrigger.h"
#include "dialogue/quests/GameSaver.h"
#include "dialogue/quests/LevelManager.h"
#include "dialogue/quests/PersistentPositionData.h"
#include "combat/damage/fp_DamageHandler.h"
#include "combat/damage/fp_FirstPersonDamageHandler.h"
#include "combat/hud/fp_HudGui.h"
#include "combat/impacts/fp_BulletImpact.h"
#include "combat/firstperson/fp_FirstPersonShooter.h"
#include "combat/firstperson/fp_FirstPersonWeapon.h"
#include "combat/firstperson/fp_FirstPersonWeaponHandler.h"
#include "combat/firstperson/fp_FirstPersonWeaponReloader.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/ScriptableObject.h"
#include "inventory/interactables/fp_UnitPickup.h"
#include "inventory/items/fp_InventoryNames.h"
#include "inventory/items/fp_ItemIdentifier.h"
#include "inventory/items/fp_ItemType.h"
#include "inventory/items/fp_WeaponAwareInventory.h"
#include "tools/demo/AmmunitionRecord.h"
#include "tools/demo/ConversationFreeze.h"
#include "tools/demo/DialogueLayout.h"
#include "tools/demo/DemoLog.h"
#include "tools/demo/RemovedObjects.h"
#include "tools/demo/SavePoint.h"
#include "tools/demo/ShotLog.h"
#include "tools/demo/TargetLog.h"

namespace demo {

using engine::GameObject;
using engine::Vector3;

namespace {

// A lit shape of one colour; primitives carry their colliders.
GameObject* Shape(engine::PrimitiveType type, const char* name, engine::Color color, Vector3 position, Vector3 scale) {
    GameObject* go = GameObject::CreatePrimitive(type);
    go->setName(name);
    go->transform()->setPosition(position);
    go->transform()->setLocalScale(scale);
    engine::Material* m = engine::Material::Create(engine::Shader::Find("Standard"));
    m->setColor(color);
    go->GetComponent<engine::MeshRenderer>()->setSharedMaterial(m);
    return go;
}

GameObject* Wall(const char* name, Vector3 center, Vector3 size) {
    return Shape(engine::PrimitiveType::Cube, name, engine::Color(0.55f, 0.55f, 0.6f, 1.0f), center, size);
}

// The pistol's ammunition: loose bullets, of which a clip holds six.
struct PistolItems {
    fp::fp_UnitType* bullets = nullptr;
    fp::fp_UnitBankType* clip = nullptr;
};

PistolItems MakePistolItems() {
    PistolItems items;
    items.bullets = engine::ScriptableObject::CreateInstance<fp::fp_UnitType>();
    items.bullets->setName(OutpostLevel::BulletsName);
    items.clip = engine::ScriptableObject::CreateInstance<fp::fp_UnitBankType>();
    items.clip->setName("Pistol Clip");
    items.clip->UnitType = items.bullets;
    items.clip->Capacity = OutpostLevel::ClipCapacity;
    return items;
}

// The first-person pistol under the camera, beside the weapon camera: a hitscan bullet of one
// point of damage per shot.
void BuildPistol(GameObject* eye, const PistolItems& items, DemoLog& log) {
    GameObject* bullet = engine::Prefab::Create("Pistol Bullet", [&log](GameObject& root) {
        root.AddComponent<engine::AudioSource>();
        root.AddComponent<ShotLog>()->log = &log;  // before the impact, so the shot comes before its hit
        root.AddComponent<fp::fp_BulletImpact>()->Damage = OutpostLevel::BulletDamage;
    });
    GameObject* pistol = GameObject::Create("Pistol");
    pistol->transform()->SetParent(eye->transform(), false);
    // A weapon counts as wielded only while its model renders; the model has no collider, so
    // neither the player's body nor the bullets meet it.
    GameObject* model = Shape(engine::PrimitiveType::Cube, "Pistol Model", engine::Color(0.2f, 0.2f, 0.22f, 1.0f),
                              Vector3::zero, Vector3(0.06f, 0.1f, 0.25f));
    engine::Object::DestroyImmediate(model->GetComponent<engine::Collider>());
    model->transform()->SetParent(pistol->transform(), false);
    auto* held = pistol->AddComponent<fp::fp_FirstPersonWeapon>();
    held->WeaponType = 1;
    held->PositionOffset = Vector3(0.2f, -0.15f, 0.75f);  // low on the right, ahead of the eye
    pistol->AddComponent<engine::AudioSource>();
    pistol->AddComponent<fp::fp_FirstPersonShooter>()->ProjectilePrefab = bullet;
    pistol->AddComponent<fp::fp_FirstPersonWeaponReloader>();
    pistol->AddComponent<fp::fp_ItemIdentifier>()->Type = items.clip;
}

GameObject* BuildPlayer(const PistolItems& items, DemoLog& log) {
    GameObject* root = GameObject::Create("Player");
    root->SetActive(false);
    root->setTag(std::string(fp::inventory_names::kPlayerTag));
    root->transform()->setPosition(Vector3(0.0f, 0.1f, -12.0f));
    root->AddComponent<fp::fp_FirstPersonEventHandler>();
    root->AddComponent<engine::CharacterController>()->setHeight(1.8f);
    root->AddComponent<fp::fp_FirstPersonController>();
    root->AddComponent<fp::fp_FirstPersonInput>()->LookSmoothingSteps = 1;
    GameObject* eye = GameObject::Create("Camera");
    eye->setTag(engine::Camera::kMainCameraTag);
    eye->transform()->SetParent(root->transform());
    // The world camera leaves out the weapon layer; the weapon camera draws only it, over the
    // world, so the held pistol never sinks into a wall.
    constexpr int kWeaponLayerMask = 1 << 31;
    auto* world = eye->AddComponent<engine::Camera>();
    world->setBackgroundColor(engine::Color(0.55f, 0.7f, 0.9f, 1.0f));
    world->setCullingMask(~kWeaponLayerMask);
    GameObject* weapon = GameObject::Create("WeaponCamera");
    weapon->transform()->SetParent(eye->transform());
    auto* weaponCamera = weapon->AddComponent<engine::Camera>();
    weaponCamera->setCullingMask(kWeaponLayerMask);
    weaponCamera->setClearFlags(engine::CameraClearFlags::Depth);
    weaponCamera->setDepth(1.0f);
    eye->AddComponent<fp::fp_FirstPersonCamera>();
    BuildPistol(eye, items, log);
    root->AddComponent<fp::fp_InteractManager>();
    root->AddComponent<fp::fp_FirstPersonWeaponHandler>()->StartWeapon = 1;
    auto* inventory = root->AddComponent<fp::fp_PlayerInventory>();
    // A loaded pistol and ten rounds in reserve.
    inventory->TryGiveUnitBank(items.clip, OutpostLevel::ClipCapacity, 0);
    inventory->TryGiveUnits(items.bullets, OutpostLevel::StartReserve);
    root->AddComponent<dialogue::PersistentPositionData>();
    root->AddComponent<AmmunitionRecord>();
    root->AddComponent<ConversationFreeze>()->log = &log;
    root->AddComponent<fp::fp_FirstPersonDamageHandler>()->MaxHealth = 10.0f;
    root->AddComponent<fp::fp_HudGui>();
    root->SetActive(true);
    return root;
}

// Triggers sit on the layer that rays pass through, so that neither the look nor the bullets
// stop at them.
constexpr int kIgnoreRaycastLayer = 2;

GameObject* Trigger(const char* name, Vector3 center, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->setLayer(kIgnoreRaycastLayer);
    go->transform()->setPosition(center);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->setSize(size);
    box->setIsTrigger(true);
    return go;
}

}  // namespace

void ConversationLog::Describe(engine::reflection::ClassBuilder<ConversationLog, engine::MonoBehaviour>& c) {
    c.method(dialogue::ConversationView::LineStartMessage, &ConversationLog::OnConversationLine);
    c.method(dialogue::ConversationView::ResponseMenuMessage, &ConversationLog::OnConversationResponseMenu);
}

void ConversationLog::OnConversationLine(dialogue::Subtitle subtitle) {
    if (log && !subtitle.formattedText.text.empty())
        log->Event("subtitle  " + subtitle.speakerInfo.Name() + ": \"" + subtitle.formattedText.text + "\"");
}

void ConversationLog::OnConversationResponseMenu(std::vector<dialogue::Response> responses) {
    if (!log) return;
    std::string line = "response menu:";
    for (std::size_t i = 0; i < responses.size(); ++i)
        line += " [" + std::to_string(i + 1) + "] \"" + responses[i].formattedText.text + "\"";
    log->Event(line);
}

const Vector3 OutpostLevel::RangeGap(0.0f, 0.0f, 4.0f);
const Vector3 OutpostLevel::FiringSpot(0.0f, 0.0f, 8.0f);
const Vector3 OutpostLevel::TargetPosition(10.0f, 1.25f, 8.0f);
const Vector3 OutpostLevel::BulletsPosition(4.0f, 0.4f, 8.0f);
const Vector3 OutpostLevel::SavePointPosition(6.5f, 1.0f, 8.0f);
const Vector3 OutpostLevel::WardenPosition(-2.5f, 1.0f, -3.0f);

void OutpostLevel::BuildGame(DemoLog& log) {
    // The dialogue manager keeps itself across level loads, and its children with it.
    GameObject* managerObject = GameObject::Create("Dialogue Manager");
    managerObject->SetActive(false);
    dialogue::UnityDialogueUI* ui = DialogueLayout::Build(managerObject);
    auto* manager = managerObject->AddComponent<dialogue::DialogueManagerController>();
    manager->displaySettings->dialogueUI = ui->gameObject();
    manager->initialDatabase = engine::Resources::Load<dialogue::DialogueDatabase>(DatabaseResource);
    if (!manager->initialDatabase) engine::Debug::LogError("demo: the level's database did not load");
    managerObject->AddComponent<ConversationLog>()->log = &log;
    managerObject->AddComponent<dialogue::LevelManager>()->defaultStartingLevel = SceneName;
    auto* saver = managerObject->AddComponent<dialogue::GameSaver>();
    saver->slot = SaveSlot;
    saver->restartLevelName = SceneName;
    managerObject->SetActive(true);
}

void OutpostLevel::Register(const std::filesystem::path& databaseFile, DemoLog& log) {
    dialogue::DialogueDatabaseFile::RegisterResource(DatabaseResource, databaseFile);
    engine::SceneManager::RegisterScene(SceneName, [&log] {
        // Floor, outer walls, and the inner wall with a gap that closes off the range.
        Wall("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(30.0f, 1.0f, 40.0f));
        Wall("Wall North", Vector3(0.0f, 1.5f, 20.0f), Vector3(30.0f, 3.0f, 1.0f));
        Wall("Wall South", Vector3(0.0f, 1.5f, -20.0f), Vector3(30.0f, 3.0f, 1.0f));
        Wall("Wall East", Vector3(15.0f, 1.5f, 0.0f), Vector3(1.0f, 3.0f, 40.0f));
        Wall("Wall West", Vector3(-15.0f, 1.5f, 0.0f), Vector3(1.0f, 3.0f, 40.0f));
        Wall("Range Wall Left", Vector3(-8.0f, 1.5f, 4.0f), Vector3(13.0f, 3.0f, 1.0f));
        Wall("Range Wall Right", Vector3(8.0f, 1.5f, 4.0f), Vector3(13.0f, 3.0f, 1.0f));

        GameObject* sun = GameObject::Create("Sun");
        sun->transform()->setRotation(engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
        auto* light = sun->AddComponent<engine::Light>();
        light->setType(engine::LightType::Directional);
        light->setColor(engine::Color(1.0f, 0.95f, 0.85f, 1.0f));
        engine::RenderSettings::setAmbientLight(engine::Color(0.35f, 0.38f, 0.45f, 1.0f));

        const PistolItems items = MakePistolItems();
        BuildPlayer(items, log);

        GameObject* warden = Shape(engine::PrimitiveType::Capsule, "Warden", engine::Color(0.8f, 0.35f, 0.2f, 1.0f),
                                   WardenPosition, Vector3::one);
        // The player walking into the zone starts the Warden's conversation.
        GameObject* zone = Trigger("Warden Zone", Vector3(-1.0f, 1.0f, -3.0f), Vector3(6.0f, 2.0f, 5.0f));
        zone->SetActive(false);
        auto* talk = zone->AddComponent<dialogue::ConversationTrigger>();
        talk->trigger = dialogue::DialogueTriggerEvent::OnTriggerEnter;
        talk->conversation = "Warden";
        talk->conversant = warden->transform();
        talk->exclusive = true;
        dialogue::Condition onlyThePlayer;
        onlyThePlayer.acceptedTags = {std::string(fp::inventory_names::kPlayerTag)};
        talk->condition = onlyThePlayer;
        zone->SetActive(true);

        GameObject* target = Shape(engine::PrimitiveType::Cube, "Target", engine::Color(0.9f, 0.8f, 0.1f, 1.0f),
                                   TargetPosition, Vector3(1.0f, 2.5f, 1.0f));
        target->SetActive(false);
        target->AddComponent<engine::AudioSource>();
        target->AddComponent<fp::fp_DamageHandler>()->MaxHealth = TargetHealth;
        target->AddComponent<TargetLog>()->log = &log;
        target->SetActive(true);

        GameObject* box = Shape(engine::PrimitiveType::Cube, "Box of Bullets", engine::Color(0.3f, 0.5f, 0.25f, 1.0f),
                                BulletsPosition, Vector3(0.5f, 0.5f, 0.5f));
        box->SetActive(false);
        box->setLayer(kIgnoreRaycastLayer);
        box->GetComponent<engine::BoxCollider>()->setIsTrigger(true);
        box->AddComponent<engine::AudioSource>();
        auto* pickup = box->AddComponent<fp::fp_UnitPickup>();
        pickup->ItemName = BulletsName;
        pickup->Amount = BoxOfBullets;
        pickup->GiveMessage = "Picked up " + std::to_string(BoxOfBullets) + " bullets";
        pickup->RespawnDelay = 0.0f;  // taken for good
        box->SetActive(true);

        auto* removed = GameObject::Create("Level State")->AddComponent<RemovedObjects>();
        removed->objects = {{std::string(TargetLog::DownVariable), target}, {"BulletsTaken", box}};
        removed->log = &log;

        GameObject* save = Trigger("Save Point", SavePointPosition, Vector3(1.5f, 2.0f, 3.0f));
        auto* point = save->AddComponent<SavePoint>();
        point->slot = SaveSlot;
        point->log = &log;
    });
}

}  // namespace demo
