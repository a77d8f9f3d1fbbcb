#pragma once
// ColorHueUtility: recolours a whole effect by hue while every colour keeps its brightness,
// saturation and alpha. It owns the effects' colour property names (EffectTexts::ColorProperties)
// and the private-copy convention for projector materials (a copy's name ends with
// EffectTexts::CopyMarker; a material so named that the object alone holds is used as it is).
//
// The conversions are plain functions other effect scripts reuse: ColorToHsv / HsvToColor with
// tolerant channel tests, and ConvertColorHue, which normalises HDR colours by their value
// first. ChangeObjectHue walks the whole tree, inactive children included: mesh and skinned
// renderers, projectors, lights and particle start colours, then the steps that later scripts
// add with AddTreeStep (particle trails, gradient animators), in the order added.
//
// EffectColorOverride: applies its colour's hue to its own object once at start and whenever
// the colour changes; scripts that pass a hue on to what they spawn join with AddHueTaker.

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Projector.h"

namespace effects {

struct HsvColor {
    float H = 0.0f, S = 0.0f, V = 0.0f, A = 0.0f;
    HsvColor() = default;
    HsvColor(float h, float s, float v, float a) : H(h), S(s), V(v), A(a) {}
};

class ColorHueUtility {
public:
    using TreeStep = void (*)(engine::GameObject& root, float hue);

    static HsvColor ColorToHsv(engine::Color color);
    static engine::Color HsvToColor(HsvColor hsv);
    static engine::Color ConvertColorHue(engine::Color color, float hue);
    // The hue replaced through HSV without normalising the brightness (lights, particles).
    static engine::Color ReplaceHue(engine::Color color, float hue);
    static void ChangeObjectHue(engine::GameObject* root, float hue);
    static engine::Material* SetMaterialHue(engine::Material* material, std::string_view property, float hue);
    static void SetMaterialAlpha(engine::Material* material, std::string_view property, float alpha);
    // The projector's private material (copied once); null when the projector has none.
    static engine::Material* GetPrivateProjectorMaterial(engine::Projector* projector);
    // The owner's own material: the material itself when its name marks a private copy and the
    // owner's object alone holds it, else a new copy so marked, tied to the owner in its place (a
    // copy of the object shares its original's copy until it takes its own). Later recolouring
    // steps (particle trails) take their copies through it, so a copy is made once per object.
    static engine::Material* GetPrivateCopy(engine::Component& owner, engine::Material* material);
    // True when the name marks a private copy.
    static bool IsPrivateCopy(std::string_view materialName);

    // Each colour property of the effects that the material has, recoloured by ConvertColorHue.
    static void SetAllMaterialHues(engine::Material* material, float hue);

    // A further step of ChangeObjectHue, for the process (added once, at the adding class's
    // first use; adding the same step again does nothing).
    static void AddTreeStep(TreeStep step);
};

class EffectColorOverride : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EffectColorOverride, engine::MonoBehaviour>& c);
    using HueTaker = void (*)(engine::GameObject& root, float hue);

    engine::Color color = engine::Color::red;
    engine::Color previousColor = engine::Color(0, 0, 0, 0);

    void Start() override;
    void Update() override;
    void ApplyColor();

    // A script below the override that keeps the hue for what it spawns (projectile motion,
    // ray-cast spawner) is handed it through a taker added here, once per process.
    static void AddHueTaker(HueTaker taker);
};

}  // namespace effects
