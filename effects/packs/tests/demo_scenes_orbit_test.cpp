// The orbit routine shared by both orbit cameras, the UI scale and the frame counters.

#include <gtest/gtest.h>

#include "effects/packs/DemoSceneScripts.h"
#include "effects/packs/SceneTexts.h"
#include "effects/packs/tests/pack_fixture.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputInjection.h"
#include "engine/runtime/Runtime.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::Vector3;
using testing::Frames;
using testing::PackTest;

// The scale never drops below 1: 150 / 200 would be 0.75 but gives 1, while 326 / 200 = 1.63 and
// 400 / 200 = 2 are used as they are.
TEST_F(PackTest, TheUiScaleIsOneBelow200DpiAndDpiOver200Above) {
    for (auto [dpi, s] : {std::pair{150.0f, 1.0f}, std::pair{326.0f, 1.63f}, std::pair{400.0f, 2.0f}}) {
        engine::Screen::setDpi(dpi);
        EXPECT_FLOAT_EQ(DemoUiScale(), s) << dpi;
    }
}

// At 100 dpi the UI scale is 1, which fixes the size of the menu area. Both cameras get the same
// target and input, and their yaw must agree at each stage because they share the orbit routine.
TEST_F(PackTest, BothOrbitCamerasOrbitOnADragButNotInsideTheMenuArea) {
    engine::Screen::SetResolution(800, 600, false);
    engine::Screen::setDpi(100);
    GameObject* target = GameObject::Create("Target");
    GameObject* a = GameObject::Create("Cam A");
    auto* smooth = a->AddComponent<SmoothMouseOrbit>();
    smooth->target = engine::Ref<GameObject>(target);
    GameObject* b = GameObject::Create("Cam B");
    auto* orbit = b->AddComponent<OrbitCamera>();
    orbit->target = engine::Ref<engine::Transform>(target->transform());
    Frames(1, 0.02f);
    // Placed at the distance as soon as there is a target.
    EXPECT_NEAR(a->transform()->position().z, -10.0f, 1e-4f);
    EXPECT_NEAR(b->transform()->position().z, -10.0f, 1e-4f);

    engine::InputInjection::SetMousePosition(Vector3(100, 500, 0));  // 100 from the top: the menu
    // The pointer gets a frame at its new place before the button goes down, so the press clearly
    // begins inside the menu area. The axis moves as in a real drag, yet neither yaw nor the
    // cursor lock may change.
    Frames(1, 0.02f);
    engine::InputInjection::PressMouseButton(0);
    engine::InputInjection::SetAxisRaw(SceneTexts::MouseXAxis, 1.0f);
    Frames(1, 0.02f);
    EXPECT_FLOAT_EQ(smooth->orbit().yaw, 0.0f);
    EXPECT_FLOAT_EQ(orbit->orbit().yaw, 0.0f);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);

    engine::InputInjection::ReleaseMouseButton(0);
    engine::InputInjection::SetAxisRaw(SceneTexts::MouseXAxis, 0.0f);
    engine::InputInjection::SetMousePosition(Vector3(500, 300, 0));
    // A frame with the button up ends the first press; the next one then starts as a new drag,
    // outside the menu.
    Frames(1, 0.02f);
    engine::InputInjection::PressMouseButton(0);
    engine::InputInjection::SetAxisRaw(SceneTexts::MouseXAxis, 1.0f);
    Frames(1, 0.02f);
    EXPECT_FLOAT_EQ(smooth->orbit().yaw, 5.0f);  // 1 × 250 × 0.02
    EXPECT_FLOAT_EQ(orbit->orbit().yaw, 5.0f);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
    engine::InputInjection::ReleaseMouseButton(0);
    engine::InputInjection::SetAxisRaw(SceneTexts::MouseXAxis, 0.0f);
    // The lock is released by the cameras' own update, so it takes a frame after the button is let
    // go.
    Frames(1, 0.02f);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
}

TEST_F(PackTest, TheHalfSecondLabelShowsAnEvenRateAndTheSecondCounterTheFramesOfASecond) {
    GameObject* go = GameObject::Create("Labels");
    auto* half = go->AddComponent<FrameRateLabel>();
    auto* full = go->AddComponent<FpsCounter>();
    // One frame to start, then three seconds. 1/32 has an exact binary form, so the summed times
    // hit the half and full seconds without rounding, and no frame slips into the neighbouring
    // interval.
    Frames(1 + 32 * 3, 1.0f / 32.0f);
    EXPECT_EQ(half->text(), std::string(SceneTexts::FpsCaption) + "32");  // 16 frames a half second, doubled
    EXPECT_EQ(full->text(), std::string(SceneTexts::FpsCaption) + "32");
}

}  // namespace
}  // namespace effects
