/*
 * Moves the colours of a whole effect to one hue. RecolorHierarchy goes through the renderers,
 * projectors, lights and particle systems below a root, one component type after another, and
 * leaves lifetime gradients to ShiftGradientHues. EffectColorHue drives it from a colour field and
 * remembers the last colour applied, so that its per-frame check starts the walk only on a change.
 */
#include "effects/packs/EffectColorUtility.h"

#include <vector>

#include "effects/controller/OwnedAssets.h"
#include "effects/packs/ColorHueUtility.h"
#include "effects/packs/PackTexts.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Projector.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace effects {
namespace {

void hueAll(engine::Material* m, float hue) {
    for (std::string_view name : PackTexts::PackColorProperties) ColorHueUtility::SetMaterialHue(m, name, hue);
}

template <class R>
void hueRenderers(engine::GameObject& root, float hue) {
    for (R* r : root.GetComponentsInChildren<R>(true))
        for (engine::Material* m : OwnedAssets::InstancesOf(*r)) hueAll(m, hue);
}

}  // namespace

void EffectColorUtility::ShiftGradientHues(engine::Gradient& gradient, float hue) {
    std::vector<engine::GradientColorKey> keys = gradient.colorKeys();
    if (keys.size() < 2) return;
    // The whole gradient turns by the step that brings its first key with a hue (grey and black
    // have none) to the hue, so a repeat finds nothing left to turn.
    float turn = 0.0f;
    for (const engine::GradientColorKey& key : keys)
        if (const HsvColor hsv = ColorHueUtility::ColorToHsv(key.color); hsv.S > 0.0001f) {
            turn = hue - hsv.H;
            break;
        }
    for (std::size_t i = 0; i < keys.size(); ++i) {
        HsvColor hsv = ColorHueUtility::ColorToHsv(keys[i].color);
        // Key 0 is set outright, the others turn. With hue 0.9 and keys at 0.1 and 0.3 the turn is
        // 0.8: they become 0.9 and, wrapped from 1.1, 0.1.
        hsv.H = i == 0 ? hue : engine::Mathf::Repeat(hsv.H + turn, 1.0f);
        keys[i].color = ColorHueUtility::HsvToColor(hsv);
    }
    // SetKeys takes both lists, so the alpha keys are read and passed on unchanged.
    const std::vector<engine::GradientAlphaKey> alphas = gradient.alphaKeys();
    gradient.SetKeys(keys, alphas);
}

void EffectColorUtility::RecolorHierarchy(engine::GameObject* root, float hue) {
    if (!root) return;
    hueRenderers<engine::MeshRenderer>(*root, hue);
    for (engine::ParticleSystemRenderer* r : root->GetComponentsInChildren<engine::ParticleSystemRenderer>(true)) {
        // Copied once: the renderer's own copy is recoloured in place.
        engine::Material* own = ColorHueUtility::GetPrivateCopy(*r, r->trailMaterial());
        if (!own) continue;
        hueAll(own, hue);
        r->setTrailMaterial(own);
    }
    hueRenderers<engine::SkinnedMeshRenderer>(*root, hue);
    for (engine::Projector* p : root->GetComponentsInChildren<engine::Projector>(true)) {
        engine::Material* m = ColorHueUtility::GetPrivateProjectorMaterial(p);
        if (!m) continue;
        for (std::string_view name : PackTexts::PackColorProperties) {
            ColorHueUtility::SetMaterialHue(m, name, hue);
            p->setMaterial(m);
        }
    }
    for (engine::Light* l : root->GetComponentsInChildren<engine::Light>(true))
        l->setColor(ColorHueUtility::ReplaceHue(l->color(), hue));
    for (engine::ParticleSystem* ps : root->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        auto& start = ps->main().startColor;
        // Builds the start value anew from the single colour start.color, whatever mode it had
        // before; start is a reference, so the assignment lands in the particle system.
        start = engine::MinMaxGradient(ColorHueUtility::ReplaceHue(start.color, hue));
        auto& over = ps->colorOverLifetime().color;
        // Lifetime colours in any other mode are left as they are.
        if (over.mode == engine::ParticleSystemGradientMode::Gradient) ShiftGradientHues(over.gradient, hue);
    }
}

void EffectColorHue::Describe(engine::reflection::ClassBuilder<EffectColorHue, engine::MonoBehaviour>& c) {
    c.field("color", &EffectColorHue::color);
}

void EffectColorHue::OnEnable() {
    // lastApplied_ starts as transparent black, so the default red is applied on the first enable.
    if (color != lastApplied_) ApplyColor();
}

void EffectColorHue::Update() {
    if (color != lastApplied_) ApplyColor();
}

// Uses only the hue of color, so a change of brightness alone runs the walk again for the same
// hue. Children added later are not recoloured until color changes or this is called directly.
void EffectColorHue::ApplyColor() {
    EffectColorUtility::RecolorHierarchy(gameObject(), ColorHueUtility::ColorToHsv(color).H);
    lastApplied_ = color;
}

}  // namespace effects
