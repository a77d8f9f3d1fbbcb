/*
 * Finds the widget under the pointer and sends its object hover, press, drag, select and click
 * messages. Each frame the first enabled event camera runs processMouse, which calls Raycast
 * across all the event cameras and compares the hit with the hovered and pressed objects of
 * earlier frames. That memory lives in the shared kit state, which the static getters read. Within
 * a frame the order is hover, press or drag, then release and click, and handlers can rely on it.
 */
#include "engine/widgetkit/UICamera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Plane.h"
#include "engine/math/Ray.h"
#include "engine/physics/Collider.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/widgetkit/UIPanel.h"
#include "engine/widgetkit/UIWidget.h"
#include "engine/widgetkit/WidgetKitState.h"

namespace engine {

namespace {

// Twice the signed area of the triangle o, a, b; the sign tells on which side of the line from o
// to a the point b lies. For (0,0), (2,0), (0,3) it is 6.
float Cross(const Vector2& o, const Vector2& a, const Vector2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Inside a convex quad given in order (either winding); a quad without area (a widget scaled to
// nothing, or seen edge-on) holds no point.
bool InsideQuad(const Vector2 (&q)[4], const Vector2& p) {
    // Splits the quad along the diagonal from q[0] to q[2]; the sum is twice its signed area.
    const float area = Cross(q[0], q[1], q[2]) + Cross(q[0], q[2], q[3]);
    if (std::fabs(area) < 1e-6f) return false;
    bool positive = false;
    bool negative = false;
    for (int i = 0; i < 4; ++i) {
        const float c = Cross(q[i], q[(i + 1) % 4], p);
        if (c > 0.0f) positive = true;
        if (c < 0.0f) negative = true;
    }
    // Inside means on the same side of all four edges. In a 10 by 10 square, (5,5) gives 50 each
    // time, while (15,5) gives both 50 and -50 and is outside. A point on an edge gives 0 there
    // and still counts as inside.
    return !(positive && negative);
}

bool TakesEvents(const UIWidget* w) {
    const GameObject* go = w->gameObject();
    if (!go->activeInHierarchy()) return false;
    const Collider* collider = go->GetComponent<Collider>();
    return collider != nullptr && collider->enabled();
}

}  // namespace

void UICamera::Describe(reflection::ClassBuilder<UICamera, MonoBehaviour>& c) {
    c.field("eventReceiverMask", &UICamera::eventReceiverMask);
    c.field("useMouse", &UICamera::useMouse);
}

Camera* UICamera::cachedCamera() const { return GetComponent<Camera>(); }

// Returns a fresh vector, so Raycast can sort it without disturbing the enable order that
// eventHandler depends on.
std::vector<UICamera*> UICamera::list() {
    auto& cameras = detail::KitState().cameras;
    detail::Prune(cameras);
    std::vector<UICamera*> out;
    for (const auto& c : cameras) out.push_back(c.get());
    return out;
}

UICamera* UICamera::eventHandler() {
    for (UICamera* c : list())
        if (c->isActiveAndEnabled()) return c;
    return nullptr;
}

UICamera* UICamera::current() { return detail::KitState().current.get(); }

Camera* UICamera::currentCamera() {
    UICamera* c = detail::KitState().currentCamera.get();
    return c != nullptr ? c->cachedCamera() : nullptr;
}

int UICamera::currentTouchID() { return detail::KitState().currentTouchID; }
Vector2 UICamera::lastTouchPosition() { return detail::KitState().lastTouchPosition; }
Vector3 UICamera::lastWorldPosition() { return detail::KitState().lastWorldPosition; }
GameObject* UICamera::hoveredObject() { return detail::KitState().hovered.get(); }
GameObject* UICamera::selectedObject() { return detail::KitState().selected.get(); }

void UICamera::setSelectedObject(GameObject* value) {
    auto& s = detail::KitState();
    GameObject* old = s.selected.get();
    if (old == value) return;
    // Stored before the messages go out, so handlers already see the new selection. Null clears
    // it.
    s.selected = value;
    Notify(old, "OnSelect", reflection::Value(false));
    // The old selection's handler may have selected something else.
    if (s.selected.get() == value) Notify(value, "OnSelect", reflection::Value(true));
}

void UICamera::Notify(GameObject* target, std::string_view message) {
    if (target != nullptr) target->SendMessage(message, SendMessageOptions::DontRequireReceiver);
}

void UICamera::Notify(GameObject* target, std::string_view message, const reflection::Value& argument) {
    if (target != nullptr) target->SendMessage(message, argument, SendMessageOptions::DontRequireReceiver);
}

GameObject* UICamera::Raycast(const Vector3& screenPosition) {
    auto& s = detail::KitState();
    std::vector<UICamera*> cameras = list();
    // Highest depth first, with a missing camera counted as 0. The stable sort keeps cameras of
    // equal depth in the order they were enabled.
    std::stable_sort(cameras.begin(), cameras.end(), [](UICamera* a, UICamera* b) {
        const Camera* ca = a->cachedCamera();
        const Camera* cb = b->cachedCamera();
        return (ca != nullptr ? ca->depth() : 0.0f) > (cb != nullptr ? cb->depth() : 0.0f);
    });
    const Vector2 point(screenPosition.x, screenPosition.y);
    for (UICamera* ui : cameras) {
        if (!ui->isActiveAndEnabled()) continue;
        Camera* cam = ui->cachedCamera();
        if (cam == nullptr || !cam->isActiveAndEnabled()) continue;
        if (!cam->pixelRect().Contains(point)) continue;
        // A layer has to be in both masks; a widget on layer 5 is tested against bit 32.
        const int mask = cam->cullingMask() & ui->eventReceiverMask.value;
        const Ray ray = cam->ScreenPointToRay(Vector3(point.x, point.y, 0.0f));
        UIWidget* best = nullptr;
        Vector3 bestPoint;
        for (UIWidget* w : UIWidget::list()) {
            if ((mask & (1 << w->gameObject()->layer())) == 0 || !TakesEvents(w)) continue;
            const auto corners = w->worldCorners();
            Vector2 quad[4];
            bool inFront = true;
            for (int i = 0; i < 4; ++i) {
                const Vector3 sp = cam->WorldToScreenPoint(corners[static_cast<std::size_t>(i)]);
                // One corner behind the camera rules the whole widget out, as its projection gives
                // no usable outline.
                if (sp.z < 0.0f) inFront = false;
                quad[i] = Vector2(sp.x, sp.y);
            }
            if (!inFront || !InsideQuad(quad, point)) continue;
            // Invisible widgets (faded out, or clipped away by their panel) take no events.
            if (w->finalAlpha() < 0.001f) continue;
            const Transform* t = w->transform();
            const Plane plane(t->rotation() * Vector3::back, t->position());
            float enter = 0.0f;
            // Falls back to the widget's position when the ray does not meet the plane.
            const Vector3 at = plane.Raycast(ray, enter) ? ray.GetPoint(enter) : t->position();
            const UIPanel* panel = w->panel();
            if (panel != nullptr && !panel->IsVisible(at)) continue;
            // Strictly greater, so of two widgets with equal depth the one earlier in the list
            // wins.
            if (best == nullptr || w->raycastDepth() > best->raycastDepth()) {
                best = w;
                bestPoint = at;
            }
        }
        // Nothing hit here lets the next camera try; a hit ends the search, so a higher camera
        // covers the ones below it.
        if (best == nullptr) continue;
        // The world point is where the pointer's ray meets the widget's plane.
        s.lastWorldPosition = bestPoint;
        s.currentCamera = ui;
        s.lastHit = best->gameObject();
        return best->gameObject();
    }
    // A miss clears only the hit; lastWorldPosition and currentCamera keep the values of the last
    // success.
    s.lastHit = nullptr;
    return nullptr;
}

bool UICamera::isOverUI() { return detail::KitState().hovered.get() != nullptr; }

void UICamera::onEnabled() {
    // Added at the back, so enable order decides which camera is the event handler.
    detail::KitState().cameras.emplace_back(this);
    MonoBehaviour::onEnabled();
}

void UICamera::onDisabled() {
    detail::Unregister(detail::KitState().cameras, this);
    MonoBehaviour::onDisabled();
}

void UICamera::Update() {
    // A single reader keeps each message from being sent once per camera. If the first enabled
    // camera has useMouse off, no other takes over.
    if (eventHandler() != this || !useMouse) return;
    auto& s = detail::KitState();
    s.current = this;
    processMouse();
    s.current = nullptr;
    s.currentTouchID = -100;
}

void UICamera::processMouse() {
    auto& s = detail::KitState();
    const Vector3 mouse = Input::mousePosition();
    const Vector2 pos(mouse.x, mouse.y);
    // The first frame has no earlier position, so its movement is zero rather than a jump from the
    // origin.
    const Vector2 delta = s.mouseSeen ? pos - s.lastMousePosition : Vector2::zero;
    s.mouseSeen = true;
    s.lastMousePosition = pos;
    const bool down = Input::GetMouseButtonDown(0);
    const bool up = Input::GetMouseButtonUp(0);
    const bool held = Input::GetMouseButton(0);
    if (down || up || held || delta != Vector2::zero) s.lastTouchPosition = pos;

    GameObject* hit = Raycast(mouse);
    s.currentTouchID = kMouseTouchId;

    // While the button is held the pressed object keeps the hover.
    if ((!held || down) && hit != s.hovered.get()) {
        GameObject* old = s.hovered.get();
        // Changed before the messages, so a handler that asks for hoveredObject() gets the new
        // one.
        s.hovered = hit;
        Notify(old, "OnHover", reflection::Value(false));
        Notify(hit, "OnHover", reflection::Value(true));
    }
    if (down) {
        s.pressed = hit;
        Notify(hit, "OnPress", reflection::Value(true));
        // A press over empty space passes null here and so clears the selection.
        setSelectedObject(hit);
    } else if (held && delta != Vector2::zero) {
        // Drags go to the object that was pressed, even once the pointer has left it.
        Notify(s.pressed.get(), "OnDrag", reflection::Value(delta));
    }
    if (up) {
        GameObject* pressed = s.pressed.get();
        // Cleared before the handlers run, so they find no press still pending.
        s.pressed = nullptr;
        Notify(pressed, "OnPress", reflection::Value(false));
        // A click needs press and release on the same object: pressing A and releasing over B
        // sends A its OnPress(false) but clicks neither. Press and release in one frame still
        // click, as both blocks run.
        if (pressed != nullptr && pressed == hit) Notify(pressed, "OnClick");
        // Catches up when the hover step above was skipped because the button still read as held
        // in the release frame.
        if (hit != s.hovered.get()) {
            GameObject* old = s.hovered.get();
            s.hovered = hit;
            Notify(old, "OnHover", reflection::Value(false));
            Notify(hit, "OnHover", reflection::Value(true));
        }
    }
}

}  // namespace engine
