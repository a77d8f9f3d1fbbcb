#pragma once
// A legacy GUI tree built in code under a GUIRoot, on a 1024x768 screen and the dialogue clock
// set by hand, with a person's mouse and keyboard through the input injection.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/ui/legacy/GUIRoot.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUIHooks.h"
#include "engine/input/InputInjection.h"
#include "engine/render/Camera.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace dialogue::testing {

// Takes what buttons send: a button, a text, or nothing.
class ClickReceiver : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ClickReceiver, engine::MonoBehaviour>& c) {
        c.method("OnClick", &ClickReceiver::OnClick);
        c.method("OnPick", &ClickReceiver::OnPick);
    }
    void OnClick(engine::Object* sender) { senders.push_back(sender); }
    void OnPick(std::string value) { picks.push_back(std::move(value)); }

    std::vector<engine::Object*> senders;
    std::vector<std::string> picks;
};

class LegacyGUITest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::detail::EnsureGUIHooks();
        engine::Screen::SetResolution(1024, 768, true);
        DialogueTime::setMode(TimeMode::Custom);
        root = engine::GameObject::Create("Root")->AddComponent<GUIRoot>();
    }

    // A control on a new object under `parent` (the root when none).
    template <class T>
    T* Add(const char* name, ScaledRect rect, engine::GameObject* parent = nullptr) {
        auto* go = engine::GameObject::Create(name);
        go->transform()->SetParent((parent ? parent : root->gameObject())->transform(), false);
        T* control = go->AddComponent<T>();
        control->scaledRect = rect;
        return control;
    }

    static ScaledRect Pixels(float x, float y, float w, float h) {
        return ScaledRect(ScaledRectAlignment::TopLeft, ScaledRectAlignment::TopLeft, ScaledValue::FromPixelValue(x),
                          ScaledValue::FromPixelValue(y), ScaledValue::FromPixelValue(w),
                          ScaledValue::FromPixelValue(h));
    }

    // Sets the dialogue clock, then runs a frame.
    static void At(float seconds) {
        DialogueTime::setTime(seconds);
        engine::Runtime::step();
    }

    // Sounds of the controls play through the main camera.
    static void AddMainCamera() {
        auto* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->setTag(engine::Camera::kMainCameraTag);
        cameraObject->AddComponent<engine::Camera>();
    }

    static void MoveMouseTo(engine::Vector2 gui) {
        engine::InputInjection::SetMousePosition(
            {gui.x, static_cast<float>(engine::Screen::height()) - gui.y, 0.0f});
    }

    GUIRoot* root = nullptr;
};

}  // namespace dialogue::testing
