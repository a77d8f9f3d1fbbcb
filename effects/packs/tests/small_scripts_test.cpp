// The packs' small scripts: the mesh effect updater's materials, the hue tint, regeneration,
// bursts, spin, queues and the link opener's refusal of anything but https.

#include <gtest/gtest.h>

#include "ai/statemachine/PercentHealth.h"
#include "effects/packs/SmallEffectScripts.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "engine/tests/widgetkit_fixture.h"
#include "engine/widgetkit/NGUITools.h"
#include "engine/widgetkit/UILabel.h"

namespace effects {
namespace {

using namespace engine;

// Exercises the small scripts by stepping the runtime or calling their methods directly, then
// reads back materials, colours, logs and opened links. The mesh effect tests depend on material
// names: the updater treats a material whose name contains its marker text as one it may remove.
// The link tests come in two layers, first the plain URL check and then real clicks on a label,
// which need the widget fixture declared further down. This fixture adds nothing to the engine's
// own.
class SmallScriptsTest : public engine::testing::EngineTest {};

Material* Named(const std::string& name) {
    Material* m = Material::Create(Shader::Find("Standard"));
    m->setName(name);
    return m;
}

TEST_F(SmallScriptsTest, SetTargetTwiceLeavesOneMarkedMaterialAndDestroyingRestores) {
    GameObject* model = GameObject::CreatePrimitive(PrimitiveType::Cube);
    Material* body = Named("Body");
    // Both strays carry the marker text behind different prefixes, so they are recognised by the
    // text within the name and not by the full name. Body has no marker and must survive.
    Material* stray1 = Named(std::string("Old ") + MeshEffectUpdater::MarkerText);
    Material* stray2 = Named(std::string("Older ") + MeshEffectUpdater::MarkerText);
    auto* renderer = model->GetComponent<MeshRenderer>();
    renderer->setSharedMaterials({body, stray1, stray2});

    GameObject* effect = GameObject::Create("Effect");
    auto* updater = effect->AddComponent<MeshEffectUpdater>();
    GameObject* sourceObject = GameObject::Create("Source");
    // The source is on a child here and on the updater's own object in the replace-all part, so
    // the updater has to find it in either place.
    sourceObject->transform()->SetParent(effect->transform());
    auto* source = sourceObject->AddComponent<MeshMaterialSource>();
    Material* glow = Named(std::string("Glow ") + MeshEffectUpdater::MarkerText);
    source->material = Ref<Material>(glow);

    updater->SetTarget(model);
    EXPECT_EQ(renderer->sharedMaterials(), (std::vector<Material*>{body, glow}));
    // Glow carries the marker itself, so the second call removes it before adding it again.
    // Without that removal the list would grow to body, glow, glow.
    updater->SetTarget(model);
    EXPECT_EQ(renderer->sharedMaterials(), (std::vector<Material*>{body, glow}));

    // DestroyImmediate runs the teardown inside the call, so the restored list can be checked
    // without a step.
    Object::DestroyImmediate(effect);
    EXPECT_EQ(renderer->sharedMaterials(), (std::vector<Material*>{body}));

    // Replace-all keeps only the source material; no target logs and keeps the model.
    GameObject* second = GameObject::Create("Effect 2");
    auto* u2 = second->AddComponent<MeshEffectUpdater>();
    auto* s2 = second->AddComponent<MeshMaterialSource>();
    s2->material = Ref<Material>(glow);
    // With this flag even the unmarked body is dropped, leaving a list of one.
    s2->replaceAll = true;
    u2->SetTarget(model);
    EXPECT_EQ(renderer->sharedMaterials(), (std::vector<Material*>{glow}));
    // The capture begins after the successful SetTarget, so the message found can only come from
    // the call with null.
    LogCapture log;
    u2->SetTarget(nullptr);
    EXPECT_TRUE(log.contains(LogType::Log, "no target"));
}

// The wrapped model takes the hue of a changed colour; an unchanged colour leaves later edits alone.
TEST_F(SmallScriptsTest, TheUpdaterRecoloursTheWrappedModelWhenItsColourChanges) {
    GameObject* model = GameObject::CreatePrimitive(PrimitiveType::Cube);
    Material* body = Named("Body");
    // The alpha of 0.5 differs from the updater's alpha of 1, which shows that only the hue is
    // taken over.
    body->setColor(Color(1, 0, 0, 0.5f));
    model->GetComponent<MeshRenderer>()->setSharedMaterial(body);
    auto* updater = GameObject::Create("Effect")->AddComponent<MeshEffectUpdater>();
    Runtime::step();  // black, as at the start: nothing to apply
    EXPECT_EQ(body->color(), Color(1, 0, 0, 0.5f));
    updater->meshObject = Ref<GameObject>(model);
    updater->color = Color(0, 0, 1, 1);
    Runtime::step();
    // The material is read back from the renderer, so the checks follow whichever material it
    // holds after the recolouring.
    Material* now = model->GetComponent<MeshRenderer>()->sharedMaterial();
    EXPECT_NEAR(now->color().b, 1.0f, 1e-3f);
    EXPECT_NEAR(now->color().r + now->color().g, 0.0f, 1e-3f);
    EXPECT_NEAR(now->color().a, 0.5f, 1e-4f);
    // The updater's colour is still blue and has not changed since the last step, so this red must
    // outlive the next one. Writing the hue every frame would turn it blue again.
    now->setColor(Color(1, 0, 0, 1));
    Runtime::step();
    EXPECT_EQ(now->color(), Color(1, 0, 0, 1));
    // The hue is applied inside the call, with no step before the check. One third of the colour
    // circle is green, so the fully saturated red becomes (0, 1, 0).
    updater->SetHue(1.0f / 3.0f);
    EXPECT_NEAR(now->color().g, 1.0f, 1e-3f);
    EXPECT_NEAR(now->color().r, 0.0f, 1e-3f);
}

TEST_F(SmallScriptsTest, HueTintTurnsRedGreenKeepingAlphaAndLightsTheLastColour) {
    EXPECT_EQ(EffectHueTint::ReplaceHue(Color(1, 0, 0, 0.5f), 1.0f / 3.0f), Color(0, 1, 0, 0.5f));
    // Black has no brightness for a hue to act on, so it comes back unchanged, alpha included.
    EXPECT_EQ(EffectHueTint::ReplaceHue(Color(0, 0, 0, 0.25f), 0.5f), Color(0, 0, 0, 0.25f));
    EXPECT_FLOAT_EQ(EffectHueTint::HueOf(Color::green), 1.0f / 3.0f);

    GameObject* root = GameObject::CreatePrimitive(PrimitiveType::Quad);
    Material* m = Material::Create(Shader::Find("Particles/Additive"));
    m->SetColor("_TintColor", Color(1, 0, 0, 0.5f));
    root->GetComponent<MeshRenderer>()->setSharedMaterial(m);
    GameObject* lightObject = GameObject::Create("Light");
    lightObject->transform()->SetParent(root->transform());
    auto* light = lightObject->AddComponent<Light>();
    auto* tint = root->AddComponent<EffectHueTint>();
    // Without instances the tint is written to the shared material itself, which is why the test
    // can read it through its own pointer.
    tint->useMaterialInstances = false;
    tint->color = Color::green;
    Runtime::step();
    const Color c = m->GetColor("_TintColor");
    EXPECT_NEAR(c.r, 0.0f, 1e-5f);
    EXPECT_NEAR(c.g, 1.0f, 1e-5f);
    EXPECT_NEAR(c.a, 0.5f, 1e-5f);
    EXPECT_NEAR(light->color().g, 1.0f, 1e-5f);
}

TEST_F(SmallScriptsTest, RegenerationAddsTheRateButNotToTheDead) {
    for (float start : {50.0f, 0.0f}) {
        // The reset clears the owner of the previous round, so each starting health is tested in a
        // fresh runtime.
        Runtime::reset();
        GameObject* go = GameObject::Create("Owner");
        auto* health = go->AddComponent<ai::PercentHealth>();
        health->SetCurrent(start);
        auto* regen = go->AddComponent<HealthRegeneration>();
        regen->ratePerSecond = 10.0f;
        Runtime::step();
        Runtime::step();
        // Zero health counts as dead and must stay at exactly zero. For the living only a rise is
        // checked, so the test does not depend on the length of a step.
        if (start == 0.0f) EXPECT_FLOAT_EQ(health->Current(), 0.0f);
        else EXPECT_GT(health->Current(), start);
    }
}

TEST_F(SmallScriptsTest, BurstsWaitWholeSecondsBelowTheMaximum) {
    GameObject* go = GameObject::Create("Bursts");
    go->AddComponent<ParticleSystem>();
    auto* bursts = go->AddComponent<RandomParticleBursts>();
    // The waits are random, so the loop runs until twelve have been collected, and the cap of 2000
    // steps ends it in any case. Four are enough for the range check.
    for (int i = 0; i < 2000 && bursts->waits().size() < 12; ++i) Runtime::step();
    ASSERT_GE(bursts->waits().size(), 4u);
    for (int w : bursts->waits()) {
        EXPECT_GE(w, 1);
        EXPECT_LE(w, 11);
    }
}

TEST_F(SmallScriptsTest, QueuesSpinAndMarkers) {
    GameObject* go = GameObject::CreatePrimitive(PrimitiveType::Cube);
    Material* a = Named("A");
    Material* b = Named("B");
    go->GetComponent<MeshRenderer>()->setSharedMaterials({a, b});
    auto* setter = go->AddComponent<MaterialQueueSetter>();
    setter->queue = 3100;
    // Entries match the materials by index: 2900 goes to the first and 3050 to the second. The
    // third has no material and is ignored, and the single queue of 3100 shows on neither.
    setter->queues = {2900, 3050, 4000};
    auto* spin = go->AddComponent<ConstantSpinCopy>();
    spin->degreesPerSecond = Vector3(0, 90, 0);
    go->AddComponent<MarkerComponent>()->Mark();
    auto* copy = go->AddComponent<StartValueCopy>();
    // The value is set before the first step because the copy is taken at the start.
    copy->value = 3.0f;
    Runtime::step();
    EXPECT_EQ(a->renderQueue(), 2900);
    EXPECT_EQ(b->renderQueue(), 3050);
    EXPECT_FLOAT_EQ(copy->startValue, 3.0f);
    EXPECT_GT(go->transform()->eulerAngles().y, 0.0f);
}

// The demo scene's markers are described behaviours without members, found by name and by type.
TEST_F(SmallScriptsTest, TheDemoMarkersAreEmptyDescribedBehaviours) {
    // The lookup by name below needs the types to be registered first.
    engine::reflection::Register<DemoMarkerA, DemoMarkerB>();
    const engine::reflection::ClassInfo& behaviour = engine::reflection::ClassOf<engine::MonoBehaviour>();
    for (const char* name : {"DemoMarkerA", "DemoMarkerB"}) {
        const engine::reflection::ClassInfo* type = engine::reflection::FindClass(name);
        ASSERT_NE(type, nullptr) << name;
        EXPECT_TRUE(type->isDescribed()) << name;
        EXPECT_EQ(type->base(), &behaviour) << name;
        EXPECT_TRUE(type->declaredFields().empty() && type->declaredMethods().empty()) << name;
    }
    GameObject* go = GameObject::Create("Marked");
    go->AddComponent<DemoMarkerB>();
    // Only B is in the scene. Both markers are equally empty, so this shows that the search goes
    // by type and not by content.
    EXPECT_EQ(engine::Object::FindObjectOfType<DemoMarkerA>(), nullptr);
    ASSERT_NE(engine::Object::FindObjectOfType<DemoMarkerB>(), nullptr);
    EXPECT_EQ(engine::Object::FindObjectOfType<DemoMarkerB>()->gameObject(), go);
}

TEST_F(SmallScriptsTest, OnlyHttpsLinksAreOpened) {
    struct Case {
        const char* url;
        bool opens;
    } cases[] = {{"https://example.org/page", true}, {"HTTPS://example.org", true}, {"javascript:alert(1)", false},
                 {"http://example.org", false},      {"file:///etc/passwd", false}, {"https://", false},
                 {"https://a b", false}};
    for (const Case& c : cases) EXPECT_EQ(LabelLinkOpener::IsOpenable(c.url), c.opens) << c.url;
}

// The widget fixture supplies the UI root and the Click and ScreenOf helpers that turn a point on
// the label into a click.
class LinkOpenerTest : public engine::testing::WidgetKitTest {};

// Clicks through the event camera: the https link opens, the javascript one is logged and not.
TEST_F(LinkOpenerTest, AClickOnALabelLinkOpensOnlyTheHttpsOne) {
    UILabel* label = NGUITools::AddChild(root)->AddComponent<UILabel>();
    // With the pivot at the top left and the label at the origin, text runs towards positive x and
    // negative y. The click points below rely on this: x = 36 falls on the first link and x = 100
    // on the second.
    label->setPivot(UIWidget::Pivot::TopLeft);
    label->transform()->setLocalPosition(Vector3::zero);
    label->setOverflowMethod(UILabel::Overflow::ResizeFreely);
    label->setText("see [url=https://example.org/a]here[/url] or [url=javascript:alert(1)]there[/url]");
    // The collider is added after the text is set, when the freely resizing label has its content
    // to take a size from.
    NGUITools::AddWidgetCollider(label->gameObject());
    label->gameObject()->AddComponent<LabelLinkOpener>();
    Runtime::step();
    LogCapture log;
    Click(ScreenOf(Vector3(36.0f, -10.0f, 0.0f)));
    EXPECT_EQ(Application::openedURLs(), std::vector<std::string>{"https://example.org/a"});
    Click(ScreenOf(Vector3(100.0f, -10.0f, 0.0f)));
    // The list of opened URLs keeps growing, so a size still at 1 means the second click added
    // nothing.
    EXPECT_EQ(Application::openedURLs().size(), 1u);
    EXPECT_TRUE(log.contains(LogType::Warning, "javascript:alert(1)"));
}

}  // namespace
}  // namespace effects
