// The global screen fader: the shared opacity moves once per GUI call (two a frame here), is
// clamped to 0..1, and is drawn over the whole screen in front of the game's other GUIs.

#include <optional>

#include "engine/device/Screen.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/input/InputInjection.h"
#include "engine/input/KeyCode.h"
#include "engine/render/Texture2D.h"
#include "shell/flow/FadeTransition.h"
#include "shell/flow/ShellStatics.h"
#include "shell/rules/ProgressFlags.h"
#include "shell/tests/ShellFixture.h"

namespace game {
namespace {

using namespace engine;

class FaderTest : public testing::ShellTest {
protected:
    static FadeScreen* Fader(bool texture = true) {
        auto* fader = GameObject::Create("Fader")->AddComponent<FadeScreen>();
        if (texture) fader->FadeTexture = Texture2D::Create(4, 4, TextureFormat::RGBA32, false);
        return fader;
    }
};

TEST_F(FaderTest, StartOpensBlackAndFadesInAtTheSpeedThePreviousSceneLeft) {
    FadeScreen::Alpha = 0.2f;
    FadeScreen::FadeDirection = 1;
    FadeScreen::FadeSpeed = 0.0f;
    Fader();
    Runtime::step();
    EXPECT_FLOAT_EQ(FadeScreen::Alpha, 1.0f);
    EXPECT_EQ(FadeScreen::FadeDirection, -1);
    EXPECT_FLOAT_EQ(FadeScreen::FadeSpeed, 0.0f);
}

// Each case: a first frame at speed 0.5 and dt 0.1 (Start, then two steps: Alpha 0.9), then the
// change, then `frames` more frames.
struct FaderCase {
    const char* name;
    float speed = 0.5f;
    int direction = -1;
    std::optional<float> writtenAlpha = std::nullopt;
    float timeScale = 1.0f;
    int faders = 1;
    bool enabled = true;
    bool texture = true;
    int frames = 1;
    float alpha = 0.0f;  // after the frames
    int draws = 1;       // in the last frame's repaint
};

TEST_F(FaderTest, OpacityFollowsSpeedDirectionAndTimeOncePerGuiCall) {
    const FaderCase cases[] = {
        {.name = "fades in 0.1 a frame", .frames = 3, .alpha = 0.6f},
        {.name = "fades out 0.1 a frame", .direction = 1, .writtenAlpha = 0.2f, .frames = 2, .alpha = 0.4f},
        {.name = "time scale 0 freezes", .direction = 1, .timeScale = 0.0f, .frames = 5, .alpha = 0.9f},
        {.name = "clamped at 0", .frames = 20, .alpha = 0.0f},
        {.name = "clamped at 1", .direction = 1, .frames = 5, .alpha = 1.0f},
        {.name = "direction 0 holds", .direction = 0, .frames = 5, .alpha = 0.9f},
        {.name = "a written value moves from there", .writtenAlpha = 0.5f, .frames = 1, .alpha = 0.4f},
        {.name = "a negative speed reverses", .speed = -0.5f, .writtenAlpha = 0.5f, .frames = 2, .alpha = 0.7f},
        {.name = "a negative speed still clamps", .speed = -0.5f, .frames = 5, .alpha = 1.0f},
        {.name = "a disabled fader neither moves nor draws", .enabled = false, .frames = 3, .alpha = 0.9f, .draws = 0},
        {.name = "two faders move twice as fast", .faders = 2, .frames = 2, .alpha = 0.5f, .draws = 2},
        {.name = "no texture draws nothing but moves", .texture = false, .frames = 3, .alpha = 0.6f, .draws = 0},
    };
    for (const FaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        Runtime::setFrameDelta(0.1f);
        FadeScreen::FadeSpeed = 0.5f;
        std::vector<FadeScreen*> faders;
        for (int i = 0; i < c.faders; ++i) faders.push_back(Fader(c.texture));
        // The second fader starts in the first frame as well, so that frame moves twice too.
        Runtime::step();
        ASSERT_NEAR(FadeScreen::Alpha, c.faders == 1 ? 0.9f : 0.8f, 1e-5f);
        if (c.faders == 2) FadeScreen::Alpha = 0.9f;
        FadeScreen::FadeSpeed = c.speed;
        FadeScreen::FadeDirection = c.direction;
        if (c.writtenAlpha) FadeScreen::Alpha = *c.writtenAlpha;
        Time::setTimeScale(c.timeScale);
        for (FadeScreen* f : faders) f->setEnabled(c.enabled);
        Runtime::step(c.frames);
        EXPECT_NEAR(FadeScreen::Alpha, c.alpha, 1e-5f);
        const auto draws = GUIDrawList::FindAll(GUIDrawKind::Texture);
        ASSERT_EQ(static_cast<int>(draws.size()), c.draws);
        // Each fader draws right after its own step; the last one drawn shows where the frame ends.
        if (!draws.empty()) {
            EXPECT_NEAR(draws.back()->color.a, c.alpha, 1e-5f);
        }
    }
}

TEST_F(FaderTest, InputEventsAddGuiCallsAndMoveTheOpacityFurtherInTheirFrame) {
    Runtime::setFrameDelta(0.1f);
    FadeScreen::FadeSpeed = 0.5f;
    Fader();
    Runtime::step();
    ASSERT_NEAR(FadeScreen::Alpha, 0.9f, 1e-5f);
    InputInjection::TapKey(KeyCode::Space);  // a key down and a key up: four calls this frame
    Runtime::step();
    EXPECT_NEAR(FadeScreen::Alpha, 0.7f, 1e-5f);
    Runtime::step();
    EXPECT_NEAR(FadeScreen::Alpha, 0.6f, 1e-5f);
}

TEST_F(FaderTest, DrawsTheTextureOverTheWholeScreenInFrontKeepingTheGuiColour) {
    Screen::SetResolution(320, 200, false);
    FadeScreen* fader = Fader();
    auto* other = GameObject::Create("Menu")->AddComponent<FadeScreen>();
    other->FadeTexture = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
    other->DrawDepth = 0;
    FadeScreen::FadeSpeed = 0.0f;
    Runtime::step();
    const auto draws = GUIDrawList::FindAll(GUIDrawKind::Texture);
    ASSERT_EQ(draws.size(), 2u);
    // Back to front: the lower depth draws last, on top.
    const GUIDrawCommand& top = *draws.back();
    EXPECT_EQ(top.texture.get(), fader->FadeTexture.get());
    EXPECT_EQ(top.depth, -1000);
    EXPECT_EQ(top.screenRect, Rect(0, 0, 320, 200));
    EXPECT_EQ(top.color, Color(1, 1, 1, 1));
    EXPECT_EQ(top.scaleMode, ScaleMode::StretchToFill);
}

TEST_F(FaderTest, OneResetPutsEverySharedValueBack) {
    FadeScreen::FadeSpeed = 2.0f;
    FadeScreen::Alpha = 0.0f;
    FadeScreen::FadeDirection = 0;
    CountedFadeTransition::RemainingCount = 0;
    CountdownHider::Count = 0;
    CountdownReveal::Count = 0;
    ResetShellStatics();
    EXPECT_FLOAT_EQ(FadeScreen::FadeSpeed, 0.3f);
    EXPECT_FLOAT_EQ(FadeScreen::Alpha, 1.0f);
    EXPECT_EQ(FadeScreen::FadeDirection, -1);
    EXPECT_EQ(CountedFadeTransition::RemainingCount, 3);
    EXPECT_EQ(CountdownHider::Count, 4);
    EXPECT_EQ(CountdownReveal::Count, 5);
    FadeScreen::Alpha = 0.25f;
    CountdownReveal::Count = 2;
    Reset();
    EXPECT_FLOAT_EQ(FadeScreen::Alpha, 1.0f);
    EXPECT_EQ(CountdownReveal::Count, 5);
}

}  // namespace
}  // namespace game
