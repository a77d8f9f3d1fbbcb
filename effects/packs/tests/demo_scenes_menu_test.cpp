// The effect demo menu: wrapping, one switch per held arrow, day and night restored exactly.

#include <gtest/gtest.h>

#include "effects/packs/EffectDemoMenu.h"
#include "effects/packs/tests/pack_fixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Runtime.h"

namespace effects {
namespace {

using engine::GameObject;
using testing::Frames;
using testing::PackTest;

EffectDemoMenu* Menu() {
    GameObject* go = GameObject::Create("Menu");
    go->SetActive(false);
    auto* m = go->AddComponent<EffectDemoMenu>();
    for (const char* n : {"Fireball", "Frost", "Arc"}) {
        GameObject* p = GameObject::Create(n);
        p->SetActive(false);
        m->effectPrefabs.emplace_back(p);
    }
    GameObject* sunGo = GameObject::Create("Sun");
    auto* sun = sunGo->AddComponent<engine::Light>();
    sun->setIntensity(1.3f);
    sun->setShadows(engine::LightShadows::Soft);
    sunGo->transform()->setRotation(engine::Quaternion::Euler(50, -30, 0));
    m->sun = engine::Ref<engine::Light>(sun);
    GameObject* probeGo = GameObject::Create("Probe");
    m->reflectionProbe = engine::Ref<engine::ReflectionProbe>(probeGo->AddComponent<engine::ReflectionProbe>());
    GameObject* lamp = GameObject::Create("Lamp");
    m->extraLights.emplace_back(lamp->AddComponent<engine::Light>());
    go->SetActive(true);
    return m;
}

TEST_F(PackTest, TheMenuWrapsAndAHeldArrowSwitchesOnce) {
    EffectDemoMenu* m = Menu();
    Frames(1, 0.02f);
    m->ChangeEffect(-1);
    EXPECT_EQ(m->index(), 2);
    m->ChangeEffect(+1);
    EXPECT_EQ(m->index(), 0);
    engine::InputInjection::PressKey(engine::KeyCode::RightArrow);
    Frames(5, 0.02f);
    EXPECT_EQ(m->index(), 1);
    engine::InputInjection::ReleaseKey(engine::KeyCode::RightArrow);
    Frames(1, 0.02f);
    engine::InputInjection::PressKey(engine::KeyCode::RightArrow);
    Frames(1, 0.02f);
    engine::InputInjection::ReleaseKey(engine::KeyCode::RightArrow);
    EXPECT_EQ(m->index(), 2);
    EXPECT_EQ(m->current()->name().rfind("Arc", 0), 0u);
}

TEST_F(PackTest, DayAndNightTwiceRestoresEveryLightingValueAndRendersTheProbeEachTime) {
    EffectDemoMenu* m = Menu();
    engine::RenderSettings::setAmbientLight(engine::Color(0.4f, 0.5f, 0.6f, 1));
    engine::RenderSettings::setAmbientIntensity(0.8f);
    engine::RenderSettings::setReflectionIntensity(0.7f);
    Frames(1, 0.02f);
    const engine::Quaternion rotation = m->sun->transform()->rotation();
    m->SwitchDayNight();
    EXPECT_TRUE(m->night());
    EXPECT_FLOAT_EQ(m->sun->intensity(), 0.05f);
    EXPECT_EQ(m->extraLights[0]->shadows(), engine::LightShadows::Soft);
    m->SwitchDayNight();
    EXPECT_FALSE(m->night());
    EXPECT_FLOAT_EQ(m->sun->intensity(), 1.3f);
    EXPECT_EQ(m->sun->shadows(), engine::LightShadows::Soft);
    EXPECT_EQ(m->sun->transform()->rotation(), rotation);
    EXPECT_EQ(engine::RenderSettings::ambientLight(), engine::Color(0.4f, 0.5f, 0.6f, 1));
    EXPECT_FLOAT_EQ(engine::RenderSettings::ambientIntensity(), 0.8f);
    EXPECT_FLOAT_EQ(engine::RenderSettings::reflectionIntensity(), 0.7f);
    EXPECT_EQ(m->extraLights[0]->shadows(), engine::LightShadows::None);
    EXPECT_EQ(m->reflectionProbe->renderCount(), 2);
}

}  // namespace
}  // namespace effects
