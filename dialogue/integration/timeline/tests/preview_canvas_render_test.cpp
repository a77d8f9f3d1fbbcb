// What the preview canvas draws, in drawn frames: its line sits 20 pixels per line offset above
// the centre, and it draws over a canvas of a lower sorting order. Offscreen on the software
// rasteriser; skipped where no OpenGL can be had.

#include <gtest/gtest.h>

#include "dialogue/integration/timeline/PreviewMessageCanvas.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace dialogue {
namespace {

// The centre is at row 80, and two lines either way reach rows 40 and 120, well inside the frame.
constexpr int kWidth = 200, kHeight = 160;

class PreviewCanvasPixels : public engine::testing::EngineTest {
protected:
    // A skip here leaves SetUp before the camera exists; the test body is not run, but TearDown
    // still is.
    void SetUp() override {
        EngineTest::SetUp();
        if (!engine::gl::Rendering::EnableOffscreen())
            GTEST_SKIP() << "no offscreen OpenGL: " << engine::gl::Rendering::whyOff();
        engine::Screen::SetResolution(kWidth, kHeight, false);
        auto* camera = engine::GameObject::Create("Main Camera")->AddComponent<engine::Camera>();
        // A plain black background leaves the preview text as the only white thing in the frame.
        camera->setClearFlags(engine::CameraClearFlags::SolidColor);
        camera->setBackgroundColor(engine::Color::black);
        engine::Application::setIsPlaying(false);
    }
    void TearDown() override {
        engine::gl::Rendering::Disable();
        // The playing flag is application-wide, so it is put back for the tests that follow.
        engine::Application::setIsPlaying(true);
        EngineTest::TearDown();
    }

    struct Lit {
        int count = 0;
        double meanRow = 0.0;  // from the bottom
    };
    // The white pixels of the last drawn frame, and their mean row.
    static Lit White() {
        // With no active render texture, ReadPixels takes the screen's own picture.
        engine::RenderTexture::setActive(nullptr);
        engine::Texture2D* frame = engine::Texture2D::Create(kWidth, kHeight, engine::TextureFormat::RGBA32, false);
        frame->ReadPixels(engine::Rect(0, 0, kWidth, kHeight), 0, 0);
        Lit lit;
        double rows = 0.0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const engine::Color c = frame->GetPixel(x, y);
                // All three channels must be bright, so pure red fails on green and blue, and the
                // dim edge pixels of smoothed glyphs are left out.
                if (c.r > 0.8f && c.g > 0.8f && c.b > 0.8f) {
                    ++lit.count;
                    rows += y;
                }
            }
        // A frame without white keeps a mean of 0 instead of dividing by zero.
        if (lit.count) lit.meanRow = rows / lit.count;
        return lit;
    }
    // One step draws the line, which is far less than its 5 seconds, so it cannot expire before it
    // is read. The canvas is then destroyed at once, so that the next call measures its own line
    // alone.
    static Lit Drawn(int lineOffset) {
        engine::GameObject* canvas = PreviewMessageCanvas::ShowMessage("HHHH", lineOffset, 5.0f);
        engine::Runtime::step();
        const Lit lit = White();
        engine::Object::DestroyImmediate(canvas);
        return lit;
    }
};

TEST_F(PreviewCanvasPixels, EachLineOffsetDrawsTwentyPixelsHigher) {
    const Lit centre = Drawn(0);
    ASSERT_GT(centre.count, 20) << "no text drawn";
    // The tolerance is wide because glyphs need not sit exactly in the middle of their line. The
    // loop below compares against this measured row, which cancels that error and allows a
    // tolerance of 1.
    EXPECT_NEAR(centre.meanRow, kHeight / 2.0, 8.0) << "centred";
    for (int offset : {-2, -1, 1, 2}) {
        const Lit line = Drawn(offset);
        // An equal count shows that the whole line moved and none of it was cut off.
        EXPECT_EQ(line.count, centre.count) << offset;
        EXPECT_NEAR(line.meanRow - centre.meanRow, 20.0 * offset, 1.0) << offset;
    }
}

TEST_F(PreviewCanvasPixels, ItDrawsAboveACanvasSortedBelowIt) {
    engine::GameObject* cover = engine::GameObject::Create("Cover");
    auto* canvas = cover->AddComponent<engine::Canvas>();
    canvas->setRenderMode(engine::RenderMode::ScreenSpaceOverlay);
    // One below the preview canvas's order of 9999; the 10000 further down is one above it.
    canvas->setSortingOrder(9998);
    engine::GameObject* fill = engine::GameObject::Create("Fill");
    auto* image = fill->AddComponent<engine::Image>();
    image->setColor(engine::Color::red);
    fill->transform()->SetParent(cover->transform(), false);
    auto* rect = fill->GetComponent<engine::RectTransform>();
    rect->setAnchorMin(engine::Vector2(0, 0));
    rect->setAnchorMax(engine::Vector2(1, 1));
    rect->setOffsetMin(engine::Vector2(0, 0));
    rect->setOffsetMax(engine::Vector2(0, 0));
    engine::Runtime::step();
    // The red cover must count as nothing, or the white found next could not be put down to the
    // text.
    ASSERT_EQ(White().count, 0) << "the cover hides nothing white";
    const Lit over = Drawn(0);
    EXPECT_GT(over.count, 20) << "the preview line is hidden under the cover";

    canvas->setSortingOrder(10000);
    EXPECT_EQ(Drawn(0).count, 0) << "a canvas sorted above covers it";
}

}  // namespace
}  // namespace dialogue
