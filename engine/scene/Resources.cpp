/*
 * Keeps the list of registered assets and answers loads from it. Registering only stores a recipe
 * in an entry; a load selects the matching entries and has detail::LoadEntry make or reuse each
 * object. The list is shared by all calls and emptied by a reset hook that the first registration
 * installs.
 */
#include "engine/scene/Resources.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/scene/AssetEntry.h"

namespace engine {
namespace {

// Entries are held by pointer so that their addresses stay the same when the vector grows; Select
// hands out such addresses while a factory or builder may register more.
std::vector<std::unique_ptr<detail::AssetEntry>>& entries() {
    static std::vector<std::unique_ptr<detail::AssetEntry>> list;
    return list;
}

void ResetResources() { entries().clear(); }

std::string_view Trim(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    return path;
}

detail::AssetEntry& Add(std::string path, detail::AssetEntry::Kind kind) {
    // The flag lives outside the list, so clearing the list does not lead to a second hook.
    static bool registered = false;
    if (!registered) {
        registered = true;
        detail::FrameHooks::AddReset(&ResetResources);
    }
    auto entry = std::make_unique<detail::AssetEntry>();
    entry->kind = kind;
    // Stored trimmed, as Select trims what it is asked for, so "/Data/Items/" and "Data/Items"
    // meet.
    entry->path = std::string(Trim(path));
    entry->name = detail::AssetName(entry->path);
    entries().push_back(std::move(entry));
    return *entries().back();
}

// Entries at a path, or at or below a folder; a snapshot, since loading may register more.
std::vector<detail::AssetEntry*> Select(std::string_view path, bool folder) {
    path = Trim(path);
    std::vector<detail::AssetEntry*> out;
    // For the folder "Data", "Data" and "Data/Items" match but "Database" does not, since the
    // character after the prefix must be '/'. The size test comes first and keeps that index
    // inside the string.
    for (const auto& e : entries()) {
        const std::string& p = e->path;
        const bool match =
            folder ? (path.empty() || p == path ||
                      (p.size() > path.size() && p.compare(0, path.size(), path) == 0 && p[path.size()] == '/'))
                   : p == path;
        if (match) out.push_back(e.get());
    }
    return out;
}

}  // namespace

void Resources::RegisterText(std::string path, std::string text) {
    Add(std::move(path), detail::AssetEntry::Kind::Text).text = std::move(text);
}

void Resources::RegisterTextFile(std::string path, std::filesystem::path file) {
    Add(std::move(path), detail::AssetEntry::Kind::TextFile).file = std::move(file);
}

void Resources::RegisterPrefab(std::string path, Prefab::Builder build) {
    Add(std::move(path), detail::AssetEntry::Kind::Prefab).prefab = std::move(build);
}

void Resources::RegisterAsset(std::string path, AssetFactory factory) {
    Add(std::move(path), detail::AssetEntry::Kind::Asset).factory = std::move(factory);
}

Object* Resources::Load(std::string_view path) {
    // Several entries may share a path; one that cannot be made is passed over for the next.
    for (detail::AssetEntry* e : Select(path, false))
        if (Object* o = detail::LoadEntry(*e, "Resources")) return o;
    return nullptr;
}

Object* Resources::Load(std::string_view path, const ObjectType& type) {
    // Entries ahead of the match are loaded too, because the type is known only from the made
    // object.
    for (detail::AssetEntry* e : Select(path, false))
        if (Object* o = detail::AsType(detail::LoadEntry(*e, "Resources"), type)) return o;
    return nullptr;
}

std::vector<Object*> Resources::LoadAll(std::string_view path) {
    std::vector<Object*> out;
    for (detail::AssetEntry* e : Select(path, true))
        if (Object* o = detail::LoadEntry(*e, "Resources")) out.push_back(o);
    return out;
}

std::vector<Object*> Resources::LoadAll(std::string_view path, const ObjectType& type) {
    std::vector<Object*> out;
    for (detail::AssetEntry* e : Select(path, true))
        if (Object* o = detail::AsType(detail::LoadEntry(*e, "Resources"), type)) out.push_back(o);
    return out;
}

// Walks game objects with their components first, then the world's assets; nothing is loaded for
// the search.
std::vector<Object*> Resources::FindObjectsOfTypeAll(const ObjectType& type) {
    std::vector<Object*> out;
    detail::World& world = detail::World::get();
    for (GameObject* go : world.gameObjects()) {
        if (go->isDestroyed()) continue;
        if (type.IsInstance(go)) out.push_back(go);
        for (Component* c : go->GetComponents<Component>())
            if (!c->isDestroyed() && type.IsInstance(c)) out.push_back(c);
    }
    for (Object* asset : world.assets())
        if (type.IsInstance(asset)) out.push_back(asset);
    return out;
}

void Resources::UnloadAsset(Object* asset) {
    if (!asset || asset->isDestroyed()) return;
    if (dynamic_cast<GameObject*>(asset) || dynamic_cast<Component*>(asset)) {
        Debug::LogError(
            "UnloadAsset may only be used on individual assets and can not be used on GameObjects or "
            "Components.",
            asset);
        return;
    }
    // The entry stays registered. Its `loaded` no longer gives a live object, so LoadEntry makes a
    // new one next time.
    Object::DestroyImmediate(asset);
}

std::shared_ptr<AsyncOperation> Resources::UnloadUnusedAssets() {
    auto operation = std::make_shared<AsyncOperation>();
    // Completed before it is returned, so a listener added by the caller runs at once.
    operation->Complete();
    return operation;
}

}  // namespace engine
