/*
 * Holds a renderer's material slots and keeps the renderer listed in the shared render registry
 * while it is enabled. Reading through material() or materials() swaps a shared material for a
 * private copy on first access, while the sharedMaterial functions read the slots untouched. The
 * copies are remembered in instances_, which is how later reads avoid copying again.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// instances_ is not copied, so the new renderer owns none of the materials it refers to. Its first
// material() call therefore makes a fresh copy instead of altering the source's instance.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      materials_(other.materials_),
      propertyBlock_(other.propertyBlock_),
      sortingLayerName_(other.sortingLayerName_),
      lightmapScaleOffset_(other.lightmapScaleOffset_),
      sortingOrder_(other.sortingOrder_),
      sortingLayerID_(other.sortingLayerID_),
      lightmapIndex_(other.lightmapIndex_),
      realtimeLightmapIndex_(other.realtimeLightmapIndex_),
      shadowCastingMode_(other.shadowCastingMode_),
      lightProbeUsage_(other.lightProbeUsage_),
      reflectionProbeUsage_(other.reflectionProbeUsage_),
      motionVectors_(other.motionVectors_),
      receiveShadows_(other.receiveShadows_),
      enabled_(other.enabled_) {}

// enabled_ must be written before refreshLifecycle runs; an unchanged value returns early and
// triggers no refresh.
void Renderer::setEnabled(bool value) {
    if (enabled_ == value) return;
    enabled_ = value;
    refreshLifecycle();
}

void Renderer::onEnabled() {
    detail::EnsureRenderHooks();
    detail::renderRegistry().renderers.emplace_back(this);
}

// Also sweeps out entries whose renderer is gone. The survivors keep their order.
void Renderer::onDisabled() {
    auto& list = detail::renderRegistry().renderers;
    std::erase_if(list, [this](const Ref<Renderer>& r) { return !r || r.get() == this; });
}

// Returns null for an index out of range or an empty slot. Two slots sharing one material end up
// with two separate copies, because each slot still holds the original when it is reached.
Material* Renderer::instanceAt(std::size_t index) {
    if (index >= materials_.size()) return nullptr;
    Material* shared = materials_[index].get();
    if (!shared) return nullptr;
    for (const Ref<Material>& own : instances_)
        if (own.get() == shared) return shared;
    Material* copy = Material::Create(shared);
    copy->setName(shared->name() + " (Instance)");
    materials_[index] = Ref<Material>(copy);
    instances_.emplace_back(copy);
    // Prunes instances that no longer exist, so the list does not grow with dead entries.
    std::erase_if(instances_, [](const Ref<Material>& m) { return !m; });
    return copy;
}

Material* Renderer::material() { return instanceAt(0); }

// instances_ is left alone, so assigning an earlier instance back is recognised and not copied
// again.
void Renderer::setMaterial(Material* value) {
    if (materials_.empty())
        materials_.emplace_back(value);
    else
        materials_[0] = Ref<Material>(value);
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (std::size_t i = 0; i < materials_.size(); ++i) out.push_back(instanceAt(i));
    return out;
}

Material* Renderer::sharedMaterial() const { return materials_.empty() ? nullptr : materials_[0].get(); }

void Renderer::setSharedMaterial(Material* value) { setMaterial(value); }

std::vector<Material*> Renderer::sharedMaterials() const {
    std::vector<Material*> out;
    for (const Ref<Material>& m : materials_) out.push_back(m.get());
    return out;
}

void Renderer::setSharedMaterials(const std::vector<Material*>& value) {
    materials_.clear();
    for (Material* m : value) materials_.emplace_back(m);
}

// A zero-size box at the transform's position.
Bounds Renderer::bounds() const { return Bounds(transform()->position(), Vector3::zero); }

Matrix4x4 Renderer::localToWorldMatrix() const { return transform()->localToWorldMatrix(); }
Matrix4x4 Renderer::worldToLocalMatrix() const { return transform()->worldToLocalMatrix(); }

Bounds Renderer::TransformBounds(const Bounds& local, const Matrix4x4& m) {
    const Vector3 center = m.MultiplyPoint3x4(local.center);
    const Vector3 e = local.extents;
    // Absolute values give the axis-aligned box around the transformed one. A quarter turn about z
    // takes extents (2, 1, 0) to (1, 2, 0); with signed terms one of them would come out negative.
    const Vector3 extents(std::fabs(m.m00) * e.x + std::fabs(m.m01) * e.y + std::fabs(m.m02) * e.z,
                          std::fabs(m.m10) * e.x + std::fabs(m.m11) * e.y + std::fabs(m.m12) * e.z,
                          std::fabs(m.m20) * e.x + std::fabs(m.m21) * e.y + std::fabs(m.m22) * e.z);
    Bounds out;
    out.center = center;
    out.extents = extents;
    return out;
}

}  // namespace engine
