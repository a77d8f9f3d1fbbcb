/*
 * Turns the pointer's position and button 0 into mouse messages for behaviours, once per
 * FrameStart phase. A ray finds the object under the pointer, which is compared with the one
 * remembered from the last frame to choose exit and enter, and then the button state chooses the
 * rest. The remembered objects are held by Ref because handlers may destroy them between sends.
 */
#include "engine/physics/MouseMessages.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/runtime/FrameHooks.h"

namespace engine::detail {

namespace {

struct MouseState {
    Ref<GameObject> hovered;
    Ref<GameObject> pressed;
};

MouseState& State() {
    static MouseState state;
    return state;
}

GameObject* ObjectUnderMouse() {
    Camera* camera = Camera::main();
    if (!camera) return nullptr;
    RaycastHit hit;
    const Ray ray = camera->ScreenPointToRay(Input::mousePosition());
    // A collider's layer must be in both masks, so one the camera does not draw cannot be picked.
    if (!Physics::Raycast(ray, hit, camera->farClipPlane(), camera->cullingMask() & Physics::DefaultRaycastLayers))
        return nullptr;
    Collider* collider = hit.collider.get();
    return collider ? collider->gameObject() : nullptr;
}

template <class Message>
void Send(GameObject* target, Message message) {
    if (!target) return;
    // A behaviour destroyed by an earlier one's handler is skipped.
    std::vector<Ref<MonoBehaviour>> receivers;
    // The list is copied into Refs before the first call, so handlers may add or destroy
    // behaviours without upsetting the loop.
    for (MonoBehaviour* b : target->GetComponents<MonoBehaviour>()) receivers.emplace_back(b);
    for (const Ref<MonoBehaviour>& ref : receivers)
        if (MonoBehaviour* b = ref.get(); b && b->isActiveAndEnabled()) (b->*message)();
}

void SendMouseMessages() {
    MouseState& state = State();
    GameObject* now = ObjectUnderMouse();
    GameObject* before = state.hovered.get();
    if (now != before) {
        state.hovered = Ref<GameObject>(now);
        Send(before, &MonoBehaviour::OnMouseExit);
        Send(now, &MonoBehaviour::OnMouseEnter);
    }
    // Handlers above may have destroyed the object.
    now = state.hovered.get();
    Send(now, &MonoBehaviour::OnMouseOver);
    if (Input::GetMouseButtonDown(0)) {
        // A press over nothing stores null, so the drags and the release that follow reach no
        // object.
        state.pressed = Ref<GameObject>(now);
        Send(now, &MonoBehaviour::OnMouseDown);
    } else if (Input::GetMouseButton(0)) {
        Send(state.pressed.get(), &MonoBehaviour::OnMouseDrag);
    }
    if (Input::GetMouseButtonUp(0)) {
        GameObject* released = state.pressed.get();
        state.pressed.reset();
        Send(released, &MonoBehaviour::OnMouseUp);
        // If OnMouseUp destroyed the object, the hovered Ref gives null and the comparison fails.
        if (released && released == state.hovered.get()) Send(released, &MonoBehaviour::OnMouseUpAsButton);
    }
}

void ResetMouseMessages() { State() = MouseState{}; }

}  // namespace

void EnsureMouseMessages() {
    // The static's initialiser runs once, so repeated calls register the hooks a single time.
    static const bool added = (FrameHooks::Add(FramePhase::FrameStart, &SendMouseMessages, 300),
                               FrameHooks::AddReset(&ResetMouseMessages), true);
    (void)added;
}

}  // namespace engine::detail
