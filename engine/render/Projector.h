/*
 * Keeps a projection's settings on a behaviour: each setter stores its argument as given, the
 * matching getter hands it back, and nothing in the class computes or draws from them.
 */
#pragma once
// Projector: projects a material onto the geometry in its frustum (recorded settings only).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace engine {

class Projector final : public Behaviour {
public:
    Projector() = default;
    // Memberwise: the copy refers to the same material object, not to a duplicate of it, while the
    // numbers become its own.
    Projector(const Projector&) = default;

    Material* material() const noexcept { return material_.get(); }
    void setMaterial(Material* value) noexcept { material_ = Ref<Material>(value); }
    float nearClipPlane() const noexcept { return nearClipPlane_; }
    void setNearClipPlane(float value) noexcept { nearClipPlane_ = value; }
    float farClipPlane() const noexcept { return farClipPlane_; }
    void setFarClipPlane(float value) noexcept { farClipPlane_ = value; }
    float fieldOfView() const noexcept { return fieldOfView_; }
    void setFieldOfView(float value) noexcept { fieldOfView_ = value; }
    float aspectRatio() const noexcept { return aspectRatio_; }
    void setAspectRatio(float value) noexcept { aspectRatio_ = value; }
    bool orthographic() const noexcept { return orthographic_; }
    void setOrthographic(bool value) noexcept { orthographic_ = value; }
    float orthographicSize() const noexcept { return orthographicSize_; }
    void setOrthographicSize(float value) noexcept { orthographicSize_ = value; }
    // Layers the projection leaves out.
    int ignoreLayers() const noexcept { return ignoreLayers_; }
    void setIgnoreLayers(int value) noexcept { ignoreLayers_ = value; }

private:
    // Empty until a material is set, so material() answers null on a new projector.
    Ref<Material> material_;
    float nearClipPlane_ = 0.1f;
    float farClipPlane_ = 100.0f;
    float fieldOfView_ = 60.0f;
    float aspectRatio_ = 1.0f;
    // Switching this touches neither fieldOfView_ nor orthographicSize_, so a projector turned
    // orthographic and back still has its old angle.
    bool orthographic_ = false;
    float orthographicSize_ = 10.0f;
    // With 0 no layer is left out.
    int ignoreLayers_ = 0;
};

}  // namespace engine
