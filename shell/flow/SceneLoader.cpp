/*
 * Runs named scene-loading sequences as coroutines over a table of step lists. The table is built
 * once, on first use; a component finds its entry by the name in Preset, and Start or Load starts
 * the part that entry assigns to it, if there is one. RunPart carries out the steps in order, and
 * a load either ends the run at once or is awaited after the remaining steps. Objects and clips
 * are numbered from 1 within the component's own lists. AddSceneLoader attaches the component
 * class that fits a name.
 */
#include "shell/flow/SceneLoader.h"

#include <array>
#include <stdexcept>
#include <string>

#include "engine/core/Object.h"
#include "engine/coroutines/Waits.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/GC.h"
#include "engine/scene/SceneManager.h"
#include "levels/LevelSteps.h"
#include "shell/flow/DoorLoaders.h"
#include "shell/flow/FadeScreen.h"
#include "shell/flow/SceneRouters.h"
#include "shell/settings/PreferenceKeys.h"

namespace game {

using namespace engine;
namespace keys = PreferenceKeys;

namespace {

using K = LoaderStep::Kind;
using T = LoaderStep::Target;
using Steps = std::vector<LoaderStep>;

// Arguments are positional, and the short builders below fill the ones a kind does not use with
// neutral values. The value field has two uses: the integer that SetInt writes and the index of
// the part that StartPart runs.
LoaderStep step(K kind, int slot = 0, int clip = 0, float seconds = 0.0f, std::string_view text = {}, int value = 0,
                T target = T::None) {
    LoaderStep made;
    made.kind = kind;
    made.slot = slot;
    made.clip = clip;
    made.seconds = seconds;
    made.text = text;
    made.value = value;
    made.target = target;
    return made;
}

LoaderStep out() { return step(K::FadeOut); }
LoaderStep in() { return step(K::FadeIn); }
LoaderStep wait(float seconds) { return step(K::Wait, 0, 0, seconds); }
LoaderStep waitDelay() { return step(K::WaitDelay); }
LoaderStep waitClip(int clip) { return step(K::WaitClip, 0, clip); }
LoaderStep show(int slot) { return step(K::Show, slot); }
LoaderStep hide(int slot) { return step(K::Hide, slot); }
LoaderStep destroy(int slot) { return step(K::Destroy, slot); }
LoaderStep click() { return step(K::Click); }
LoaderStep collect() { return step(K::Collect); }
LoaderStep enable(T target, int slot = 0) { return step(K::Enable, slot, 0, 0.0f, {}, 0, target); }
LoaderStep disable(T target, int slot = 0) { return step(K::Disable, slot, 0, 0.0f, {}, 0, target); }
// Slot 0 is the holder's object.
LoaderStep play(int slot, int clip) { return step(K::PlayClip, slot, clip); }
LoaderStep setInt(std::string_view key, int value) { return step(K::SetInt, 0, 0, 0.0f, key, value); }
LoaderStep sync(std::string_view scene) { return step(K::LoadSync, 0, 0, 0.0f, scene); }
LoaderStep async(std::string_view scene) { return step(K::LoadAsync, 0, 0, 0.0f, scene); }
// A label without a row would give an empty text, which RunPart takes as the SceneName field, so
// each label used here needs its row in kSceneLabels.
LoaderStep sync(SceneLabel label) { return sync(SceneNameOf(label)); }
LoaderStep async(SceneLabel label) { return async(SceneNameOf(label)); }
// The text stays empty so that RunPart loads the component's SceneName. This lets
// ConfigurableLoader and DoorLoader have their target set on each object.
LoaderStep asyncField() { return step(K::LoadAsync); }
// Starts another part, counted from 0, while the current one carries on with its next step.
LoaderStep beside(int part) { return step(K::StartPart, 0, 0, 0.0f, {}, part); }
// Hands over to the part that follows and ends the current one, so it belongs last in a part and
// needs a part after it.
LoaderStep next() { return step(K::NextPart); }

// The name must have a row in kOwnScenes; without one the text is empty and the SceneName field
// decides the target.
LoaderStep ownSync(std::string_view member) { return sync(OwnSceneOf(member)); }
LoaderStep ownAsync(std::string_view member) { return async(OwnSceneOf(member)); }

using L = SceneLabel;

// A member run by its Load only.
LoaderPreset called(std::string_view name, Steps steps) { return {name, -1, 0, {std::move(steps)}}; }
// A member run at its start only.
LoaderPreset started(std::string_view name, Steps steps) { return {name, 0, -1, {std::move(steps)}}; }
// Parts that the member's own class picks.
LoaderPreset parted(std::string_view name, std::vector<Steps> parts) { return {name, -1, -1, std::move(parts)}; }

// RunPart does not await the fade itself, so the one-second wait is what gives it time before the
// scene changes.
Steps fadeAndSync(SceneLabel label) { return {out(), wait(1.0f), sync(label)}; }
Steps fadeAndAsync(SceneLabel label) { return {out(), wait(1.0f), async(label)}; }

// The loading screens and hide-and-collect members that load a labelled scene; the others load
// their own.
LoaderStep loadingScreenTarget(int number, std::string_view name) {
    // Screens 1 and 6 have no row in kOwnScenes, so they must be answered before the lookup by
    // name.
    if (number == 1) return async(L::SceneG);
    if (number == 6) return async(L::SceneH);
    return ownAsync(name);
}

// Builds the whole table in one go. Names have to be unique, because PresetOf stops at the first
// match and a later entry with the same name would never be found.
std::vector<LoaderPreset> makePresets() {
    std::vector<LoaderPreset> p;
    // Fades then loads.
    p.push_back(called("FadeLoader1", fadeAndAsync(L::ChapterScene1)));
    // The preset name is also the key that AddSceneLoader and the Preset field use, so renaming
    // one here breaks the objects that carry the old name.
    p.push_back(called("FadeLoader2", fadeAndSync(L::MainScene)));
    p.push_back(called("FadeLoader3", fadeAndSync(L::SceneC)));
    p.push_back(called("FadeLoader4", fadeAndSync(L::SceneD)));
    p.push_back(called("FadeLoader5", fadeAndAsync(L::NewRunScene)));
    p.push_back(called("FadeLoader6", fadeAndSync(L::MainScene)));
    p.push_back(called("FadeLoader7", fadeAndAsync(L::SceneI)));
    p.push_back(called("FadeLoader8", fadeAndAsync(L::ChapterScene3)));
    p.push_back(called("FadeLoader9", fadeAndAsync(L::ChapterScene2)));
    p.push_back(called("FadeLoader10", fadeAndAsync(L::MainScene)));
    p.push_back(called("FadeLoader11", fadeAndSync(L::SceneE)));
    for (std::string_view name : {"ClickFadeLoader1", "ClickFadeLoader2"})
        p.push_back(called(name, {click(), out(), wait(1.0f), ownSync(name)}));
    // Wait, then load with the fade.
    p.push_back(started("WaitFadeLoader1", {wait(3.0f), async(L::SceneF), out()}));
    // The fade can stand after the load only because the load is asynchronous: the run goes on at
    // once and fades while the scene loads. A synchronous load ends the run, and the fade would
    // not be reached.
    p.push_back(started("WaitFadeLoader2", {wait(3.0f), async(L::SceneG), out()}));
    p.push_back(started("WaitFadeLoader3", {wait(3.0f), ownAsync("WaitFadeLoader3"), out()}));
    p.push_back(started("WaitFadeLoader4", {wait(3.0f), async(L::MainScene), out()}));
    p.push_back(started("WaitFadeLoader5", {wait(7.0f), async(L::SceneE), out()}));
    // Both the delay and the target come from the component's fields, Delay and SceneName.
    p.push_back(started("ConfigurableLoader", {waitDelay(), asyncField(), out()}));
    // Loading screens.
    static const std::array<std::string_view, 12> screens{
        "LoadingScreen1", "LoadingScreen2", "LoadingScreen3",  "LoadingScreen4",  "LoadingScreen5",  "LoadingScreen6",
        "LoadingScreen7", "LoadingScreen8", "LoadingScreen9", "LoadingScreen10", "LoadingScreen11", "LoadingScreen12"};
    // Screens 1 to 9 wait three seconds and 10 to 12 wait two. The number is one above the array
    // index, so LoadingScreen10 is read at index 9 and waits two seconds.
    for (int i = 1; i <= 12; ++i) {
        const std::string_view name = screens[static_cast<std::size_t>(i - 1)];
        p.push_back(started(name, {wait(i <= 9 ? 3.0f : 2.0f), loadingScreenTarget(i, name)}));
    }
    p.push_back(called("LoadingScreen13", {wait(1.0f), async(L::SceneE)}));
    static const std::array<std::string_view, 11> indicators{
        "IndicatorLoadingScreen1", "IndicatorLoadingScreen2", "IndicatorLoadingScreen3",  "IndicatorLoadingScreen4",
        "IndicatorLoadingScreen5", "IndicatorLoadingScreen6", "IndicatorLoadingScreen7",  "IndicatorLoadingScreen8",
        "IndicatorLoadingScreen9", "IndicatorLoadingScreen10", "IndicatorLoadingScreen11"};
    // The load is requested after 6 + 3 = 9 seconds. The fade and the switching off of the
    // indicator follow in the same pass, without waiting for the load to finish.
    for (std::string_view name : indicators)
        p.push_back(started(name, {wait(6.0f), enable(T::LoadingIndicator), wait(3.0f), ownAsync(name), out(),
                                   disable(T::LoadingIndicator)}));
    // The load comes one second after the fade starts, so the three members load at 5 + 1 = 6, 2 +
    // 1 = 3 and 7 + 1 = 8 seconds.
    p.push_back(started("DelayedFadeLoader1", {wait(5.0f), out(), wait(1.0f), ownSync("DelayedFadeLoader1")}));
    p.push_back(started("DelayedFadeLoader2", {wait(2.0f), out(), wait(1.0f), ownSync("DelayedFadeLoader2")}));
    p.push_back(started("DelayedFadeLoader3", {wait(7.0f), out(), wait(1.0f), ownSync("DelayedFadeLoader3")}));
    static const std::array<std::string_view, 12> collectors{
        "HideAndCollectLoader1", "HideAndCollectLoader2",  "HideAndCollectLoader3",  "HideAndCollectLoader4",
        "HideAndCollectLoader5", "HideAndCollectLoader6",  "HideAndCollectLoader7",  "HideAndCollectLoader8",
        "HideAndCollectLoader9", "HideAndCollectLoader10", "HideAndCollectLoader11", "HideAndCollectLoader12"};
    for (std::string_view name : collectors) {
        // Number 9 goes to a labelled scene and has no row of its own, so it is singled out here.
        const LoaderStep load = name == "HideAndCollectLoader9" ? async(L::SceneH) : ownAsync(name);
        // The collection runs right after the load is requested. With a synchronous load in its
        // place the run would end first and collect() would be skipped.
        p.push_back(called(name, {hide(1), hide(2), wait(1.0f), load, collect()}));
    }
    p.push_back(called("HideFadeLoader", {hide(1), hide(2), out(), wait(1.0f), sync(L::SceneI)}));
    // The fade screen is enabled 0.3 seconds before it is asked to fade, and the load follows at
    // 0.3 + 2.6 = 2.9 seconds.
    p.push_back(called("FaderEnableLoader", {hide(1), enable(T::FadeScreen), wait(0.3f), out(), wait(2.6f),
                                             sync(L::FirstLevelScene)}));
    // Part 0 runs at start and loads after the wait; Load runs part 1, which goes to the same
    // scene without waiting.
    p.push_back({"TimedSkipLoader1", 0, 1, {{wait(15.0f), sync(L::StandardDeviceScene)}, {sync(L::StandardDeviceScene)}}});
    p.push_back({"TimedSkipLoader2", 0, 1, {{wait(4.0f), sync(L::StandardDeviceScene)}, {sync(L::StandardDeviceScene)}}});
    // Loads at once, after their writes.
    p.push_back(called("InstantLoader1", {sync(L::NewRunScene)}));
    p.push_back(called("InstantLoader2", {sync(L::NewRunScene)}));
    p.push_back(called("InstantLoader3", {sync(L::OptionsScene)}));
    p.push_back(called("MenuChoiceButton1",
                       {setInt(keys::MenuChoice, 2), setInt(keys::MenuChoiceFlag, 1), sync(L::NewRunScene)}));
    // Preference writes must stand before the load, since a synchronous load ends the run and
    // later steps are dropped.
    p.push_back(called("MenuChoiceButton2", {setInt(keys::MenuChoice, 2), sync(L::OptionsScene)}));
    p.push_back(called("MenuChoiceButton3", {setInt(keys::MenuChoice, 1), sync(L::OptionsScene)}));
    p.push_back(called("MenuChoiceButton4",
                       {setInt(keys::MenuChoice, 1), setInt(keys::MenuChoiceFlag, 1), sync(L::NewRunScene)}));
    p.push_back(called("NewGameButton",
                       {setInt(keys::GameBegun, 1), setInt(keys::CurrentChapter, 1), sync(L::FirstLevelScene)}));
    // The deciding members' parts (their classes pick one).
    p.push_back(parted("ContinueButton", {}));
    // One part only: index 0 is the sole one the class can start from here.
    p.push_back(parted("NewOrContinueButtons", {{sync(L::NewRunScene)}}));
    p.push_back(parted("PlayRouter", {}));
    // The order is a contract with the class that picks: part 0 leads to the main scene, part 1 to
    // the setup scene.
    p.push_back(parted("StartupRouter", {{wait(1.0f), async(L::MainScene)}, {wait(1.0f), async(L::SetupScene)}}));
    // Sequence A, then B.
    p.push_back(parted("ChapterFlagRouter", {fadeAndAsync(L::SceneC), fadeAndAsync(L::SceneJ)}));
    p.push_back(parted("AwardLoader", {fadeAndSync(L::SceneA)}));
    // Builds the two setup parts, which differ only in the DualOption they store. SetupDone is
    // written after the sixteen-second wait, so a run that ends during the wait leaves it as it
    // was, although FrameRate has already been stored.
    auto setup = [](int dualOption) {
        return Steps{setInt(keys::FrameRate, 1),   hide(3),
                     play(1, 1),                   play(2, 2),
                     wait(16.0f),                  setInt(keys::TripleOption, 0),
                     setInt(keys::DualOption, dualOption), setInt(keys::SetupDone, 1),
                     async(L::MainScene),          out()};
    };
    // Part 0 stores DualOption 1 and part 1 stores 2, so the index is one below the stored value.
    p.push_back(parted("FirstRunSetup", {setup(1), setup(2)}));
    p.push_back(parted("DestroyAndLoad",
                       {{out(), wait(2.0f), destroy(1), destroy(2), ownSync("DestroyAndLoad")}}));
    // Door loaders: Load, then DoorSceneLink's Open.
    p.push_back(called("DoorLoader", {disable(T::Collider, 1), disable(T::Collider, 2), out(), wait(1.0f), asyncField()}));
    // Load runs part 0. Part 1 is tied to neither Start nor Load and has to be started by its
    // index.
    p.push_back({"DoorSceneLink", -1, 0, {{sync(L::SceneA)}, {hide(1), enable(T::Collider, 2)}}});

    // Story timelines.
    p.push_back(started("SlideSequence1", {wait(1.0f), show(1), wait(7.0f), show(2), wait(7.0f), show(3), wait(7.0f),
                                           show(4), wait(7.0f), show(5), wait(9.0f), out(), wait(2.0f),
                                           ownSync("SlideSequence1")}));
    p.push_back(started("SlideSequence2",
                        {wait(2.0f), show(1), wait(5.0f), show(2), wait(9.0f), out(), wait(2.5f), sync(L::SceneB)}));
    // Object 1 is shown half a second after the fade begins and stays for 2.5 seconds, so the load
    // comes at 43 seconds.
    p.push_back(started("DelayedRevealLoader", {wait(40.0f), out(), wait(0.5f), show(1), wait(2.5f), sync(L::SceneB)}));
    // Each change of slide happens one second after a fade out and before the next fade in, so
    // that the swap is covered. Moving a hide or show outside that gap would make the swap
    // visible.
    p.push_back(started("FadedSlideSequence",
                        {show(3),  wait(1.0f),  show(1),    show(2),  wait(21.0f), out(),      wait(1.0f),
                         hide(3),  show(4),     in(),       wait(17.0f), out(),    wait(1.0f), hide(4),
                         show(5),  wait(0.5f),  in(),       wait(16.0f), out(),    wait(1.0f), hide(5),
                         show(6),  wait(0.5f),  in(),       wait(14.0f), out(),    wait(1.0f), hide(6),
                         show(7),  wait(0.5f),  in(),       wait(10.0f), out(),    wait(1.0f), sync(L::SceneE)}));
    {
        // Each slide's time on screen; the last change shows object 11 and moves on.
        static constexpr std::array<float, 10> shown{6.2f, 9.3f, 14.3f, 12.3f, 15.3f, 15.8f, 11.3f, 13.3f, 11.8f, 5.3f};
        // Object 1 must be up before the loop, because each round begins by timing a slide that is
        // already showing.
        Steps first{wait(1.0f), show(1)};
        // Round 1 waits 6.2 seconds, hides object 1 and shows object 2; round 10 waits 5.3, hides
        // object 10 and shows object 11. The ten times total 114.9 seconds, so with the first
        // second object 11 appears at 115.9. The bound must match the size of the array above.
        for (int slide = 1; slide <= 10; ++slide) {
            first.push_back(wait(shown[static_cast<std::size_t>(slide - 1)]));
            first.push_back(hide(slide));
            first.push_back(show(slide + 1));
        }
        // Goes on to part 1, which leaves object 11 up for a second before fading and loading.
        first.push_back(next());
        p.push_back({"StorySlideshow", 0, -1, {first, {wait(1.0f), out(), wait(1.0f), ownSync("StorySlideshow")}}});
    }
    // Part 0 hands over one second after its fade out, so part 1 can clear the old objects and
    // show object 3 before it fades back in.
    p.push_back({"TwoPartSequence",
                 0,
                 -1,
                 {{wait(1.0f), show(4), wait(5.0f), show(5), wait(5.0f), show(1), show(6), wait(7.0f), show(7),
                   wait(6.0f), out(), wait(1.0f), next()},
                  {hide(4), hide(5), hide(6), hide(7), hide(2), show(3), wait(1.0f), in(), wait(1.0f), show(8),
                   wait(8.0f), show(9), wait(5.0f), show(10), wait(12.0f), out(), wait(2.0f), sync(L::SceneI)}}});
    // Field k of the cutscene is object k (Objects[k-1]) or clip k (Clips[k-1]); field 3 is Holder.
    p.push_back({"IntroCutscene",
                 0,
                 -1,
                 {
                     {show(17), wait(2.0f), wait(29.0f), hide(17), next()},
                     {show(18), show(19), wait(10.0f), show(20), wait(7.5f), show(21), wait(7.0f), hide(18), next()},
                     {show(22), wait(29.0f), hide(22), next()},
                     {show(23), show(24), wait(7.0f), show(25), wait(14.0f), hide(23), next()},
                     {show(26), wait(19.0f), hide(26), next()},
                     {show(27), show(28), wait(3.0f), show(29), wait(8.0f), show(2), wait(2.0f), next()},
                     {show(30), enable(T::FadeScreen), wait(1.0f), enable(T::SequenceBehaviour), beside(7),
                      wait(1.2f), show(31), wait(1.6f), show(1), play(8, 11), play(6, 10), play(0, 9), show(4),
                      show(16), wait(1.0f), hide(27), play(5, 10), play(7, 11), out(), wait(5.0f),
                      sync(L::FirstLevelScene)},
                     // H, beside G; then the ninth part, which only other scripts start.
                     {play(5, 13), waitClip(13), play(5, 15)},
                     {play(7, 13), waitClip(13), play(7, 15)},
                 }});
    return p;
}

// The table is a function-local constant, built on the first call and never changed afterwards.
// References and pointers into it therefore stay valid while coroutines are suspended.
const std::vector<LoaderPreset>& presets() {
    static const std::vector<LoaderPreset> table = makePresets();
    return table;
}

// Forms labels such as "object 3", which the step helpers receive along with the reference.
std::string slotName(std::string_view what, int number) { return std::string(what) + " " + std::to_string(number); }

// Turns a number counted from 1 into a list entry. With three objects, 3 gives the last one, while
// 4, 0 and negative numbers give an empty reference. The result is returned by reference, so the
// empty one has to be static.
const Ref<GameObject>& objectAt(const std::vector<Ref<GameObject>>& objects, int number) {
    static const Ref<GameObject> none;
    const auto index = static_cast<std::size_t>(number - 1);
    // The test on number comes first because number 0 makes index wrap round to a huge value.
    return number >= 1 && index < objects.size() ? objects[index] : none;
}

// Follows the same numbering as objectAt: clip 1 is the first in the list, and a number outside it
// gives an empty reference.
const Ref<AnimationClip>& clipAt(const std::vector<Ref<AnimationClip>>& clips, int number) {
    static const Ref<AnimationClip> none;
    const auto index = static_cast<std::size_t>(number - 1);
    return number >= 1 && index < clips.size() ? clips[index] : none;
}

}  // namespace

// Returns null for an unknown name and leaves the reaction to the caller: preset() throws,
// AddSceneLoader logs. The match is exact, and the pointer stays valid because the table is
// static.
const LoaderPreset* PresetOf(std::string_view name) {
    for (const LoaderPreset& preset : presets())
        if (preset.name == name) return &preset;
    return nullptr;
}

// The span refers to the static table and copies nothing.
std::span<const LoaderPreset> AllPresets() { return presets(); }

// Registers no members; RunPart finds this behaviour and the next through Holder and only switches
// them on or off.
void LoadingIndicator::Describe(reflection::ClassBuilder<LoadingIndicator, Behaviour>&) {}
void SequenceBehaviour::Describe(reflection::ClassBuilder<SequenceBehaviour, Behaviour>&) {}

void SceneLoader::Describe(reflection::ClassBuilder<SceneLoader, MonoBehaviour>& c) {
    c.field("Preset", &SceneLoader::Preset);
    c.field("Objects", &SceneLoader::Objects);
    c.field("Clips", &SceneLoader::Clips);
    c.field("ClickClip", &SceneLoader::ClickClip);
    c.field("ClickSource", &SceneLoader::ClickSource);
    c.field("Holder", &SceneLoader::Holder);
    c.field("SceneName", &SceneLoader::SceneName);
    c.field("Delay", &SceneLoader::Delay);
    // Only Load and PlayObject7Clips are registered as methods, so a part is reached by name
    // through these two and not by its index.
    c.method("Load", &SceneLoader::Load);
    c.method("PlayObject7Clips", &SceneLoader::PlayObject7Clips);
}

// Throws std::invalid_argument for an unknown name, with the object's name in the message. Start
// and Load both come through here, so a wrong Preset surfaces at start even for a member that has
// no start part.
const LoaderPreset& SceneLoader::preset() const {
    const LoaderPreset* found = PresetOf(Preset);
    if (!found) throw std::invalid_argument("scene loader on '" + gameObject()->name() + "': no member named '" + Preset + "'");
    return *found;
}

// A start part of -1 means that nothing runs by itself, as with the members built by called() and
// parted().
void SceneLoader::Start() {
    const int part = preset().startPart;
    if (part >= 0) StartPart(part);
}

// Does nothing for members with a call part of -1, such as the story timelines.
void SceneLoader::Load() {
    const int part = preset().callPart;
    if (part >= 0) StartPart(part);
}

// Adds a coroutine without stopping those already running, so parts can overlap and calling Load
// twice runs its part twice.
void SceneLoader::StartPart(int part) { StartCoroutine(RunPart(part)); }

// Index 8 is the cutscene's ninth part, which no step in the table starts. The name check matters
// because other presets have no such part, and RunPart would throw on the index.
void SceneLoader::PlayObject7Clips() {
    if (Preset == "IntroCutscene") StartPart(8);
}

// Plays one part from first step to last, suspending only at waits and at the end for an
// asynchronous load. An index outside the part list makes at() throw std::out_of_range, which
// includes negative numbers, as the cast turns them into very large ones.
IEnumerator SceneLoader::RunPart(int part) {
    const LoaderPreset& plan = preset();
    // This local shares its name with the steps namespace. The calls written steps:: still reach
    // the namespace, because a name before :: is not looked up among variables.
    const std::vector<LoaderStep>& steps = plan.parts.at(static_cast<std::size_t>(part));
    // Held here so that the operation outlives the remaining steps and the final await, which uses
    // only the raw pointer.
    std::shared_ptr<AsyncOperation> load;
    // Kept apart from the pointer, which can be null even though a load was requested.
    bool loading = false;
    for (const LoaderStep& step : steps) {
        switch (step.kind) {
        case K::FadeOut: FadeScreen::FadeOutNow(); break;
        case K::FadeIn: FadeScreen::FadeInNow(); break;
        case K::Wait: co_await WaitForSeconds(step.seconds); break;
        case K::WaitDelay: co_await WaitForSeconds(Delay); break;
        case K::WaitClip:
            // The wait lasts as long as the clip, so the cutscene's clip 15 follows the end of
            // clip 13 without a time written in the table.
            co_await WaitForSeconds(steps::LengthOf(clipAt(Clips, step.clip), slotName("clip", step.clip)));
            break;
        case K::Show: steps::Show(objectAt(Objects, step.slot), slotName("object", step.slot)); break;
        case K::Hide: steps::Hide(objectAt(Objects, step.slot), slotName("object", step.slot)); break;
        case K::Destroy: Object::Destroy(&steps::Need(objectAt(Objects, step.slot), slotName("object", step.slot))); break;
        case K::Click: steps::PlaySound(ClickSource, ClickClip, 1.0f, "ClickSource", "ClickClip"); break;
        case K::Collect: GC::Collect(); break;
        case K::Enable:
        case K::Disable: {
            // Both kinds share this branch and differ only in the flag. The three behaviours are
            // looked up through Holder, whereas a collider is addressed by its object number.
            const bool on = step.kind == K::Enable;
            switch (step.target) {
            case T::FadeScreen: steps::ComponentOf<FadeScreen>(Holder, "Holder", "FadeScreen").setEnabled(on); break;
            case T::SequenceBehaviour:
                steps::ComponentOf<SequenceBehaviour>(Holder, "Holder", "SequenceBehaviour").setEnabled(on);
                break;
            case T::LoadingIndicator:
                steps::ComponentOf<LoadingIndicator>(Holder, "Holder", "LoadingIndicator").setEnabled(on);
                break;
            case T::Collider: steps::SetCollider(objectAt(Objects, step.slot), on, slotName("object", step.slot)); break;
            case T::None: break;
            }
            break;
        }
        case K::PlayClip: {
            const std::string clipField = slotName("clip", step.clip);
            // Slot 0 stands for the holder's own object. It needs this separate branch because
            // objectAt counts from 1 and would return an empty reference for 0.
            if (step.slot == 0) {
                const Ref<GameObject> holder(steps::Need(Holder, "Holder").gameObject());
                steps::PlayClip(holder, clipAt(Clips, step.clip), "Holder", clipField);
            } else {
                steps::PlayClip(objectAt(Objects, step.slot), clipAt(Clips, step.clip), slotName("object", step.slot),
                                clipField);
            }
            break;
        }
        case K::SetInt: PlayerPrefs::SetInt(step.text, step.value); break;
        // An empty text selects the SceneName field. The run ends here, so steps listed after a
        // synchronous load are not carried out.
        case K::LoadSync: SceneManager::LoadScene(step.text.empty() ? std::string_view(SceneName) : step.text); co_return;
        case K::LoadAsync:
            // Only requests the load; the loop carries on, which lets a preset fade or collect
            // while the scene loads.
            load = SceneManager::LoadSceneAsync(step.text.empty() ? std::string_view(SceneName) : step.text);
            loading = true;
            break;
        // The new part runs as its own coroutine beside this one, as when the cutscene's part 6
        // starts part 7 and then continues.
        case K::StartPart: StartPart(step.value); break;
        // From part 0 this starts part 1. Returning at once keeps the two from running together.
        case K::NextPart: StartPart(part + 1); co_return;
        }
    }
    // Parts without an asynchronous load finish here, with no further frame of waiting.
    if (!loading) co_return;
    // A scene not in the build gives no operation: the run ends at the next frame.
    if (load)
        co_await load.get();
    else
        co_await nullptr;
}

// Attaches the loader for a preset name and returns it, or logs an error and returns null when the
// name is unknown.
SceneLoader* AddSceneLoader(GameObject& object, std::string_view name) {
    // Tested before any component is added, so a wrong name leaves the object unchanged.
    if (!PresetOf(name)) {
        Debug::LogError("AddSceneLoader: no scene loader named '" + std::string(name) + "'", &object);
        return nullptr;
    }
    SceneLoader* loader = nullptr;
    // Each name built with parted() needs a branch in this chain: the plain SceneLoader in the
    // last branch would find -1 for both parts and do nothing. Names that carry their own start or
    // call part can fall through to it.
    if (name == "ContinueButton" || name == "NewOrContinueButtons")
        loader = object.AddComponent<ChapterButtons>();
    else if (name == "PlayRouter")
        loader = object.AddComponent<PlayRouter>();
    else if (name == "StartupRouter")
        loader = object.AddComponent<StartupRouter>();
    else if (name == "ChapterFlagRouter")
        loader = object.AddComponent<ChapterFlagRouter>();
    else if (name == "AwardLoader")
        loader = object.AddComponent<AwardLoader>();
    else if (name == "FirstRunSetup")
        loader = object.AddComponent<FirstRunSetup>();
    else if (name == "DestroyAndLoad")
        loader = object.AddComponent<DestroyAndLoad>();
    else if (name == "DoorLoader")
        loader = object.AddComponent<DoorLoader>();
    else if (name == "DoorSceneLink")
        loader = object.AddComponent<DoorSceneLink>();
    else
        loader = object.AddComponent<SceneLoader>();
    // Set after AddComponent has returned, so code that runs while the component is being added
    // cannot yet read this name. The part lookup depends on it.
    loader->Preset = std::string(name);
    return loader;
}

}  // namespace game
