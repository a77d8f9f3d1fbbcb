// The pause menu as drawn: a 300 x 370 window centred on the screen with its buttons lighter
// than the window, nothing drawn around it, and nothing at all once it is closed. Offscreen;
// skipped where no OpenGL can be had.

#include <vector>

#include <gtest/gtest.h>

#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/integration/SaveMenus.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"

namespace dialogue {
namespace {

constexpr int kSize = 400;
// The window in screen pixels from the top left: (400 - 300) / 2 and (400 - 370) / 2.
constexpr int kLeft = 50, kTop = 15, kRight = 350, kBottom = 385;

class PauseMenuPixels : public testing::ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        if (!engine::gl::Rendering::EnableOffscreen())
            GTEST_SKIP() << "no offscreen OpenGL: " << engine::gl::Rendering::whyOff();
        engine::Screen::SetResolution(kSize, kSize, false);
        engine::Camera* camera = engine::Camera::main();
        camera->setClearFlags(engine::CameraClearFlags::SolidColor);
        camera->setBackgroundColor(engine::Color::black);
        engine::LogCapture quiet;  // no player to freeze here
        menu = engine::GameObject::Create("Pause")->AddComponent<PauseSaveMenu>();
        engine::Runtime::step();
    }
    void TearDown() override {
        engine::gl::Rendering::Disable();
        ConversationFixture::TearDown();
    }
    // Brightness of the last frame's pixels, rows from the top.
    static std::vector<float> Frame() {
        engine::RenderTexture::setActive(nullptr);
        engine::Texture2D* frame = engine::Texture2D::Create(kSize, kSize, engine::TextureFormat::RGBA32, false);
        frame->ReadPixels(engine::Rect(0, 0, kSize, kSize), 0, 0);
        const std::vector<engine::Color> pixels = frame->GetPixels();
        std::vector<float> out(pixels.size());
        for (int y = 0; y < kSize; ++y)
            for (int x = 0; x < kSize; ++x) {
                const engine::Color& c = pixels[static_cast<std::size_t>((kSize - 1 - y) * kSize + x)];
                out[static_cast<std::size_t>(y * kSize + x)] = (c.r + c.g + c.b) / 3.0f;
            }
        return out;
    }
    static float At(const std::vector<float>& frame, int x, int y) {
        return frame[static_cast<std::size_t>(y * kSize + x)];
    }
    PauseSaveMenu* menu = nullptr;
};

TEST_F(PauseMenuPixels, TheOpenMenuIsACentredWindowWithLighterButtonsAndNothingAroundIt) {
    menu->SetOpen(true);
    engine::Runtime::step();
    const std::vector<float> frame = Frame();
    int lightOutside = 0, darkInside = 0;
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x) {
            const bool inside = x >= kLeft && x < kRight && y >= kTop && y < kBottom;
            const bool edge = x >= kLeft - 1 && x <= kRight && y >= kTop - 1 && y <= kBottom;
            const float v = At(frame, x, y);
            if (!edge && v > 0.02f) ++lightOutside;
            if (inside && v < 0.02f) ++darkInside;
        }
    EXPECT_EQ(lightOutside, 0);
    EXPECT_EQ(darkInside, 0) << "the window covers its whole rectangle";
    // The first button: window x 10 on, y 60 to 108; its left end holds no label text.
    const float window = At(frame, kLeft + 5, kTop + 80);
    const float button = At(frame, kLeft + 14, kTop + 80);
    EXPECT_GT(window, 0.03f);
    EXPECT_GT(button, window + 0.1f);
    // Between the first two buttons (y 108 to 110 lies window) and below the last (y 358 on).
    EXPECT_NEAR(At(frame, kLeft + 14, kTop + 365), window, 0.02f);

    menu->SetOpen(false);
    engine::Runtime::step();
    const std::vector<float> closed = Frame();
    int lit = 0;
    for (const float v : closed)
        if (v > 0.02f) ++lit;
    EXPECT_EQ(lit, 0) << "a closed menu draws nothing";
}

}  // namespace
}  // namespace dialogue
