#include "tools/demo/OutpostLevel.h"

#include <algorithm>

#include "tools/demo/OutpostStory.h"
#include "tools/demo/OutpostFight.h"

#include <cstdio>
#include <memory>
#include <string>
#include <tuple>
#include <type_traits>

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
#include "engine/render/Texture2D.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/fp_InteractManager.h"
#include "player/input/fp_FirstPersonInput.h"
#include "player/input/fp_InputManager.h"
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
#include "tools/demo/GameFlow.h"
#include "tools/demo/GameLogs.h"
#include "tools/demo/LevelParts.h"
#include "dialogue/integration/ChangeLevelTrigger.h"
#include "dialogue/integration/SaveMenus.h"
#include "dialogue/integration/firstperson/FreezePlayer.h"
#include "dialogue/integration/firstperson/PersistentPlayerData.h"
#include "dialogue/integration/firstperson/PlayerLuaBridge.h"
#include "dialogue/integration/firstperson/SyncLuaPlayerOnLoadLevel.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/OcclusionPortal.h"
#include "engine/widgetkit/UILabel.h"
#include "engine/widgetkit/UITexture.h"
#include "engine/widgetkit/UIPanel.h"
#include "engine/widgetkit/UIProgressBar.h"
#include "engine/widgetkit/UIWidget.h"
#include "inventory/interactables/fp_MessageSwitch.h"
#include "levels/sequences/CountPickups.h"
#include "levels/sequences/FadeSequences.h"
#include "shell/rules/ProgressFlags.h"
#include "levels/sequences/OneShotSwitches.h"
#include "levels/doors/Doors.h"
#include "ai/creature/CreatureNavAi.h"
#include "ai/creature/CreatureSensors.h"
#include "ai/statemachine/PercentHealth.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/UnityEvent.h"
#include "levels/sequences/AmbientEvents.h"
#include "levels/sequences/SoundSequences.h"
#include "effects/lightning/LightningBoltScript.h"
#include "effects/lightning/ThunderSky.h"
#include "shell/rules/InventoryTally.h"
#include "shell/rules/ScreenEffects.h"
#include "shell/rules/TemperatureController.h"
#include "shell/rules/TemperatureZones.h"
#include "tools/demo/ShotLog.h"
#include "tools/demo/TargetLog.h"

namespace demo {

using engine::GameObject;
using engine::Vector3;

namespace {
engine::Color skyColour(0.55f, 0.7f, 0.9f, 1.0f);
}  // namespace

namespace parts {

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

GameObject* Trigger(const char* name, Vector3 center, Vector3 size) {
    GameObject* go = GameObject::Create(name);
    go->setLayer(kIgnoreRaycastLayer);
    go->transform()->setPosition(center);
    auto* box = go->AddComponent<engine::BoxCollider>();
    box->setSize(size);
    box->setIsTrigger(true);
    return go;
}

GameObject* Plate(const char* name, Vector3 at, GameObject* target, const char* message, DemoLog& log, const char* place) {
    GameObject* plate = Trigger(name, at, Vector3(1.5f, 2.0f, 1.5f));
    plate->SetActive(false);
    plate->AddComponent<engine::AudioSource>();
    auto* press = plate->AddComponent<fp::fp_MessageSwitch>();
    press->InteractType = fp::fp_Interactable::Trigger;
    press->Target = target;
    press->Message = message;
    press->Audio = plate->GetComponent<engine::AudioSource>();
    auto* entry = plate->AddComponent<EntryLog>();
    entry->log = &log;
    entry->place = place ? std::string(place) : std::string("the plate \"") + name + "\"";
    plate->SetActive(true);
    return plate;
}

GameObject* LooseItem(const char* name, engine::Color color, Vector3 position, Vector3 scale) {
    GameObject* go = Shape(engine::PrimitiveType::Cube, name, color, position, scale);
    go->SetActive(false);
    go->setLayer(kIgnoreRaycastLayer);
    go->GetComponent<engine::Collider>()->setIsTrigger(true);
    go->AddComponent<engine::AudioSource>();
    return go;
}

void Room(float width, float depth, engine::Color sky) {
    Wall("Floor", Vector3(0.0f, -0.5f, 0.0f), Vector3(width, 1.0f, depth));
    Wall("Wall North", Vector3(0.0f, 1.5f, depth * 0.5f), Vector3(width, 3.0f, 1.0f));
    Wall("Wall South", Vector3(0.0f, 1.5f, -depth * 0.5f), Vector3(width, 3.0f, 1.0f));
    Wall("Wall East", Vector3(width * 0.5f, 1.5f, 0.0f), Vector3(1.0f, 3.0f, depth));
    Wall("Wall West", Vector3(-width * 0.5f, 1.5f, 0.0f), Vector3(1.0f, 3.0f, depth));
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->setRotation(engine::Quaternion::Euler(50.0f, -30.0f, 0.0f));
    auto* light = sun->AddComponent<engine::Light>();
    light->setType(engine::LightType::Directional);
    light->setColor(engine::Color(1.0f, 0.95f, 0.85f, 1.0f));
    engine::RenderSettings::setAmbientLight(engine::Color(0.35f, 0.38f, 0.45f, 1.0f));
    skyColour = sky;
}

engine::AnimationCurve ColdDamage() {
    engine::AnimationCurve curve;
    curve.AddKey(-10.0f, 0.25f);
    curve.AddKey(29.99f, 0.05f);
    curve.AddKey(30.0f, 0.0f);
    return curve;
}

engine::AnimationCurve FrostByTemperature() { return engine::AnimationCurve::Linear(5.0f, 0.8f, 30.0f, 0.0f); }

namespace {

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

}  // namespace

GameObject* Player(Vector3 position, DemoLog& log) {
    const PistolItems items = MakePistolItems();
    GameObject* root = GameObject::Create("Player");
    root->SetActive(false);
    root->setTag(std::string(fp::inventory_names::kPlayerTag));
    root->transform()->setPosition(position);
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
    world->setBackgroundColor(skyColour);
    world->setCullingMask(~kWeaponLayerMask & ~(1 << kScreenWidgetLayer));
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
    // The player's state (health, the pistol's rounds, the weapon) goes into Lua at a save and at
    // a level exit, and comes back from a saved game and in the next level.
    root->AddComponent<dialogue::PlayerLuaBridge>()->itemTypes = {items.clip, items.bullets};
    root->AddComponent<dialogue::PersistentPlayerData>();
    root->AddComponent<AmmunitionRecord>();
    root->AddComponent<ConversationFreeze>()->log = &log;
    // The menus freeze the player while they are open; conversations have their own freeze.
    root->AddComponent<dialogue::FreezePlayer>()->freezeDuringConversations = false;
    root->AddComponent<fp::fp_FirstPersonDamageHandler>()->MaxHealth = kPlayerHealth;
    // The HUD's figures sit on its dark panels, which it draws with a background texture: white
    // figures alone vanish in the frost.
    root->AddComponent<fp::fp_HudGui>()->Background = engine::Ref<engine::Texture>(engine::Texture2D::whiteTexture());
    // The cold: the temperature follows the zones the player stands in, frosts the view and
    // hurts below 30 degrees.
    auto* body = root->AddComponent<game::TemperatureController>();
    body->ScreenEffect = eye->AddComponent<game::FrostEffect>();
    body->DamageCurve = ColdDamage();
    body->ScreenEffectCurve = FrostByTemperature();
    root->AddComponent<TemperatureLog>()->log = &log;
    // What the creatures look for: the player's chest.
    root->AddComponent<ai::VisionTarget>()->Points = {Vector3(0.0f, 1.4f, 0.0f)};
    root->SetActive(true);
    return root;
}

GameObject* Creature(const char* name, Vector3 den, float sight, float bite, float health, DemoLog& log) {
    GameObject* home = GameObject::Create(std::string(name) + " Den");
    home->transform()->setPosition(den);
    home->AddComponent<ai::CreatureWaypoint>();
    GameObject* go = Shape(engine::PrimitiveType::Capsule, name, engine::Color(0.3f, 0.6f, 0.3f, 1.0f), den,
                           Vector3(0.8f, 0.6f, 0.8f));
    go->SetActive(false);
    engine::Object::DestroyImmediate(go->GetComponent<engine::Collider>());
    // Its sight is a trigger, which the bullets and the look pass through.
    go->setLayer(kIgnoreRaycastLayer);
    go->AddComponent<engine::NavMeshAgent>();
    auto* life = go->AddComponent<ai::PercentHealth>();
    auto* eyes = go->AddComponent<engine::SphereCollider>();
    eyes->setIsTrigger(true);
    eyes->setRadius(sight);
    auto* vision = go->AddComponent<ai::VisionSensor>();
    // Its seeing the player sends it hunting; say so, and when it first leaves its den.
    vision->TargetSeen.AddListener(engine::EventAction<ai::VisionTarget*>::Lambda(
        [&log](ai::VisionTarget*) { log.Event("the creature sees the player and hunts"); }));
    auto* away = go->AddComponent<DenLog>();
    away->log = &log;
    away->den = den;
    auto* brain = go->AddComponent<ai::CreatureNavAi>();
    brain->AttackDamage = bite;
    brain->AttackStarted.AddListener(engine::EventAction<>::Lambda([&log] { log.Event("the creature lunges"); }));
    if (health > 0.0f) {
        life->Max = health;
        GameObject* body = GameObject::Create(std::string(name) + " Body");
        body->transform()->SetParent(go->transform(), false);
        auto* box = body->AddComponent<engine::BoxCollider>();
        box->setSize(Vector3(1.0f, 1.2f, 1.0f));
        box->setCenter(Vector3(0.0f, 0.6f, 0.0f));
        auto hits = std::make_shared<int>(0);
        life->Damaged.AddListener(engine::EventAction<float>::Lambda([&log, life, hits, health](float amount) {
            char line[128];
            std::snprintf(line, sizeof line, "hit %d on the creature: %g damage, health %g of %g", ++*hits,
                          static_cast<double>(amount), static_cast<double>(life->Current()), static_cast<double>(health));
            log.Event(line);
        }));
        life->Died.AddListener(engine::EventAction<float>::Lambda([&log, hits, go](float) {
            log.Event("the creature dies after " + std::to_string(*hits) + " hits");
            engine::Object::Destroy(go);  // gone, as a continued game keeps it
        }));
    }
    go->SetActive(true);
    return go;
}

}  // namespace parts

namespace {

using namespace parts;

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
const Vector3 OutpostLevel::ColdSpot(-5.0f, 0.0f, 8.0f);
const Vector3 OutpostLevel::HutFront(-11.5f, 0.0f, 9.4f);
const Vector3 OutpostLevel::HutDoorStep(-11.5f, 0.0f, 12.2f);
const Vector3 OutpostLevel::HutInside(-11.5f, 0.0f, 17.0f);
const Vector3 OutpostLevel::WarmthPosition(-13.5f, 0.4f, 18.0f);
const Vector3 OutpostLevel::FirstRelic(-7.2f, 0.5f, 9.3f);
const Vector3 OutpostLevel::SecondRelic(-9.3f, 0.5f, 10.5f);
const Vector3 OutpostLevel::StorePlate(-5.0f, 1.0f, 12.0f);
const Vector3 OutpostLevel::ExitPosition(12.0f, 1.0f, 17.0f);
const std::array<Vector3, 3> OutpostLevel::SupplyCrates{Vector3(3.5f, 1.0f, 14.5f), Vector3(5.5f, 1.0f, 15.09f),
                                                        Vector3(8.5f, 1.0f, 15.97f)};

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
    managerObject->AddComponent<dialogue::SyncLuaPlayerOnLoadLevel>();
    auto* saver = managerObject->AddComponent<dialogue::GameSaver>();
    saver->slot = SaveSlot;
    saver->restartLevelName = SceneName;
    // The player's bindings live with the kept objects: one made on the first lookup would go
    // with the scene it was made in, and the next level's player would read no input at all.
    auto* input = managerObject->AddComponent<fp::fp_InputManager>();
    fp::fp_InputManager::setInstance(input);
    input->SetupDefaults();
    input->AddButton("ToggleView", engine::KeyCode::V);
    input->UpdateDictionaries();
    auto* events = managerObject->AddComponent<GameLog>();
    events->log = &log;
    events->narrators = {"Old Miner", "Young Miner", "Sky Flasher", "Thunder Sky", "Soldier A", "Soldier B"};
    events->setEnabled(false);
    managerObject->SetActive(true);
}

namespace {

// A door's moving panel: a lit slab with the AudioSource and Animation its sequences use and
// the occlusion portal it opens; its clips slide it up out of the way and back.
struct DoorPanel {
    GameObject* panel = nullptr;
    engine::AnimationClip* open = nullptr;
    engine::AnimationClip* close = nullptr;
};

DoorPanel MakeDoorPanel(const char* name, Vector3 position, Vector3 size) {
    DoorPanel d;
    d.panel = Shape(engine::PrimitiveType::Cube, name, engine::Color(0.45f, 0.3f, 0.18f, 1.0f), position, size);
    d.panel->AddComponent<engine::AudioSource>();
    auto* animation = d.panel->AddComponent<engine::Animation>();
    animation->setPlayAutomatically(false);
    d.panel->AddComponent<engine::OcclusionPortal>()->setOpen(false);
    const float up = position.y + size.y;
    d.open = engine::AnimationClip::Create(std::string(name) + " Open", 2.0f);
    d.open->SetCurve("", "Transform", "localPosition.y", engine::AnimationCurve::Linear(0.0f, position.y, 2.0f, up));
    d.close = engine::AnimationClip::Create(std::string(name) + " Close", 1.5f);
    d.close->SetCurve("", "Transform", "localPosition.y", engine::AnimationCurve::Linear(0.0f, up, 1.5f, position.y));
    return d;
}

template <class D>
D* Door(GameObject* host, const DoorPanel& panel, const char* doorName, DemoLog& log) {
    auto* door = host->AddComponent<D>();
    door->door = panel.panel;
    door->openAnimation = panel.open;
    door->closeAnimation = panel.close;
    door->colliderObject = panel.panel;
    door->portal = panel.panel->GetComponent<engine::OcclusionPortal>();
    door->openSound = engine::AudioClip::Create(std::string(doorName) + " Creak", 0.8f);
    door->closeSound = engine::AudioClip::Create(std::string(doorName) + " Thud", 0.5f);
    door->openVolume = door->closeVolume = 0.8f;
    auto* watch = host->AddComponent<DoorLog>();
    watch->log = &log;
    watch->doorName = doorName;
    watch->door = door;
    if constexpr (std::is_same_v<D, game::FlickerDoor>) watch->flicker = door;
    return door;
}

void StageWarden(DemoLog&) {
    GameObject* warden = Shape(engine::PrimitiveType::Capsule, "Warden", engine::Color(0.8f, 0.35f, 0.2f, 1.0f),
                               OutpostLevel::WardenPosition, Vector3::one);
    // The player walking into the zone starts the Warden's conversation.
    GameObject* zone = Trigger("Warden Zone", Vector3(-1.0f, 1.0f, -3.0f), Vector3(6.0f, 2.0f, 5.0f));
    zone->SetActive(false);
    auto* talk = zone->AddComponent<dialogue::ConversationTrigger>();
    talk->trigger = dialogue::DialogueTriggerEvent::OnTriggerEnter;
    talk->conversation = "Warden";
    talk->conversant = warden->transform();
    talk->exclusive = true;
    // Once per visit: the player walking off after the talk must not start it again.
    talk->once = true;
    dialogue::Condition onlyThePlayer;
    onlyThePlayer.acceptedTags = {std::string(fp::inventory_names::kPlayerTag)};
    talk->condition = onlyThePlayer;
    zone->SetActive(true);
}

void StageRange(DemoLog& log) {
    GameObject* target = Shape(engine::PrimitiveType::Cube, "Target", engine::Color(0.9f, 0.8f, 0.1f, 1.0f),
                               OutpostLevel::TargetPosition, Vector3(1.0f, 2.5f, 1.0f));
    target->SetActive(false);
    target->AddComponent<engine::AudioSource>();
    target->AddComponent<fp::fp_DamageHandler>()->MaxHealth = OutpostLevel::TargetHealth;
    target->AddComponent<TargetLog>()->log = &log;
    target->SetActive(true);

    GameObject* box = LooseItem("Box of Bullets", engine::Color(0.3f, 0.5f, 0.25f, 1.0f), OutpostLevel::BulletsPosition,
                                Vector3(0.5f, 0.5f, 0.5f));
    auto* pickup = box->AddComponent<fp::fp_UnitPickup>();
    pickup->ItemName = OutpostLevel::BulletsName;
    pickup->Amount = OutpostLevel::BoxOfBullets;
    pickup->GiveMessage = "Picked up " + std::to_string(OutpostLevel::BoxOfBullets) + " bullets";
    pickup->RespawnDelay = 0.0f;  // taken for good
    box->SetActive(true);

    auto* removed = GameObject::Create("Level State")->AddComponent<RemovedObjects>();
    removed->objects = {{std::string(TargetLog::DownVariable), target}, {"BulletsTaken", box}};
    removed->log = &log;
}

// The cold yard west of the range (-10) with the warm hut (36.6) in its corner as its child, so
// that inside the hut the hut's zone wins; its door opens to the player walking up to it.
void StageCold(DemoLog& log) {
    GameObject* yard = Trigger("Cold Yard", Vector3(-8.0f, 1.5f, 12.0f), Vector3(13.0f, 3.0f, 15.0f));
    yard->AddComponent<game::TemperatureZone>()->Temperature = OutpostLevel::YardTemperature;
    GameObject* hut = Trigger("Warm Hut", Vector3(-11.75f, 1.5f, 16.5f), Vector3(5.5f, 3.0f, 5.5f));
    hut->transform()->SetParent(yard->transform(), true);
    hut->AddComponent<game::TemperatureZone>()->Temperature = OutpostLevel::HutTemperature;

    Wall("Hut Wall West", Vector3(-14.0f, 1.5f, 13.2f), Vector3(2.0f, 3.0f, 0.4f));
    Wall("Hut Wall East", Vector3(-9.25f, 1.5f, 13.2f), Vector3(1.5f, 3.0f, 0.4f));
    Wall("Hut Wall Side", Vector3(-8.3f, 1.5f, 16.5f), Vector3(0.4f, 3.0f, 7.0f));
    Wall("Hut Roof", Vector3(-11.5f, 3.2f, 16.5f), Vector3(6.5f, 0.4f, 7.0f));
    const DoorPanel panel = MakeDoorPanel("Hut Door Panel", Vector3(-11.5f, 1.25f, 13.2f), Vector3(3.0f, 2.5f, 0.3f));
    GameObject* way = Trigger("Hut Door", Vector3(-11.5f, 1.0f, 13.2f), Vector3(3.0f, 2.0f, 3.0f));
    Door<game::TriggerDoor>(way, panel, "Hut Door", log);
    auto* entry = way->AddComponent<EntryLog>();
    entry->log = &log;
    entry->place = "the hut door's trigger";

    GameObject* stove = LooseItem("Hot Drink", engine::Color(0.95f, 0.45f, 0.1f, 1.0f), OutpostLevel::WarmthPosition,
                                  Vector3(0.5f, 0.5f, 0.5f));
    auto* warmth = stove->AddComponent<game::TemperaturePickup>();
    warmth->TemperatureChange = OutpostLevel::WarmthDegrees;
    warmth->RespawnDelay = 0.0f;
    stove->SetActive(true);
}

// The tally's backdrop shows only with a count on it.
class CountBackdrop : public engine::MonoBehaviour {
public:
    engine::Ref<engine::UILabel> label;
    engine::Ref<engine::UITexture> shade;
    void LateUpdate() override {
        if (label && shade) shade->setAlpha(label->text().empty() ? 0.0f : 0.5f);
    }
};

// Two relics lying in the yard on the way to the hut, and the tally that counts them with its
// label on the screen.
void StageCollectibles(DemoLog&) {
    GameObject* keeper = GameObject::Create("Tally");
    keeper->AddComponent<game::InventoryTally>();
    auto* relic = engine::ScriptableObject::CreateInstance<game::TallyItem>();
    relic->setName(OutpostLevel::RelicName);
    for (const Vector3& at : {OutpostLevel::FirstRelic, OutpostLevel::SecondRelic}) {
        GameObject* go = Shape(engine::PrimitiveType::Sphere, "Relic", engine::Color(0.9f, 0.85f, 0.3f, 1.0f), at,
                               Vector3(0.5f, 0.5f, 0.5f));
        go->SetActive(false);
        go->setLayer(kIgnoreRaycastLayer);
        go->GetComponent<engine::Collider>()->setIsTrigger(true);
        auto* c = go->AddComponent<game::Collectible>();
        c->InteractType = fp::fp_Interactable::Trigger;
        c->Item = relic;
        go->SetActive(true);
    }
    // The widgets sit in panels of their own, so drawing them adds none (and logs nothing).
    // The count stands in the top left corner on a dark backdrop, readable on the sky and under
    // the frost alike.
    GameObject* label = GameObject::Create("Relic Count");
    label->setLayer(kScreenWidgetLayer);
    label->transform()->setLocalPosition(Vector3(-430.0f, 220.0f, 0.0f));
    label->AddComponent<engine::UIPanel>();
    label->AddComponent<game::ItemCountLabel>()->Item = relic;
    GameObject* backdrop = GameObject::Create("Relic Count Backdrop");
    backdrop->setLayer(kScreenWidgetLayer);
    backdrop->transform()->SetParent(label->transform(), false);
    auto* shade = backdrop->AddComponent<engine::UITexture>();
    shade->setMainTexture(engine::Texture2D::whiteTexture());
    shade->setColor(engine::Color(0.0f, 0.0f, 0.0f, 0.5f));
    shade->setLocalSize(engine::Vector2(60.0f, 56.0f));
    shade->setDepth(0);
    GameObject* text = GameObject::Create("Relic Count Text");
    text->setLayer(kScreenWidgetLayer);
    text->transform()->SetParent(label->transform(), false);
    auto* count = text->AddComponent<engine::UILabel>();
    count->setLocalSize(engine::Vector2(60.0f, 56.0f));
    count->setDepth(1);
    count->setFontSize(36);
    auto* follow = label->AddComponent<CountBackdrop>();
    follow->label = engine::Ref<engine::UILabel>(count);
    follow->shade = engine::Ref<engine::UITexture>(shade);

    GameObject* gauge = GameObject::Create("Thermometer");
    gauge->AddComponent<engine::UIProgressBar>();
    auto* thermometer = gauge->AddComponent<game::ThermometerDisplay>();
    thermometer->DisplayMin = -10.0f;
    thermometer->DisplayMax = 40.0f;
    const engine::GradientColorKey keys[] = {{engine::Color::blue, 0.0f}, {engine::Color::red, 1.0f}};
    thermometer->ColourGradient.setColorKeys(keys);
    GameObject* tint = GameObject::Create("Thermometer Tint");
    tint->AddComponent<engine::UIPanel>();
    thermometer->TintWidget = tint->AddComponent<engine::UIWidget>();
}

// The store at the north wall behind its flicker door, opened by a plate in the yard; its
// first opening flickers the player's view against the store's two lamps.
void StageStore(GameObject* player, DemoLog& log) {
    const DoorPanel panel = MakeDoorPanel("Store Door Panel", Vector3(-4.0f, 1.25f, 19.3f), Vector3(2.5f, 2.5f, 0.3f));
    GameObject* host = GameObject::Create("Store Door");
    auto* door = Door<game::FlickerDoor>(host, panel, "Store Door", log);
    // The world camera and the weapon camera, in the player's order.
    const std::vector<engine::Camera*> eyes = player->GetComponentsInChildren<engine::Camera>(true);
    if (eyes.size() >= 2) {
        door->flickerCameraA = eyes[0];
        door->flickerCameraB = eyes[1];
    }
    for (auto [field, name, x] : {std::tuple{&door->flickerObjectA, "Store Lamp A", -5.0f},
                                  std::tuple{&door->flickerObjectB, "Store Lamp B", -3.0f}}) {
        GameObject* lamp = GameObject::Create(name);
        lamp->transform()->setPosition(Vector3(x, 2.5f, 18.5f));
        auto* light = lamp->AddComponent<engine::Light>();
        light->setType(engine::LightType::Point);
        light->setColor(engine::Color(1.0f, 0.9f, 0.6f, 1.0f));
        lamp->SetActive(false);
        *field = lamp;
    }
    door->flickerEndObject = GameObject::Create("Store Glow");
    door->flickerAudio = host->AddComponent<engine::AudioSource>();
    door->flickerEndSound = engine::AudioClip::Create("Lamp Hum", 0.5f);
    door->flickerEndVolume = 0.6f;

    Plate("Store Plate", OutpostLevel::StorePlate, host, "Operate", log);
}

// A shape hidden until a script shows it, which its log reports.
GameObject* HiddenShape(const char* name, engine::Color color, Vector3 position, DemoLog& log) {
    GameObject* go = Shape(engine::PrimitiveType::Cube, name, color, position, Vector3(0.6f, 0.6f, 0.6f));
    go->SetActive(false);
    go->AddComponent<ShownLog>()->log = &log;
    return go;
}

// Two plates on the walk from the hut to the store and on to the way out: the first swaps the
// yard's beacon behind a fade, the second opens the lookout gate and shows its sign.
void StageSwitches(DemoLog& log) {
    GameObject* swapHost = GameObject::Create("Beacon Swap");
    auto* swap = swapHost->AddComponent<game::FadeSwapToggle>();
    swap->audioHolder = swapHost->AddComponent<engine::AudioSource>();
    swap->forwardSound = engine::AudioClip::Create("Beacon Hum", OutpostLevel::SwapSoundSeconds);
    swap->backSound = engine::AudioClip::Create("Beacon Drone", OutpostLevel::SwapSoundSeconds);
    GameObject* oldBeacon = Shape(engine::PrimitiveType::Cube, "Old Beacon", engine::Color(0.4f, 0.4f, 0.45f, 1.0f),
                                  Vector3(-8.5f, 0.3f, 14.5f), Vector3(0.6f, 0.6f, 0.6f));
    swap->midHidden = oldBeacon;
    swap->midShownA = HiddenShape("Lit Beacon", engine::Color(1.0f, 0.6f, 0.2f, 1.0f), Vector3(-8.5f, 0.3f, 14.5f), log);
    swap->midShownB = HiddenShape("Beacon Glow", engine::Color(1.0f, 0.9f, 0.5f, 1.0f), Vector3(-8.5f, 1.1f, 14.5f), log);
    swap->startShown = HiddenShape("Beacon Smoke", engine::Color(0.7f, 0.7f, 0.7f, 1.0f), Vector3(-8.5f, 1.9f, 14.5f), log);
    swap->startHidden = GameObject::Create("Beacon Cover");
    swap->secondColliderObject = oldBeacon;
    // The plate itself is the toggle's collider: off while the swap runs, so it cannot restart it.
    swap->colliderObject = Plate("Swap Plate", Vector3(-8.5f, 1.0f, 12.1f), swapHost, "Operate", log);

    GameObject* revealHost = GameObject::Create("Lookout Switch");
    auto* reveal = revealHost->AddComponent<game::RevealSwitch>();
    reveal->colliderObject = Wall("Lookout Gate", Vector3(13.0f, 1.5f, -17.0f), Vector3(3.0f, 3.0f, 0.5f));
    reveal->revealObject = HiddenShape("Lookout Sign", engine::Color(0.9f, 0.9f, 0.2f, 1.0f), Vector3(13.0f, 3.3f, -17.0f), log);
    Plate("Lookout Plate", Vector3(2.0f, 1.0f, 14.06f), revealHost, "Operate", log);
}

// No skybox is drawn: the sky is the world camera's clear colour, which follows the exposure the
// thunder sky gives its skybox material, dimmed between strikes, bright during one.
class StormSkyColour : public engine::MonoBehaviour {
public:
    engine::Color clear;
    void LateUpdate() override {
        engine::Material* sky = engine::RenderSettings::skybox();
        auto* camera = GetComponent<engine::Camera>();
        if (!sky || !camera) return;
        const float exposure = sky->GetFloat(effects::ThunderTexts::ExposureProperty);
        const float light = 0.6f + 0.4f * std::clamp((exposure - 0.35f) / 0.65f, 0.0f, 1.0f);
        const engine::Color dimmed(clear.r * light, clear.g * light, clear.b * light, clear.a);
        camera->setBackgroundColor(engine::Color::Lerp(dimmed, engine::Color::white, std::clamp((exposure - 1.0f) / 3.0f, 0.0f, 0.85f)));
    }
};

// The weather and the hut's lamp: a flickering light in the hut, a flasher lighting the sky
// with thunder after it, and the thunder sky's lightning strikes around the player's view.
void StageAmbient(GameObject* player, DemoLog& log) {
    GameObject* lamp = GameObject::Create("Hut Lamp");
    lamp->transform()->setPosition(Vector3(-11.5f, 2.6f, 16.5f));
    auto* bulb = lamp->AddComponent<engine::Light>();
    bulb->setType(engine::LightType::Point);
    bulb->setColor(engine::Color(1.0f, 0.8f, 0.5f, 1.0f));
    GameObject* glow = Shape(engine::PrimitiveType::Sphere, "Hut Lamp Glow", engine::Color(1.0f, 0.9f, 0.6f, 1.0f),
                             lamp->transform()->position(), Vector3(0.2f, 0.2f, 0.2f));
    engine::Object::DestroyImmediate(glow->GetComponent<engine::Collider>());
    auto* flicker = lamp->AddComponent<game::LightFlicker>();
    flicker->companion = glow;
    flicker->minTime = 0.05f;
    flicker->maxTime = 0.4f;
    flicker->minIntensity = 0.4f;

    GameObject* flash = GameObject::Create("Sky Flash");
    flash->transform()->setRotation(engine::Quaternion::Euler(70.0f, 20.0f, 0.0f));
    auto* glare = flash->AddComponent<engine::Light>();
    glare->setType(engine::LightType::Directional);
    glare->setColor(engine::Color(0.8f, 0.85f, 1.0f, 1.0f));
    flash->SetActive(false);
    GameObject* flasherObject = GameObject::Create("Sky Flasher");
    flasherObject->AddComponent<engine::AudioSource>();
    auto* flasher = flasherObject->AddComponent<game::RandomFlasher>();
    flasher->minPause = 4.0f;
    flasher->maxPause = 12.0f;
    flasher->flashObject = flash;
    flasher->thunderClips = {engine::AudioClip::Create("Thunder Roll", 2.0f), engine::AudioClip::Create("Thunder Crack", 1.0f)};
    // The storm over the range starts as the player steps through its gap.
    Plate("Range Gate", OutpostLevel::RangeGap + Vector3(0.0f, 1.0f, 0.0f), flasherObject, "Operate", log);

    effects::LightningShaders::Ensure();
    auto* bolts = GameObject::Create("Sky Bolts")->AddComponent<effects::LightningBoltScript>();
    bolts->LightningMaterial = engine::Material::Create(engine::Shader::Find(effects::LightningShaders::Glow));
    bolts->LightningMaterialNoGlow = engine::Material::Create(engine::Shader::Find(effects::LightningShaders::NoGlow));
    GameObject* skyObject = GameObject::Create("Thunder Sky");
    auto* sky = skyObject->AddComponent<effects::ThunderSkyScript>();
    sky->BoltScript = bolts;
    const std::vector<engine::Camera*> eyes = player->GetComponentsInChildren<engine::Camera>(true);
    if (!eyes.empty()) {
        eyes[0]->setFarClipPlane(20000.0f);  // strikes stand far off
        sky->Camera = eyes[0];
        eyes[0]->gameObject()->AddComponent<StormSkyColour>()->clear = eyes[0]->backgroundColor();
    }
    engine::Material* skybox = engine::Material::Create(engine::Shader::Find("Skybox/Procedural"));
    skybox->SetFloat(effects::ThunderTexts::ExposureProperty, 1.0f);
    engine::RenderSettings::setSkybox(skybox);
    sky->ModifySkyboxExposure = true;
    sky->CloudOnlyChance = 0.0f;  // every strike shows its bolt, not its light alone
    sky->IntervalRangeMinimum = 6.0f;
    sky->IntervalRangeMaximum = 14.0f;
    sky->NormalThunderSounds = {engine::AudioClip::Create("Far Thunder", 2.0f)};
    sky->IntenseThunderSounds = {engine::AudioClip::Create("Near Thunder", 1.5f)};
}

// Escape opens the pause menu; its Save keeps the one saved game the main menu continues.
void StagePauseMenu(DemoLog&) { GameObject::Create("Pause Menu")->AddComponent<dialogue::PauseSaveMenu>(); }

// The way out at the range's north-east corner: the change-level trigger to the caves.
void StageExit(DemoLog& log) {
    GameObject* exit = Trigger("Way Out", OutpostLevel::ExitPosition, Vector3(2.0f, 2.0f, 2.0f));
    exit->AddComponent<dialogue::ChangeLevelTrigger>()->levelName = "Caves";
    auto* entry = exit->AddComponent<EntryLog>();
    entry->log = &log;
    entry->place = "the way out to the caves";
    exit->SetActive(false);
    exit->AddComponent<ShownLog>()->log = &log;

    // Three supply crates on the walk to the way out; the one that brings the shared count to 1
    // opens the way. The hider keeps the way shut while the count is above 1 and, as it starts,
    // sets the count afresh for this visit.
    auto* hider = GameObject::Create("Way Out Lock")->AddComponent<game::CountdownHider>();
    hider->HiddenObject = exit;
    hider->Stage4 = false;
    auto* counts = hider->gameObject()->AddComponent<CounterLog>();
    counts->log = &log;
    counts->counter = &game::CountdownHider::Count;
    counts->label = "supply count:";
    GameObject* props = GameObject::Create("Supply Props");
    for (std::size_t i = 0; i < OutpostLevel::SupplyCrates.size(); ++i) {
        const std::string name = "Supply Crate " + std::to_string(i + 1);
        GameObject* host = GameObject::Create(name + " Pickup");
        auto* pickup = host->AddComponent<game::FourCountSwitchPickup>();
        pickup->item = Plate(name.c_str(), OutpostLevel::SupplyCrates[i], host, "Operate", log);
        for (auto field : {&game::FourCountSwitchPickup::reference1, &game::FourCountSwitchPickup::reference3,
                           &game::FourCountSwitchPickup::reference4, &game::FourCountSwitchPickup::reference5,
                           &game::FourCountSwitchPickup::reference6, &game::FourCountSwitchPickup::reference7,
                           &game::FourCountSwitchPickup::reference8, &game::FourCountSwitchPickup::reference9}) {
            GameObject* prop = GameObject::Create("Supply Prop");
            prop->transform()->SetParent(props->transform(), false);
            pickup->*field = prop;
        }
        pickup->reference2 = exit;
    }
}

}  // namespace

void OutpostLevel::Register(const std::filesystem::path& databaseFile, DemoLog& log) {
    dialogue::DialogueDatabaseFile::RegisterResource(DatabaseResource, databaseFile);
    engine::SceneManager::RegisterScene(SceneName, [&log] {
        // Floor, outer walls, and the inner wall with a gap that closes off the range.
        Room(30.0f, 40.0f, engine::Color(0.55f, 0.7f, 0.9f, 1.0f));
        Wall("Range Wall Left", Vector3(-8.0f, 1.5f, 4.0f), Vector3(13.0f, 3.0f, 1.0f));
        Wall("Range Wall Right", Vector3(8.0f, 1.5f, 4.0f), Vector3(13.0f, 3.0f, 1.0f));
        OutpostFight::StageCover();
        GameObject* player = Player(Vector3(0.0f, 0.1f, -12.0f), log);
        StageWarden(log);
        StageRange(log);
        StageCollectibles(log);
        StageCold(log);
        StageStore(player, log);
        StageAmbient(player, log);
        StagePauseMenu(log);
        StageExit(log);
        StageSwitches(log);
        OutpostFight::Stage(player, log);
        OutpostStory::Stage(log);
        GameFlow::AddFader();
    });
}

}  // namespace demo
