#pragma once
// The asset bundles the dialogue engine loads assets from by name: the registered bundles are
// searched first, in registration order, and the engine's built-in resources after them.

#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/AssetBundle.h"
#include "engine/scene/ObjectType.h"

namespace dialogue {

class AssetBundleManager {
public:
    std::vector<engine::Ref<engine::AssetBundle>> assetBundles;

    // Nothing for a bundle that does not exist; a bundle is registered once.
    void RegisterAssetBundle(engine::AssetBundle* bundle);
    void UnregisterAssetBundle(engine::AssetBundle* bundle);

    // The first registered bundle that has the name decides, even when its load gives none;
    // without one, the built-in resources.
    engine::Object* Load(std::string_view name);
    engine::Object* Load(std::string_view name, const engine::ObjectType& type);
    template <class T>
    T* Load(std::string_view name) {
        return dynamic_cast<T*>(Load(name, engine::ObjectType::Of<T>()));
    }
};

}  // namespace dialogue
