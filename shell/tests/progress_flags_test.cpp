// Progress flags: what the switches, shows and highlighters show for each stored value, the
// markers' and buttons' writes, the fade buttons' timing, the two countdowns, the new-game
// launcher and the eraser.

#include <optional>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/rules/ProgressFlags.h"
#include "shell/settings/PreferenceKeys.h"
#include "shell/tests/ShellFixture.h"

namespace game {
namespace {

using namespace engine;
using testing::SwitchRecorder;
namespace keys = PreferenceKeys;

// Each instance of this template has the same signature, so a table row can hold any component
// type as a plain function pointer. T must derive from ProgressObjects, because the pointer goes
// back as that base and the tests fill its Objects list through it.
template <class T>
ProgressObjects* Add(GameObject* go) {
    return go->AddComponent<T>();
}
using Adder = ProgressObjects* (*)(GameObject*);

// Shared by the tests below and, by derivation, by CountdownRevealTest. Its one helper turns the
// effect of a component's start into a short text, so a row of a table can state the expected
// result for several objects at once.
class ProgressFlagsTest : public testing::ShellTest {
protected:
    // What `add` shows at its start for the stored value (none: a fresh store), as a pattern:
    // '1' switched on, '0' switched off, '-' left as it was. Seen from all-on and all-off objects.
    std::string Shown(Adder add, std::string_view key, std::optional<int> value, std::size_t objects) {
        // One run can't tell an object that was switched on from one that was on already, so the
        // same start is run twice from opposite states. With GameBegun at 1 both runs end as "10",
        // so the pattern is "10"; with GameBegun at 2 they end as "11" and "00", so it is "--".
        std::string fromOn, fromOff;
        for (std::string* seen : {&fromOn, &fromOff}) {
            // The second round must not see the store or the objects of the first. Without a value
            // the key stays absent after this, which is how the fresh case differs from a stored
            // 0.
            Reset();
            if (value) PlayerPrefs::SetInt(key, *value);
            GameObject* go = GameObject::Create("Switch");
            // The order matters: the value is stored before the component exists, and the objects
            // are handed over before the first frame, in which the component's start reads both.
            ProgressObjects* c = add(go);
            c->Objects = Objects(std::string(objects, seen == &fromOn ? '1' : '0'));
            Runtime::step();
            *seen = States(c->Objects);
        }
        std::string pattern;
        // Equal characters mean that the component decided the state, whatever it was before. An
        // object destroyed in both runs gives 'x' in both and stays 'x' in the pattern; unequal
        // characters become '-'.
        for (std::size_t i = 0; i < objects; ++i)
            pattern += fromOn[i] == fromOff[i] ? (fromOn[i] == 'x' ? 'x' : fromOn[i]) : '-';
        return pattern;
    }
};

// Each row runs through Shown on its own fresh store, so rows don't influence each other and may
// be added in any order.
TEST_F(ProgressFlagsTest, SwitchesShowsAndHighlightersShowTheRowOfTheStoredValue) {
    struct Case {
        const char* component;
        // Different component types share one table through this pointer. The component text
        // beside it serves only the failure trace and has to be kept in step by hand.
        Adder add;
        std::string_view key;
        std::optional<int> value;  // none: a fresh install
        const char* shown;
    };
    // The long patterns have a structure. FrameRate and PresetLevel rows are on/off pairs, with
    // "10" for the chosen entry and "01" for the others: PresetLevel 1 is 01 10 01 01 01.
    // TripleOptionHighlight has three such pairs and then one object per option. GraphicsQuality
    // lights one of the first five, counted from the far end, and the last five are the inverse: 4
    // gives 01000 10111.
    const Case cases[] = {
        {"GameBegunSwitch", Add<GameBegunSwitch>, keys::GameBegun, std::nullopt, "01"},
        {"GameBegunSwitch", Add<GameBegunSwitch>, keys::GameBegun, 1, "10"},
        {"GameBegunSwitch", Add<GameBegunSwitch>, keys::GameBegun, 2, "--"},
        {"ProgressFlagCSwitch", Add<ProgressFlagCSwitch>, keys::ProgressFlagC, 0, "01"},
        {"ProgressFlagCSwitch", Add<ProgressFlagCSwitch>, keys::ProgressFlagC, 1, "10"},
        {"DualOptionSwitch", Add<DualOptionSwitch>, keys::DualOption, std::nullopt, "--"},
        {"DualOptionSwitch", Add<DualOptionSwitch>, keys::DualOption, 1, "01"},
        {"DualOptionSwitch", Add<DualOptionSwitch>, keys::DualOption, 2, "10"},
        {"ProgressFlagASwitch", Add<ProgressFlagASwitch>, keys::ProgressFlagA, std::nullopt, "10"},
        {"ProgressFlagASwitch", Add<ProgressFlagASwitch>, keys::ProgressFlagA, 1, "01"},
        {"ProgressFlagASwitch", Add<ProgressFlagASwitch>, keys::ProgressFlagA, 7, "01"},
        {"ProgressFlagASwitch", Add<ProgressFlagASwitch>, keys::ProgressFlagA, -1, "01"},
        {"ProgressFlagAShow", Add<ProgressFlagAShow>, keys::ProgressFlagA, std::nullopt, "1"},
        {"ProgressFlagAShow", Add<ProgressFlagAShow>, keys::ProgressFlagA, 1, "-"},
        {"TripleOptionSwitch", Add<TripleOptionSwitch>, keys::TripleOption, 0, "1--"},
        {"TripleOptionSwitch", Add<TripleOptionSwitch>, keys::TripleOption, 1, "-1-"},
        {"TripleOptionSwitch", Add<TripleOptionSwitch>, keys::TripleOption, 2, "--1"},
        {"TripleOptionSwitch", Add<TripleOptionSwitch>, keys::TripleOption, 3, "---"},
        {"FrameRateHighlight", Add<FrameRateHighlight>, keys::FrameRate, 1, "1001"},
        {"FrameRateHighlight", Add<FrameRateHighlight>, keys::FrameRate, 2, "0110"},
        {"FrameRateHighlight", Add<FrameRateHighlight>, keys::FrameRate, std::nullopt, "----"},
        {"TripleOptionHighlight", Add<TripleOptionHighlight>, keys::TripleOption, std::nullopt, "100101100"},
        {"TripleOptionHighlight", Add<TripleOptionHighlight>, keys::TripleOption, 1, "011001010"},
        {"TripleOptionHighlight", Add<TripleOptionHighlight>, keys::TripleOption, 2, "010110001"},
        {"GraphicsQualityHighlight", Add<GraphicsQualityHighlight>, keys::GraphicsQuality, 5, "1000001111"},
        {"GraphicsQualityHighlight", Add<GraphicsQualityHighlight>, keys::GraphicsQuality, 4, "0100010111"},
        {"GraphicsQualityHighlight", Add<GraphicsQualityHighlight>, keys::GraphicsQuality, 3, "0010011011"},
        {"GraphicsQualityHighlight", Add<GraphicsQualityHighlight>, keys::GraphicsQuality, 2, "0001011101"},
        {"GraphicsQualityHighlight", Add<GraphicsQualityHighlight>, keys::GraphicsQuality, 1, "0000111110"},
        {"GraphicsQualityHighlight", Add<GraphicsQualityHighlight>, keys::GraphicsQuality, std::nullopt,
         "----------"},
        {"GraphicsQualitySelector", Add<GraphicsQualitySelector>, keys::GraphicsQuality, 3, "0010011011"},
        {"GraphicsQualitySelector", Add<GraphicsQualitySelector>, keys::GraphicsQuality, 7, "----------"},
        {"PresetLevelSelector", Add<PresetLevelSelector>, keys::PresetLevel, std::nullopt, "1001010101"},
        {"PresetLevelSelector", Add<PresetLevelSelector>, keys::PresetLevel, 1, "0110010101"},
        {"PresetLevelSelector", Add<PresetLevelSelector>, keys::PresetLevel, 2, "0101100101"},
        {"PresetLevelSelector", Add<PresetLevelSelector>, keys::PresetLevel, 3, "0101011001"},
        {"PresetLevelSelector", Add<PresetLevelSelector>, keys::PresetLevel, 4, "0101010110"},
        {"PresetLevelSelector", Add<PresetLevelSelector>, keys::PresetLevel, 5, "----------"},
    };
    // A fresh store isn't treated alike by all components: TripleOptionHighlight and
    // PresetLevelSelector show the row of 0, while FrameRateHighlight and GraphicsQualityHighlight
    // leave their objects alone. The table therefore has explicit fresh rows for them.
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.component) + " at " + (c.value ? std::to_string(*c.value) : "fresh"));
        // The length of the expected pattern also sets how many objects are made, so a row with a
        // character too many or too few changes the set-up as well as the expectation.
        EXPECT_EQ(Shown(c.add, c.key, c.value, std::string_view(c.shown).size()), c.shown);
    }
}

// With 1 stored the pattern is "x1": the first object is gone in both runs of Shown and the second
// is on in both. A fresh store or an unlisted value such as 3 must destroy nothing, since a
// destroyed object can't be brought back by a later choice.
TEST_F(ProgressFlagsTest, TheKeeperShowsTheChosenOptionAndDestroysTheOther) {
    struct Case {
        std::optional<int> value;
        const char* shown;
    };
    for (const Case c : {Case{1, "x1"}, Case{2, "1x"}, Case{std::nullopt, "--"}, Case{3, "--"}}) {
        // The fresh case is traced as 0, which no other row of this list uses, so the trace stays
        // unambiguous.
        SCOPED_TRACE(c.value ? *c.value : 0);
        // Destroyed at once: gone by the end of the start's frame.
        EXPECT_EQ(Shown(Add<DualOptionKeeper>, keys::DualOption, c.value, 2), c.shown);
    }
}

// Choosing an entry only changes what is displayed. The store starts empty and is checked at the
// end, so a write by the start or by any of the entries called here would show up as a present
// key.
TEST_F(ProgressFlagsTest, SelectorEntriesShowAValueAndWriteNoKey) {
    auto* quality = GameObject::Create("Quality")->AddComponent<GraphicsQualitySelector>();
    quality->Objects = Objects("0000000000");
    auto* preset = GameObject::Create("Preset")->AddComponent<PresetLevelSelector>();
    preset->Objects = Objects("0000000000");
    Runtime::step();
    // Rows stand in ascending order of the value, so value v is at index v - 1. The lit object
    // among the first five moves the other way: value 1 lights the fifth, value 5 the first.
    const char* qualityRows[] = {"0000111110", "0001011101", "0010011011", "0100010111", "1000001111"};
    for (int v = 1; v <= 5; ++v) {
        // The entry is reached by the text "Select1" to "Select5", so the method names are part of
        // the contract: renaming one breaks this call without a compile error.
        quality->gameObject()->SendMessage("Select" + std::to_string(v));
        EXPECT_EQ(States(quality->Objects), qualityRows[v - 1]) << v;
    }
    preset->gameObject()->SendMessage("Select3");
    EXPECT_EQ(States(preset->Objects), "0101011001");
    // Going back to 0 after 3 shows that an entry also clears the pair lit before it: the fourth
    // pair returns to "01" and the first becomes "10".
    preset->gameObject()->SendMessage("Select0");
    EXPECT_EQ(States(preset->Objects), "1001010101");
    // HasKey is asked instead of GetInt because a stored 0 and an absent key both read as 0.
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::GraphicsQuality));
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::PresetLevel));
}

TEST_F(ProgressFlagsTest, MarkersWriteTheirValue) {
    struct Case {
        const char* component;
        // Markers are only sent a message and have no object list to fill here, so the general
        // MonoBehaviour pointer is enough, where the other tables need Adder.
        MonoBehaviour* (*add)(GameObject*);
        std::string_view key;
        int value;
    };
    const Case cases[] = {
        {"ProgressFlagBMarker1", [](GameObject* g) -> MonoBehaviour* { return g->AddComponent<ProgressFlagBMarker1>(); },
         keys::ProgressFlagB, 1},
        {"ProgressFlagBMarker2", [](GameObject* g) -> MonoBehaviour* { return g->AddComponent<ProgressFlagBMarker2>(); },
         keys::ProgressFlagB, 2},
        {"ProgressFlagCMarker", [](GameObject* g) -> MonoBehaviour* { return g->AddComponent<ProgressFlagCMarker>(); },
         keys::ProgressFlagC, 1},
        {"ProgressFlagAReset", [](GameObject* g) -> MonoBehaviour* { return g->AddComponent<ProgressFlagAReset>(); },
         keys::ProgressFlagA, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        // The seed differs from all the values the markers write, so a marker that did nothing
        // would leave 9 and fail. It is set again for each row because two rows share
        // ProgressFlagB.
        PlayerPrefs::SetInt(c.key, 9);
        c.add(GameObject::Create(c.component));
        // Rows aren't separated by a Reset, so earlier objects are still present. The lookup by
        // name finds the right one because each row's component text is different.
        GameObject::Find(c.component)->SendMessage("Mark");
        // The default of -5 matters for ProgressFlagAReset: it must store a real 0. Had it deleted
        // the key, a plain GetInt would still return 0, while this one returns -5.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -5), c.value);
    }
}

// The order of the switches is part of the behaviour, because an object missing midway decides
// which of the others have already changed. The final states alone wouldn't show that, so the test
// compares the recorder's log.
TEST_F(ProgressFlagsTest, TheStarterWritesFirstThenSwitchesInItsOrderUpToAMissingObject) {
    auto* starter = GameObject::Create("Starter")->AddComponent<ProgressFlagAStarter>();
    // Each of the eight objects starts opposite to the state it is given, so every switch leaves
    // an entry in the log.
    starter->Objects = Objects("10100111");
    Runtime::step();
    // Clears what the set-up may have recorded, so that the list compared below comes from Mark
    // alone.
    SwitchRecorder::log.clear();
    starter->Mark();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::ProgressFlagA), 1);
    EXPECT_EQ(SwitchRecorder::log,
              (std::vector<std::string>{"3 off", "4 on", "1 off", "2 on", "7 off", "6 off", "5 on", "8 off"}));

    // Object 6 missing: 3, 4, 1, 2 and 7 are switched, 5 and 8 are not.
    starter->Objects = Objects("10100111", "b");
    // Index 5 is object 6, since the names count from 1. It comes sixth in the switching order,
    // after 3, 4, 1, 2 and 7, which gives the five entries expected below.
    starter->Objects[5] = nullptr;
    SwitchRecorder::log.clear();
    // The capture has to exist before the message is sent, as the null reference is raised while
    // Mark runs and is expected in the log as an exception.
    LogCapture log;
    starter->gameObject()->SendMessage("Mark");
    EXPECT_EQ(SwitchRecorder::log, (std::vector<std::string>{"b3 off", "b4 on", "b1 off", "b2 on", "b7 off"}));
    EXPECT_TRUE(log.contains(LogType::Exception, "Object reference not set"));
}

TEST_F(ProgressFlagsTest, TheToggleSwitchesThenWritesTheOption) {
    auto* toggle = GameObject::Create("Toggle")->AddComponent<DualOptionToggle>();
    // The opposite of what SelectTwo leaves, "110000", so all six objects appear in the order
    // check.
    toggle->Objects = Objects("001111");
    Runtime::step();
    SwitchRecorder::log.clear();
    toggle->SelectTwo();
    EXPECT_EQ(SwitchRecorder::log, (std::vector<std::string>{"4 off", "5 off", "6 off", "1 on", "2 on", "3 off"}));
    EXPECT_EQ(States(toggle->Objects), "110000");
    EXPECT_EQ(PlayerPrefs::GetInt(keys::DualOption), 2);
    // Going back lights 4 and 5 and puts out 1 and 2. Objects 3 and 6 end off under both options,
    // so they aren't the mirror image of anything.
    toggle->SelectOne();
    EXPECT_EQ(States(toggle->Objects), "000110");
    EXPECT_EQ(PlayerPrefs::GetInt(keys::DualOption), 1);
}

// The wait is one second, or four frames of 0.25 s. The state is checked right after the press,
// after three frames and after the fourth, which pins the switch to the frame that completes the
// second.
TEST_F(ProgressFlagsTest, FadeButtonsClickDarkenWaitSwitchAndBrighten) {
    struct Case {
        const char* component;
        Adder add;
        std::string_view key;
        int value;
        // The two families differ here: the triple buttons store their option at the press, the
        // dual ones only after the wait. A dual button whose run is cut short in the wait has
        // therefore stored nothing.
        bool writtenBeforeWait;
        const char* after;
    };
    const Case cases[] = {
        {"TripleOptionFadeButton0", Add<TripleOptionFadeButton0>, keys::TripleOption, 0, true, "1001011001"},
        {"TripleOptionFadeButton1", Add<TripleOptionFadeButton1>, keys::TripleOption, 1, true, "0110010101"},
        {"TripleOptionFadeButton2", Add<TripleOptionFadeButton2>, keys::TripleOption, 2, true, "0101100011"},
        {"DualOptionFadeButton1", Add<DualOptionFadeButton1>, keys::DualOption, 1, false, "110001"},
        {"DualOptionFadeButton2", Add<DualOptionFadeButton2>, keys::DualOption, 2, false, "000110"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.component);
        Reset();
        // No row writes 7, so this value still being there proves that the option has not been
        // written yet.
        PlayerPrefs::SetInt(c.key, 7);
        // The downcast holds only because each Adder in this table makes an OptionFadeButton; a
        // row with another ProgressObjects type would make it undefined behaviour.
        auto* button = static_cast<OptionFadeButton*>(c.add(GameObject::Create("Button")));
        const std::size_t count = std::string_view(c.after).size();
        // The opposite of what each object ends as, so every object is seen to switch.
        std::string before(c.after);
        for (char& ch : before) ch = ch == '1' ? '0' : '1';
        button->Objects = Objects(before);
        button->ClickClip = Click();
        button->SoundObject = SoundObject();
        // A quarter of a second has an exact binary form, so four frames add up to exactly one
        // second and the checks on either side of the limit don't depend on rounding.
        Runtime::setFrameDelta(0.25f);
        Runtime::step();
        SwitchRecorder::log.clear();

        button->gameObject()->SendMessage("Press");
        // Fatal on failure, because the next lines read entry 0, which doesn't exist in an empty
        // log.
        ASSERT_EQ(AudioLog::count(), 1);
        EXPECT_EQ(AudioLog::entries()[0].kind, AudioPlayKind::PlayOneShot);
        EXPECT_FLOAT_EQ(AudioLog::entries()[0].volumeScale, 1.0f);
        EXPECT_EQ(FadeScreen::FadeDirection, 1);
        EXPECT_FLOAT_EQ(FadeScreen::FadeSpeed, 0.5f);
        // At this point no frame has passed since the press, so the value seen is what Press
        // itself wrote: 0, 1 or 2 for the triple buttons, still 7 for the dual ones.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.writtenBeforeWait ? c.value : 7);
        Runtime::step(3);
        EXPECT_EQ(States(button->Objects), before);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.writtenBeforeWait ? c.value : 7);
        Runtime::step();
        EXPECT_EQ(PlayerPrefs::GetInt(c.key), c.value);
        EXPECT_EQ(States(button->Objects), c.after);
        // Every object had to change at least once to reach the opposite state, so a log of
        // exactly this length means that each changed once and none flickered.
        EXPECT_EQ(SwitchRecorder::log.size(), count);
        EXPECT_EQ(FadeScreen::FadeDirection, -1);
    }
}

// The states at the end can't reveal the order, so it is checked here for the second button:
// object 6 goes off before 5 comes on. The start "111001" is the inverse of its result "000110",
// which makes all six switches visible.
TEST_F(ProgressFlagsTest, TheDualButtonsSwitchInTheirOwnOrder) {
    auto* two = GameObject::Create("Two")->AddComponent<DualOptionFadeButton2>();
    two->Objects = Objects("111001");
    two->ClickClip = Click();
    two->SoundObject = SoundObject();
    Runtime::step();
    SwitchRecorder::log.clear();
    two->Press();
    RunFor(1.0f, 0.25f);
    EXPECT_EQ(SwitchRecorder::log,
              (std::vector<std::string>{"1 off", "2 off", "3 off", "4 on", "6 off", "5 on"}));
}

// A button pressed by the widget kit acts within a frame's update, before that frame's GUI.
struct PressInUpdate : MonoBehaviour {
    Ref<OptionFadeButton> button;
    void Update() override {
        if (button) button->Press();
        // Dropping the reference makes this a single press. Otherwise every following frame would
        // start another run, and the count of ten switches below would no longer hold.
        button = nullptr;
    }
};

// Here a real fader is in the scene, so the test covers the agreement between the fade speed and
// the one-second wait: if either changes alone, objects could be seen to swap before the screen is
// dark.
TEST_F(ProgressFlagsTest, AFadeButtonSwitchesUnderABlackScreen) {
    GameObject::Create("Fader")->AddComponent<FadeScreen>();
    auto* button = GameObject::Create("Button")->AddComponent<TripleOptionFadeButton1>();
    button->Objects = Objects("1001101010");  // the opposite of option 1's pattern
    button->ClickClip = Click();
    button->SoundObject = SoundObject();
    Runtime::setFrameDelta(1.0f / 60.0f);
    FadeScreen::FadeSpeed = 0.5f;
    // The screen has to be fully clear before the press, so that the measured fade covers the
    // whole range from 0 up to black.
    Runtime::runFor(3.0f);
    ASSERT_FLOAT_EQ(FadeScreen::Alpha, 0.0f);
    SwitchRecorder::alphaAtSwitch.clear();
    // The button is handed over before the next frame, so the press happens in the first Update
    // that the new component gets.
    GameObject::Create("Kit")->AddComponent<PressInUpdate>()->button = button;
    Runtime::runFor(1.5f);
    // Checked first and fatally, because the loop over the alphas would pass without testing
    // anything if no switch had been recorded.
    ASSERT_EQ(SwitchRecorder::alphaAtSwitch.size(), 10u);
    // A small margin below 1 is allowed, as frames of a sixtieth of a second don't add up to an
    // exact second.
    for (float alpha : SwitchRecorder::alphaAtSwitch) EXPECT_GE(alpha, 0.99f);
    EXPECT_EQ(FadeScreen::FadeDirection, -1);
}

TEST_F(ProgressFlagsTest, TheHiderHidesItsObjectOnEveryFrameOfAFlaggedStage) {
    auto* hider = GameObject::Create("Hider")->AddComponent<CountdownHider>();
    GameObject* hidden = Recorded("Hidden", true);
    hider->HiddenObject = hidden;
    // Count is static and outlives a single hider. A wrong value is put in first so that the reset
    // to 4 in the start can be told from a value that was there already.
    CountdownHider::Count = 1;
    Runtime::step();
    EXPECT_EQ(CountdownHider::Count, 4);  // set again at its start
    EXPECT_FALSE(hidden->activeSelf());   // default flags: off from the first frame
    // Switched on again by hand, to show that the hider acts on each frame of the stage and not
    // just when the stage is entered.
    hidden->SetActive(true);
    Runtime::step();
    EXPECT_FALSE(hidden->activeSelf());   // and again while the stage holds

    // With these three flags cleared, counts 4, 3 and 2 leave the object alone. Count 1 still
    // hides it, since its stage wasn't cleared, and at 0 no stage applies.
    hider->Stage1 = hider->Stage2 = hider->Stage3 = false;
    for (int count : {4, 3, 2}) {
        CountdownHider::Count = count;
        hidden->SetActive(true);
        // Two frames, so that hiding one frame late would be caught as well.
        Runtime::step(2);
        EXPECT_TRUE(hidden->activeSelf()) << count;
    }
    CountdownHider::Count = 1;
    Runtime::step();
    EXPECT_FALSE(hidden->activeSelf());
    CountdownHider::Count = 0;
    hidden->SetActive(true);
    Runtime::step();
    EXPECT_TRUE(hidden->activeSelf());
}

class CountdownRevealTest : public ProgressFlagsTest {
protected:
    // Hands back a reveal whose start has already run. Callers store DualOption before calling and
    // lower Count only afterwards, because the start sets Count to 5 and would overwrite an
    // earlier value.
    CountdownReveal* Reveal() {
        auto* reveal = GameObject::Create("Reveal")->AddComponent<CountdownReveal>();
        reveal->Objects = Objects("1111111111");
        reveal->RevealObject = Recorded("Result", false);
        reveal->ClickClip = Click();
        reveal->SoundObject = SoundObject();
        Runtime::setFrameDelta(0.25f);
        Runtime::step();
        return reveal;
    }
    // Counts entries of kind Play only; a PlayOneShot in the log is not included. The comparison
    // adds 1 or 0 per record.
    static int Plays() {
        int plays = 0;
        for (const AudioPlayRecord& r : AudioLog::entries()) plays += r.kind == AudioPlayKind::Play;
        return plays;
    }
};

TEST_F(CountdownRevealTest, LoweredToOneFiresTheLastStageOnceEvenInOneStep) {
    for (bool inOneFrame : {true, false}) {
        SCOPED_TRACE(inOneFrame ? "5 to 1 in one frame" : "one step a frame");
        Reset();
        PlayerPrefs::SetInt(keys::DualOption, 1);
        CountdownReveal* reveal = Reveal();
        EXPECT_EQ(CountdownReveal::Count, 5);
        // The first round goes straight to 1 and makes a single pass. The second takes 4, 3, 2 and
        // 1, one frame each. Both must end in the same state.
        for (int count = inOneFrame ? 1 : 4; count >= 1; --count) {
            CountdownReveal::Count = count;
            Runtime::step();
        }
        EXPECT_TRUE(reveal->RevealObject->activeSelf());
        // The result object appears in the frame that sees the count, but the sound and the change
        // of the ten objects come later, within the second run below.
        EXPECT_EQ(Plays(), 0);
        // Count stays at 1 during the following frames. If the last stage could fire again it
        // would switch this object back on, so finding it off at the end proves a single firing.
        reveal->RevealObject->SetActive(false);
        RunFor(1.0f, 0.25f);
        EXPECT_EQ(Plays(), 1);
        EXPECT_EQ(States(reveal->Objects), "1000100010");
        EXPECT_FALSE(reveal->RevealObject->activeSelf());  // fired once only
        EXPECT_FALSE(reveal->Stage4);
    }
}

// A count that falls past stages in one frame, or while the reveal is switched off, runs each
// stage it reached or passed once, the last one included.
TEST_F(CountdownRevealTest, LoweredPastStagesInOneStepRunsEachOnceTheLastIncluded) {
    // The row "5 to 2" is the counterexample: it uses up the first three stages but not the
    // fourth, so nothing is revealed, no sound plays and the ten objects stay on.
    const struct {
        const char* name;
        int count;
        bool switchedOff;  // lowered while the component is off, switched on again after
        bool revealed;
    } cases[] = {{"5 to 2", 2, false, false},
                 {"5 to 0", 0, false, true},
                 {"5 to -3", -3, false, true},
                 {"1 to 0 while switched off", 0, true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Reset();
        PlayerPrefs::SetInt(keys::DualOption, 1);
        CountdownReveal* reveal = Reveal();
        if (c.switchedOff) {
            reveal->setEnabled(false);
            // While the component is off it sees neither this 1 nor the 0 set next. After it is
            // switched on it finds only the 0, so the last stage must fire for having been passed,
            // not for an exact match with 1.
            CountdownReveal::Count = 1;
            Runtime::step();
        }
        CountdownReveal::Count = c.count;
        Runtime::step();
        if (c.switchedOff) reveal->setEnabled(true);
        RunFor(3.0f, 0.25f);
        EXPECT_FALSE(reveal->Stage1 || reveal->Stage2 || reveal->Stage3) << "the stages before, in the same frame";
        // Stage4 works as a one-time permit: true while the last stage is still to come, false
        // once it has fired.
        EXPECT_EQ(reveal->Stage4, !c.revealed);
        EXPECT_EQ(reveal->RevealObject->activeSelf(), c.revealed);
        EXPECT_EQ(Plays(), c.revealed ? 1 : 0) << "once";
        EXPECT_EQ(States(reveal->Objects), c.revealed ? "1000100010" : "1111111111");
    }
}

// All ten objects start on, so the row for option 2 shows that only 6 and 10 are kept. With no
// option, or an unknown one such as 3, the sound still plays but no object is switched.
TEST_F(CountdownRevealTest, TheRevealShowsTheObjectsOfTheChosenOption) {
    struct Case {
        std::optional<int> option;
        const char* after;
    };
    for (const Case c : {Case{2, "0000010001"}, Case{std::nullopt, "1111111111"}, Case{3, "1111111111"}}) {
        SCOPED_TRACE(c.option ? *c.option : 0);
        Reset();
        if (c.option) PlayerPrefs::SetInt(keys::DualOption, *c.option);
        CountdownReveal* reveal = Reveal();
        CountdownReveal::Count = 1;
        // Five frames: one in which the reveal sees the lowered count, and four for the second
        // that follows.
        RunFor(1.25f, 0.25f);
        EXPECT_EQ(Plays(), 1);
        EXPECT_EQ(States(reveal->Objects), c.after);
    }
}

TEST_F(ProgressFlagsTest, TheNewGameLauncherRecordsTheGameAndHandsOverAfterThreeSeconds) {
    auto* launcher = GameObject::Create("NewGame")->AddComponent<NewGameLauncher>();
    launcher->Objects = Objects("000");
    Runtime::setFrameDelta(0.25f);
    Runtime::step();
    FadeScreen::FadeDirection = -1;
    launcher->gameObject()->SendMessage("Press");
    EXPECT_EQ(States(launcher->Objects), "110");
    // Seven frames, 1.75 s after the press. The first two objects are already on, but the game
    // isn't recorded yet and the fade hasn't turned.
    RunFor(1.75f, 0.25f);
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::GameBegun));
    EXPECT_EQ(FadeScreen::FadeDirection, -1);
    Runtime::step();  // 2 s
    EXPECT_EQ(FadeScreen::FadeDirection, 1);
    EXPECT_FLOAT_EQ(FadeScreen::FadeSpeed, 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::GameBegun), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CurrentChapter), 1);
    // Three frames take the run to 2.75 s, and the next one completes the third second. The last
    // object, which takes over, must not come on before that, one second after the darkening
    // began.
    RunFor(0.75f, 0.25f);
    EXPECT_EQ(States(launcher->Objects), "110");
    Runtime::step();  // 3 s
    EXPECT_EQ(States(launcher->Objects), "111");
    EXPECT_EQ(FadeScreen::FadeDirection, 1);  // not faded back here
}

// Going through keys::All means that a key added there is covered without touching this test: if
// the eraser leaves it behind, the check fails under that key's name.
TEST_F(ProgressFlagsTest, TheEraserLeavesEveryKeyAtItsDefault) {
    for (const keys::KeyInfo& k : keys::All) {
        if (k.type == keys::KeyType::Int)
            PlayerPrefs::SetInt(k.name, 7);
        else
            PlayerPrefs::SetString(k.name, "kept");
    }
    GameObject::Create("Eraser")->AddComponent<SaveEraser>();
    GameObject::Find("Eraser")->SendMessage("Press");
    for (const keys::KeyInfo& k : keys::All) {
        SCOPED_TRACE(std::string(k.name));
        EXPECT_FALSE(PlayerPrefs::HasKey(k.name));
        // Text keys are read as integers here too. That works because the key is gone by now, so
        // the default of 0 comes back whatever type it had.
        EXPECT_EQ(PlayerPrefs::GetInt(k.name), 0);
    }
}

}  // namespace
}  // namespace game
