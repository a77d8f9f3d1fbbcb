/*
 * Carries out scene loads and unloads as queued requests, one after another, at the end of a
 * frame. Public calls check their arguments and append a Request; ProcessRequests later takes
 * requests from the front, counts down loading frames, then calls Activate or Unload and completes
 * the operation. Everything is kept in one State, which a reset replaces, while the world holds
 * the objects and the active scene handle. Listeners and scene builders run in the middle of this
 * work and may call back in, so requests and lists are copied before such calls.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <deque>
#include <exception>
#include <stdexcept>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

constexpr int kUntitledScene = 1;  // the world's first scene handle
const std::string kDontDestroyOnLoadName = "DontDestroyOnLoad";

// Kept after the scene is unloaded, with `loaded` turned false, so an old handle can still give
// its name and build index.
struct SceneInfo {
    int handle;
    std::string name;
    int buildIndex;
    bool loaded;
};

struct BuildEntry {
    std::string name;
    SceneManager::SceneBuilder build;
};

// Serves both kinds of request: a nonzero unloadHandle marks an unload, and the load fields are
// then not read.
struct Request {
    std::shared_ptr<AsyncOperation> operation;
    int buildIndex = -1;  // a load: the scene to build
    LoadSceneMode mode = LoadSceneMode::Single;
    int unloadHandle = 0;  // an unload: the scene to take down
    int framesLeft = 0;    // loading frames still to go
    // The count framesLeft started from, kept as the divisor for progress.
    int frames = 0;
};

// The initial values describe a fresh run: one untitled scene, loaded, with build index -1.
// ResetScenes relies on them.
struct State {
    std::vector<BuildEntry> build;
    std::vector<SceneInfo> scenes{{kUntitledScene, "", -1, true}};  // every scene of this run
    std::vector<int> loaded{kUntitledScene};                        // handles, in load order
    int nextHandle = kUntitledScene + 1;
    std::deque<Request> queue;
    int asyncLoadFrames = 2;
    SceneEvent<Scene, LoadSceneMode> sceneLoaded;
    SceneEvent<Scene> sceneUnloaded;
    SceneEvent<Scene, Scene> activeSceneChanged;
};

State& state() {
    static State s;
    return s;
}

void ProcessRequests();

// Assigns into the same object, so references to the state or its events stay valid, but build
// list, queue and listeners are dropped and new handles start again at 2.
void ResetScenes() { state() = State(); }

void EnsureHooks() {
    // Kept apart from State on purpose of lifetime: a reset must not clear it, or the hooks would
    // be added twice.
    static bool registered = false;
    if (registered) return;
    registered = true;
    detail::FrameHooks::AddReset(&ResetScenes);
    // After the end-of-frame waits, before deferred destruction.
    detail::FrameHooks::Add(detail::FramePhase::EndOfFrame, &ProcessRequests, 50);
}

// The pointer goes into a vector that Activate appends to, so use it at once and do not keep it.
// Null for an unknown handle.
SceneInfo* FindInfo(int handle) {
    for (SceneInfo& info : state().scenes)
        if (info.handle == handle) return &info;
    return nullptr;
}

bool IsLoadedHandle(int handle) {
    const auto& loaded = state().loaded;
    return std::find(loaded.begin(), loaded.end(), handle) != loaded.end();
}

// The position in the build list is the build index; -1 when the name is not there.
int FindBuildIndex(std::string_view name) {
    const auto& build = state().build;
    for (std::size_t i = 0; i < build.size(); ++i)
        if (build[i].name == name) return static_cast<int>(i);
    return -1;
}

std::vector<GameObject*> RootsOf(int handle) {
    std::vector<GameObject*> out;
    for (GameObject* go : detail::World::get().roots())
        if (!go->isDestroyed() && go->sceneHandle() == handle) out.push_back(go);
    return out;
}

void DestroySceneObjects(int handle) {
    // OnDestroy handlers may create objects in the dying scene; a few passes take those too.
    for (int pass = 0; pass < 4; ++pass) {
        // Collected anew on each pass, which is how objects made during the pass before are found.
        const std::vector<GameObject*> roots = RootsOf(handle);
        if (roots.empty()) return;
        // Destroying one root can run code that destroys another, so each is held by Ref and
        // looked up just before use.
        std::vector<Ref<GameObject>> refs(roots.begin(), roots.end());
        for (const Ref<GameObject>& root : refs)
            if (GameObject* go = root.get()) Object::DestroyImmediate(go);
    }
    if (!RootsOf(handle).empty())
        Debug::LogWarning("Some objects were not cleaned up when closing the scene (they kept creating objects).");
}

void MarkUnloaded(int handle) {
    State& s = state();
    // Only the loaded list loses the handle; the record in `scenes` remains.
    std::erase(s.loaded, handle);
    if (SceneInfo* info = FindInfo(handle)) info->loaded = false;
}

void SendLevelWasLoaded(int buildIndex) {
    // Receivers are gathered before any is called, because a handler may create or destroy objects
    // and so change what is being walked.
    std::vector<Ref<MonoBehaviour>> receivers;
    for (GameObject* go : detail::World::get().gameObjects()) {
        if (go->isDestroyed() || !go->activeInHierarchy()) continue;
        for (MonoBehaviour* b : go->GetComponents<MonoBehaviour>()) receivers.emplace_back(b);
    }
    for (const Ref<MonoBehaviour>& ref : receivers) {
        MonoBehaviour* b = ref.get();
        // Checked again here, as an earlier handler may have destroyed or disabled this one.
        if (!b || !b->isActiveAndEnabled()) continue;
        detail::World::call(b, [b, buildIndex] { b->OnLevelWasLoaded(buildIndex); });
    }
    detail::messageNotHandled = false;  // the default bodies only say they did nothing
}

void Build(const Request& request) {
    // A copy, since the builder may register scenes and so move the build list or replace its own
    // entry while it runs.
    const BuildEntry entry = state().build[static_cast<std::size_t>(request.buildIndex)];
    if (!entry.build) return;
    detail::World& world = detail::World::get();
    // Must be paired with endDeferredWake below. The catch between them keeps a throwing builder
    // from skipping it; what was built up to then stays in the scene.
    world.beginDeferredWake();
    try {
        entry.build();
    } catch (...) {
        Debug::LogException(std::current_exception());
    }
    world.endDeferredWake();
}

// Swaps in the new scene in a fixed order: old scenes go first, then the new one is recorded, made
// active, built and announced. Listeners of sceneLoaded therefore see a scene that is already
// built.
void Activate(const Request& request) {
    State& s = state();
    detail::World& world = detail::World::get();
    const int handle = s.nextHandle++;
    const std::string name = s.build[static_cast<std::size_t>(request.buildIndex)].name;
    // Read before anything is destroyed; it serves as the "previous" argument of the event and,
    // for an additive load, as the scene to return to.
    const Scene previousActive(world.activeScene());

    if (request.mode == LoadSceneMode::Single) {
        // A copy, because MarkUnloaded erases from s.loaded inside the loop.
        const std::vector<int> old = s.loaded;
        for (int h : old) {
            DestroySceneObjects(h);
            MarkUnloaded(h);
            s.sceneUnloaded.Invoke(Scene(h));
        }
    }
    // Recorded before the build, so a builder that asks for its scene by name or handle finds it
    // loaded.
    s.scenes.push_back({handle, name, request.buildIndex, true});
    s.loaded.push_back(handle);

    // Active during the build in both modes, so GetActiveScene answers the new scene from within
    // the builder.
    world.setActiveScene(handle);
    Build(request);
    if (request.mode == LoadSceneMode::Single) {
        Time::LevelLoaded();
        SendLevelWasLoaded(request.buildIndex);
        s.sceneLoaded.Invoke(Scene(handle), request.mode);
        // The previous scene has been unloaded by now: its handle still gives a name, but isLoaded
        // is false.
        s.activeSceneChanged.Invoke(previousActive, Scene(handle));
    } else {
        // An additive scene does not become the active one.
        if (IsLoadedHandle(previousActive.handle())) world.setActiveScene(previousActive.handle());
        s.sceneLoaded.Invoke(Scene(handle), request.mode);
    }
}

void Unload(const Request& request) {
    State& s = state();
    detail::World& world = detail::World::get();
    const int handle = request.unloadHandle;
    // The scene was loaded when the unload was asked for, but a single-mode load ahead in the
    // queue may have removed it. The caller still completes the operation.
    if (!IsLoadedHandle(handle)) return;
    DestroySceneObjects(handle);
    MarkUnloaded(handle);
    // If the active scene went away, the one loaded longest takes over, and this change is
    // announced before the unload itself.
    if (world.activeScene() == handle && !s.loaded.empty()) {
        world.setActiveScene(s.loaded.front());
        s.activeSceneChanged.Invoke(Scene(handle), Scene(s.loaded.front()));
    }
    s.sceneUnloaded.Invoke(Scene(handle));
}

void ProcessRequests() {
    State& s = state();
    // Requests made while these are carried out (by a scene's builder or a listener) wait for the next frame.
    std::size_t budget = s.queue.size();
    // The budget is the queue length at the start of the pass. With two requests waiting and a
    // listener adding a third, the loop ends after two.
    while (!s.queue.empty() && budget-- > 0) {
        Request& head = s.queue.front();
        if (head.unloadHandle != 0) {
            const std::shared_ptr<AsyncOperation> operation = head.operation;
            // `head` refers into the queue and dies with pop_front, so the request is copied. It
            // is popped before it runs so that it is not met again.
            const Request request = head;
            s.queue.pop_front();
            Unload(request);
            operation->Complete();
            continue;
        }
        // With two frames the first pass sets progress to 0.9 * 1 / 2 = 0.45 and stops; the second
        // reaches 0.9 and may go on to activate. With zero frames this block is skipped, so the
        // division never sees zero.
        if (head.framesLeft > 0) {
            --head.framesLeft;
            head.operation->setProgress(0.9f * static_cast<float>(head.frames - head.framesLeft) /
                                        static_cast<float>(head.frames));
            if (head.framesLeft > 0) return;  // still loading; later requests wait behind it
        }
        head.operation->setProgress(0.9f);
        // The load stays at the front with progress 0.9 until activation is allowed, and requests
        // behind it, unloads included, wait as well.
        if (!head.operation->allowSceneActivation()) return;
        const std::shared_ptr<AsyncOperation> operation = head.operation;
        const Request request = head;
        s.queue.pop_front();
        Activate(request);
        // Completed last, so its listeners find the scene active as Activate left it and
        // sceneLoaded already sent.
        operation->Complete();
    }
}

std::shared_ptr<AsyncOperation> QueueLoad(int buildIndex, LoadSceneMode mode, int frames) {
    EnsureHooks();
    Request request;
    request.operation = std::make_shared<AsyncOperation>();
    request.buildIndex = buildIndex;
    request.mode = mode;
    // A negative count is taken as zero.
    request.framesLeft = request.frames = std::max(frames, 0);
    // The queue gets a copy of the request, but both share the operation that the caller is given.
    state().queue.push_back(request);
    return request.operation;
}

int ResolveName(std::string_view name) {
    const int index = FindBuildIndex(name);
    if (index < 0)
        Debug::LogError("Scene '" + std::string(name) +
                        "' couldn't be loaded because it has not been added to the build settings.");
    return index;
}

// Gives the index back when it is in range and -1 otherwise, the same failure value as
// ResolveName.
int ResolveIndex(int buildIndex) {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(state().build.size())) {
        Debug::LogError("Cannot load scene: invalid build index " + std::to_string(buildIndex) + " (the build has " +
                        std::to_string(state().build.size()) + " scenes).");
        return -1;
    }
    return buildIndex;
}

std::shared_ptr<AsyncOperation> QueueUnload(int handle, const std::string& what) {
    EnsureHooks();
    State& s = state();
    // Handle 0 is the default Scene, which the lookups by name and build index answer when nothing
    // matches, so a failed lookup ends here.
    if (handle == 0 || !IsLoadedHandle(handle)) {
        Debug::LogError("Scene to unload is invalid or not loaded: " + what + ".");
        return nullptr;
    }
    // Counting unloads already asked for, so that two requests cannot empty the world.
    int remaining = static_cast<int>(s.loaded.size());
    // With three scenes loaded, the first two unloads pass (3, then 2 remaining) and a further one
    // sees 1 and is refused. Loads still in the queue are not counted.
    for (const Request& r : s.queue)
        if (r.unloadHandle != 0) --remaining;
    if (remaining <= 1) {
        Debug::LogError("Unloading the last loaded scene (" + what + ") is not supported. Load another scene instead.");
        return nullptr;
    }
    Request request;
    request.operation = std::make_shared<AsyncOperation>();
    request.unloadHandle = handle;
    s.queue.push_back(request);
    return request.operation;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Scene

bool Scene::IsValid() const {
    // The persistent scene has no record of its own and is tested by handle. For others a record
    // is enough, so an unloaded scene stays valid.
    return handle_ == detail::kDontDestroyOnLoadScene || (handle_ != 0 && FindInfo(handle_) != nullptr);
}

std::string Scene::name() const {
    if (handle_ == detail::kDontDestroyOnLoadScene) return kDontDestroyOnLoadName;
    const SceneInfo* info = FindInfo(handle_);
    return info ? info->name : std::string();
}

int Scene::buildIndex() const {
    const SceneInfo* info = handle_ == detail::kDontDestroyOnLoadScene ? nullptr : FindInfo(handle_);
    return info ? info->buildIndex : -1;
}

bool Scene::isLoaded() const { return handle_ == detail::kDontDestroyOnLoadScene || IsLoadedHandle(handle_); }

std::vector<GameObject*> Scene::GetRootGameObjects() const {
    if (!isLoaded()) return {};
    return RootsOf(handle_);
}

int Scene::rootCount() const { return static_cast<int>(GetRootGameObjects().size()); }

// ---------------------------------------------------------------------------------------------
// SceneManager

int SceneManager::RegisterScene(std::string name, SceneBuilder build) {
    EnsureHooks();
    State& s = state();
    const int existing = FindBuildIndex(name);
    // A known name keeps its build index and only gets the new builder. Requests already queued
    // hold the index, so they use the new builder too.
    if (existing >= 0) {
        s.build[static_cast<std::size_t>(existing)].build = std::move(build);
        return existing;
    }
    s.build.push_back({std::move(name), std::move(build)});
    return static_cast<int>(s.build.size()) - 1;
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(state().build.size()); }

std::string SceneManager::GetSceneNameByBuildIndex(int buildIndex) {
    const auto& build = state().build;
    if (buildIndex < 0 || buildIndex >= static_cast<int>(build.size())) return {};
    return build[static_cast<std::size_t>(buildIndex)].name;
}

void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    const int index = ResolveName(name);
    // Zero loading frames still means the queue: the scene changes when requests are processed,
    // not before this call returns.
    if (index >= 0) QueueLoad(index, mode, 0);
}

void SceneManager::LoadScene(int buildIndex, LoadSceneMode mode) {
    const int index = ResolveIndex(buildIndex);
    if (index >= 0) QueueLoad(index, mode, 0);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const int index = ResolveName(name);
    // The frame count is read now, so a later setAsyncLoadFrames does not alter this load. An
    // unknown name gives null.
    return index >= 0 ? QueueLoad(index, mode, state().asyncLoadFrames) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex, LoadSceneMode mode) {
    const int index = ResolveIndex(buildIndex);
    return index >= 0 ? QueueLoad(index, mode, state().asyncLoadFrames) : nullptr;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(const Scene& scene) {
    return QueueUnload(scene.handle(), "'" + scene.name() + "'");
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    return QueueUnload(GetSceneByName(name).handle(), "'" + std::string(name) + "'");
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(int buildIndex) {
    return QueueUnload(GetSceneByBuildIndex(buildIndex).handle(), "build index " + std::to_string(buildIndex));
}

Scene SceneManager::GetActiveScene() { return Scene(detail::World::get().activeScene()); }

bool SceneManager::SetActiveScene(const Scene& scene) {
    EnsureHooks();
    if (!IsLoadedHandle(scene.handle())) {
        Debug::LogError("SceneManager.SetActiveScene failed: the scene '" + scene.name() + "' is not loaded.");
        return false;
    }
    detail::World& world = detail::World::get();
    const Scene previous(world.activeScene());
    // Choosing the scene that is already active succeeds without an event.
    if (previous == scene) return true;
    world.setActiveScene(scene.handle());
    state().activeSceneChanged.Invoke(previous, scene);
    return true;
}

int SceneManager::sceneCount() { return static_cast<int>(state().loaded.size()); }

// Indexes follow load order and shift down when an earlier scene is unloaded.
Scene SceneManager::GetSceneAt(int index) {
    const auto& loaded = state().loaded;
    if (index < 0 || index >= static_cast<int>(loaded.size()))
        throw std::out_of_range("SceneManager.GetSceneAt: index " + std::to_string(index) +
                                " is out of range (sceneCount " + std::to_string(loaded.size()) + ").");
    return Scene(loaded[static_cast<std::size_t>(index)]);
}

// When a scene was loaded twice additively, the copy loaded first is found. A scene still waiting
// in the queue is not.
Scene SceneManager::GetSceneByName(std::string_view name) {
    for (int handle : state().loaded)
        if (const SceneInfo* info = FindInfo(handle); info && info->name == name) return Scene(handle);
    return Scene();
}

Scene SceneManager::GetSceneByBuildIndex(int buildIndex) {
    // The untitled scene has build index -1; the test for a nonnegative index keeps a search for
    // -1 from finding it.
    for (int handle : state().loaded)
        if (const SceneInfo* info = FindInfo(handle); info && info->buildIndex == buildIndex && buildIndex >= 0)
            return Scene(handle);
    return Scene();
}

// Null, destroyed and prefab objects all give the invalid Scene.
Scene SceneManager::GetSceneOf(const GameObject* gameObject) {
    if (!gameObject || gameObject->isDestroyed()) return Scene();
    const int handle = gameObject->sceneHandle();
    return handle == detail::kAssetScene ? Scene() : Scene(handle);
}

// The reference stays usable across a reset, but listeners added before it are gone and must be
// added again.
SceneEvent<Scene, LoadSceneMode>& SceneManager::sceneLoaded() {
    EnsureHooks();
    return state().sceneLoaded;
}

SceneEvent<Scene>& SceneManager::sceneUnloaded() {
    EnsureHooks();
    return state().sceneUnloaded;
}

SceneEvent<Scene, Scene>& SceneManager::activeSceneChanged() {
    EnsureHooks();
    return state().activeSceneChanged;
}

int SceneManager::asyncLoadFrames() { return state().asyncLoadFrames; }

void SceneManager::setAsyncLoadFrames(int frames) {
    EnsureHooks();
    // Zero makes asynchronous loads ready for activation in the first pass that reaches them.
    state().asyncLoadFrames = std::max(frames, 0);
}

}  // namespace engine
