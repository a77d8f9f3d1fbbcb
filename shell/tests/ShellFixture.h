#pragma once
// What the shell's tests share: a clean stand-in, scene objects that report their switches in
// order, a sound object, and frame-by-frame stepping of simulated time.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/device/Screen.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "shell/flow/FadeScreen.h"

namespace game::testing {

// Writes "<object> on" / "<object> off" into the shared log when its object is switched.
struct SwitchRecorder : engine::MonoBehaviour {
    static inline std::vector<std::string> log;
    // Seen at every switch: the fader's opacity at that moment.
    static inline std::vector<float> alphaAtSwitch;
    void OnEnable() override { record(" on"); }
    void OnDisable() override { record(" off"); }

private:
    void record(const char* what) {
        log.push_back(gameObject()->name() + what);
        alphaAtSwitch.push_back(FadeScreen::Alpha);
    }
};

class ShellTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        SwitchRecorder::log.clear();
        SwitchRecorder::alphaAtSwitch.clear();
    }

    // A clean stand-in within a test, the preference store kept in this test's folder.
    void Reset() {
        engine::Runtime::reset();
        if (!dataFolder().empty()) engine::PlayerPrefs::setDataFolder(dataFolder());
        SwitchRecorder::log.clear();
        SwitchRecorder::alphaAtSwitch.clear();
    }

    // A scene object whose switches are recorded.
    static engine::GameObject* Recorded(const std::string& name, bool active) {
        engine::GameObject* go = engine::GameObject::Create(name);
        go->AddComponent<SwitchRecorder>();
        go->SetActive(active);
        return go;
    }
    // Objects "1" ... "n", each on or off as `states` says ('1' on).
    static std::vector<engine::Ref<engine::GameObject>> Objects(const std::string& states,
                                                                const std::string& prefix = "") {
        std::vector<engine::Ref<engine::GameObject>> list;
        for (std::size_t i = 0; i < states.size(); ++i)
            list.emplace_back(Recorded(prefix + std::to_string(i + 1), states[i] == '1'));
        // What follows is the test's: the set-up's own switches are not.
        SwitchRecorder::log.clear();
        SwitchRecorder::alphaAtSwitch.clear();
        return list;
    }
    // '1' for each object that is on, '0' for each that is off, 'x' for a destroyed one.
    static std::string States(const std::vector<engine::Ref<engine::GameObject>>& objects) {
        std::string states;
        for (const auto& o : objects) states += !o ? 'x' : (o->activeSelf() ? '1' : '0');
        return states;
    }
    static engine::GameObject* SoundObject() {
        engine::GameObject* go = engine::GameObject::Create("Sound");
        go->AddComponent<engine::AudioSource>();
        return go;
    }
    static engine::AudioClip* Click() { return engine::AudioClip::Create("click", 0.2f); }

    // Frames of `delta` seconds until `seconds` have passed.
    static void RunFor(float seconds, float delta) {
        engine::Runtime::setFrameDelta(delta);
        const int frames = static_cast<int>(seconds / delta + 0.5f);
        engine::Runtime::step(frames);
    }
};

// A shell test drawing offscreen at Width x Height on the software rasteriser; skipped, with the
// reason, where no OpenGL context can be had.
template <class Base, int Width, int Height>
class OffscreenTest : public Base {
protected:
    void SetUp() override {
        Base::SetUp();
        if (!engine::gl::Rendering::EnableOffscreen())
            GTEST_SKIP() << "no offscreen OpenGL: " << engine::gl::Rendering::whyOff();
        engine::Screen::SetResolution(Width, Height, false);
    }
    void TearDown() override {
        engine::gl::Rendering::Disable();
        Base::TearDown();
    }
};

}  // namespace game::testing
