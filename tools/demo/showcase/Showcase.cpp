/*
 * Plays families of demo scenes one after another and turns the outcome into an exit status. Each
 * family starts on a reset runtime, registers its scenes to get build indexes, and has its scripts
 * run in play order while a listener records the levels that load. Family tallies add up into the
 * run's totals. Errors are counted from the log's single list, which spans the whole run, so a
 * family or scene finds its own by comparing sizes before and after. The pacing hooks and the stop
 * flag are static in ShowcaseScript, installed before the first family and cleared after the last.
 */
#include "tools/demo/showcase/Showcase.h"

#include "effects/lightning/LightningBolt.h"
#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/input/InputInjection.h"
#include "engine/log/Debug.h"
#include "engine/math/SystemRandom.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "player/input/fp_InputManager.h"
#include "tools/demo/DemoLog.h"
#include "tools/demo/showcase/ShowcaseScript.h"

namespace demo::showcase {

namespace {

// `scenes` counts the scenes begun, less one that was cut short on request. `played` counts those
// that succeeded, so equal numbers mean that no scene failed.
struct Tally {
    int played = 0;
    int scenes = 0;
};

// The stand-in as a fresh process finds it, at the screen size the run draws at. The player's
// bindings live on a kept object: one made on the first lookup would go with its scene.
void FreshStandIn(int width, int height) {
    // The reset comes first so that the settings below land on the fresh runtime and are there
    // before the first scene is built.
    engine::Runtime::reset();
    engine::Debug::setConsoleEnabled(false);  // the demo's log reports what the engine logs
    engine::Screen::SetResolution(width, height, false);
    // Bolts take a seed of their own: fixed, so that two runs draw alike.
    effects::LightningState::SetSeedSource([] { return 1234; });
    engine::SystemRandom::SetSeedSource([] { return 1234; });  // the shake noise's generator
    fp::fp_InputManager::AddEngineLookAxes();
    engine::GameObject* kept = engine::GameObject::Create("Input Bindings");
    engine::Object::DontDestroyOnLoad(kept);
    auto* input = kept->AddComponent<fp::fp_InputManager>();
    fp::fp_InputManager::setInstance(input);
    input->SetupDefaults();
    input->AddButton("ToggleView", engine::KeyCode::V);
    input->UpdateDictionaries();
}

// Runs one family on a runtime that FreshStandIn has just prepared. The returned tally covers this
// family only.
Tally PlayFamily(const ShowcaseFamily& family, const ShowcaseOptions& options, DemoLog& log) {
    const std::size_t errorsBefore = log.errors().size();
    std::string list;
    for (const ShowcaseScene& scene : family.scenes) {
        const int index = engine::SceneManager::RegisterScene(scene.name, scene.build);
        list += Format("%s%d \"%s\"", list.empty() ? "" : ", ", index, scene.name.c_str());
    }
    log.Line("");
    log.Line("showcase family \"" + family.name + "\": build list " + list);
    std::string levels;
    const int loaded = engine::SceneManager::sceneLoaded().AddListener([&](engine::Scene scene, engine::LoadSceneMode) {
        log.Event(Format("level \"%s\" loaded (build index %d)", scene.name().c_str(), scene.buildIndex()));
        levels += (levels.empty() ? "" : " > ") + scene.name();
    });

    ShowcaseScript script(log, options.snapshots);
    Tally tally;
    // A copy, because an empty order is filled in as 0, 1, 2 and so on. Entries are positions in
    // `family.scenes` and must lie within it.
    std::vector<int> order = family.playOrder;
    if (order.empty())
        for (int i = 0; i < static_cast<int>(family.scenes.size()); ++i) order.push_back(i);
    std::string failed;
    for (const int index : order) {
        if (ShowcaseScript::stopped()) break;
        const ShowcaseScene& scene = family.scenes[static_cast<std::size_t>(index)];
        ++tally.scenes;
        log.Event("scene \"" + scene.name + "\" plays");
        const std::size_t errors = log.errors().size();
        // A script that returns true still fails its scene if an error was logged meanwhile. An
        // error in the release step below comes too late for `ok`, but it still fails the run
        // through the error list.
        const bool ok = scene.play(script) && log.errors().size() == errors;
        engine::InputInjection::ReleaseAll();
        ShowcaseScript::Step();  // nothing held reaches the next scene
        // With three scenes begun and a stop during the third, the tally ends at 2 of 2, so the
        // stop alone does not fail the run. A scene that logged an error before the stop is not
        // excused here.
        if (ShowcaseScript::stopped() && log.errors().size() == errors) {
            --tally.scenes;  // cut short on request: neither played nor failed
            log.Event("scene \"" + scene.name + "\" stopped, as asked");
        } else if (ok) {
            ++tally.played;
            log.Event("scene \"" + scene.name + "\" played");
        } else {
            failed += (failed.empty() ? "" : ", ") + scene.name;
            log.Event("scene \"" + scene.name + "\" did not play to its end");
        }
    }
    // The listener holds references to locals of this function, so it has to go before they do.
    engine::SceneManager::sceneLoaded().RemoveListener(loaded);

    log.Line("");
    log.Line("summary of \"" + family.name + "\":");
    log.Line(Format("  scenes played: %d of %d", tally.played, tally.scenes));
    if (!failed.empty()) log.Line("  not played to the end: " + failed);
    log.Line("  levels: " + levels);
    log.Line(Format("  frames: %d, errors: %zu", engine::Time::frameCount(), log.errors().size() - errorsBefore));
    return tally;
}

}  // namespace

int Showcase::Run(const ShowcaseOptions& options, DemoLog& log) {
    return Play({UtilityDemoScenes(), FractureDemos(), CourtyardScenes()}, options, log);
}

int Showcase::Play(const std::vector<ShowcaseFamily>& families, const ShowcaseOptions& options, DemoLog& log) {
    // Read before the first reset and handed to each one, so that every family draws at the size
    // the run began with.
    const int width = engine::Screen::width();
    const int height = engine::Screen::height();
    log.Line("showcase: the demo scenes, played by scripted input at 60 frames per second");
    // Only the named frames are read: the rest need not be drawn.
    const engine::gl::Rendering::DrawOnDemandScope onDemand(!options.snapshots.empty());
    // Also clears the stop flag, so it must run before the loop first asks `stopped()`.
    ShowcaseScript::SetPace(options.onFrame, options.stopRequested);
    Tally all;
    std::size_t played = 0;
    for (const ShowcaseFamily& family : families) {
        if (ShowcaseScript::stopped()) break;
        ++played;
        FreshStandIn(width, height);
        const Tally tally = PlayFamily(family, options, log);
        all.played += tally.played;
        all.scenes += tally.scenes;
    }
    log.Line("");
    log.Line("showcase summary:");
    log.Line(Format("  families: %zu, scenes played: %d of %d", played, all.played, all.scenes));
    log.Line(Format("  errors: %zu", log.errors().size()));
    // Read before the hooks are cleared, since SetPace resets the flag too.
    const bool stopped = ShowcaseScript::stopped();
    ShowcaseScript::SetPace(nullptr, nullptr);
    // Zero of zero counts as passed: a run stopped before its first family returns 0 if nothing
    // was logged as an error.
    const bool passed = all.played == all.scenes && log.errors().empty();
    if (!passed) log.Line("showcase: failed");
    else if (stopped) log.Line("showcase: stopped as asked, every scene before played");
    else log.Line("  completed: every scene played");
    return passed ? 0 : 1;
}

}  // namespace demo::showcase
