/*
 * Keeps the layer matrix symmetric by writing both rows, and stores ignored pairs under a sorted
 * key, so the order in which two colliders are named does not matter.
 */
#include "engine/physics/CollisionRules.h"

#include <algorithm>

namespace engine::detail {

void CollisionRules::setLayersCollide(int a, int b, bool collide) {
    // Masking keeps the array index and the shift within 0 to 31; 33 becomes 1.
    a &= 31;
    b &= 31;
    const std::uint32_t bitB = 1u << b, bitA = 1u << a;
    if (collide) {
        layers_[a] |= bitB;
        layers_[b] |= bitA;
    } else {
        layers_[a] &= ~bitB;
        layers_[b] &= ~bitA;
    }
}

std::pair<int, int> CollisionRules::key(int idA, int idB) noexcept { return {std::min(idA, idB), std::max(idA, idB)}; }

void CollisionRules::setIgnored(int idA, int idB, bool ignore) {
    if (ignore)
        ignoredPairs_.insert(key(idA, idB));
    else
        ignoredPairs_.erase(key(idA, idB));
}

bool CollisionRules::ignored(int idA, int idB) const {
    return !ignoredPairs_.empty() && ignoredPairs_.count(key(idA, idB)) != 0;
}

}  // namespace engine::detail
