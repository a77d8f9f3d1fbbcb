// The fader as drawn: offscreen pixels on the software rasteriser. Skipped, with the reason,
// where no OpenGL context can be had.

#include <vector>

#include "engine/device/Screen.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"
#include "shell/tests/ShellFixture.h"

namespace game {
namespace {

using namespace engine;

// Draws a black fader over a white camera frame, reads the pixels back and compares them with the
// expected grey. The size sets both the screen and the area read, so the whole frame is checked.
constexpr int kWidth = 32, kHeight = 24;

class FaderPixelsTest : public testing::OffscreenTest<testing::ShellTest, kWidth, kHeight> {
protected:
    static std::vector<Color> Screenful() {
        // With no active render texture, ReadPixels reads the screen.
        RenderTexture::setActive(nullptr);
        Texture2D* t = Texture2D::Create(kWidth, kHeight, TextureFormat::RGBA32, false);
        t->ReadPixels(Rect(0, 0, kWidth, kHeight), 0, 0);
        return t->GetPixels();
    }
};

TEST_F(FaderPixelsTest, ABlackFadeAtHalfOpacityGreysAWhiteFrameAndAtZeroLeavesIt) {
    auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
    camera->setClearFlags(CameraClearFlags::SolidColor);
    camera->setBackgroundColor(Color::white);
    Texture2D* black = Texture2D::Create(4, 4, TextureFormat::RGBA32, false);
    black->SetPixels(std::vector<Color>(16, Color::black));
    black->Apply();
    GameObject::Create("Fader")->AddComponent<FadeScreen>()->FadeTexture = black;
    FadeScreen::FadeSpeed = 0.0f;  // the opacity stays where it is written
    // The fader's start sets the opacity to 1, so this frame has to pass before the cases write
    // their own.
    Runtime::step();

    struct Case {
        float alpha;
        float grey;
    };
    // Black over white leaves 1 - alpha: 0.5 gives 0.5, 0 gives 1, 1 gives 0.
    for (const Case c : {Case{0.5f, 0.5f}, Case{0.0f, 1.0f}, Case{1.0f, 0.0f}}) {
        SCOPED_TRACE(c.alpha);
        FadeScreen::Alpha = c.alpha;
        Runtime::step();
        int off = 0;
        // The tolerance of 0.03 absorbs 8-bit rounding, where a half becomes 127/255 or 128/255.
        for (const Color& p : Screenful())
            if (std::abs(p.r - c.grey) > 0.03f || std::abs(p.g - c.grey) > 0.03f || std::abs(p.b - c.grey) > 0.03f)
                ++off;
        EXPECT_EQ(off, 0);
    }
}

}  // namespace
}  // namespace game
