#pragma once
// Shared by the immediate-mode GUI tests: a behaviour whose OnGUI runs a test's lambda, and a
// person's mouse and keyboard through the input injection (GUI coordinates: from the top left).

#include <functional>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/device/Screen.h"
#include "engine/gui/Event.h"
#include "engine/gui/GUIHooks.h"
#include "engine/input/InputInjection.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine::testing {

class GUIScript : public MonoBehaviour {
public:
    std::function<void()> draw;
    void OnGUI() override {
        if (draw) draw();
    }
};

class GUITest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        detail::EnsureGUIHooks();
        Screen::SetResolution(800, 600, true);
    }

    GUIScript* Script(std::function<void()> draw) {
        auto* s = GameObject::Create("gui")->AddComponent<GUIScript>();
        s->draw = std::move(draw);
        return s;
    }

    static Vector3 ScreenPoint(Vector2 gui) { return {gui.x, static_cast<float>(Screen::height()) - gui.y, 0.0f}; }
    static void MoveTo(Vector2 gui) { InputInjection::SetMousePosition(ScreenPoint(gui)); }
    // Press in one frame, release in the next.
    static void Click(Vector2 gui) {
        MoveTo(gui);
        InputInjection::PressMouseButton(0);
        Runtime::step();
        InputInjection::ReleaseMouseButton(0);
        Runtime::step();
    }
    static void Tap(KeyCode key) {
        InputInjection::TapKey(key);
        Runtime::step();
    }
    static void Type(std::string_view text) {
        InputInjection::TypeText(text);
        Runtime::step();
    }
};

}  // namespace engine::testing
