// The showcase drawn offscreen with --snapshots: one named frame per scene, each showing its
// scene (not blank), the bolts bright against the lightning demo's night, and the cut-away view
// of the Courtyard darker than the yard around it (its sky cleared dark, the walls cut away);
// drawing leaves the log as it is headless.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"
#include "tools/demo/showcase/tests/ShowcaseFixture.h"
#include "tools/demo/tests/PixelCount.h"

namespace demo::showcase {
namespace {

// A PNG's pixels, bottom row first, as the engine reads them.
struct Frame {
    int width = 0;
    int height = 0;
    std::vector<engine::Color> pixels;

    static Frame Load(const std::filesystem::path& file) {
        std::ifstream in(file, std::ios::binary);
        const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        Frame f;
        engine::Texture2D* texture = engine::Texture2D::Create(2, 2);
        if (bytes.empty() || !texture->LoadImage(bytes)) return f;
        f = {texture->width(), texture->height(), texture->GetPixels()};
        return f;
    }
    float Light(int x, int y) const {
        const engine::Color c = pixels[static_cast<std::size_t>(y * width + x)];
        return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    }
    // The brightest and darkest of every seventh pixel in the box [x0, x1) x [y0, y1).
    std::pair<float, float> Range(int x0, int y0, int x1, int y1) const {
        float low = 1.0f, high = 0.0f;
        for (int y = y0; y < y1; y += 7)
            for (int x = x0; x < x1; x += 7) {
                low = std::min(low, Light(x, y));
                high = std::max(high, Light(x, y));
            }
        return {low, high};
    }
    template <class Pick>
    int Count(int x0, int y0, int x1, int y1, Pick is) const {
        return CountPixels(pixels, width, x0, y0, x1, y1, is);
    }
    float Mean(int x0, int y0, int x1, int y1) const {
        double sum = 0.0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += Light(x, y);
        return static_cast<float>(sum / ((x1 - x0) * (y1 - y0)));
    }
};

class ShowcaseSnapshotsTest : public ShowcaseTest {
protected:
    void TearDown() override {
        engine::gl::Rendering::Disable();
        ShowcaseTest::TearDown();
    }
};

TEST_F(ShowcaseSnapshotsTest, EverySceneLeavesAFrameThatShowsIt) {
#ifndef NDEBUG
    GTEST_SKIP() << "drawing every scene on the software rasteriser under the sanitizers takes minutes; "
                    "the Release build runs this test";
#endif
    setenv("LP_NUM_THREADS", "3", 0);
    if (!engine::gl::Rendering::EnableOffscreen()) GTEST_SKIP() << engine::gl::Rendering::whyOff();
    const std::filesystem::path shots = dataFolder() / "shots";
    std::filesystem::create_directories(shots);
    const ShowcasePlayed p = Play(shots.string());
    ASSERT_EQ(p.status, 0) << (p.errors.empty() ? p.lines.back() : p.errors.front());
    for (const char* name : {"feature-tour.png", "free-play.png", "physics-tour.png", "lod-demo.png", "lightning.png",
                             "model-showcase.png", "fracture.png", "mouse-tools.png", "triangulator.png",
                             "courtyard.png"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(IndexOf(p.events, "snapshot " + (shots / name).string()), -1) << "the log names each file";
        const Frame frame = Frame::Load(shots / name);
        ASSERT_EQ(frame.width, 960);
        ASSERT_EQ(frame.height, 540);
        const auto [low, high] = frame.Range(0, 0, frame.width, frame.height);
        EXPECT_GT(high - low, 0.2f) << "not blank";
    }
    // The bolts run between the markers, across the dark sky right of the panel.
    const Frame night = Frame::Load(shots / "lightning.png");
    EXPECT_LT(night.Mean(300, 0, 960, 540), 0.15f);
    EXPECT_GT(night.Range(300, 60, 960, 480).second, 0.7f);
    // The panel's controls carry their labels, dark on their white boxes: the create button
    // (bottom left) and the seed field above it with its placeholder.
    const auto dark = [](engine::Color c) { return c.r < 0.4f && c.g < 0.4f && c.b < 0.4f; };
    const auto grey = [](engine::Color c) { return c.r > 0.35f && c.r < 0.75f && std::abs(c.r - c.b) < 0.1f; };
    EXPECT_GT(night.Count(12, 13, 148, 37, dark), 40) << "the create button's caption";
    EXPECT_GT(night.Count(162, 13, 228, 37, dark), 25) << "the copy button's caption";
    EXPECT_GT(night.Count(12, 50, 148, 70, grey), 40) << "the seed field's placeholder";
    // The loop the log reports, drawn from above: four corners joined by black edges round the
    // two triangles filled pale yellow, with the centre lines in red, green and blue.
    const Frame loop = Frame::Load(shots / "triangulator.png");
    const auto fill = [](engine::Color c) { return c.r > 0.9f && c.g > 0.85f && c.b > 0.5f && c.b < 0.75f; };
    const auto black = [](engine::Color c) { return c.r < 0.1f && c.g < 0.1f && c.b < 0.1f; };
    EXPECT_GT(loop.Count(330, 170, 630, 390, fill), 30000) << "the triangles cover the loop";
    EXPECT_LT(loop.Count(0, 0, 300, 520, fill) + loop.Count(700, 0, 960, 520, fill), 100) << "and nothing outside it";
    EXPECT_GT(loop.Count(330, 165, 630, 175, black), 1000) << "the loop's bottom edge";
    for (const auto& [name, colour] : {std::pair{"red", engine::Color::red}, {"green", engine::Color::green},
                                       {"blue", engine::Color::blue}})
        EXPECT_GT(loop.Count(330, 170, 660, 390,
                             [colour](engine::Color c) {
                                 return std::abs(c.r - colour.r) < 0.15f && std::abs(c.g - colour.g) < 0.15f &&
                                        std::abs(c.b - colour.b) < 0.15f;
                             }),
                  100)
            << "the " << name << " centre lines";
    // The physics tour's blast, orange, in the view as it goes off.
    const Frame tour = Frame::Load(shots / "physics-tour.png");
    EXPECT_GT(tour.Count(0, 0, 960, 540, [](engine::Color c) { return c.r > 0.9f && c.g > 0.4f && c.g < 0.65f && c.b < 0.2f; }),
              500)
        << "the blast";
    // The cut-away view (upper right, a third of the screen each way) shows no sky.
    const Frame yard = Frame::Load(shots / "courtyard.png");
    EXPECT_LT(yard.Mean(700, 500, 960, 540), yard.Mean(0, 500, 260, 540) - 0.2f);

    // Drawing changes nothing the log says: headless, the same lines but the snapshots'.
    engine::gl::Rendering::Disable();
    std::vector<std::string> drawn;
    for (const std::string& line : p.lines)
        if (line.find("  snapshot ") == std::string::npos) drawn.push_back(line);
    EXPECT_EQ(Play().lines, drawn);
}

}  // namespace
}  // namespace demo::showcase
