#pragma once
// The game's built-in assets by path ("Input/Bindings", "Data/Items"): text assets, prefabs and
// data assets, registered by the program (the stand-in's reset clears the list). An asset is made
// when first loaded and the same object is answered while it lives: a prefab is answered as the
// uninstantiated asset, a data asset as its one instance.
//
// Load(path) answers the first asset registered at the path; Load(path, type) the first one of
// that type (a prefab also answers for the first component of its root of that type); a wrong
// type gives null. LoadAll(folder) answers every asset at or below a folder ("" for all), in
// registration order. Paths are exact, without leading or trailing '/'.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/scene/AsyncOperation.h"
#include "engine/scene/ObjectType.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/ScriptableObject.h"

namespace engine {

class Resources {
public:
    using AssetFactory = std::function<std::unique_ptr<Object>()>;

    static void RegisterText(std::string path, std::string text);
    // The file is read when the asset is first loaded; a file that cannot be read logs an error and loads null.
    static void RegisterTextFile(std::string path, std::filesystem::path file);
    static void RegisterPrefab(std::string path, Prefab::Builder build);
    static void RegisterAsset(std::string path, AssetFactory factory);
    // A data asset of class T (a ScriptableObject is woken once made), set up by `init`.
    template <class T>
    static void RegisterAsset(std::string path, std::function<void(T&)> init = {});

    static Object* Load(std::string_view path);
    static Object* Load(std::string_view path, const ObjectType& type);
    template <class T>
    static T* Load(std::string_view path) {
        return dynamic_cast<T*>(Load(path, ObjectType::Of<T>()));
    }
    static std::vector<Object*> LoadAll(std::string_view path);
    static std::vector<Object*> LoadAll(std::string_view path, const ObjectType& type);
    template <class T>
    static std::vector<T*> LoadAll(std::string_view path) {
        std::vector<T*> out;
        for (Object* o : LoadAll(path, ObjectType::Of<T>())) out.push_back(dynamic_cast<T*>(o));
        return out;
    }

    // Every object the engine holds, inactive ones, prefabs and other assets included.
    static std::vector<Object*> FindObjectsOfTypeAll(const ObjectType& type);
    template <class T>
    static std::vector<T*> FindObjectsOfTypeAll() {
        std::vector<T*> out;
        for (Object* o : FindObjectsOfTypeAll(ObjectType::Of<T>())) out.push_back(dynamic_cast<T*>(o));
        return out;
    }

    // Frees a loaded asset (not a prefab or component); the next Load makes it again.
    static void UnloadAsset(Object* asset);
    // Nothing is held that no one uses; answers a finished operation.
    static std::shared_ptr<AsyncOperation> UnloadUnusedAssets();
};

template <class T>
void Resources::RegisterAsset(std::string path, std::function<void(T&)> init) {
    static_assert(std::is_base_of_v<Object, T>, "assets are engine objects");
    RegisterAsset(std::move(path), [init = std::move(init)]() -> std::unique_ptr<Object> {
        std::unique_ptr<T> asset;
        if constexpr (std::is_base_of_v<ScriptableObject, T>)
            asset = ScriptableObject::NewUnowned<T>();
        else
            asset = std::make_unique<T>();
        if (init) init(*asset);
        return asset;
    });
}

}  // namespace engine
