// The pack's hierarchy recolouring with its colour component, and the hue-slider browser.

#include <vector>

#include <gtest/gtest.h>

#include "effects/packs/ColorHueUtility.h"
#include "effects/packs/EffectColorUtility.h"
#include "effects/packs/EffectsDemoGui.h"
#include "effects/packs/tests/pack_fixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Projector.h"

namespace effects {
namespace {

using engine::Color;
using engine::GameObject;
using testing::Frames;
using testing::PackTest;

// Checks that recolouring turns hues while keeping alpha, and that repeating it changes nothing
// further. MakeEffect builds an inactive hierarchy with a tinted mesh, a projector, particles with
// a trail, and a light; a test adds the colour component, sets its colour and then activates the
// root, because the colour is applied on enable. The gradient test skips the component and calls
// the hierarchy recolouring directly on systems of its own. The browser test stands apart and
// covers the hue wheel, the wrapping index and the tint of the displayed object. Colours are
// compared channel by channel with a small tolerance, since they pass through hue conversions.
void ExpectColor(Color a, Color b, const char* what) {
    EXPECT_NEAR(a.r, b.r, 1e-4f) << what;
    EXPECT_NEAR(a.g, b.g, 1e-4f) << what;
    EXPECT_NEAR(a.b, b.b, 1e-4f) << what;
    EXPECT_NEAR(a.a, b.a, 1e-4f) << what;
}

// Plain pointers to the parts of one effect; the struct owns none of them, so it is usable only as
// long as the scene objects exist.
struct Effect {
    GameObject* root;
    engine::MeshRenderer* mesh;
    engine::Projector* projector;
    engine::ParticleSystem* particles;
    engine::Light* light;
    Color meshTint() const { return mesh->material()->GetColor(PackTexts::PackColorProperties[8]); }
    // Key 0 ends on the target hue however often the recolouring runs, so it could not reveal a
    // repeated turn. Key 1 shows whether the whole gradient moved by the right amount, and only
    // once.
    float secondKeyHue() const {
        return ColorHueUtility::ColorToHsv(particles->colorOverLifetime().color.gradient.colorKeys()[1].color).H;
    }
};

Effect MakeEffect() {
    Effect e;
    e.root = GameObject::Create("Effect");
    // Stays inactive on return; the caller has to set the colour before activating it.
    e.root->SetActive(false);
    GameObject* body = GameObject::CreatePrimitive(engine::PrimitiveType::Quad);
    body->transform()->SetParent(e.root->transform());
    e.mesh = body->GetComponent<engine::MeshRenderer>();
    engine::ShaderDefinition d;
    d.name = "Test/Pack Main Colour";
    // The first property is one the recolouring looks for. The second is outside that list and
    // serves as a control that must keep its value.
    d.properties.push_back({std::string(PackTexts::PackColorProperties[8]), engine::ShaderPropertyType::Color, 0, {}});
    d.properties.push_back({"_GreyColor", engine::ShaderPropertyType::Color, 0, {}});
    engine::Shader::Define(d);
    engine::Material* m = engine::Material::Create(engine::Shader::Find(d.name));
    // A half transparent blue: the hue is expected to change while the alpha of 0.5 survives.
    m->SetColor(PackTexts::PackColorProperties[8], Color(0, 0, 1, 0.5f));
    e.mesh->setSharedMaterial(m);
    e.projector = body->AddComponent<engine::Projector>();
    engine::Material* decal = testing::PackMaterial(Color(1, 0, 0, 1));
    // The names matter because a copied material is recognised by its name, which the trail check
    // relies on.
    decal->setName("Decal");
    e.projector->setMaterial(decal);
    GameObject* sparks = GameObject::Create("Sparks");
    sparks->transform()->SetParent(e.root->transform());
    e.particles = sparks->AddComponent<engine::ParticleSystem>();
    e.particles->main().startColor = engine::MinMaxGradient(Color(0, 0, 1, 1));
    engine::Gradient g;
    // Red has hue 0 and cyan hue 0.5, so the keys lie half a turn apart, and that distance must
    // survive the recolouring.
    const engine::GradientColorKey keys[] = {{Color(1, 0, 0, 1), 0.0f}, {Color(0, 1, 1, 1), 1.0f}};  // J 0, K 1/2
    const engine::GradientAlphaKey alphas[] = {{1.0f, 0.0f}, {0.5f, 1.0f}};
    g.SetKeys(keys, alphas);
    e.particles->colorOverLifetime().color = engine::MinMaxGradient(g);
    // The object may already have a renderer at this point, so one is added only if none is found.
    auto* renderer = sparks->GetComponent<engine::ParticleSystemRenderer>();
    if (!renderer) renderer = sparks->AddComponent<engine::ParticleSystemRenderer>();
    engine::Material* trail = testing::PackMaterial(Color(1, 0, 0, 1));
    trail->setName("Trail");
    renderer->setTrailMaterial(trail);
    e.light = sparks->AddComponent<engine::Light>();
    e.light->setColor(Color(0, 0, 1, 1));
    return e;
}

TEST_F(PackTest, GreenRecoloursTheWholeEffectOnceAndCopiesProjectorAndTrailMaterialsOnce) {
    Effect e = MakeEffect();
    auto* hue = e.root->AddComponent<EffectColorHue>();
    hue->color = Color(0, 1, 0, 1);
    e.root->SetActive(true);  // applies on enable
    ExpectColor(e.meshTint(), Color(0, 1, 0, 0.5f), "mesh");
    ExpectColor(e.light->color(), Color(0, 1, 0, 1), "light");
    ExpectColor(e.particles->main().startColor.color, Color(0, 1, 0, 1), "start colour");
    const float shifted = e.secondKeyHue();
    // Green is 1/3. Key 0 turns from 0 to 1/3, and key 1 goes along from 1/2 to 5/6, about 0.833.
    EXPECT_NEAR(shifted, 1.0f / 3.0f + 0.5f, 1e-4f) << "key 1 keeps its distance from key 0";
    EXPECT_NEAR(ColorHueUtility::ColorToHsv(e.particles->colorOverLifetime().color.gradient.colorKeys()[0].color).H,
                1.0f / 3.0f, 1e-4f);
    EXPECT_FLOAT_EQ(e.particles->colorOverLifetime().color.gradient.alphaKeys()[1].alpha, 0.5f) << "alphas kept";
    // Both pointers are taken after the first recolouring. If a later one copied the materials
    // again, the comparisons at the end would see different addresses.
    engine::Material* projectorCopy = e.projector->material();
    engine::Material* trailCopy = e.particles->GetComponent<engine::ParticleSystemRenderer>()->trailMaterial();
    EXPECT_TRUE(ColorHueUtility::IsPrivateCopy(trailCopy->name()));
    Frames(3, 0.1f);
    EXPECT_NEAR(e.secondKeyHue(), shifted, 1e-4f) << "the same green: not applied again";
    // Calls the recolouring directly, past the component that skips an unchanged colour, so here
    // the gradient code itself has to recognise that nothing is left to turn.
    EffectColorUtility::RecolorHierarchy(e.root, 1.0f / 3.0f);
    EXPECT_NEAR(e.secondKeyHue(), shifted, 1e-4f) << "the same hue again leaves the gradient as it was";
    ExpectColor(e.light->color(), Color(0, 1, 0, 1), "the rest as after one call");
    EXPECT_EQ(e.projector->material(), projectorCopy) << "copied once";
    EXPECT_EQ(e.particles->GetComponent<engine::ParticleSystemRenderer>()->trailMaterial(), trailCopy)
        << "copied once (mend)";
}

// A gradient recoloured to a hue turns as a whole so that its first key with a hue takes the hue
// (grey and black have none); doing it again, however often, leaves it as it was.
TEST_F(PackTest, AGradientRecolouredToAHueIsTheSameGradientHoweverOftenItIsDone) {
    const Color grey(0.5f, 0.5f, 0.5f, 1);
    const auto hsv = [](float h, float s, float v) { return ColorHueUtility::HsvToColor(HsvColor(h, s, v, 1)); };
    // The turn is the target minus the hue of the first key that has one, wrapped to the range 0
    // to 1. In the second case that is 0.2 - 0.9, or 0.3 after wrapping, so 0.1 becomes 0.4 and
    // 0.5 becomes 0.8. In the third the grey key is passed over and the turn is 1/2 - 1/3 = 1/6,
    // which takes 2/3 to 5/6.
    const struct {
        const char* name;
        std::vector<Color> keys;
        float hue;
        // A grey key is listed with 0 because the conversion reports hue 0 for a colour without
        // one.
        std::vector<float> hues;  // each key's hue after one recolouring
    } cases[] = {
        {"two keys", {hsv(0.0f, 1, 1), hsv(0.5f, 1, 1)}, 1.0f / 3.0f, {1.0f / 3.0f, 5.0f / 6.0f}},
        {"three keys across the wrap, pale and dim",
         {hsv(0.9f, 0.5f, 1), hsv(0.1f, 1, 0.5f), hsv(0.5f, 0.25f, 0.75f)},
         0.2f,
         {0.2f, 0.4f, 0.8f}},
        {"a grey first key", {grey, hsv(1.0f / 3.0f, 1, 1), hsv(2.0f / 3.0f, 1, 1)}, 0.5f, {0.0f, 0.5f, 5.0f / 6.0f}},
    };
    for (const auto& c : cases) {
        auto* ps = GameObject::Create(c.name)->AddComponent<engine::ParticleSystem>();
        std::vector<engine::GradientColorKey> keys;
        // Spreads the keys evenly from 0 to 1, so three keys sit at 0, 0.5 and 1. A case needs at
        // least two keys, since one would divide by zero.
        for (std::size_t i = 0; i < c.keys.size(); ++i)
            keys.push_back({c.keys[i], static_cast<float>(i) / static_cast<float>(c.keys.size() - 1)});
        engine::Gradient g;
        const engine::GradientAlphaKey alphas[] = {{1.0f, 0.0f}, {0.25f, 1.0f}};
        g.SetKeys(keys, alphas);
        ps->colorOverLifetime().color = engine::MinMaxGradient(g);
        const auto read = [ps] { return ps->colorOverLifetime().color.gradient.colorKeys(); };

        EffectColorUtility::RecolorHierarchy(ps->gameObject(), c.hue);
        const std::vector<engine::GradientColorKey> once = read();
        // Stops here if the key count changed, because the loops below index both lists together.
        ASSERT_EQ(once.size(), c.hues.size()) << c.name;
        for (std::size_t i = 0; i < once.size(); ++i) {
            const HsvColor before = ColorHueUtility::ColorToHsv(c.keys[i]),
                           after = ColorHueUtility::ColorToHsv(once[i].color);
            EXPECT_NEAR(after.H, c.hues[i], 1e-4f) << c.name << " key " << i;
            // Saturation and value must come through unchanged, which is why the second case uses
            // pale and dim keys.
            EXPECT_NEAR(after.S, before.S, 1e-4f) << c.name << " key " << i;
            EXPECT_NEAR(after.V, before.V, 1e-4f) << c.name << " key " << i;
        }
        // Three more rounds with the same hue; a turn that was added each time would show up
        // against the result of the first.
        for (int repeat = 0; repeat < 3; ++repeat) EffectColorUtility::RecolorHierarchy(ps->gameObject(), c.hue);
        const std::vector<engine::GradientColorKey> again = read();
        for (std::size_t i = 0; i < again.size(); ++i) ExpectColor(again[i].color, once[i].color, c.name);
        EXPECT_FLOAT_EQ(ps->colorOverLifetime().color.gradient.alphaKeys()[1].alpha, 0.25f) << c.name;
    }
}

// Only the hue of the chosen colour is used. Grey converts to hue 0, so blue becomes full red and
// does not lose its saturation.
TEST_F(PackTest, GreyTakesHueZeroWhileGreyColoursStayGrey) {
    Effect e = MakeEffect();
    // Written to the shared material before the root is activated, so the value is there when the
    // recolouring runs.
    e.mesh->sharedMaterial()->SetColor("_GreyColor", Color(0.4f, 0.4f, 0.4f, 1));
    auto* hue = e.root->AddComponent<EffectColorHue>();
    hue->color = Color(0.5f, 0.5f, 0.5f, 1);
    e.root->SetActive(true);
    ExpectColor(e.meshTint(), Color(1, 0, 0, 0.5f), "blue turns red");
    ExpectColor(e.mesh->material()->GetColor("_GreyColor"), Color(0.4f, 0.4f, 0.4f, 1), "not a listed property");
    ExpectColor(e.light->color(), Color(1, 0, 0, 1), "light");
}

TEST_F(PackTest, TheBrowserWheelAndItsIndexWrap) {
    const struct {
        float hue;
        Color colour;
    } wheel[] = {{0, Color(1, 0, 0, 1)},   {1530, Color(1, 0, 0, 1)}, {255, Color(1, 0, 1, 1)},
                 {765, Color(0, 1, 1, 1)}, {510, Color(0, 0, 1, 1)},  {1020, Color(0, 1, 0, 1)}};
    // The wheel has six sections of 255, making 1530 for a full turn, which is red again like 0.
    // It runs from red through magenta, blue, cyan and green, the opposite way to the usual hue
    // order.
    for (const auto& w : wheel) ExpectColor(EffectsDemoGui::HueToColor(w.hue), w.colour, "wheel");

    std::vector<engine::Ref<GameObject>> prefabs;
    for (const char* name : {"A", "B", "C"}) {
        GameObject* p = GameObject::CreatePrimitive(engine::PrimitiveType::Quad);
        p->setName(name);
        // The alpha of 0.25 is there for the last check, where the tint must change the colour and
        // keep the transparency.
        p->GetComponent<engine::MeshRenderer>()->setSharedMaterial(testing::PackMaterial(Color(1, 1, 1, 0.25f)));
        prefabs.emplace_back(p);
    }
    GameObject* host = GameObject::Create("Browser");
    host->transform()->setPosition(engine::Vector3(0, 2, 0));
    auto* gui = host->AddComponent<EffectsDemoGui>();
    gui->Prefabs = prefabs;
    // One mode per prefab in the same order, so the third prefab is shown with mode 2.
    gui->HeightModes = {0, 1, 2};
    // The first object appears during this frame, and it has to exist before the selection can be
    // changed.
    Frames(1, 0.1f);
    ASSERT_NE(gui->current(), nullptr);
    gui->ChangeCurrent(-1);
    EXPECT_EQ(gui->CurrentIndex, 2) << "previous on the first shows the last";
    // The host stands at y = 2, so the object lowered by 0.8 ends at 1.2.
    EXPECT_NEAR(gui->current()->transform()->position().y, 1.2f, 1e-5f) << "mode 2: 0.8 lower";
    gui->ChangeCurrent(1);
    EXPECT_EQ(gui->CurrentIndex, 0) << "next on the last shows the first";
    gui->Hue = 765;
    // The hue field is only a number until this call turns it into a tint on the displayed object.
    gui->UpdateColor();
    ExpectColor(gui->current()->GetComponent<engine::MeshRenderer>()->material()->GetColor(PackTexts::DemoTintProperty),
                Color(0, 1, 1, 0.25f), "cyan with the material's alpha");
}

}  // namespace
}  // namespace effects
