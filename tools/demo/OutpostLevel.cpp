#include "tools/demo/OutpostLevel.h"

#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/core/conversation/ConversationModel.h"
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
#include "tools/demo/DemoDialogueUI.h"
#include "tools/demo/DemoLog.h"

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

GameObject* BuildPlayer() {
    GameObject* root = GameObject::Create("Player");
    root->SetActive(false);
    root->transform()->setPosition(Vector3(0.0f, 0.1f, -12.0f));
    root->AddComponent<fp::fp_FirstPersonEventHandler>();
    root->AddComponent<engine::CharacterController>()->setHeight(1.8f);
    root->AddComponent<fp::fp_FirstPersonController>();
    root->AddComponent<fp::fp_FirstPersonInput>()->LookSmoothingSteps = 1;
    GameObject* eye = GameObject::Create("Camera");
    eye->setTag(engine::Camera::kMainCameraTag);
    eye->transform()->SetParent(root->transform());
    eye->AddComponent<engine::Camera>()->setBackgroundColor(engine::Color(0.55f, 0.7f, 0.9f, 1.0f));
    GameObject* weapon = GameObject::Create("WeaponCamera");
    weapon->transform()->SetParent(eye->transform());
    weapon->AddComponent<engine::Camera>();
    eye->AddComponent<fp::fp_FirstPersonCamera>();
    root->AddComponent<fp::fp_InteractManager>();
    root->SetActive(true);
    return root;
}

}  // namespace

void ConversationZone::OnTriggerEnter(engine::Collider* other) {
    if (active_ || !other) return;
    auto* input = other->GetComponentInParent<fp::fp_FirstPersonInput>();
    if (!input) return;
    Begin(input->transform());
}

// Put together as the dialogue manager does: model, view with the manager's UI and sequencer,
// and the controller that runs it.
void ConversationZone::Begin(engine::Transform* player) {
    auto* manager = dialogue::DialogueManager::Instance();
    player_ = player->gameObject();
    player->GetComponent<fp::fp_FirstPersonInput>()->setInputEnabled(false);
    if (log) log->Event("conversation \"" + conversation + "\" starts");
    auto model = std::make_unique<dialogue::ConversationModel>(manager->MergedDatabase(), conversation, player,
                                                               conversant.get(), false,
                                                               dialogue::EntryValidityCallback());
    auto* view = manager->gameObject()->AddComponent<dialogue::ConversationView>();
    view->Initialize(manager->DialogueUI(), manager->CreateSequencer(), manager->displaySettings,
                     dialogue::ConversationView::LineSpokenCallback());
    active_ = std::make_shared<dialogue::ConversationController>(
        std::move(model), view, manager->displaySettings->inputSettings->alwaysForceResponseMenu,
        [this](dialogue::ConversationController&) {
            ++ended_;
            finished_ = std::move(active_);
            if (auto* m = dialogue::DialogueManager::Instance(); m && m->conversationController == finished_.get())
                m->conversationController = nullptr;
            if (player_) player_->GetComponent<fp::fp_FirstPersonInput>()->setInputEnabled(true);
            if (log) log->Event("conversation \"" + conversation + "\" ends");
        });
    if (active_) manager->conversationController = active_.get();
}

void ConversationZone::Update() { finished_.reset(); }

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

        // The dialogue manager reads the level's database when it wakes; the UI is its display.
        auto* ui = GameObject::Create("Dialogue UI")->AddComponent<DemoDialogueUI>();
        GameObject* managerObject = GameObject::Create("Dialogue Manager");
        managerObject->SetActive(false);
        auto* manager = managerObject->AddComponent<dialogue::DialogueManagerController>();
        manager->displaySettings->dialogueUI = ui->gameObject();
        manager->initialDatabase = engine::Resources::Load<dialogue::DialogueDatabase>(DatabaseResource);
        if (!manager->initialDatabase) engine::Debug::LogError("demo: the level's database did not load");
        managerObject->AddComponent<ConversationLog>()->log = &log;
        managerObject->SetActive(true);

        BuildPlayer();

        GameObject* warden = Shape(engine::PrimitiveType::Capsule, "Warden", engine::Color(0.8f, 0.35f, 0.2f, 1.0f),
                                   Vector3(0.0f, 1.0f, -3.0f), Vector3::one);
        GameObject* zone = GameObject::Create("Warden Zone");
        zone->transform()->setPosition(Vector3(0.0f, 1.0f, -3.0f));
        auto* trigger = zone->AddComponent<engine::BoxCollider>();
        trigger->setSize(Vector3(6.0f, 2.0f, 5.0f));
        trigger->setIsTrigger(true);
        auto* talk = zone->AddComponent<ConversationZone>();
        talk->conversation = "Warden";
        talk->conversant = warden->transform();
        talk->log = &log;

        Shape(engine::PrimitiveType::Cube, "Target", engine::Color(0.9f, 0.8f, 0.1f, 1.0f), Vector3(6.0f, 1.0f, 12.0f),
              Vector3(1.0f, 2.0f, 1.0f));
    });
}

}  // namespace demo
