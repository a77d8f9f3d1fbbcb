#pragma once
// The name and tag indexes behind GameObject::Find and the tag searches. They hold exactly the
// objects the scan would accept (active in the hierarchy, not being destroyed), each bucket in
// creation order, so a search answers what walking every object would, without the walk.
// The world files an object whenever its activity, destruction, name or tag changes.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {
class GameObject;
}

namespace engine::detail {

class SceneIndex {
public:
    using Bucket = std::map<std::uint64_t, GameObject*>;  // creation order to object

    static SceneIndex& get();

    // Files or unfiles the object after its activity or destruction changed.
    void refresh(GameObject* go);
    // Moves a filed object to its new key; `before` is the key it was filed under.
    void renamed(GameObject* go, const std::string& before);
    void retagged(GameObject* go, const std::string& before);

    // The searchable objects of that name or tag, in creation order; null when there are none.
    const Bucket* named(std::string_view name) const;
    const Bucket* tagged(std::string_view tag) const;

    void clear() noexcept;

private:
    struct TextHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const noexcept { return std::hash<std::string_view>{}(text); }
    };
    using Table = std::unordered_map<std::string, Bucket, TextHash, std::equal_to<>>;

    static void file(Table& table, std::string_view key, GameObject* go);
    static void unfile(Table& table, std::string_view key, const GameObject* go);
    static const Bucket* find(const Table& table, std::string_view key);

    Table byName_;
    Table byTag_;
};

}  // namespace engine::detail
