#pragma once
// EventSystem: the UI's input hub. EventSystem::current() is the first enabled one. Each frame
// (its Update) it ticks its input modules (components on its object), lets the first that wants
// to be active become so, and has the active one process input: the selected object's update,
// navigation moves, submit and cancel, then the pointer. A module that has just become active
// processes from the next frame on, as in the engine.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class BaseInputModule;

class EventSystem : public UIBehaviour {
public:
    EventSystem() = default;
    EventSystem(const EventSystem& other);
    static void Describe(reflection::ClassBuilder<EventSystem, UIBehaviour>& c);

    static EventSystem* current();
    // Makes the system the current one.
    static void setCurrent(EventSystem* value);

    GameObject* firstSelectedGameObject() const noexcept { return firstSelected_.get(); }
    void setFirstSelectedGameObject(GameObject* value) { firstSelected_ = Ref<GameObject>(value); }
    GameObject* currentSelectedGameObject() const noexcept { return selected_.get(); }
    GameObject* lastSelectedGameObject() const noexcept { return lastSelected_.get(); }
    bool sendNavigationEvents() const noexcept { return sendNavigationEvents_; }
    void setSendNavigationEvents(bool value) noexcept { sendNavigationEvents_ = value; }
    int pixelDragThreshold() const noexcept { return pixelDragThreshold_; }
    void setPixelDragThreshold(int value) noexcept { pixelDragThreshold_ = value; }
    bool alreadySelecting() const noexcept { return selecting_; }
    bool isFocused() const noexcept { return true; }
    BaseInputModule* currentInputModule() const noexcept { return currentModule_.get(); }

    // Deselects the old object and selects the new one (their ISelectHandler and
    // IDeselectHandler). Selecting from inside a selection is refused with an error.
    void SetSelectedGameObject(GameObject* selected);
    void SetSelectedGameObject(GameObject* selected, BaseEventData* pointer);

    // Every object under the pointer, front first, from every enabled raycaster.
    void RaycastAll(PointerEventData& eventData, std::vector<RaycastResult>& raycastResults);
    // Whether the pointer (-1: the mouse) is over a UI object.
    bool IsPointerOverGameObject(int pointerId = -1) const;
    // Finds the input modules on the object again.
    void UpdateModules();

    void Update() override;

protected:
    void uiEnable() override;
    void uiDisable() override;

private:
    void ChangeEventModule(BaseInputModule* module);

    std::vector<Ref<BaseInputModule>> modules_;
    Ref<BaseInputModule> currentModule_;
    Ref<GameObject> firstSelected_;
    Ref<GameObject> selected_;
    Ref<GameObject> lastSelected_;
    bool sendNavigationEvents_ = true;
    int pixelDragThreshold_ = 5;
    bool selecting_ = false;
};

}  // namespace engine
