// The movement stick on a phone's screens: pinned to the bottom-left corner, pushed to its rim from
// several landing points it reads full at every resolution, and a screen turned with the thumb on
// it re-places the layout without a jump in the reading.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/input/InputInjection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "player/input/fp_InputManager.h"
#include "player/touch/fp_TouchJoystick.h"
#include "player/touch/fp_TouchScreenAnchor.h"
#include "player/touch/tests/TouchFixture.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::InputInjection;
using engine::Runtime;
using engine::Vector2;
using engine::Vector3;

struct Resolution {
    int width, height;
};

std::string Name(const ::testing::TestParamInfo<Resolution>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
}

class StickScreenTest : public testing::TouchFixture, public ::testing::WithParamInterface<Resolution> {
protected:
    // A stick 0.7 up and right of the bottom-left corner: a 1.2 hit area and a small knob (scale
    // 0.5, unit collider) whose drag bounds reach 0.25 from the base.
    void SetUp() override {
        TouchFixture::SetUp();
        engine::Screen::SetResolution(GetParam().width, GetParam().height, false);
        GameObject* corner = Child(ui, "Corner", Vector3::zero);
        anchor = corner->AddComponent<fp_TouchScreenAnchor>();
        anchor->Anchor = fp_TouchScreenAnchor::BottomLeft;
        GameObject* go = Child(corner, "Joystick", Vector3(0.7f, 0.7f, 0));
        go->AddComponent<engine::BoxCollider>()->setSize(Vector3(1.2f, 1.2f, 0.1f));
        GameObject* base = Child(go, "Base", Vector3(0.7f, 0.7f, 0));
        GameObject* knob = Child(base, "Knob", Vector3(0.7f, 0.7f, 0));
        knob->transform()->setLocalScale(Vector3(0.5f, 0.5f, 1));
        knob->AddComponent<engine::BoxCollider>();
        Child(go, "Background", Vector3(0.7f, 0.7f, 0));
        stick = go->AddComponent<fp_TouchJoystick>();
        stick->Knob = knob->transform();
        stick->Background = go->transform()->Find("Background");
        Start();
    }
    // A point `offset` from the corner as the screen's pixels.
    Vector2 Pixel(Vector2 offset) const {
        const Vector3 corner = anchor->transform()->position();
        const Vector3 p = camera->WorldToScreenPoint(corner + Vector3(offset.x, offset.y, 0));
        return Vector2(p.x, p.y);
    }
    Vector2 Reading() const {
        return Vector2(fp_InputManager::GetAxisRaw("MoveHorizontal"), fp_InputManager::GetAxisRaw("MoveVertical"));
    }

    fp_TouchScreenAnchor* anchor = nullptr;
    fp_TouchJoystick* stick = nullptr;
};

TEST_P(StickScreenTest, APushToTheRimReadsFullWhereverTheThumbLands) {
    const Vector2 landings[] = {{0.4f, 0.4f}, {0.7f, 0.7f}, {0.5f, 1.0f}, {0.8f, 0.45f}};
    const Vector2 pushes[] = {{0.3f, 0}, {-0.3f, 0}, {0, 0.3f}, {0, -0.3f}};  // past the rim (0.25)
    int finger = 1;
    for (const Vector2& land : landings)
        for (const Vector2& push : pushes) {
            SCOPED_TRACE(::testing::Message() << "landing (" << land.x << ", " << land.y << ") push (" << push.x
                                              << ", " << push.y << ")");
            InputInjection::BeginTouch(finger, Pixel(land));
            Runtime::step();
            InputInjection::MoveTouch(finger, Pixel(land + push));
            Runtime::step();
            const Vector2 read = Reading();
            EXPECT_NEAR(read.x, push.x > 0 ? 1.0f : push.x < 0 ? -1.0f : 0.0f, 0.02f);
            EXPECT_NEAR(read.y, push.y > 0 ? 1.0f : push.y < 0 ? -1.0f : 0.0f, 0.02f);
            InputInjection::EndTouch(finger++);
            Runtime::step(30);
        }
}

TEST_P(StickScreenTest, TurningTheScreenWithTheThumbDownKeepsTheReadingAndReplacesTheCorner) {
    const Vector2 land(0.7f, 0.7f), held(0.8f, 0.76f);  // a part push: raw (0.5, 0.3)
    InputInjection::BeginTouch(1, Pixel(land));
    Runtime::step();
    InputInjection::MoveTouch(1, Pixel(held));
    Runtime::step();
    Vector2 last = Reading();
    ASSERT_GT(last.x, 0.2f);
    const Vector2 finger = Pixel(held);

    const int w = GetParam().height, h = GetParam().width;
    engine::Screen::SetResolution(w, h, false);
    for (int frame = 0; frame < 4; ++frame) {
        // The thumb rests, then creeps by a pixel a frame.
        if (frame >= 2) InputInjection::MoveTouch(1, finger + Vector2(static_cast<float>(frame - 1), 0));
        Runtime::step();
        const Vector2 read = Reading();
        EXPECT_LE(std::abs(read.x - last.x), 0.05f) << "frame " << frame;
        EXPECT_LE(std::abs(read.y - last.y), 0.05f) << "frame " << frame;
        last = read;
    }
    // The corner is the turned screen's, and the stick's rest place is on it.
    const float halfWidth = static_cast<float>(w) / static_cast<float>(h);
    EXPECT_NEAR(anchor->transform()->position().x, -halfWidth, 1e-3f);
    EXPECT_NEAR(anchor->transform()->position().y, -1.0f, 1e-3f);
    EXPECT_LT(stick->transform()->position().x, halfWidth);
    EXPECT_GT(stick->transform()->position().x, -halfWidth);
    InputInjection::EndTouch(1);
    Runtime::step(30);

    // A fresh push on the turned screen reads full again.
    InputInjection::BeginTouch(2, Pixel(Vector2(0.4f, 0.4f)));
    Runtime::step();
    InputInjection::MoveTouch(2, Pixel(Vector2(0.4f, 0.7f)));
    Runtime::step();
    EXPECT_NEAR(Reading().y, 1.0f, 0.02f);
    EXPECT_NEAR(Reading().x, 0.0f, 0.02f);
    InputInjection::EndTouch(2);
    Runtime::step();
}

INSTANTIATE_TEST_SUITE_P(Phones, StickScreenTest,
                         ::testing::Values(Resolution{1920, 1080}, Resolution{1280, 720}, Resolution{720, 1280}), Name);

}  // namespace
}  // namespace fp
