/*
 * Hands a new instance to the World, then runs its Awake and OnEnable once.
 */
#include "engine/scene/ScriptableObject.h"

#include "engine/core/World.h"

namespace engine::detail {

ScriptableObject* AdoptScriptableObject(std::unique_ptr<ScriptableObject> instance) {
    ScriptableObject* raw = instance.get();
    if (!raw) return nullptr;
    World::get().adoptAsset(std::move(instance));
    if (raw->awoken_) return raw;
    raw->awoken_ = true;
    // Tracks the object across Awake, which may destroy it; raw alone could not tell.
    Ref<ScriptableObject> alive(raw);
    World::call(raw, [raw] { raw->Awake(); });
    if (!alive) return nullptr;
    World::call(raw, [raw] { raw->OnEnable(); });
    return alive.get();
}

}  // namespace engine::detail
