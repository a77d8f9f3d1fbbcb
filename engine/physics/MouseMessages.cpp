#include "engine/physics/MouseMessages.h"

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/FrameHooks.h"

namespace engine::detail {

namespace {

void SendMouseDown() {
    if (!Input::GetMouseButtonDown(0)) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    RaycastHit hit;
    const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    if (!Physics::Raycast(ray, hit, camera->farClipPlane(), camera->cullingMask() & Physics::DefaultRaycastLayers))
        return;
    Collider* collider = hit.collider.get();
    if (!collider) return;
    GameObject* target = collider->gameObject();
    // A behaviour destroyed by an earlier one's handler is skipped.
    std::vector<Ref<MonoBehaviour>> receivers;
    for (MonoBehaviour* b : target->GetComponents<MonoBehaviour>()) receivers.emplace_back(b);
    for (const Ref<MonoBehaviour>& ref : receivers)
        if (MonoBehaviour* b = ref.get(); b && b->isActiveAndEnabled()) b->OnMouseDown();
}

}  // namespace

void EnsureMouseMessages() {
    static const bool added = (FrameHooks::Add(FramePhase::FrameStart, &SendMouseDown, 300), true);
    (void)added;
}

}  // namespace engine::detail
