/*
 * Fades a graphic's tint over time, and decides whether the graphic is visible, in what colour,
 * and whether a point hits it. Fades are not ticked: the renderer stores two colours, a start time
 * and a duration, and works out the present tint when asked. The visible colour is the graphic's
 * own colour times that tint, with the canvas groups' alpha on top. Visibility and hits both climb
 * the parents, since canvases, groups and filters above can rule a graphic out.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UIGraphics.h"

namespace engine {

// ---- CanvasRenderer ----

float CanvasRenderer::now() const { return unscaled_ ? Time::unscaledTime() : Time::time(); }

Color CanvasRenderer::GetColor() const {
    if (duration_ <= 0.0f) return to_;
    // A fade from alpha 1 to 0 begun at time 10 with duration 2 gives t = 0.25 and alpha 0.75 at
    // 10.5; past the end the clamp holds it at to_.
    float t = Mathf::Clamp01((now() - start_) / duration_);
    return Color::Lerp(from_, to_, t);
}

void CanvasRenderer::SetColor(Color value) {
    from_ = to_ = value;
    duration_ = 0.0f;
}

void CanvasRenderer::SetAlpha(float value) {
    // Reading the present tint first keeps the red, green and blue reached so far; SetColor then
    // ends any running fade.
    Color c = GetColor();
    c.a = value;
    SetColor(c);
}

void CanvasRenderer::CrossFade(Color target, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    if (!useAlpha && !useRGB) return;
    Color current = GetColor();
    // Channels not asked for keep their present value, so a new alpha fade also freezes a colour
    // fade still under way.
    Color goal = current;
    if (useRGB) {
        goal.r = target.r;
        goal.g = target.g;
        goal.b = target.b;
    }
    if (useAlpha) goal.a = target.a;
    if (duration <= 0.0f) {
        SetColor(goal);
        return;
    }
    from_ = current;
    to_ = goal;
    unscaled_ = ignoreTimeScale;
    // unscaled_ has to be set before this, as now() reads it to choose the clock.
    start_ = now();
    duration_ = duration;
}

// ---- Graphic ----

void Graphic::Describe(reflection::ClassBuilder<Graphic, UIBehaviour>&) {}

void Graphic::setColor(Color value) {
    color_ = value;
    SetVerticesDirty();
}

int Graphic::depth() const {
    if (!isActiveAndEnabled()) return -1;
    // The result is the index in this list, searched for on each call; a graphic that is not in it
    // gives -1, like a disabled one.
    std::vector<Graphic*> order = detail::DrawOrder(canvas());
    auto it = std::find(order.begin(), order.end(), this);
    return it == order.end() ? -1 : static_cast<int>(it - order.begin());
}

void Graphic::CrossFadeColor(Color targetColor, float duration, bool ignoreTimeScale, bool useAlpha, bool useRGB) {
    canvasRenderer_.CrossFade(targetColor, duration, ignoreTimeScale, useAlpha, useRGB);
}

void Graphic::CrossFadeAlpha(float alpha, float duration, bool ignoreTimeScale) {
    canvasRenderer_.CrossFade(Color(1.0f, 1.0f, 1.0f, alpha), duration, ignoreTimeScale, true, false);
}

bool Graphic::Raycast(Vector2 screenPoint, Camera* eventCamera) {
    if (!isActiveAndEnabled()) return false;
    bool ignoreParentGroups = false;
    for (Transform* t = transform(); t; t = t->parent()) {
        bool continueUp = true;
        for (Component* c : t->gameObject()->GetComponents<Component>()) {
            // An overriding canvas ends the climb after this object: the filters here are still
            // asked, those of the parents are not.
            if (auto* canvas = dynamic_cast<Canvas*>(c); canvas && canvas->enabled() && canvas->overrideSorting())
                continueUp = false;
            auto* filter = dynamic_cast<ICanvasRaycastFilter*>(c);
            if (!filter) continue;
            if (auto* b = dynamic_cast<Behaviour*>(c); b && !b->enabled()) continue;
            bool valid = true;
            if (auto* group = dynamic_cast<CanvasGroup*>(c)) {
                // Groups above one that ignores its parents' groups no longer count.
                if (!ignoreParentGroups && group->ignoreParentGroups()) {
                    ignoreParentGroups = true;
                    valid = filter->IsRaycastLocationValid(screenPoint, eventCamera);
                } else if (!ignoreParentGroups) {
                    valid = filter->IsRaycastLocationValid(screenPoint, eventCamera);
                }
            } else {
                valid = filter->IsRaycastLocationValid(screenPoint, eventCamera);
            }
            if (!valid) return false;
        }
        if (!continueUp) break;
    }
    return true;
}

Color Graphic::visibleColor() const {
    Color c = color_ * canvasRenderer_.GetColor();
    c.a *= CanvasGroup::EffectiveAlpha(gameObject());
    return c;
}

bool Graphic::isVisible() const {
    if (!isActiveAndEnabled() || canvasRenderer_.cull) return false;
    bool onCanvas = false;
    for (Transform* t = transform(); t; t = t->parent()) {
        for (Canvas* c : t->gameObject()->GetComponents<Canvas>()) {
            // One disabled canvas anywhere above hides the graphic, even when a nearer one is
            // enabled.
            if (!c->enabled()) return false;
            onCanvas = true;
        }
    }
    if (!onCanvas || visibleColor().a <= 0.0f) return false;
    return !detail::MaskedOut(this);
}

Rect Graphic::GetPixelAdjustedRect() const { return rectTransform()->rect(); }

}  // namespace engine
