/*
 * Places root canvases on the screen or before a camera, and ranks them for drawing. Most answers
 * depend on the root, found by climbing the parents: nested canvases take its scale, event camera
 * and, unless they override it, sorting order. Enabling a canvas registers it and stamps an order
 * number, and renderOrder later uses both.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIBehaviour.h"
#include "engine/ui/UISystem.h"

namespace engine {

Canvas::Canvas() { detail::EnsureUIHooks(); }
Canvas::Canvas(const Canvas& other) = default;

void Canvas::Describe(reflection::ClassBuilder<Canvas, Behaviour>& c) { c.field("worldCamera", &Canvas::worldCamera_); }

void Canvas::setRenderMode(RenderMode value) { renderMode_ = value; }

// The root is its own root, so this recursion ends after one step.
float Canvas::scaleFactor() const {
    Canvas* root = rootCanvas();
    return root && root != this ? root->scaleFactor() : scaleFactor_;
}

void Canvas::setScaleFactor(float value) {
    // UpdateRootPlacement divides by this factor, so zero, negative, infinite and NaN values are
    // ignored and the previous one stays.
    if (value > 0.0f && std::isfinite(value)) scaleFactor_ = value;
}

int Canvas::sortingOrder() const {
    if (!isRootCanvas() && !overrideSorting_) return rootCanvas()->sortingOrder();
    return sortingOrder_;
}

Camera* Canvas::worldCamera() const noexcept { return worldCamera_.get(); }
void Canvas::setWorldCamera(Camera* value) { worldCamera_ = Ref<Camera>(value); }

// Climbs to the top without stopping early, so the outermost enabled canvas wins. For A over B
// over C with A disabled, C's root is B. A canvas with no enabled canvas above it is its own root,
// even when disabled itself.
Canvas* Canvas::rootCanvas() const {
    Canvas* root = const_cast<Canvas*>(this);
    for (Transform* t = transform()->parent(); t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled()) root = c;
    return root;
}

bool Canvas::isRootCanvas() const { return rootCanvas() == this; }

// Position among the registered roots, lowest sorting order first; -1 when this canvas's root is
// not registered. Roots with orders 0, 5 and 0, enabled in that sequence, rank 0, 2 and 1.
int Canvas::renderOrder() const {
    std::vector<Canvas*> roots;
    for (Canvas* c : allCanvases())
        if (c->isRootCanvas()) roots.push_back(c);
    std::stable_sort(roots.begin(), roots.end(), [](Canvas* a, Canvas* b) {
        if (a->sortingOrder_ != b->sortingOrder_) return a->sortingOrder_ < b->sortingOrder_;
        return a->enableOrder_ < b->enableOrder_;
    });
    const Canvas* root = rootCanvas();
    for (std::size_t i = 0; i < roots.size(); ++i)
        if (roots[i] == root) return static_cast<int>(i);
    return -1;
}

Rect Canvas::pixelRect() const {
    // Null for overlay, and for a camera canvas with no camera set; both use the full screen.
    Camera* cam = eventCamera();
    if (cam) return cam->pixelRect();
    return Rect(0.0f, 0.0f, static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
}

RectTransform* Canvas::rectTransform() const { return detail::RequireRectTransform(this); }

Camera* Canvas::eventCamera() const {
    const Canvas* root = rootCanvas();
    if (root->renderMode_ == RenderMode::ScreenSpaceOverlay) return nullptr;
    if (root->renderMode_ == RenderMode::ScreenSpaceCamera) return root->worldCamera();
    // World-space canvases fall back to the main camera when none is assigned.
    return root->worldCamera() ? root->worldCamera() : Camera::main();
}

void Canvas::ForceUpdateCanvases() { detail::UpdateAllCanvases(); }

std::vector<Canvas*> Canvas::allCanvases() { return detail::Alive(detail::uiRegistry().canvases); }

void Canvas::UpdateRootPlacement() {
    if (!isRootCanvas() || !isActiveAndEnabled()) return;
    RectTransform* rt = rectTransform();
    Transform* t = transform();
    // Stays null for a ScreenSpaceCamera canvas without a camera, which is then laid out like an
    // overlay.
    Camera* cam = renderMode_ == RenderMode::ScreenSpaceCamera ? worldCamera() : nullptr;
    // A world-space canvas keeps the transform and size it was given.
    if (renderMode_ == RenderMode::WorldSpace) return;
    const float s = scaleFactor_;
    float w = static_cast<float>(Screen::width());
    float h = static_cast<float>(Screen::height());
    if (cam) {
        w = static_cast<float>(cam->pixelWidth());
        h = static_cast<float>(cam->pixelHeight());
    }
    // Only what changed is written: each write lays out the canvas's subtree again.
    if (rt->anchorMin() != Vector2::zero) rt->setAnchorMin(Vector2::zero);
    if (rt->anchorMax() != Vector2::zero) rt->setAnchorMax(Vector2::zero);
    if (rt->pivot() != Vector2(0.5f, 0.5f)) rt->setPivot(Vector2(0.5f, 0.5f));
    // Size shrinks by the factor that the scale restores: 1920 pixels at factor 2 become 960
    // units, drawn at scale 2.
    if (rt->sizeDelta() != Vector2(w / s, h / s)) rt->setSizeDelta(Vector2(w / s, h / s));
    if (!cam) {
        // Overlay: world units are screen pixels from the bottom left.
        if (t->rotation() != Quaternion::identity) t->setRotation(Quaternion::identity);
        if (t->localScale() != Vector3(s, s, s)) t->setLocalScale(Vector3(s, s, s));
        Vector3 lp = t->localPosition();
        if (lp.z != 0.0f) t->setLocalPosition(Vector3(lp.x, lp.y, 0.0f));
        if (rt->anchoredPosition() != Vector2(w * 0.5f, h * 0.5f)) rt->setAnchoredPosition(Vector2(w * 0.5f, h * 0.5f));
        return;
    }
    // In front of the camera at planeDistance, filling its view.
    Transform* ct = cam->transform();
    // World height visible at the plane: twice the half-height for orthographic, or from half the
    // field of view, converted to radians, for perspective.
    float viewHeight = cam->orthographic()
                           ? 2.0f * cam->orthographicSize()
                           : 2.0f * planeDistance_ * std::tan(cam->fieldOfView() * 0.5f * Mathf::Deg2Rad);
    // World size of one canvas unit. With viewHeight 10, h 1000 and s 2 it is 0.02, and the
    // 500-unit rect spans exactly 10. A zero pixel height falls back to 1 instead of dividing by
    // zero.
    float unit = h > 0.0f ? viewHeight / h * s : 1.0f;
    t->setRotation(ct->rotation());
    t->setLocalScale(Vector3(unit, unit, unit));
    t->setPosition(ct->position() + ct->forward() * planeDistance_);
    // The position was written directly: the layout takes it as the anchored position.
    rt->ForceUpdateRectTransforms();
}

void Canvas::onAwake() { detail::RequireRectTransform(this); }

void Canvas::onEnabled() {
    detail::UIRegistry& r = detail::uiRegistry();
    // A new number on each enable, so a canvas switched off and on again ranks after others of
    // equal sorting order.
    enableOrder_ = r.nextCanvasOrder++;
    detail::RegisterIn(r.canvases, this);
}

void Canvas::onDisabled() { detail::UnregisterFrom(detail::uiRegistry().canvases, this); }

}  // namespace engine
