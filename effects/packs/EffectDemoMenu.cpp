/*
 * Runs a demo scene's menu: it shows one effect prefab at a time and lets the user step through
 * the list, flip a toggle, switch between day and night and pick a hue. Start has to run before
 * the first OnGUI, since it sets the scale, spawns the first effect and saves the daylight that
 * DemoLighting later restores. OnGUI draws the controls and acts on them at once. One key latch,
 * keyUsed_, serves all its buttons, so a held arrow key acts once.
 */
#include "effects/packs/EffectDemoMenu.h"

#include <cmath>

#include "effects/packs/ColorHueUtility.h"
#include "effects/packs/DemoSceneScripts.h"
#include "effects/packs/ProjectileMotion.h"
#include "effects/packs/RaycastPlacement.h"
#include "effects/packs/SceneTexts.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSettings.h"

namespace effects {

using engine::GameObject;
using engine::Input;
using engine::KeyCode;
using engine::Rect;

void EffectDemoMenu::Describe(engine::reflection::ClassBuilder<EffectDemoMenu, engine::MonoBehaviour>& c) {
    c.field("showToggle", &EffectDemoMenu::showToggle);
    // ChangeEffect schedules and cancels the restart by this same string, so change them together.
    c.method("RestartCurrent", &EffectDemoMenu::RestartCurrent);
}

void EffectDemoMenu::Start() {
    scale_ = DemoUiScale();
    toggle_ = true;
    ChangeEffect(0);
    saved_->Save(sun.get());
}

void EffectDemoMenu::ChangeEffect(int step) {
    const int count = static_cast<int>(effectPrefabs.size());
    if (count == 0) return;
    index_.value += step;
    // Steps past either end wrap round: with 5 prefabs, 4 + 1 goes to 0 and 0 - 1 goes to 4.
    if (index_ > count - 1) index_ = 0;
    if (index_ < 0) index_ = count - 1;
    if (GameObject* old = instance_.value.get()) {
        engine::Object::Destroy(old);
        RemoveClones();
    }
    const GameObject* prefab = effectPrefabs[static_cast<std::size_t>(index_.value)].get();
    instance_ = engine::Ref<GameObject>(
        prefab ? engine::Object::Instantiate(prefab, prefab->transform()->position(), prefab->transform()->rotation(), nullptr)
               : nullptr);
    // Restart times count only when there is one per prefab. The old timer is cancelled first, or
    // it would go on restarting the next effect. An interval of 0.1 or less means no repeat; 3
    // restarts the effect after 3 seconds and every 3 after that.
    if (restartIntervals.size() == effectPrefabs.size()) {
        CancelInvoke("RestartCurrent");
        const float every = restartIntervals[static_cast<std::size_t>(index_.value)];
        if (every > 0.1f) InvokeRepeating("RestartCurrent", every, every);
    }
}

// Switching the object off and on sends its components through OnEnable again, and the curve
// animators measure their time from there.
void EffectDemoMenu::RestartCurrent() {
    if (GameObject* go = instance_.value.get()) {
        go->SetActive(false);
        go->SetActive(true);
    }
}

// Matches by name alone, so every object found whose name contains the marker goes, whoever
// created it; only the one in instance_ is spared.
void EffectDemoMenu::RemoveClones() {
    for (GameObject* go : GameObject::FindObjectsOfType<GameObject>())
        if (go != instance_.value.get() && go->name().find(SceneTexts::CloneMarker) != std::string::npos)
            engine::Object::Destroy(go);
}

void DemoLighting::Save(const engine::Light* sun) {
    if (sun) {
        sunIntensity = sun->intensity();
        sunRotation = sun->transform()->rotation();
        sunShadows = sun->shadows();
    }
    ambient = engine::RenderSettings::ambientLight();
    ambientIntensity = engine::RenderSettings::ambientIntensity();
    reflectionIntensity = engine::RenderSettings::reflectionIntensity();
}

void DemoLighting::Switch(bool toNight, engine::Light* sun, engine::ReflectionProbe* probe,
                          const std::vector<engine::Ref<engine::Light>>& nightLights, engine::Color nightAmbient,
                          float nightAmbientIntensity) const {
    if (probe) probe->RenderProbe();
    if (toNight) {
        if (sun) {
            sun->setIntensity(0.05f);
            sun->setShadows(engine::LightShadows::None);
            sun->transform()->setRotation(engine::Quaternion::Euler(350, 30, 90));
        }
        engine::RenderSettings::setAmbientLight(nightAmbient);
        engine::RenderSettings::setAmbientIntensity(nightAmbientIntensity);
        engine::RenderSettings::setReflectionIntensity(0.2f);
        // The extra lights take over the sun's saved shadow mode while the sun casts none; by day
        // it is the other way round. Their intensity is not touched.
        for (const auto& e : nightLights)
            if (e) e->setShadows(sunShadows);
    } else {
        if (sun) {
            sun->setIntensity(sunIntensity);
            sun->setShadows(sunShadows);
            sun->transform()->setRotation(sunRotation);
        }
        engine::RenderSettings::setAmbientLight(ambient);
        engine::RenderSettings::setAmbientIntensity(ambientIntensity);
        engine::RenderSettings::setReflectionIntensity(reflectionIntensity);
        for (const auto& e : nightLights)
            if (e) e->setShadows(engine::LightShadows::None);
    }
}

void EffectDemoMenu::SwitchDayNight() {
    saved_->Switch(!night_, sun.get(), reflectionProbe.get(), extraLights, engine::Color(0.1f, 0.1f, 0.1f, 1), 1.0f);
    night_ = !night_;
}

bool DemoGuardedButton(Rect position, std::string_view text, KeyCode key, bool& keyUsed) {
    // GUI::Button comes first so that the button is drawn even when the key triggers. GetKey stays
    // true while the key is held, so keyUsed blocks it until DemoBrowseStep sees an arrow key
    // released.
    if (!engine::GUI::Button(position, text) && !(!keyUsed && Input::GetKey(key))) return false;
    keyUsed = true;
    return true;
}

int DemoBrowseStep(float s, bool& keyUsed) {
    if (Input::GetKeyUp(KeyCode::LeftArrow) || Input::GetKeyUp(KeyCode::RightArrow) || Input::GetKeyUp(KeyCode::DownArrow))
        keyUsed = false;
    int step = 0;
    if (DemoGuardedButton(Rect(10 * s, 15 * s, 135 * s, 37 * s), SceneTexts::MenuPrevious, KeyCode::LeftArrow, keyUsed))
        step = -1;
    if (DemoGuardedButton(Rect(160 * s, 15 * s, 135 * s, 37 * s), SceneTexts::MenuNext, KeyCode::RightArrow, keyUsed))
        step = +1;
    return step;
}

void EffectDemoMenu::OnGUI() {
    const float s = scale_;
    auto R = [s](float x, float y, float w, float h) { return Rect(x * s, y * s, w * s, h * s); };
    if (const int step = DemoBrowseStep(s, keyUsed_.value)) ChangeEffect(step);
    const float o = showToggle ? 50.0f : 0.0f;
    if (showToggle) {
        if (DemoGuardedButton(R(10, 63, 285, 37), SceneTexts::MenuToggle, KeyCode::DownArrow, keyUsed_.value)) {
            toggle_ = !toggle_;
            if (auto* t = dynamic_cast<DemoToggleTarget*>(toggleTarget.get())) t->SetDemoToggle(toggle_);
        }
        engine::GUI::Label(R(400, 15, 100, 20), std::string(SceneTexts::MenuToggleCaption) +
                                                    std::string(toggle_ ? SceneTexts::MenuOn : SceneTexts::MenuOff));
    }
    // This button and the toggle both listen to the down arrow. A visible toggle is handled first
    // and takes the latch, so the key reaches day and night only when the toggle is hidden.
    if (DemoGuardedButton(R(10, 63 + o, 285, 37), SceneTexts::MenuDayNight, KeyCode::DownArrow, keyUsed_.value))
        SwitchDayNight();
    engine::GUI::Label(R(350, o / 2 + 15, 500, 20), SceneTexts::MenuHelp);
    const GameObject* prefab =
        effectPrefabs.empty() ? nullptr : effectPrefabs[static_cast<std::size_t>(index_.value)].get();
    engine::GUI::Label(R(350, o / 2 + 35, 160, 20),
                       std::string(SceneTexts::MenuEffectCaption) + (prefab ? prefab->name() : std::string()));
    if (engine::Texture* t = hueTexture.get()) engine::GUI::DrawTexture(R(12, o + 120, 285, 15), t);
    const float before = hue_;
    hue_ = engine::GUI::HorizontalSlider(R(12, o + 140, 285, 15), hue_, 0.0f, 360.0f);
    // Recolours only when the slider has moved, not on every GUI pass; a newly chosen effect is
    // therefore not recoloured until the next move. 90 on the slider gives the hue 0.25.
    if (std::fabs(hue_ - before) > 0.001f)
        if (GameObject* go = instance_.value.get()) {
            const float h = hue_ / 360.0f;
            ColorHueUtility::ChangeObjectHue(go, h);
            if (auto* p = go->GetComponentInChildren<ProjectileMotion>(true)) {
                p->hue = h;
                // Objects already spawned are kept in a list of their own, so they are recoloured
                // one by one; empty entries are skipped.
                for (const auto& spawned : p->spawned())
                    if (spawned) ColorHueUtility::ChangeObjectHue(spawned.get(), h);
            }
            if (auto* r = go->GetComponentInChildren<RaycastSpawner>(true)) {
                r->hue = h;
                for (const auto& spawned : r->instances())
                    if (spawned) ColorHueUtility::ChangeObjectHue(spawned.get(), h);
            }
        }
}

}  // namespace effects
