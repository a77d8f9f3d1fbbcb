/*
 * Scrolls content by moving its transform and shifting the panel's clip offset the opposite way.
 * MoveRelative and UpdateScrollbars push the position out to the bars, while a bar's onChange,
 * hooked up in Start, comes back through onScrollBar into SetDragAmount. ignoreCallbacks_ breaks
 * the loop between the two. Without a panel on the same object, SetDragAmount and UpdateScrollbars
 * do nothing.
 */
#include "engine/widgetkit/UIScrollView.h"

#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/NGUIMath.h"
#include "engine/widgetkit/UIPanel.h"
#include "engine/widgetkit/UIProgressBar.h"
#include "engine/widgetkit/UIScrollBar.h"

namespace engine {

void UIScrollView::Describe(reflection::ClassBuilder<UIScrollView, MonoBehaviour>& c) {
    c.field("customMovement", &UIScrollView::customMovement);
    c.field("horizontalScrollBar", &UIScrollView::horizontalScrollBar);
    c.field("verticalScrollBar", &UIScrollView::verticalScrollBar);
    c.method("ResetPosition", &UIScrollView::ResetPosition);
    c.method("UpdateScrollbars", &UIScrollView::UpdateScrollbars);
}

UIPanel* UIScrollView::panel() const { return GetComponent<UIPanel>(); }

bool UIScrollView::canMoveHorizontally() const {
    return movement == Movement::Horizontal || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.x != 0.0f);
}

bool UIScrollView::canMoveVertically() const {
    return movement == Movement::Vertical || movement == Movement::Unrestricted ||
           (movement == Movement::Custom && customMovement.y != 0.0f);
}

Bounds UIScrollView::bounds() const { return NGUIMath::CalculateRelativeWidgetBounds(transform(), transform()); }

void UIScrollView::MoveRelative(const Vector3& relative) {
    Transform* t = transform();
    t->setLocalPosition(t->localPosition() + relative);
    if (UIPanel* p = panel()) p->clipOffset = p->clipOffset - Vector2(relative.x, relative.y);
    UpdateScrollbars();
}

void UIScrollView::MoveAbsolute(const Vector3& absolute) {
    const Transform* t = transform();
    // Subtracting the converted world origin cancels the transform's translation, leaving an
    // offset rather than a point.
    MoveRelative(t->InverseTransformPoint(absolute) - t->InverseTransformPoint(Vector3::zero));
}

void UIScrollView::SetDragAmount(float x, float y, bool updateScrollbars) {
    UIPanel* p = panel();
    if (p == nullptr) return;
    const Bounds b = bounds();
    if (b.min().x == b.max().x || b.min().y == b.max().y) return;
    Vector4 clip = p->finalClipRegion();
    const float hx = clip.z * 0.5f;
    const float hy = clip.w * 0.5f;
    // Range of the clip centre: content from 0 to 1000 under a window 300 wide gives 150 to 850.
    // For content narrower than the window the ends swap order, and 0 and 1 still line up the left
    // and right edges.
    float left = b.min().x + hx;
    float right = b.max().x - hx;
    float bottom = b.min().y + hy;
    float top = b.max().y - hy;
    if (p->clipping == UIPanel::Clipping::SoftClip) {
        left -= p->clipSoftness.x;
        right += p->clipSoftness.x;
        bottom -= p->clipSoftness.y;
        top += p->clipSoftness.y;
    }
    const float ox = Mathf::Lerp(left, right, x);
    const float oy = Mathf::Lerp(top, bottom, y);
    // With the flag off, the transform moves against the clip: taking the centre from 150 to 500
    // moves the content 350 left. With it on, only the clip offset changes, and the bars are
    // refreshed.
    if (!updateScrollbars) {
        Transform* t = transform();
        Vector3 pos = t->localPosition();
        if (canMoveHorizontally()) pos.x += clip.x - ox;
        if (canMoveVertically()) pos.y += clip.y - oy;
        t->setLocalPosition(pos);
    }
    if (canMoveHorizontally()) clip.x = ox;
    if (canMoveVertically()) clip.y = oy;
    const Vector4 base = p->baseClipRegion;
    p->clipOffset = Vector2(clip.x - base.x, clip.y - base.y);
    if (updateScrollbars) UpdateScrollbars();
}

void UIScrollView::ResetPosition() {
    const Vector2 pv = UIWidget::PivotOffset(contentPivot);
    SetDragAmount(pv.x, 1.0f - pv.y, false);
    // The first call moves content and clip together. The second finds the clip already in place,
    // since the bounds are in the view's own space, and serves to refresh the bars.
    SetDragAmount(pv.x, 1.0f - pv.y, true);
}

void UIScrollView::updateScrollbar(UIProgressBar* bar, float contentMin, float contentMax, float contentSize,
                                   float viewSize, bool inverted) {
    if (bar == nullptr) return;
    // Setting the bar's value or size can run its onChange, which would scroll the view again.
    ignoreCallbacks_ = true;
    float padding = 0.0f;
    // contentMin and contentMax arrive as the lengths hidden before and past the window. With
    // content 1000, window 300 and 200 hidden before, 500 lie past: 0.2 and 0.5, padding 0.7,
    // value about 0.286, bar size 0.3.
    if (viewSize < contentSize) {
        contentMin = Mathf::Clamp01(contentMin / contentSize);
        contentMax = Mathf::Clamp01(contentMax / contentSize);
        padding = contentMin + contentMax;
    } else {
        // Content that fits leaves gaps, which arrive as negative lengths. Content 200 in a window
        // of 300, starting 40 in, gives 0.2 and 0.3, so value 0.4 and bar size 0.5.
        contentMin = Mathf::Clamp01(-contentMin / contentSize);
        contentMax = Mathf::Clamp01(-contentMax / contentSize);
        padding = contentMin + contentMax;
    }
    bar->setValue(inverted ? (padding > 0.001f ? 1.0f - contentMin / padding : 0.0f)
                           : (padding > 0.001f ? contentMin / padding : 1.0f));
    if (auto* sb = dynamic_cast<UIScrollBar*>(bar)) sb->setBarSize(1.0f - padding);
    ignoreCallbacks_ = false;
}

void UIScrollView::UpdateScrollbars() {
    const UIPanel* p = panel();
    if (p == nullptr) return;
    const Bounds b = bounds();
    const Vector4 clip = p->finalClipRegion();
    const float hx = clip.z * 0.5f;
    const float hy = clip.w * 0.5f;
    // An axis without extent is skipped, as its size is the divisor in updateScrollbar.
    if (b.max().x > b.min().x)
        updateScrollbar(horizontalScrollBar.get(), (clip.x - hx) - b.min().x, b.max().x - (clip.x + hx),
                        b.max().x - b.min().x, clip.z, false);
    if (b.max().y > b.min().y)
        updateScrollbar(verticalScrollBar.get(), (clip.y - hy) - b.min().y, b.max().y - (clip.y + hy),
                        b.max().y - b.min().y, clip.w, true);
}

void UIScrollView::onScrollBar() {
    if (ignoreCallbacks_) return;
    ignoreCallbacks_ = true;
    const float x = horizontalScrollBar.get() != nullptr ? horizontalScrollBar->value() : 0.0f;
    const float y = verticalScrollBar.get() != nullptr ? verticalScrollBar->value() : 0.0f;
    // Passing false moves the content and leaves the bars as they were just set.
    SetDragAmount(x, y, false);
    ignoreCallbacks_ = false;
}

void UIScrollView::Start() {
    Ref<UIScrollView> self(this);
    // Captures a Ref and checks it on each call, since the bar holds the callback and may outlast
    // the view.
    auto callback = [self]() {
        if (UIScrollView* view = self.get()) view->onScrollBar();
    };
    if (UIProgressBar* h = horizontalScrollBar.get()) EventDelegate::Add(h->onChange, callback);
    if (UIProgressBar* v = verticalScrollBar.get()) EventDelegate::Add(v->onChange, callback);
    UpdateScrollbars();
}

}  // namespace engine
