/*
 * Each Update here works on the Light that Start found on the same object, so Start has to run
 * first; it also overwrites baseColour with the light's current colour. The flicker and the pulse
 * read the light's colour back and compare it with their stored colours to decide what comes next,
 * so anything else that recolours the light also steers them.
 */
#include "shell/scene/LightScripts.h"

#include "engine/input/Input.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"

namespace game {

using namespace engine;

void LightColourFlicker::Describe(reflection::ClassBuilder<LightColourFlicker, MonoBehaviour>& c) {
    c.field("flickerColour", &LightColourFlicker::flickerColour);
    c.field("baseColour", &LightColourFlicker::baseColour);
    c.field("interval", &LightColourFlicker::interval);
    c.field("timer", &LightColourFlicker::timer);
    c.field("targetLight", &LightColourFlicker::targetLight);
}

void LightColourFlicker::Start() {
    targetLight = GetComponent<Light>();
    baseColour = targetLight->color();
}

void LightColourFlicker::Update() {
    timer += Time::deltaTime();
    if (timer < interval) return;
    // Starting the count at up to half an interval brings the next change after half to one.
    timer = Random::Range(0.0f, interval) * 0.5f;
    // Any colour other than flickerColour leads to flickerColour, even one set from elsewhere.
    targetLight->setColor(targetLight->color() != flickerColour ? flickerColour : baseColour);
}

void LightColourPulse::Describe(reflection::ClassBuilder<LightColourPulse, MonoBehaviour>& c) {
    c.field("pulseColour", &LightColourPulse::pulseColour);
    c.field("baseColour", &LightColourPulse::baseColour);
    c.field("speed", &LightColourPulse::speed);
    c.field("blend", &LightColourPulse::blend);
    c.field("targetLight", &LightColourPulse::targetLight);
    c.field("direction", &LightColourPulse::direction);
}

void LightColourPulse::Start() {
    targetLight = GetComponent<Light>();
    baseColour = targetLight->color();
}

void LightColourPulse::Update() {
    if (direction >= 1)
        blend += speed * Time::deltaTime();
    else if (direction != 0)
        blend -= speed * Time::deltaTime();
    // The turning tests below compare for equality, so they depend on Lerp giving exactly an end
    // colour once blend reaches or passes that end.
    targetLight->setColor(Color::Lerp(baseColour, pulseColour, blend));
    if (targetLight->color() == pulseColour) direction = -1;
    // Second, so that equal colours keep pulsing outwards.
    if (targetLight->color() == baseColour) direction = 1;
}

void LightKeyToggle::Describe(reflection::ClassBuilder<LightKeyToggle, MonoBehaviour>&) {}

void LightKeyToggle::Update() {
    // True only in the frame the key goes down, so holding F switches the light once.
    if (!Input::GetKeyDown(KeyCode::F)) return;
    Ref<Light> light = GetComponent<Light>();
    light->setEnabled(!light->enabled());
}

}  // namespace game
