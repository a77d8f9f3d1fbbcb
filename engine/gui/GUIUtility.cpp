/*
 * Forwards control ids, focus and the copy buffer to the one GUIGlobal, and point conversions to
 * the pass helpers, so the class itself holds no state. Only turning and scaling do work here:
 * both build a transform and hand it to AroundPivot, which rewrites the running pass's matrix.
 */
#include "engine/gui/GUIUtility.h"

#include "engine/gui/GUISystem.h"
#include "engine/math/Quaternion.h"

namespace engine {

int GUIUtility::hotControl() { return detail::gui().hotControl; }
void GUIUtility::setHotControl(int value) { detail::gui().hotControl = value; }
int GUIUtility::keyboardControl() { return detail::gui().keyboardControl; }
void GUIUtility::setKeyboardControl(int value) { detail::gui().keyboardControl = value; }

int GUIUtility::GetControlID(FocusType focus) { return detail::NextControlId(focus); }
// Neither the hint nor the rectangle reaches NextControlId, so they have no influence on the id.
int GUIUtility::GetControlID(int, FocusType focus) { return detail::NextControlId(focus); }
int GUIUtility::GetControlID(FocusType focus, Rect) { return detail::NextControlId(focus); }
int GUIUtility::GetControlID(int, FocusType focus, Rect) { return detail::NextControlId(focus); }

Vector2 GUIUtility::GUIToScreenPoint(Vector2 guiPoint) { return detail::GUIToScreen(guiPoint); }
Vector2 GUIUtility::ScreenToGUIPoint(Vector2 screenPoint) { return detail::ScreenToGUI(screenPoint); }

Rect GUIUtility::GUIToScreenRect(Rect guiRect) {
    Vector2 p = GUIToScreenPoint(guiRect.position());
    return Rect(p.x, p.y, guiRect.width, guiRect.height);
}

Rect GUIUtility::ScreenToGUIRect(Rect screenRect) {
    Vector2 p = ScreenToGUIPoint(screenRect.position());
    return Rect(p.x, p.y, screenRect.width, screenRect.height);
}

namespace {

void AroundPivot(const Matrix4x4& transform, Vector2 pivotPoint) {
    detail::GUIPassState& p = detail::pass();
    // The pivot in unclipped coordinates, so that groups are honoured.
    Vector2 pivot = p.clips.empty() ? pivotPoint : pivotPoint + p.clips.back().offset;
    // Read right to left: shift the pivot to the origin, transform, shift back. Scaling by 2 about
    // x = 10 takes x = 15 to 5, then 10, then 20, while 10 itself stays put.
    Matrix4x4 around = Matrix4x4::Translate(Vector3(pivot.x, pivot.y, 0.0f)) * transform *
                       Matrix4x4::Translate(Vector3(-pivot.x, -pivot.y, 0.0f));
    p.matrix = around * p.matrix;
    // The stored inverse has to match the matrix again before RefreshMouse recomputes the mouse
    // position.
    p.inverseMatrix = p.matrix.inverse();
    detail::RefreshMouse();
}

}  // namespace

void GUIUtility::RotateAroundPivot(float angle, Vector2 pivotPoint) {
    AroundPivot(Matrix4x4::Rotate(Quaternion::Euler(0.0f, 0.0f, angle)), pivotPoint);
}

// z keeps a scale of 1: a 0 would leave the matrix without an inverse.
void GUIUtility::ScaleAroundPivot(Vector2 scale, Vector2 pivotPoint) {
    AroundPivot(Matrix4x4::Scale(Vector3(scale.x, scale.y, 1.0f)), pivotPoint);
}

std::string GUIUtility::systemCopyBuffer() { return detail::gui().copyBuffer; }
void GUIUtility::setSystemCopyBuffer(std::string_view value) { detail::gui().copyBuffer = std::string(value); }

void GUIUtility::ExitGUI() { throw ExitGUIException(); }

}  // namespace engine
