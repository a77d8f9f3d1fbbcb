#pragma once
// Draw loops with the mouse and triangulate them: a left click adds a point 10 units in front of
// the camera, a right click closes the current loop (three points or more), Space triangulates once
// a loop is closed, and the next left click starts over. Gizmos show points, edges and, per
// triangle, lines from its centre to the middles of its three edges.

#include <string_view>
#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/math/Vector3.h"

namespace meshtools {

class TriangulatorDemo : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kInstructions =
        "Left click: add a point. Right click: close the loop (3 points or more).\n"
        "Space: triangulate the closed loops. Left click again to start over.";

    void Update() override;
    void OnGUI() override;
    void OnDrawGizmos() override;
    void Clear();

    const std::vector<engine::Vector3>& points() const noexcept { return points_; }
    const std::vector<int>& edges() const noexcept { return edges_; }
    const std::vector<int>& triangles() const noexcept { return triangles_; }
    const std::vector<int>& triangleEdges() const noexcept { return triangleEdges_; }
    bool triangulated() const noexcept { return triangulated_; }
    bool loopClosed() const noexcept { return loopClosed_; }
    int loopStart() const noexcept { return loopStart_; }

private:
    std::vector<engine::Vector3> points_;
    std::vector<int> edges_;
    std::vector<int> triangles_;
    std::vector<int> triangleEdges_;
    bool triangulated_ = false;
    bool loopClosed_ = false;
    int loopStart_ = 0;
};

}  // namespace meshtools
