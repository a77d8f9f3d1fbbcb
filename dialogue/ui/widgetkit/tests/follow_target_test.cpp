// The widget-kit follow target: a kit element kept over a point above a 3D target, through the
// game camera and the UI camera.

#include <gtest/gtest.h>

#include "dialogue/ui/widgetkit/NGUIFollowTarget.h"
#include "dialogue/ui/widgetkit/tests/WidgetKitUIFixture.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"

namespace dialogue {
namespace {

using engine::Runtime;
using engine::Vector3;

// Checks that the follow component puts a UI element where a point above a 3D character appears on
// screen. The fixture sets up two cameras that share no layer: the UI camera draws only UILayer
// and the tagged main camera draws everything else. Follow attaches the component and runs a
// frame. Expected repeats the projection independently, so a test can compare the two results. The
// element and the character are fixture state that each test changes.
constexpr int UILayer = 5;

class WidgetKitFollowTarget : public testing::WidgetKitUIFixture {
protected:
    void SetUp() override {
        WidgetKitUIFixture::SetUp();
        camera->setCullingMask(1 << UILayer);
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->setTag("MainCamera");
        cameraObject->transform()->setPosition(Vector3(0.0f, 0.0f, -10.0f));
        game = cameraObject->AddComponent<engine::Camera>();
        game->setCullingMask(~(1 << UILayer));
        character = engine::GameObject::Create("Guard");
        element = Child("Name Plate");
        element->setLayer(UILayer);
        // An off-centre start, so a test can tell an element that was never moved from one placed
        // at the origin.
        element->transform()->setLocalPosition(Vector3(11.0f, 22.0f, 0.0f));
    }

    NGUIFollowTarget* Follow(float height) {
        // The element is inactive while the component is added, so target and height are set
        // before it first becomes active.
        element->SetActive(false);
        auto* follow = element->AddComponent<NGUIFollowTarget>();
        follow->target = engine::Ref<engine::Transform>(character->transform());
        follow->height = height;
        element->SetActive(true);
        Runtime::step();
        return follow;
    }

    // Where the element belongs for a world point: its x and y on the UI camera's plane.
    Vector3 Expected(Vector3 world) const {
        // The viewport position is the common ground between the cameras: world to viewport
        // through the game camera, then viewport to world through the UI camera, then into the
        // root's local space.
        const Vector3 p = camera->ViewportToWorldPoint(game->WorldToViewportPoint(world));
        Vector3 local = root->transform()->InverseTransformPoint(p);
        local.z = 0.0f;
        return local;
    }

    engine::Camera* game = nullptr;
    engine::GameObject* character = nullptr;
    engine::GameObject* element = nullptr;
};

TEST_F(WidgetKitFollowTarget, TheHeightComesFromTheFieldTheControllerOrTheCapsule) {
    struct Case {
        const char* name;
        float height;
        bool controller, capsule;
        float expected;
    };
    // Each row adds a competing source to show the order: 1.5 beats the controller, the
    // controller's 2.0 beats the capsule's 1.0, and a height of -1 with no collider gives 0.
    const Case cases[] = {
        {"the field", 1.5f, true, false, 1.5f},
        {"the character controller", 0.0f, true, true, 2.0f},
        {"the capsule", 0.0f, false, true, 1.0f},
        {"nothing", -1.0f, false, false, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        character = engine::GameObject::Create(c.name);
        if (c.controller) character->AddComponent<engine::CharacterController>();
        if (c.capsule) character->AddComponent<engine::CapsuleCollider>()->setHeight(1.0f);
        NGUIFollowTarget* follow = Follow(c.height);
        EXPECT_EQ(follow->offset, Vector3(0.0f, c.expected, 0.0f));
        EXPECT_TRUE(follow->isVisible());
        EXPECT_EQ(follow->worldPosition(), Vector3(0.0f, c.expected, 0.0f));
        const Vector3 expected = Expected(follow->worldPosition());
        EXPECT_NEAR(element->transform()->localPosition().x, expected.x, 0.01f);
        EXPECT_NEAR(element->transform()->localPosition().y, expected.y, 0.01f);
        EXPECT_EQ(element->transform()->localPosition().z, 0.0f);
        // All cases share one element, so the old component must go at once or it would keep
        // placing the element alongside the next one.
        engine::Object::DestroyImmediate(follow);
    }
}

TEST_F(WidgetKitFollowTarget, BehindTheCameraTheElementStaysAndIsNotVisible) {
    character->AddComponent<engine::CharacterController>();
    NGUIFollowTarget* follow = Follow(0.0f);
    const Vector3 placed = element->transform()->localPosition();
    EXPECT_GT(placed.y, 0.0f) << "two units above the origin sit above the screen's centre";
    // The camera stands at z -10 and looks towards the origin, so z -20 is behind it. The world
    // position still follows, to (3, 2, -20), while the element keeps its last place.
    character->transform()->setPosition(Vector3(3.0f, 0.0f, -20.0f));
    Runtime::step();
    EXPECT_FALSE(follow->isVisible());
    EXPECT_EQ(follow->worldPosition(), Vector3(3.0f, 2.0f, -20.0f));
    EXPECT_EQ(element->transform()->localPosition(), placed);
}

TEST_F(WidgetKitFollowTarget, WithoutATargetItDisablesItselfWithAnError) {
    engine::LogCapture log;
    element->SetActive(false);
    auto* follow = element->AddComponent<NGUIFollowTarget>();
    element->SetActive(true);
    Runtime::step(2);
    EXPECT_FALSE(follow->enabled());
    EXPECT_TRUE(log.contains(engine::LogType::Error, "Name Plate"));
    // Still the position from SetUp: the component switched itself off without moving the element.
    EXPECT_EQ(element->transform()->localPosition(), Vector3(11.0f, 22.0f, 0.0f));
}

}  // namespace
}  // namespace dialogue
