/*
 * Each draw call becomes one DebugDrawRecord, stamped by record() with the colour and matrix in
 * force at that moment and handed to DebugDrawLog. Colour and matrix live in one shared state, so
 * a setter affects the calls after it and not those already recorded. DrawGizmosPass drives the
 * behaviours' hooks, whose draw calls come back through the same path.
 */
#include "engine/render/Gizmos.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/log/DebugDrawLog.h"
#include "engine/runtime/FrameHooks.h"

namespace engine {
namespace {

struct GizmoState {
    Color color = Color::white;
    Matrix4x4 matrix = Matrix4x4::identity;
};

GizmoState& state() {
    static GizmoState s;
    static bool registered = false;
    // The hook is added once, on first use. The reset itself calls state(), which by then finds
    // the flag set and doesn't add another.
    if (!registered) {
        registered = true;
        detail::FrameHooks::AddReset([] { state() = GizmoState(); });
    }
    return s;
}

void record(DebugDrawKind kind, Vector3 from, Vector3 to, float radius) {
    DebugDrawRecord r;
    r.kind = kind;
    r.from = from;
    r.to = to;
    r.radius = radius;
    r.color = state().color;
    r.matrix = state().matrix;
    DebugDrawLog::Record(r);
}

}  // namespace

Color Gizmos::color() { return state().color; }
void Gizmos::setColor(Color value) { state().color = value; }
Matrix4x4 Gizmos::matrix() { return state().matrix; }
void Gizmos::setMatrix(const Matrix4x4& value) { state().matrix = value; }

void Gizmos::DrawLine(Vector3 from, Vector3 to) { record(DebugDrawKind::GizmoLine, from, to, 0.0f); }
void Gizmos::DrawSphere(Vector3 center, float radius) { record(DebugDrawKind::GizmoSphere, center, Vector3(), radius); }
void Gizmos::DrawWireSphere(Vector3 center, float radius) {
    record(DebugDrawKind::GizmoWireSphere, center, Vector3(), radius);
}
// The size travels in the record's `to` field, so for the cube kinds it is an extent and not a
// second point.
void Gizmos::DrawCube(Vector3 center, Vector3 size) { record(DebugDrawKind::GizmoCube, center, size, 0.0f); }
void Gizmos::DrawWireCube(Vector3 center, Vector3 size) { record(DebugDrawKind::GizmoWireCube, center, size, 0.0f); }

void Gizmos::DrawGizmosPass(const std::vector<GameObject*>& selected) {
    // Climbs from the behaviour's own transform to the root, so a selected grandparent counts too.
    auto isSelected = [&selected](const Transform* t) {
        for (; t; t = t->parent())
            if (std::find(selected.begin(), selected.end(), t->gameObject()) != selected.end()) return true;
        return false;
    };
    for (MonoBehaviour* behaviour : Object::FindObjectsOfType<MonoBehaviour>()) {
        if (!behaviour || !behaviour->isActiveAndEnabled()) continue;
        behaviour->OnDrawGizmos();
        if (isSelected(behaviour->transform())) behaviour->OnDrawGizmosSelected();
    }
}

}  // namespace engine
