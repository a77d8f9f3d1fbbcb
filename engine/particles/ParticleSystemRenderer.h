/*
 * Stores how particles should be drawn and overrides two Renderer queries. The accessors only read
 * or assign their field, with no clamping and no notification. bounds() and hasGeometry() take
 * their answers from the ParticleSystem found through GetComponent; of the settings here only
 * renderMode_ counts, since None makes hasGeometry() answer false.
 */
#pragma once
// ParticleSystemRenderer: draws the particles of the object's ParticleSystem (recorded settings);
// its bounds are the live particles'.

#include "engine/core/Ref.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

enum class ParticleSystemRenderMode {
    Billboard = 0,
    Stretch = 1,
    HorizontalBillboard = 2,
    VerticalBillboard = 3,
    Mesh = 4,
    // Hides the particles without stopping the system: hasGeometry() answers false whatever the
    // particle count, while bounds() still reports the particles' extent.
    None = 5
};
enum class ParticleSystemSortMode { None = 0, Distance = 1, OldestInFront = 2, YoungestInFront = 3 };

class ParticleSystemRenderer final : public Renderer {
public:
    ParticleSystemRenderer() = default;
    ParticleSystemRenderer(const ParticleSystemRenderer&) = default;

    ParticleSystemRenderMode renderMode() const noexcept { return renderMode_; }
    void setRenderMode(ParticleSystemRenderMode value) noexcept { renderMode_ = value; }
    Material* trailMaterial() const noexcept { return trailMaterial_.get(); }
    // The raw pointer is wrapped in a Ref here and unwrapped by the getter, so callers do not
    // handle the Ref itself.
    void setTrailMaterial(Material* value) noexcept { trailMaterial_ = Ref<Material>(value); }
    engine::Mesh* mesh() const noexcept { return mesh_.get(); }
    void setMesh(engine::Mesh* value) noexcept { mesh_ = Ref<engine::Mesh>(value); }
    float lengthScale() const noexcept { return lengthScale_; }
    void setLengthScale(float value) noexcept { lengthScale_ = value; }
    float velocityScale() const noexcept { return velocityScale_; }
    void setVelocityScale(float value) noexcept { velocityScale_ = value; }
    float cameraVelocityScale() const noexcept { return cameraVelocityScale_; }
    void setCameraVelocityScale(float value) noexcept { cameraVelocityScale_ = value; }
    ParticleSystemSortMode sortMode() const noexcept { return sortMode_; }
    void setSortMode(ParticleSystemSortMode value) noexcept { sortMode_ = value; }
    float sortingFudge() const noexcept { return sortingFudge_; }
    void setSortingFudge(float value) noexcept { sortingFudge_ = value; }
    float minParticleSize() const noexcept { return minParticleSize_; }
    void setMinParticleSize(float value) noexcept { minParticleSize_ = value; }
    float maxParticleSize() const noexcept { return maxParticleSize_; }
    void setMaxParticleSize(float value) noexcept { maxParticleSize_ = value; }

    Bounds bounds() const override;
    // True only with a ParticleSystem, at least one particle and a mode other than None; a system
    // that has run out of particles turns it false until it has some again.
    bool hasGeometry() const override;

private:
    Ref<Material> trailMaterial_;
    Ref<engine::Mesh> mesh_;
    ParticleSystemRenderMode renderMode_ = ParticleSystemRenderMode::Billboard;
    ParticleSystemSortMode sortMode_ = ParticleSystemSortMode::None;
    float lengthScale_ = 2.0f;
    float velocityScale_ = 0.0f;
    float cameraVelocityScale_ = 0.0f;
    float sortingFudge_ = 0.0f;
    // Both limits are stored as given: raising the minimum above 0.5 does not move the default
    // maximum.
    float minParticleSize_ = 0.0f;
    float maxParticleSize_ = 0.5f;
};

}  // namespace engine
