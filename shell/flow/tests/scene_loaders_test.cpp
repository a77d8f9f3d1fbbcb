// Scene loaders: the preset table, the routers, the award, the first-run setup, the collecting
// loaders, waits on scaled time and runs that stop at an empty slot.

#include <limits>
#include <set>

#include "engine/animation/Animation.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/runtime/GC.h"
#include "shell/flow/SceneLoader.h"
#include "shell/flow/SceneRouters.h"
#include "shell/flow/tests/FlowFixture.h"
#include "shell/settings/PreferenceKeys.h"

namespace game::testing {
namespace {

using namespace engine;
namespace keys = PreferenceKeys;
using L = SceneLabel;

// Fixture for the tests below. Each makes loaders from preset names, lets frames pass and reads
// the recorded loads, the stored preferences and the static fade state.
class SceneLoaders : public FlowTest {
protected:
    // Builds the preset called member on a new object of the same name. With the default T the
    // cast changes nothing. With a derived T it yields null when the preset makes another type,
    // and the tests use the result without a check, so a wrong pairing of T and name crashes the
    // test.
    template <class T = SceneLoader>
    static T* Add(std::string_view member) {
        SceneLoader* loader = AddSceneLoader(*GameObject::Create(std::string(member)), member);
        return dynamic_cast<T*>(loader);
    }
};

TEST_F(SceneLoaders, EveryLoadOfTheTableNamesASceneOfTheBuild) {
    // A set drops duplicates, so the size comparison after the loop holds only if no scene name
    // occurs twice, within one table or across both.
    std::set<std::string_view> known;
    for (const SceneLabelName& entry : kSceneLabels) known.insert(entry.scene);
    for (const OwnScene& entry : kOwnScenes) known.insert(entry.scene);
    std::set<std::string_view> names;
    for (const LoaderPreset& preset : AllPresets()) {
        EXPECT_TRUE(names.insert(preset.name).second) << preset.name << " twice";
        for (const auto& part : preset.parts) {
            for (const LoaderStep& step : part) {
                const bool loads = step.kind == LoaderStep::Kind::LoadSync || step.kind == LoaderStep::Kind::LoadAsync;
                // A load step with an empty text names no scene in the table, so there is nothing
                // to look up for it.
                if (loads && !step.text.empty()) {
                    EXPECT_TRUE(known.contains(step.text)) << preset.name << " loads " << step.text;
                }
            }
        }
    }
    // Own scenes are distinct from each other and from the labelled ones.
    EXPECT_EQ(known.size(), kSceneLabels.size() + kOwnScenes.size());
    LogCapture log;
    // An unknown name must give null and an error that quotes the name, rather than a loader with
    // no steps.
    EXPECT_EQ(AddSceneLoader(*GameObject::Create("x"), "FadeLoader12"), nullptr);
    EXPECT_TRUE(log.contains(LogType::Error, "FadeLoader12"));
}

// Covers each valid chapter number and the values just outside them. 0, 7 and -1 must load
// nothing, and 41 is a chapter number of its own, not a value out of range.
TEST_F(SceneLoaders, ContinueChapterLoadsOnlyTheSevenChapters) {
    const struct {
        int chapter;
        std::vector<std::string> loaded;
    } cases[] = {
        {1, Names({L::ChapterScene1})}, {2, Names({L::ChapterScene2})},   {3, Names({L::ChapterScene3})},
        {4, Names({L::ChapterScene4})}, {41, Names({L::ChapterScene41})}, {5, Names({L::ChapterScene5})},
        {6, Names({L::ChapterScene6})}, {0, {}},                          {7, {}},
        {-1, {}},
    };
    for (const auto& c : cases) {
        // Starts each case with an empty list of loads, as the comparison below is with the whole
        // list. RegisterScenes follows every Reset in these tests.
        Reset();
        RegisterScenes();
        PlayerPrefs::SetInt(keys::CurrentChapter, c.chapter);
        Add<ChapterButtons>("NewOrContinueButtons")->ContinueChapter();
        Runtime::step(2);
        EXPECT_EQ(Loaded(), c.loaded) << c.chapter;
    }
}

// A router picks its scene from a stored number. PlayRouter has a default for unknown numbers,
// while ChapterFlagRouter stays idle on one it does not accept.
TEST_F(SceneLoaders, RoutersFallBackOnUnexpectedValues) {
    // PlayRouter: 1 the begun scene, anything else the first level.
    for (const auto& [value, scene] : {std::pair{1, L::BegunScene}, {0, L::FirstLevelScene}, {2, L::FirstLevelScene}}) {
        Reset();
        RegisterScenes();
        PlayerPrefs::SetInt(keys::GameBegun, value);
        Add("PlayRouter")->Load();
        Runtime::step();
        EXPECT_EQ(Loaded(), Names({scene})) << value;
    }
    // ChapterFlagRouter with 2 starts nothing, with 1 fades and loads.
    Reset();
    RegisterScenes();
    PlayerPrefs::SetInt(keys::ProgressFlagC, 2);
    Add("ChapterFlagRouter")->Load();
    // Three seconds is twice the time the working case below gets, so a load that was merely late
    // would still show up here.
    RunFor(3.0f, 0.05f);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(FadeScreen::FadeDirection, -1);
    PlayerPrefs::SetInt(keys::ProgressFlagC, 1);
    Add("ChapterFlagRouter")->Load();
    // Checked before any frame has run: the fade begins inside Load itself, and only the scene
    // load waits.
    EXPECT_EQ(FadeScreen::FadeDirection, 1);
    RunFor(1.5f, 0.05f);
    EXPECT_EQ(Loaded(), Names({L::SceneJ}));
}

// The stored value is changed while the router waits. The scene must follow the value read at the
// start, so a later write cannot redirect a run already under way.
TEST_F(SceneLoaders, StartupRouterReadsSetupDoneBeforeItsWait) {
    PlayerPrefs::SetInt(keys::SetupDone, 1);
    Add("StartupRouter");
    // One frame lets the router start and read the 1. Without it the router would first see the 0
    // written next and choose the setup scene.
    Runtime::step();
    PlayerPrefs::SetInt(keys::SetupDone, 0);
    RunFor(1.5f, 0.05f);
    EXPECT_EQ(Loaded(), Names({L::MainScene}));

    // The opposite case: SetupDone is no longer 1 when the second router starts, so it goes to the
    // setup scene.
    Reset();
    RegisterScenes();
    Add("StartupRouter");
    RunFor(1.5f, 0.05f);
    EXPECT_EQ(Loaded(), Names({L::SetupScene}));
}

// Each case stores 10 and awards 5. The sum has to use the total found when Load runs: with 50
// written in between the result is 55, where a total remembered from the start would give 15.
// After a wipe the base is 0 and the result 5.
TEST_F(SceneLoaders, AwardIsGrantedOncePerStoreOntoTheTotalStoredAtTheGrant) {
    // What happens to the store between the loader's start and its call.
    const struct {
        const char* between;
        void (*change)();
        int total;
        // False keeps the loader disabled through the first frame, so its start never runs. Load
        // must then work without anything the start would have prepared.
        bool started = true;
    } cases[] = {{"nothing", [] {}, 15},
                 {"another award", [] { PlayerPrefs::SetInt(keys::AwardTotal, 50); }, 55},
                 {"a progress reset", [] { PlayerPrefs::DeleteAll(); }, 5},
                 {"no start (a disabled loader)", [] {}, 15, false}};
    for (const auto& c : cases) {
        // Also removes AwardClaimed, which the previous case's grant set to 1. Left in place, it
        // would make this case's Load skip the award.
        PlayerPrefs::DeleteAll();
        PlayerPrefs::SetInt(keys::AwardTotal, 10);
        auto* award = Add<AwardLoader>("AwardLoader");
        award->Increment = 5;
        award->AwardSource = SoundObject()->GetComponent<AudioSource>();
        // Has to come before the first frame, because a loader that is enabled then would already
        // have started.
        award->setEnabled(c.started);
        Runtime::step();
        c.change();
        award->Load();
        EXPECT_EQ(PlayerPrefs::GetInt(keys::AwardTotal), c.total) << c.between;
        EXPECT_EQ(award->Total, c.total) << c.between;
        Object::Destroy(award->gameObject());
    }

    // The cases above started loads of their own, so the list is emptied before the timing of a
    // single grant is measured.
    loads.clear();
    PlayerPrefs::DeleteAll();
    PlayerPrefs::SetInt(keys::AwardTotal, 10);
    auto* award = Add<AwardLoader>("AwardLoader");
    award->Increment = 5;
    award->AwardClip = AudioClip::Create("fanfare", 1.0f);
    award->AwardSource = SoundObject()->GetComponent<AudioSource>();
    Runtime::step();
    award->Load();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::AwardTotal), 15);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::AwardClaimed), 1);
    EXPECT_TRUE(award->AwardSource->isPlaying());
    EXPECT_EQ(award->AwardSource->clip(), award->AwardClip.get());
    EXPECT_EQ(FadeScreen::FadeDirection, 1);
    // 0.9 s and then 0.2 s bracket the one-second wait: nothing has loaded at 0.9 s, and the scene
    // is there by 1.1 s.
    RunFor(0.9f, 0.05f);
    EXPECT_TRUE(loads.empty());
    RunFor(0.2f, 0.05f);
    EXPECT_EQ(Loaded(), Names({L::SceneA}));

    // A second visit only fades and loads; AwardClaimed 5 does nothing at all.
    for (const auto& [claimed, loadsScene] : {std::pair{1, true}, {5, false}}) {
        loads.clear();
        // The earlier grant left the direction at 1. Back at -1, a fade by this loader can be told
        // from the old one.
        FadeScreen::FadeDirection = -1;
        PlayerPrefs::SetInt(keys::AwardClaimed, claimed);
        // No AwardSource is set here. With AwardClaimed at 1 the run still has to reach its load,
        // so that path must not touch the source.
        auto* again = Add<AwardLoader>("AwardLoader");
        again->Increment = 5;
        Runtime::step();
        again->Load();
        RunFor(1.5f, 0.05f);
        EXPECT_EQ(PlayerPrefs::GetInt(keys::AwardTotal), 15) << claimed;
        EXPECT_EQ(FadeScreen::FadeDirection, loadsScene ? 1 : -1) << claimed;
        EXPECT_EQ(loads.size(), loadsScene ? 1u : 0u) << claimed;
    }
}

// The sum is clamped to the range of int, since signed overflow is undefined in C++. A stored kMax
// - 2 plus 5 would end three past the top and gives kMax instead. The last case, kMax plus -1,
// shows that a sum within the range is left exact even at the edge.
TEST_F(SceneLoaders, TheAwardsTotalStopsAtTheIntRangeInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    const struct {
        int stored, increment, total;
    } cases[] = {{kMax, 1, kMax}, {kMax - 2, 5, kMax}, {kMin, -1, kMin}, {kMax, -1, kMax - 1}};
    for (const auto& c : cases) {
        // A grant sets AwardClaimed, which would block the next case. The total needs no such
        // reset because the next line overwrites it.
        PlayerPrefs::DeleteKey(keys::AwardClaimed);
        PlayerPrefs::SetInt(keys::AwardTotal, c.stored);
        auto* award = Add<AwardLoader>("AwardLoader");
        award->Increment = c.increment;
        award->AwardSource = SoundObject()->GetComponent<AudioSource>();
        Runtime::step();
        award->Load();
        EXPECT_EQ(PlayerPrefs::GetInt(keys::AwardTotal), c.total) << c.stored << " + " << c.increment;
        Object::Destroy(award->gameObject());
    }
}

// ChooseTwo works in two stages. FrameRate, the hidden panel and the two clips take effect during
// the call, and the other keys follow after a wait of about 16 s.
TEST_F(SceneLoaders, FirstRunSetupWritesFrameRateAtOnceAndTheRestAfterItsWait) {
    auto* setup = Add<FirstRunSetup>("FirstRunSetup");
    setup->Objects = {GameObject::Create("Left"), GameObject::Create("Right"), GameObject::Create("Panel")};
    // Only the first two objects get an Animation, since they receive the two clips. The third is
    // the panel, which is just switched off.
    setup->Objects[0]->AddComponent<Animation>();
    setup->Objects[1]->AddComponent<Animation>();
    setup->Clips = {AnimationClip::Create("left", 2.0f), AnimationClip::Create("right", 2.0f)};
    Runtime::step();
    setup->ChooseTwo();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::FrameRate), 1);
    EXPECT_FALSE(setup->Objects[2]->activeSelf());
    EXPECT_EQ(setup->Objects[0]->GetComponent<Animation>()->clip(), setup->Clips[0].get());
    EXPECT_EQ(setup->Objects[1]->GetComponent<Animation>()->clip(), setup->Clips[1].get());
    // Stops just short of the 16 s. HasKey is used because a key already written as 0 would look
    // the same as a missing one through GetInt.
    RunFor(15.9f, 0.05f);
    for (std::string_view key : {keys::TripleOption, keys::DualOption, keys::SetupDone})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
    RunFor(0.2f, 0.05f);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::DualOption), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::SetupDone), 1);
    EXPECT_TRUE(PlayerPrefs::HasKey(keys::TripleOption));
    EXPECT_EQ(FadeScreen::FadeDirection, 1);
    // The fade and the keys arrive first, then the load needs a few more frames to switch the
    // scene.
    Runtime::step(3);
    EXPECT_EQ(Loaded(), Names({L::MainScene}));
}

// Pins the order: objects hidden in the call, a wait of about a second, the load started, one
// collection, and only then the scene switch.
TEST_F(SceneLoaders, HideAndCollectAsksForOneCollectionRightAfterItsLoadStarts) {
    auto* loader = Add("HideAndCollectLoader9");
    loader->Objects = Objects("11");
    loader->Load();
    EXPECT_EQ(States(loader->Objects), "00");
    RunFor(0.95f, 0.05f);
    EXPECT_EQ(GC::collectCount(), 0);
    // Stops in the very frame that collects, so the next checks see that frame's state. The limit
    // of four frames turns a missing collection into a failed check instead of an endless loop.
    for (int frame = 0; frame < 4 && GC::collectCount() == 0; ++frame) Runtime::step();
    EXPECT_EQ(GC::collectCount(), 1);
    EXPECT_TRUE(loads.empty());  // in the frame the asynchronous load started
    Runtime::step(3);
    EXPECT_EQ(Loaded(), Names({L::SceneH}));
    // The count is read again after the switch, to show that finishing the load does not ask for a
    // second collection.
    EXPECT_EQ(GC::collectCount(), 1);
}

// A zero delay still costs one frame: the loader starts in the first step and fades in the second.
// The second half leaves SceneName empty, and the fade must come all the same, with one logged
// error in place of a load.
TEST_F(SceneLoaders, ConfigurableLoaderWaitsAFrameForDelayZeroAndFadesEvenWithoutAScene) {
    auto* loader = Add("ConfigurableLoader");
    loader->SceneName = std::string(SceneNameOf(L::SceneD));
    Runtime::step();  // its start: the zero wait
    EXPECT_EQ(FadeScreen::FadeDirection, -1);
    Runtime::step();
    EXPECT_EQ(FadeScreen::FadeDirection, 1);
    Runtime::step(3);
    EXPECT_EQ(Loaded(), Names({L::SceneD}));

    Reset();
    RegisterScenes();
    // Created after the first half, so the count below concerns only the loader without a scene.
    LogCapture log;
    Add("ConfigurableLoader");
    Runtime::step(6);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(FadeScreen::FadeDirection, 1);
    EXPECT_EQ(log.count(LogType::Error), 1);
}

// With scaled time stopped, no wait may end, whether the run was begun by Load or by the loader's
// own start. A member without a wait must still load, so a paused game can leave for another
// scene.
TEST_F(SceneLoaders, TimeScaleZeroHoldsEveryWaitButNotTheInstantMembers) {
    Time::setTimeScale(0.0f);
    for (std::string_view member : {"FadeLoader1", "LoadingScreen13", "HideAndCollectLoader2"}) {
        auto* loader = Add(member);
        loader->Objects = Objects("11");
        loader->Load();
    }
    // These begin by themselves, so Load is not called. Eleven objects are enough for
    // StorySlideshow, which uses that many, so no run ends early at an empty slot and passes for
    // the wrong reason.
    for (std::string_view member : {"WaitFadeLoader1", "LoadingScreen4", "DelayedFadeLoader2", "TimedSkipLoader2",
                                    "StorySlideshow", "SlideSequence2"})
        Add(member)->Objects = Objects("11111111111");
    // Longer than any of these would need at normal speed. StorySlideshow, for one, asks for its
    // scene after 117.9 s.
    RunFor(200.0f, 0.5f);
    EXPECT_TRUE(loads.empty());
    Add("InstantLoader3")->Load();
    Runtime::step();
    EXPECT_EQ(Loaded(), Names({L::OptionsScene}));
}

// A run that meets a null object stops there with a logged exception. Steps already done stay done
// and later ones never happen, so the order of a preset's steps decides what a missing object
// costs.
TEST_F(SceneLoaders, AnEmptySlotEndsTheRunAndKeepsWhatCameBefore) {
    LogCapture log;
    auto* loader = Add("HideFadeLoader");
    loader->Objects = {Recorded("1", true), nullptr};
    loader->Load();
    RunFor(2.0f, 0.05f);
    EXPECT_FALSE(loader->Objects[0]->activeSelf());
    EXPECT_EQ(FadeScreen::FadeDirection, -1);  // the fade after the empty slot never came
    EXPECT_TRUE(loads.empty());
    // The message counts from one: the null at index 1 is reported as object 2.
    EXPECT_TRUE(log.contains(LogType::Exception, "object 2"));

    // An indicator without its LoadingIndicator: the wait before it passes, nothing after.
    auto* screen = Add("IndicatorLoadingScreen3");
    // The holder exists but lacks the component, so this fails later than an empty Holder slot
    // might: at the step that looks the component up.
    screen->Holder = GameObject::Create("Indicator")->transform();
    RunFor(12.0f, 0.1f);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(log.contains(LogType::Exception, "LoadingIndicator"));
}

// Follows the indicator through a load: off at first, on by 6.1 s, still on at 9.0 s, then off
// within four frames, together with the fade. The scene switches after that.
TEST_F(SceneLoaders, IndicatorScreensSwitchTheirIndicatorOnAndOffWithTheLoad) {
    for (std::string_view member : {"IndicatorLoadingScreen1", "IndicatorLoadingScreen5", "IndicatorLoadingScreen11"}) {
        Reset();
        RegisterScenes();
        GameObject* indicator = GameObject::Create("Indicator");
        const Ref<LoadingIndicator> mark(indicator->AddComponent<LoadingIndicator>());
        // Switched off before the loader is added, so finding it on later proves that the loader
        // did it.
        mark->setEnabled(false);
        Add(member)->Holder = indicator->transform();
        RunFor(6.1f, 0.05f);
        EXPECT_TRUE(mark->enabled()) << member;
        RunFor(2.9f, 0.05f);
        EXPECT_TRUE(mark->enabled()) << member;
        // Ends in the first frame that finds the indicator off, so the fade is checked in that
        // same frame.
        for (int frame = 0; frame < 4 && mark->enabled(); ++frame) Runtime::step();
        EXPECT_FALSE(mark->enabled()) << member;
        EXPECT_EQ(FadeScreen::FadeDirection, 1) << member;
        Runtime::step(3);
        EXPECT_EQ(Loaded(), std::vector<std::string>{std::string(OwnSceneOf(member))}) << member;
    }
}

// Load during the wait must bring the scene in the next frame.
TEST_F(SceneLoaders, TimedSkipLoadsAtOnceWhenCalledBeforeItsWaitEnds) {
    auto* loader = Add("TimedSkipLoader1");
    RunFor(2.0f, 0.05f);
    loader->Load();
    Runtime::step();
    EXPECT_EQ(Loaded(), Names({L::StandardDeviceScene}));
    // Long enough for the original wait to run out. The timed run must not add a second load of
    // the scene.
    RunFor(20.0f, 0.5f);
    EXPECT_EQ(loads.size(), 1u);
}

TEST_F(SceneLoaders, InstantMembersWriteTheirKeysBeforeTheLoad) {
    // The two buttons run without a Reset between them, so the list at the end holds both scenes
    // in the order of the calls.
    Add("MenuChoiceButton1")->Load();
    Runtime::step();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::MenuChoice), 2);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::MenuChoiceFlag), 1);
    Add("NewGameButton")->Load();
    Runtime::step();
    EXPECT_EQ(PlayerPrefs::GetInt(keys::GameBegun), 1);
    EXPECT_EQ(PlayerPrefs::GetInt(keys::CurrentChapter), 1);
    EXPECT_EQ(Loaded(), Names({L::NewRunScene, L::FirstLevelScene}));
}

TEST_F(SceneLoaders, MembersLoadTheirSceneAfterTheirWaits) {
    const struct {
        std::string_view member;
        // True for members that wait for a call to Load, false for those that begin at their own
        // start.
        bool call;
        std::string scene;
        // The earliest moment for the load. The test accepts up to 0.1 s more, so WaitFadeLoader5
        // must load between 7.0 s and 7.1 s.
        float seconds;
    } cases[] = {
        {"FadeLoader9", true, std::string(SceneNameOf(L::ChapterScene2)), 1.0f},
        {"FaderEnableLoader", true, std::string(SceneNameOf(L::FirstLevelScene)), 2.9f},
        {"LoadingScreen13", true, std::string(SceneNameOf(L::SceneE)), 1.0f},
        {"WaitFadeLoader5", false, std::string(SceneNameOf(L::SceneE)), 7.0f},
        {"LoadingScreen1", false, std::string(SceneNameOf(L::SceneG)), 3.0f},
        {"LoadingScreen11", false, std::string(OwnSceneOf("LoadingScreen11")), 2.0f},
        {"DelayedFadeLoader3", false, std::string(OwnSceneOf("DelayedFadeLoader3")), 8.0f},
        {"TimedSkipLoader2", false, std::string(SceneNameOf(L::StandardDeviceScene)), 4.0f},
    };
    for (const auto& c : cases) {
        // The time bounds below are counted from zero for each case, so they depend on the clock
        // starting again here.
        Reset();
        RegisterScenes();
        auto* loader = Add(c.member);
        // All members get the same holder, with a disabled FadeScreen, and the same single object,
        // so the loop needs no special cases for those that use them.
        GameObject* holder = GameObject::Create("Holder");
        holder->AddComponent<FadeScreen>()->setEnabled(false);
        loader->Holder = holder->transform();
        loader->Objects = Objects("1");
        // Short frames keep the rounding small: the allowance of 0.1 s is five of them, which
        // covers the starting frame and the two frames of an asynchronous load.
        Runtime::setFrameDelta(0.02f);
        Runtime::step();  // its start
        if (c.call) loader->Load();
        RunFor(c.seconds + 0.5f, 0.02f);
        // An ASSERT, because the next lines read loads[0], which does not exist if nothing was
        // loaded.
        ASSERT_EQ(Loaded(), std::vector<std::string>{c.scene}) << c.member;
        // Synchronous loads switch at the end of the asking frame, asynchronous ones two frames on.
        EXPECT_GE(loads[0].time, c.seconds) << c.member;
        EXPECT_LE(loads[0].time, c.seconds + 0.1f) << c.member;
    }
}

// Load plays the click and starts the fade within the call, and the scene follows about a second
// later. As the click comes first, a failing click stops everything behind it.
TEST_F(SceneLoaders, ClickLoadersClickOnceAtFullVolumeThenFadeAndLoad) {
    auto* loader = Add("ClickFadeLoader2");
    GameObject* sound = SoundObject();
    loader->ClickSource = sound->transform();
    loader->ClickClip = Click();
    loader->Load();
    const auto clicks = AudioLog::ForClip("click");
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].kind, AudioPlayKind::PlayOneShot);
    EXPECT_EQ(clicks[0].volumeScale, 1.0f);
    // The clip is also assigned to the source, in addition to being played as a one-shot.
    EXPECT_EQ(sound->GetComponent<AudioSource>()->clip(), loader->ClickClip.get());
    EXPECT_EQ(FadeScreen::FadeDirection, 1);
    RunFor(1.1f, 0.05f);
    EXPECT_EQ(Loaded(), std::vector<std::string>{std::string(OwnSceneOf("ClickFadeLoader2"))});

    // Without a sound object the click fails first: no fade, no load.
    LogCapture log;
    loads.clear();
    // The successful run above left the direction at 1, which would hide whether the failing
    // loader began a fade.
    FadeScreen::FadeDirection = -1;
    Add("ClickFadeLoader1")->Load();
    RunFor(2.0f, 0.05f);
    EXPECT_TRUE(loads.empty());
    EXPECT_EQ(FadeScreen::FadeDirection, -1);
    EXPECT_TRUE(log.contains(LogType::Exception, "ClickSource"));
}

// The loader starts by itself, waits about 2 s and then needs an object for each of two tags. With
// just the player present it must fail without loading.
TEST_F(SceneLoaders, DestroyAndLoadNeedsBothTaggedObjects) {
    LogCapture log;
    GameObject* player = GameObject::Create("Player");
    player->setTag("Player");
    Add("DestroyAndLoad");
    RunFor(3.0f, 0.05f);
    EXPECT_TRUE(loads.empty());
    EXPECT_TRUE(log.contains(LogType::Exception, "DestroyTag"));

    GameObject* other = GameObject::Create("Other");
    other->setTag(std::string(DestroyAndLoad::kDestroyTag));
    // A Ref turns false once its object is destroyed, so it can be tested afterwards where a raw
    // pointer would dangle. Using player here relies on the failed run having left it alive.
    const Ref<GameObject> playerRef(player), otherRef(other);
    Add("DestroyAndLoad");
    // The player must survive the wait: it is present at 1.9 s, and both objects are gone at 2.1 s
    // with the scene loaded.
    RunFor(1.9f, 0.05f);
    EXPECT_TRUE(playerRef);
    RunFor(0.2f, 0.05f);
    EXPECT_FALSE(playerRef);
    EXPECT_FALSE(otherRef);
    EXPECT_EQ(Loaded(), std::vector<std::string>{std::string(OwnSceneOf("DestroyAndLoad"))});
}

}  // namespace
}  // namespace game::testing
