/*
 * Places a transform at a corner, an edge middle or the centre of the UI camera's view, worked out
 * from the manager's scaled resolution. Reposition calls Init first, so the manager and the list
 * of child controls are looked up before use; outside play mode, Update asks the manager for a
 * refresh instead.
 */
#include "player/touch/fp_TouchScreenAnchor.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/utility/fp_Utility.h"
#include "player/touch/fp_TouchControl.h"
#include "player/touch/fp_TouchUIManager.h"

namespace fp {

void fp_TouchScreenAnchor::Describe(engine::reflection::ClassBuilder<fp_TouchScreenAnchor, engine::MonoBehaviour>& c) {
    c.field("Anchor", &fp_TouchScreenAnchor::Anchor);
}

void fp_TouchScreenAnchor::Init() {
    if (!Manager) Manager = transform()->root()->GetComponent<fp_TouchUIManager>();
    // In play the list is rebuilt on every call, so controls added or removed since are picked up;
    // while editing, a filled list is kept.
    if (!Controls.empty() && !engine::Application::isPlaying()) return;
    Controls.clear();
    for (auto* control : fp_Utility::GetChildComponentList<fp_TouchControl>(transform())) Controls.emplace_back(control);
}

void fp_TouchScreenAnchor::Reposition() {
    Init();
    fp_TouchUIManager* manager = Manager.get();
    engine::Camera* camera = manager ? manager->UICamera.get() : nullptr;
    if (!camera) return;
    // The view is 2 units high, so this is its width: 1920 by 1080 gives about 3.556, which puts
    // the left and right edges 1.778 from the camera.
    const float a = 2.0f * manager->ScaledResolution.x / manager->ScaledResolution.y;
    const engine::Vector3 c = camera->transform()->position();
    const float left = c.x - a / 2.0f, right = c.x + a / 2.0f, bottom = c.y - 1.0f, top = c.y + 1.0f;
    float x = left, y = bottom;
    switch (Anchor) {
        case Center: x = c.x; y = c.y; break;
        case TopLeft: x = left; y = top; break;
        case Top: x = c.x; y = top; break;
        case TopRight: x = right; y = top; break;
        case Right: x = right; y = c.y; break;
        case BottomRight: x = right; y = bottom; break;
        case Bottom: x = c.x; y = bottom; break;
        case BottomLeft: x = left; y = bottom; break;
        case Left: x = left; y = c.y; break;
        default: break;
    }
    engine::Transform* t = transform();
    // Set in world space, so the parent's own position does not shift the anchor point.
    t->setPosition(engine::Vector3(x, y, 0.0f));
    t->setLocalScale(engine::Vector3::one);
    t->setPosition(fp_TouchUIManager::RoundVector3(t->position(), 3));
}

void fp_TouchScreenAnchor::Update() {
    if (!engine::Application::isPlaying())
        if (fp_TouchUIManager* manager = Manager.get()) manager->ForceRefresh();
}

}  // namespace fp
