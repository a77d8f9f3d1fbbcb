/*
 * Shows effect prefabs one at a time with on-screen controls, and lets sliders and the mouse steer
 * a light. EffectBrowser spawns the prefab at its current index, gives the controller a target
 * chosen by the effect's kind, and listens for its events. When an effect deactivates, the handler
 * just sets a flag and the next Update switches the instance on again; changing the effect
 * destroys the instance and spawns the neighbour. SunLightSliders works on its own: it records the
 * starting values, copies the sliders to the light in Update and can put the recorded values back.
 */
#include "effects/controller/EffectBrowser.h"

#include <cmath>
#include <string>

#include "effects/controller/EffectTexts.h"
#include "effects/controller/OwnedAssets.h"
#include "effects/packs/ColorHueUtility.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Rect.h"
#include "engine/render/Projector.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "engine/ui/EventData.h"
#include "engine/ui/EventSystem.h"

namespace effects {
namespace {

constexpr int kUILayer = 5;
constexpr int kMiddleButton = 2;

// An unset reference counts as the world origin, so callers need no check of their own.
engine::Vector3 PositionOf(const engine::Ref<engine::GameObject>& o) {
    return o ? o->transform()->position() : engine::Vector3::zero;
}

}  // namespace

void EffectBrowser::Describe(engine::reflection::ClassBuilder<EffectBrowser, engine::MonoBehaviour>& c) {
    using C = EffectBrowser;
    c.field("hueTexture", &C::hueTexture);
    c.field("startIndex", &C::startIndex);
    c.field("sunLight", &C::sunLight);
    c.field("targetA", &C::targetA);
    c.field("extraObject", &C::extraObject);
    c.field("targetC", &C::targetC);
    c.field("targetObject", &C::targetObject);
    c.field("targetLocalPosition", &C::targetLocalPosition);
    c.field("targetB", &C::targetB);
    c.field("effectKinds", &C::effectKinds);
    c.field("prefabs", &C::prefabs);
}

// Splits the circle into six sectors of 60 degrees, running from red through magenta, blue, cyan,
// green and yellow back to red. Hue 30 gives w 0.5 and the colour (1, 0, 0.5); hue 240 gives w 4
// and pure green.
engine::Color EffectBrowser::WheelColor(float hue, float alpha) {
    const float w = hue / 60.0f;
    if (w < 1.0f) return engine::Color(1, 0, w, alpha);
    if (w < 2.0f) return engine::Color(2 - w, 0, 1, alpha);
    if (w < 3.0f) return engine::Color(0, w - 2, 1, alpha);
    if (w < 4.0f) return engine::Color(0, 1, 4 - w, alpha);
    if (w < 5.0f) return engine::Color(w - 4, 1, 0, alpha);
    // At hue 360 w is 6 and green is 0; the lower limit keeps it from turning negative beyond
    // that.
    return engine::Color(1, std::max(6 - w, 0.0f), 0, alpha);
}

// effectKinds may be shorter than prefabs: an index without an entry counts as kind 0.
int EffectBrowser::kindOf(int index) const {
    return index >= 0 && index < static_cast<int>(effectKinds.size()) ? effectKinds[static_cast<std::size_t>(index)] : 0;
}

// Kinds 4 and 5 use the parent of targetObject, and the origin if there is none. Kinds not listed,
// such as 0, 1 and 2, appear at the browser itself.
engine::Vector3 EffectBrowser::spawnPosition(int kind) const {
    switch (kind) {
    case 3: return PositionOf(targetB);
    case 4:
    case 5: {
        engine::Transform* parent = targetObject ? targetObject->transform()->parent() : nullptr;
        return parent ? parent->position() : engine::Vector3::zero;
    }
    case 6:
    case 7: return PositionOf(targetC);
    default: return transform()->position();
    }
}

void EffectBrowser::Start() {
    const float dpi = engine::Screen::dpi();
    // Up to 200 dpi, or when the screen reports 0, the layout keeps its plain size. At 300 dpi the
    // scale is 1.5 and the font size 22, as the fraction is cut off.
    scale_ = dpi < 200.0f ? 1.0f : dpi / 200.0f;
    // The daytime ambient light and sun intensity are kept here, before SwitchDayNight can change
    // them, since it needs them to return to day.
    savedAmbient_ = engine::RenderSettings::ambientLight();
    if (sunLight) savedIntensity_ = sunLight->intensity();
    style_.fontSize = static_cast<int>(scale_ * 15.0f);
    style_.normal.textColor = engine::Color::white;
    index_ = startIndex;
    showEffect();
}

// Spawns the effect at index_ and wires it up. Start and ChangeEffect both end here, so index_ has
// to be set beforehand; the previous instance is removed by ChangeEffect, not here.
void EffectBrowser::showEffect() {
    if (prefabs.empty()) return;
    // Catches a startIndex outside the list and falls back to the first effect.
    if (index_ < 0 || index_ >= static_cast<int>(prefabs.size())) index_ = 0;
    const int kind = kindOf(index_);
    if (targetObject) targetObject->SetActive(kind == 4);
    // These are positions in prefabs, so reordering that list changes which effects get the extra
    // object.
    if (extraObject) extraObject->SetActive(index_ == 14 || index_ == 22);
    engine::GameObject* prefab = prefabs[static_cast<std::size_t>(index_)].get();
    // An empty slot spawns nothing, although the two scene objects above have already been
    // switched for it.
    if (!prefab) return;

    engine::GameObject* instance =
        engine::Object::Instantiate(prefab, spawnPosition(kind), prefab->transform()->rotation());
    instance_ = engine::Ref<engine::GameObject>(instance);
    // May stay empty, since a prefab without an EffectController is still shown; it just gets no
    // target and no handlers.
    controller_ = engine::Ref<EffectController>(instance->GetComponent<EffectController>());
    if (EffectController* c = controller_.get()) {
        switch (kind) {
        case 0:
        case 1: c->target = targetA; break;
        case 2: c->target = engine::Ref<engine::GameObject>(gameObject()); break;
        case 3:
        case 7: c->target = targetB; break;
        case 4:
            if (targetObject) {
                // The target object is put back to its starting place and turned around, so that
                // each kind 4 effect begins from the same pose.
                targetObject->transform()->setLocalPosition(targetLocalPosition);
                targetObject->transform()->setLocalRotation(engine::Quaternion::Euler(0, 180, 0));
            }
            c->target = targetObject;
            break;
        case 5: {
            engine::Transform* parent = targetObject ? targetObject->transform()->parent() : nullptr;
            c->target = engine::Ref<engine::GameObject>(parent ? parent->gameObject() : nullptr);
            break;
        }
        case 6: c->target = targetC; break;
        default: break;
        }
        c->AddDeactivatedHandler(DeactivatedHandler::Method(this, &EffectBrowser::OnEffectDeactivated));
        c->AddCollisionEnterHandler(CollisionHandler::Method(this, &EffectBrowser::OnEffectCollision));
    }
    // A kind 4 effect hangs under the target object and so moves along with it, but starts at the
    // position of that object's parent. The other kinds hang under the browser.
    if (kind == 4 && targetObject) {
        instance->transform()->SetParent(targetObject->transform());
        if (engine::Transform* parent = targetObject->transform()->parent())
            instance->transform()->setPosition(parent->position());
    } else {
        instance->transform()->SetParent(transform());
    }
}

void EffectBrowser::ChangeEffect(int step) {
    if (engine::GameObject* old = instance_.get()) engine::Object::Destroy(old);
    CancelInvoke();
    // A respawn still pending from the old effect must not be carried over to the new one.
    respawn_ = false;
    const int count = static_cast<int>(prefabs.size());
    index_ += step;
    // Wraps at both ends: with ten prefabs, 9 plus 1 gives 0 and 0 minus 1 gives 9. An empty list
    // leaves the index at 0.
    if (index_ >= count) index_ = 0;
    if (index_ < 0) index_ = count > 0 ? count - 1 : 0;
    // Has to happen before showEffect, which replaces controller_. If the old effect reported its
    // deactivation while being destroyed, it would otherwise set respawn_ for the new one.
    if (EffectController* c = controller_.get())
        c->RemoveDeactivatedHandler(DeactivatedHandler::Method(this, &EffectBrowser::OnEffectDeactivated));
    showEffect();
}

// Moves the instance back to its spawn point and asks for a respawn. It is not switched on here,
// in the middle of its own deactivation, but in the next Update. Kind 4 keeps its place, as it
// travels with the target object.
void EffectBrowser::OnEffectDeactivated(engine::Object*, const EventArgs&) {
    const int kind = kindOf(index_);
    if (kind != 4)
        if (engine::GameObject* i = instance_.get()) i->transform()->setPosition(spawnPosition(kind));
    respawn_ = true;
}

void EffectBrowser::OnEffectCollision(engine::Object*, const CollisionInfo& info) {
    if (engine::Transform* t = info.Hit.transform()) engine::Debug::Log(std::string(EffectTexts::BrowserHit) + t->name());
}

void EffectBrowser::Update() {
    engine::GameObject* instance = instance_.get();
    if (respawn_) {
        respawn_ = false;
        if (instance) instance->SetActive(true);
    }
    if (!instance) return;
    const float t = engine::Time::time();
    const int kind = kindOf(index_);
    // Kind 1 swings between -50 and 10 degrees at 5 degrees a second, so one sweep takes 12
    // seconds. Kind 2 swings between -70 and 30 degrees at 30 a second, a little over three
    // seconds a sweep.
    if (kind == 1)
        instance->transform()->setLocalRotation(engine::Quaternion::Euler(0, engine::Mathf::PingPong(t * 5, 60) - 50, 0));
    else if (kind == 2)
        instance->transform()->setLocalRotation(engine::Quaternion::Euler(0, engine::Mathf::PingPong(t * 30, 100) - 70, 0));
}

// Turns the scene from day to night or back. Without a sun only the ambient and reflection values
// change. The sun's intensity and the ambient colour return to what Start saved, while the other
// daytime values are fixed numbers.
void EffectBrowser::SwitchDayNight() {
    engine::Light* sun = sunLight.get();
    if (!night_) {
        if (sun) {
            sun->setIntensity(0.0f);
            sun->transform()->setRotation(engine::Quaternion::Euler(350, 30, 90));
        }
        engine::RenderSettings::setAmbientLight(engine::Color(0.1f, 0.1f, 0.1f, 1.0f));
        engine::RenderSettings::setAmbientIntensity(0.1f);
        engine::RenderSettings::setReflectionIntensity(0.1f);
    } else {
        if (sun) {
            sun->setIntensity(savedIntensity_);
            // 400 degrees is the same turn as 40, which puts the sun above the horizon; the 350
            // used for night equals -10.
            sun->transform()->setRotation(engine::Quaternion::Euler(400, 30, 90));
        }
        engine::RenderSettings::setAmbientLight(savedAmbient_);
        engine::RenderSettings::setAmbientIntensity(0.5f);
        engine::RenderSettings::setReflectionIntensity(1.0f);
    }
    night_ = !night_;
}

// Recolours the current instance and remembers the hue for the slider. The hue is stored even when
// there is no instance.
void EffectBrowser::SetHue(float hue) {
    hue_ = hue;
    engine::GameObject* instance = instance_.get();
    if (!instance) return;
    // ReplaceHue is given the hue as a fraction, so 180 degrees becomes 0.5, while WheelColor
    // below takes degrees.
    const float h = hue / 360.0f;
    float alpha = 1.0f;
    const std::string_view first = EffectTexts::ColorProperties[0], second = EffectTexts::ColorProperties[1];
    for (engine::Renderer* r : instance->GetComponentsInChildren<engine::Renderer>()) {
        engine::Material* m = OwnedAssets::InstanceOf(*r);
        if (!m) continue;
        for (std::string_view p : {first, second})
            if (m->HasProperty(p)) {
                const engine::Color c = m->GetColor(p);
                // The alpha read last, from a renderer or a projector, is the one the light gets;
                // if no colour property is found it stays 1.
                alpha = c.a;
                m->SetColor(p, ColorHueUtility::ReplaceHue(c, h));
            }
    }
    for (engine::Projector* p : instance->GetComponentsInChildren<engine::Projector>()) {
        engine::Material* m = ColorHueUtility::GetPrivateProjectorMaterial(p);
        if (!m || !m->HasProperty(first)) continue;
        const engine::Color c = m->GetColor(first);
        alpha = c.a;
        m->SetColor(first, ColorHueUtility::ReplaceHue(c, h));
    }
    if (engine::Light* l = instance->GetComponentInChildren<engine::Light>()) l->setColor(WheelColor(hue, alpha));
}

void EffectBrowser::OnGUI() {
    const float s = scale_;
    // Positions are written for scale 1 and multiplied here: at 1.5 the first button's 105 by 30
    // becomes 157.5 by 45.
    const auto rect = [s](float x, float y, float w, float h) { return engine::Rect(x * s, y * s, w * s, h * s); };
    if (engine::GUI::Button(rect(10, 15, 105, 30), EffectTexts::BrowserPrevious)) ChangeEffect(-1);
    if (engine::GUI::Button(rect(130, 15, 105, 30), EffectTexts::BrowserNext)) ChangeEffect(1);
    // The list may be empty or the slot unset, so both are checked before the name is read.
    if (index_ >= 0 && index_ < static_cast<int>(prefabs.size()) && prefabs[static_cast<std::size_t>(index_)]) {
        const std::string label = std::string(EffectTexts::BrowserLabelOpen) +
                                  prefabs[static_cast<std::size_t>(index_)]->name() +
                                  std::string(EffectTexts::BrowserLabelClose);
        engine::GUI::Label(rect(240, 20, 400, 30), label, style_);
    }
    if (engine::GUI::Button(rect(10, 60, 225, 30), EffectTexts::BrowserDayNight)) SwitchDayNight();
    if (hueTexture) engine::GUI::DrawTexture(rect(12, 110, 220, 15), hueTexture.get());
    const float previous = hue_;
    const float next = engine::GUI::HorizontalSlider(rect(12, 135, 220, 15), hue_, 0.0f, 360.0f);
    // Recolouring walks through the instance's renderers and projectors, so it runs only when the
    // slider has really moved.
    if (std::fabs(next - previous) > 0.001f) SetHue(next);
    engine::GUI::Label(rect(240, 105, 30, 30), EffectTexts::BrowserHueLabel, style_);
}

// ---- SunLightSliders --------------------------------------------------------------------------

void SunLightSliders::Describe(engine::reflection::ClassBuilder<SunLightSliders, engine::MonoBehaviour>& c) {
    using C = SunLightSliders;
    c.field("redSlider", &C::redSlider);
    c.field("greenSlider", &C::greenSlider);
    c.field("blueSlider", &C::blueSlider);
    c.field("intensitySlider", &C::intensitySlider);
    // The two reset methods are registered by name so that they can be called from outside by that
    // name, for example from a button's event.
    c.method("ResetLight", &C::ResetLight);
    c.method("ResetRotation", &C::ResetRotation);
}

void SunLightSliders::Start() {
    if (engine::GameObject* o = engine::GameObject::Find(EffectTexts::SunLightObject))
        light_ = engine::Ref<engine::Light>(o->GetComponent<engine::Light>());
    // Without a light the component stays idle: Update returns at once, and ResetLight then
    // touches only the sliders.
    if (!light_) engine::Debug::LogError("SunLightSliders finds no light on '" + std::string(EffectTexts::SunLightObject) + "'");
    const auto value = [](const engine::Ref<engine::Slider>& s) { return s ? s->value() : 1.0f; };
    // The starting colour is read from the sliders, not from the light, because Update overwrites
    // the light with them anyway. A missing slider counts as 1.
    initialColor_ = engine::Color(value(redSlider), value(greenSlider), value(blueSlider), 1.0f);
    if (intensitySlider) initialIntensity_ = intensitySlider->value();
    initialRotation_ = transform()->rotation();
}

bool SunLightSliders::pointerOverUI() const {
    engine::EventSystem* events = engine::EventSystem::current();
    if (!events) return false;
    engine::PointerEventData data(events);
    const engine::Vector3 mouse = engine::Input::mousePosition();
    data.position = engine::Vector2(mouse.x, mouse.y);
    std::vector<engine::RaycastResult> results;
    events->RaycastAll(data, results);
    // Only the topmost hit counts: a UI element that lies behind something on another layer
    // doesn't block the mouse. Without an event system the answer is false.
    return !results.empty() && results.front().gameObject && results.front().gameObject->layer() == kUILayer;
}

// The sliders have the last word: their values are written to the light on each run, so a colour
// set elsewhere doesn't last. A channel without a slider keeps the light's own value.
void SunLightSliders::Update() {
    engine::Light* l = light_.get();
    if (!l) return;
    engine::Color c = l->color();
    if (redSlider) c.r = redSlider->value();
    if (greenSlider) c.g = greenSlider->value();
    if (blueSlider) c.b = blueSlider->value();
    l->setColor(c);
    if (intensitySlider) l->setIntensity(intensitySlider->value());
    if (engine::Input::GetMouseButton(kMiddleButton) && !pointerOverUI()) {
        // Sideways movement turns about the world's up axis, and vertical movement about the
        // object's own left axis, so turning sideways stays level however far the object is
        // tilted.
        transform()->Rotate(engine::Vector3::up, engine::Input::GetAxis(EffectTexts::MouseAxisX), engine::Space::World);
        transform()->Rotate(engine::Vector3::left, engine::Input::GetAxis(EffectTexts::MouseAxisY), engine::Space::Self);
    }
    // Applied after the slider's value has been written, so a slider standing at 3 still gives an
    // intensity of 2.
    l->setIntensity(engine::Mathf::Clamp(l->intensity(), 0.0f, 2.0f));
}

void SunLightSliders::ResetLight() {
    if (engine::Light* l = light_.get()) {
        l->setColor(initialColor_);
        l->setIntensity(initialIntensity_);
    }
    // The sliders have to go back as well, or the next Update would copy their old values over the
    // light that was just reset.
    if (redSlider) redSlider->setValue(initialColor_.r);
    if (greenSlider) greenSlider->setValue(initialColor_.g);
    if (blueSlider) blueSlider->setValue(initialColor_.b);
    if (intensitySlider) intensitySlider->setValue(initialIntensity_);
}

// Returns to the rotation recorded in Start, which undoes the mouse turning but leaves colour and
// intensity alone.
void SunLightSliders::ResetRotation() { transform()->setRotation(initialRotation_); }

}  // namespace effects
