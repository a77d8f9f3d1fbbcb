#pragma once
// The shadow and antialiasing switches: applied to the engine at once and kept in the store
// (keys Shadows and Antialiasing), so that scenes apply them again when they start. What a
// switch means for the engine is the same everywhere: shadows on = shadow distance 45, off = 0;
// antialiasing on = 2 samples, off = 0. The appliers take only a stored 1 as on; the markers
// take any non-zero value as on (only 0 and 1 are ever written).
//
// A marker field left empty stops the operation there with the null-reference error: the steps
// before it have taken effect, the ones after it have not.

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

namespace graphics {

inline constexpr float kShadowDistanceOn = 45.0f;
inline constexpr int kAntialiasingSamplesOn = 2;

void ApplyShadows(bool on);
void ApplyAntialiasing(bool on);
// Both stored switches, shadows first; only a stored 1 is on.
void ApplyStoredSwitches();

}  // namespace graphics

// The options screen's shadow and antialiasing buttons, with markers showing the stored state.
class GraphicsOptionButtons : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<GraphicsOptionButtons, engine::MonoBehaviour>& c);

    engine::Ref<engine::GameObject> shadowsOffMarker;
    engine::Ref<engine::GameObject> shadowsOnMarker;
    engine::Ref<engine::GameObject> antialiasingOffMarker;
    engine::Ref<engine::GameObject> antialiasingOnMarker;

    // Shows the markers for the stored values; applies nothing.
    void Start() override;
    void ShadowsOn();
    void ShadowsOff();
    // Each operation applies, stores, then shows the markers of the new state.
    void AntialiasingOn();
    void AntialiasingOff();
};

// An antialiasing-only pair of buttons: markers first, then the engine, then the store.
class AntialiasingSwitchButtons : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AntialiasingSwitchButtons, engine::MonoBehaviour>& c);

    engine::Ref<engine::GameObject> onMarker;
    engine::Ref<engine::GameObject> offMarker;

    void AntialiasingOn();
    void AntialiasingOff();
};

// Placed in scenes: applies the two stored switches when the scene starts.
class StoredGraphicsApplier : public engine::MonoBehaviour {
public:
    void Start() override;
};

}  // namespace game
