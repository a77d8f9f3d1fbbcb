#pragma once
// Base of the components that find what lies under a pointer for the event system; enabled
// ones take part in EventSystem::RaycastAll.

#include <climits>
#include <vector>

#include "engine/ui/EventData.h"
#include "engine/ui/UIBehaviour.h"

namespace engine {

class Camera;

class BaseRaycaster : public UIBehaviour {
public:
    static void Describe(reflection::ClassBuilder<BaseRaycaster, UIBehaviour>& c);

    virtual void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) = 0;
    virtual Camera* eventCamera() const = 0;
    // Ordering between raycasters: a higher priority comes first.
    virtual int sortOrderPriority() const { return INT_MIN; }
    virtual int renderOrderPriority() const { return INT_MIN; }

protected:
    BaseRaycaster() = default;
    BaseRaycaster(const BaseRaycaster&) = default;
    void uiEnable() override;
    void uiDisable() override;
};

// Finds the graphics of its canvas under a point: raycast targets whose rectangle contains it
// and that nothing above refuses (Graphic::Raycast), front first.
class GraphicRaycaster : public BaseRaycaster {
public:
    enum class BlockingObjects { None = 0, TwoD = 1, ThreeD = 2, All = 3 };

    GraphicRaycaster() = default;
    GraphicRaycaster(const GraphicRaycaster&) = default;
    static void Describe(reflection::ClassBuilder<GraphicRaycaster, BaseRaycaster>& c);

    bool ignoreReversedGraphics() const noexcept { return ignoreReversedGraphics_; }
    void setIgnoreReversedGraphics(bool value) noexcept { ignoreReversedGraphics_ = value; }
    BlockingObjects blockingObjects() const noexcept { return blockingObjects_; }
    void setBlockingObjects(BlockingObjects value) noexcept { blockingObjects_ = value; }

    void Raycast(PointerEventData& eventData, std::vector<RaycastResult>& resultAppendList) override;
    Camera* eventCamera() const override;
    int sortOrderPriority() const override;
    int renderOrderPriority() const override;

private:
    bool ignoreReversedGraphics_ = true;
    BlockingObjects blockingObjects_ = BlockingObjects::None;
};

}  // namespace engine
