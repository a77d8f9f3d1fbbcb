/*
 * Looks up rows of the preset table and applies them to the engine level, the content groups and
 * the gated behaviours. The preset buttons apply a row and then store its number. The start
 * applier and the feature switch go the other way: they read the stored number and switch the
 * scene to match, writing nothing back. The device defaults choose a number from the hardware
 * generation. The choice passes between these components through the preference store, so a reader
 * acts on whatever was stored before its own Start or Awake ran.
 */
#include "shell/settings/QualityPresets.h"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <type_traits>

#include "engine/device/Device.h"
#include "engine/device/QualitySettings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/settings/GraphicsOptions.h"
#include "shell/settings/PreferenceKeys.h"

namespace game {

using namespace engine;
namespace keys = PreferenceKeys;

namespace quality {

// Matches on the stored field, not on the position: stored 5 is the row at index 0. The pointer
// leads into the constant table, so it stays valid and the caller frees nothing.
const QualityPreset* PresetOf(int stored) {
    for (const QualityPreset& preset : kPresets)
        if (preset.stored == stored) return &preset;
    return nullptr;
}

// The reverse direction, from engine level to stored number: level 4 gives 2, level 0 gives 5. The
// two scales run opposite ways, so one can't stand in for the other.
int StoredValueOfLevel(int level) {
    for (const QualityPreset& preset : kPresets)
        if (preset.level == level) return preset.stored;
    return 0;
}

DeviceDefault DeviceDefaultOf(int generation) {
    struct Row {
        std::initializer_list<int> generations;
        int stored;
    };
    // An initializer_list only refers to its backing array. Brace-initialising the static rows
    // gives those arrays the rows' own lifetime; lists copied in from temporaries would dangle.
    static const Row rows[] = {
        {{10, 12, 20}, kLowest},
        {{13, 17, 18, 16, 23}, kLow},
        {{19, 21, 22, 29}, kMedium},
        {{24, 28, 31, 32}, kHigh},
    };
    // Generation 16 is found in the second row and gives {4, 0}: the low preset with shadows off.
    // Every listed row turns shadows off.
    for (const Row& row : rows)
        if (std::find(row.generations.begin(), row.generations.end(), generation) != row.generations.end())
            return {row.stored, 0};
    // A generation in no row lands here and gets the highest preset with shadows on. A device that
    // needs less must therefore be listed above.
    return {kHighest, 1};
}

}  // namespace quality

namespace {

// The flags map by position: the high row {false, true, true} hides the first group and shows the
// other two.
void SwitchGroups(const QualityPreset& preset, const Ref<GameObject>& first, const Ref<GameObject>& second,
                  const Ref<GameObject>& third) {
    first->SetActive(preset.groups[0]);
    second->SetActive(preset.groups[1]);
    third->SetActive(preset.groups[2]);
}

// Serves only the error text below. Any type other than A is reported as B, so a third gated type
// would need its own branch.
template <class T>
constexpr const char* GatedName() {
    return std::is_same_v<T, QualityGatedBehaviourA> ? "QualityGatedBehaviourA" : "QualityGatedBehaviourB";
}

template <class T>
void SwitchBehaviour(const Ref<Component>& holder, bool on) {
    T* behaviour = holder->GetComponent<T>();
    // Checked by hand so that the error names the holder and the missing behaviour.
    if (!behaviour)
        throw NullReferenceException("\"" + holder->name() + "\" carries no " + GatedName<T>() + " to switch");
    behaviour->setEnabled(on);
}

}  // namespace

// ---- QualityPresetButtons -----------------------------------------------------------------------

void QualityPresetButtons::Describe(reflection::ClassBuilder<QualityPresetButtons, MonoBehaviour>& c) {
    c.field("firstPanel", &QualityPresetButtons::firstPanel);
    c.field("secondPanel", &QualityPresetButtons::secondPanel);
    c.field("effectHolder", &QualityPresetButtons::effectHolder);
    c.field("firstGroup", &QualityPresetButtons::firstGroup);
    c.field("secondGroup", &QualityPresetButtons::secondGroup);
    c.field("thirdGroup", &QualityPresetButtons::thirdGroup);
    c.method("ApplyLowestPreset", &QualityPresetButtons::ApplyLowestPreset);
    c.method("ApplyLowPreset", &QualityPresetButtons::ApplyLowPreset);
    c.method("ApplyMediumPreset", &QualityPresetButtons::ApplyMediumPreset);
    c.method("ApplyHighPreset", &QualityPresetButtons::ApplyHighPreset);
    c.method("ApplyHighestPreset", &QualityPresetButtons::ApplyHighestPreset);
    c.method("OpenFirstPanel", &QualityPresetButtons::OpenFirstPanel);
    c.method("OpenSecondPanel", &QualityPresetButtons::OpenSecondPanel);
    c.method("CloseFirstPanel", &QualityPresetButtons::CloseFirstPanel);
}

// Groups and behaviour come before the level and the store, so an empty field among them leaves
// the engine level and the stored choice as they were.
void QualityPresetButtons::ApplyPreset(int stored) {
    const QualityPreset* preset = quality::PresetOf(stored);
    if (!preset) return;
    SwitchGroups(*preset, firstGroup, secondGroup, thirdGroup);
    SwitchBehaviour<QualityGatedBehaviourA>(effectHolder, preset->gatedBehaviours);
    QualitySettings::SetQualityLevel(preset->level);
    PlayerPrefs::SetInt(keys::GraphicsQuality, preset->stored);
    // Comes after the level change so that the stored switches have the last word on shadow
    // distance and antialiasing.
    graphics::ApplyStoredSwitches();
}

void QualityPresetButtons::ApplyLowestPreset() { ApplyPreset(quality::kLowest); }
void QualityPresetButtons::ApplyLowPreset() { ApplyPreset(quality::kLow); }
void QualityPresetButtons::ApplyMediumPreset() { ApplyPreset(quality::kMedium); }
void QualityPresetButtons::ApplyHighPreset() { ApplyPreset(quality::kHigh); }
void QualityPresetButtons::ApplyHighestPreset() { ApplyPreset(quality::kHighest); }

void QualityPresetButtons::OpenFirstPanel() {
    firstPanel->SetActive(true);
    secondPanel->SetActive(false);
}

void QualityPresetButtons::OpenSecondPanel() {
    firstPanel->SetActive(false);
    secondPanel->SetActive(true);
}

// Closing the first panel means showing the second: each operation shows one panel and hides the
// other.
void QualityPresetButtons::CloseFirstPanel() { OpenSecondPanel(); }

// ---- QualityStartApplier ------------------------------------------------------------------------

void QualityStartApplier::Describe(reflection::ClassBuilder<QualityStartApplier, MonoBehaviour>& c) {
    c.field("effectHolder", &QualityStartApplier::effectHolder);
    c.field("firstGroup", &QualityStartApplier::firstGroup);
    c.field("secondGroup", &QualityStartApplier::secondGroup);
    c.field("thirdGroup", &QualityStartApplier::thirdGroup);
}

void QualityStartApplier::Start() {
    // The loop doesn't stop at a match. With 0 or an unknown number stored, no row matches and the
    // scene keeps its authored state.
    for (const QualityPreset& row : quality::kPresets) {
        // The key is read anew for each comparison, from lowest to highest.
        if (PlayerPrefs::GetInt(keys::GraphicsQuality) != row.stored) continue;
        // A copy, because the shared table is constant and the change to the low row must stay
        // within this component.
        QualityPreset preset = row;
        if (preset.stored == quality::kLow) preset.groups[2] = true;  // this applier's low row keeps the third group
        SwitchGroups(preset, firstGroup, secondGroup, thirdGroup);
        SwitchBehaviour<QualityGatedBehaviourA>(effectHolder, preset.gatedBehaviours);
        QualitySettings::SetQualityLevel(preset.level);
        graphics::ApplyStoredSwitches();
    }
}

// ---- QualityFeatureSwitch -----------------------------------------------------------------------

void QualityFeatureSwitch::Describe(reflection::ClassBuilder<QualityFeatureSwitch, MonoBehaviour>& c) {
    c.field("firstHolder", &QualityFeatureSwitch::firstHolder);
    c.field("secondHolder", &QualityFeatureSwitch::secondHolder);
    c.field("firstGroup", &QualityFeatureSwitch::firstGroup);
    c.field("secondGroup", &QualityFeatureSwitch::secondGroup);
    c.field("thirdGroup", &QualityFeatureSwitch::thirdGroup);
    c.method("SwitchForLowest", &QualityFeatureSwitch::SwitchForLowest);
    c.method("SwitchForLow", &QualityFeatureSwitch::SwitchForLow);
    c.method("SwitchForMedium", &QualityFeatureSwitch::SwitchForMedium);
    c.method("SwitchForHigh", &QualityFeatureSwitch::SwitchForHigh);
    c.method("SwitchForHighest", &QualityFeatureSwitch::SwitchForHighest);
}

// Uses the table rows directly, so a stored number without a row switches nothing.
void QualityFeatureSwitch::Awake() {
    for (const QualityPreset& row : quality::kPresets)
        if (PlayerPrefs::GetInt(keys::GraphicsQuality) == row.stored) SwitchFor(row);
}

// Each holder must carry both kinds of gated behaviour; the first one missing ends the operation
// with the later ones unswitched.
void QualityFeatureSwitch::SwitchFor(const QualityPreset& preset) {
    SwitchGroups(preset, firstGroup, secondGroup, thirdGroup);
    SwitchBehaviour<QualityGatedBehaviourA>(firstHolder, preset.gatedBehaviours);
    SwitchBehaviour<QualityGatedBehaviourB>(firstHolder, preset.gatedBehaviours);
    SwitchBehaviour<QualityGatedBehaviourA>(secondHolder, preset.gatedBehaviours);
    SwitchBehaviour<QualityGatedBehaviourB>(secondHolder, preset.gatedBehaviours);
}

// The lookups here are dereferenced unchecked, which holds as long as each of the five constants
// has a row in kPresets.
void QualityFeatureSwitch::SwitchForLowest() { SwitchFor(*quality::PresetOf(quality::kLowest)); }
void QualityFeatureSwitch::SwitchForLow() { SwitchFor(*quality::PresetOf(quality::kLow)); }
void QualityFeatureSwitch::SwitchForMedium() { SwitchFor(*quality::PresetOf(quality::kMedium)); }
void QualityFeatureSwitch::SwitchForHigh() { SwitchFor(*quality::PresetOf(quality::kHigh)); }
void QualityFeatureSwitch::SwitchForHighest() { SwitchFor(*quality::PresetOf(quality::kHighest)); }

// ---- DeviceQualityDefaults ----------------------------------------------------------------------

void DeviceQualityDefaults::Start() {
    const quality::DeviceDefault chosen = quality::DeviceDefaultOf(Device::generation());
    // DeviceDefaultOf returns only the five preset constants, so the lookup finds a row.
    QualitySettings::SetQualityLevel(quality::PresetOf(chosen.stored)->level);
    // Written without looking at what is stored, so an earlier choice is replaced. The shadow
    // value is only stored here; it reaches the engine when the stored switches are next applied.
    PlayerPrefs::SetInt(keys::GraphicsQuality, chosen.stored);
    PlayerPrefs::SetInt(keys::Shadows, chosen.shadows);
}

}  // namespace game
