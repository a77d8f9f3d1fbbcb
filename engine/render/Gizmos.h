#pragma once
// The editor's gizmos, recorded in DebugDrawLog when a test or tool calls OnDrawGizmos; the
// colour and matrix hold until changed and return to white and identity on the reset.

#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"

#include <vector>

namespace engine {

class Gizmos {
public:
    static Color color();
    static void setColor(Color value);
    static Matrix4x4 matrix();
    static void setMatrix(const Matrix4x4& value);

    static void DrawLine(Vector3 from, Vector3 to);
    static void DrawRay(Vector3 from, Vector3 direction) { DrawLine(from, from + direction); }
    static void DrawSphere(Vector3 center, float radius);
    static void DrawWireSphere(Vector3 center, float radius);
    static void DrawCube(Vector3 center, Vector3 size);
    static void DrawWireCube(Vector3 center, Vector3 size);

    // The editor's gizmo pass: OnDrawGizmos of every enabled behaviour on an active object, and
    // OnDrawGizmosSelected of those on a selected object or below one.
    static void DrawGizmosPass(const std::vector<class GameObject*>& selected = {});
};

}  // namespace engine
