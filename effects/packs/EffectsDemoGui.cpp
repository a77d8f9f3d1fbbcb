/*
 * Keeps one effect instance in current_ and lets the user step through the prefabs and recolour
 * it. Start works out the scale and label style that OnGUI draws with, then shows the first
 * effect. The buttons go through ChangeCurrent, which removes the old instance before show makes
 * the next. The slider goes through UpdateColor, so a newly shown effect keeps its own colours
 * until the slider moves.
 */
#include "effects/packs/EffectsDemoGui.h"

#include <cmath>
#include <string>

#include "effects/controller/OwnedAssets.h"
#include "effects/packs/PackTexts.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace effects {

using engine::Color;

void EffectsDemoGui::Describe(engine::reflection::ClassBuilder<EffectsDemoGui, engine::MonoBehaviour>& c) {
    c.field("HueTexture", &EffectsDemoGui::HueTexture);
    c.field("HeightModes", &EffectsDemoGui::HeightModes);
    c.field("Prefabs", &EffectsDemoGui::Prefabs);
    c.field("CurrentIndex", &EffectsDemoGui::CurrentIndex);
    c.field("Hue", &EffectsDemoGui::Hue);
}

engine::Rect EffectsDemoGui::scaled(float x, float y, float w, float h) const {
    const float s = DpiScale;
    return engine::Rect(x * s, y * s, w * s, h * s);
}

void EffectsDemoGui::Start() {
    const float dpi = engine::Screen::dpi();
    // Densities under 200, a reported 0 included, give scale 1; 300 gives 1.5 and a font size of
    // 22 (22.5 cut down).
    DpiScale = dpi < 200.0f ? 1.0f : dpi / 200.0f;
    LabelStyle.fontSize = static_cast<int>(DpiScale * 15.0f);
    LabelStyle.normal.textColor = Color::white;
    show();
}

// Does not remove an earlier instance, and leaves current_ as it was when there is nothing to
// show, so a caller must destroy and clear it first.
void EffectsDemoGui::show() {
    if (CurrentIndex < 0 || CurrentIndex >= static_cast<int>(Prefabs.size())) return;
    engine::GameObject* prefab = Prefabs[static_cast<std::size_t>(CurrentIndex)].get();
    if (!prefab) return;
    engine::Vector3 at = transform()->position();
    const std::size_t i = static_cast<std::size_t>(CurrentIndex);
    // HeightModes may be shorter than Prefabs; the effects beyond its end are not lowered.
    const int mode = i < HeightModes.size() ? HeightModes[i] : 0;
    if (mode == 1) at.y -= 1.0f;
    if (mode == 2) at.y -= 0.8f;
    // The all-zero rotation the scene gives stands for no rotation.
    current_ = engine::Ref<engine::GameObject>(engine::Object::Instantiate(prefab, at, engine::Quaternion::identity));
}

void EffectsDemoGui::ChangeCurrent(int delta) {
    const int count = static_cast<int>(Prefabs.size());
    if (count == 0) return;
    CurrentIndex += delta;
    // Overshooting lands on the opposite end whatever the distance: with 3 prefabs, index 2 plus 2
    // gives 0, not 1.
    if (CurrentIndex > count - 1) CurrentIndex = 0;
    if (CurrentIndex < 0) CurrentIndex = count - 1;
    if (engine::GameObject* old = current_.value.get()) engine::Object::Destroy(old);
    current_ = engine::Ref<engine::GameObject>();
    show();
}

void EffectsDemoGui::OnGUI() {
    if (engine::GUI::Button(scaled(10, 15, 105, 30), PackTexts::DemoPrevious)) ChangeCurrent(-1);
    if (engine::GUI::Button(scaled(130, 15, 105, 30), PackTexts::DemoNext)) ChangeCurrent(1);
    // A negative index becomes a huge unsigned value, so the one comparison below rejects both
    // ends.
    const std::size_t i = static_cast<std::size_t>(CurrentIndex);
    const engine::GameObject* prefab = i < Prefabs.size() ? Prefabs[i].get() : nullptr;
    const std::string label = std::string(PackTexts::DemoLabelOpen) + (prefab ? prefab->name() : std::string()) +
                              std::string(PackTexts::DemoLabelClose);
    engine::GUI::Label(scaled(300, 15, 100, 20), label, LabelStyle);
    if (engine::Texture* t = HueTexture.get()) engine::GUI::DrawTexture(scaled(12, 80, 220, 15), t);
    const float next = engine::GUI::HorizontalSlider(scaled(12, 105, 220, 15), Hue, 0.0f, 1530.0f);
    if (std::abs(next - Hue) > 0.001f) {
        Hue = next;
        UpdateColor();
    }
    engine::GUI::Label(scaled(240, 105, 30, 30), PackTexts::DemoHueLabel, LabelStyle);
}

Color EffectsDemoGui::HueToColor(float hue) {
    // For example, 382.5 / 255 = 1.5 falls in the second sextant and gives (0.5, 0, 1).
    const float h = hue / 255.0f;
    if (h < 1.0f) return Color(1, 0, h, 1);
    if (h < 2.0f) return Color(2 - h, 0, 1, 1);
    if (h < 3.0f) return Color(0, h - 2, 1, 1);
    if (h < 4.0f) return Color(0, 1, 4 - h, 1);
    if (h < 5.0f) return Color(h - 4, 1, 0, 1);
    if (h < 6.0f) return Color(1, 6 - h, 0, 1);
    return Color(1, 0, 0, 1);
}

void EffectsDemoGui::UpdateColor() {
    engine::GameObject* shown = current_.value.get();
    if (!shown) return;
    const Color colour = HueToColor(Hue);
    // Each material keeps its own alpha. The light takes that of the last material tinted, or 1
    // when none has the property.
    float alpha = 1.0f;
    for (engine::Renderer* r : shown->GetComponentsInChildren<engine::Renderer>()) {
        engine::Material* m = OwnedAssets::InstanceOf(*r);
        if (!m || !m->HasProperty(PackTexts::DemoTintProperty)) continue;
        alpha = m->GetColor(PackTexts::DemoTintProperty).a;
        m->SetColor(PackTexts::DemoTintProperty, Color(colour.r, colour.g, colour.b, alpha));
    }
    if (engine::Light* light = shown->GetComponentInChildren<engine::Light>())
        light->setColor(Color(colour.r, colour.g, colour.b, alpha));
}

}  // namespace effects
