// What a bolt looks like, offscreen on Mesa's software rasteriser: the trunk inside its time
// window, its glow beside it, and the strike's light on the ground. Skipped, with the reason,
// where no OpenGL context can be had.

#include <gtest/gtest.h>

#include "effects/lightning/tests/lightning_fixture.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Primitives.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Time.h"

namespace effects {
namespace {

using engine::Color;
using engine::Runtime;
using engine::Vector3;
using testing::LightningTest;

// The bolt tests sample the middle row, 48, and the rows 20 above and below it, so a smaller frame
// must still contain all three.
constexpr int kWidth = 128, kHeight = 96;

class LightningPixelsTest : public LightningTest {
protected:
    // GTEST_SKIP returns from here, so Scene() runs only with a context. googletest still calls
    // TearDown() after a skip, so Disable() also runs when EnableOffscreen() returned false.
    void SetUp() override {
        LightningTest::SetUp();
        if (!engine::gl::Rendering::EnableOffscreen())
            GTEST_SKIP() << "no offscreen OpenGL: " << engine::gl::Rendering::whyOff();
        Scene();
    }
    void TearDown() override {
        engine::gl::Rendering::Disable();
        LightningTest::TearDown();
    }

    // A dark frame seen from 10 units in front of the origin.
    static void Scene() {
        engine::Screen::SetResolution(kWidth, kHeight, false);
        engine::RenderSettings::setAmbientLight(Color::black);
        engine::GameObject* eye = engine::GameObject::Create("Eye");
        eye->setTag("MainCamera");
        eye->transform()->setPosition(Vector3(0, 0, -10));
        auto* camera = eye->AddComponent<engine::Camera>();
        camera->setClearFlags(engine::CameraClearFlags::SolidColor);
        camera->setBackgroundColor(Color::black);
    }

    // Draws nothing itself: it copies what earlier steps left on the screen, so the runtime must
    // be stepped first. With no render texture active, the read is not taken from one.
    static std::vector<Color> Frame() {
        engine::RenderTexture::setActive(nullptr);
        engine::Texture2D* t = engine::Texture2D::Create(kWidth, kHeight, engine::TextureFormat::RGBA32, false);
        t->ReadPixels(engine::Rect(0, 0, kWidth, kHeight), 0, 0);
        return t->GetPixels();
    }
    // Sum of the three colour channels, from 0 for black to 3 for full white. Pixels lie row by
    // row, so (64, 48) is index 48 * 128 + 64 = 6208. Neither x nor y is checked against the
    // frame.
    static float Brightness(const std::vector<Color>& frame, int x, int y) {
        const Color c = frame[static_cast<std::size_t>(y * kWidth + x)];
        return c.r + c.g + c.b;
    }
    // Lit pixels in the row, and in the rows far above and below it.
    static std::pair<int, int> LitOnAndOffThePath(const std::vector<Color>& frame, int row) {
        // A pixel on the path must pass half of full white, while 0.1 already counts as stray
        // light elsewhere. The row must lie from 20 to 75; row 48 samples rows 28 and 68.
        int on = 0, off = 0;
        for (int x = 0; x < kWidth; ++x) {
            on += Brightness(frame, x, row) > 1.5f ? 1 : 0;
            for (int y : {row - 20, row + 20}) off += Brightness(frame, x, y) > 0.1f ? 1 : 0;
        }
        return {on, off};
    }
    // A straight bolt across the middle of the view, after the delay, for one second.
    static LightningBoltParameters Across(float glow) {
        // No chaos and an even width keep the bolt on the middle row. The window is 0.2 to 1.2 s,
        // and a fade of 0.1 takes the first and last tenth of the lifetime, so the peak lasts from
        // 0.3 to 1.1 s.
        LightningBoltParameters p = Record(2);
        p.Start = Vector3(-4, 0, 0);
        p.End = Vector3(4, 0, 0);
        p.ChaosFactor = 0.0f;
        p.TrunkWidth = 0.6f;
        p.EndWidthMultiplier = 1.0f;
        p.Delay = 0.2f;
        p.LifeTime = 1.0f;
        p.FadePercent = 0.1f;
        p.GlowIntensity = glow;
        p.GlowWidthMultiplier = 4.0f;
        return p;
    }
};

TEST_F(LightningPixelsTest, ABoltLightsItsPathInsideItsTimeWindowOnly) {
    LightningBoltScript* script = MakeScript();
    LightningBoltParameters record = Across(0.0f);
    script->CreateLightningBolt(&record);
    // The steps add up: 3, 33 and 93 frames must fall before 0.2 s, inside the peak and after 1.2
    // s. That holds for frames of roughly 13 to 33 ms; another frame length needs other counts.
    Runtime::step(3);  // before the delay
    auto [before, beforeOff] = LitOnAndOffThePath(Frame(), kHeight / 2);
    EXPECT_EQ(before, 0);
    Runtime::step(30);  // inside the window
    auto [during, duringOff] = LitOnAndOffThePath(Frame(), kHeight / 2);
    EXPECT_GT(during, 60);  // 8 units of about 96 visible are lit
    EXPECT_LT(during, 110);
    EXPECT_EQ(duringOff, 0);
    Runtime::step(60);  // past the end
    auto [after, afterOff] = LitOnAndOffThePath(Frame(), kHeight / 2);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(afterOff, 0);
}

TEST_F(LightningPixelsTest, WithGlowThePixelsBesideTheTrunkBrightenToo) {
    float beside[2] = {};
    for (int withGlow = 0; withGlow < 2; ++withGlow) {
        // Each pass starts with a reset runtime and reset pools, so the bolt without glow cannot
        // light the second frame. The camera is then made again before the bolt.
        Runtime::reset();
        LightningState::Reset();
        Scene();
        LightningBoltScript* script = MakeScript();
        LightningBoltParameters record = Across(withGlow ? 1.0f : 0.0f);
        script->CreateLightningBolt(&record);
        Runtime::step(33);
        const std::vector<Color> frame = Frame();
        EXPECT_GT(Brightness(frame, kWidth / 2, kHeight / 2), 1.5f) << withGlow;  // the trunk
        // Five rows off the centre line. The pass without glow proves that this pixel lies outside
        // the trunk, so what the second pass finds there comes from the glow.
        beside[withGlow] = Brightness(frame, kWidth / 2, kHeight / 2 + 5);
    }
    EXPECT_LT(beside[0], 0.02f);
    EXPECT_GT(beside[1], 0.1f);
}

TEST_F(LightningPixelsTest, AStrikesLightBrightensALitGround) {
    engine::GameObject* ground = engine::GameObject::CreatePrimitive(engine::PrimitiveType::Plane);
    ground->transform()->setPosition(Vector3(0, -3, 0));
    LightningBoltScript* script = MakeScript();
    Runtime::step();
    // Taken before the strike, when black ambient light leaves the ground dark. Row 10 shows the
    // ground because rows count from the bottom and the plane lies 3 units below the eye.
    const float dark = Brightness(Frame(), kWidth / 2, 10);
    LightningBoltParameters record = Across(0.0f);
    record.Start = Vector3(-1, 2, 0);
    record.End = Vector3(1, 2, 0);
    record.LightParameters = std::make_shared<LightningLightParameters>();
    // The bolt runs 5 units above the plane, well inside this range. It is drawn in the upper half
    // of the view, so a gain at row 10 comes from its light and not from its quads.
    record.LightParameters->LightRange = 20.0f;
    record.LightParameters->LightIntensity = 2.0f;
    script->CreateLightningBolt(&record);
    Runtime::step(33);
    const float lit = Brightness(Frame(), kWidth / 2, 10);
    EXPECT_LT(dark, 0.05f);
    EXPECT_GT(lit, dark + 0.3f);
}

}  // namespace
}  // namespace effects
