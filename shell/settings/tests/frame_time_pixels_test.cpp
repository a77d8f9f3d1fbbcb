// The frame-time counter as drawn offscreen: white text in the screen's top-left corner over a
// black view, nothing below it. Skipped, with the reason, where no OpenGL context can be had.

#include <vector>

#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/gl/Rendering.h"
#include "shell/settings/FrameRate.h"
#include "shell/tests/ShellFixture.h"

namespace game::testing {
namespace {

using namespace engine;

constexpr int kWidth = 240, kHeight = 400;  // font 20 px, label 8 px

class FrameTimePixels : public OffscreenTest<ShellTest, kWidth, kHeight> {
protected:
    // Bright pixels in rows [fromTop, toTop) counted from the top, columns [0, columns).
    static int BrightIn(const std::vector<Color>& pixels, int fromTop, int toTop, int columns) {
        int bright = 0;
        for (int top = fromTop; top < toTop; ++top)
            for (int x = 0; x < columns; ++x) {
                const Color& p = pixels[static_cast<std::size_t>((kHeight - 1 - top) * kWidth + x)];
                if (p.r > 0.8f && p.g > 0.8f && p.b > 0.8f) ++bright;
            }
        return bright;
    }
};

TEST_F(FrameTimePixels, TheCounterDrawsWhiteTextAtTheTopLeftOnly) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->setClearFlags(CameraClearFlags::SolidColor);
    camera->setBackgroundColor(Color::black);
    GameObject::Create("Counter")->AddComponent<FrameTimeDisplay>();
    RunFor(0.5f, 0.02f);
    std::vector<Color> pixels;
    ASSERT_NE(RenderBackend::current(), nullptr);
    RenderBackend::current()->ReadPixels(nullptr, 0, 0, kWidth, kHeight, pixels);
    ASSERT_EQ(pixels.size(), static_cast<std::size_t>(kWidth * kHeight));
    EXPECT_GT(BrightIn(pixels, 0, 40, kWidth), 20) << "the text at the top";
    EXPECT_EQ(BrightIn(pixels, 60, kHeight, kWidth), 0) << "nothing further down";
}

}  // namespace
}  // namespace game::testing
