/*
 * Measures widget trees and computes spring motion for the kit, keeping no state between calls.
 * Bounds come from a recursive walk that brings widget corners into one space and folds them into
 * a minimum and a maximum. The springs for numbers and vectors share one factor function, so they
 * advance at the same rate for equal strength and time.
 */
#include "engine/widgetkit/NGUIMath.h"

#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/widgetkit/UIPanel.h"
#include "engine/widgetkit/UIWidget.h"

namespace engine {

namespace {

// Widens vMin and vMax in place. An early return drops the whole branch below content, and a
// disabled panel does so even with considerInactive.
void Collect(const Transform* content, bool considerInactive, bool isRoot, const Matrix4x4& toLocal, Vector3& vMin,
             Vector3& vMax, bool& isSet) {
    if (content == nullptr) return;
    if (!considerInactive && !content->gameObject()->activeInHierarchy()) return;
    // A disabled panel below the root hides its widgets.
    const UIPanel* panel = isRoot ? nullptr : content->GetComponent<UIPanel>();
    if (panel != nullptr && !panel->enabled()) return;
    const UIWidget* w = content->GetComponent<UIWidget>();
    if (w != nullptr && (w->enabled() || considerInactive)) {
        for (const Vector3& corner : w->worldCorners()) {
            const Vector3 v = toLocal.MultiplyPoint3x4(corner);
            vMin = Vector3::Min(vMin, v);
            vMax = Vector3::Max(vMax, v);
        }
        isSet = true;
    }
    for (const Transform* child : content->children())
        Collect(child, considerInactive, false, toLocal, vMin, vMax, isSet);
}

}  // namespace

Bounds NGUIMath::CalculateRelativeWidgetBounds(const Transform* relativeTo, const Transform* content,
                                               bool considerInactive) {
    if (relativeTo == nullptr || content == nullptr) return Bounds(Vector3::zero, Vector3::zero);
    constexpr float inf = std::numeric_limits<float>::max();
    // Starts inverted so that the first corner replaces both limits; isSet keeps these values from
    // being returned as a box.
    Vector3 vMin(inf, inf, inf);
    Vector3 vMax(-inf, -inf, -inf);
    bool isSet = false;
    Collect(content, considerInactive, true, relativeTo->worldToLocalMatrix(), vMin, vMax, isSet);
    if (!isSet) return Bounds(Vector3::zero, Vector3::zero);
    Bounds b(vMin, Vector3::zero);
    b.Encapsulate(vMax);
    return b;
}

// With strength 10 and 0.016 s, 16 steps of 0.01 give 1 - 0.99^16, about 0.149. Two 8 ms frames
// cover the same share as one of 16 ms. A delta of 0.4 ms rounds to no steps and gives 0.
float NGUIMath::SpringLerp(float strength, float deltaTime) {
    if (deltaTime > 1.0f) deltaTime = 1.0f;
    const int ms = Mathf::RoundToInt(deltaTime * 1000.0f);
    const float step = 0.001f * strength;
    float cumulative = 0.0f;
    for (int i = 0; i < ms; ++i) cumulative = Mathf::Lerp(cumulative, 1.0f, step);
    return cumulative;
}

float NGUIMath::SpringLerp(float from, float to, float strength, float deltaTime) {
    return Mathf::Lerp(from, to, SpringLerp(strength, deltaTime));
}

Vector2 NGUIMath::SpringLerp(const Vector2& from, const Vector2& to, float strength, float deltaTime) {
    return Vector2::Lerp(from, to, SpringLerp(strength, deltaTime));
}

Vector3 NGUIMath::SpringLerp(const Vector3& from, const Vector3& to, float strength, float deltaTime) {
    return Vector3::Lerp(from, to, SpringLerp(strength, deltaTime));
}

}  // namespace engine
