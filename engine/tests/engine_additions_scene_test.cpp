// The font's texture-rebuilt handlers, downloads that yield bytes decoded as textures, and the
// navigation-marker kit's settings across a reset.

#include <gtest/gtest.h>

#include <vector>

#include "engine/gui/Font.h"
#include "engine/networking/DownloadRequest.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "engine/widgetkit/NavigationMarkers.h"

namespace engine {
namespace {

// Checks three features that share only the runtime's life cycle. Font handlers run on a raise and
// may change the handler list from inside it. Downloads answer from outcomes registered by
// address, and they finish when the runtime steps, not when they are asked for. Runtime::reset()
// ends those registrations and puts the navigation kit's settings back to their defaults.
class SceneAdditionsTest : public testing::EngineTest {};

TEST_F(SceneAdditionsTest, FontRebuiltHandlersMayComeAndGoWhileRaised) {
    Font* font = Font::Create("Face", 12);
    std::vector<int> calls;
    // Captured by reference because its value is known only once the second handler is added,
    // after the first lambda is written; the raise must therefore come after both.
    int second = 0;
    const int first = font->AddTextureRebuiltHandler([&](Font& f) {
        EXPECT_EQ(&f, font);
        calls.push_back(1);
        font->RemoveTextureRebuiltHandler(second);  // takes effect from the next raise
        // An addition made during a raise also waits for the next one, so the first raise records
        // 1 and 2 but no 3.
        font->AddTextureRebuiltHandler([&](Font&) { calls.push_back(3); });
    });
    second = font->AddTextureRebuiltHandler([&](Font&) { calls.push_back(2); });
    EXPECT_NE(first, second);
    font->RaiseTextureRebuilt();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
    font->RemoveTextureRebuiltHandler(first);
    calls.clear();
    // The first raise removed handler 2 and the line above removed handler 1, which leaves just
    // the one added meanwhile.
    font->RaiseTextureRebuilt();
    EXPECT_EQ(calls, (std::vector<int>{3}));
    EXPECT_EQ(font->textureRebuiltHandlerCount(), 1);
    font->RemoveTextureRebuiltHandler(12345);  // unknown: nothing
    EXPECT_EQ(font->textureRebuiltHandlerCount(), 1);
}

TEST_F(SceneAdditionsTest, DownloadsYieldTheirRegisteredOutcomeFromTheNextFrame) {
    Texture2D* source = Texture2D::Create(3, 2, TextureFormat::RGBA32, false);
    source->SetPixels(std::vector<Color>(6, Color::blue));
    source->Apply();
    DownloadRequest::RegisterBytes("https://a.test/i.png", source->EncodeToPNG());
    // Opens like a PNG but ends after six bytes, so the transfer succeeds and only the decoding
    // fails.
    DownloadRequest::RegisterBytes("https://a.test/junk", {0x89, 'P', 'N', 'G', 0, 0});
    DownloadRequest::RegisterFailure("https://a.test/down", "503 Service Unavailable");
    DownloadRequest::RegisterStalled("https://a.test/slow");

    auto image = DownloadRequest::Get("https://a.test/i.png");
    auto junk = DownloadRequest::Get("https://a.test/junk");
    auto down = DownloadRequest::Get("https://a.test/down");
    auto slow = DownloadRequest::Get("https://a.test/slow");
    auto unknown = DownloadRequest::Get("https://b.test/");
    // Even a registered address is not answered within the frame of the request; code that reads
    // the result at once gets null.
    EXPECT_FALSE(image->isDone());
    EXPECT_EQ(image->texture(), nullptr);
    Runtime::step();

    ASSERT_TRUE(image->isDone());
    Texture2D* decoded = image->texture();
    // Hold on to this pointer: asking the request again gives a different texture.
    ASSERT_NE(decoded, nullptr);
    EXPECT_EQ(decoded->width(), 3);
    EXPECT_EQ(decoded->height(), 2);
    EXPECT_EQ(decoded->GetPixel(2, 1), Color::blue);
    EXPECT_NE(image->texture(), decoded) << "each call decodes a texture of its own";
    EXPECT_EQ(image->error(), "");
    EXPECT_EQ(image->bytesDownloaded(), image->bytes().size());

    EXPECT_EQ(junk->texture(), nullptr);
    EXPECT_EQ(junk->error(), "") << "the download itself worked";
    EXPECT_EQ(down->error(), "503 Service Unavailable");
    EXPECT_TRUE(down->bytes().empty());
    // An address nobody registered finishes with an error naming it, instead of hanging.
    EXPECT_NE(unknown->error().find("https://b.test/"), std::string::npos);
    Runtime::step(100);
    // A stalled request stays open with an empty error, so an empty error alone does not mean
    // success; isDone() has to be asked too.
    EXPECT_FALSE(slow->isDone());
    EXPECT_EQ(slow->error(), "");

    Runtime::reset();
    auto again = DownloadRequest::Get("https://a.test/i.png");
    Runtime::step();
    EXPECT_EQ(again->texture(), nullptr) << "registrations end with the reset";
}

TEST_F(SceneAdditionsTest, TheNavigationKitsSettingsComeBackAtAReset) {
    // settings() hands out a reference to shared state, so these writes would reach later tests if
    // the reset did not undo them.
    NavigationKit::settings().radarZoom = 3.0f;
    NavigationKit::settings().compassBarEnabled = false;
    Runtime::reset();
    // Compared with a freshly built NavigationSettings, so changing the default zoom needs no
    // change here.
    EXPECT_EQ(NavigationKit::settings().radarZoom, NavigationSettings{}.radarZoom);
    EXPECT_TRUE(NavigationKit::settings().compassBarEnabled);
}

}  // namespace
}  // namespace engine
