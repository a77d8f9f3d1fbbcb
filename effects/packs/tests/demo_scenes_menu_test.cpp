// The effect demo menu: wrapping, one switch per held arrow, day and night restored exactly.

#include <gtest/gtest.h>

#include "effects/packs/DemoSceneScripts.h"
#include "effects/packs/EffectDemoMenu.h"
#include "effects/packs/tests/pack_fixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/input/InputInjection.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Runtime.h"

namespace effects {
namespace {

using engine::GameObject;
using testing::Frames;
using testing::PackTest;

// Builds the menu on an inactive object and activates it last, so that the lists, the sun and the
// probe are in place when its enable code runs. The effects are inactive too, so their shown
// copies begin inactive, which the re-fire test relies on. Tests may still change fields after
// this returns, before the first frame.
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

// Three effects give the indices 0 to 2: back from 0 leads to 2, and forward from 2 to 0. The key
// then stays down for five frames and must count as one press.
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
    // The menu needs a frame with the key up before a second press can count as new.
    Frames(1, 0.02f);
    engine::InputInjection::PressKey(engine::KeyCode::RightArrow);
    Frames(1, 0.02f);
    engine::InputInjection::ReleaseKey(engine::KeyCode::RightArrow);
    EXPECT_EQ(m->index(), 2);
    // rfind with position 0 tests for a prefix: the shown object is a copy, so its name may go on
    // after "Arc".
    EXPECT_EQ(m->current()->name().rfind("Arc", 0), 0u);
}

TEST_F(PackTest, DayAndNightTwiceRestoresEveryLightingValueAndRendersTheProbeEachTime) {
    EffectDemoMenu* m = Menu();
    // These are set after Menu has activated the object, so the day values have to be recorded
    // later than that, or the wrong ones would come back. They differ from one another, so a
    // mix-up between them would show.
    engine::RenderSettings::setAmbientLight(engine::Color(0.4f, 0.5f, 0.6f, 1));
    engine::RenderSettings::setAmbientIntensity(0.8f);
    engine::RenderSettings::setReflectionIntensity(0.7f);
    Frames(1, 0.02f);
    const engine::Quaternion rotation = m->sun->transform()->rotation();
    m->SwitchDayNight();
    EXPECT_TRUE(m->night());
    EXPECT_FLOAT_EQ(m->sun->intensity(), 0.05f);
    // The extra lights work the opposite way to the sun's dimming: soft shadows at night, none by
    // day.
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

// A press on the hue slider a third of the way along recolours the shown effect to hue 120.
TEST_F(PackTest, TheHueSliderRecoloursTheShownEffect) {
    engine::Screen::SetResolution(800, 600, true);
    EffectDemoMenu* m = Menu();
    // Added to the source object before the first frame, so the copy shown from then on has a red
    // light to recolour.
    auto* light = m->effectPrefabs[0]->AddComponent<engine::Light>();
    light->setColor(engine::Color(1, 0, 0, 1));
    Frames(1, 0.02f);
    ASSERT_NE(m->current(), nullptr);
    // The slider spans (12, 140, 285, 15) times the screen scale; its thumb is 10 wide.
    const float s = DemoUiScale(), left = 12.0f * s + 5.0f, travel = 285.0f * s - 10.0f;
    // Mouse y counts from the bottom and the slider's from the top, hence 600 minus. The thumb's
    // centre runs from 5 inside one end to 5 inside the other. At scale 1 that is a start of 17
    // and a travel of 275, so a third of the way is x = 17 + 91.7 = 108.7, at y = 600 − 146 = 454.
    engine::InputInjection::SetMousePosition(engine::Vector3(left + travel / 3.0f, 600.0f - (140.0f * s + 6.0f), 0.0f));
    engine::InputInjection::PressMouseButton(0);
    Frames(1, 0.02f);
    engine::InputInjection::ReleaseMouseButton(0);
    Frames(1, 0.02f);
    const engine::Color c = m->current()->GetComponent<engine::Light>()->color();
    // Pure green is expected; the tolerance leaves room for a slider value slightly off one third.
    EXPECT_NEAR(c.g, 1.0f, 0.02f) << c;
    EXPECT_LT(c.r + c.b, 0.05f) << c;
    // The prefab itself keeps its colour.
    EXPECT_EQ(light->color(), engine::Color(1, 0, 0, 1));
}

// Each effect re-fires at its own interval (above 0.1 s); switching cancels the old one.
TEST_F(PackTest, TheCurrentEffectReFiresAtItsIntervalUntilTheNextIsShown) {
    // Counts how often its object is switched on. The component is added to the sources before the
    // first frame, so each shown copy brings its own counter, still at 0.
    struct Enables : engine::MonoBehaviour {
        int count = 0;
        void OnEnable() override { ++count; }
    };
    EffectDemoMenu* m = Menu();
    m->restartIntervals = {1.0f, 0.05f, 0.0f};
    for (const auto& p : m->effectPrefabs) p->AddComponent<Enables>();
    Frames(1, 0.02f);
    // Looks up the current copy at every call, so after ChangeEffect it reads the new effect's
    // counter.
    auto enables = [&] { return m->current()->GetComponent<Enables>()->count; };
    // The prefabs are inactive: only a re-fire switches the shown copy on.
    EXPECT_EQ(enables(), 0);
    Frames(125, 0.02f);  // 2.52 s: re-fired at 1 s and 2 s
    EXPECT_EQ(enables(), 2);
    m->ChangeEffect(+1);
    // These two seconds would hold two firings of the first effect's 1 s interval, so a count of 0
    // also shows that the switch cancelled it.
    Frames(100, 0.02f);  // 0.05 s is too short to re-fire
    EXPECT_EQ(enables(), 0);
    m->ChangeEffect(+1);
    Frames(100, 0.02f);
    EXPECT_EQ(enables(), 0);
}

}  // namespace
}  // namespace effects
