#pragma once
// A path over the navigation mesh: its status and its corners (the straight path from the start to
// the end, the start and the end included).

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace engine {

enum class NavMeshPathStatus { PathComplete = 0, PathPartial = 1, PathInvalid = 2 };

namespace detail {
class NavigationWorld;
}

class NavMeshPath {
public:
    NavMeshPathStatus status() const noexcept { return status_; }
    const std::vector<Vector3>& corners() const noexcept { return corners_; }
    // Copies up to results.size() corners; answers how many.
    int GetCornersNonAlloc(std::vector<Vector3>& results) const;
    void ClearCorners();

private:
    friend class detail::NavigationWorld;

    std::vector<Vector3> corners_;
    std::vector<std::uint64_t> polygons_;  // the polygons the path crosses, for SetPath
    std::uint64_t meshVersion_ = 0;
    NavMeshPathStatus status_ = NavMeshPathStatus::PathInvalid;
};

}  // namespace engine
