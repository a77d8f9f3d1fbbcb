/*
 * Converts colours between RGB and HSV and uses that to give a new hue to the materials,
 * projectors, lights and particles below an object. EffectColorOverride drives it: a changed
 * colour is reduced to its hue, ChangeObjectHue walks the tree and runs the registered steps, and
 * the hue takers follow. Steps and takers sit in process-wide lists of function pointers.
 * Materials are reached through OwnedAssets or a private copy before they are written.
 */
#include "effects/packs/ColorHueUtility.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "effects/controller/EffectTexts.h"
#include "effects/controller/OwnedAssets.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace effects {
namespace {

// A function-local static is built on first use, so a step can be added while another source
// file's globals are still being initialised; the gradient step is added that way.
std::vector<ColorHueUtility::TreeStep>& treeSteps() {
    static std::vector<ColorHueUtility::TreeStep> steps;
    return steps;
}
std::vector<EffectColorOverride::HueTaker>& hueTakers() {
    static std::vector<EffectColorOverride::HueTaker> takers;
    return takers;
}

}  // namespace

HsvColor ColorHueUtility::ColorToHsv(engine::Color c) {
    const float max = std::max({c.r, c.g, c.b});
    // Black has no hue or saturation, and returning here keeps the division by max below from
    // dividing by zero.
    if (max <= 0.0f) return HsvColor(0, 0, 0, c.a);
    const float min = std::min({c.r, c.g, c.b});
    const float delta = max - min;
    float h = 0.0f;
    if (max > min) {
        // Green is tested first and with a tolerance, so ties go to it: yellow (1, 1, 0) gives (0
        // - 1) / 1 * 60 + 120 = 60 degrees.
        if (std::fabs(c.g - max) < 0.0001f)
            h = (c.b - c.r) / delta * 60.0f + 120.0f;
        else if (std::fabs(c.b - max) < 0.0001f)
            h = (c.r - c.g) / delta * 60.0f + 240.0f;
        else
            h = (c.g - c.b) / delta * 60.0f + (c.g < c.b ? 360.0f : 0.0f);
        if (h < 0.0f) h += 360.0f;
    }
    // The factor is 1/360, so H runs from 0 to 1 and 60 degrees becomes about 0.167.
    return HsvColor(h * 0.0027777778f, delta / max, max, c.a);
}

engine::Color ColorHueUtility::HsvToColor(HsvColor hsv) {
    float r, g, b;
    // Without saturation the hue has no effect, so a grey stays the same grey under any new hue.
    if (std::fabs(hsv.S) <= 0.0001f) {
        r = g = b = hsv.V;
    } else {
        // C is the spread between the largest and smallest channel and m the smallest. With V 1
        // and S 0.5 both are 0.5, and the branches slide one channel between m and V.
        const float h = hsv.H * 360.0f, C = hsv.V * hsv.S, m = hsv.V - C, V = hsv.V;
        if (h < 60.0f)
            r = V, g = m + h * C / 60.0f, b = m;
        else if (h < 120.0f)
            r = m + (120.0f - h) * C / 60.0f, g = V, b = m;
        else if (h < 180.0f)
            r = m, g = V, b = m + (h - 120.0f) * C / 60.0f;
        else if (h < 240.0f)
            r = m, g = m + (240.0f - h) * C / 60.0f, b = V;
        else if (h < 300.0f)
            r = m + (h - 240.0f) * C / 60.0f, g = m, b = V;
        else if (h <= 360.0f)
            r = V, g = m, b = m + (360.0f - h) * C / 60.0f;
        else
            r = g = b = 0.0f;
    }
    // Channels are cut to 0..1 but alpha passes unchanged. ConvertColorHue divides by the
    // brightness first so that HDR colours survive this.
    const auto clamp = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    return engine::Color(clamp(r), clamp(g), clamp(b), hsv.A);
}

// For (4, 2, 2) and hue 1/3, v is 4, the scaled colour (1, 0.5, 0.5) becomes (0.5, 1, 0.5), and
// multiplying back gives (2, 4, 2). The floor of 0.0001 keeps black from dividing by zero.
engine::Color ColorHueUtility::ConvertColorHue(engine::Color color, float hue) {
    const float v = std::max(ColorToHsv(color).V, 0.0001f);
    HsvColor hsv = ColorToHsv(engine::Color(color.r / v, color.g / v, color.b / v, color.a / v));
    hsv.H = hue;
    const engine::Color c = HsvToColor(hsv);
    return engine::Color(c.r * v, c.g * v, c.b * v, color.a);
}

engine::Color ColorHueUtility::ReplaceHue(engine::Color color, float hue) {
    HsvColor hsv = ColorToHsv(color);
    hsv.H = hue;
    return HsvToColor(hsv);
}

engine::Material* ColorHueUtility::SetMaterialHue(engine::Material* material, std::string_view property, float hue) {
    if (material && material->HasProperty(property))
        material->SetColor(property, ConvertColorHue(material->GetColor(property), hue));
    // The material comes back even when it is null or lacks the property, so the result doesn't
    // tell whether a colour was set.
    return material;
}

void ColorHueUtility::SetMaterialAlpha(engine::Material* material, std::string_view property, float alpha) {
    if (!material || !material->HasProperty(property)) return;
    engine::Color c = material->GetColor(property);
    c.a = alpha;
    material->SetColor(property, c);
}

void ColorHueUtility::SetAllMaterialHues(engine::Material* material, float hue) {
    for (std::string_view property : EffectTexts::ColorProperties) SetMaterialHue(material, property, hue);
}

bool ColorHueUtility::IsPrivateCopy(std::string_view name) { return name.ends_with(EffectTexts::CopyMarker); }

engine::Material* ColorHueUtility::GetPrivateCopy(engine::Component& owner, engine::Material* material) {
    if (!material) return nullptr;
    const bool marked = IsPrivateCopy(material->name());
    // The name alone does not make it this object's: a copy of the object draws with it too.
    if (marked && OwnedAssets::HeldAlone(owner, material)) return material;
    engine::Material* copy = engine::Material::Create(material);
    // A marked name is kept as it is, so copying a copy doesn't pile up suffixes.
    copy->setName(marked ? material->name() : material->name() + std::string(EffectTexts::CopySuffix));
    OwnedAssets::Replace(owner, material, copy);
    return copy;
}

engine::Material* ColorHueUtility::GetPrivateProjectorMaterial(engine::Projector* projector) {
    if (!projector || !projector->material()) return nullptr;
    engine::Material* own = GetPrivateCopy(*projector, projector->material());
    if (own != projector->material()) projector->setMaterial(own);
    return own;
}

void ColorHueUtility::ChangeObjectHue(engine::GameObject* root, float hue) {
    if (!root) return;
    for (engine::MeshRenderer* r : root->GetComponentsInChildren<engine::MeshRenderer>(true))
        SetAllMaterialHues(OwnedAssets::InstanceOf(*r), hue);
    for (engine::SkinnedMeshRenderer* r : root->GetComponentsInChildren<engine::SkinnedMeshRenderer>(true))
        SetAllMaterialHues(OwnedAssets::InstanceOf(*r), hue);
    for (engine::Projector* p : root->GetComponentsInChildren<engine::Projector>(true)) {
        engine::Material* m = GetPrivateProjectorMaterial(p);
        // Projectors without a material are passed over.
        if (!m) continue;
        SetAllMaterialHues(m, hue);
        p->setMaterial(m);
    }
    for (engine::Light* l : root->GetComponentsInChildren<engine::Light>(true)) l->setColor(ReplaceHue(l->color(), hue));
    for (engine::ParticleSystem* p : root->GetComponentsInChildren<engine::ParticleSystem>(true)) {
        auto& start = p->main().startColor;
        start = engine::MinMaxGradient(ReplaceHue(start.color, hue));
    }
    // Added steps run last, after the built-in recolouring of the whole tree.
    for (TreeStep step : treeSteps()) step(*root, hue);
}

void ColorHueUtility::AddTreeStep(TreeStep step) {
    auto& steps = treeSteps();
    if (step && std::find(steps.begin(), steps.end(), step) == steps.end()) steps.push_back(step);
}

void EffectColorOverride::Describe(engine::reflection::ClassBuilder<EffectColorOverride, engine::MonoBehaviour>& c) {
    c.field("color", &EffectColorOverride::color);
    c.field("previousColor", &EffectColorOverride::previousColor);
}

void EffectColorOverride::Start() { ApplyColor(); }

void EffectColorOverride::Update() {
    if (color != previousColor) ApplyColor();
}

void EffectColorOverride::ApplyColor() {
    // Only the hue of the colour counts: a change of brightness alone applies the same hue again,
    // and a grey has hue 0, which is red.
    const float hue = ColorHueUtility::ColorToHsv(color).H;
    ColorHueUtility::ChangeObjectHue(gameObject(), hue);
    for (HueTaker taker : hueTakers()) taker(*gameObject(), hue);
    // Recorded last, so Update stays idle until the colour differs again.
    previousColor = color;
}

void EffectColorOverride::AddHueTaker(HueTaker taker) {
    auto& takers = hueTakers();
    // Null and already listed takers are ignored, so a repeated call can't hand the hue over
    // twice.
    if (taker && std::find(takers.begin(), takers.end(), taker) == takers.end()) takers.push_back(taker);
}

}  // namespace effects
