/*
 * Gives a group of widgets a shared alpha and clip rectangle, and finds or creates the panel that
 * a transform belongs to. Panels enter the kit's shared list when enabled and leave it when
 * disabled, and list() returns plain pointers to those in it.
 */
#include "engine/widgetkit/UIPanel.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/UIRoot.h"
#include "engine/widgetkit/WidgetKitState.h"

namespace engine {

void UIPanel::Describe(reflection::ClassBuilder<UIPanel, MonoBehaviour>& c) {
    c.property("alpha", &UIPanel::alpha, &UIPanel::setAlpha);
    c.property("depth", &UIPanel::depth, &UIPanel::setDepth);
}

void UIPanel::setAlpha(float value) { alpha_ = Mathf::Clamp01(value); }

// Multiplies the alphas of all panels up the hierarchy: 0.5 inside 0.5 gives 0.25. The search
// starts at the parent, since starting here would find this panel again and recurse without end.
float UIPanel::finalAlpha() const {
    const Transform* parent = transform()->parent();
    const UIPanel* above = parent != nullptr ? parent->GetComponentInParent<UIPanel>(true) : nullptr;
    return alpha_ * (above != nullptr ? above->finalAlpha() : 1.0f);
}

Vector4 UIPanel::finalClipRegion() const {
    return Vector4(baseClipRegion.x + clipOffset.x, baseClipRegion.y + clipOffset.y, baseClipRegion.z,
                   baseClipRegion.w);
}

bool UIPanel::IsVisible(const Vector3& worldPosition) const {
    if (!hasClipping()) return true;
    const Vector3 local = transform()->InverseTransformPoint(worldPosition);
    const Vector4 r = finalClipRegion();
    // The region is a centre (x, y) and a full size (z, w), hence the halves. A width of 100
    // accepts points up to 50 either side, edges included.
    return std::fabs(local.x - r.x) <= r.z * 0.5f && std::fabs(local.y - r.y) <= r.w * 0.5f;
}

UIPanel* UIPanel::Find(Transform* start, bool createIfMissing) {
    if (start == nullptr) return nullptr;
    if (auto* found = start->GetComponentInParent<UIPanel>(true)) return found;
    if (!createIfMissing) return nullptr;
    // The walk goes on to the top, so the outermost UIRoot wins; without one, the hierarchy's root
    // hosts the new panel.
    Transform* host = start->root();
    for (Transform* t = start; t != nullptr; t = t->parent())
        if (t->GetComponent<UIRoot>() != nullptr) host = t;
    Debug::LogWarning("UIPanel: '" + start->gameObject()->name() + "' is outside any panel; a panel was added to '" +
                          host->gameObject()->name() + "' for it",
                      start->gameObject());
    return host->gameObject()->AddComponent<UIPanel>();
}

std::vector<UIPanel*> UIPanel::list() {
    auto& panels = detail::KitState().panels;
    detail::Prune(panels);
    std::vector<UIPanel*> out;
    for (const auto& p : panels) out.push_back(p.get());
    return out;
}

void UIPanel::onEnabled() {
    detail::KitState().panels.emplace_back(this);
    MonoBehaviour::onEnabled();
}

void UIPanel::onDisabled() {
    detail::Unregister(detail::KitState().panels, this);
    MonoBehaviour::onDisabled();
}

}  // namespace engine
