#pragma once
// The selectors' stage: an 800 x 600 screen, a main camera at the origin looking along +z, the
// dialogue manager with a recording dialogue UI, boxes that may carry a Usable, and an ear that
// notes the use messages it hears.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tests/TestDialogueUI.h"
#include "dialogue/ui/engineui/Usable.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace dialogue::testing {

// Notes every use message with the actor it came with.
class UseEar : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<UseEar, engine::MonoBehaviour>& c) {
        c.method(UseMessage, &UseEar::OnUse);
    }
    void OnUse(engine::Transform* actor) { actors.push_back(actor); }
    std::vector<engine::Transform*> actors;
};

// Notes the targets a selector's events name, in order ("+A" selected, "-A" deselected).
struct EventLog {
    std::vector<std::string> events;
    template <class S>
    void Listen(S& selector) {
        selector.SelectedUsableObject.Add(engine::Delegate<void(Usable*)>::Lambda(
            [this](Usable* u) { events.push_back("+" + (u ? u->gameObject()->name() : std::string("none"))); }));
        selector.DeselectedUsableObject.Add(engine::Delegate<void(Usable*)>::Lambda(
            [this](Usable* u) { events.push_back("-" + (u ? u->gameObject()->name() : std::string("none"))); }));
    }
};

class SelectionFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::Screen::SetResolution(800, 600, false);
        cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->setTag(engine::Camera::kMainCameraTag);
        camera = cameraObject->AddComponent<engine::Camera>();
        {
            engine::LogCapture quiet;
            DialogueManager::Instance();
        }
        ui = engine::GameObject::Create("UI")->AddComponent<TestDialogueUI>();
        DialogueManager::setDialogueUI(ui);
        player = engine::GameObject::Create("Player");
    }

    // A box on the view axis (x = y = 0) at depth z, with a Usable and an ear when usable.
    static engine::GameObject* Box(const std::string& name, float z, bool usable, float maxUseDistance = 5.0f) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->setPosition(engine::Vector3(0, 0, z));
        go->AddComponent<engine::BoxCollider>()->setSize(engine::Vector3(1, 1, 0.2f));
        if (usable) {
            go->AddComponent<Usable>()->maxUseDistance = maxUseDistance;
            go->AddComponent<UseEar>();
        }
        return go;
    }
    // The fixture database, loaded as the default and only database.
    void LoadFixtureDatabase() {
        database = DialogueDatabaseFile::Load(std::filesystem::path(DIALOGUE_TEST_DATA_DIR) / "fixture_database.json");
        ASSERT_TRUE(database);
        DialogueManager::GetDatabaseManager()->setDefaultDatabase(database.get());
        DialogueManager::AddDatabase(database.get());
    }
    static UseEar* Ear(engine::GameObject* go) { return go->GetComponent<UseEar>(); }
    static void Step(int frames = 1) { engine::Runtime::step(frames); }

    engine::GameObject* cameraObject = nullptr;
    engine::Camera* camera = nullptr;
    TestDialogueUI* ui = nullptr;
    engine::GameObject* player = nullptr;
    std::unique_ptr<DialogueDatabase> database;
};

}  // namespace dialogue::testing
