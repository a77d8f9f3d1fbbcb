/*
 * Limits pointer hits to the rectangle of a mask and works out the clipping rectangle of a
 * RectMask2D. Both components use the same rectangle test, and both let every point through while
 * they are inactive or disabled.
 */
#include "engine/ui/Mask.h"

#include "engine/core/GameObject.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIGraphics.h"

namespace engine {

void Mask::Describe(reflection::ClassBuilder<Mask, UIBehaviour>&) {}

Graphic* Mask::graphic() const { return GetComponent<Graphic>(); }

// Masking needs a graphic on the same object, while the raycast filter below works without one.
bool Mask::MaskEnabled() const { return IsActive() && graphic() != nullptr; }

bool Mask::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

void RectMask2D::Describe(reflection::ClassBuilder<RectMask2D, UIBehaviour>&) {}

Rect RectMask2D::canvasRect() const {
    // Corner 0 is the bottom left and corner 2 the top right; their z is dropped.
    auto corners = rectTransform()->GetWorldCorners();
    return Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

bool RectMask2D::IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) {
    if (!isActiveAndEnabled()) return true;
    return RectTransformUtility::RectangleContainsScreenPoint(rectTransform(), screenPoint, eventCamera);
}

}  // namespace engine
