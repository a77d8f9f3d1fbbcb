#pragma once
// The engine's object world: owns every GameObject and asset, runs the life calls and the
// per-frame passes, and carries out destruction. Internal to the stand-in.

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/log/Debug.h"

namespace engine::detail {

// Scene handle of objects kept across scene loads.
inline constexpr int kDontDestroyOnLoadScene = -1;
// Scene handle of asset objects (prefabs): in no scene, never woken, found by no search.
inline constexpr int kAssetScene = -2;

class World {
public:
    static World& get();

    GameObject* create(std::string name);
    // A GameObject that is an asset, as a prefab is: it is in no scene, its components are
    // never woken and no search finds it; Instantiate makes live copies of it. Children
    // parented under it share that state.
    GameObject* createAsset(std::string name);
    void adoptAsset(std::unique_ptr<Object> asset);
    // While a scene is being built, the objects created wake only when the outermost scope
    // ends, all together, as the engine wakes a loaded scene: an Awake then finds every
    // object of its scene.
    void beginDeferredWake();
    void endDeferredWake();
    void registerBehaviour(MonoBehaviour* behaviour);
    void unregisterBehaviour(MonoBehaviour* behaviour) noexcept;
    void queueStart(MonoBehaviour* behaviour);

    // Activity: recompute the cached hierarchy flags below `root`, then raise the life calls
    // of every component whose state changed.
    void refreshTree(GameObject* root);
    void refreshComponent(Component* component);

    void destroy(Object* object, float delay);
    void destroyImmediate(Object* object);

    Object* instantiate(const Object* original, const Vector3* position, const Quaternion* rotation, Transform* parent,
                        bool worldPositionStays);

    // Per-frame passes.
    void runStarts();
    void fixedUpdate();
    void update();
    void lateUpdate();
    void endOfFrame();
    // The game clock that delayed destruction counts against; set by the loop each frame.
    void setGameTime(double time) noexcept { gameTime_ = time; }
    void applicationQuit();
    // To every enabled behaviour of an active object, as OnApplicationQuit goes.
    void applicationFocus(bool focused);
    void applicationPause(bool paused);

    // Destroys everything and empties every list.
    void clear();

    const std::vector<GameObject*>& roots() const noexcept { return roots_; }
    void addRoot(GameObject* go, int index = -1);
    void removeRoot(GameObject* go) noexcept;
    // Calls f on every living behaviour in creation order, allocating nothing; f must not
    // create behaviours.
    template <class F>
    void forEachBehaviour(F&& f) const {
        for (MonoBehaviour* b : behaviours_)
            if (b) f(b);
    }
    // Every living GameObject in creation order.
    std::vector<GameObject*> gameObjects() const;
    std::vector<Object*> assets() const;
    int activeScene() const noexcept { return activeScene_; }
    void setActiveScene(int handle) noexcept { activeScene_ = handle; }

    // Runs a message, logging what it throws as the engine does.
    template <class F>
    static void call(const Object* context, F&& message) {
        try {
            message();
        } catch (...) {
            // The context may have destroyed itself before throwing.
            Ref<const Object> alive(context);
            Debug::LogException(std::current_exception(), alive.get());
        }
    }

private:
    void destroyGameObject(GameObject* go);
    void destroyComponent(Component* component);
    void release(GameObject* go);
    // Original object (GameObject, Transform or component) to its copy.
    using CopyMap = std::unordered_map<const Object*, Object*>;
    GameObject* cloneTree(const GameObject* source, Transform* parent, CopyMap& copies);
    void remapReferences(const CopyMap& copies);
    void collect(GameObject* root, std::vector<GameObject*>& out) const;
    template <class Message>
    void runPass(Message message);
    template <class Message>
    void sendToEnabled(Message message);
    // The engine's start-up handlers, before the process's first behaviour wakes.
    void runStartups();

    std::vector<std::unique_ptr<GameObject>> objects_;  // creation order; null where released
    std::vector<std::unique_ptr<Object>> assets_;
    std::vector<GameObject*> roots_;
    std::vector<MonoBehaviour*> behaviours_;  // creation order; null where gone
    std::vector<Ref<MonoBehaviour>> pendingStart_;
    std::vector<Ref<Object>> destroyQueue_;
    struct Delayed {
        Ref<Object> object;
        double due;
    };
    std::vector<Delayed> delayed_;
    std::vector<Ref<GameObject>> deferred_;
    int deferDepth_ = 0;
    // A list has a hole that the end of the frame closes; most frames release nothing.
    bool holes_ = false;
    double gameTime_ = 0.0;
    int activeScene_ = 1;
    std::uint64_t nextOrder_ = 0;  // creation sequence of GameObjects
};

}  // namespace engine::detail
