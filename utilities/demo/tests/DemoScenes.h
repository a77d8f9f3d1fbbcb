#pragma once
// The demo scenes built in code for the walkthrough tests: build index 0 the feature tour, 1 the
// physics tour, 2 the free play. Each has a floor and the player: a first-person hub, a
// character controller, the first-person controller, input and camera (with the weapon camera
// below it), five first-person weapons and the weapon handler. The controller, camera and input
// carry the freeze state with a preset, the controller also the run state.

#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/TextAsset.h"
#include "engine/testing/EngineTest.h"
#include "engine/render/Texture2D.h"
#include "utilities/demo/DemoPlayerControl.h"

namespace utilities::testing {

inline constexpr int kFeatureScene = 0;
inline constexpr int kPhysicsScene = 1;
inline constexpr int kFreePlayScene = 2;

// Textures, clips and presets shared by the scenes; made once per test.
struct DemoAssets {
    engine::Texture2D* arrow = nullptr;
    engine::Texture2D* panel = nullptr;
    engine::Texture2D* tab = nullptr;
    engine::AudioClip* thud = nullptr;
    engine::AudioClip* quake = nullptr;
    engine::AudioClip* blast = nullptr;
    engine::AudioClip* landing = nullptr;
    engine::TextAsset* cameraPreset = nullptr;
    engine::TextAsset* inputPreset = nullptr;
    engine::TextAsset* controllerPreset = nullptr;
    engine::TextAsset* weaponPreset = nullptr;
};

class DemoTest : public engine::testing::EngineTest {
protected:
    void SetUp() override;

    // Loads the scene and runs until its walkthrough has started.
    static void Load(int buildIndex);
    static int ActiveBuildIndex();
    // The player's remote of the scene's walkthrough.
    static DemoPlayerControl* Demo();
    // Fades to the page and runs until it has shown its first frame.
    static void GoToPage(int page);
    static void Steps(int n) { engine::Runtime::step(n); }
    static void Run(float seconds) { engine::Runtime::runFor(seconds); }
    // Clicks the header's next or previous arrow.
    static void ClickNextArrow();
    static void ClickPreviousArrow();

    static engine::GameObject* BuildPlayer(engine::Vector3 at);
    static DemoAssets& Assets();
};

}  // namespace utilities::testing
