// The game drawn offscreen with --snapshots: the named frames exist and show the game, the
// fade-in frame is darker than a later one, the frost whitens the corners of frost.png, and the
// log is the headless run's.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"
#include "tools/demo/tests/DemoFixture.h"
#include "tools/demo/tests/PixelCount.h"

namespace demo {
namespace {

struct Picture {
    int width = 0, height = 0;
    std::vector<engine::Color> pixels;
    float Luminance(int x, int y) const {
        const engine::Color c = pixels[static_cast<std::size_t>(y * width + x)];
        return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    }
    float MeanLuminance(int x0, int y0, int x1, int y1) const {
        double sum = 0.0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += Luminance(x, y);
        return static_cast<float>(sum / ((x1 - x0) * (y1 - y0)));
    }
    float Mean() const { return MeanLuminance(0, 0, width, height); }
    template <class Pick>
    int Count(int x0, int y0, int x1, int y1, Pick is) const {
        return CountPixels(pixels, width, x0, y0, x1, y1, is);
    }
};

Picture Read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Picture p;
    auto* texture = engine::Texture2D::Create(2, 2);
    if (bytes.empty() || !texture->LoadImage(bytes)) return p;
    p.width = texture->width();
    p.height = texture->height();
    p.pixels = texture->GetPixels();
    return p;
}

class SnapshotsTest : public DemoTest {
protected:
    void TearDown() override {
        engine::gl::Rendering::Disable();
        DemoTest::TearDown();
    }
};

TEST_F(SnapshotsTest, TheNamedFramesShowTheGame) {
#ifndef NDEBUG
    GTEST_SKIP() << "drawing the whole game on the software rasteriser under the sanitizers takes minutes; "
                    "the Release build runs this test";
#endif
    // The rasteriser's threads stay within the four a build here may take.
    setenv("LP_NUM_THREADS", "4", 0);
    if (!engine::gl::Rendering::EnableOffscreen()) GTEST_SKIP() << engine::gl::Rendering::whyOff();
    const std::filesystem::path shots = dataFolder() / "shots";
    std::filesystem::create_directories(shots);
    snapshots = shots.string();
    const Played p = Play(true);
    ExpectPassed(p);
    const std::vector<std::string> events = Events(p);
    for (const char* name : {"menu.png", "outpost-fade-in.png", "response-menu.png", "after-the-fight.png",
                             "soldier-in-cover.png", "strike.png", "frost.png", "hut-door.png", "caves-finale.png"}) {
        SCOPED_TRACE(name);
        EXPECT_NE(IndexOf(events, "snapshot " + (shots / name).string()), -1) << "the log names each file";
        const Picture picture = Read(shots / name);
        ASSERT_EQ(picture.width, 960);
        ASSERT_EQ(picture.height, 540);
        // Not blank: the frame has light and dark parts.
        float low = 1.0f, high = 0.0f;
        for (int y = 0; y < picture.height; y += 9)
            for (int x = 0; x < picture.width; x += 9) {
                low = std::min(low, picture.Luminance(x, y));
                high = std::max(high, picture.Luminance(x, y));
            }
        EXPECT_GT(high - low, 0.2f);
    }
    EXPECT_LT(Read(shots / "outpost-fade-in.png").Mean() + 0.1f, Read(shots / "response-menu.png").Mean());
    // The frost whitens the corners more than the middle of the frame.
    const Picture frost = Read(shots / "frost.png");
    const float corner = frost.MeanLuminance(900, 480, 960, 540);  // the top right, clear of the HUD
    const float middle = frost.MeanLuminance(450, 240, 510, 300);
    EXPECT_GT(corner, 0.8f);
    EXPECT_GT(corner, middle + 0.1f);

    // The strike: its bolt, white, in the sky over the yard's far wall, and the sky lit by it,
    // brighter than the storm's sky between strikes.
    const Picture strike = Read(shots / "strike.png");
    const auto white = [](engine::Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.9f; };
    EXPECT_GT(strike.Count(200, 300, 600, 400, white), 15) << "the bolt";
    const Picture stormy = Read(shots / "after-the-fight.png");
    EXPECT_GT(strike.MeanLuminance(400, 420, 560, 480), stormy.MeanLuminance(400, 420, 560, 480) + 0.1f) << "the flash";
    // The HUD keeps its dark panels under the frost, so its figures stay readable there.
    EXPECT_LT(frost.MeanLuminance(10, 20, 100, 60), corner - 0.3f);

    // The hut's door, brown, fills the middle of hut-door.png; the tally's count, white on its
    // backdrop in the top left corner, shows there.
    const Picture hut = Read(shots / "hut-door.png");
    const auto brown = [](engine::Color c) { return c.r > 0.3f && c.r < 0.55f && c.g > 0.2f && c.g < 0.4f && c.b < 0.25f; };
    EXPECT_GT(hut.Count(330, 100, 630, 300, brown), 40000) << "the door";
    const auto bright = [](engine::Color c) { return c.r > 0.85f && c.g > 0.85f && c.b > 0.85f; };
    EXPECT_GT(hut.Count(22, 464, 78, 516, bright), 60) << "the count";

    // Drawing changes nothing the log says: the same run headless prints the same lines, the
    // snapshots' own aside.
    std::vector<std::string> drawn;
    for (const std::string& line : p.lines)
        if (line.find("  snapshot ") == std::string::npos) drawn.push_back(line);
    engine::gl::Rendering::Disable();
    snapshots.clear();
    const Played headless = Play(true);
    ExpectPassed(headless);
    EXPECT_EQ(drawn, headless.lines);
}

}  // namespace
}  // namespace demo
