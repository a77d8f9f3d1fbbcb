#pragma once
// Keeps spawned game objects for reuse: per prefab name, a list of available (inactive) copies
// and a list of spawned ones, oldest first. Pools grow one copy at a time up to MaxAmount and
// then recycle the oldest spawned copy; CustomPrefabs are preloaded at start and never grow.
// Nothing calls it directly: fp_Utility::Instantiate and fp_Utility::Destroy send the global
// events kInstantiateEvent and kDestroyEvent, which an enabled pool manager answers.
//
// Pools are keyed by name: every copy takes its prefab's name, so a copy finds its prefab's pool.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/reflection/Delegate.h"

namespace fp {

class fp_PoolManager : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_PoolManager, engine::MonoBehaviour>& c);

    // (object prefab, position, rotation) -> object; and (object, delay).
    static constexpr std::string_view kInstantiateEvent = "PoolInstantiate";
    static constexpr std::string_view kDestroyEvent = "PoolDestroy";
    // The engine's suffix of copies.
    static constexpr std::string_view kCloneSuffix = "(Clone)";

    struct CustomPooledObject {
        engine::Ref<engine::GameObject> Prefab;
        int Buffer = 15;  // copies preloaded
    };

    using ObjectLists = std::map<std::string, std::vector<engine::Ref<engine::GameObject>>, std::less<>>;

    int MaxAmount = 25;
    bool PoolOnDestroy = true;
    std::vector<engine::Ref<engine::GameObject>> IgnoredPrefabs;
    std::vector<CustomPooledObject> CustomPrefabs;
    engine::Ref<engine::Transform> PoolRoot;
    ObjectLists AvailableObjects;
    ObjectLists SpawnedObjects;

    // The pool manager that woke last; null once it is destroyed.
    static fp_PoolManager* Instance();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

    // Makes `amount` inactive copies of the prefab under PoolRoot, named like it.
    virtual void AddObjects(engine::GameObject* prefab, int amount, engine::Vector3 position,
                            engine::Quaternion rotation);
    // A pooled copy at the position, active; a plain engine copy for an ignored prefab, for an
    // object that is not a game object, and for a pool that can neither grow nor recycle.
    virtual engine::Object* Spawn(engine::Object* prefab, engine::Vector3 position, engine::Quaternion rotation);
    // Puts a copy back (after `delay` seconds, through the timer). An object the pool did not
    // hand out is adopted into its pool while that may grow, and destroyed otherwise; the pool's
    // own object and its ancestors are always destroyed through the engine.
    virtual void Despawn(engine::Object* obj, float delay);

private:
    bool IsIgnored(const std::string& name) const;
    // The object is this pool's own object or one of its ancestors.
    bool HoldsPool(const engine::GameObject* object) const;
    bool IsCustom(const std::string& name) const;
    bool MayGrow(const std::string& name) const;
    void Adopt(engine::GameObject* obj);
    static engine::Object* PlainCopy(engine::Object* prefab, engine::Vector3 position, engine::Quaternion rotation);

    engine::Delegate<engine::Object*(engine::Object*, engine::Vector3, engine::Quaternion)> spawnCallback_;
    engine::Delegate<void(engine::Object*, float)> despawnCallback_;
    bool registered_ = false;
};

}  // namespace fp
