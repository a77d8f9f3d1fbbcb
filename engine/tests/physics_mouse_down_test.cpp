// The mouse-press message: button 0 going down sends OnMouseDown to the object of the first
// collider under the pointer, seen from the main camera.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/input/InputInjection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// Injects mouse presses and counts which objects hear of them. Box gives each object a collider
// and a PressCounter, and the test reads the counters after stepping the runtime. Injected input
// is seen by the next Runtime::step, so each press is followed by a step before its check.
class PressCounter : public MonoBehaviour {
public:
    static void Describe(reflection::ClassBuilder<PressCounter, MonoBehaviour>&) {}
    int presses = 0;
    // Stays at -1 until a press arrives, so no press can't be mistaken for a press before the
    // first Update, which would store 0.
    int updatesBeforePress = -1;
    int updates = 0;
    void OnMouseDown() override {
        ++presses;
        updatesBeforePress = updates;
    }
    void Update() override { ++updates; }
};

class MouseDownTest : public testing::EngineTest {};

PressCounter* Box(const char* name, Vector3 at) {
    GameObject* go = GameObject::Create(name);
    go->transform()->setPosition(at);
    go->AddComponent<BoxCollider>();
    return go->AddComponent<PressCounter>();
}

TEST_F(MouseDownTest, APressReachesTheFirstColliderUnderThePointerOnlyWhenButtonZeroGoesDown) {
    GameObject* cam = GameObject::Create("Main Camera");
    cam->setTag("MainCamera");
    cam->AddComponent<Camera>();
    cam->transform()->setPosition(Vector3(0, 0, -10));
    // From the camera at z = -10 the centre ray runs along the z axis, meeting Front at 0 and then
    // Behind at 5; Aside at x = 8 is off it.
    PressCounter* front = Box("Front", Vector3(0, 0, 0));
    PressCounter* behind = Box("Behind", Vector3(0, 0, 5));
    PressCounter* aside = Box("Aside", Vector3(8, 0, 0));
    Runtime::step();
    const Vector3 centre(Screen::width() / 2.0f, Screen::height() / 2.0f, 0);

    InputInjection::SetMousePosition(centre);
    InputInjection::PressMouseButton(1);
    Runtime::step();
    EXPECT_EQ(front->presses, 0);
    InputInjection::ReleaseMouseButton(1);

    // Read before the press, since step(3) goes on to run three more Updates.
    const int updates = front->updates;
    InputInjection::PressMouseButton(0);
    Runtime::step(3);  // held: one press only
    EXPECT_EQ(front->presses, 1);
    EXPECT_EQ(front->updatesBeforePress, updates);  // before that frame's Update
    EXPECT_EQ(behind->presses, 0);
    EXPECT_EQ(aside->presses, 0);
    InputInjection::ReleaseMouseButton(0);
    Runtime::step();

    InputInjection::SetMousePosition(Vector3(0, 0, 0));  // the corner: nothing there
    InputInjection::PressMouseButton(0);
    Runtime::step();
    InputInjection::ReleaseMouseButton(0);
    // The total is still the one press made at the centre, so the corner press reached none of the
    // three.
    EXPECT_EQ(front->presses + behind->presses + aside->presses, 1);
}

}  // namespace
}  // namespace engine
