/*
 * Registers named assets in memory and creates the objects when they are asked for. The Add
 * methods share add, which stores the path and the short name; the loading methods pick entries
 * through Matches and leave creation to detail::LoadEntry. The world owns the bundle, and the
 * bundle owns its entries, so callers hold plain pointers that end with Unload.
 */
#include "engine/scene/AssetBundle.h"

#include "engine/core/World.h"
#include "engine/scene/AssetEntry.h"
#include "engine/text/StringCompare.h"

namespace engine {
namespace {

// Cuts at the last dot only: "hero.png" gives "hero" and "a.b.png" gives "a.b". A name whose only
// dot comes first, such as ".cfg", stays whole.
std::string Stem(const std::string& name) {
    const std::size_t dot = name.rfind('.');
    return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

// An entry "portraits/hero.png" answers to that path, to "hero.png" and to "hero", but not to
// "portraits/hero".
bool Matches(const detail::AssetEntry& e, std::string_view name) {
    return StringCompare::EqualsOrdinalIgnoreCase(e.path, name) ||
           StringCompare::EqualsOrdinalIgnoreCase(detail::AssetName(e.path), name) ||
           StringCompare::EqualsOrdinalIgnoreCase(e.name, name);
}

}  // namespace

AssetBundle::AssetBundle() = default;
AssetBundle::~AssetBundle() = default;

AssetBundle* AssetBundle::Create(std::string name) {
    // The constructor is private, so make_unique could not call it.
    auto bundle = std::unique_ptr<AssetBundle>(new AssetBundle());
    bundle->setName(std::move(name));
    // Taken before the move, which leaves the unique_ptr empty.
    AssetBundle* raw = bundle.get();
    detail::World::get().adoptAsset(std::move(bundle));
    return raw;
}

std::vector<AssetBundle*> AssetBundle::GetAllLoadedAssetBundles() {
    std::vector<AssetBundle*> out;
    // The world's asset list is the only register of bundles, so there is no second list to keep
    // in step.
    for (Object* asset : detail::World::get().assets())
        if (auto* bundle = dynamic_cast<AssetBundle*>(asset)) out.push_back(bundle);
    return out;
}

// Each entry has its own allocation, so the returned reference stays valid when entries_ grows.
// The caller must still set the kind and its content.
detail::AssetEntry& AssetBundle::add(std::string assetName) {
    auto entry = std::make_unique<detail::AssetEntry>();
    entry->path = std::move(assetName);
    entry->name = Stem(detail::AssetName(entry->path));
    entries_.push_back(std::move(entry));
    return *entries_.back();
}

void AssetBundle::AddText(std::string assetName, std::string text) {
    detail::AssetEntry& e = add(std::move(assetName));
    e.kind = detail::AssetEntry::Kind::Text;
    e.text = std::move(text);
}

void AssetBundle::AddPrefab(std::string assetName, Prefab::Builder build) {
    detail::AssetEntry& e = add(std::move(assetName));
    e.kind = detail::AssetEntry::Kind::Prefab;
    e.prefab = std::move(build);
}

void AssetBundle::AddAsset(std::string assetName, Resources::AssetFactory factory) {
    detail::AssetEntry& e = add(std::move(assetName));
    e.kind = detail::AssetEntry::Kind::Asset;
    e.factory = std::move(factory);
}

// The first registered match wins: with "a/hero.png" added before "b/hero.txt", "hero" finds the
// former and the full path is needed for the latter.
detail::AssetEntry* AssetBundle::find(std::string_view name) const {
    for (const auto& e : entries_)
        if (Matches(*e, name)) return e.get();
    return nullptr;
}

bool AssetBundle::Contains(std::string_view name) const { return find(name) != nullptr; }

std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> out;
    for (const auto& e : entries_) out.push_back(e->path);
    return out;
}

Object* AssetBundle::LoadAsset(std::string_view name) {
    detail::AssetEntry* e = find(name);
    return e ? detail::LoadEntry(*e, "AssetBundle '" + this->name() + "'") : nullptr;
}

// Unlike the untyped overload, this goes on past a match of the wrong type: if "hero" fits both an
// image and a text, asking for the text skips the image. Entries tried on the way are loaded too.
Object* AssetBundle::LoadAsset(std::string_view name, const ObjectType& type) {
    // Loading can run code registered by the game, so the reference is tested before each further
    // entry; the loop ends without touching entries_ if the bundle has been destroyed meanwhile.
    Ref<AssetBundle> self(this);
    for (std::size_t i = 0; self && i < entries_.size(); ++i) {
        detail::AssetEntry& e = *entries_[i];
        if (!Matches(e, name)) continue;
        if (Object* o = detail::AsType(detail::LoadEntry(e, "AssetBundle '" + this->name() + "'"), type)) return o;
    }
    return nullptr;
}

std::vector<Object*> AssetBundle::LoadAllAssets() {
    std::vector<Object*> out;
    // Results follow registration order, and an entry that yields null is left out, so the list
    // can be shorter than GetAllAssetNames.
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (Object* o = detail::LoadEntry(*entries_[i], "AssetBundle '" + name() + "'")) out.push_back(o);
    return out;
}

void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (isDestroyed()) return;
    // Only objects still recorded in an entry's loaded reference are destroyed; without the flag
    // they are left alone. This has to come before the bundle goes, since the entries go with it.
    if (unloadAllLoadedObjects)
        for (const auto& e : entries_)
            if (Object* o = e->loaded.get()) Object::DestroyImmediate(o);
    // Last: this deletes the bundle.
    Object::DestroyImmediate(this);
}

}  // namespace engine
