#pragma once
// EffectColorUtility: the pack's recolouring of a whole effect hierarchy to one hue (inactive
// objects included), over its own ten colour properties (PackTexts::PackColorProperties): mesh
// and skinned materials, particle trail materials (copied once), projector materials (copied
// once), lights, particle start colours and colour-over-lifetime gradients. The conversions are
// ColorHueUtility's.
//
// EffectColorHue recolours its object to the hue of `color` whenever the colour differs from the
// one it applied last (checked on enable and every frame).

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/reflection/ClassBuilder.h"

namespace effects {

class EffectColorUtility {
public:
    static void RecolorHierarchy(engine::GameObject* root, float hue);
    // Key 0 takes the hue and every later key keeps its hue's distance from key 0 (wrapped into
    // 0..1), so the same hue again changes nothing. Fewer than two keys: unchanged.
    static void ShiftGradientHues(engine::Gradient& gradient, float hue);
};

class EffectColorHue : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EffectColorHue, engine::MonoBehaviour>& c);
    engine::Color color = engine::Color::red;

    void OnEnable() override;
    void Update() override;
    void ApplyColor();
    engine::Color lastApplied() const noexcept { return lastApplied_; }

private:
    engine::Color lastApplied_ = engine::Color(0, 0, 0, 0);
};

}  // namespace effects
