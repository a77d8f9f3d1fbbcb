// The legacy screen text: what it keeps, and where its glyphs land on the screen.

#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/TextMetrics.h"
#include "engine/render/Camera.h"
#include "engine/render/GUIText.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace engine::testing {
namespace {

// Checks the screen text component from two sides: the strings it stores and the pixels it leaves
// in an 80 by 60 frame. The plain fixture needs no graphics, while the pixel fixture turns on
// offscreen OpenGL for each test and skips where that fails. The pixel test steps the runtime to
// draw, reads the frame back and counts dark pixels in and around the expected box. Black text on
// a white background is what lets a dark pixel stand for a glyph.
class GUITextTest : public EngineTest {};

TEST_F(GUITextTest, RecordsEveryTextInOrderAndCopiesKeepTheText) {
    auto* label = GameObject::Create("Label")->AddComponent<GUIText>();
    EXPECT_EQ(label->text(), "");
    EXPECT_TRUE(label->shownTexts().empty());
    label->setText("first");
    label->setText("second");
    EXPECT_EQ(label->text(), "second");
    EXPECT_EQ(label->shownTexts(), (std::vector<std::string>{"first", "second"}));

    const GameObject* copy = Object::Instantiate(label->gameObject());
    EXPECT_EQ(copy->GetComponent<GUIText>()->text(), "second");
}

class GUITextPixelTest : public EngineTest {
protected:
    static constexpr int kWidth = 80, kHeight = 60;
    // GTEST_SKIP returns from here, so without offscreen OpenGL neither the resolution call nor
    // the test body runs. TearDown still runs after a skip.
    void SetUp() override {
        EngineTest::SetUp();
        if (!gl::Rendering::EnableOffscreen()) GTEST_SKIP() << "no offscreen OpenGL: " << gl::Rendering::whyOff();
        Screen::SetResolution(kWidth, kHeight, false);
    }
    void TearDown() override {
        gl::Rendering::Disable();
        EngineTest::TearDown();
    }
    // Dark pixels inside and outside a rectangle given from the top left.
    static std::pair<int, int> DarkInsideOutside(Rect topLeft) {
        Texture2D* t = Texture2D::Create(kWidth, kHeight, TextureFormat::RGBA32, false);
        t->ReadPixels(Rect(0, 0, kWidth, kHeight), 0, 0);
        const std::vector<Color> pixels = t->GetPixels();
        int inside = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Color c = pixels[static_cast<std::size_t>(y * kWidth + x)];
                // The channels sum to at most 3, so a blended glyph edge lighter than mid grey
                // counts as background.
                if (c.r + c.g + c.b > 1.5f) continue;
                // Rows are read from the bottom up, but the box is measured from the top: y = 0
                // becomes row 59 and y = 59 becomes row 0.
                const float top = static_cast<float>(kHeight - 1 - y);
                const bool in = x >= topLeft.x && x < topLeft.x + topLeft.width && top >= topLeft.y &&
                                top < topLeft.y + topLeft.height;
                ++(in ? inside : outside);
            }
        return {inside, outside};
    }
};

TEST_F(GUITextPixelTest, GlyphsSitAtTheViewportPointByTheAnchorAndAHiddenTextDrawsNothing) {
    GameObject* eye = GameObject::Create("Main");
    auto* camera = eye->AddComponent<Camera>();
    camera->setClearFlags(CameraClearFlags::SolidColor);
    camera->setBackgroundColor(Color::white);
    GameObject* go = GameObject::Create("Label");
    go->transform()->setPosition(Vector3(0.5f, 0.5f, 0));
    auto* label = go->AddComponent<GUIText>();
    label->setText("Hi");
    label->setColor(Color::black);
    // Measured with default settings, so the box fits only while the label keeps its own defaults.
    const Vector2 size = TextMetrics::Measure("Hi", TextSettings{});
    struct Case {
        TextAnchor anchor;
        float x, y;  // the box's top left from the screen's top left
    };
    // The point (0.5, 0.5) is pixel (40, 30). If the text measured 20 by 16, the centred box would
    // start at (30, 22) and the lower right one at (20, 14).
    for (const Case c : {Case{TextAnchor::UpperLeft, 40, 30}, Case{TextAnchor::MiddleCenter, 40 - size.x / 2, 30 - size.y / 2},
                         Case{TextAnchor::LowerRight, 40 - size.x, 30 - size.y}}) {
        label->setAnchor(c.anchor);
        Runtime::step();
        const auto [inside, outside] = DarkInsideOutside(Rect(c.x, c.y, size.x, size.y));
        EXPECT_GT(inside, 5) << static_cast<int>(c.anchor);
        EXPECT_EQ(outside, 0) << static_cast<int>(c.anchor);
    }
    label->setEnabled(false);
    Runtime::step();
    // An empty box contains no pixel, so the second count covers the whole frame.
    EXPECT_EQ(DarkInsideOutside(Rect(0, 0, 0, 0)).second, 0);
}

}  // namespace
}  // namespace engine::testing
