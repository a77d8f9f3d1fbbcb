#pragma once
// Shared by the widget kit tests: an 800 x 600 screen seen by an orthographic event camera at
// one world unit per pixel, the world origin at the screen's centre; and builders for widgets
// that take events.

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/input/InputInjection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "engine/widgetkit/NGUITools.h"
#include "engine/widgetkit/UICamera.h"
#include "engine/widgetkit/UIRoot.h"
#include "engine/widgetkit/UISprite.h"

namespace engine::testing {

class WidgetKitTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Screen::SetResolution(800, 600, true);
        root = GameObject::Create("UI Root");
        root->AddComponent<UIRoot>();
        GameObject* camObject = GameObject::Create("UI Camera");
        camObject->transform()->SetParent(root->transform(), false);
        camObject->transform()->setLocalPosition(Vector3(0.0f, 0.0f, -100.0f));
        camera = camObject->AddComponent<Camera>();
        camera->setOrthographic(true);
        camera->setOrthographicSize(300.0f);
        uiCamera = camObject->AddComponent<UICamera>();
    }

    // A sprite under `parent` (the root by default) at a local position, `w` x `h` pixels, with a
    // collider so that the event camera hits it.
    UISprite* Clickable(const std::string& name, Vector3 position, int w, int h, GameObject* parent = nullptr) {
        GameObject* go = NGUITools::AddChild(parent != nullptr ? parent : root);
        go->setName(name);
        go->transform()->setLocalPosition(position);
        UISprite* sprite = go->AddComponent<UISprite>();
        sprite->setWidth(w);
        sprite->setHeight(h);
        NGUITools::AddWidgetCollider(go);
        return sprite;
    }

    // Screen point of a world point on the widget plane.
    static Vector3 ScreenOf(Vector3 world) { return Vector3(world.x + 400.0f, world.y + 300.0f, 0.0f); }

    // A left click at a screen point: press in one frame, release in the next.
    static void Click(Vector3 screen) {
        InputInjection::SetMousePosition(screen);
        InputInjection::PressMouseButton(0);
        Runtime::step();
        InputInjection::ReleaseMouseButton(0);
        Runtime::step();
    }

    GameObject* root = nullptr;
    Camera* camera = nullptr;
    UICamera* uiCamera = nullptr;
};

}  // namespace engine::testing
