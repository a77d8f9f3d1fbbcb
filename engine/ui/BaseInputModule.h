#pragma once
// Base of the event system's input modules: components beside an EventSystem that turn input
// into UI events.

#include <memory>
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class EventSystem;

class BaseInputModule : public UIBehaviour {
public:
    static void Describe(reflection::ClassBuilder<BaseInputModule, UIBehaviour>& c);

    virtual void Process() = 0;
    virtual bool IsModuleSupported() const { return true; }
    virtual bool ShouldActivateModule() const { return isActiveAndEnabled(); }
    virtual void DeactivateModule() {}
    virtual void ActivateModule() {}
    // Called every frame on every module, active or not.
    virtual void UpdateModule() {}
    virtual bool IsPointerOverGameObject(int pointerId) const;

    // The event system on the same object.
    EventSystem* eventSystem() const;

    // The first valid result, or an empty one.
    static RaycastResult FindFirstRaycast(const std::vector<RaycastResult>& candidates);
    // The direction of a move, None within the dead zone.
    static MoveDirection DetermineMoveDirection(float x, float y, float deadZone = 0.6f);
    // The nearest object both are in (themselves included); null when none.
    static GameObject* FindCommonRoot(GameObject* a, GameObject* b);

protected:
    BaseInputModule();
    BaseInputModule(const BaseInputModule& other);

    // Sends exit to what the pointer leaves and enter to what it now is over, up to the common
    // parent.
    void HandlePointerExitAndEnter(PointerEventData& currentPointerData, GameObject* newEnterTarget);
    AxisEventData& GetAxisEventData(float x, float y, float moveDeadZone);
    BaseEventData& GetBaseEventData();

    void uiEnable() override;
    void uiDisable() override;

    std::vector<RaycastResult> raycastResultCache;

private:
    std::unique_ptr<AxisEventData> axisEventData_;
    std::unique_ptr<BaseEventData> baseEventData_;
};

}  // namespace engine
