/*
 * Chooses which level of detail a camera sees. While enabled, the group is listed in the render
 * registry. SetLODs stores the levels, RecalculateBounds derives a scale-free size and reference
 * point from their renderers, RelativeHeight turns these into a share of the view, and ActiveLOD
 * compares that share with each level's height in stored order.
 */
#include "engine/render/LODGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/QualitySettings.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"

namespace engine {

void LODGroup::setEnabled(bool value) {
    if (enabled_ == value) return;
    // Must be set before refreshLifecycle, since lifecycleEnabled() reports this field.
    enabled_ = value;
    refreshLifecycle();
}

void LODGroup::onEnabled() {
    detail::EnsureRenderHooks();
    detail::renderRegistry().lodGroups.emplace_back(this);
}

void LODGroup::onDisabled() {
    // Also sweeps out entries whose group no longer exists.
    std::erase_if(detail::renderRegistry().lodGroups, [this](const Ref<LODGroup>& g) { return !g || g.get() == this; });
}

// Replaces all levels and keeps the given order without sorting. A forced level stays in force.
void LODGroup::SetLODs(const std::vector<LOD>& lods) {
    lods_.clear();
    for (const LOD& lod : lods) {
        Level level{lod.screenRelativeTransitionHeight, lod.fadeTransitionWidth, {}};
        for (Renderer* r : lod.renderers) level.renderers.emplace_back(r);
        lods_.push_back(std::move(level));
    }
}

std::vector<LOD> LODGroup::GetLODs() const {
    std::vector<LOD> out;
    for (const Level& level : lods_) {
        LOD lod;
        lod.screenRelativeTransitionHeight = level.height;
        lod.fadeTransitionWidth = level.fadeWidth;
        // A renderer that is gone comes back as null, so callers must check the list.
        for (const Ref<Renderer>& r : level.renderers) lod.renderers.push_back(r.get());
        out.push_back(std::move(lod));
    }
    return out;
}

void LODGroup::RecalculateBounds() {
    bool any = false;
    Bounds box;
    for (const Level& level : lods_)
        for (const Ref<Renderer>& ref : level.renderers)
            if (const Renderer* r = ref.get()) {
                const Bounds b = r->bounds();
                // The first box is copied, not joined, so the default box doesn't count towards
                // the result.
                if (!any)
                    box = b;
                else
                    box.Encapsulate(b);
                any = true;
            }
    // With no renderer left, the earlier size and reference point stay.
    if (!any) return;
    const Transform* t = transform();
    localReferencePoint_ = t->InverseTransformPoint(box.center);
    const Vector3 scale = t->lossyScale();
    // RelativeHeight multiplies by this same largest scale again. A world box 4 long under scale
    // (2, 1, 1) stores size 2, which becomes 4 there. The floor prevents division by zero.
    const float s = std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z), 1e-6f});
    const Vector3 size = box.size();
    size_ = std::max({size.x, size.y, size.z}) / s;
}

// In perspective, world size 2 at distance 10 with a 60 degree field of view gives a view height
// of about 11.55 and a result of 0.17, before the bias. An orthographic view ignores distance.
float LODGroup::RelativeHeight(const Camera* camera) const {
    const Transform* t = transform();
    const Vector3 scale = t->lossyScale();
    const float worldSize = size_ * std::max({std::fabs(scale.x), std::fabs(scale.y), std::fabs(scale.z)});
    float viewHeight;
    if (camera->orthographic()) {
        viewHeight = 2.0f * camera->orthographicSize();
    } else {
        const float d = Vector3::Distance(camera->transform()->position(), t->TransformPoint(localReferencePoint_));
        // A camera at the reference point sees the group as filling the view.
        if (d <= 1e-5f) return Mathf::Infinity;
        viewHeight = 2.0f * d * std::tan(camera->fieldOfView() * 0.5f * Mathf::Deg2Rad);
    }
    if (viewHeight <= 0.0f) return Mathf::Infinity;
    return worldSize / viewHeight * QualitySettings::lodBias();
}

int LODGroup::ActiveLOD(const Camera* camera) const {
    if (lods_.empty()) return -1;
    // Clamped to the last level: forcing 5 in a group of three shows level 2.
    if (forced_ >= 0) return std::min(forced_, lodCount() - 1);
    const float h = RelativeHeight(camera);
    // The first height reached wins. With heights 0.6, 0.3 and 0.1, a share of 0.4 gives level 1
    // and 0.05 gives -1; infinity gives level 0.
    for (int i = 0; i < lodCount(); ++i)
        if (h >= lods_[static_cast<std::size_t>(i)].height) return i;
    return -1;
}

bool LODGroup::Contains(const Renderer* renderer) const {
    for (int i = 0; i < lodCount(); ++i)
        if (ContainsAtLevel(renderer, i)) return true;
    return false;
}

bool LODGroup::ContainsAtLevel(const Renderer* renderer, int level) const {
    // Accepts the -1 of a culled group, which contains no renderer.
    if (level < 0 || level >= lodCount()) return false;
    for (const Ref<Renderer>& r : lods_[static_cast<std::size_t>(level)].renderers)
        if (r.get() == renderer) return true;
    return false;
}

}  // namespace engine
