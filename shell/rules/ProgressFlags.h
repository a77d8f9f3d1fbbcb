#pragma once
// Progress flags: the small components with which menus and scenes show the player's progress
// and chosen options, and record them as small integers in the preference store (keys in
// shell/settings/PreferenceKeys.h). They keep nothing of their own between runs; what outlives
// a scene is in the store or in the two class-wide countdowns the level scripts lower.
//
// Each component holds its scene objects in order (objects 1, 2, 3 ... are Objects[0], [1],
// [2] ...). A pattern switches them in ascending order: '1' on, '0' off, '-' left as it is. A
// value no row names leaves every object as it is. A missing object stops the entry there with
// the null-reference error: the objects before it are switched, the rest and any key write after
// it are not.
//
// Entries: Start (reads its key once), Mark (markers), Press (buttons; starts a coroutine and
// returns), SelectN (selectors), SelectOne and SelectTwo (the toggle), and Update (countdowns).

#include <span>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

// One object switched on or off, for the entries whose order is not ascending.
struct ObjectSwitch {
    int object = 0;  // from 1
    bool on = false;
};

// A key's value and the pattern it shows.
struct PatternRow {
    int value = 0;
    std::string_view pattern;
};

// The ordered object list every progress component carries, and the ways to switch it.
class ProgressObjects : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ProgressObjects, engine::MonoBehaviour>& c);

    std::vector<engine::Ref<engine::GameObject>> Objects;

    // Object `number` (from 1); a missing one is the null reference.
    engine::GameObject& ObjectAt(int number) const;
    void ApplyPattern(std::string_view pattern) const;
    void ApplySwitches(std::span<const ObjectSwitch> switches) const;
    // The row of `value`, when there is one.
    static const PatternRow* RowOf(std::span<const PatternRow> rows, int value);

protected:
    ProgressObjects() = default;
    ProgressObjects(const ProgressObjects&) = default;
};

// Reads one key when it starts and shows the row of the value found.
class KeyedObjectSwitch : public ProgressObjects {
public:
    std::string_view key() const noexcept { return key_; }
    std::span<const PatternRow> rows() const noexcept { return rows_; }
    void Start() override;

protected:
    KeyedObjectSwitch(std::string_view key, std::span<const PatternRow> rows) : key_(key), rows_(rows) {}
    KeyedObjectSwitch(const KeyedObjectSwitch&) = default;

private:
    std::string_view key_;
    std::span<const PatternRow> rows_;
};

// ---- Switches and shows: read on start --------------------------------------------------------

class GameBegunSwitch final : public KeyedObjectSwitch {
public:
    GameBegunSwitch();
};
class ProgressFlagCSwitch final : public KeyedObjectSwitch {
public:
    ProgressFlagCSwitch();
};
class DualOptionSwitch final : public KeyedObjectSwitch {
public:
    DualOptionSwitch();
};
class ProgressFlagAShow final : public KeyedObjectSwitch {
public:
    ProgressFlagAShow();
};
class TripleOptionSwitch final : public KeyedObjectSwitch {
public:
    TripleOptionSwitch();
};

// Any value but 0 reads as 1.
class ProgressFlagASwitch final : public ProgressObjects {
public:
    void Start() override;
};

// Shows the chosen option's object and destroys the other's at once.
class DualOptionKeeper final : public ProgressObjects {
public:
    void Start() override;
};

// ---- Option highlighters: read on start -------------------------------------------------------

class FrameRateHighlight final : public KeyedObjectSwitch {
public:
    FrameRateHighlight();
};
// Objects 1/2, 3/4, 5/6: selected and unselected markers of options 0, 1, 2; 7 to 9 their
// descriptions.
class TripleOptionHighlight final : public KeyedObjectSwitch {
public:
    TripleOptionHighlight();
};
// Objects 1 to 5: the selected markers of presets 5, 4, 3, 2, 1; 6 to 10 the unselected ones.
class GraphicsQualityHighlight final : public KeyedObjectSwitch {
public:
    GraphicsQualityHighlight();
};
// As the highlight, and the option buttons show a choice at once (the settings write the key).
class GraphicsQualitySelector final : public KeyedObjectSwitch {
public:
    static void Describe(engine::reflection::ClassBuilder<GraphicsQualitySelector, KeyedObjectSwitch>& c);
    GraphicsQualitySelector();
    void Select1();
    void Select2();
    void Select3();
    void Select4();
    void Select5();
};
// Objects 2k+1 and 2k+2: the selected and unselected markers of step k.
class PresetLevelSelector final : public KeyedObjectSwitch {
public:
    static void Describe(engine::reflection::ClassBuilder<PresetLevelSelector, KeyedObjectSwitch>& c);
    PresetLevelSelector();
    void Select0();
    void Select1();
    void Select2();
    void Select3();
    void Select4();
};

// ---- Markers ----------------------------------------------------------------------------------

// Writes one value to one key.
class ProgressMarker : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ProgressMarker, engine::MonoBehaviour>& c);
    void Mark();

protected:
    ProgressMarker(std::string_view key, int value) : key_(key), value_(value) {}
    ProgressMarker(const ProgressMarker&) = default;

private:
    std::string_view key_;
    int value_ = 0;
};

class ProgressFlagBMarker1 final : public ProgressMarker {
public:
    ProgressFlagBMarker1();
};
class ProgressFlagBMarker2 final : public ProgressMarker {
public:
    ProgressFlagBMarker2();
};
class ProgressFlagCMarker final : public ProgressMarker {
public:
    ProgressFlagCMarker();
};
class ProgressFlagAReset final : public ProgressMarker {
public:
    ProgressFlagAReset();
};

// Writes ProgressFlagA = 1, then switches its eight objects.
class ProgressFlagAStarter final : public ProgressObjects {
public:
    static void Describe(engine::reflection::ClassBuilder<ProgressFlagAStarter, ProgressObjects>& c);
    void Mark();
};

// ---- Option buttons ---------------------------------------------------------------------------

// Switches its six objects and writes DualOption, without a fade.
class DualOptionToggle final : public ProgressObjects {
public:
    static void Describe(engine::reflection::ClassBuilder<DualOptionToggle, ProgressObjects>& c);
    void SelectTwo();
    void SelectOne();
};

// Click, fade to black, wait a second, switch the objects, fade back. The triple buttons write
// their key before the wait, the dual ones after it.
class OptionFadeButton : public ProgressObjects {
public:
    static constexpr float kClickVolume = 1.0f;
    static constexpr float kWait = 1.0f;

    static void Describe(engine::reflection::ClassBuilder<OptionFadeButton, ProgressObjects>& c);

    engine::Ref<engine::AudioClip> ClickClip;
    // Carries the AudioSource the click plays on.
    engine::Ref<engine::GameObject> SoundObject;

    std::string_view key() const noexcept { return key_; }
    int value() const noexcept { return value_; }

    void Press();
    engine::IEnumerator Run();

protected:
    struct Plan {
        std::string_view key;
        int value = 0;
        bool writeBeforeWait = false;
        std::string_view pattern;                // ascending, when set
        std::span<const ObjectSwitch> switches;  // otherwise, in this order
    };
    explicit OptionFadeButton(const Plan& plan)
        : key_(plan.key), value_(plan.value), writeBeforeWait_(plan.writeBeforeWait), pattern_(plan.pattern),
          switches_(plan.switches) {}
    OptionFadeButton(const OptionFadeButton&) = default;

private:
    std::string_view key_;
    int value_ = 0;
    bool writeBeforeWait_ = false;
    std::string_view pattern_;
    std::span<const ObjectSwitch> switches_;
};

// Objects 1 to 9 as TripleOptionHighlight's; object 10 stays on for every choice.
class TripleOptionFadeButton0 final : public OptionFadeButton {
public:
    TripleOptionFadeButton0();
};
class TripleOptionFadeButton1 final : public OptionFadeButton {
public:
    TripleOptionFadeButton1();
};
class TripleOptionFadeButton2 final : public OptionFadeButton {
public:
    TripleOptionFadeButton2();
};
class DualOptionFadeButton1 final : public OptionFadeButton {
public:
    DualOptionFadeButton1();
};
class DualOptionFadeButton2 final : public OptionFadeButton {
public:
    DualOptionFadeButton2();
};

// ---- Countdowns -------------------------------------------------------------------------------

// Hides object 1 on every frame in which the count is at a stage whose flag is set (stage 1 at
// count 4 ... stage 4 at count 1).
class CountdownHider final : public engine::MonoBehaviour {
public:
    static constexpr int kInitialCount = 4;
    // Lowered by the level scripts, one step per completed task.
    static inline int Count = kInitialCount;

    static void Describe(engine::reflection::ClassBuilder<CountdownHider, engine::MonoBehaviour>& c);

    engine::Ref<engine::GameObject> HiddenObject;
    bool Stage1 = true, Stage2 = true, Stage3 = true, Stage4 = true;

    void Start() override;
    void Update() override;
};

// Reveals the result when the count reaches 1: the reveal object at once, then a second later a
// click and the objects of the chosen DualOption. Each stage fires once per instance, in order,
// once the count is at its value or below (stage 1 at 4 ... the last at 1).
class CountdownReveal final : public ProgressObjects {
public:
    static constexpr int kInitialCount = 5;
    static constexpr float kRevealWait = 1.0f;
    static inline int Count = kInitialCount;

    static void Describe(engine::reflection::ClassBuilder<CountdownReveal, ProgressObjects>& c);

    engine::Ref<engine::GameObject> RevealObject;
    engine::Ref<engine::AudioClip> ClickClip;
    engine::Ref<engine::GameObject> SoundObject;
    bool Stage1 = true, Stage2 = true, Stage3 = true, Stage4 = true;

    void Start() override;
    void Update() override;
    engine::IEnumerator Reveal();
};

// ---- New game and erasing ---------------------------------------------------------------------

// Shows objects 1 and 2, darkens two seconds later while it records a new game at chapter 1, and
// a second after that switches on object 3 (the scene's loader, which takes over).
class NewGameLauncher final : public ProgressObjects {
public:
    static constexpr float kShowWait = 2.0f;
    static constexpr float kDarkWait = 1.0f;

    static void Describe(engine::reflection::ClassBuilder<NewGameLauncher, ProgressObjects>& c);
    void Press();
    engine::IEnumerator Run();
};

// Deletes every key of the store, the saved game and every setting included: that is its job.
class SaveEraser final : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SaveEraser, engine::MonoBehaviour>& c);
    void Press();
};

}  // namespace game
