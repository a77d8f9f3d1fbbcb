#pragma once
// An asset bundle: a named set of assets the game loads by name. The stand-in has no bundle files;
// a bundle is made in memory and its assets are registered on it as on the resources. Asset names
// match ignoring case, by the full name ("portraits/hero.png"), its last part, or that without its
// extension ("hero"); a loaded asset is named by the last.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/scene/ObjectType.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/Resources.h"

namespace engine {

namespace detail {
struct AssetEntry;
}

class AssetBundle : public Object {
public:
    ~AssetBundle() override;

    // A bundle the engine owns, listed among the loaded bundles until unloaded.
    static AssetBundle* Create(std::string name);
    static std::vector<AssetBundle*> GetAllLoadedAssetBundles();

    void AddText(std::string assetName, std::string text);
    void AddPrefab(std::string assetName, Prefab::Builder build);
    void AddAsset(std::string assetName, Resources::AssetFactory factory);

    bool Contains(std::string_view name) const;
    std::vector<std::string> GetAllAssetNames() const;
    // Null when the bundle has no such asset, or none of that type.
    Object* LoadAsset(std::string_view name);
    Object* LoadAsset(std::string_view name, const ObjectType& type);
    template <class T>
    T* LoadAsset(std::string_view name) {
        return dynamic_cast<T*>(LoadAsset(name, ObjectType::Of<T>()));
    }
    std::vector<Object*> LoadAllAssets();

    // Frees the bundle (and, when asked, the assets loaded from it). The bundle is destroyed.
    void Unload(bool unloadAllLoadedObjects);

private:
    AssetBundle();
    detail::AssetEntry& add(std::string assetName);
    detail::AssetEntry* find(std::string_view name) const;

    std::vector<std::unique_ptr<detail::AssetEntry>> entries_;
};

}  // namespace engine
