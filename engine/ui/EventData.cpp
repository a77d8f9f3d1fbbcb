/*
 * Carries the state of an input event and answers questions about it through references to the
 * event system and raycasters. Each lookup checks its reference first, so an event without a live
 * event system or raycaster yields null.
 */
#include "engine/ui/EventData.h"

#include "engine/core/GameObject.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/EventSystem.h"

namespace engine {

bool RaycastResult::isValid() const { return module.get() != nullptr && gameObject.get() != nullptr; }

BaseEventData::BaseEventData(EventSystem* eventSystem) : eventSystem_(eventSystem) {}

EventSystem* BaseEventData::eventSystem() const noexcept { return eventSystem_.get(); }

BaseInputModule* BaseEventData::currentInputModule() const {
    EventSystem* es = eventSystem_.get();
    return es ? es->currentInputModule() : nullptr;
}

GameObject* BaseEventData::selectedObject() const {
    EventSystem* es = eventSystem_.get();
    return es ? es->currentSelectedGameObject() : nullptr;
}

void BaseEventData::setSelectedObject(GameObject* value) {
    // Passes this event along with the selection change.
    if (EventSystem* es = eventSystem_.get()) es->SetSelectedGameObject(value, this);
}

PointerEventData::PointerEventData(EventSystem* eventSystem) : BaseEventData(eventSystem) {}

// Pressing A and then B leaves A as the last press; setting B again changes nothing, so A is not
// overwritten.
void PointerEventData::setPointerPress(GameObject* value) {
    if (pointerPress_.get() == value) return;
    lastPress_ = pointerPress_;
    pointerPress_ = Ref<GameObject>(value);
}

Camera* PointerEventData::enterEventCamera() const {
    BaseRaycaster* m = pointerCurrentRaycast.module.get();
    return m ? m->eventCamera() : nullptr;
}

// Uses the raycast stored for the press, so it can differ from enterEventCamera once the pointer
// has moved.
Camera* PointerEventData::pressEventCamera() const {
    BaseRaycaster* m = pointerPressRaycast.module.get();
    return m ? m->eventCamera() : nullptr;
}

}  // namespace engine
