#pragma once
// Internal to the stand-in: which colliders of one physics world may touch, by layer (the layer
// collision matrix) and by pair (colliders told to ignore each other, by instance id).

#include <array>
#include <cstdint>
#include <set>
#include <utility>

namespace engine::detail {

class CollisionRules {
public:
    CollisionRules() { layers_.fill(0xFFFFFFFFu); }

    // Layers are 0 to 31; callers check them.
    bool layersCollide(int a, int b) const noexcept { return (layers_[a & 31] >> (b & 31)) & 1u; }
    void setLayersCollide(int a, int b, bool collide);

    void setIgnored(int idA, int idB, bool ignore);
    bool ignored(int idA, int idB) const;

private:
    static std::pair<int, int> key(int idA, int idB) noexcept;

    std::array<std::uint32_t, 32> layers_{};
    std::set<std::pair<int, int>> ignoredPairs_;
};

}  // namespace engine::detail
