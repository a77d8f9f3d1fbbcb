// The small scripts effect scenes combine with the effects: the area overlay, the tag swap,
// timed destruction and replacement, and the sun sliders of the demo.

#include <gtest/gtest.h>

#include "effects/controller/AppendHitMaterial.h"
#include "effects/controller/EffectBrowser.h"
#include "effects/controller/EffectSceneScripts.h"
#include "effects/controller/EffectTexts.h"
#include "effects/controller/GroundCrawler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"
#include "engine/testing/EngineTest.h"

namespace effects {
namespace {

using engine::GameObject;
using engine::Runtime;
using engine::Vector3;

// Drives the small scene scripts by calling their handlers directly or by stepping the runtime,
// and checks what they leave in the scene. Each test builds its objects, runs a frame where a
// script needs one to start or a destruction needs one to happen, and reads the result back.
// Objects expected to vanish are watched through a Ref, which tests false once its target is
// destroyed, or looked up by name.
class SceneScriptsTest : public engine::testing::EngineTest {};

TEST_F(SceneScriptsTest, AnAreaCollisionPutsAnOverlayOnEverythingWithinTheRadius) {
    GameObject* effect = GameObject::Create("Blast");
    auto* controller = effect->AddComponent<EffectController>();
    controller->areaRadius = 3.0f;
    auto* area = effect->AddComponent<AreaHitMaterial>();
    area->controller = engine::Ref<EffectController>(controller);
    engine::Material* glow = engine::Material::Create(engine::Shader::Find("Particles/Additive"));
    area->overlayPrefab = engine::Ref<GameObject>(engine::Prefab::Create("Overlay", [glow](GameObject& o) {
        o.AddComponent<AppendHitMaterial>()->overlayMaterial = engine::Ref<engine::Material>(glow);
    }));
    std::vector<GameObject*> cubes;
    // With a radius of 3 around the effect at the origin, the cubes at 1 and -2 are within reach
    // and the one at 8 is well outside, even allowing for its size.
    for (float x : {1.0f, -2.0f, 8.0f}) {
        cubes.push_back(GameObject::CreatePrimitive(engine::PrimitiveType::Cube));
        cubes.back()->transform()->setPosition(Vector3(x, 0, 0));
    }
    // Gives the components a frame to start before the collision is reported.
    Runtime::step();
    // The collision names no collider, so the overlays can only come from the search around the
    // effect and not from a struck object.
    controller->HandleCollision(CollisionInfo());
    const auto overlays = [](GameObject* o) { return o->GetComponentsInChildren<AppendHitMaterial>().size(); };
    EXPECT_EQ(overlays(cubes[0]), 1u);
    EXPECT_EQ(overlays(cubes[1]), 1u);
    EXPECT_EQ(overlays(cubes[2]), 0u);
    // The cube's own material plus the overlay.
    EXPECT_EQ(cubes[0]->GetComponent<engine::Renderer>()->sharedMaterials().size(), 2u);
}

TEST_F(SceneScriptsTest, TheTagSwapReactsToTheFirstTaggedColliderOnly) {
    GameObject* show = GameObject::Create("Show");
    show->SetActive(false);
    GameObject* hide = GameObject::Create("Hide");
    GameObject* trigger = GameObject::Create("Trigger");
    auto* swap = trigger->AddComponent<TagTriggerSwap>();
    swap->objectToShow = engine::Ref<GameObject>(show);
    swap->objectToHide = engine::Ref<GameObject>(hide);
    GameObject* stranger = GameObject::CreatePrimitive(engine::PrimitiveType::Sphere);
    GameObject* tagged = GameObject::CreatePrimitive(engine::PrimitiveType::Sphere);
    tagged->setTag(std::string(EffectTexts::TriggerTagE));
    engine::Ref<GameObject> alive(trigger);

    // An untagged collider must change nothing and must not use up the single reaction either.
    swap->OnTriggerEnter(stranger->GetComponent<engine::Collider>());
    EXPECT_FALSE(show->activeSelf());
    swap->OnTriggerEnter(tagged->GetComponent<engine::Collider>());
    EXPECT_TRUE(show->activeSelf());
    EXPECT_FALSE(hide->activeSelf());
    // Hidden again by hand, so that a second reaction would be seen.
    show->SetActive(false);
    // No frame has run since the first reaction, so the trigger is still alive here and has to
    // ignore the second call by itself. Its destruction is seen only after the step below.
    swap->OnTriggerEnter(tagged->GetComponent<engine::Collider>());
    EXPECT_FALSE(show->activeSelf());
    Runtime::step();
    EXPECT_FALSE(alive);
}

TEST_F(SceneScriptsTest, TimedDestructionTakesTheRootWhenToldAndReplacementSpawnsInPlace) {
    GameObject* root = GameObject::Create("Root");
    GameObject* leaf = GameObject::Create("Leaf");
    leaf->transform()->SetParent(root->transform());
    auto* timed = leaf->AddComponent<DelayedDestroy>();
    timed->destroyRoot = true;
    timed->delay = 0.5f;
    engine::Ref<GameObject> kept(root);
    // Checks both sides of the half second delay: the root still stands at 0.45 s and is gone at
    // 0.55 s. The margins leave room for whole frames.
    Runtime::runFor(0.45f);
    EXPECT_TRUE(kept);
    Runtime::runFor(0.1f);
    EXPECT_FALSE(kept);

    GameObject* old = GameObject::Create("Crate");
    old->transform()->setPosition(Vector3(3, 1, 2));
    auto* replace = old->AddComponent<ReplaceWithPrefabs>();
    for (const char* name : {"Plank", "Nail"})
        replace->prefabs.emplace_back(engine::Prefab::Create(name, [](GameObject&) {}));
    replace->Replace();
    Runtime::step();
    EXPECT_EQ(GameObject::Find("Crate"), nullptr);
    for (const char* name : {"Plank(Clone)", "Nail(Clone)"}) {
        GameObject* piece = GameObject::Find(name);
        ASSERT_NE(piece, nullptr) << name;
        EXPECT_EQ(piece->transform()->position(), Vector3(3, 1, 2));
    }
}

TEST_F(SceneScriptsTest, TheSunSlidersSetTheLightKeepItsIntensityWithinTwoAndReset) {
    GameObject* sun = GameObject::Create(std::string(EffectTexts::SunLightObject));
    auto* light = sun->AddComponent<engine::Light>();
    GameObject* panel = GameObject::Create("Sliders");
    auto* sliders = panel->AddComponent<SunLightSliders>();
    engine::Slider* channels[4];
    for (auto*& s : channels) {
        s = GameObject::Create("Slider")->AddComponent<engine::Slider>();
        // The range is widened before the values are set, so that 1.5 and later 4 fit within it.
        s->setMaxValue(5.0f);
    }
    channels[0]->setValue(0.2f), channels[1]->setValue(0.4f), channels[2]->setValue(0.6f), channels[3]->setValue(1.5f);
    sliders->redSlider = engine::Ref<engine::Slider>(channels[0]);
    sliders->greenSlider = engine::Ref<engine::Slider>(channels[1]);
    sliders->blueSlider = engine::Ref<engine::Slider>(channels[2]);
    sliders->intensitySlider = engine::Ref<engine::Slider>(channels[3]);
    // The values present at this first frame are the ones that ResetLight goes back to later.
    Runtime::step();
    EXPECT_EQ(light->color(), engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_FLOAT_EQ(light->intensity(), 1.5f);
    channels[0]->setValue(1.0f);
    channels[3]->setValue(4.0f);
    Runtime::step();
    EXPECT_FLOAT_EQ(light->color().r, 1.0f);
    // The slider allows up to 5 and stands at 4, so the limit of 2 comes from the script and not
    // from the slider.
    EXPECT_FLOAT_EQ(light->intensity(), 2.0f);
    sliders->ResetLight();
    EXPECT_EQ(light->color(), engine::Color(0.2f, 0.4f, 0.6f, 1.0f));
    // The slider has to move back as well as the light, since the next frame would otherwise write
    // its old value to the light again.
    EXPECT_FLOAT_EQ(channels[3]->value(), 1.5f);
}

}  // namespace
}  // namespace effects
