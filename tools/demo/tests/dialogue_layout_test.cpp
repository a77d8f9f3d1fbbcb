// The game's dialogue layout drawn offscreen at three screen sizes: every response's text inside
// its button and the screen, the whole of a long line in its box, and text that reads over a
// white floor. Skipped, with the reason, where no OpenGL context can be had.

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogue/ui/legacy/GUIButton.h"
#include "dialogue/ui/legacy/GUILabel.h"
#include "dialogue/ui/legacy/UnityDialogueUI.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/gui/TextMetrics.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "tools/demo/DialogueLayout.h"

namespace demo {
namespace {

using engine::Color;
using engine::GUIDrawCommand;
using engine::GUIDrawKind;
using engine::Rect;

// Draws the layout through the real offscreen renderer, so a test can check the same frame twice:
// by the draw commands left in GUIDrawList and by the pixels Frame returns. A test puts its text
// into ui first, then calls Frame once per screen size and looks up the commands of that size.
class DialogueLayoutTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A skip here ends the test before its body, while ui is still null. TearDown runs even
        // so, which means Disable is also called when EnableOffscreen has returned false.
        if (!engine::gl::Rendering::EnableOffscreen())
            GTEST_SKIP() << "no offscreen OpenGL: " << engine::gl::Rendering::whyOff();
        // A white floor fills the view.
        auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        camera->setClearFlags(engine::CameraClearFlags::SolidColor);
        camera->setBackgroundColor(Color::white);
        ui = DialogueLayout::Build(engine::GameObject::Create("Manager"));
        engine::Runtime::step();  // the UI starts closed
    }
    void TearDown() override {
        engine::gl::Rendering::Disable();
        EngineTest::TearDown();
    }

    // Returns width * height pixels with the bottom row first, the order Pixels::At undoes. The
    // steps come after the resolution change, so both the pixels and the draw list belong to the
    // new size.
    std::vector<Color> Frame(int width, int height) {
        engine::Screen::SetResolution(width, height, false);
        engine::Runtime::step(2);
        // ReadPixels copies from the active target; with none set it reads the screen, where the
        // GUI is drawn.
        engine::RenderTexture::setActive(nullptr);
        engine::Texture2D* t = engine::Texture2D::Create(width, height, engine::TextureFormat::RGBA32, false);
        t->ReadPixels(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
        return t->GetPixels();
    }

    dialogue::UnityDialogueUI* ui = nullptr;
};

// Relative luminance of an sRGB colour, and the contrast of two.
double Luminance(Color c) {
    // Undoes the sRGB curve, linear near black and a power above: 0.5 comes out as about 0.214.
    // The weights below add up to 1, so black gives 0 and white gives 1.
    auto channel = [](float v) {
        return v <= 0.03928f ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(c.r) + 0.7152 * channel(c.g) + 0.0722 * channel(c.b);
}
// The order of the arguments does not matter, as the brighter one always goes on top. The result
// runs from 1 for equal luminances to 1.05 / 0.05 = 21 for black and white; the 0.05 also keeps
// the divisor above zero.
double Contrast(Color a, Color b) {
    const double la = Luminance(a), lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Pixels of a rectangle given from the top left.
struct Pixels {
    // Held by reference: the vector must outlive this object, so the tests keep each frame in a
    // named local.
    const std::vector<Color>& all;
    int width, height;
    // Flips the row, since the frame is stored bottom first: at 1280x720 the top left pixel is
    // index 719 * 1280 = 920320. There is no bounds check, so x and yTop must lie within the
    // frame.
    Color At(int x, int yTop) const { return all[static_cast<std::size_t>((height - 1 - yTop) * width + x)]; }
    // The darkest and the brightest pixel inside.
    std::pair<Color, Color> Range(Rect r) const {
        // Each starts at the opposite extreme, so darker or brighter pixels replace it as they are
        // met.
        Color dark = Color::white, bright = Color::black;
        // The casts cut toward zero and the end is exclusive: an edge at -0.5 starts at 0, and one
        // at 720.5 stops after row 719. A rectangle that Inside accepts for the screen therefore
        // never indexes outside the frame.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
                const Color c = At(x, y);
                if (Luminance(c) < Luminance(dark)) dark = c;
                if (Luminance(c) > Luminance(bright)) bright = c;
            }
        return {dark, bright};
    }
    // Rows of the rectangle with a text-bright pixel.
    int LastBrightRow(Rect r) const {
        // The row counts from the top of the screen, not of the rectangle, and stays -1 if nothing
        // is bright. A grey passes the 0.5 limit from about 0.74 up, so the panel behind the text
        // has to be darker than that for the result to mean text.
        int last = -1;
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y)
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x)
                if (Luminance(At(x, y)) > 0.5) last = y;
        return last;
    }
};

// Each edge may overshoot by half a pixel, which leaves room for rounding in scaled layouts.
bool Inside(Rect inner, Rect outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.width <= outer.x + outer.width + 0.5f &&
           inner.y + inner.height <= outer.y + outer.height + 0.5f;
}

// The lines the overlay breaks a draw's text into, and their height and widest width.
struct Broken {
    std::size_t count = 0;
    float height = 0, width = 0;
};
// Breaks the text again with the command's own size, style and wrap width, so the result can be
// held against its screenRect. Three lines give three line heights, and the width is that of the
// longest line.
Broken Break(const GUIDrawCommand& c) {
    engine::TextSettings s;
    s.fontSize = c.fontSize;
    s.fontStyle = c.fontStyle;
    s.wordWrap = c.wordWrap;
    s.wrapWidth = c.screenRect.width;
    Broken b;
    const auto lines = engine::TextMetrics::BreakLines(c.text, s);
    b.count = lines.size();
    const int size = engine::TextMetrics::EffectiveSize(nullptr, c.fontSize);
    b.height = engine::TextMetrics::LineHeight(nullptr, size) * static_cast<float>(lines.size());
    for (const std::string& l : lines) b.width = std::max(b.width, engine::TextMetrics::LineWidth(l, s));
    return b;
}

// Gives exactly length characters, the last one a full stop: "ab " with 7 grows to nine
// characters, is cut to "ab ab a" and ends as "ab ab .". words must not be empty, or the loop
// never ends, and length must be at least 1.
std::string Repeated(const std::string& words, std::size_t length) {
    std::string out;
    while (out.size() < length) out += words;
    out.resize(length);
    out.back() = '.';
    return out;
}

// Null when no such draw is in the list, so the tests assert on it before reading the rectangle.
const GUIDrawCommand* Drawn(GUIDrawKind kind, const std::string& text) { return engine::GUIDrawList::Find(kind, text); }

struct Screen {
    int width, height;
};
// The portrait screen is the narrowest, so long texts have the least width to wrap in there.
const Screen kScreens[] = {{1920, 1080}, {1280, 720}, {720, 1280}};

TEST_F(DialogueLayoutTest, ALongLineAndAnAlertShowWholeInTheirPanelsAndReadOverAWhiteFloor) {
    dialogue::CharacterInfo warden{2, "Warden Hale", nullptr, dialogue::CharacterType::NPC, nullptr};
    dialogue::CharacterInfo player{1, "Player", nullptr, dialogue::CharacterType::PC, nullptr};
    const std::string text = Repeated("The ridge road is closed past the second marker, so go by the river. ", 600);
    ui->Open();
    const dialogue::Subtitle sub(warden, player, dialogue::FormattedText(text), "", "", nullptr);
    ui->ShowSubtitle(sub);
    const std::string alert = "Quest updated: Clear the Range. Bring the target down before the light goes.";
    // The long duration keeps the alert up while the loop steps through all three sizes; it is
    // shown only once.
    ui->ShowAlert(alert, 1000.0f);
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        const std::vector<Color> frame = Frame(s.width, s.height);
        const Pixels px{frame, s.width, s.height};
        const Rect screen(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
        for (const std::string& shown : {text, std::string("Warden Hale"), alert}) {
            const GUIDrawCommand* c = Drawn(GUIDrawKind::Label, shown);
            ASSERT_NE(c, nullptr) << shown;
            EXPECT_TRUE(Inside(c->screenRect, screen));
            const Broken b = Break(*c);
            EXPECT_LE(b.height, c->screenRect.height + 0.5f) << b.count << " lines";
            EXPECT_LE(b.width, c->screenRect.width + 0.5f);
            // The extremes stand for text and panel. If the brightest pixel is white, the darkest
            // may have a luminance of at most 1.05 / 4.5 - 0.05, about 0.18, even with the white
            // floor behind the panel.
            const auto [dark, bright] = px.Range(c->screenRect);
            EXPECT_GE(Contrast(dark, bright), 4.5);
        }
        // The last of the line's rows carries ink: nothing was cut at its foot.
        const GUIDrawCommand* line = Drawn(GUIDrawKind::Label, text);
        const Broken b = Break(*line);
        const float lastRowTop = line->screenRect.y + b.height * static_cast<float>(b.count - 1) / static_cast<float>(b.count);
        EXPECT_GE(px.LastBrightRow(line->screenRect), static_cast<int>(lastRowTop));
        // Sizes follow the screen: the 1080p line is drawn larger than the 720p one.
        if (s.height == 1080) {
            EXPECT_GT(line->fontSize, 22);
        }
    }
}

TEST_F(DialogueLayoutTest, EveryResponseWrapsInsideItsButtonAndTheScreen) {
    dialogue::CharacterInfo warden{2, "Warden Hale", nullptr, dialogue::CharacterType::NPC, nullptr};
    dialogue::CharacterInfo player{1, "Player", nullptr, dialogue::CharacterType::PC, nullptr};
    const std::string longest = Repeated("I will walk the north ridge tonight and bring back what I find there ", 120);
    const std::vector<std::string> texts = {"Yes.", longest, "Tell me about the range first.", "Not now."};
    // The fourth response gets false as its last argument, the others true. Its button must still
    // fit and keep its place, but the contrast check below covers only buttons drawn enabled.
    std::vector<dialogue::Response> responses;
    for (std::size_t i = 0; i < texts.size(); ++i)
        responses.emplace_back(dialogue::FormattedText(texts[i]), nullptr, i != 3);
    ui->Open();
    const dialogue::Subtitle sub(warden, player, dialogue::FormattedText("Will you bring the target down for me?"), "", "",
                                 nullptr);
    ui->ShowResponses(&sub, responses, 0.0f);
    for (const Screen& s : kScreens) {
        SCOPED_TRACE(std::to_string(s.width) + "x" + std::to_string(s.height));
        const std::vector<Color> frame = Frame(s.width, s.height);
        const Pixels px{frame, s.width, s.height};
        const Rect screen(0, 0, static_cast<float>(s.width), static_cast<float>(s.height));
        // Begins anew for each screen, so the top button is not measured against the last one of
        // the previous size.
        Rect previous;
        for (const std::string& t : texts) {
            SCOPED_TRACE(t.substr(0, 20));
            const GUIDrawCommand* c = Drawn(GUIDrawKind::Button, t);
            ASSERT_NE(c, nullptr);
            EXPECT_TRUE(Inside(c->screenRect, screen));
            const Broken b = Break(*c);
            EXPECT_LE(b.height, c->screenRect.height + 0.5f) << b.count << " lines";
            EXPECT_LE(b.width, c->screenRect.width + 0.5f);
            // Relies on texts being in the order the buttons are stacked, top to bottom. Touching
            // is allowed: after a button at 100 that is 40 high, the next may start at 140.
            EXPECT_GE(c->screenRect.y, previous.y + previous.height) << "buttons overlap";
            previous = c->screenRect;
            if (c->enabled) {
                const auto [dark, bright] = px.Range(c->screenRect);
                EXPECT_GE(Contrast(dark, bright), 4.5);
            }
        }
        // Guards against buttons of one fixed height: if "Yes." is 40 high, the 120-character
        // response must be more than 60.
        EXPECT_GT(Drawn(GUIDrawKind::Button, longest)->screenRect.height,
                  Drawn(GUIDrawKind::Button, "Yes.")->screenRect.height * 1.5f)
            << "the long response grows to its text";
    }
}

}  // namespace
}  // namespace demo
