#pragma once
// CanvasGroup: alpha, interactivity and raycast blocking for a whole subtree. The effective
// value for an element multiplies (alpha) or combines (interactable, blocksRaycasts) every group
// on it and its parents, up to and including a group that ignores its parents' groups.

#include "engine/core/Behaviour.h"
#include "engine/math/Vector2.h"
#include "engine/ui/EventInterfaces.h"

namespace engine {

class Camera;
class GameObject;

class CanvasGroup final : public Behaviour, public ICanvasRaycastFilter {
public:
    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup&) = default;

    float alpha() const noexcept { return alpha_; }
    void setAlpha(float value) noexcept;
    bool interactable() const noexcept { return interactable_; }
    void setInteractable(bool value) noexcept { interactable_ = value; }
    bool blocksRaycasts() const noexcept { return blocksRaycasts_; }
    void setBlocksRaycasts(bool value) noexcept { blocksRaycasts_ = value; }
    bool ignoreParentGroups() const noexcept { return ignoreParentGroups_; }
    void setIgnoreParentGroups(bool value) noexcept { ignoreParentGroups_ = value; }

    bool IsRaycastLocationValid(Vector2 screenPoint, Camera* eventCamera) override;

    // The combined alpha and interactivity of the enabled groups on an object and its parents.
    static float EffectiveAlpha(const GameObject* go);
    static bool GroupsAllowInteraction(const GameObject* go);

private:
    float alpha_ = 1.0f;
    bool interactable_ = true;
    bool blocksRaycasts_ = true;
    bool ignoreParentGroups_ = false;
};

}  // namespace engine
