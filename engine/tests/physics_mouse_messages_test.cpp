// The pointer messages: enter, over and exit follow the collider under the mouse; a press goes
// to that object, and the release to the pressed object, as a button only when still over it.

#include <string>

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

// Moves an injected pointer between two boxes and checks which pointer messages each one gets, and
// in what order. PointerLog writes one-off messages into a string, so their order can be compared,
// and counts the messages that repeat each frame. The fixture places the camera and both boxes and
// runs one frame; a test then aims with PointAt, sets buttons, steps and compares the logs.
class PointerLog : public MonoBehaviour {
public:
    static void Describe(reflection::ClassBuilder<PointerLog, MonoBehaviour>&) {}
    std::string log;
    int overs = 0;
    int drags = 0;
    void OnMouseEnter() override { log += "enter "; }
    void OnMouseExit() override { log += "exit "; }
    void OnMouseOver() override { ++overs; }
    void OnMouseDown() override { log += "down "; }
    void OnMouseDrag() override { ++drags; }
    void OnMouseUp() override { log += "up "; }
    void OnMouseUpAsButton() override { log += "button "; }
};

class MouseMessagesTest : public testing::EngineTest {
protected:
    // The base set-up runs first, before any object is created. The closing step lets the scene
    // run a frame before the pointer is aimed.
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<Camera>();
        cam->transform()->setPosition(Vector3(0, 0, -10));
        left = Box("Left", Vector3(-3, 0, 0));
        right = Box("Right", Vector3(3, 0, 0));
        Runtime::step();
    }
    static PointerLog* Box(const char* name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(at);
        go->AddComponent<BoxCollider>();
        return go->AddComponent<PointerLog>();
    }
    // Goes through the main camera's projection, so tests can name a world position whatever the
    // screen size; a camera tagged MainCamera must exist.
    static void PointAt(const Vector3& world) {
        InputInjection::SetMousePosition(Camera::main()->WorldToScreenPoint(world));
    }
    PointerLog* left = nullptr;
    PointerLog* right = nullptr;
};

TEST_F(MouseMessagesTest, EnterOverAndExitFollowTheColliderUnderThePointer) {
    PointAt(Vector3(-3, 0, 0));
    Runtime::step(3);
    EXPECT_EQ(left->log, "enter ");
    // Three frames give three overs, so the frame that sends enter sends an over as well.
    EXPECT_EQ(left->overs, 3);
    PointAt(Vector3(3, 0, 0));
    Runtime::step();
    EXPECT_EQ(left->log, "enter exit ");
    // The frame in which the pointer leaves sends exit but no further over.
    EXPECT_EQ(left->overs, 3);
    EXPECT_EQ(right->log, "enter ");
    InputInjection::SetMousePosition(Vector3(0, 0, 0));  // a corner: nothing there
    Runtime::step();
    EXPECT_EQ(right->log, "enter exit ");
}

TEST_F(MouseMessagesTest, TheReleaseGoesToThePressedObjectAndCountsAsAButtonOnlyOverIt) {
    struct Case {
        const char* name;
        Vector3 releaseAt;
        const char* pressedLog;
        const char* otherLog;
    };
    const Case cases[] = {
        {"released over it", Vector3(-3, 0, 0), "enter down up button ", ""},
        {"dragged off", Vector3(3, 0, 0), "enter down exit up ", "enter "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Both cases share one scene. Parking the pointer in the corner for a frame ends any hover
        // left by the case before, and the logs are cleared only after that exit has been written.
        InputInjection::SetMousePosition(Vector3(0, 0, 0));
        Runtime::step();
        left->log.clear();
        right->log.clear();
        left->drags = 0;
        PointAt(Vector3(-3, 0, 0));
        InputInjection::PressMouseButton(0);
        Runtime::step();
        PointAt(c.releaseAt);
        Runtime::step(2);  // held: drags, wherever the pointer is
        InputInjection::ReleaseMouseButton(0);
        Runtime::step();
        EXPECT_EQ(left->log, c.pressedLog);
        EXPECT_EQ(right->log, c.otherLog);
        // Of the four frames since the clear, only the two held ones count: neither the press
        // frame nor the release frame adds a drag.
        EXPECT_EQ(left->drags, 2);
    }
}

TEST_F(MouseMessagesTest, APressOverNothingSendsNoRelease) {
    InputInjection::SetMousePosition(Vector3(0, 0, 0));
    InputInjection::PressMouseButton(0);
    Runtime::step();
    PointAt(Vector3(-3, 0, 0));
    // The pointer reaches Left in the same frame as the release. Left gets its enter, but no up,
    // as the press did not land on it.
    InputInjection::ReleaseMouseButton(0);
    Runtime::step();
    EXPECT_EQ(left->log, "enter ");
    EXPECT_EQ(left->drags, 0);
}

}  // namespace
}  // namespace engine
