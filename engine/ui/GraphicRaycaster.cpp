/*
 * Finds which graphics of one canvas lie under the pointer and appends them to a shared result
 * list, topmost first. Raycast takes the canvas's drawing order, keeps the graphics that accept
 * the point, sorts them from front to back and turns them into results with a distance along the
 * camera ray. Raycasters enter a common registry when enabled and leave it when disabled. The two
 * priority methods rank a raycaster whose root canvas is a screen overlay by its orders, and
 * others at the lowest int.
 */
#include <algorithm>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIGraphics.h"
#include "engine/ui/UISystem.h"

namespace engine {

void BaseRaycaster::Describe(reflection::ClassBuilder<BaseRaycaster, UIBehaviour>&) {}
void BaseRaycaster::uiEnable() { detail::RegisterIn<BaseRaycaster>(detail::uiRegistry().raycasters, this); }
void BaseRaycaster::uiDisable() { detail::UnregisterFrom<BaseRaycaster>(detail::uiRegistry().raycasters, this); }

void GraphicRaycaster::Describe(reflection::ClassBuilder<GraphicRaycaster, BaseRaycaster>&) {}

Camera* GraphicRaycaster::eventCamera() const {
    Canvas* c = GetComponent<Canvas>();
    return c ? c->eventCamera() : nullptr;
}

// Takes the sorting order from this object's own canvas but the render mode from the root. INT_MIN
// places non-overlay canvases, and objects without a canvas, below any overlay order.
int GraphicRaycaster::sortOrderPriority() const {
    Canvas* c = GetComponent<Canvas>();
    if (c && c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay) return c->sortingOrder();
    return INT_MIN;
}

int GraphicRaycaster::renderOrderPriority() const {
    Canvas* c = GetComponent<Canvas>();
    if (c && c->rootCanvas()->renderMode() == RenderMode::ScreenSpaceOverlay) return c->rootCanvas()->renderOrder();
    return INT_MIN;
}

void GraphicRaycaster::Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) {
    Canvas* canvas = GetComponent<Canvas>();
    if (!canvas || !canvas->isActiveAndEnabled()) return;
    // The graphics this raycaster answers for are those whose nearest canvas is its own: a
    // nested canvas needs a raycaster of its own, as in the engine. Depth counts over the
    // whole sorting group.
    std::vector<Graphic*> order = detail::DrawOrder(canvas);
    Camera* cam = eventCamera();
    const Vector2 point = eventData.position;
    struct Hit {
        Graphic* graphic;
        int depth;
    };
    std::vector<Hit> hits;
    // The index in the drawing order is the depth, so skipped graphics still use up a number. The
    // flag and rect tests run first, and the walk up the hierarchy in Graphic::Raycast is left for
    // graphics that passed them.
    for (int depth = 0; depth < static_cast<int>(order.size()); ++depth) {
        Graphic* g = order[depth];
        if (!g->raycastTarget() || g->canvasRenderer().cull) continue;
        if (g->canvas() != canvas) continue;
        if (!RectTransformUtility::RectangleContainsScreenPoint(g->rectTransform(), point, cam)) continue;
        if (g->Raycast(point, cam)) hits.push_back({g, depth});
    }
    // What is drawn later covers what is drawn earlier, so the greatest depth goes first: hits at
    // 2, 5 and 7 come out as 7, 5, 2.
    std::stable_sort(hits.begin(), hits.end(), [](const Hit& a, const Hit& b) { return a.depth > b.depth; });
    for (const Hit& h : hits) {
        Transform* t = h.graphic->transform();
        Vector3 forward = t->forward();
        float distance = 0.0f;
        if (ignoreReversedGraphics_) {
            Vector3 facing = cam ? cam->transform()->forward() : Vector3::forward;
            // A graphic turned half round has a forward of (0, 0, -1) against a facing of (0, 0,
            // 1), which gives -1 and is dropped. Edge-on gives 0 and is dropped as well.
            if (Vector3::Dot(facing, forward) <= 0.0f) continue;
        }
        if (cam && canvas->rootCanvas()->renderMode() != RenderMode::ScreenSpaceOverlay) {
            Ray ray = cam->ScreenPointToRay(Vector3(point.x, point.y, 0.0f));
            float along = Vector3::Dot(forward, ray.direction());
            if (along == 0.0f) continue;
            // Ray against the graphic's plane: with forward (0, 0, 1), the plane at z = 10 and a
            // ray from z = 0 along z, this is 10 / 1 = 10. A parallel ray was skipped above
            // because it would divide by zero, and a negative result lies behind the ray's origin.
            distance = Vector3::Dot(forward, t->position() - ray.origin) / along;
            if (distance < 0.0f) continue;
        }
        RaycastResult r;
        r.gameObject = Ref<GameObject>(h.graphic->gameObject());
        r.module = Ref<BaseRaycaster>(this);
        r.distance = distance;
        r.screenPosition = point;
        // The list may already hold results of other raycasters, so the index counts on from them.
        r.index = static_cast<float>(resultAppendList.size());
        r.depth = h.depth;
        r.sortingLayer = canvas->sortingLayerID();
        r.sortingOrder = canvas->sortingOrder();
        resultAppendList.push_back(r);
    }
}

}  // namespace engine
