#pragma once
// EffectsDemoGui: an effects demo scene's browser. It shows one effect prefab at a time at its
// own position (lowered by its height mode), steps to the previous or next one with two buttons
// (wrapping at both ends), labels it, and tints the shown effect from a hue slider over 0..1530
// (255 per sixth of the colour wheel). Sizes follow the screen's pixel density.

#include <vector>

#include "effects/controller/EffectEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"

namespace effects {

class EffectsDemoGui : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EffectsDemoGui, engine::MonoBehaviour>& c);
    engine::Ref<engine::Texture> HueTexture;
    std::vector<int> HeightModes;
    std::vector<engine::Ref<engine::GameObject>> Prefabs;
    int CurrentIndex = 0;
    float Hue = 0.0f;
    float DpiScale = 1.0f;
    engine::GUIStyle LabelStyle;

    void Start() override;
    void OnGUI() override;
    void ChangeCurrent(int delta);
    void UpdateColor();
    // The slider's colour: h = Hue / 255 by sextants from red; 6 (the end) is red again.
    static engine::Color HueToColor(float hue);
    engine::GameObject* current() const noexcept { return current_.value.get(); }

private:
    void show();
    engine::Rect scaled(float x, float y, float w, float h) const;
    NotCopied<engine::Ref<engine::GameObject>> current_;
};

}  // namespace effects
