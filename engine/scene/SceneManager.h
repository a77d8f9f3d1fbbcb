#pragma once
// Scenes: registered by name as functions that build their objects (the build list; the order of
// registration gives the build indexes 0, 1, 2, ...), loaded single or additive, at once or over
// frames, and unloaded.
//
// Loads and unloads take effect at the end of the frame in which they were asked for (an
// asynchronous load after its loading frames, and only once its activation is allowed), one after
// another in the order asked. A single load destroys every object of the loaded scenes (those kept
// with DontDestroyOnLoad stay), builds the new scene and makes it the active one, restarts
// Time.timeSinceLevelLoad, sends OnLevelWasLoaded(build index) to every active and enabled
// behaviour (the kept ones included), then raises sceneLoaded and activeSceneChanged. An additive
// load keeps the loaded scenes and the active one and raises sceneLoaded only. The new objects'
// Start runs in the next frame.
//
// Before any load the stand-in has one untitled scene (name "", build index -1); objects created
// without a load belong to it.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneEvent.h"

namespace engine {

enum class LoadSceneMode { Single = 0, Additive = 1 };

class SceneManager {
public:
    // Builds a scene's objects (GameObject::Create and the like); runs with the scene active.
    using SceneBuilder = std::function<void()>;

    // Adds a scene to the build list and returns its build index. Registering a name again
    // replaces its builder and keeps its index.
    static int RegisterScene(std::string name, SceneBuilder build);
    static int sceneCountInBuildSettings();
    // The name of the scene at a build index, "" when there is none.
    static std::string GetSceneNameByBuildIndex(int buildIndex);

    // A scene that is not in the build list logs an error and loads nothing.
    static void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    static void LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // The operation, or null (with an error logged) for a scene not in the build list.
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(std::string_view name,
                                                          LoadSceneMode mode = LoadSceneMode::Single);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Null (with an error logged) for a scene that is not loaded or is the last loaded one.
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(const Scene& scene);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    static std::shared_ptr<AsyncOperation> UnloadSceneAsync(int buildIndex);

    static Scene GetActiveScene();
    // False (with an error logged) for a scene that is not loaded.
    static bool SetActiveScene(const Scene& scene);
    // Loaded scenes, in the order they were loaded.
    static int sceneCount();
    // Raises std::out_of_range for an index outside 0..sceneCount-1.
    static Scene GetSceneAt(int index);
    // A loaded scene, or an invalid one.
    static Scene GetSceneByName(std::string_view name);
    static Scene GetSceneByBuildIndex(int buildIndex);
    // The scene an object belongs to: its root's scene, the DontDestroyOnLoad scene for kept
    // objects, an invalid scene for assets (prefabs) and for none.
    static Scene GetSceneOf(const GameObject* gameObject);

    static SceneEvent<Scene, LoadSceneMode>& sceneLoaded();
    static SceneEvent<Scene>& sceneUnloaded();
    static SceneEvent<Scene, Scene>& activeSceneChanged();

    // Frames an asynchronous load spends loading before it can activate (default 2).
    static int asyncLoadFrames();
    static void setAsyncLoadFrames(int frames);
};

}  // namespace engine
