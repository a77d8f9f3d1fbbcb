#pragma once
// A touch UI on a 1334 x 750 screen: the mobile input manager, and a manager root with an
// orthographic UI camera (size 1) at (0, 0, -10), kept inactive until Start so that controls can
// be added below it first.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "player/input/fp_InputManager.h"
#include "player/input/fp_MobileInputManager.h"
#include "player/touch/fp_TouchCameraSortMode.h"
#include "player/touch/fp_TouchUIManager.h"

namespace fp::testing {

class TouchFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fp_InputManager::AddEngineLookAxes();
        engine::Screen::SetResolution(1334, 750, false);
        engine::GameObject::Create("Mobile")->AddComponent<fp_MobileInputManager>();
        ui = engine::GameObject::Create("TouchUI");
        ui->SetActive(false);
        manager = ui->AddComponent<fp_TouchUIManager>();
        engine::GameObject* eye = Child(ui, "UICamera", engine::Vector3(0, 0, -10));
        camera = eye->AddComponent<engine::Camera>();
        camera->setOrthographic(true);
        camera->setOrthographicSize(1.0f);
        eye->AddComponent<fp_TouchCameraSortMode>();
    }
    static engine::GameObject* Child(engine::GameObject* parent, const char* name, engine::Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->transform()->SetParent(parent->transform());
        go->transform()->setPosition(at);
        return go;
    }
    void Start() {
        ui->SetActive(true);
        engine::Runtime::step();
    }
    // The screen point of a point of the UI plane.
    static engine::Vector2 Screen(engine::Vector3 at) {
        return engine::Vector2(667.0f + at.x / (1334.0f / 750.0f) * 667.0f, 375.0f + at.y * 375.0f);
    }

    engine::GameObject* ui = nullptr;
    fp_TouchUIManager* manager = nullptr;
    engine::Camera* camera = nullptr;
};

}  // namespace fp::testing
