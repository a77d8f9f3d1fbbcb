// The mesh-effect demo: the browser's two instances wearing the effect, its hue slider and day and
// night, and the character's animation-event operations.

#include <gtest/gtest.h>

#include "effects/packs/DemoSceneScripts.h"
#include "effects/packs/EffectColorUtility.h"
#include "effects/packs/MeshEffectDemo.h"
#include "effects/packs/SmallEffectScripts.h"
#include "effects/packs/tests/pack_fixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/input/InputInjection.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"

namespace effects {
namespace {

using namespace engine;
using testing::Frames;
using testing::PackTest;

// Returns its argument so that an object can be created and switched off in one expression, before
// components are added to it.
GameObject* Inactive(GameObject* go) {
    go->SetActive(false);
    return go;
}

// An effect that wraps a model with a marked glow material.
GameObject* MeshEffect(const char* name) {
    GameObject* e = Inactive(GameObject::Create(name));
    e->AddComponent<MeshEffectUpdater>();
    Material* glow = Material::Create(Shader::Find("Standard"));
    // The marker in the material's name is how MarkedMaterials later recognises the glow on a
    // model, whatever copies were made in between.
    glow->setName(std::string(name) + " " + MeshEffectUpdater::MarkerText);
    e->AddComponent<MeshMaterialSource>()->material = Ref<Material>(glow);
    return e;
}

// Pure red has hue 0 with full saturation and value, so a hue change gives a pure colour that is
// easy to check: 1/3 gives green, 2/3 gives blue.
GameObject* RedModel(const char* name) {
    GameObject* m = Inactive(GameObject::CreatePrimitive(PrimitiveType::Cube));
    m->setName(name);
    Material* body = Material::Create(Shader::Find("Standard"));
    body->setName("Body");
    body->setColor(Color(1, 0, 0, 1));
    m->GetComponent<MeshRenderer>()->setSharedMaterial(body);
    return m;
}

// The prefabs stand in the scene, active, as loaded prefabs would be.
MeshEffectDemoGui* Gui() {
    // The browser is inactive until every reference is set. It builds its instances in the first
    // frame after that, so a test can still change fields such as startIndex between this call and
    // its first Frames.
    GameObject* go = Inactive(GameObject::Create("Gui"));
    auto* gui = go->AddComponent<MeshEffectDemoGui>();
    for (const char* n : {"Frost skin", "Fire skin", "Ghost skin"}) {
        gui->effectPrefabs.emplace_back(MeshEffect(n));
        gui->effectPrefabs.back()->SetActive(true);
    }
    GameObject* character = GameObject::Create("Character");
    character->AddComponent<EffectAnimationEvents>();
    gui->characterPrefab = Ref<GameObject>(character);
    gui->modelPrefab = Ref<GameObject>(RedModel("Statue"));
    gui->modelPrefab->SetActive(true);
    GameObject* sunGo = GameObject::Create("Sun");
    auto* sun = sunGo->AddComponent<Light>();
    sun->setIntensity(1.2f);
    sun->setShadows(LightShadows::Hard);
    gui->sun = Ref<Light>(sun);
    gui->reflectionProbe = Ref<ReflectionProbe>(GameObject::Create("Probe")->AddComponent<ReflectionProbe>());
    gui->nightLights.emplace_back(GameObject::Create("Lamp")->AddComponent<Light>());
    go->SetActive(true);
    return gui;
}

// Empty material slots are skipped, and each match adds 1. A result of 1 therefore means that the
// effect was applied and was not applied twice.
int MarkedMaterials(GameObject* model) {
    int n = 0;
    for (Material* m : model->GetComponent<MeshRenderer>()->sharedMaterials())
        n += m && m->name().find(MeshEffectUpdater::MarkerText) != std::string::npos;
    return n;
}

TEST_F(PackTest, TheMeshBrowserWrapsAndPutsTheCurrentEffectOnTheModel) {
    MeshEffectDemoGui* gui = Gui();
    gui->startIndex = -1;  // wraps to the last
    Frames(1, 0.02f);
    // With three effects, -1 becomes 2. One step forward from there gives 3, which wraps to 0.
    EXPECT_EQ(gui->index(), 2);
    ASSERT_NE(gui->model(), nullptr);
    ASSERT_NE(gui->character(), nullptr);
    EXPECT_EQ(MarkedMaterials(gui->model()), 1);
    // The character gets the same prefab as the model, so its animation events spawn the effect
    // being browsed.
    EXPECT_EQ(gui->character()->GetComponent<EffectAnimationEvents>()->effectPrefab.get(), gui->effectPrefabs[2].get());
    GameObject* oldModel = gui->model();
    gui->ChangeCurrent(+1);
    Frames(1, 0.02f);
    EXPECT_EQ(gui->index(), 0);
    EXPECT_NE(gui->model(), oldModel);
    // The old instances and every copy left in the scene are gone.
    int copies = 0;
    // Instantiated copies carry "(Clone)" in their names and the prefabs here do not, so the count
    // covers instances alone. Leftovers from the first selection would push it above 3.
    for (GameObject* go : GameObject::FindObjectsOfType<GameObject>())
        copies += go->name().find("(Clone)") != std::string::npos;
    EXPECT_EQ(copies, 3);  // character, model, and the effect on the model
    EXPECT_NE(gui->model()->GetComponentInChildren<MeshEffectUpdater>(true), nullptr);
}

TEST_F(PackTest, TheMeshBrowsersHueSliderRecoloursTheWrappedModel) {
    // The height is fixed first because the mouse position below is worked out from it.
    Screen::SetResolution(800, 600, true);
    MeshEffectDemoGui* gui = Gui();
    Frames(1, 0.02f);
    // The handle travels along the track less 5 pixels at each end, and everything else grows with
    // the scale. At a scale of 1, left is 17 and travel is 275.
    const float s = DemoUiScale(), left = 12.0f * s + 5.0f, travel = 285.0f * s - 10.0f;
    // Two thirds of the travel stands for hue 240 of 360. The mouse's y counts from the bottom of
    // the screen and the layout's from the top, hence the subtraction from 600. At a scale of 1
    // the point is about (200, 447).
    InputInjection::SetMousePosition(Vector3(left + travel * 2.0f / 3.0f, 600.0f - (147.0f * s + 6.0f), 0.0f));
    // The press and the release each get a frame of their own, so the interface sees both.
    InputInjection::PressMouseButton(0);
    Frames(1, 0.02f);
    InputInjection::ReleaseMouseButton(0);
    Frames(1, 0.02f);
    // Hue 240: the red body turns blue.
    Material* body = gui->model()->GetComponent<MeshRenderer>()->sharedMaterials().at(0);
    EXPECT_NEAR(body->color().b, 1.0f, 0.02f) << body->color();
    EXPECT_LT(body->color().r + body->color().g, 0.05f) << body->color();
}

TEST_F(PackTest, TheMeshBrowsersNightIsDimmerWhenAskedAndTheDayComesBackExactly) {
    for (bool dim : {false, true}) {
        // Each pass starts from an empty runtime, so lights and settings of the first cannot leak
        // into the second.
        Runtime::reset();
        MeshEffectDemoGui* gui = Gui();
        gui->dimNightAmbient = dim;
        // The day's values differ from both night settings, so getting them back proves that they
        // were saved and not replaced by defaults.
        RenderSettings::setAmbientLight(Color(0.4f, 0.5f, 0.6f, 1));
        RenderSettings::setAmbientIntensity(0.8f);
        Frames(1, 0.02f);
        gui->SwitchDayNight();
        EXPECT_TRUE(gui->night());
        EXPECT_EQ(RenderSettings::ambientLight(), Color(0.2f, 0.2f, 0.2f, 1));
        // dimNightAmbient changes the intensity alone: the night colour is the same grey in both
        // passes.
        EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), dim ? 0.3f : 1.0f);
        EXPECT_EQ(gui->nightLights[0]->shadows(), LightShadows::Hard);
        gui->SwitchDayNight();
        EXPECT_FALSE(gui->night());
        EXPECT_FLOAT_EQ(gui->sun->intensity(), 1.2f);
        EXPECT_EQ(RenderSettings::ambientLight(), Color(0.4f, 0.5f, 0.6f, 1));
        EXPECT_FLOAT_EQ(RenderSettings::ambientIntensity(), 0.8f);
        EXPECT_EQ(gui->nightLights[0]->shadows(), LightShadows::None);
        // Two switches leave the probe rendered twice, so reflections follow the light in both
        // directions.
        EXPECT_EQ(gui->reflectionProbe->renderCount(), 2);
    }
}

// The operations build on each other: the effect needs a model to wrap, and the hue needs an
// effect to colour. Called too early, they must do nothing and leave the later calls working.
TEST_F(PackTest, AnimationEventsSpawnTheModelWrapItMoveItAndSetTheHue) {
    GameObject* character = GameObject::Create("Character");
    auto* events = character->AddComponent<EffectAnimationEvents>();
    GameObject* spawnAt = GameObject::Create("Spawn point");
    spawnAt->transform()->setPosition(Vector3(1, 2, 3));
    GameObject* hand = GameObject::Create("Hand");
    hand->transform()->setPosition(Vector3(-2, 1, 0));
    events->spawnPrefab = Ref<GameObject>(RedModel("Orb"));
    events->spawnPrefab->SetActive(true);
    events->spawnPoint = Ref<Transform>(spawnAt->transform());
    events->attachPoint = Ref<Transform>(hand->transform());
    events->effectPrefab = Ref<GameObject>(MeshEffect("Frost skin"));
    events->effectPrefab->SetActive(true);

    events->SpawnMeshEffect();  // no model yet
    EXPECT_EQ(events->effect(), nullptr);
    events->SetEffectHue(0.5f);  // no effect yet: nothing
    events->SpawnModel();
    ASSERT_NE(events->model(), nullptr);
    EXPECT_EQ(events->model()->transform()->parent(), spawnAt->transform());
    EXPECT_EQ(events->model()->transform()->position(), Vector3(1, 2, 3));
    events->SpawnMeshEffect();
    ASSERT_NE(events->effect(), nullptr);
    EXPECT_EQ(events->effect()->transform()->parent(), events->model()->transform());
    EXPECT_EQ(events->effect()->transform()->localRotation(), Quaternion::identity);
    EXPECT_EQ(MarkedMaterials(events->model()), 1);
    // The model is moved, not spawned again: it takes the hand as its parent and lands on the
    // hand's position, although it was first placed at (1, 2, 3).
    events->AttachModel();
    EXPECT_EQ(events->model()->transform()->parent(), hand->transform());
    EXPECT_EQ(events->model()->transform()->position(), Vector3(-2, 1, 0));

    events->SetEffectHue(1.0f / 3.0f);
    // MeshEffect builds its prefab without this component, so it must have been added to the
    // spawned effect by now.
    auto* tint = events->effect()->GetComponent<EffectColorHue>();
    ASSERT_NE(tint, nullptr);
    EXPECT_NEAR(tint->color.g, 1.0f, 1e-3f);  // red's saturation and value, green's hue
    EXPECT_NEAR(tint->color.r, 0.0f, 1e-3f);
    EXPECT_NEAR(tint->color.a, 1.0f, 1e-3f);
}

}  // namespace
}  // namespace effects
