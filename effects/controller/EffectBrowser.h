#pragma once
// The effect-controller demo scene.
//   EffectBrowser: steps through a list of effect prefabs with buttons, spawns each where its
//     kind (0-7) says and aims it at the kind's target, reactivates it whenever it deactivates
//     itself, switches day and night, and recolours the shown effect by a hue slider (0-360).
//   SunLightSliders: tunes the scene's sun (an object named EffectTexts::SunLightObject) by four
//     UI sliders and turns its own object with the middle mouse button.

#include <string>
#include <vector>

#include "effects/controller/EffectController.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Light.h"
#include "engine/render/Texture.h"
#include "engine/ui/Slider.h"

namespace effects {

class EffectBrowser : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EffectBrowser, engine::MonoBehaviour>& c);

    engine::Ref<engine::Texture> hueTexture;
    int startIndex = 0;
    engine::Ref<engine::Light> sunLight;
    engine::Ref<engine::GameObject> targetA;
    engine::Ref<engine::GameObject> extraObject;
    engine::Ref<engine::GameObject> targetC;
    engine::Ref<engine::GameObject> targetObject;
    engine::Vector3 targetLocalPosition = engine::Vector3::zero;
    engine::Ref<engine::GameObject> targetB;
    std::vector<int> effectKinds;
    std::vector<engine::Ref<engine::GameObject>> prefabs;

    void Start() override;
    void Update() override;
    void OnGUI() override;

    void ChangeEffect(int step);
    void SwitchDayNight();
    // Recolours the shown effect to `hue` (0-360).
    void SetHue(float hue);
    void OnEffectDeactivated(engine::Object* sender, const EventArgs& e);
    void OnEffectCollision(engine::Object* sender, const CollisionInfo& info);

    // The sun's colour at a hue of 0-360: six sectors of 60 degrees each.
    static engine::Color WheelColor(float hue, float alpha);

    int currentIndex() const noexcept { return index_; }
    engine::GameObject* currentInstance() const noexcept { return instance_.get(); }
    bool night() const noexcept { return night_; }
    float hue() const noexcept { return hue_; }

private:
    int kindOf(int index) const;
    engine::Vector3 spawnPosition(int kind) const;
    void showEffect();

    float savedIntensity_ = 0.0f;
    engine::Color savedAmbient_;
    engine::Ref<engine::GameObject> instance_;
    engine::Ref<EffectController> controller_;
    bool night_ = false;
    int index_ = 0;
    bool respawn_ = false;
    float hue_ = 0.0f;
    engine::GUIStyle style_;
    float scale_ = 1.0f;
};

class SunLightSliders : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SunLightSliders, engine::MonoBehaviour>& c);

    engine::Ref<engine::Slider> redSlider;
    engine::Ref<engine::Slider> greenSlider;
    engine::Ref<engine::Slider> blueSlider;
    engine::Ref<engine::Slider> intensitySlider;

    void Start() override;
    void Update() override;
    void ResetLight();
    void ResetRotation();

    engine::Light* light() const noexcept { return light_.get(); }

private:
    bool pointerOverUI() const;

    engine::Ref<engine::Light> light_;
    engine::Color initialColor_ = engine::Color::white;
    float initialIntensity_ = 20.0f;
    engine::Quaternion initialRotation_ = engine::Quaternion::identity;
};

}  // namespace effects
