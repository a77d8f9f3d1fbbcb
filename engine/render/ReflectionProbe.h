#pragma once
// ReflectionProbe: a cube of the scene seen from the probe's position (its transform's). Every
// RenderProbe is counted; with a drawing backend it also draws six 90-degree views, one per face
// (+x, -x, +y, -y, +z, -z, each upright as a camera at the probe looking along the axis sees it),
// into the probe's cube render texture. No program samples the cube: the standard model draws no
// reflections, so only tests read its faces (RenderTexture::setActive(cube, face)).

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"

namespace engine {

class RenderTexture;

class ReflectionProbe final : public Behaviour {
public:
    ReflectionProbe() = default;
    ReflectionProbe(const ReflectionProbe& other);

    // Faces of the cube in drawing order, and the rotation of the view of each.
    static constexpr int kFaces = 6;
    static Quaternion FaceRotation(int face);

    // The cube's edge in pixels; a new size takes effect at the next render. Below 1 logs an
    // error and keeps the old size.
    int resolution() const noexcept { return resolution_; }
    void setResolution(int value);
    float nearClipPlane() const noexcept { return nearClipPlane_; }
    void setNearClipPlane(float value) noexcept { nearClipPlane_ = value; }
    float farClipPlane() const noexcept { return farClipPlane_; }
    void setFarClipPlane(float value) noexcept { farClipPlane_ = value; }
    int cullingMask() const noexcept { return cullingMask_; }
    void setCullingMask(int value) noexcept { cullingMask_ = value; }
    Color backgroundColor() const noexcept { return backgroundColor_; }
    void setBackgroundColor(Color value) noexcept { backgroundColor_ = value; }
    float intensity() const noexcept { return intensity_; }
    void setIntensity(float value) noexcept { intensity_ = value; }

    // The probe's cube render texture (TextureDimension::Cube, resolution square), made on use.
    RenderTexture* texture();
    // Renders the probe; answers the render's number (the count so far).
    int RenderProbe();
    int renderCount() const noexcept { return renderCount_; }

private:
    int resolution_ = 128;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    int cullingMask_ = -1;
    Color backgroundColor_ = Color(0.192f, 0.302f, 0.475f, 0.0f);
    float intensity_ = 1.0f;
    int renderCount_ = 0;
    Ref<RenderTexture> texture_;
};

}  // namespace engine
