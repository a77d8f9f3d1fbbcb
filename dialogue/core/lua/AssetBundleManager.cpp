/*
 * Keeps the list of registered asset bundles and finds assets by name in them, falling back to the
 * engine's resources. Registration order is search order.
 */
#include "dialogue/core/lua/AssetBundleManager.h"

#include <algorithm>

#include "engine/scene/Resources.h"

namespace dialogue {

void AssetBundleManager::RegisterAssetBundle(engine::AssetBundle* bundle) {
    if (!bundle) return;
    // Entries whose bundle no longer exists are dropped here, so the list does not fill up with
    // dead references.
    std::erase_if(assetBundles, [](const engine::Ref<engine::AssetBundle>& b) { return !b; });
    if (std::any_of(assetBundles.begin(), assetBundles.end(),
                    [&](const engine::Ref<engine::AssetBundle>& b) { return b.get() == bundle; }))
        return;
    assetBundles.emplace_back(bundle);
}

void AssetBundleManager::UnregisterAssetBundle(engine::AssetBundle* bundle) {
    if (!bundle) return;
    std::erase_if(assetBundles, [&](const engine::Ref<engine::AssetBundle>& b) { return b.get() == bundle; });
}

engine::Object* AssetBundleManager::Load(std::string_view name) {
    // A snapshot: a load may register or unload bundles.
    const std::vector<engine::Ref<engine::AssetBundle>> bundles = assetBundles;
    // Dead references stay listed until the next registration, hence the test before each use.
    for (const auto& bundle : bundles)
        if (bundle && bundle->Contains(name)) return bundle->LoadAsset(name);
    return engine::Resources::Load(name);
}

// Same search as the overload above, with the type passed on to whichever source answers.
engine::Object* AssetBundleManager::Load(std::string_view name, const engine::ObjectType& type) {
    const std::vector<engine::Ref<engine::AssetBundle>> bundles = assetBundles;
    for (const auto& bundle : bundles)
        if (bundle && bundle->Contains(name)) return bundle->LoadAsset(name, type);
    return engine::Resources::Load(name, type);
}

}  // namespace dialogue
