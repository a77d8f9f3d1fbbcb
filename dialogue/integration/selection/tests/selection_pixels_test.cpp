// The selector's built-in GUI as drawn: a frame rendered offscreen, read back by its pixels.
// Skipped, with the reason, where no OpenGL context can be had.

#include <gtest/gtest.h>

#include "dialogue/integration/selection/NGUISelectorDisplay.h"
#include "dialogue/integration/selection/Selector.h"
#include "dialogue/integration/selection/tests/SelectionFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"
#include "engine/widgetkit/UISprite.h"

namespace dialogue {
namespace {

using engine::Color;

constexpr int kWidth = 160;
constexpr int kHeight = 120;

class SelectorPixels : public testing::SelectionFixture {
protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        if (!engine::gl::Rendering::EnableOffscreen())
            GTEST_SKIP() << "no offscreen OpenGL: " << engine::gl::Rendering::whyOff();
        engine::Screen::SetResolution(kWidth, kHeight, false);
        camera->setClearFlags(engine::CameraClearFlags::SolidColor);
        camera->setBackgroundColor(Color::white);
    }
    void TearDown() override {
        engine::gl::Rendering::Disable();
        SelectionFixture::TearDown();
    }
    // The screen's pixels, rows from the bottom.
    static std::vector<Color> Screen() {
        engine::RenderTexture::setActive(nullptr);
        engine::Texture2D* t = engine::Texture2D::Create(kWidth, kHeight, engine::TextureFormat::RGBA32, false);
        t->ReadPixels(engine::Rect(0, 0, kWidth, kHeight), 0, 0);
        return t->GetPixels();
    }
    // Pixels matching `test` inside and outside a rect given from the top left.
    template <class Test>
    static std::pair<int, int> Count(const std::vector<Color>& pixels, engine::Rect topLeft, Test test) {
        int inside = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                if (!test(pixels[static_cast<std::size_t>(y * kWidth + x)])) continue;
                const float top = static_cast<float>(kHeight - 1 - y);
                ++(topLeft.Contains(engine::Vector2(static_cast<float>(x), top)) ? inside : outside);
            }
        return {inside, outside};
    }
    static bool Red(Color c) { return c.r > 0.8f && c.g < 0.2f && c.b < 0.2f; }
    static bool Yellow(Color c) { return c.r > 0.6f && c.g > 0.6f && c.b < 0.3f; }
};

TEST_F(SelectorPixels, TheReticleCoversTheCentreAndTheNameShowsInTheRangeColourAtTheTop) {
    auto* selector = player->AddComponent<Selector>();
    selector->textStyle = TextStyle::None;
    selector->reticle.width = selector->reticle.height = 32;
    engine::Texture2D* red = engine::Texture2D::Create(32, 32);
    red->SetPixels(std::vector<Color>(32 * 32, Color::red));
    red->Apply();
    selector->reticle.inRange = engine::Ref<engine::Texture2D>(red);
    Box("Chest", 3, true);
    engine::Runtime::step(2);

    const std::vector<Color> pixels = Screen();
    const engine::Rect reticle((kWidth - 32) / 2.0f, (kHeight - 32) / 2.0f, 32, 32);
    auto [redInside, redOutside] = Count(pixels, reticle, Red);
    EXPECT_GT(redInside, 32 * 32 * 3 / 4) << "the reticle fills its centred square";
    EXPECT_EQ(redOutside, 0);
    auto [yellowTop, yellowElsewhere] = Count(pixels, engine::Rect(0, 0, kWidth, 40), Yellow);
    EXPECT_GT(yellowTop, 5) << "the name and hint at the top, in yellow";
    EXPECT_EQ(yellowElsewhere, 0);

    // Out of range, with no out-of-range reticle: grey text and no red.
    selector->reticle.inRange = nullptr;
    selector->inRangeColor = Color::gray;
    engine::Runtime::step();
    std::tie(redInside, redOutside) = Count(Screen(), reticle, Red);
    EXPECT_EQ(redInside + redOutside, 0);
}

// The widget-kit display's reticle, drawn as its colour in the middle of the screen, goes once
// its target is destroyed under the ray.
TEST_F(SelectorPixels, TheWidgetKitReticleGoesWithADestroyedTarget) {
    player->AddComponent<Selector>();
    auto* display = player->AddComponent<NGUISelectorDisplay>();
    auto* reticle = engine::GameObject::Create("Near")->AddComponent<engine::UISprite>();
    reticle->setColor(Color::red);
    reticle->setWidth(32);
    reticle->setHeight(32);
    // On a layer no camera draws, the kit places it in pixels from the screen's centre.
    constexpr int kOverlayLayer = 5;
    reticle->gameObject()->setLayer(kOverlayLayer);
    camera->setCullingMask(~(1 << kOverlayLayer));
    display->reticleInRange = engine::Ref<engine::UIWidget>(reticle);
    engine::GameObject* chest = Box("Chest", 3, true);
    engine::Runtime::step(2);
    const engine::Rect middle((kWidth - 32) / 2.0f, (kHeight - 32) / 2.0f, 32, 32);
    auto [inside, outside] = Count(Screen(), middle, Red);
    ASSERT_GT(inside, 32 * 32 * 3 / 4) << "the reticle fills its centred square";
    EXPECT_EQ(outside, 0);

    engine::Object::Destroy(chest);
    engine::Runtime::step(2);
    std::tie(inside, outside) = Count(Screen(), middle, Red);
    EXPECT_EQ(inside + outside, 0) << "the reticle of a target that is gone";
}

}  // namespace
}  // namespace dialogue
