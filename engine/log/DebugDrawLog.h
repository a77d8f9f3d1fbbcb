#pragma once
// The editor's debug drawing, recorded: Debug::DrawLine and the Gizmos calls of OnDrawGizmos land
// here in order, for tests and tools to read. Nothing is drawn. Per run; an area that draws other
// shapes adds a kind and records through Record.

#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

namespace engine {

enum class DebugDrawKind {
    DebugLine = 0,  // Debug.DrawLine / DrawRay
    GizmoLine = 1,
    GizmoSphere = 2,
    GizmoWireSphere = 3,
    GizmoCube = 4,
    GizmoWireCube = 5,
};

struct DebugDrawRecord {
    DebugDrawKind kind = DebugDrawKind::DebugLine;
    int frame = 0;
    Vector3 from;    // a line's start, a shape's centre
    Vector3 to;      // a line's end, a cube's size
    float radius = 0.0f;
    Color color = Color::white;
    float duration = 0.0f;  // debug lines
    bool depthTest = true;  // debug lines
    Matrix4x4 matrix = Matrix4x4::identity;  // gizmos: Gizmos.matrix when drawn
};

class DebugDrawLog {
public:
    static const std::vector<DebugDrawRecord>& entries();
    static int count() { return static_cast<int>(entries().size()); }
    static std::vector<DebugDrawRecord> OfKind(DebugDrawKind kind);
    static void Clear();
    static void Record(DebugDrawRecord record);
};

}  // namespace engine
