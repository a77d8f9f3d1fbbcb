#pragma once
// The flow's tests: every scene the loaders name is in the build, and each load that takes effect
// is noted with its name and the game time it came at.

#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "shell/flow/SceneLabels.h"
#include "shell/tests/ShellFixture.h"

namespace game::testing {

struct SceneLoad {
    std::string scene;
    float time;
};

class FlowTest : public ShellTest {
protected:
    static inline std::vector<SceneLoad> loads;

    void SetUp() override {
        ShellTest::SetUp();
        RegisterScenes();
    }

    static void RegisterScenes() {
        loads.clear();
        for (const SceneLabelName& entry : kSceneLabels) Register(entry.scene);
        for (const OwnScene& entry : kOwnScenes) Register(entry.scene);
    }
    static void Register(std::string_view scene) {
        const std::string name(scene);
        engine::SceneManager::RegisterScene(name, [name] { loads.push_back({name, engine::Time::time()}); });
    }
    static std::vector<std::string> Loaded() {
        std::vector<std::string> names;
        for (const SceneLoad& load : loads) names.push_back(load.scene);
        return names;
    }
    static std::vector<std::string> Names(std::initializer_list<SceneLabel> labels) {
        std::vector<std::string> names;
        for (SceneLabel label : labels) names.emplace_back(SceneNameOf(label));
        return names;
    }
};

}  // namespace game::testing
