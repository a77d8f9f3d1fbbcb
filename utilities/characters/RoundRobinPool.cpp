/*
 * Keeps two maps in step, both keyed by prefab instance id: the clones, and the index of the next
 * one to hand out. Awake publishes the pool as the shared instance, Start fills it from the paired
 * prefab and count lists, and the static functions forward to that instance. Spawning only
 * advances the index, so clones never need to be handed back; unloading drops both entries.
 */
#include "utilities/characters/RoundRobinPool.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/runtime/FrameHooks.h"
#include "utilities/UtilityNames.h"
#include "utilities/characters/PoolMember.h"

namespace utilities {

namespace {

engine::Ref<RoundRobinPool>& InstanceRef() {
    static engine::Ref<RoundRobinPool> instance;
    return instance;
}

void ForgetInstance() { InstanceRef() = nullptr; }

// A reset of the stand-in forgets the pool, as a new run has none.
const bool registered = [] {
    engine::detail::FrameHooks::AddReset(&ForgetInstance);
    return true;
}();

// Builds log text such as "message Rocket (42)" when the message ends in a space, or the message
// followed by "(null)" when there is no prefab.
std::string Named(std::string_view text, const engine::GameObject* prefab) {
    return std::string(text) + (prefab ? prefab->name() + " (" + std::to_string(prefab->GetInstanceID()) + ")"
                                       : std::string("(null)"));
}

}  // namespace

void RoundRobinPool::Describe(engine::reflection::ClassBuilder<RoundRobinPool, engine::MonoBehaviour>& c) {
    using C = RoundRobinPool;
    c.field("prefabs", &C::prefabs);
    c.field("counts", &C::counts);
    c.field("hideInHierarchy", &C::hideInHierarchy);
}

RoundRobinPool* RoundRobinPool::Instance() { return InstanceRef().get(); }

void RoundRobinPool::Awake() {
    if (InstanceRef()) engine::Debug::LogWarning(names::kPoolReplaced, this);
    InstanceRef() = this;
}

void RoundRobinPool::OnDestroy() {
    // A replaced pool that is destroyed later must not clear the reference to its successor.
    if (InstanceRef().get() == this) InstanceRef() = nullptr;
}

void RoundRobinPool::Start() {
    ready = false;
    for (size_t i = 0; i < prefabs.size(); ++i) {
        // Lists pair by index: with three prefabs and two counts, the third is reported and gets
        // no map entry, so spawning it fails as an unknown prefab.
        if (i >= counts.size()) {
            engine::Debug::LogError(Named(names::kPoolNoCount, prefabs[i].get()), this);
            continue;
        }
        PreloadClones(prefabs[i].get(), counts[i]);
    }
    ready = true;
}

void RoundRobinPool::PreloadClones(engine::GameObject* prefab, int count) {
    if (!prefab) return;
    const int id = prefab->GetInstanceID();
    // Entries are created even for a count of 0, which lets SpawnClone tell an empty pool from an
    // unknown prefab. Preloading a known prefab again appends clones and leaves its cycle position
    // alone.
    if (!pools.contains(id)) {
        pools[id];
        nextIndex[id] = 0;
    }
    for (int i = 0; i < count; ++i) {
        engine::GameObject* clone = engine::Object::Instantiate(prefab);
        for (PoolMember* member : clone->GetComponentsInChildren<PoolMember>(true)) member->pooled = true;
        pools[id].emplace_back(clone);
        if (hideInHierarchy) clone->setHideFlags(engine::HideFlags::HideInHierarchy);
    }
}

engine::GameObject* RoundRobinPool::SpawnClone(engine::GameObject* prefab, bool activate) {
    // The 0 is only a placeholder for a null prefab; the explicit null test below decides the
    // outcome.
    const int id = prefab ? prefab->GetInstanceID() : 0;
    auto found = nextIndex.find(id);
    if (!prefab || found == nextIndex.end()) {
        engine::Debug::LogError(Named(names::kPoolUnknownPrefab, prefab), this);
        return nullptr;
    }
    std::vector<engine::Ref<engine::GameObject>>& clones = pools[id];
    if (clones.empty()) {
        engine::Debug::LogError(Named(names::kPoolNoClones, prefab), this);
        return nullptr;
    }
    int i = found->second;
    if (i >= static_cast<int>(clones.size())) i = 0;
    // Advances before the clone is looked at, wrapping at the end: three clones give indices 0, 1,
    // 2, 0. An empty reference therefore yields null once per cycle instead of blocking it.
    found->second = i + 1 >= static_cast<int>(clones.size()) ? 0 : i + 1;
    engine::GameObject* clone = clones[static_cast<size_t>(i)].get();
    if (clone && activate) clone->SetActive(true);
    return clone;
}

void RoundRobinPool::UnloadClones(engine::GameObject* prefab) {
    const int id = prefab ? prefab->GetInstanceID() : 0;
    auto found = pools.find(id);
    if (!prefab || found == pools.end()) {
        engine::Debug::LogWarning(Named(names::kPoolUnloadUnknown, prefab), this);
        return;
    }
    std::vector<engine::Ref<engine::GameObject>>& clones = found->second;
    while (!clones.empty()) {
        // Empty references are skipped but still popped, so the loop ends whatever state the
        // clones are in.
        if (engine::GameObject* clone = clones.back().get()) engine::Object::Destroy(clone);
        clones.pop_back();
    }
    pools.erase(found);
    nextIndex.erase(id);
}

void RoundRobinPool::Preload(engine::GameObject* prefab, int count) {
    if (RoundRobinPool* pool = Instance()) pool->PreloadClones(prefab, count);
}

engine::GameObject* RoundRobinPool::Spawn(engine::GameObject* prefab, bool activate) {
    RoundRobinPool* pool = Instance();
    // Without a pool, spawning logs an error, whereas Preload and Unload quietly do nothing.
    if (!pool) {
        engine::Debug::LogError(Named(names::kPoolUnknownPrefab, prefab));
        return nullptr;
    }
    return pool->SpawnClone(prefab, activate);
}

void RoundRobinPool::Unload(engine::GameObject* prefab) {
    if (RoundRobinPool* pool = Instance()) pool->UnloadClones(prefab);
}

bool RoundRobinPool::IsReady() {
    RoundRobinPool* pool = Instance();
    return pool && pool->ready;
}

}  // namespace utilities
