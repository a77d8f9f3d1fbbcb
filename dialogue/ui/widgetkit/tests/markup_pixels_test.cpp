// A kit subtitle with rich-text emphasis drawn offscreen: the label shows the words only, as wide
// as the plain line, never the codes' characters. Skipped, with the reason, where no OpenGL
// context can be had.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include "dialogue/ui/widgetkit/NGUISubtitleControls.h"
#include "dialogue/ui/widgetkit/tests/WidgetKitUIFixture.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"

namespace dialogue {
namespace {

using engine::Color;
using engine::Runtime;

class KitMarkupPixels : public testing::WidgetKitUIFixture {
protected:
    void SetUp() override {
        WidgetKitUIFixture::SetUp();
        if (!engine::gl::Rendering::EnableOffscreen())
            GTEST_SKIP() << "no offscreen OpenGL: " << engine::gl::Rendering::whyOff();
        camera->setClearFlags(engine::CameraClearFlags::SolidColor);
        camera->setBackgroundColor(Color::white);
    }
    void TearDown() override {
        engine::gl::Rendering::Disable();
        WidgetKitUIFixture::TearDown();
    }

    // Columns from the first to the last that hold a glyph pixel (anything off white).
    static int InkWidth() {
        Runtime::step();
        engine::RenderTexture::setActive(nullptr);
        engine::Texture2D* t = engine::Texture2D::Create(800, 600, engine::TextureFormat::RGBA32, false);
        t->ReadPixels(engine::Rect(0, 0, 800, 600), 0, 0);
        const std::vector<Color> pixels = t->GetPixels();
        int first = 800, last = -1;
        for (int y = 0; y < 600; ++y)
            for (int x = 0; x < 800; ++x) {
                const Color c = pixels[static_cast<std::size_t>(y * 800 + x)];
                if (std::min({c.r, c.g, c.b}) < 0.7f) first = std::min(first, x), last = std::max(last, x);
            }
        return last < first ? 0 : last - first + 1;
    }
};

TEST_F(KitMarkupPixels, AnEmphasisedLineDrawsAsWideAsItsWordsWithNoCodeCharacters) {
    NGUISubtitleControls controls;
    controls.panel = engine::Ref<engine::UIPanel>(Panel("NPC Panel"));
    engine::UILabel* line = Label("Line", controls.panel->gameObject());
    line->setWidth(760);
    line->setHeight(40);
    line->setFontSize(20);
    line->setColor(Color::black);
    controls.line = engine::Ref<engine::UILabel>(line);
    CharacterInfo guard{2, "Guard", nullptr, CharacterType::NPC, nullptr};
    const Subtitle sub(guard, guard, FormattedText("Meet at the <b><color=#ffcc33ff>north ridge</b></color>."), "", "",
                       nullptr);
    controls.ShowSubtitle(&sub);
    const int emphasised = InkWidth();
    line->setText("Meet at the north ridge.");
    const int plain = InkWidth();
    ASSERT_GT(plain, 0);
    EXPECT_NEAR(emphasised, plain, 2);
    // The raw codes, had they reached the label, take room of their own.
    line->setText(sub.formattedText.text);
    EXPECT_GT(InkWidth(), plain + 40);
}

}  // namespace
}  // namespace dialogue
