// A trail line as drawn: offscreen pixels on Mesa's software rasteriser, skipped with the reason
// where no OpenGL context can be had.

#include <gtest/gtest.h>

#include "effects/packs/ParticleEffects.h"
#include "effects/packs/TrailLines.h"
#include "effects/packs/tests/pack_fixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"
#include "engine/scene/Prefab.h"

namespace effects {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using testing::Frames;

// Renders trails through an offscreen OpenGL context and judges them by the pixels read back. The
// fixture turns the context on before setting the small resolution and turns it off before the
// engine is torn down. Each test sets up a camera with a black background, lets Frames run the
// components and draw, and then takes a Shot, so brightness in a pixel comes from a trail. Where
// no context is available the tests are skipped.
constexpr int kWidth = 128, kHeight = 96;

class TrailPixelsTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The skip leaves SetUp at once and the test body does not run, but TearDown still does,
        // so Disable is also called when enabling has failed.
        if (!engine::gl::Rendering::EnableOffscreen())
            GTEST_SKIP() << "no offscreen OpenGL: " << engine::gl::Rendering::whyOff();
        engine::Screen::SetResolution(kWidth, kHeight, false);
    }
    void TearDown() override {
        engine::gl::Rendering::Disable();
        EngineTest::TearDown();
    }
};

// The camera stands 3 units in front of the plane z = 0 on which the trails lie, which fixes the
// scale the pixel ranges rely on: about 28 pixels a unit.
void BlackBackedCamera() {
    GameObject* cam = GameObject::Create("Main");
    cam->setTag("MainCamera");
    cam->transform()->setPosition(Vector3(0, 0, -3));
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->setClearFlags(engine::CameraClearFlags::SolidColor);
    camera->setBackgroundColor(Color::black);
}

std::vector<Color> Shot() {
    // With no render texture active, ReadPixels reads the screen itself.
    engine::RenderTexture::setActive(nullptr);
    engine::Texture2D* shot = engine::Texture2D::Create(kWidth, kHeight, engine::TextureFormat::RGBA32, false);
    shot->ReadPixels(engine::Rect(0, 0, kWidth, kHeight), 0, 0);
    return shot->GetPixels();
}

TEST_F(TrailPixelsTest, ATrailShowsAsAStripAlongItsPointsAndNothingAwayFromIt) {
    BlackBackedCamera();

    GameObject* mover = GameObject::Create("Mover");
    mover->transform()->setPosition(Vector3(-1.5f, 0, 0));
    auto* line = mover->AddComponent<engine::LineRenderer>();
    line->setWidthMultiplier(0.2f);
    line->setSharedMaterial(engine::Material::Create(engine::Shader::Find("Particles/Alpha Blended")));
    auto* trail = mover->AddComponent<PhysicsTrailLine>();
    trail->gravity = 0.0f;
    trail->noiseStrength = 0.0f;
    trail->smooth = true;
    // The 31 positions run from -1.5 to 1.5 in steps of 0.1 and take 0.62 s in all.
    for (int i = 0; i <= 30; ++i) {
        mover->transform()->setPosition(Vector3(-1.5f + 0.1f * static_cast<float>(i), 0, 0));
        Frames(1, 0.02f);
    }
    // This stops the test before the pixel checks if the line is too sparse. Thirty moves giving
    // over 100 positions means several positions for each move.
    ASSERT_GT(line->positionCount(), 100);

    const std::vector<Color> pixels = Shot();
    auto lit = [&](int x, int y) {
        const Color c = pixels[static_cast<std::size_t>(y * kWidth + x)];
        return c.r + c.g + c.b > 0.5f;
    };
    // The trail covers roughly columns 22 to 106. Columns 25 to 102 stay clear of its ends and
    // make 78 pixels, of which more than 70 must be lit. At a width of 0.2 the strip is about 6
    // pixels high, well inside the 12 rows left out on either side of the middle.
    int along = 0, away = 0;
    for (int x = 0; x < kWidth; ++x) {
        // The trail runs from x = -1.5 to 1.5 on the middle row; the view is about ±2.3 wide.
        if (x > 24 && x < 103) along += lit(x, kHeight / 2) ? 1 : 0;
        for (int y = 0; y < kHeight; ++y)
            if (y < kHeight / 2 - 12 || y > kHeight / 2 + 12) away += lit(x, y) ? 1 : 0;
    }
    EXPECT_GT(along, 70) << "a lit strip along the points";
    EXPECT_EQ(away, 0) << "nothing away from it";
    EXPECT_FALSE(lit(2, kHeight / 2)) << "nothing beyond its start";
}

// A spawned trail of a tinted particle keeps drawing in the particle's tint, frames on.
TEST_F(TrailPixelsTest, ASpawnedTrailDrawsInItsParticlesTintFramesOn) {
    BlackBackedCamera();
    GameObject* prefab = engine::Prefab::Create("Trail", [](GameObject& o) {
        auto* line = o.AddComponent<engine::LineRenderer>();
        // With local positions the strip from -1 to 1 moves along with the object that carries it,
        // so a spawned copy shows up where its particle is.
        line->setUseWorldSpace(false);
        const Vector3 ends[] = {Vector3(-1, 0, 0), Vector3(1, 0, 0)};
        line->SetPositions(ends);
        line->setWidthMultiplier(0.4f);
        line->setSharedMaterial(engine::Material::Create(engine::Shader::Find("Particles/Alpha Blended")));
    });
    auto* ps = GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
    // Emission is off, so the one particle emitted by hand is the only one. Its life of 10 s far
    // outlasts the 0.6 s of frames that follow.
    ps->emission().enabled = false;
    ps->main().startLifetime = 10.0f;
    ps->main().simulationSpace = engine::ParticleSystemSimulationSpace::World;
    if (auto* own = ps->GetComponent<engine::Renderer>()) own->setEnabled(false);  // only the trail draws
    ps->gameObject()->AddComponent<ParticleTrailSpawner>()->trailPrefab = engine::Ref<GameObject>(prefab);
    // One frame runs before the emission so that the spawner has started when the particle
    // appears.
    Frames(1, 0.02f);
    const engine::Color32 tint(191, 128, 64, 255);
    engine::EmitParams p;
    p.setPosition(Vector3::zero);
    p.setVelocity(Vector3::zero);
    p.setStartColor(tint);
    ps->Emit(p, 1);
    Frames(30, 0.02f);

    const Color c = Shot()[static_cast<std::size_t>((kHeight / 2) * kWidth + kWidth / 2)];
    // A lit red channel is required first because the ratios below divide by it.
    ASSERT_GT(c.r, 0.2f) << "the trail is still lit";
    const Color t = static_cast<Color>(tint);
    // Ratios are compared because fading over black dims the three channels alike. The tint gives
    // 128/191 = 0.67 and 64/191 = 0.34, while an untinted white strip would give 1 for both.
    EXPECT_NEAR(c.g / c.r, t.g / t.r, 0.08f) << "in the particle's tint";
    EXPECT_NEAR(c.b / c.r, t.b / t.r, 0.08f) << "in the particle's tint";
}

}  // namespace
}  // namespace effects
