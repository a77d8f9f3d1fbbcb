// Curve and gradient animators, the visibility fade, the light flash and the mirrored probe.

#include <gtest/gtest.h>

#include "effects/packs/CurveAnimators.h"
#include "effects/packs/tests/pack_fixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/runtime/Time.h"

namespace effects {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;
using testing::Frames;
using testing::PackTest;

// At 1 s the curve is half way, 0.5 × 3 = 1.5, and at 2 s it reaches 1 × 3. The seventeenth frame
// passes the end. Carrying its 0.125 s over on a straight curve would give 3 × 0.125 / 2 = 0.1875,
// so the bound of 0.05 shows that the loop restarts at 0 and drops the excess.
TEST_F(PackTest, ALoopingLightCurveRisesToItsMultiplierThenStartsOverAtZero) {
    GameObject* go = GameObject::Create("Flash");
    auto* light = go->AddComponent<engine::Light>();
    auto* curve = go->AddComponent<LightIntensityCurve>();
    curve->duration = 2.0f;
    curve->multiplier = 3.0f;
    curve->loop = true;
    // Enabled at time 0, so each frame of 1/8 s adds 1/8 s of the curve.
    Frames(8, 0.125f);
    EXPECT_NEAR(light->intensity(), 1.5f, 1e-4f) << "half way at 1 s";
    Frames(8, 0.125f);
    EXPECT_NEAR(light->intensity(), 3.0f, 1e-4f) << "the multiplier at 2 s";
    Frames(1, 0.125f);
    EXPECT_LT(light->intensity(), 0.05f) << "started over from 0";
    EXPECT_TRUE(curve->running);
}

// Both components advance on the same frames but have their own durations. Six frames make 1.5 s,
// where the wind stands at 0.375 × 2 = 0.75; two more bring the flash to the end of its 2 s. Four
// further frames show that a finished flash leaves the light at its last value and does not switch
// it off.
TEST_F(PackTest, LightFlashAndWindCurvesWriteCurveTimesTheirScale) {
    GameObject* go = GameObject::Create("Flash");
    auto* light = go->AddComponent<engine::Light>();
    auto* flash = go->AddComponent<LightFlashCurve>();
    flash->curveDuration = 2.0f;
    flash->intensityScale = 4.0f;
    auto* wind = go->AddComponent<engine::WindZone>();
    auto* windCurve = go->AddComponent<WindZoneCurve>();
    windCurve->curve = engine::AnimationCurve::Linear(0, 0, 1, 1);
    windCurve->multiplier = 2.0f;
    windCurve->duration = 4.0f;
    Frames(6, 0.25f);
    EXPECT_NEAR(wind->windMain(), 0.375f * 2.0f, 1e-4f) << "curve(1.5 / 4) x multiplier";
    Frames(2, 0.25f);
    EXPECT_NEAR(light->intensity(), 4.0f, 1e-4f) << "1 x scale at 2 s";
    EXPECT_FALSE(flash->running());
    Frames(4, 0.25f);
    EXPECT_NEAR(light->intensity(), 4.0f, 1e-4f) << "and stays";
}

TEST_F(PackTest, AScaleCurveEnabledAgainAndAgainKeepsTheScaleItHadOnAwake) {
    GameObject* go = GameObject::Create("Wave");
    // The scale has to be set before ScaleCurve is added, because adding it to an active object
    // runs Awake at once. Awake remembers (2, 2, 2) and then zeroes the transform.
    go->transform()->setLocalScale(Vector3(2, 2, 2));
    auto* projector = go->AddComponent<engine::Projector>();
    auto* scale = go->AddComponent<ScaleCurve>();
    scale->multiplier = 1.5f;
    EXPECT_EQ(go->transform()->localScale(), Vector3::zero) << "zeroed on awake";
    // Each round ends with the scale back at zero. If an enable read the transform again for its
    // base, it would pick up zero or the animated 3 and later rounds would go wrong. With the base
    // kept from Awake, every round reaches 2 × 1.5 = 3. The projector's size does not involve the
    // base, hence 1.5.
    for (int round = 0; round < 3; ++round) {
        Frames(1, 0.1f);
        Frames(11, 0.1f);
        EXPECT_EQ(go->transform()->localScale(), Vector3(3, 3, 3)) << "round " << round;
        EXPECT_FLOAT_EQ(projector->orthographicSize(), 1.5f) << "curve x multiplier";
        go->SetActive(false);
        go->SetActive(true);
        EXPECT_EQ(go->transform()->localScale(), Vector3::zero) << "each enable starts from zero";
    }
    EXPECT_EQ(scale->baseScale(), Vector3(2, 2, 2));
}

// Half a second into the curve the value is 0.5 × 5 = 2.5, with no share of the material's own
// 0.37. Since the material is shared, whatever the curve leaves there stays for its other users.
// The last check is therefore exact: the base must be stored and written back, not worked out
// again.
TEST_F(PackTest, ASharedMaterialFloatCurveLeavesTheExactBaseWhenDisabled) {
    GameObject* go = GameObject::CreatePrimitive(engine::PrimitiveType::Quad);
    engine::Material* shared = testing::PackMaterial();
    shared->SetFloat(Name(ShaderPropertyName::Cutout), 0.37f);
    go->GetComponent<engine::MeshRenderer>()->setSharedMaterial(shared);
    auto* curve = go->AddComponent<ShaderFloatCurve>();
    curve->useSharedMaterial = true;
    curve->multiplier = 5.0f;
    Frames(4, 0.125f);
    EXPECT_NEAR(shared->GetFloat(Name(ShaderPropertyName::Cutout)), 2.5f, 1e-4f);
    curve->setEnabled(false);
    EXPECT_EQ(shared->GetFloat(Name(ShaderPropertyName::Cutout)), 0.37f);
}

// At hue 0.5 the pink keys become (0.5, 1, 1) and the red base becomes (0, 1, 1). The expected
// tint matches their product, (0, 1, 1). An untinted red base would have left green and blue at 0.
// Disabling writes back the recoloured base, not the original red, which is why blue is still 1 at
// the end.
TEST_F(PackTest, AGradientWithAHueTintsItsColoursAndTheBaseToThatHue) {
    GameObject* go = GameObject::CreatePrimitive(engine::PrimitiveType::Quad);
    go->GetComponent<engine::MeshRenderer>()->setSharedMaterial(testing::PackMaterial(Color::red));
    auto* g = go->AddComponent<ShaderColorGradient>();
    const engine::GradientColorKey keys[] = {{Color(1, 0.5f, 0.5f, 1), 0.0f}, {Color(1, 0.5f, 0.5f, 1), 1.0f}};
    const engine::GradientAlphaKey alphas[] = {{1.0f, 0.0f}, {1.0f, 1.0f}};
    g->gradient.SetKeys(keys, alphas);
    g->hue = 0.5f;
    Frames(2, 0.1f);
    const Color c = g->material()->GetColor(Name(ShaderPropertyName::TintColor));
    EXPECT_NEAR(c.r, 0.0f, 1e-4f);
    EXPECT_NEAR(c.g, 1.0f, 1e-4f);
    EXPECT_NEAR(c.b, 1.0f, 1e-4f);
    EXPECT_NEAR(g->baseColor().g, 1.0f, 1e-4f) << "the base is cyan now";
    g->setEnabled(false);
    EXPECT_NEAR(g->material()->GetColor(Name(ShaderPropertyName::TintColor)).b, 1.0f, 1e-4f) << "base written back";
}

TEST_F(PackTest, HidingFadesMarkedMaterialsAndLightsFromFullToHalfInHalfASecond) {
    GameObject* root = GameObject::Create("Effect");
    auto* fade = root->AddComponent<EffectVisibilityFade>();
    GameObject* marked = GameObject::CreatePrimitive(engine::PrimitiveType::Quad);
    // The marker in the object's name selects its material for fading. The second quad has the
    // same kind of material but no marker, and must keep alpha 1.
    marked->setName(std::string("Glow ") + std::string(PackTexts::FadeMarker));
    marked->transform()->SetParent(root->transform());
    marked->GetComponent<engine::MeshRenderer>()->setSharedMaterial(testing::PackMaterial());
    GameObject* plain = GameObject::CreatePrimitive(engine::PrimitiveType::Quad);
    plain->transform()->SetParent(root->transform());
    plain->GetComponent<engine::MeshRenderer>()->setSharedMaterial(testing::PackMaterial());
    GameObject* lamp = GameObject::Create("Lamp");
    lamp->transform()->SetParent(root->transform());
    auto* light = lamp->AddComponent<engine::Light>();
    auto* curve = lamp->AddComponent<LightIntensityCurve>();
    curve->multiplier = 4.0f;
    Frames(2, 0.1f);
    // The first two frames let the components start. Alpha is then set to full, so the fade begins
    // at a known value: five frames of 0.1 s take it from 1 to 0.5.
    fade->fadeAlpha = 1.0f;
    fade->isVisible = false;
    Frames(5, 0.1f);
    const std::string_view tint = Name(ShaderPropertyName::TintColor);
    EXPECT_NEAR(marked->GetComponent<engine::MeshRenderer>()->material()->GetColor(tint).a, 0.5f, 1e-4f);
    EXPECT_NEAR(plain->GetComponent<engine::MeshRenderer>()->material()->GetColor(tint).a, 1.0f, 1e-4f) << "unmarked";
    // Half of the curve's multiplier of 4. The fade also stops the curve, which would otherwise go
    // on writing the same intensity.
    EXPECT_NEAR(light->intensity(), 2.0f, 1e-4f);
    EXPECT_FALSE(curve->running);
}

// The probe keeps the camera's x and z and takes the opposite y, so a camera at (1, 3, −2) puts it
// at (1, −3, −2). The position follows in both modes; renderEveryFrame decides just whether
// rendering is requested.
TEST_F(PackTest, TheMirroredProbeSitsBelowTheCameraAndRendersOnlyWhenAsked) {
    GameObject* cam = GameObject::Create("Main");
    cam->setTag("MainCamera");
    cam->AddComponent<engine::Camera>();
    cam->transform()->setPosition(Vector3(1, 3, -2));
    for (bool every : {true, false}) {
        GameObject* go = GameObject::Create("Probe");
        auto* probe = go->AddComponent<engine::ReflectionProbe>();
        auto* mirror = go->AddComponent<MirroredReflectionProbe>();
        mirror->renderEveryFrame = every;
        Frames(2, 0.1f);
        EXPECT_EQ(go->transform()->position(), Vector3(1, -3, -2));
        // Counted before the third frame below, so two frames mean two renders.
        EXPECT_EQ(probe->renderCount(), every ? 2 : 0);
        cam->transform()->setPosition(Vector3(0, -1, 0));
        Frames(1, 0.1f);
        EXPECT_EQ(go->transform()->position(), Vector3(0, 1, 0)) << "below 0 puts it above";
        // Puts the camera back for the second round and removes the probe at once, so the two
        // rounds do not overlap.
        cam->transform()->setPosition(Vector3(1, 3, -2));
        engine::Object::DestroyImmediate(go);
    }
}

}  // namespace
}  // namespace effects
