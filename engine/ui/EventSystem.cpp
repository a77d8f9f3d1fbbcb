/*
 * Chooses the input module that runs, carries the selection from object to object and gathers
 * raycast hits in front-to-back order. Enabled systems sit in a shared registry, and only the one
 * current() returns does any work in Update. Update refreshes the module list, ticks the modules,
 * picks one and lets it process. Selection changes go out through ExecuteEvents, under a flag that
 * refuses a nested change.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/ui/BaseInputModule.h"
#include "engine/ui/BaseRaycaster.h"
#include "engine/ui/ExecuteEvents.h"
#include "engine/ui/UISystem.h"

namespace engine {

// The selection, the module list and the selecting_ flag are left at their defaults, so a copy
// starts with nothing selected and no active module.
EventSystem::EventSystem(const EventSystem& other)
    : UIBehaviour(other),
      firstSelected_(other.firstSelected_),
      sendNavigationEvents_(other.sendNavigationEvents_),
      pixelDragThreshold_(other.pixelDragThreshold_) {}

void EventSystem::Describe(reflection::ClassBuilder<EventSystem, UIBehaviour>& c) {
    c.field("firstSelectedGameObject", &EventSystem::firstSelected_);
}

EventSystem* EventSystem::current() {
    auto& systems = detail::uiRegistry().eventSystems;
    for (const Ref<EventSystem>& s : systems)
        if (EventSystem* es = s.get()) return es;
    return nullptr;
}

void EventSystem::setCurrent(EventSystem* value) {
    auto& systems = detail::uiRegistry().eventSystems;
    if (!value) return;
    // Taken out first, so a system already registered moves to the front instead of standing in
    // the list twice; current() returns the first live entry.
    detail::UnregisterFrom(systems, value);
    systems.insert(systems.begin(), Ref<EventSystem>(value));
}

void EventSystem::uiEnable() { detail::RegisterIn(detail::uiRegistry().eventSystems, this); }

void EventSystem::uiDisable() {
    if (BaseInputModule* m = currentModule_.get()) {
        m->DeactivateModule();
        currentModule_.reset();
    }
    detail::UnregisterFrom(detail::uiRegistry().eventSystems, this);
}

void EventSystem::UpdateModules() {
    modules_.clear();
    for (BaseInputModule* m : GetComponents<BaseInputModule>())
        if (m->isActiveAndEnabled()) modules_.emplace_back(m);
}

void EventSystem::ChangeEventModule(BaseInputModule* module) {
    if (currentModule_.get() == module) return;
    // currentModule_ changes last: while the two modules are being switched, currentInputModule()
    // still returns the old one.
    if (BaseInputModule* old = currentModule_.get()) old->DeactivateModule();
    if (module) module->ActivateModule();
    currentModule_ = Ref<BaseInputModule>(module);
}

void EventSystem::Update() {
    if (current() != this) return;
    UpdateModules();
    // A separate list, so a module that calls UpdateModules from its tick does not change the
    // vector being walked.
    std::vector<BaseInputModule*> modules = detail::Alive(modules_);
    for (BaseInputModule* m : modules) m->UpdateModule();
    bool changedModule = false;
    for (BaseInputModule* m : modules) {
        if (m->IsModuleSupported() && m->ShouldActivateModule()) {
            if (currentModule_.get() != m) {
                ChangeEventModule(m);
                changedModule = true;
            }
            // Stops at the first willing module even if it is already current, so component order
            // is the priority.
            break;
        }
    }
    // Nothing is active and no module asked to be: the first supported one is taken without regard
    // to ShouldActivateModule.
    if (!currentModule_) {
        for (BaseInputModule* m : modules) {
            if (m->IsModuleSupported()) {
                ChangeEventModule(m);
                changedModule = true;
                break;
            }
        }
    }
    if (!changedModule)
        if (BaseInputModule* m = currentModule_.get()) m->Process();
}

void EventSystem::SetSelectedGameObject(GameObject* selected) { SetSelectedGameObject(selected, nullptr); }

void EventSystem::SetSelectedGameObject(GameObject* selected, BaseEventData* pointer) {
    if (selecting_) {
        Debug::LogError("Attempting to select " + (selected ? selected->ToString() : std::string("null")) +
                            " while already selecting an object.",
                        this);
        return;
    }
    if (selected == selected_.get()) return;
    selecting_ = true;
    BaseEventData fallback(this);
    BaseEventData& data = pointer ? *pointer : fallback;
    Ref<GameObject> previous = selected_;
    // The old object is told while currentSelectedGameObject() still returns it; the new one is
    // told after the change.
    ExecuteEvents::Execute(previous.get(), data, ExecuteEvents::deselectHandler);
    selected_ = Ref<GameObject>(selected);
    // Clearing the selection leaves this alone: select A, then null, and lastSelected_ is still A.
    if (selected) lastSelected_ = selected_;
    ExecuteEvents::Execute(selected_.get(), data, ExecuteEvents::selectHandler);
    selecting_ = false;
}

void EventSystem::RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& raycastResults) {
    raycastResults.clear();
    for (BaseRaycaster* r : detail::Alive(detail::uiRegistry().raycasters))
        if (r->IsActive()) r->Raycast(eventData, raycastResults);
    // Between two raycasters, camera depth decides first if both have a camera, then their two
    // priorities. Hits still level fall through to layer, order and depth (higher first), then
    // distance and index (lower first). From one raycaster, with equal layer and order, depths 3
    // and 7 come out as 7, then 3. Full ties keep the order in which they were added.
    std::stable_sort(raycastResults.begin(), raycastResults.end(), [](const RaycastResult& a, const RaycastResult& b) {
        BaseRaycaster* ma = a.module.get();
        BaseRaycaster* mb = b.module.get();
        if (ma != mb && ma && mb) {
            Camera* ca = ma->eventCamera();
            Camera* cb = mb->eventCamera();
            if (ca && cb && ca->depth() != cb->depth()) return ca->depth() > cb->depth();
            if (ma->sortOrderPriority() != mb->sortOrderPriority())
                return ma->sortOrderPriority() > mb->sortOrderPriority();
            if (ma->renderOrderPriority() != mb->renderOrderPriority())
                return ma->renderOrderPriority() > mb->renderOrderPriority();
        }
        if (a.sortingLayer != b.sortingLayer) return a.sortingLayer > b.sortingLayer;
        if (a.sortingOrder != b.sortingOrder) return a.sortingOrder > b.sortingOrder;
        if (a.depth != b.depth) return a.depth > b.depth;
        if (a.distance != b.distance) return a.distance < b.distance;
        return a.index < b.index;
    });
}

bool EventSystem::IsPointerOverGameObject(int pointerId) const {
    BaseInputModule* m = currentModule_.get();
    return m && m->IsPointerOverGameObject(pointerId);
}

}  // namespace engine
