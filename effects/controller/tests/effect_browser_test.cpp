// The demo scene: stepping through the effects, respawning one that switched itself off, day and
// night, and the hue slider's recolouring.

#include <gtest/gtest.h>

#include "effects/controller/EffectBrowser.h"
#include "effects/controller/EffectTexts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/EngineTest.h"

namespace effects {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Runtime;
using engine::Vector3;

// Builds a small demo scene: a sun, a browser that drives it, a target nine units away and three
// prefabs to page through. SetUp() runs no frame, so a test steps the runtime once before it reads
// currentInstance(); after that step the first prefab is on show.
class EffectBrowserTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        GameObject* sun = GameObject::Create("Sun");
        light = sun->AddComponent<engine::Light>();
        // An uneven 1.3 and an uneven ambient colour, set before the first frame, so the day and
        // night test can tell restored values from defaults.
        light->setIntensity(1.3f);
        engine::RenderSettings::setAmbientLight(Color(0.3f, 0.2f, 0.1f, 1.0f));
        browser = GameObject::Create("Browser")->AddComponent<EffectBrowser>();
        browser->sunLight = engine::Ref<engine::Light>(light);
        GameObject* b = GameObject::Create("TargetB");
        b->transform()->setPosition(Vector3(0, 0, 9));
        browser->targetB = engine::Ref<GameObject>(b);
        // The three prefabs differ in name alone. The glow is the root's first child, which the
        // hue test relies on when it calls GetChild(0).
        for (const char* name : {"Spark", "Beam", "Nova"})
            browser->prefabs.emplace_back(engine::Prefab::Create(name, [](GameObject& root) {
                root.AddComponent<EffectController>();
                GameObject* glow = engine::Prefab::CreateChild(root, "Glow");
                glow->AddComponent<engine::MeshFilter>()->setSharedMesh(engine::PrimitiveMesh(engine::PrimitiveType::Cube));
                engine::Material* m = engine::Material::Create(engine::Shader::Find("Particles/Additive"));
                // Pure red at half alpha: a hue turn of 120 degrees must give pure green, and the
                // 0.5 shows that alpha survives the recolouring.
                m->SetColor(EffectTexts::ColorProperties[0], Color(1, 0, 0, 0.5f));
                glow->AddComponent<engine::MeshRenderer>()->setSharedMaterial(m);
                glow->AddComponent<engine::Light>();
            }));
        // Matched to the prefabs by index: Beam, at index 1, has kind 3 and spawns at target B,
        // while a kind 0 effect appears at the browser's own position.
        browser->effectKinds = {0, 3, 0};
    }
    std::string shown() const { return browser->currentInstance()->name(); }
    engine::Light* light = nullptr;
    EffectBrowser* browser = nullptr;
};

TEST_F(EffectBrowserTest, TheIndexWrapsAtBothEndsAndEachEffectSpawnsWhereItsKindSays) {
    Runtime::step();
    EXPECT_EQ(shown(), "Spark(Clone)");
    // From index 0 a step of -1 wraps to 2, the last of three, and the step of +1 below wraps back
    // to 0.
    browser->ChangeEffect(-1);
    EXPECT_EQ(browser->currentIndex(), 2);
    EXPECT_EQ(shown(), "Nova(Clone)");
    browser->ChangeEffect(1);
    EXPECT_EQ(browser->currentIndex(), 0);
    browser->ChangeEffect(1);
    EXPECT_EQ(shown(), "Beam(Clone)");
    EXPECT_EQ(browser->currentInstance()->transform()->position(), Vector3(0, 0, 9));  // kind 3: at target B
    EXPECT_EQ(browser->currentInstance()->GetComponent<EffectController>()->target.get(), browser->targetB.get());
    // The children are counted after a frame, so that removals put off to the end of a frame have
    // taken place.
    Runtime::step();
    EXPECT_EQ(browser->transform()->childCount(), 1);  // the old instances are gone
}

TEST_F(EffectBrowserTest, AnEffectThatSwitchesItselfOffPlaysAgain) {
    Runtime::step();
    auto* c = browser->currentInstance()->GetComponent<EffectController>();
    c->afterCollision = AfterCollisionMode::Deactivate;
    c->deactivateDelay = 0.1f;
    c->HandleCollision(CollisionInfo());
    // The effect goes off at 0.1 s and must be on again by 0.15 s. The instance is then fetched
    // afresh instead of through c, so the checks hold whether it was re-enabled or replaced.
    Runtime::runFor(0.15f);
    EXPECT_TRUE(browser->currentInstance()->activeSelf());
    EXPECT_EQ(browser->currentInstance()->transform()->position(), browser->transform()->position());
}

TEST_F(EffectBrowserTest, NightThenDayRestoresTheSavedSunAndAmbient) {
    Runtime::step();
    browser->SwitchDayNight();
    EXPECT_TRUE(browser->night());
    EXPECT_EQ(light->intensity(), 0.0f);
    EXPECT_EQ(engine::RenderSettings::ambientLight(), Color(0.1f, 0.1f, 0.1f, 1.0f));
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 0.1f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::reflectionIntensity(), 0.1f);
    browser->SwitchDayNight();
    EXPECT_FALSE(browser->night());
    EXPECT_FLOAT_EQ(light->intensity(), 1.3f);
    EXPECT_EQ(engine::RenderSettings::ambientLight(), Color(0.3f, 0.2f, 0.1f, 1.0f));
    // 400 degrees about x is the same orientation as 40. This rotation and the two intensities
    // below are values SetUp() never set; the sun's intensity and the ambient colour are the ones
    // it did.
    EXPECT_EQ(light->transform()->rotation(), engine::Quaternion::Euler(400, 30, 90));
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 0.5f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::reflectionIntensity(), 1.0f);
}

TEST_F(EffectBrowserTest, TheHueSliderRecoloursTheEffectAndTurnsTheLightRoundTheWholeWheel) {
    Runtime::step();
    browser->SetHue(120.0f);
    GameObject* glow = browser->currentInstance()->transform()->GetChild(0)->gameObject();
    const Color tint = glow->GetComponent<engine::MeshRenderer>()->material()->GetColor(EffectTexts::ColorProperties[0]);
    EXPECT_NEAR(tint.r, 0.0f, 1e-4f);
    EXPECT_NEAR(tint.g, 1.0f, 1e-4f);
    EXPECT_NEAR(tint.a, 0.5f, 1e-6f);
    // The light follows another wheel than the tint: red, magenta, blue, cyan, green, yellow. At
    // 60 degrees a sector, 120 lands on blue where the tint is green.
    EXPECT_EQ(glow->GetComponent<engine::Light>()->color(), Color(0, 0, 1, 0.5f));  // w = 2 of 6
    const struct {
        float hue;
        Color wheel;
    } wheel[] = {{0, Color(1, 0, 0, 1)},  {30, Color(1, 0, 0.5f, 1)}, {90, Color(0.5f, 0, 1, 1)},
                 {150, Color(0, 0.5f, 1, 1)}, {210, Color(0, 1, 0.5f, 1)}, {270, Color(0.5f, 1, 0, 1)},
                 {330, Color(1, 0.5f, 0, 1)}, {360, Color(1, 0, 0, 1)}};
    // The 30-degree offsets fall in mid-sector, where one channel is at half: 90 / 60 = 1.5, so
    // red has dropped to 0.5 on the way from magenta to blue. 0 and 360 must both give red.
    for (auto [hue, color] : wheel) EXPECT_EQ(EffectBrowser::WheelColor(hue, 1.0f), color) << hue;
}

}  // namespace
}  // namespace effects
