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
    c.method("RestartCurrent", &EffectDemoMenu::RestartCurrent);
}

void EffectDemoMenu::Start() {
    scale_ = DemoUiScale();
    toggle_ = true;
    ChangeEffect(0);
    Saved s;
    if (engine::Light* l = sun.get()) {
        s.sunIntensity = l->intensity();
        s.sunRotation = l->transform()->rotation();
        s.sunShadows = l->shadows();
    }
    s.ambient = engine::RenderSettings::ambientLight();
    s.ambientIntensity = engine::RenderSettings::ambientIntensity();
    s.reflectionIntensity = engine::RenderSettings::reflectionIntensity();
    saved_ = s;
}

void EffectDemoMenu::ChangeEffect(int step) {
    const int count = static_cast<int>(effectPrefabs.size());
    if (count == 0) return;
    index_.value += step;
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
    if (restartIntervals.size() == effectPrefabs.size()) {
        CancelInvoke("RestartCurrent");
        const float every = restartIntervals[static_cast<std::size_t>(index_.value)];
        if (every > 0.1f) InvokeRepeating("RestartCurrent", every, every);
    }
}

void EffectDemoMenu::RestartCurrent() {
    if (GameObject* go = instance_.value.get()) {
        go->SetActive(false);
        go->SetActive(true);
    }
}

void EffectDemoMenu::RemoveClones() {
    for (GameObject* go : GameObject::FindObjectsOfType<GameObject>())
        if (go != instance_.value.get() && go->name().find(SceneTexts::CloneMarker) != std::string::npos)
            engine::Object::Destroy(go);
}

void EffectDemoMenu::SwitchDayNight() {
    if (engine::ReflectionProbe* p = reflectionProbe.get()) p->RenderProbe();
    engine::Light* l = sun.get();
    const Saved& s = saved_.value;
    if (!night_) {
        if (l) {
            l->setIntensity(0.05f);
            l->setShadows(engine::LightShadows::None);
            l->transform()->setRotation(engine::Quaternion::Euler(350, 30, 90));
        }
        engine::RenderSettings::setAmbientLight(engine::Color(0.1f, 0.1f, 0.1f, 1));
        engine::RenderSettings::setAmbientIntensity(1.0f);
        engine::RenderSettings::setReflectionIntensity(0.2f);
        for (const auto& e : extraLights)
            if (e) e->setShadows(s.sunShadows);
    } else {
        if (l) {
            l->setIntensity(s.sunIntensity);
            l->setShadows(s.sunShadows);
            l->transform()->setRotation(s.sunRotation);
        }
        engine::RenderSettings::setAmbientLight(s.ambient);
        engine::RenderSettings::setAmbientIntensity(s.ambientIntensity);
        engine::RenderSettings::setReflectionIntensity(s.reflectionIntensity);
        for (const auto& e : extraLights)
            if (e) e->setShadows(engine::LightShadows::None);
    }
    night_ = !night_;
}

void EffectDemoMenu::OnGUI() {
    const float s = scale_;
    auto R = [s](float x, float y, float w, float h) { return Rect(x * s, y * s, w * s, h * s); };
    if (Input::GetKeyUp(KeyCode::LeftArrow) || Input::GetKeyUp(KeyCode::RightArrow) || Input::GetKeyUp(KeyCode::DownArrow))
        keyUsed_ = false;
    if (engine::GUI::Button(R(10, 15, 135, 37), SceneTexts::MenuPrevious) ||
        (!keyUsed_ && Input::GetKey(KeyCode::LeftArrow))) {
        keyUsed_ = true;
        ChangeEffect(-1);
    }
    if (engine::GUI::Button(R(160, 15, 135, 37), SceneTexts::MenuNext) ||
        (!keyUsed_ && Input::GetKey(KeyCode::RightArrow))) {
        keyUsed_ = true;
        ChangeEffect(+1);
    }
    const float o = showToggle ? 50.0f : 0.0f;
    if (showToggle) {
        if (engine::GUI::Button(R(10, 63, 285, 37), SceneTexts::MenuToggle) ||
            (!keyUsed_ && Input::GetKey(KeyCode::DownArrow))) {
            keyUsed_ = true;
            toggle_ = !toggle_;
            if (auto* t = dynamic_cast<DemoToggleTarget*>(toggleTarget.get())) t->SetDemoToggle(toggle_);
        }
        engine::GUI::Label(R(400, 15, 100, 20), std::string(SceneTexts::MenuToggleCaption) +
                                                    std::string(toggle_ ? SceneTexts::MenuOn : SceneTexts::MenuOff));
    }
    if (engine::GUI::Button(R(10, 63 + o, 285, 37), SceneTexts::MenuDayNight) ||
        (!keyUsed_ && Input::GetKey(KeyCode::DownArrow))) {
        keyUsed_ = true;
        SwitchDayNight();
    }
    engine::GUI::Label(R(350, o / 2 + 15, 500, 20), SceneTexts::MenuHelp);
    const GameObject* prefab =
        effectPrefabs.empty() ? nullptr : effectPrefabs[static_cast<std::size_t>(index_.value)].get();
    engine::GUI::Label(R(350, o / 2 + 35, 160, 20),
                       std::string(SceneTexts::MenuEffectCaption) + (prefab ? prefab->name() : std::string()));
    if (engine::Texture* t = hueTexture.get()) engine::GUI::DrawTexture(R(12, o + 120, 285, 15), t);
    const float before = hue_;
    hue_ = engine::GUI::HorizontalSlider(R(12, o + 140, 285, 15), hue_, 0.0f, 360.0f);
    if (std::fabs(hue_ - before) > 0.001f)
        if (GameObject* go = instance_.value.get()) {
            const float h = hue_ / 360.0f;
            ColorHueUtility::ChangeObjectHue(go, h);
            if (auto* p = go->GetComponentInChildren<ProjectileMotion>(true)) {
                p->hue = h;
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
