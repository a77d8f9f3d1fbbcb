/*
 * Answers the global spawn and destroy events by handing out and taking back copies instead of
 * creating and destroying them. A pooled copy moves between two lists under its name: Spawn takes
 * from the front of the available list and appends to the spawned one, and Despawn does the
 * reverse. Awake must set PoolRoot before copies are made, since they are parented to it. Whatever
 * the pool will not handle goes straight to the engine's own Instantiate and Destroy.
 */
#include "framework/utility/fp_PoolManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Object.h"
#include "engine/log/Debug.h"
#include "engine/text/NumberFormat.h"
#include "framework/events/fp_GlobalEvent.h"
#include "framework/time/fp_Timer.h"
#include "framework/utility/fp_Utility.h"

namespace fp {

using engine::GameObject;
using engine::Quaternion;
using engine::Ref;
using engine::Vector3;

namespace {

engine::Ref<fp_PoolManager>& InstanceRef() {
    static engine::Ref<fp_PoolManager> instance;
    return instance;
}

using SpawnEvent = fp_GlobalEventReturn<engine::Object*, Vector3, Quaternion, engine::Object*>;
using DespawnEvent = fp_GlobalEvent<engine::Object*, float>;

}  // namespace

void fp_PoolManager::Describe(engine::reflection::ClassBuilder<fp_PoolManager, engine::MonoBehaviour>& c) {
    c.field("MaxAmount", &fp_PoolManager::MaxAmount);
    c.field("PoolOnDestroy", &fp_PoolManager::PoolOnDestroy);
    c.field("IgnoredPrefabs", &fp_PoolManager::IgnoredPrefabs);
    c.field("PoolRoot", &fp_PoolManager::PoolRoot);
    c.method("Spawn", &fp_PoolManager::Spawn);
    c.method("Despawn", &fp_PoolManager::Despawn);
}

fp_PoolManager* fp_PoolManager::Instance() { return InstanceRef().get(); }

void fp_PoolManager::Awake() {
    InstanceRef() = this;
    PoolRoot = transform();
}

// A custom prefab with a Buffer of 0 still gets its two empty lists, so Spawn finds a pool that
// may not grow and makes plain copies.
void fp_PoolManager::Start() {
    for (const CustomPooledObject& custom : CustomPrefabs)
        AddObjects(custom.Prefab.get(), custom.Buffer, Vector3::zero, Quaternion::identity);
}

void fp_PoolManager::OnEnable() {
    // The delegates are built once and kept, so OnDisable unregisters the same ones that were
    // registered, however often the component is toggled.
    if (spawnCallback_.empty()) {
        spawnCallback_ = decltype(spawnCallback_)::Method(this, &fp_PoolManager::Spawn);
        despawnCallback_ = decltype(despawnCallback_)::Method(this, &fp_PoolManager::Despawn);
    }
    SpawnEvent::Register(kInstantiateEvent, spawnCallback_);
    DespawnEvent::Register(kDestroyEvent, despawnCallback_);
    registered_ = true;
}

void fp_PoolManager::OnDisable() {
    if (!registered_) return;
    registered_ = false;
    try {
        SpawnEvent::Unregister(kInstantiateEvent, spawnCallback_);
        DespawnEvent::Unregister(kDestroyEvent, despawnCallback_);
    } catch (const fp_GlobalEventStore::UnregisterError&) {
        // The registry was emptied (a global reset) while this pool was enabled: nothing to remove.
    }
}

// Prefabs that share a name share one pool. An amount of 0 or less makes no copies but still
// creates the lists.
void fp_PoolManager::AddObjects(GameObject* prefab, int amount, Vector3 position, Quaternion rotation) {
    if (prefab == nullptr) return;
    const std::string name = prefab->name();
    if (AvailableObjects.find(name) == AvailableObjects.end()) {
        // Indexing a map creates the missing entry. Spawn relies on this list existing after the
        // call.
        AvailableObjects[name];
        SpawnedObjects[name];
    }
    for (int i = 0; i < amount; ++i) {
        GameObject* copy = engine::Object::Instantiate(prefab, position, rotation);
        copy->setName(name);
        copy->transform()->SetParent(PoolRoot.get());
        fp_Utility::Activate(copy, false);
        AvailableObjects[name].emplace_back(copy);
    }
}

// With MaxAmount 2 and nothing despawned, the first two calls each make a copy. The third finds no
// room, switches off the oldest spawned copy, moves it to the available list and hands it out on
// the next pass.
engine::Object* fp_PoolManager::Spawn(engine::Object* prefab, Vector3 position, Quaternion rotation) {
    auto* prefabObject = dynamic_cast<GameObject*>(prefab);
    // Only game objects are pooled.
    if (prefabObject == nullptr) return PlainCopy(prefab, position, rotation);
    const std::string name = prefabObject->name();
    if (IsIgnored(name)) return PlainCopy(prefab, position, rotation);
    if (AvailableObjects.find(name) == AvailableObjects.end()) {
        AddObjects(prefabObject, 1, position, rotation);
        // Goes one level deep only, because AddObjects has just created the list that was missing.
        return Spawn(prefab, position, rotation);
    }

    // References to map values stay valid when other keys are added, so both survive the
    // AddObjects call in the loop and see the copies it appends.
    auto& available = AvailableObjects[name];
    auto& spawned = SpawnedObjects[name];
    // Every pass hands a copy out, drops a dead entry or moves the oldest spawned copy back, so
    // the loop ends; a pool with nothing to give falls back to a plain copy.
    for (;;) {
        if (available.empty() && MayGrow(name)) AddObjects(prefabObject, 1, position, rotation);
        if (!available.empty()) {
            GameObject* copy = available.front().get();
            available.erase(available.begin());
            // The copy was destroyed elsewhere. Its entry is already erased, which also lowers the
            // count MayGrow checks on the next pass.
            if (copy == nullptr) continue;
            // The copy is placed and listed as spawned before it is activated, so code that runs
            // on activation finds it in position and may already despawn it.
            copy->transform()->SetPositionAndRotation(position, rotation);
            spawned.emplace_back(copy);
            fp_Utility::Activate(copy, true);
            return copy;
        }
        if (spawned.empty()) return PlainCopy(prefab, position, rotation);
        GameObject* oldest = spawned.front().get();
        spawned.erase(spawned.begin());
        if (oldest == nullptr) continue;
        // Switched off first, so the activation on the next pass is a real change of state.
        fp_Utility::Activate(oldest, false);
        available.emplace_back(oldest);
    }
}

void fp_PoolManager::Despawn(engine::Object* obj, float delay) {
    if (obj == nullptr) return;
    // Tested before the choice between pool and engine, so neither the timer nor the engine's
    // Destroy receives NaN or infinity from here.
    if (!std::isfinite(delay)) {
        engine::Debug::LogError("fp_PoolManager.Despawn: cannot put '" + obj->name() + "' back after a delay of " +
                                engine::NumberFormat::InvariantSingle(delay, "R") + "; it was left as it is.");
        return;
    }
    const std::string name = obj->name();
    auto* object = dynamic_cast<GameObject*>(obj);
    // With PoolOnDestroy off, only names that already have a pool are taken back; with it on, a
    // first despawn may start a new pool.
    const bool hasPool = AvailableObjects.find(name) != AvailableObjects.end();
    // Pooling the pool's own object (or one above it) would deactivate the pool and turn it off.
    if (object == nullptr || IsIgnored(name) || HoldsPool(object) || (!hasPool && !PoolOnDestroy)) {
        // Calls the engine directly: fp_Utility::Destroy would send the event back to this pool.
        engine::Object::Destroy(obj, delay);
        return;
    }
    if (delay != 0.0f) {
        // The Ref lets the callback notice that the object has gone in the meantime: it then
        // yields null and Despawn returns at once. Otherwise all checks run again with delay 0,
        // against the state at that time.
        Ref<engine::Object> target(obj);
        fp_Timer::In(delay, fp_Timer::Callback::Lambda(this, [this, target] { Despawn(target.get(), 0.0f); }));
        return;
    }
    auto& spawned = SpawnedObjects[name];
    AvailableObjects[name];
    auto it =
        std::find_if(spawned.begin(), spawned.end(), [object](const Ref<GameObject>& r) { return r.get() == object; });
    if (it == spawned.end()) {
        // Not handed out by this pool: the caller still wants it gone.
        const auto& available = AvailableObjects[name];
        const bool pooled = std::any_of(available.begin(), available.end(),
                                        [object](const Ref<GameObject>& r) { return r.get() == object; });
        // Already back in the pool, for instance after a second Despawn. Listing it twice would
        // hand the same object to two callers.
        if (pooled) return;
        if (MayGrow(name))
            Adopt(object);
        else
            engine::Object::Destroy(object);
        return;
    }
    // Removed from one list before it is added to the other, so a copy is never in both.
    spawned.erase(it);
    object->transform()->SetParent(PoolRoot.get());
    fp_Utility::Activate(object, false);
    AvailableObjects[name].emplace_back(object);
}

// IsDescendant does not count a transform as its own descendant, hence the separate equality test.
bool fp_PoolManager::HoldsPool(const GameObject* object) const {
    const engine::Transform* own = transform();
    const engine::Transform* other = object->transform();
    return other == own || fp_Utility::IsDescendant(own, other);
}

// The suffix is tried on both sides: an entry "Rock" also covers "Rock(Clone)", and an entry
// "Rock(Clone)" also covers "Rock".
bool fp_PoolManager::IsIgnored(const std::string& name) const {
    for (const Ref<GameObject>& ignored : IgnoredPrefabs) {
        const GameObject* entry = ignored.get();
        if (entry == nullptr) continue;
        const std::string& entryName = entry->name();
        // Also an engine copy of an ignored prefab (the entry's name with the suffix).
        if (entryName == name || entryName == name + std::string(kCloneSuffix) ||
            entryName + std::string(kCloneSuffix) == name)
            return true;
    }
    return false;
}

bool fp_PoolManager::IsCustom(const std::string& name) const {
    return std::any_of(CustomPrefabs.begin(), CustomPrefabs.end(), [&name](const CustomPooledObject& c) {
        const GameObject* prefab = c.Prefab.get();
        return prefab != nullptr && prefab->name() == name;
    });
}

// Counts available and spawned entries together, including dead ones not yet dropped: with
// MaxAmount 25, 24 entries allow one more and 25 do not.
bool fp_PoolManager::MayGrow(const std::string& name) const {
    if (IsCustom(name)) return false;
    std::size_t count = 0;
    if (auto it = AvailableObjects.find(name); it != AvailableObjects.end()) count += it->second.size();
    if (auto it = SpawnedObjects.find(name); it != SpawnedObjects.end()) count += it->second.size();
    // Compared as signed numbers, so a negative MaxAmount forbids growth instead of turning into a
    // huge limit.
    return static_cast<long long>(count) < static_cast<long long>(MaxAmount);
}

// Files the object under its current name without renaming it. The caller checks MayGrow first.
void fp_PoolManager::Adopt(GameObject* obj) {
    obj->transform()->SetParent(PoolRoot.get());
    fp_Utility::Activate(obj, false);
    AvailableObjects[obj->name()].emplace_back(obj);
}

// Goes to the engine rather than fp_Utility::Instantiate, which would send the event back here
// without end. The copy is entered in neither list.
engine::Object* fp_PoolManager::PlainCopy(engine::Object* prefab, Vector3 position, Quaternion rotation) {
    return engine::Object::Instantiate(prefab, position, rotation);
}

}  // namespace fp
