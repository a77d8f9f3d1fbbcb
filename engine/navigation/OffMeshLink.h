#pragma once
// A link between two points of the navigation mesh that agents may take though the mesh does
// not join them there: a jump, a drop, a ladder. Links join the mesh when it is built and when
// they are enabled, moved (with autoUpdatePositions) or changed.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class Transform;

namespace detail {
class NavigationWorld;
}

enum class OffMeshLinkType { LinkTypeManual = 0, LinkTypeDropDown = 1, LinkTypeJumpAcross = 2 };

class OffMeshLink : public Behaviour {
public:
    OffMeshLink() = default;
    OffMeshLink(const OffMeshLink&) = default;
    ~OffMeshLink() override;

    Transform* startTransform() const noexcept { return startTransform_.get(); }
    void setStartTransform(Transform* value);
    Transform* endTransform() const noexcept { return endTransform_.get(); }
    void setEndTransform(Transform* value);
    bool biDirectional() const noexcept { return biDirectional_; }
    void setBiDirectional(bool value);
    // Agents skip an inactive link.
    bool activated() const noexcept { return activated_; }
    void setActivated(bool value);
    // Below 0: the area's own cost.
    float costOverride() const noexcept { return costOverride_; }
    void setCostOverride(float value);
    int area() const noexcept { return area_; }
    void setArea(int value);
    bool autoUpdatePositions() const noexcept { return autoUpdatePositions_; }
    void setAutoUpdatePositions(bool value) noexcept { autoUpdatePositions_ = value; }
    // An agent is crossing it now.
    bool occupied() const noexcept { return occupied_; }
    // Puts the link back on the mesh at its transforms' current positions.
    void UpdatePositions();

private:
    friend class detail::NavigationWorld;

    void onEnabled() override;
    void onDisabled() override;

    Ref<Transform> startTransform_;
    Ref<Transform> endTransform_;
    float costOverride_ = -1.0f;
    int area_ = 0;
    bool biDirectional_ = true;
    bool activated_ = true;
    bool autoUpdatePositions_ = false;
    bool occupied_ = false;
};

}  // namespace engine
