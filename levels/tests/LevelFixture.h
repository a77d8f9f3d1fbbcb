/*
 * Builds named scene objects for tests through static helpers that can be chained, since each
 * returns the object or component it made. The pointers are plain and nothing here frees them.
 * Including this header also brings in LevelTrace, which tests use to record what those objects
 * do.
 */
#pragma once
// Scene pieces the level-script tests build on: plain objects, cameras, clips of a given length.

#include <string>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/testing/EngineTest.h"
#include "levels/tests/LevelTrace.h"

namespace game::testing {

class LevelTest : public engine::testing::EngineTest {
public:
    static engine::GameObject* Make(const std::string& name, bool active = true) {
        engine::GameObject* go = engine::GameObject::Create(name);
        // The active flag is set before the caller adds components, so those of an object made
        // inactive are added while it is inactive.
        go->SetActive(active);
        return go;
    }
    static engine::Camera* CameraObject(const std::string& name, bool enabled = true) {
        auto* camera = Make(name)->AddComponent<engine::Camera>();
        // Switches off only the component; the camera's object stays active.
        camera->setEnabled(enabled);
        return camera;
    }
    // An object that plays sounds and clips.
    static engine::GameObject* Speaker(const std::string& name) {
        engine::GameObject* go = Make(name);
        go->AddComponent<engine::AudioSource>();
        go->AddComponent<engine::Animation>();
        return go;
    }
    static engine::AudioClip* Sound(const std::string& name, float seconds) {
        return engine::AudioClip::Create(name, seconds);
    }
    static engine::AnimationClip* Clip(const std::string& name, float seconds) {
        return engine::AnimationClip::Create(name, seconds);
    }
};

}  // namespace game::testing
