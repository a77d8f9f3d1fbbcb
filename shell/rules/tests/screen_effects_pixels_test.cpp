// The shell's screen effects as drawn: offscreen pixels on the software rasteriser. Skipped,
// with the reason, where no OpenGL context can be had.

#include <cmath>
#include <functional>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"
#include "shell/rules/ScreenEffects.h"
#include "shell/rules/TemperatureController.h"
#include "shell/tests/ShellFixture.h"

namespace game::testing {
namespace {

using namespace engine;

// The base fixture's target, the pixel read and the row stride in At() all use these two, so they
// have to change together.
constexpr int kWidth = 48, kHeight = 32;

// Draws one camera over a solid colour and reads the frame back, so that any pixel differing from
// the background is the work of an effect. Tests step the runtime to draw, take a Screenful() and
// compare it by summed channel differences.
class ScreenEffectsPixelsTest : public OffscreenTest<ShellTest, kWidth, kHeight> {
protected:
    static Camera* MakeCamera(Color background) {
        auto* camera = GameObject::Create("Camera")->AddComponent<Camera>();
        camera->setClearFlags(CameraClearFlags::SolidColor);
        camera->setBackgroundColor(background);
        return camera;
    }
    static std::vector<Color> Screenful() {
        // ReadPixels takes from the active target, and null makes that the screen.
        RenderTexture::setActive(nullptr);
        Texture2D* t = Texture2D::Create(kWidth, kHeight, TextureFormat::RGBA32, false);
        t->ReadPixels(Rect(0, 0, kWidth, kHeight), 0, 0);
        return t->GetPixels();
    }
    // Pixels lie row by row: (47, 31) is 31 * 48 + 47 = 1535, the last of 1536.
    static Color At(const std::vector<Color>& p, int x, int y) { return p[static_cast<std::size_t>(y * kWidth + x)]; }
    // Runs from 0 to 3 for colours within 0 to 1; alpha is left out.
    static float Difference(Color a, Color b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b); }
    // The largest difference at any one pixel, so an effect touching just the corners still shows.
    // `b` must be at least as long as `a`.
    static float Worst(const std::vector<Color>& a, const std::vector<Color>& b) {
        float worst = 0.0f;
        for (std::size_t i = 0; i < a.size(); ++i) worst = std::max(worst, Difference(a[i], b[i]));
        return worst;
    }
};

TEST_F(ScreenEffectsPixelsTest, TheColdFrostsTheCornersAndLeavesTheCentreAndAtOneTenthNothing) {
    const Color grey(0.5f, 0.5f, 0.5f, 1.0f);
    Camera* camera = MakeCamera(grey);
    GameObject* player = GameObject::Create("Player");
    auto* controller = player->AddComponent<TemperatureController>();
    controller->ScreenEffect = camera->gameObject()->AddComponent<FrostEffect>();
    controller->DamageCurve = AnimationCurve::Constant(-100, 100, 0.0f);
    // Colder is frostier: 0.5 at 30 degrees, 0.1 at 36.
    controller->ScreenEffectCurve = AnimationCurve::Linear(30.0f, 0.5f, 36.0f, 0.1f);
    // Has to be set before the first step, when the controller starts; with no zone the
    // temperature then stays at 30.
    controller->StartTemperature = 30.0f;
    Runtime::step(2);
    const std::vector<Color> frosted = Screenful();
    EXPECT_GT(Difference(At(frosted, 0, 0), grey), 0.3f);
    EXPECT_GT(Difference(At(frosted, kWidth - 1, kHeight - 1), grey), 0.3f);
    EXPECT_LT(Difference(At(frosted, kWidth / 2, kHeight / 2), grey), 0.02f);

    // Written straight to the field without an event; the controller reads the curve again on the
    // next frame.
    controller->Temperature = 36.0f;  // intensity 0.1: off
    Runtime::step(2);
    EXPECT_FALSE(controller->ScreenEffect->enabled());
    for (const Color& p : Screenful()) ASSERT_LT(Difference(p, grey), 0.02f);
}

TEST_F(ScreenEffectsPixelsTest, EachZoneEffectChangesTheFrameWhileOnAndNotWhenOff) {
    // Three unequal channels, since taking the colour out of a grey would change nothing.
    const Color warm(0.8f, 0.4f, 0.2f, 1.0f);
    Camera* camera = MakeCamera(warm);
    Runtime::step();
    const std::vector<Color> plain = Screenful();
    const std::vector<std::function<IntensityEffect*(GameObject*)>> effects{
        [](GameObject* go) { return go->AddComponent<FrostEffect>(); },
        [](GameObject* go) { return go->AddComponent<VignetteEffect>(); },
        [](GameObject* go) { return go->AddComponent<DesaturationEffect>(); },
    };
    for (std::size_t i = 0; i < effects.size(); ++i) {
        // Names the failing effect: A is frost, B vignette, C desaturation.
        SCOPED_TRACE(static_cast<char>('A' + i));
        IntensityEffect* effect = effects[i](camera->gameObject());
        Runtime::step();
        EXPECT_GT(Worst(plain, Screenful()), 0.2f);
        // The effects pile up on one camera, so each is switched off before the next is compared
        // with the plain frame.
        effect->setEnabled(false);
        Runtime::step();
        EXPECT_LT(Worst(plain, Screenful()), 0.02f);
    }
}

}  // namespace
}  // namespace game::testing
