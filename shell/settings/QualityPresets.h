#pragma once
// The five graphics quality presets, kept in the store under GraphicsQuality in one numbering:
// 5 lowest (engine level 0), 4 low (2), 3 medium (3), 2 high (4), 1 highest (5); 0, absent or
// any other value means no choice and changes nothing. A preset sets the engine level and
// switches up to three content groups and the quality-gated behaviours, which only the better
// presets can afford. Every menu writes this numbering.
//
// An empty object or holder field, or a holder without its behaviour, stops the operation there
// with the null-reference error; the steps before it have taken effect.

#include <array>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

struct QualityPreset {
    int stored = 0;  // the GraphicsQuality value
    int level = 0;   // the engine's quality level
    std::array<bool, 3> groups{};
    bool gatedBehaviours = false;
};

namespace quality {

inline constexpr int kLowest = 5, kLow = 4, kMedium = 3, kHigh = 2, kHighest = 1;

// From lowest to highest.
inline constexpr std::array<QualityPreset, 5> kPresets{{
    {kLowest, 0, {false, false, false}, false},
    {kLow, 2, {false, false, false}, false},
    {kMedium, 3, {false, false, true}, true},
    {kHigh, 4, {false, true, true}, true},
    {kHighest, 5, {true, true, true}, true},
}};

// The preset of a stored value; none for 0 and every value outside 1..5.
const QualityPreset* PresetOf(int stored);
// The stored value of the preset that uses an engine level; 0 for level 1 and levels no preset uses.
int StoredValueOfLevel(int level);

// The stored preset and shadow switch a device generation gets by default.
struct DeviceDefault {
    int stored = kHighest;
    int shadows = 1;
};
DeviceDefault DeviceDefaultOf(int generation);

}  // namespace quality

// The two kinds of scene behaviour that run only from the medium preset up. Expensive effects
// derive from them; the quality components switch them with `enabled`.
class QualityGatedBehaviourA : public engine::MonoBehaviour {};
class QualityGatedBehaviourB : public engine::MonoBehaviour {};

// The options screen's five preset buttons and its two panels.
class QualityPresetButtons : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<QualityPresetButtons, engine::MonoBehaviour>& c);

    engine::Ref<engine::GameObject> firstPanel;
    engine::Ref<engine::GameObject> secondPanel;
    engine::Ref<engine::Component> effectHolder;
    engine::Ref<engine::GameObject> firstGroup;
    engine::Ref<engine::GameObject> secondGroup;
    engine::Ref<engine::GameObject> thirdGroup;

    void ApplyLowestPreset();
    void ApplyLowPreset();
    void ApplyMediumPreset();
    void ApplyHighPreset();
    void ApplyHighestPreset();
    void OpenFirstPanel();
    void OpenSecondPanel();
    void CloseFirstPanel();

    // Groups, behaviour, level, store, then the stored shadow and antialiasing switches.
    void ApplyPreset(int stored);
};

// Placed in scenes: at start applies the stored preset (groups, behaviour, level, switches)
// and stores nothing. Its low row shows the third group.
class QualityStartApplier : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<QualityStartApplier, engine::MonoBehaviour>& c);

    engine::Ref<engine::Component> effectHolder;
    engine::Ref<engine::GameObject> firstGroup;
    engine::Ref<engine::GameObject> secondGroup;
    engine::Ref<engine::GameObject> thirdGroup;

    void Start() override;
};

// Placed in scenes: on wake-up switches content by the stored preset, never the engine level.
class QualityFeatureSwitch : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<QualityFeatureSwitch, engine::MonoBehaviour>& c);

    engine::Ref<engine::Component> firstHolder;
    engine::Ref<engine::Component> secondHolder;
    engine::Ref<engine::GameObject> firstGroup;
    engine::Ref<engine::GameObject> secondGroup;
    engine::Ref<engine::GameObject> thirdGroup;

    void Awake() override;
    void SwitchForLowest();
    void SwitchForLow();
    void SwitchForMedium();
    void SwitchForHigh();
    void SwitchForHighest();

private:
    void SwitchFor(const QualityPreset& preset);
};

// Picks and stores a preset and the shadow switch from the device generation, and sets the
// engine level (not the shadow distance or antialiasing).
class DeviceQualityDefaults : public engine::MonoBehaviour {
public:
    void Start() override;
};

}  // namespace game
