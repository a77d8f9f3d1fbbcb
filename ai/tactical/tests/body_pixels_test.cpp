// The body model as drawn: seen from above, offscreen, it stands where the agent is and turns to
// face a target off to its side. Skipped, with the reason, where no OpenGL context can be had.

#include <vector>

#include <gtest/gtest.h>

#include "ai/tactical/AgentAnimationDriver.h"
#include "ai/tactical/tests/TacticalFakes.h"
#include "engine/device/Screen.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"

namespace ai::testing {
namespace {

using engine::Vector3;

// Square, so one scale serves both axes: 64 pixels across 16 m make 0.25 m per pixel.
constexpr int kWidth = 64, kHeight = 64;
// Metres from the centre of the picture to its edges.
constexpr float kHalfView = 8.0f;

class BodyPixelsTest : public TacticalTest {
protected:
    void SetUp() override {
        TacticalTest::SetUp();
        // The skip returns from SetUp at once and the test body does not run. TearDown still does,
        // so its Disable is also called when offscreen drawing was not enabled.
        if (!engine::gl::Rendering::EnableOffscreen())
            GTEST_SKIP() << "no offscreen OpenGL: " << engine::gl::Rendering::whyOff();
        engine::Screen::SetResolution(kWidth, kHeight, false);
        engine::GameObject* eye = engine::GameObject::Create("overhead");
        // Looks straight down from 20 m, so world x runs to the right of the picture and world z
        // up it.
        eye->transform()->SetPositionAndRotation(Vector3(0, 20, 0), engine::Quaternion::Euler(90, 0, 0));
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->setClearFlags(engine::CameraClearFlags::SolidColor);
        camera->setBackgroundColor(engine::Color::black);
        // Without perspective the slab measures the same at the centre and off to the side,
        // whatever its height. The size is half the picture's height in metres.
        camera->setOrthographic(true);
        camera->setOrthographicSize(kHalfView);
    }
    void TearDown() override {
        engine::gl::Rendering::Disable();
        TacticalTest::TearDown();
    }

    // The red pixels' bounds, in metres of the ground (x to the right, z up the picture).
    struct Extent {
        int count = 0;
        // Starts inside out, so the first red pixel sets all four bounds. With no red pixel the
        // bounds mean nothing; check count first.
        float minX = 1e9f, maxX = -1e9f, minZ = 1e9f, maxZ = -1e9f;
        // Measured between pixel centres, so about one pixel short: a 1 m slab gives about 0.75
        // and a 4 m one about 3.75.
        float width() const { return maxX - minX; }
        float depth() const { return maxZ - minZ; }
        float centreX() const { return (minX + maxX) / 2; }
    };
    static Extent RedExtent() {
        // With no render texture active, ReadPixels takes the screen's own picture.
        engine::RenderTexture::setActive(nullptr);
        engine::Texture2D* t = engine::Texture2D::Create(kWidth, kHeight, engine::TextureFormat::RGBA32, false);
        t->ReadPixels(engine::Rect(0, 0, kWidth, kHeight), 0, 0);
        const std::vector<engine::Color> pixels = t->GetPixels();
        Extent e;
        const float metresPerPixel = 2 * kHalfView / kWidth;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const engine::Color c = pixels[static_cast<std::size_t>(y * kWidth + x)];
                // Black fails on red, and white or grey fails on one of the two limits, so only
                // the slab is counted.
                if (c.r < 0.5f || c.g > 0.3f) continue;
                // The half pixel aims at the pixel's centre: x = 0 gives -7.875 m and x = 63 gives
                // 7.875 m.
                const float wx = (x + 0.5f) * metresPerPixel - kHalfView;
                const float wz = (y + 0.5f) * metresPerPixel - kHalfView;
                ++e.count;
                e.minX = std::min(e.minX, wx);
                e.maxX = std::max(e.maxX, wx);
                e.minZ = std::min(e.minZ, wz);
                e.maxZ = std::max(e.maxZ, wz);
            }
        return e;
    }
};

TEST_F(BodyPixelsTest, TheDrawnBodyFollowsTheAgentAndTurnsToAFarOffTarget) {
    Soldier s = MakeSoldier();
    AgentAnimationDriver* driver = GiveBody(s);
    // A red slab, long along its facing: 1 m wide, 4 m long.
    engine::GameObject* slab = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    // Unlit, so the colour read back does not depend on lights in the scene.
    engine::Material* red = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
    red->setColor(engine::Color::red);
    slab->GetComponent<engine::MeshRenderer>()->setSharedMaterial(red);
    // Hangs from the body, not the root, so the picture shows what the driver does with the model.
    slab->transform()->SetParent(driver->Body);
    slab->transform()->setLocalScale(Vector3(1, 1, 4));
    Wake(s);
    engine::Runtime::step();
    Extent calm = RedExtent();
    ASSERT_GT(calm.count, 0);
    EXPECT_NEAR(calm.centreX(), 0.0f, 0.5f);
    EXPECT_GT(calm.depth(), 3 * calm.width()) << "facing up the picture, as the root does";

    s.object->transform()->setPosition(Vector3(4, 0, 0));
    engine::Runtime::step();
    // Half a metre is two pixels of tolerance.
    EXPECT_NEAR(RedExtent().centreX(), 4.0f, 0.5f) << "the body stands where the agent went";

    s.core->Alert();
    s.core->SetTarget(MakePoint(Vector3(20, 0, 0), "enemy"), nullptr);  // 90 degrees to the right
    // Time for the driver to finish the quarter turn.
    engine::Runtime::runFor(3.0f);
    Extent turned = RedExtent();
    // The long side now lies along x, so width and depth have changed places. Centred at x = 4,
    // the slab reaches from 2 to 6, still within the 8 m half view.
    EXPECT_GT(turned.width(), 3 * turned.depth()) << "turned to face the target";
    EXPECT_NEAR(turned.centreX(), 4.0f, 0.5f);
}

}  // namespace
}  // namespace ai::testing
