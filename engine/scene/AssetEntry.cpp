/*
 * Turns a registered entry into a live object on demand and answers that same object while it
 * lives. LoadEntry makes the object in the way its kind asks for and remembers it in entry.loaded;
 * AsType then narrows the result to a requested type. A failed load gives null and leaves no live
 * object in the entry, so the next load tries again.
 */
#include "engine/scene/AssetEntry.h"

#include <exception>
#include <fstream>
#include <sstream>

#include "engine/core/World.h"
#include "engine/scene/ScriptableObject.h"
#include "engine/scene/TextAsset.h"

namespace engine::detail {

// "Data/Items" gives "Items"; a path without a slash is its own name.
std::string AssetName(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

Object* LoadEntry(AssetEntry& entry, std::string_view owner) {
    if (Object* alive = entry.loaded.get(); alive && !alive->isDestroyed()) return alive;
    Object* made = nullptr;
    switch (entry.kind) {
        case AssetEntry::Kind::Text:
            made = TextAsset::Create(entry.text, entry.name);
            break;
        case AssetEntry::Kind::TextFile: {
            std::ifstream in(entry.file, std::ios::binary);
            std::ostringstream bytes;
            if (in) bytes << in.rdbuf();
            // An empty file is no failure: copying nothing sets the fail bit on the output stream,
            // not on `in`, so it becomes an empty text.
            if (!in || in.bad()) {
                Debug::LogError(std::string(owner) + ": cannot read the file '" + entry.file.string() +
                                "' registered as '" + entry.path + "'.");
                return nullptr;
            }
            made = TextAsset::Create(std::move(bytes).str(), entry.name);
            break;
        }
        case AssetEntry::Kind::Prefab:
            made = Prefab::Create(entry.name, entry.prefab);
            break;
        case AssetEntry::Kind::Asset: {
            std::unique_ptr<Object> object;
            try {
                object = entry.factory ? entry.factory() : nullptr;
            } catch (...) {
                Debug::LogException(std::current_exception());
                return nullptr;
            }
            if (!object) {
                Debug::LogError(std::string(owner) + ": the asset '" + entry.path + "' was not made.");
                return nullptr;
            }
            object->setName(entry.name);
            if (auto* data = dynamic_cast<ScriptableObject*>(object.get())) {
                // The cast has succeeded, so ownership moves to a pointer of the derived type;
                // without the release two owners would delete one object.
                object.release();
                made = AdoptScriptableObject(std::unique_ptr<ScriptableObject>(data));
            } else {
                // The raw pointer is taken first, since the move empties `object`.
                made = object.get();
                World::get().adoptAsset(std::move(object));
            }
            break;
        }
    }
    entry.loaded = made;
    return made;
}

Object* AsType(Object* asset, const ObjectType& type) {
    if (!asset) return nullptr;
    if (type.IsInstance(asset)) return asset;
    if (auto* go = dynamic_cast<GameObject*>(asset)) {
        for (Component* c : go->GetComponents<Component>())
            if (type.IsInstance(c)) return c;
    }
    return nullptr;
}

}  // namespace engine::detail
