/*
 * Sorts vertex indices, not the positions themselves, and notes for each vertex the run of equal
 * positions it falls in. GroupOf is then a plain slice, and FindInBox a binary search on y
 * followed by a scan. Only a span of the positions is kept, so the caller's array must outlive the
 * index and stay unchanged.
 */
#include "meshtools/simplify/SortedPositionIndex.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "meshtools/extensions/Vector3Extensions.h"

namespace meshtools {

using engine::Vector3;

namespace {

// A strict weak order with NaN after every number.
bool Less(float a, float b) { return a < b || (!std::isnan(a) && std::isnan(b)); }

bool LessYZX(const Vector3& a, const Vector3& b) {
    if (Less(a.y, b.y)) return true;
    if (Less(b.y, a.y)) return false;
    if (Less(a.z, b.z)) return true;
    if (Less(b.z, a.z)) return false;
    return Less(a.x, b.x);
}

}  // namespace

SortedPositionIndex::SortedPositionIndex(std::span<const Vector3> positions) : positions_(positions) {
    const int n = static_cast<int>(positions.size());
    order_.resize(n);
    std::iota(order_.begin(), order_.end(), 0);
    std::stable_sort(order_.begin(), order_.end(),
                     [&](int a, int b) { return LessYZX(positions[a], positions[b]); });
    groupBegin_.resize(n);
    groupEnd_.resize(n);
    for (int i = 0; i < n;) {
        int end = i + 1;
        while (end < n && Vector3Extensions::ExactlyEquals(positions[order_[i]], positions[order_[end]])) ++end;
        // Every member stores the same half-open range: if order_ is {4, 1, 3} and vertices 1 and
        // 3 coincide, both get 1 and 3.
        for (int k = i; k < end; ++k) {
            groupBegin_[order_[k]] = i;
            groupEnd_[order_[k]] = end;
        }
        i = end;
    }
}

std::span<const int> SortedPositionIndex::GroupOf(int v) const {
    return std::span<const int>(order_).subspan(groupBegin_[v], groupEnd_[v] - groupBegin_[v]);
}

std::vector<int> SortedPositionIndex::FindInBox(Vector3 min, Vector3 max) const {
    std::vector<int> found;
    // The binary search relies on y being the first sort key. The scan stops at the first y above
    // max.y or NaN, since a comparison with NaN is false.
    auto first = std::partition_point(order_.begin(), order_.end(), [&](int v) { return Less(positions_[v].y, min.y); });
    for (auto it = first; it != order_.end() && positions_[*it].y <= max.y; ++it) {
        const Vector3& p = positions_[*it];
        if (p.x >= min.x && p.x <= max.x && p.z >= min.z && p.z <= max.z) found.push_back(*it);
    }
    return found;
}

}  // namespace meshtools
