/*
 * Works out which graphics a canvas draws, in what order, and how much of them the masks leave.
 * DrawOrder climbs to the sorting canvas, then walks down its hierarchy; MaskedOut compares a
 * graphic's screen rectangle with the area MaskClip gathers from its parents. No state is kept, so
 * each call reads the hierarchy as it stands.
 */
#include "engine/ui/UIGraphics.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MaskableGraphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace engine::detail {
namespace {

bool SortsItself(const GameObject* go) {
    for (Canvas* c : go->GetComponents<Canvas>())
        if (c->enabled() && (c->overrideSorting() || c->isRootCanvas())) return true;
    return false;
}

// isRoot exempts the starting object from the test that ends the walk at nested sorting canvases.
// An object's graphics are added before its children's, so a parent lies behind its children.
void Collect(GameObject* go, bool isRoot, std::vector<Graphic*>& out) {
    if (!go->activeInHierarchy()) return;
    if (!isRoot && SortsItself(go)) return;
    for (Graphic* g : go->GetComponents<Graphic>())
        if (g->enabled()) out.push_back(g);
    for (Transform* child : go->transform()->children()) Collect(child->gameObject(), false, out);
}

}  // namespace

// The search begins at the canvas itself and falls back to it when no enabled canvas on the way up
// qualifies; a null argument gives null.
Canvas* SortingCanvas(Canvas* canvas) {
    for (Transform* t = canvas ? canvas->transform() : nullptr; t; t = t->parent())
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>())
            if (c->enabled() && (c->overrideSorting() || c->isRootCanvas())) return c;
    return canvas;
}

std::vector<Graphic*> DrawOrder(Canvas* canvas) {
    std::vector<Graphic*> out;
    Canvas* sorting = SortingCanvas(canvas);
    if (!sorting) return out;
    Collect(sorting->gameObject(), true, out);
    return out;
}

Rect ScreenRectOf(const RectTransform* rect) {
    Camera* cam = nullptr;
    if (Canvas* c = CanvasOf(rect->gameObject())) cam = c->eventCamera();
    auto corners = rect->GetWorldCorners();
    Vector2 lo = RectTransformUtility::WorldToScreenPoint(cam, corners[0]);
    Vector2 hi = lo;
    // Taking the extremes of all the corners gives the bounding box of a rotated rectangle: a 10
    // by 10 square turned by 45 degrees yields about 14.1 by 14.1.
    for (const Vector3& corner : corners) {
        Vector2 p = RectTransformUtility::WorldToScreenPoint(cam, corner);
        lo = Vector2::Min(lo, p);
        hi = Vector2::Max(hi, p);
    }
    return Rect::MinMaxRect(lo.x, lo.y, hi.x, hi.y);
}

// Writes clip only when the answer is true. The climb starts at the parent, so a mask on the
// graphic's own object does not clip it.
bool MaskClip(const Graphic* graphic, Rect& clip) {
    auto* maskable = dynamic_cast<const MaskableGraphic*>(graphic);
    if (maskable && !maskable->maskable()) return false;
    bool any = false;
    for (Transform* t = graphic->gameObject()->transform()->parent(); t; t = t->parent()) {
        GameObject* above = t->gameObject();
        bool clips = false;
        for (Mask* m : above->GetComponents<Mask>()) clips = clips || m->MaskEnabled();
        for (RectMask2D* m : above->GetComponents<RectMask2D>()) clips = clips || m->isActiveAndEnabled();
        if (!clips) continue;
        RectTransform* rt = above->GetComponent<RectTransform>();
        if (!rt) continue;
        const Rect area = ScreenRectOf(rt);
        if (!any) {
            clip = area;
        } else {
            // Nested masks intersect: 0..100 and 60..150 leave 60..100.
            const float x0 = std::max(clip.xMin(), area.xMin()), y0 = std::max(clip.yMin(), area.yMin());
            const float x1 = std::min(clip.xMax(), area.xMax()), y1 = std::min(clip.yMax(), area.yMax());
            clip = Rect(x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f));
        }
        any = true;
    }
    return any;
}

bool MaskedOut(const Graphic* graphic) {
    const GameObject* go = graphic->gameObject();
    for (Mask* m : go->GetComponents<Mask>())
        if (m->isActiveAndEnabled() && !m->showMaskGraphic() && m->graphic() == graphic) return true;
    Rect area;
    if (!MaskClip(graphic, area)) return false;
    const Rect mine = ScreenRectOf(graphic->rectTransform());
    // Partly covered is still shown. The comparisons are strict, so a graphic at 100..150 beside
    // an area of 0..100 only touches it and counts as cut away.
    return !(mine.xMin() < area.xMax() && mine.xMax() > area.xMin() && mine.yMin() < area.yMax() &&
             mine.yMax() > area.yMin());
}

}  // namespace engine::detail
