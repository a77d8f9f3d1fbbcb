/*
 * Gives input modules their shared pointer and event-data logic. Enabling or disabling a module
 * makes the EventSystem on the same object refresh its module list. Hover changes are worked out
 * from the hierarchy, with PointerEventData keeping the current target and the objects entered so
 * far. The axis and base event objects are created on first use and then reused.
 */
#include "engine/ui/BaseInputModule.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ExecuteEvents.h"

namespace engine {

void BaseInputModule::Describe(reflection::ClassBuilder<BaseInputModule, UIBehaviour>&) {}

BaseInputModule::BaseInputModule() = default;
// Copies the base alone: the raycast cache and event objects start empty, so two modules never
// share them.
BaseInputModule::BaseInputModule(const BaseInputModule& other) : UIBehaviour(other) {}

EventSystem* BaseInputModule::eventSystem() const { return GetComponent<EventSystem>(); }

bool BaseInputModule::IsPointerOverGameObject(int) const { return false; }

void BaseInputModule::uiEnable() {
    if (EventSystem* es = eventSystem()) es->UpdateModules();
}

void BaseInputModule::uiDisable() {
    if (EventSystem* es = eventSystem()) es->UpdateModules();
}

RaycastResult BaseInputModule::FindFirstRaycast(const std::vector<RaycastResult>& candidates) {
    for (const RaycastResult& r : candidates)
        if (r.gameObject) return r;
    return RaycastResult{};
}

MoveDirection BaseInputModule::DetermineMoveDirection(float x, float y, float deadZone) {
    if (Vector2(x, y).sqrMagnitude() < deadZone * deadZone) return MoveDirection::None;
    if (std::fabs(x) > std::fabs(y)) return x > 0.0f ? MoveDirection::Right : MoveDirection::Left;
    return y > 0.0f ? MoveDirection::Up : MoveDirection::Down;
}

// Walks up from a and, at each step, searches the whole parent chain of b, so the first match is
// the nearest shared object.
GameObject* BaseInputModule::FindCommonRoot(GameObject* a, GameObject* b) {
    if (!a || !b) return nullptr;
    for (Transform* t1 = a->transform(); t1; t1 = t1->parent())
        for (Transform* t2 = b->transform(); t2; t2 = t2->parent())
            if (t1 == t2) return t1->gameObject();
    return nullptr;
}

void BaseInputModule::HandlePointerExitAndEnter(PointerEventData& data, GameObject* newEnterTarget) {
    // Held as a Ref because the handlers run below may destroy the target.
    Ref<GameObject> target(newEnterTarget);
    if (!target || !data.pointerEnter) {
        // Iterates over a copy, since exit handlers can change data.hovered during the loop.
        std::vector<Ref<GameObject>> hovered = data.hovered;
        for (const Ref<GameObject>& h : hovered)
            ExecuteEvents::Execute(h.get(), data, ExecuteEvents::pointerExitHandler);
        data.hovered.clear();
        if (!target) {
            data.pointerEnter.reset();
            return;
        }
    }
    if (data.pointerEnter.get() == target.get() && target) return;
    // Objects from the common root upward stay hovered and get neither event. Moving from child B
    // to child C of the same parent A sends exit to B and enter to C, and nothing to A.
    GameObject* commonRoot = FindCommonRoot(data.pointerEnter.get(), target.get());
    if (GameObject* old = data.pointerEnter.get()) {
        for (Transform* t = old->transform(); t; t = t->parent()) {
            if (commonRoot && commonRoot->transform() == t) break;
            GameObject* go = t->gameObject();
            ExecuteEvents::Execute(go, data, ExecuteEvents::pointerExitHandler);
            std::erase_if(data.hovered, [go](const Ref<GameObject>& h) { return h.get() == go; });
        }
    }
    data.pointerEnter = target;
    // Read again through the Ref, as an exit handler may have destroyed the target by now.
    if (GameObject* now = target.get()) {
        for (Transform* t = now->transform(); t && t->gameObject() != commonRoot; t = t->parent()) {
            ExecuteEvents::Execute(t->gameObject(), data, ExecuteEvents::pointerEnterHandler);
            data.hovered.emplace_back(t->gameObject());
        }
    }
}

// The returned object is shared between calls: each call overwrites it, so don't keep the
// reference across the next one. Assigning a fresh value first drops any state left by the
// previous event.
AxisEventData& BaseInputModule::GetAxisEventData(float x, float y, float moveDeadZone) {
    if (!axisEventData_) axisEventData_ = std::make_unique<AxisEventData>(eventSystem());
    *axisEventData_ = AxisEventData(eventSystem());
    axisEventData_->moveVector = Vector2(x, y);
    axisEventData_->moveDir = DetermineMoveDirection(x, y, moveDeadZone);
    return *axisEventData_;
}

// Reused and reset in the same way as the axis data.
BaseEventData& BaseInputModule::GetBaseEventData() {
    if (!baseEventData_) baseEventData_ = std::make_unique<BaseEventData>(eventSystem());
    *baseEventData_ = BaseEventData(eventSystem());
    return *baseEventData_;
}

}  // namespace engine
