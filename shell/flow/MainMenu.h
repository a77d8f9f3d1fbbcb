#pragma once
// The main menu's components: continue a saved game, start a new one, and two scene loaders.
// The saved text is opaque here: Continue hands it unchanged to the dialogue engine's level
// manager or save service, which run it only in their sandbox; a text they refuse changes
// nothing (they log why).

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"
#include "shell/settings/PreferenceKeys.h"

namespace game {

// Members 1 to 3: 1 asks for a full collection at start; 1 and 3 log the text before loading;
// 3 reads the second save key.
class ContinueGame : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ContinueGame, engine::MonoBehaviour>& c);

    int Member = 1;
    std::string SaveKey{PreferenceKeys::SavedGame};
    bool LoadOnStart = false;

    // Sets the member and its default key.
    void SetMember(int member);
    void Start() override;
    void Continue();
};

// Member 2 also deletes the item tally before loading.
class NewGame : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<NewGame, engine::MonoBehaviour>& c);

    int Member = 1;
    std::string FirstScene;
    float StartDelay = 0.0f;

    void StartNewGame();
    engine::IEnumerator Run();
};

class SceneButton : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SceneButton, engine::MonoBehaviour>& c);
    std::string SceneName;
    void Load();
};

class StartSceneLoader : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<StartSceneLoader, engine::MonoBehaviour>& c);
    std::string SceneName;
    void Start() override;

private:
    engine::IEnumerator Run();
};

}  // namespace game
