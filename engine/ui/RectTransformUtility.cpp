/*
 * Turns screen points into points on a rectangle's plane and tests whether they fall inside it.
 * The conversions build on each other: screen point to ray, ray to world point, world point to the
 * rectangle's own space, then the containment test. A miss at an earlier step makes the later ones
 * return false.
 */
#include "engine/ui/RectTransformUtility.h"

#include "engine/core/Transform.h"
#include "engine/math/Plane.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"

namespace engine {

Ray RectTransformUtility::ScreenPointToRay(Camera* cam, Vector2 screenPoint) {
    if (cam) return cam->ScreenPointToRay(Vector3(screenPoint.x, screenPoint.y, 0.0f));
    // Runs straight along z from z = -100, so x and y stay those of the screen point.
    return Ray(Vector3(screenPoint.x, screenPoint.y, -100.0f), Vector3::forward);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Camera* cam, Vector3& worldPoint) {
    // Set first, so the caller gets a defined value even when the result is false.
    worldPoint = Vector3::zero;
    if (!rect) return false;
    Ray ray = ScreenPointToRay(cam, screenPoint);
    Transform* t = rect->transform();
    // The plane goes through the pivot and turns with the object, so a rotated rectangle is met
    // where it really stands.
    Plane plane(t->rotation() * Vector3::back, t->position());
    float enter = 0.0f;
    if (!plane.Raycast(ray, enter)) return false;
    worldPoint = ray.GetPoint(enter);
    return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform* rect, Vector2 screenPoint,
                                                              Camera* cam, Vector2& localPoint) {
    localPoint = Vector2::zero;
    Vector3 world;
    if (!ScreenPointToWorldPointInRectangle(rect, screenPoint, cam, world)) return false;
    // Local space takes out the object's rotation and scale, so the point can be compared with
    // rect() directly.
    Vector3 local = rect->transform()->InverseTransformPoint(world);
    localPoint = Vector2(local.x, local.y);
    return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform* rect, Vector2 screenPoint, Camera* cam) {
    Vector2 local;
    if (!ScreenPointToLocalPointInRectangle(rect, screenPoint, cam, local)) return false;
    return rect->rect().Contains(local);
}

Vector2 RectTransformUtility::WorldToScreenPoint(Camera* cam, Vector3 worldPoint) {
    if (!cam) return Vector2(worldPoint.x, worldPoint.y);
    Vector3 p = cam->WorldToScreenPoint(worldPoint);
    return Vector2(p.x, p.y);
}

}  // namespace engine
