// Hue conversions and recolouring a tree: brightness, saturation and alpha kept, black and grey
// untouched, projector materials copied once.

#include <gtest/gtest.h>

#include "effects/controller/EffectTexts.h"
#include "effects/packs/ColorHueUtility.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Projector.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace effects {
namespace {

using engine::Color;
using engine::GameObject;

// Compares channel by channel within 1e-4, alpha included, because the conversions go through
// float divisions. The label tells which table row or component failed.
void ExpectColor(Color actual, Color expected, const char* what) {
    EXPECT_NEAR(actual.r, expected.r, 1e-4f) << what;
    EXPECT_NEAR(actual.g, expected.g, 1e-4f) << what;
    EXPECT_NEAR(actual.b, expected.b, 1e-4f) << what;
    EXPECT_NEAR(actual.a, expected.a, 1e-4f) << what;
}

// Value is the largest channel and saturation the spread divided by it. For the orange row, value
// is 1 and saturation (1 − 0.5) / 1 = 0.5, so at hue 0.5 the smallest channel is 0.5 and the other
// two are 1. The first row keeps its value of 2, so this path must not clamp to 1. Grey and black
// have no saturation, so a new hue cannot show in them.
TEST(ColorHue, HueReplacementKeepsValueSaturationAndAlpha) {
    const struct {
        const char* what;
        Color in;
        float hue;
        Color out;
    } cases[] = {
        {"HDR red to green", Color(2, 0, 0, 0.5f), 1.0f / 3.0f, Color(0, 2, 0, 0.5f)},
        {"red to blue", Color(1, 0, 0, 1), 2.0f / 3.0f, Color(0, 0, 1, 1)},
        {"half-saturated orange to cyan", Color(1, 0.75f, 0.5f, 1), 0.5f, Color(0.5f, 1, 1, 1)},
        {"grey stays grey", Color(0.3f, 0.3f, 0.3f, 0.7f), 0.6f, Color(0.3f, 0.3f, 0.3f, 0.7f)},
        {"black stays black", Color(0, 0, 0, 1), 0.25f, Color(0, 0, 0, 1)},
        {"hue 1 is hue 0", Color(0, 0.8f, 0, 1), 1.0f, Color(0.8f, 0, 0, 1)},
    };
    for (const auto& c : cases) ExpectColor(ColorHueUtility::ConvertColorHue(c.in, c.hue), c.out, c.what);
    // Three different channels here, so the wrap from 1 to 0 is also checked on a colour that is
    // not fully saturated.
    ExpectColor(ColorHueUtility::ConvertColorHue(Color(0.2f, 0.6f, 0.4f, 1), 1.0f),
                ColorHueUtility::ConvertColorHue(Color(0.2f, 0.6f, 0.4f, 1), 0.0f), "1 and 0 alike");
}

TEST(ColorHue, ConversionsFollowTheirSectorsAndTies) {
    const HsvColor cyan = ColorHueUtility::ColorToHsv(Color(0, 1, 1, 0.3f));  // green and blue tie: green's formula
    EXPECT_NEAR(cyan.H, 0.5f, 1e-6f);
    EXPECT_FLOAT_EQ(cyan.A, 0.3f);
    // Red is the largest channel: (g − b) / spread = −0.5 sectors, or −30 degrees, and the added
    // turn makes it 330.
    const HsvColor magenta = ColorHueUtility::ColorToHsv(Color(1, 0, 0.5f, 1));  // g < b adds a turn
    EXPECT_NEAR(magenta.H * 360.0f, 330.0f, 1e-3f);
    EXPECT_FLOAT_EQ(magenta.S, 1.0f);
    // With no channel above 0 there is no brightness to divide by; the value comes out as 0 and
    // alpha still passes through.
    const HsvColor none = ColorHueUtility::ColorToHsv(Color(-1, -2, -3, 0.4f));
    EXPECT_EQ(none.V, 0.0f);
    EXPECT_EQ(none.A, 0.4f);
    ExpectColor(ColorHueUtility::HsvToColor(HsvColor(1.5f, 1, 1, 1)), Color(0, 0, 0, 1), "beyond a turn is black");
    // Hue 0.25 is 1.5 sectors, half way from yellow to green. At value 2 that gives red 2 × 0.5 =
    // 1 and green 2, which is cut to 1. ConvertColorHue, by contrast, keeps a value of 2.
    ExpectColor(ColorHueUtility::HsvToColor(HsvColor(0.25f, 1, 2, 1)), Color(1, 1, 0, 1), "channels clamp");
}

// The recolouring tests create game objects and step the runtime, so they need the engine fixture;
// the pure conversions above do without it.
class RecolourTest : public engine::testing::EngineTest {};

// Puts one coloured component of each tested kind below the root, on an active and an inactive
// child, and recolours the tree twice from its root.
TEST_F(RecolourTest, ATreeIsRecolouredOnceWhateverTheRepeatsAndProjectorsAreCopiedOnce) {
    GameObject* root = GameObject::Create("Effect");
    GameObject* mesh = GameObject::CreatePrimitive(engine::PrimitiveType::Cube);
    mesh->transform()->SetParent(root->transform());
    engine::Material* tinted = engine::Material::Create(engine::Shader::Find("Particles/Additive"));
    tinted->SetColor(EffectTexts::ColorProperties[0], Color(1, 0, 0, 0.5f));
    mesh->GetComponent<engine::MeshRenderer>()->setSharedMaterial(tinted);
    GameObject* hidden = GameObject::Create("Hidden");
    hidden->transform()->SetParent(root->transform());
    auto* projector = hidden->AddComponent<engine::Projector>();
    engine::Material* decal = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
    decal->setName("Decal");
    decal->setColor(Color(0, 0, 1, 1));
    projector->setMaterial(decal);
    auto* light = hidden->AddComponent<engine::Light>();
    light->setColor(Color(1, 0, 0, 1));
    auto* particles = hidden->AddComponent<engine::ParticleSystem>();
    particles->main().startColor = engine::MinMaxGradient(Color(0, 0, 1, 1));
    hidden->SetActive(false);  // inactive children are recoloured too

    // The second pass starts from colours that are already green. It must give the same result,
    // since the hue is set and not added, and it must find the projector's copy instead of copying
    // it again.
    for (int repeat = 0; repeat < 2; ++repeat) {
        ColorHueUtility::ChangeObjectHue(root, 1.0f / 3.0f);
        ExpectColor(mesh->GetComponent<engine::MeshRenderer>()->material()->GetColor(EffectTexts::ColorProperties[0]),
                    Color(0, 1, 0, 0.5f), "renderer");
        ExpectColor(projector->material()->color(), Color(0, 1, 0, 1), "projector");
        ExpectColor(light->color(), Color(0, 1, 0, 1), "light");
        ExpectColor(particles->main().startColor.color, Color(0, 1, 0, 1), "particles");
    }
    // The suffix appears once after two passes; a second copy would have carried it twice.
    EXPECT_EQ(projector->material()->name(), "Decal" + std::string(EffectTexts::CopySuffix));
    EXPECT_TRUE(ColorHueUtility::IsPrivateCopy(projector->material()->name()));
    // The local pointer still refers to the material handed to the projector at first, which other
    // projectors could share; it must remain blue.
    ExpectColor(decal->color(), Color(0, 0, 1, 1), "the shared material is left alone");
    ColorHueUtility::ChangeObjectHue(nullptr, 0.5f);  // nothing to do
}

// The light starts blue, so red after the first step can only come from the override's default
// colour. previousColor holds the colour last applied, and the second step recolours because color
// now differs from it.
TEST_F(RecolourTest, TheOverrideAppliesAtStartAndWhenItsColourChanges) {
    GameObject* root = GameObject::Create("Effect");
    auto* light = root->AddComponent<engine::Light>();
    light->setColor(Color(0, 0, 1, 1));
    auto* o = root->AddComponent<EffectColorOverride>();
    engine::Runtime::step();
    ExpectColor(light->color(), Color(1, 0, 0, 1), "red by default");
    ExpectColor(o->previousColor, Color::red, "remembered");
    o->color = Color(0, 1, 0, 1);
    engine::Runtime::step();
    ExpectColor(light->color(), Color(0, 1, 0, 1), "green once changed");
}

}  // namespace
}  // namespace effects
