#pragma once
// Vertex indices sorted by position: by y, then z, then x; equal positions keep ascending vertex
// order. Answers position groups (runs of exactly equal positions) and box queries. NaN
// coordinates sort last and never equal anything, so such a vertex is a group of its own.

#include <span>
#include <vector>

#include "engine/math/Vector3.h"

namespace meshtools {

class SortedPositionIndex {
public:
    SortedPositionIndex() = default;
    explicit SortedPositionIndex(std::span<const engine::Vector3> positions);

    const std::vector<int>& order() const noexcept { return order_; }
    // The members of v's group, ascending; the first is the lowest-numbered vertex.
    std::span<const int> GroupOf(int v) const;
    // Every vertex whose position lies inside the box, bounds included, in sorted order.
    std::vector<int> FindInBox(engine::Vector3 min, engine::Vector3 max) const;

private:
    std::span<const engine::Vector3> positions_;
    std::vector<int> order_;
    std::vector<int> groupBegin_;  // per vertex: where its run starts in order_
    std::vector<int> groupEnd_;
};

}  // namespace meshtools
