/*
 * Keeps one sprite per texture in a function-local map keyed by the texture's instance id. A
 * caller asks GetSprite first and stores what it made through Add when that gives null. Both reach
 * the map through Cache(), whose first use also hooks Clear into the reset.
 */
#include "dialogue/ui/engineui/SpriteCache.h"

#include <unordered_map>

#include "engine/runtime/FrameHooks.h"

namespace dialogue {
namespace {

std::unordered_map<int, engine::Ref<engine::Sprite>>& Cache() {
    static std::unordered_map<int, engine::Ref<engine::Sprite>> cache;
    // A static initializer runs once, so Clear is registered a single time.
    static const bool registered = (engine::detail::FrameHooks::AddReset(&SpriteCache::Clear), true);
    (void)registered;
    return cache;
}

}  // namespace

engine::Sprite* SpriteCache::GetSprite(const engine::Texture2D* texture) {
    if (!texture) return nullptr;
    auto found = Cache().find(texture->GetInstanceID());
    return found == Cache().end() ? nullptr : found->second.get();
}

bool SpriteCache::Add(const engine::Texture2D* texture, engine::Sprite* sprite) {
    if (!texture || !sprite) return false;
    auto& cache = Cache();
    auto found = cache.find(texture->GetInstanceID());
    // A destroyed sprite leaves its place free.
    if (found != cache.end() && found->second) return false;
    cache[texture->GetInstanceID()] = engine::Ref<engine::Sprite>(sprite);
    return true;
}

// An entry whose sprite was destroyed still counts until replaced or cleared.
int SpriteCache::Count() { return static_cast<int>(Cache().size()); }

void SpriteCache::Clear() { Cache().clear(); }

}  // namespace dialogue
