/*
 * Maps small integers in the preference store onto on/off states of numbered scene objects, and
 * writes those integers when buttons and markers fire. On start, a component reads its key, looks
 * the value up in one of the constant tables below and passes the row's pattern to ApplyPattern.
 * Entries that need another order use a switch list and ApplySwitches instead, and both routes end
 * in ObjectAt. Buttons with a fade or a delay do their work in a coroutine, where the order of key
 * write, wait and switching matters. The two countdowns work from static counts rather than the
 * store, and each Start resets its own count for all instances of that class.
 */
#include "shell/rules/ProgressFlags.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Object.h"
#include "engine/coroutines/Waits.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/flow/ClickSound.h"
#include "shell/flow/FadeScreen.h"
#include "shell/settings/PreferenceKeys.h"

namespace game {

using namespace engine;
namespace keys = PreferenceKeys;

namespace {

// ---- The patterns -----------------------------------------------------------------------------

constexpr std::array<PatternRow, 2> gameBegunRows{{{0, "01"}, {1, "10"}}};
constexpr std::array<PatternRow, 2> flagCRows{{{0, "01"}, {1, "10"}}};
// Value 1 turns on object 2 and value 2 turns on object 1. DualOptionKeeper relies on this
// crossing when it picks the object to destroy, so the two must change together.
constexpr std::array<PatternRow, 2> dualOptionRows{{{1, "01"}, {2, "10"}}};
// With a row for 0 only, any other value leaves object 1 as the scene set it; nothing here
// switches it off.
constexpr std::array<PatternRow, 1> flagAShowRows{{{0, "1"}}};
// Each row turns one object on and leaves the other two alone, so the scene must start with them
// off for a single one to show.
constexpr std::array<PatternRow, 3> tripleSwitchRows{{{0, "1--"}, {1, "-1-"}, {2, "--1"}}};
constexpr std::string_view flagAZero = "10", flagASet = "01";

constexpr std::array<PatternRow, 2> frameRateRows{{{1, "1001"}, {2, "0110"}}};
// Value 1 gives 011001010: objects 2, 3 and 6 are on as the markers, and object 8 as the
// description. The TripleOptionFadeButton patterns repeat these nine characters, so a change here
// belongs there too.
constexpr std::array<PatternRow, 3> tripleHighlightRows{{
    {0, "100101100"},
    {1, "011001010"},
    {2, "010110001"},
}};
// Value v turns on object 6 - v and turns off object 11 - v. For v = 3, object 3 is on, object 8
// is off, and the other unselected markers 6, 7, 9 and 10 are on.
constexpr std::array<PatternRow, 5> qualityRows{{
    {5, "1000001111"},
    {4, "0100010111"},
    {3, "0010011011"},
    {2, "0001011101"},
    {1, "0000111110"},
}};
// The SelectN methods index this table by position while Start searches it by value, so row k must
// stay at index k.
constexpr std::array<PatternRow, 5> presetRows{{
    {0, "1001010101"},
    {1, "0110010101"},
    {2, "0101100101"},
    {3, "0101011001"},
    {4, "0101010110"},
}};

// Applied in the order listed, not by number. The end state has objects 2, 4 and 5 on and the
// other five off.
constexpr std::array<ObjectSwitch, 8> flagAStarterSwitches{
    {{3, false}, {4, true}, {1, false}, {2, true}, {7, false}, {6, false}, {5, true}, {8, false}}};
// Leaves objects 1 and 2 on, where toggleOne leaves 4 and 5 on; 3 and 6 go off either way.
constexpr std::array<ObjectSwitch, 6> toggleTwo{{{4, false}, {5, false}, {6, false}, {1, true}, {2, true}, {3, false}}};
constexpr std::array<ObjectSwitch, 6> toggleOne{{{4, true}, {5, true}, {6, false}, {1, false}, {2, false}, {3, false}}};

// Numbers refer to the fade button's own object list, which is separate from the toggle's: here
// option 2 shows objects 4 and 5, and option 1 shows 1, 2 and 6.
constexpr std::array<ObjectSwitch, 6> dualButton2{{{1, false}, {2, false}, {3, false}, {4, true}, {6, false}, {5, true}}};
constexpr std::array<ObjectSwitch, 6> dualButton1{{{1, true}, {2, true}, {3, false}, {4, false}, {6, true}, {5, false}}};

// Leaves objects 1, 5 and 9 on; revealTwo leaves 6 and 10 on. Both lists name all ten objects, so
// the result does not depend on their earlier state.
constexpr std::array<ObjectSwitch, 10> revealOne{{{2, false},
                                                  {4, false},
                                                  {6, false},
                                                  {8, false},
                                                  {10, false},
                                                  {3, false},
                                                  {5, true},
                                                  {1, true},
                                                  {7, false},
                                                  {9, true}}};
constexpr std::array<ObjectSwitch, 10> revealTwo{{{2, false},
                                                  {4, false},
                                                  {6, true},
                                                  {8, false},
                                                  {10, true},
                                                  {1, false},
                                                  {3, false},
                                                  {5, false},
                                                  {7, false},
                                                  {9, false}}};

}  // namespace

// ---- ProgressObjects ----------------------------------------------------------------------------

void ProgressObjects::Describe(reflection::ClassBuilder<ProgressObjects, MonoBehaviour>& c) {
    c.field("Objects", &ProgressObjects::Objects);
}

// Number 0 becomes -1 and then a huge unsigned index, so the one bounds test catches numbers that
// are too low as well as too high. Both cases yield an empty Ref, and dereferencing it raises the
// same error as an empty slot in the list.
GameObject& ProgressObjects::ObjectAt(int number) const {
    const auto index = static_cast<std::size_t>(number - 1);
    const Ref<GameObject> object = index < Objects.size() ? Objects[index] : Ref<GameObject>();
    return *object;
}

// A '-' is skipped before ObjectAt is called, so an object missing at that place raises no error:
// "1--" needs only object 1. Any character other than '1' and '-' switches its object off.
void ProgressObjects::ApplyPattern(std::string_view pattern) const {
    for (std::size_t i = 0; i < pattern.size(); ++i)
        if (pattern[i] != '-') ObjectAt(static_cast<int>(i) + 1).SetActive(pattern[i] == '1');
}

void ProgressObjects::ApplySwitches(std::span<const ObjectSwitch> switches) const {
    for (const ObjectSwitch& s : switches) ObjectAt(s.object).SetActive(s.on);
}

// The first matching row wins. The pointer refers into the caller's table, which must outlive its
// use; the tables above are static, so their rows stay valid.
const PatternRow* ProgressObjects::RowOf(std::span<const PatternRow> rows, int value) {
    for (const PatternRow& row : rows)
        if (row.value == value) return &row;
    return nullptr;
}

// Runs once, so a key written later does not change what is shown until another instance starts.
void KeyedObjectSwitch::Start() {
    if (const PatternRow* row = RowOf(rows_, PlayerPrefs::GetInt(key_))) ApplyPattern(row->pattern);
}

GameBegunSwitch::GameBegunSwitch() : KeyedObjectSwitch(keys::GameBegun, gameBegunRows) {}
ProgressFlagCSwitch::ProgressFlagCSwitch() : KeyedObjectSwitch(keys::ProgressFlagC, flagCRows) {}
DualOptionSwitch::DualOptionSwitch() : KeyedObjectSwitch(keys::DualOption, dualOptionRows) {}
ProgressFlagAShow::ProgressFlagAShow() : KeyedObjectSwitch(keys::ProgressFlagA, flagAShowRows) {}
TripleOptionSwitch::TripleOptionSwitch() : KeyedObjectSwitch(keys::TripleOption, tripleSwitchRows) {}
FrameRateHighlight::FrameRateHighlight() : KeyedObjectSwitch(keys::FrameRate, frameRateRows) {}
TripleOptionHighlight::TripleOptionHighlight() : KeyedObjectSwitch(keys::TripleOption, tripleHighlightRows) {}
GraphicsQualityHighlight::GraphicsQualityHighlight() : KeyedObjectSwitch(keys::GraphicsQuality, qualityRows) {}
// Shares the highlight's table, so a choice shown by a button looks the same as the one shown on
// the next start.
GraphicsQualitySelector::GraphicsQualitySelector() : KeyedObjectSwitch(keys::GraphicsQuality, qualityRows) {}
PresetLevelSelector::PresetLevelSelector() : KeyedObjectSwitch(keys::PresetLevel, presetRows) {}

// Tests for zero instead of searching rows, because a row matches one exact value: a stored 3
// still gets the "01" pattern here, but would match no row.
void ProgressFlagASwitch::Start() { ApplyPattern(PlayerPrefs::GetInt(keys::ProgressFlagA) == 0 ? flagAZero : flagASet); }

void DualOptionKeeper::Start() {
    const int value = PlayerPrefs::GetInt(keys::DualOption);
    const PatternRow* row = RowOf(dualOptionRows, value);
    // Past this point the value is 1 or 2, which lets the choice below treat "not 1" as 2.
    if (!row) return;
    ApplyPattern(row->pattern);
    // Destroys the object the pattern has just switched off. For value 1 the pattern "01" shows
    // object 2, and object 1 goes.
    engine::Object::Destroy(&ObjectAt(value == 1 ? 1 : 2));
}

// ---- Selectors ----------------------------------------------------------------------------------

void GraphicsQualitySelector::Describe(reflection::ClassBuilder<GraphicsQualitySelector, KeyedObjectSwitch>& c) {
    c.method("Select1", &GraphicsQualitySelector::Select1);
    c.method("Select2", &GraphicsQualitySelector::Select2);
    c.method("Select3", &GraphicsQualitySelector::Select3);
    c.method("Select4", &GraphicsQualitySelector::Select4);
    c.method("Select5", &GraphicsQualitySelector::Select5);
}
// The row is dereferenced without a test, so qualityRows must keep a row for each value from 1 to
// 5. Only the objects change; the key is not written.
void GraphicsQualitySelector::Select1() { ApplyPattern(RowOf(qualityRows, 1)->pattern); }
void GraphicsQualitySelector::Select2() { ApplyPattern(RowOf(qualityRows, 2)->pattern); }
void GraphicsQualitySelector::Select3() { ApplyPattern(RowOf(qualityRows, 3)->pattern); }
void GraphicsQualitySelector::Select4() { ApplyPattern(RowOf(qualityRows, 4)->pattern); }
void GraphicsQualitySelector::Select5() { ApplyPattern(RowOf(qualityRows, 5)->pattern); }

void PresetLevelSelector::Describe(reflection::ClassBuilder<PresetLevelSelector, KeyedObjectSwitch>& c) {
    c.method("Select0", &PresetLevelSelector::Select0);
    c.method("Select1", &PresetLevelSelector::Select1);
    c.method("Select2", &PresetLevelSelector::Select2);
    c.method("Select3", &PresetLevelSelector::Select3);
    c.method("Select4", &PresetLevelSelector::Select4);
}
void PresetLevelSelector::Select0() { ApplyPattern(presetRows[0].pattern); }
void PresetLevelSelector::Select1() { ApplyPattern(presetRows[1].pattern); }
void PresetLevelSelector::Select2() { ApplyPattern(presetRows[2].pattern); }
void PresetLevelSelector::Select3() { ApplyPattern(presetRows[3].pattern); }
void PresetLevelSelector::Select4() { ApplyPattern(presetRows[4].pattern); }

// ---- Markers ------------------------------------------------------------------------------------

void ProgressMarker::Describe(reflection::ClassBuilder<ProgressMarker, MonoBehaviour>& c) {
    c.method("Mark", &ProgressMarker::Mark);
}
void ProgressMarker::Mark() { PlayerPrefs::SetInt(key_, value_); }

// Both B markers write the same key, so the store holds the value of whichever was marked last.
ProgressFlagBMarker1::ProgressFlagBMarker1() : ProgressMarker(keys::ProgressFlagB, 1) {}
ProgressFlagBMarker2::ProgressFlagBMarker2() : ProgressMarker(keys::ProgressFlagB, 2) {}
ProgressFlagCMarker::ProgressFlagCMarker() : ProgressMarker(keys::ProgressFlagC, 1) {}
ProgressFlagAReset::ProgressFlagAReset() : ProgressMarker(keys::ProgressFlagA, 0) {}

void ProgressFlagAStarter::Describe(reflection::ClassBuilder<ProgressFlagAStarter, ProgressObjects>& c) {
    c.method("Mark", &ProgressFlagAStarter::Mark);
}
// The key is written first, so the flag is recorded even if a missing object stops the switching.
void ProgressFlagAStarter::Mark() {
    PlayerPrefs::SetInt(keys::ProgressFlagA, 1);
    ApplySwitches(flagAStarterSwitches);
}

// ---- Option buttons -----------------------------------------------------------------------------

void DualOptionToggle::Describe(reflection::ClassBuilder<DualOptionToggle, ProgressObjects>& c) {
    c.method("SelectTwo", &DualOptionToggle::SelectTwo);
    c.method("SelectOne", &DualOptionToggle::SelectOne);
}
// Switches before it writes: if an object is missing, the error comes first and the stored option
// keeps its old value.
void DualOptionToggle::SelectTwo() {
    ApplySwitches(toggleTwo);
    PlayerPrefs::SetInt(keys::DualOption, 2);
}
void DualOptionToggle::SelectOne() {
    ApplySwitches(toggleOne);
    PlayerPrefs::SetInt(keys::DualOption, 1);
}

void OptionFadeButton::Describe(reflection::ClassBuilder<OptionFadeButton, ProgressObjects>& c) {
    c.field("ClickClip", &OptionFadeButton::ClickClip);
    c.field("SoundObject", &OptionFadeButton::SoundObject);
    c.method("Press", &OptionFadeButton::Press);
    c.method("Run", &OptionFadeButton::Run);
}

void OptionFadeButton::Press() { StartCoroutine(Run()); }

// The objects change between fade-out and fade-in, after the wait, so the change is covered by the
// dark screen. All numbers in the pattern or list need an object, because an error there ends the
// run before FadeInNow.
IEnumerator OptionFadeButton::Run() {
    PlayClickOnce(SoundObject, ClickClip.get(), kClickVolume);
    if (writeBeforeWait_) PlayerPrefs::SetInt(key_, value_);
    FadeScreen::FadeOutNow();
    co_await WaitForSeconds(kWait);
    // Until the wait ends, anything that reads the key of a dual button still gets the old option.
    if (!writeBeforeWait_) PlayerPrefs::SetInt(key_, value_);
    // An empty pattern is what selects the ordered list, so a plan fills in one or the other.
    if (!pattern_.empty())
        ApplyPattern(pattern_);
    else
        ApplySwitches(switches_);
    FadeScreen::FadeInNow();
}

// The first nine characters equal tripleHighlightRows for the same value, and the tenth is object
// 10: "100101100" plus "1" for value 0.
TripleOptionFadeButton0::TripleOptionFadeButton0()
    : OptionFadeButton({keys::TripleOption, 0, true, "1001011001", {}}) {}
TripleOptionFadeButton1::TripleOptionFadeButton1()
    : OptionFadeButton({keys::TripleOption, 1, true, "0110010101", {}}) {}
TripleOptionFadeButton2::TripleOptionFadeButton2()
    : OptionFadeButton({keys::TripleOption, 2, true, "0101100011", {}}) {}
DualOptionFadeButton1::DualOptionFadeButton1() : OptionFadeButton({keys::DualOption, 1, false, {}, dualButton1}) {}
DualOptionFadeButton2::DualOptionFadeButton2() : OptionFadeButton({keys::DualOption, 2, false, {}, dualButton2}) {}

// ---- Countdowns ---------------------------------------------------------------------------------

void CountdownHider::Describe(reflection::ClassBuilder<CountdownHider, MonoBehaviour>& c) {
    c.staticField("Count", &CountdownHider::Count);
    c.field("HiddenObject", &CountdownHider::HiddenObject);
    c.field("Stage1", &CountdownHider::Stage1);
    c.field("Stage2", &CountdownHider::Stage2);
    c.field("Stage3", &CountdownHider::Stage3);
    c.field("Stage4", &CountdownHider::Stage4);
}

// The count starts at stage 1's own value, so with Stage1 set the object is hidden on the first
// update, before anything lowers the count.
void CountdownHider::Start() { Count = kInitialCount; }

void CountdownHider::Update() {
    // Again on every frame the stage holds: something else may have switched it back on.
    if (Count == 4 && Stage1) HiddenObject->SetActive(false);
    // Stages match one exact count and their flags are never cleared here. At 0 or below, no stage
    // applies and the object is left alone.
    if (Count == 3 && Stage2) HiddenObject->SetActive(false);
    if (Count == 2 && Stage3) HiddenObject->SetActive(false);
    if (Count == 1 && Stage4) HiddenObject->SetActive(false);
}

void CountdownReveal::Describe(reflection::ClassBuilder<CountdownReveal, ProgressObjects>& c) {
    c.staticField("Count", &CountdownReveal::Count);
    c.field("RevealObject", &CountdownReveal::RevealObject);
    c.field("ClickClip", &CountdownReveal::ClickClip);
    c.field("SoundObject", &CountdownReveal::SoundObject);
    c.field("Stage1", &CountdownReveal::Stage1);
    c.field("Stage2", &CountdownReveal::Stage2);
    c.field("Stage3", &CountdownReveal::Stage3);
    c.field("Stage4", &CountdownReveal::Stage4);
    c.method("Reveal", &CountdownReveal::Reveal);
}

// One above the first stage, so no stage fires until the count is lowered. This count is separate
// from CountdownHider's.
void CountdownReveal::Start() { Count = kInitialCount; }

void CountdownReveal::Update() {
    // Reached or passed: a count that fell by several in one frame (or past 1) runs each stage between.
    if (Count <= 4 && Stage1) Stage1 = false;
    if (Count <= 3 && Stage2) Stage2 = false;
    if (Count <= 2 && Stage3) Stage3 = false;
    // The flag is cleared before the coroutine starts, so later frames at count 1 or below do not
    // start it again. A drop from 5 to 1 in one frame clears all four flags in this update and
    // reveals once.
    if (Count <= 1 && Stage4) {
        Stage4 = false;
        RevealObject->SetActive(true);
        StartCoroutine(Reveal());
    }
}

IEnumerator CountdownReveal::Reveal() {
    co_await WaitForSeconds(kRevealWait);
    // A normal play, which restarts the source.
    AudioSource& source = AudioSourceOn(SoundObject);
    source.setClip(ClickClip.get());
    source.Play();
    // The option is read after the wait, so a change made during that second counts. With any
    // value but 1 or 2 the click still plays, but no objects are switched.
    switch (PlayerPrefs::GetInt(keys::DualOption)) {
    case 1: ApplySwitches(revealOne); break;
    case 2: ApplySwitches(revealTwo); break;
    default: break;
    }
}

// ---- New game and erasing -----------------------------------------------------------------------

void NewGameLauncher::Describe(reflection::ClassBuilder<NewGameLauncher, ProgressObjects>& c) {
    c.method("Press", &NewGameLauncher::Press);
    c.method("Run", &NewGameLauncher::Run);
}

void NewGameLauncher::Press() { StartCoroutine(Run()); }

IEnumerator NewGameLauncher::Run() {
    ObjectAt(1).SetActive(true);
    ObjectAt(2).SetActive(true);
    co_await WaitForSeconds(kShowWait);
    FadeScreen::FadeOutNow();
    // Both keys are written before object 3 comes on, so the scene it loads finds the new game
    // already recorded.
    PlayerPrefs::SetInt(keys::GameBegun, 1);
    PlayerPrefs::SetInt(keys::CurrentChapter, 1);
    co_await WaitForSeconds(kDarkWait);
    ObjectAt(3).SetActive(true);
}

void SaveEraser::Describe(reflection::ClassBuilder<SaveEraser, MonoBehaviour>& c) {
    c.method("Press", &SaveEraser::Press);
}

// Touches the store only: objects already switched stay as they are, and the static countdowns
// keep their counts.
void SaveEraser::Press() { PlayerPrefs::DeleteAll(); }

}  // namespace game
