#pragma once
// One named asset of the resources or of an asset bundle, made when first loaded and kept while
// it lives. Internal to engine/scene.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/scene/ObjectType.h"
#include "engine/scene/Prefab.h"

namespace engine::detail {

struct AssetEntry {
    enum class Kind { Text, TextFile, Prefab, Asset };
    using Factory = std::function<std::unique_ptr<Object>()>;

    Kind kind = Kind::Text;
    std::string path;  // resource path or asset name
    std::string name;  // the asset's name: the last part of the path
    std::string text;
    std::filesystem::path file;
    Prefab::Builder prefab;
    Factory factory;
    Ref<Object> loaded;
};

// The last part of a '/'-separated path.
std::string AssetName(std::string_view path);
// The entry's object, made now if needed; null (the reason logged, naming `owner`) when it cannot be made.
Object* LoadEntry(AssetEntry& entry, std::string_view owner);
// The asset itself when it is of `type`; for a prefab, also the first component of its root of that type.
Object* AsType(Object* asset, const ObjectType& type);

}  // namespace engine::detail
