/*
 * Keeps two hash tables, by name and by tag, whose buckets map creation order to object. An
 * object's indexed_ flag records whether it is filed, and refresh, renamed and retagged all go by
 * it, so an object is in both tables or in neither.
 */
#include "engine/core/SceneIndex.h"

#include "engine/core/GameObject.h"

namespace engine::detail {

SceneIndex& SceneIndex::get() {
    static SceneIndex* index = new SceneIndex();  // as long-lived as the world that feeds it
    return *index;
}

void SceneIndex::file(Table& table, std::string_view key, GameObject* go) {
    auto it = table.find(key);
    if (it == table.end()) it = table.emplace(std::string(key), Bucket{}).first;
    it->second.emplace(go->order_, go);
}

void SceneIndex::unfile(Table& table, std::string_view key, const GameObject* go) {
    auto it = table.find(key);
    if (it == table.end()) return;
    // Erasing an emptied bucket lets named and tagged answer null for no match, but it also ends
    // any bucket pointer a caller still holds.
    it->second.erase(go->order_);
    if (it->second.empty()) table.erase(it);
}

const SceneIndex::Bucket* SceneIndex::find(const Table& table, std::string_view key) {
    auto it = table.find(key);
    return it == table.end() ? nullptr : &it->second;
}

void SceneIndex::refresh(GameObject* go) {
    const bool searchable = go->activeInHierarchy_ && !go->isDestroyed();
    if (searchable == go->indexed_) return;
    go->indexed_ = searchable;
    if (searchable) {
        file(byName_, go->name(), go);
        file(byTag_, go->tag_, go);
    } else {
        // Unfiles under the current name and tag, so renamed and retagged must already have been
        // told of any change.
        unfile(byName_, go->name(), go);
        unfile(byTag_, go->tag_, go);
    }
}

void SceneIndex::renamed(GameObject* go, const std::string& before) {
    if (!go->indexed_ || before == go->name()) return;
    unfile(byName_, before, go);
    file(byName_, go->name(), go);
}

void SceneIndex::retagged(GameObject* go, const std::string& before) {
    if (!go->indexed_ || before == go->tag_) return;
    unfile(byTag_, before, go);
    file(byTag_, go->tag_, go);
}

const SceneIndex::Bucket* SceneIndex::named(std::string_view name) const { return find(byName_, name); }
const SceneIndex::Bucket* SceneIndex::tagged(std::string_view tag) const { return find(byTag_, tag); }

// Empties the tables only; the objects' indexed_ flags keep their values.
void SceneIndex::clear() noexcept {
    byName_.clear();
    byTag_.clear();
}

}  // namespace engine::detail
