/*
 * Combines nested groups by walking from an object up through its parents on each call; nothing is
 * cached, so a changed group counts at the next query.
 */
#include "engine/ui/CanvasGroup.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace engine {

void CanvasGroup::setAlpha(float value) noexcept { alpha_ = Mathf::Clamp01(value); }

bool CanvasGroup::IsRaycastLocationValid(Vector2, Camera*) { return blocksRaycasts_; }

// Two nested groups at 0.5 give 0.25, and a null object gives 1. A disabled group neither
// contributes nor ends the walk.
float CanvasGroup::EffectiveAlpha(const GameObject* go) {
    float alpha = 1.0f;
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            alpha *= g->alpha_;
            // Tested only after the inner loop, so other groups on this same object still count.
            if (g->ignoreParentGroups_) stop = true;
        }
        if (stop) break;
    }
    return alpha;
}

bool CanvasGroup::GroupsAllowInteraction(const GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
            if (!g->enabled()) continue;
            if (!g->interactable_) return false;
            if (g->ignoreParentGroups_) stop = true;
        }
        if (stop) break;
    }
    return true;
}

}  // namespace engine
