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

// A legacy GUI control on a new object under `parent`.
template <class T>
T* Control(const char* name, GameObject* parent, const dialogue::ScaledRect& rect) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetParent(parent->transform(), false);
    T* control = go->AddComponent<T>();
    control->scaledRect = rect;
    return control;
}

// Pixels up from the foot of the screen, centred.
dialogue::ScaledRect FromFoot(float up, float width, float height) {
    using dialogue::ScaledValue;
    return dialogue::ScaledRect(dialogue::ScaledRectAlignment::BottomCenter, dialogue::ScaledRectAlignment::BottomCenter,
                                ScaledValue::FromPixelValue(0.0f), ScaledValue::FromPixelValue(-up),
                                ScaledValue::FromPixelValue(width), ScaledValue::FromPixelValue(height));
}

// The legacy GUI dialogue UI: the subtitle lines with the speaker's name at the foot of the
// screen, above them the response menu (a reminder of the line and three buttons), and an alert
// line at the top.
dialogue::UnityDialogueUI* BuildDialogueUI() {
    GameObject* uiObject = GameObject::Create("Dialogue UI");
    uiObject->SetActive(false);  // wakes once its controls are set
    auto* root = Control<dialogue::GUIRoot>("Root", uiObject, dialogue::ScaledRect::wholeScreen);
    auto* panel = Control<dialogue::GUIControl>("Panel", root->gameObject(), dialogue::ScaledRect::wholeScreen);
    auto* ui = uiObject->AddComponent<dialogue::UnityDialogueUI>();
    auto& d = ui->dialogue;
    d.panel = panel;
    for (auto [group, name, line] : {std::tuple{&d.npcSubtitle, "NPC Name", "NPC Line"},
                                     std::tuple{&d.pcSubtitle, "PC Name", "PC Line"}}) {
        group->portraitName = Control<dialogue::GUILabel>(name, panel->gameObject(), FromFoot(70.0f, 800.0f, 24.0f));
        group->line = Control<dialogue::GUILabel>(line, panel->gameObject(), FromFoot(30.0f, 800.0f, 36.0f));
    }
    auto* menu = Control<dialogue::GUIControl>("Menu", panel->gameObject(), dialogue::ScaledRect::wholeScreen);
    d.responseMenu.panel = menu;
    d.responseMenu.subtitleReminder.line =
        Control<dialogue::GUILabel>("Reminder", menu->gameObject(), FromFoot(200.0f, 800.0f, 30.0f));
    for (int i = 0; i < 3; ++i) {
        const std::string name = "Response " + std::to_string(i + 1);
        d.responseMenu.buttons.emplace_back(Control<dialogue::GUIButton>(
            name.c_str(), menu->gameObject(), FromFoot(150.0f - 44.0f * static_cast<float>(i), 420.0f, 36.0f)));
    }
    using dialogue::ScaledValue;
    ui->alert.line = Control<dialogue::GUILabel>(
        "Alert", root->gameObject(),
        dialogue::ScaledRect(dialogue::ScaledRectAlignment::TopCenter, dialogue::ScaledRectAlignment::TopCenter,
                             ScaledValue::FromPixelValue(0.0f), ScaledValue::FromPixelValue(40.0f),
                             ScaledValue::FromPixelValue(600.0f), ScaledValue::FromPixelValue(36.0f)));
    ui->alert.line->gameObject()->SetActive(false);
    uiObject->SetActive(true);
    return ui;
}

}  // namespace

void ConversationZone::OnTriggerEnter(engine::Collider* other) {
    if (running_ || !other) return;
    auto* input = other->GetComponentInParent<fp::fp_FirstPersonInput>();
    if (!input) return;
    Begin(input->transform());
}

// Until the conversation trigger exists, the zone asks the dialogue manager directly.
void ConversationZone::Begin(engine::Transform* player) {
    if (dialogue::DialogueManager::IsConversationActive()) return;
    player_ = player->gameObject();
    player->GetComponent<fp::fp_FirstPersonInput>()->setInputEnabled(false);
    if (log) log->Event("conversation \"" + conversation + "\" starts");
    dialogue::DialogueManager::StartConversation(conversation, player, conversant.get());
    running_ = dialogue::DialogueManager::IsConversationActive();
    if (!running_) End();
}

void ConversationZone::End() {
    running_ = false;
    ++ended_;
    if (player_) player_->GetComponent<fp::fp_FirstPersonInput>()->setInputEnabled(true);
    if (log) log->Event("conversation \"" + conversation + "\" ends");
}

void ConversationZone::Update() {
    if (running_ && !dialogue::DialogueManager::IsConversationActive()) End();
}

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
        dialogue::UnityDialogueUI* ui = BuildDialogueUI();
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
