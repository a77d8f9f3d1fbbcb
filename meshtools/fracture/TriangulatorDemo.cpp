/*
 * Lets the user draw loops with the mouse, triangulates them and shows the result as gizmos. Left
 * clicks add points, a right click closes the current loop, and Space fills all the loops at once.
 * The point and edge lists hold all loops, with loopStart_ marking where the open one begins.
 */
#include "meshtools/fracture/TriangulatorDemo.h"

#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/math/Rect.h"
#include "engine/render/Gizmos.h"
#include "meshtools/fracture/LoopTriangulator.h"
#include "meshtools/fracture/ToolCamera.h"

namespace meshtools {

using engine::Input;
using engine::Vector3;

void TriangulatorDemo::Update() {
    // Counted before this frame's click; closing needs at least three points.
    const int inLoop = static_cast<int>(points_.size()) - loopStart_;
    if (Input::GetMouseButtonDown(0)) {
        // A click after triangulation starts a new drawing.
        if (triangulated_) Clear();
        const Vector3 mouse = Input::mousePosition();
        points_.push_back(MainCameraForTool().ScreenToWorldPoint(Vector3(mouse.x, mouse.y, 10.0f)));
        const int last = static_cast<int>(points_.size()) - 1;
        // The first point of a loop has no predecessor and so adds no edge.
        if (last - loopStart_ + 1 > 1) edges_.insert(edges_.end(), {last - 1, last});
        loopClosed_ = false;
    } else if (Input::GetMouseButtonDown(1) && inLoop > 2) {
        // With loopStart_ 4 and seven points, the closing edge is 6-4 and the next loop starts at
        // 7.
        edges_.insert(edges_.end(), {static_cast<int>(points_.size()) - 1, loopStart_});
        loopClosed_ = true;
        loopStart_ = static_cast<int>(points_.size());
    }
    // A new point clears loopClosed_, so Space does nothing while a loop is open.
    if (Input::GetKeyDown(engine::KeyCode::Space) && !triangulated_ && loopClosed_) {
        LoopTriangulator triangulator(points_, edges_, Vector3::up);
        std::vector<int> newEdges, newTriangles, newTriangleEdges;
        static_cast<CutTriangulator&>(triangulator).Fill(newEdges, newTriangles, newTriangleEdges);
        // Drawing looks up edge numbers in this combined list, so the new edges go after the
        // outline.
        edges_.insert(edges_.end(), newEdges.begin(), newEdges.end());
        triangles_.insert(triangles_.end(), newTriangles.begin(), newTriangles.end());
        triangleEdges_.insert(triangleEdges_.end(), newTriangleEdges.begin(), newTriangleEdges.end());
        triangulated_ = true;
    }
}

void TriangulatorDemo::Clear() {
    points_.clear();
    edges_.clear();
    triangles_.clear();
    triangleEdges_.clear();
    triangulated_ = false;
    loopClosed_ = false;
    loopStart_ = 0;
}

void TriangulatorDemo::OnGUI() { engine::GUI::Box(engine::Rect(0.0f, 0.0f, 500.0f, 100.0f), kInstructions); }

void TriangulatorDemo::OnDrawGizmos() {
    auto point = [this](int index) { return points_.at(static_cast<std::size_t>(index)); };
    engine::Gizmos::setColor(engine::Color::black);
    for (const Vector3& p : points_) engine::Gizmos::DrawSphere(p, 0.1f);
    for (std::size_t e = 0; e + 1 < edges_.size(); e += 2) engine::Gizmos::DrawLine(point(edges_[e]), point(edges_[e + 1]));
    const engine::Color colours[3] = {engine::Color::red, engine::Color::green, engine::Color::blue};
    for (std::size_t t = 0; t + 2 < triangles_.size(); t += 3) {
        const Vector3 centre = (point(triangles_[t]) + point(triangles_[t + 1]) + point(triangles_[t + 2])) / 3.0f;
        for (std::size_t k = 0; k < 3 && t + k < triangleEdges_.size(); ++k) {
            // Edge e occupies entries 2e and 2e + 1. The line from the triangle's centre to the
            // edge's middle shows which edge is stored for corner k: red, green or blue.
            const std::size_t edge = 2 * static_cast<std::size_t>(triangleEdges_[t + k]);
            const Vector3 middle = (point(edges_.at(edge)) + point(edges_.at(edge + 1))) * 0.5f;
            engine::Gizmos::setColor(colours[k]);
            engine::Gizmos::DrawLine(centre, middle);
        }
    }
}

}  // namespace meshtools
