/*
 * Maps the pointer to a value and hands it to the inherited setValue, which clamps it and
 * notifies. Press and drag both read the pointer's present position. The drag delta is ignored, so
 * no error builds up over a long drag.
 */
#include "engine/widgetkit/UISlider.h"

#include "engine/core/Transform.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/widgetkit/UICamera.h"

namespace engine {

void UISlider::Describe(reflection::ClassBuilder<UISlider, UIProgressBar>& c) {
    c.method("OnPress", &UISlider::OnPress);
    c.method("OnDrag", &UISlider::OnDrag);
}

float UISlider::ScreenToValue(const Vector2& screenPosition) const {
    const UIWidget* w = backgroundWidget.get();
    if (w == nullptr) w = foregroundWidget.get();
    if (w == nullptr) w = GetComponent<UIWidget>();
    Camera* cam = UICamera::currentCamera();
    if (w == nullptr || cam == nullptr) return value();
    const Transform* t = w->transform();
    const Ray ray = cam->ScreenPointToRay(Vector3(screenPosition.x, screenPosition.y, 0.0f));
    const Plane plane(t->rotation() * Vector3::back, t->position());
    float enter = 0.0f;
    // A miss hands back the present value, so setting it changes nothing the bar shows.
    if (!plane.Raycast(ray, enter)) return value();
    const Vector3 local = t->InverseTransformPoint(ray.GetPoint(enter));
    const Vector4 d = w->drawingDimensions();
    // With edges at -100 and 100, a hit at 50 gives 0.75, or 0.25 when inverted. Beyond the edges
    // the result leaves 0..1.
    const float f = isHorizontal() ? (local.x - d.x) / (d.z - d.x) : (local.y - d.y) / (d.w - d.y);
    return isInverted() ? 1.0f - f : f;
}

void UISlider::OnPress(bool isPressed) {
    if (isPressed && enabled()) setValue(ScreenToValue(UICamera::lastTouchPosition()));
}

void UISlider::OnDrag(Vector2) {
    if (enabled()) setValue(ScreenToValue(UICamera::lastTouchPosition()));
}

}  // namespace engine
