#pragma once
// EffectDemoMenu shows the effect prefabs one at a time: previous and next (buttons or arrows,
// one switch per key press), a periodic re-fire, day and night (the probe rendered at each
// switch), a hue slider, and an optional toggle written to any DemoToggleTarget.

#include <string_view>
#include <vector>

#include "effects/controller/EffectEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/KeyCode.h"
#include "engine/math/Rect.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/Texture.h"

namespace effects {

// What the menu's toggle button switches.
class DemoToggleTarget {
public:
    virtual void SetDemoToggle(bool on) = 0;

protected:
    ~DemoToggleTarget() = default;
};

// The demo menus' day and night: the day values saved once, night set, the day restored exactly.
struct DemoLighting {
    float sunIntensity = 1.0f;
    engine::Quaternion sunRotation;
    engine::LightShadows sunShadows = engine::LightShadows::None;
    engine::Color ambient;
    float ambientIntensity = 1.0f, reflectionIntensity = 1.0f;

    void Save(const engine::Light* sun);
    // Renders the probe first (before the lighting changes), then sets night or restores the day;
    // the night lights cast the sun's saved shadows only at night.
    void Switch(bool toNight, engine::Light* sun, engine::ReflectionProbe* probe,
                const std::vector<engine::Ref<engine::Light>>& nightLights, engine::Color nightAmbient,
                float nightAmbientIntensity) const;
};

// The demo menus' first row, at screen scale s: previous and next (buttons, or the left and right
// arrows once per press, the guard cleared when an arrow or the down arrow is let go). -1, +1 or 0.
int DemoBrowseStep(float s, bool& keyUsed);
// A control of the menus' key-guarded kind: the button, or the key while the guard is clear.
bool DemoGuardedButton(engine::Rect position, std::string_view text, engine::KeyCode key, bool& keyUsed);

class EffectDemoMenu : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EffectDemoMenu, engine::MonoBehaviour>& c);
    std::vector<engine::Ref<engine::GameObject>> effectPrefabs;
    std::vector<float> restartIntervals;
    engine::Ref<engine::Light> sun;
    engine::Ref<engine::ReflectionProbe> reflectionProbe;
    std::vector<engine::Ref<engine::Light>> extraLights;
    engine::Ref<engine::Texture> hueTexture;
    bool showToggle = false;
    // A component that is a DemoToggleTarget; others are ignored.
    engine::Ref<engine::Component> toggleTarget;

    int index() const noexcept { return index_.value; }
    engine::GameObject* current() const noexcept { return instance_.value.get(); }
    bool night() const noexcept { return night_.value; }

    void Start() override;
    void OnGUI() override;
    void ChangeEffect(int step);
    void RestartCurrent();
    void RemoveClones();
    void SwitchDayNight();

private:
    NotCopied<int> index_;
    NotCopied<engine::Ref<engine::GameObject>> instance_;
    NotCopied<bool> night_;
    NotCopied<bool> keyUsed_;
    NotCopied<bool> toggle_;
    NotCopied<float> hue_;
    NotCopied<float> scale_;
    NotCopied<DemoLighting> saved_;
};

}  // namespace effects
