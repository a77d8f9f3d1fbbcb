#pragma once
// Makes the light on its object throb (warning lamps, alarms, glowing pickups): each frame its
// intensity is MinIntensity + |cos(time x Rate) x (MaxIntensity - MinIntensity)|, in game time,
// so it peaks twice per cosine period and stands still while the game is paused.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Light.h"

namespace fp {

class fp_LightPulse : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_LightPulse, engine::MonoBehaviour>& c);

    float MinIntensity = 2.0f;
    float MaxIntensity = 5.0f;
    float Rate = 1.0f;  // radians per second

    void Awake() override { light_ = GetComponent<engine::Light>(); }
    void Update() override;

private:
    engine::Ref<engine::Light> light_;
};

}  // namespace fp
