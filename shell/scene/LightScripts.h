#pragma once
// Components that animate or switch the Light on their own object: a flicker between the light's
// colour and a second one at random intervals, a pulse back and forth between the two, and the F
// key switching the light on and off.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Light.h"

namespace game {

class LightColourFlicker : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LightColourFlicker, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;

    engine::Color flickerColour = engine::Color::white;
    engine::Color baseColour = engine::Color::white;  // the light's own colour from start
    float interval = 1.0f;                            // longest time between two changes
    float timer = 0.0f;
    engine::Ref<engine::Light> targetLight;
};

class LightColourPulse : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LightColourPulse, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;

    engine::Color pulseColour = engine::Color::white;
    engine::Color baseColour = engine::Color::white;
    float speed = 1.0f;  // blend change per second
    float blend = 0.0f;  // not clamped: it runs a little past either end before turning
    engine::Ref<engine::Light> targetLight;
    int direction = 1;  // +1 towards pulseColour, -1 back, 0 stopped
};

class LightKeyToggle : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LightKeyToggle, engine::MonoBehaviour>& c);
    void Update() override;
};

}  // namespace game
