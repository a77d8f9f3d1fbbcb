#pragma once
// Camera: a view with real projection math (perspective or orthographic), the conversions between
// world, viewport and screen space, and the render callbacks. Nothing is drawn; each render is
// recorded (Graphics::cameraRenders) with the renderers it found visible.
//
// The loop's render step renders the enabled cameras (those drawing into textures first, then by
// depth). A render runs, on the camera object's enabled behaviours and the renderers it sees:
// OnPreCull, culling (OnBecameVisible on renderers first seen this frame, then OnWillRenderObject
// on each visible renderer's behaviours), OnPreRender, OnPostRender, then the image effects: each
// behaviour that handles OnRenderImage gets (source, destination), the last one the camera's target
// (null: the screen). A temporary render texture an effect takes and does not give back within its
// call is reported as an error. After all cameras, renderers no camera saw get OnBecameInvisible.
//
// Camera space follows the engine: x right, y up, looking down -z; the projection matrices are
// OpenGL-style. Screen points are in pixels from the bottom left; their z is the distance in front
// of the camera (below 0 behind it).

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/render/RenderTexture.h"

namespace engine {

class Shader;

enum class CameraClearFlags { Skybox = 1, Color = 2, SolidColor = 2, Depth = 3, Nothing = 4 };

enum class RenderingPath {
    UsePlayerSettings = -1,
    VertexLit = 0,
    Forward = 1,
    DeferredLighting = 2,
    DeferredShading = 3
};

// Flags.
enum class DepthTextureMode { None = 0, Depth = 1, DepthNormals = 2, MotionVectors = 4 };
inline DepthTextureMode operator|(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<int>(a) | static_cast<int>(b));
}
inline DepthTextureMode& operator|=(DepthTextureMode& a, DepthTextureMode b) { return a = a | b; }
inline DepthTextureMode operator&(DepthTextureMode a, DepthTextureMode b) {
    return static_cast<DepthTextureMode>(static_cast<int>(a) & static_cast<int>(b));
}

enum class TransparencySortMode { Default = 0, Perspective = 1, Orthographic = 2, CustomAxis = 3 };

class Camera final : public Behaviour {
public:
    static constexpr const char* kMainCameraTag = "MainCamera";

    // The first enabled camera whose object is tagged "MainCamera", or null.
    static Camera* main();
    // The camera being rendered, during its callbacks; null otherwise.
    static Camera* current();
    // Enabled cameras in the order they were enabled.
    static std::vector<Camera*> allCameras();
    static int allCamerasCount();

    Camera() = default;
    Camera(const Camera& other);

    float fieldOfView() const noexcept { return fieldOfView_; }  // vertical, in degrees
    void setFieldOfView(float value) noexcept { fieldOfView_ = value; }
    bool orthographic() const noexcept { return orthographic_; }
    void setOrthographic(bool value) noexcept { orthographic_ = value; }
    float orthographicSize() const noexcept { return orthographicSize_; }  // half the view's height
    void setOrthographicSize(float value) noexcept { orthographicSize_ = value; }
    float nearClipPlane() const noexcept { return nearClipPlane_; }
    void setNearClipPlane(float value) noexcept { nearClipPlane_ = value; }
    float farClipPlane() const noexcept { return farClipPlane_; }
    void setFarClipPlane(float value) noexcept { farClipPlane_ = value; }
    // Width over height: the pixel rect's unless set.
    float aspect() const;
    void setAspect(float value) noexcept;
    void ResetAspect() noexcept { customAspect_ = false; }

    // The normalised viewport on the target (0..1 each way).
    Rect rect() const noexcept { return rect_; }
    void setRect(Rect value) noexcept { rect_ = value; }
    // The viewport in pixels of the target (the target texture, or the screen).
    Rect pixelRect() const;
    void setPixelRect(Rect value);
    int pixelWidth() const;
    int pixelHeight() const;
    int scaledPixelWidth() const { return pixelWidth(); }
    int scaledPixelHeight() const { return pixelHeight(); }

    float depth() const noexcept { return depth_; }
    void setDepth(float value) noexcept { depth_ = value; }
    int cullingMask() const noexcept { return cullingMask_; }
    void setCullingMask(int value) noexcept { cullingMask_ = value; }
    int eventMask() const noexcept { return eventMask_; }
    void setEventMask(int value) noexcept { eventMask_ = value; }
    CameraClearFlags clearFlags() const noexcept { return clearFlags_; }
    void setClearFlags(CameraClearFlags value) noexcept { clearFlags_ = value; }
    Color backgroundColor() const noexcept { return backgroundColor_; }
    void setBackgroundColor(Color value) noexcept { backgroundColor_ = value; }
    RenderTexture* targetTexture() const noexcept { return targetTexture_.get(); }
    void setTargetTexture(RenderTexture* value) noexcept { targetTexture_ = Ref<RenderTexture>(value); }
    // Renders into the texture of the colour buffer (the depth buffer is recorded only).
    void SetTargetBuffers(RenderBuffer colorBuffer, RenderBuffer depthBuffer);
    RenderingPath renderingPath() const noexcept { return renderingPath_; }
    void setRenderingPath(RenderingPath value) noexcept { renderingPath_ = value; }
    // UsePlayerSettings resolves to forward rendering.
    RenderingPath actualRenderingPath() const noexcept;
    DepthTextureMode depthTextureMode() const noexcept { return depthTextureMode_; }
    void setDepthTextureMode(DepthTextureMode value) noexcept { depthTextureMode_ = value; }
    TransparencySortMode transparencySortMode() const noexcept { return transparencySortMode_; }
    void setTransparencySortMode(TransparencySortMode value) noexcept { transparencySortMode_ = value; }
    bool useOcclusionCulling() const noexcept { return useOcclusionCulling_; }
    void setUseOcclusionCulling(bool value) noexcept { useOcclusionCulling_ = value; }
    bool allowHDR() const noexcept { return allowHDR_; }
    void setAllowHDR(bool value) noexcept { allowHDR_ = value; }
    bool allowMSAA() const noexcept { return allowMSAA_; }
    void setAllowMSAA(bool value) noexcept { allowMSAA_ = value; }
    int targetDisplay() const noexcept { return targetDisplay_; }
    void setTargetDisplay(int value) noexcept { targetDisplay_ = value; }
    // Per-layer culling distances (0: the far plane); 32 entries.
    const std::vector<float>& layerCullDistances() const noexcept { return layerCullDistances_; }
    void setLayerCullDistances(std::vector<float> value);
    bool layerCullSpherical() const noexcept { return layerCullSpherical_; }
    void setLayerCullSpherical(bool value) noexcept { layerCullSpherical_ = value; }

    // World to camera space: the inverse of the camera's position and rotation, z flipped;
    // setting it overrides the transform until ResetWorldToCameraMatrix.
    Matrix4x4 worldToCameraMatrix() const;
    void setWorldToCameraMatrix(const Matrix4x4& value) noexcept;
    void ResetWorldToCameraMatrix() noexcept { customWorldToCamera_ = false; }
    Matrix4x4 cameraToWorldMatrix() const { return worldToCameraMatrix().inverse(); }
    // From the field of view (or orthographic size), aspect and clip planes; setting it overrides
    // them until ResetProjectionMatrix.
    Matrix4x4 projectionMatrix() const;
    void setProjectionMatrix(const Matrix4x4& value) noexcept;
    void ResetProjectionMatrix() noexcept { customProjection_ = false; }
    // The projection with its near plane replaced by clipPlane (in camera space).
    Matrix4x4 CalculateObliqueMatrix(Vector4 clipPlane) const;
    // What the render culls with: the projection without an oblique near plane (its depth row
    // rebuilt from the clip planes) times worldToCameraMatrix; setting it overrides that until
    // ResetCullingMatrix. An oblique plane only clips; it never hides what the plain frustum holds.
    Matrix4x4 cullingMatrix() const;
    void setCullingMatrix(const Matrix4x4& value) noexcept;
    void ResetCullingMatrix() noexcept { customCulling_ = false; }

    Vector3 WorldToScreenPoint(Vector3 position) const;
    Vector3 WorldToViewportPoint(Vector3 position) const;
    // z is the distance in front of the camera of the point wanted.
    Vector3 ScreenToWorldPoint(Vector3 position) const;
    Vector3 ViewportToWorldPoint(Vector3 position) const;
    Vector3 ScreenToViewportPoint(Vector3 position) const;
    Vector3 ViewportToScreenPoint(Vector3 position) const;
    // From the near plane through the point.
    Ray ScreenPointToRay(Vector3 position) const;
    Ray ViewportPointToRay(Vector3 position) const;

    // Takes every setting of the other camera, and its transform's pose.
    void CopyFrom(const Camera* other);
    // Renders this camera now, enabled or not.
    void Render();
    // Renders now with a replacement shader (recorded on the render).
    void RenderWithShader(Shader* shader, std::string_view replacementTag);
    void SetReplacementShader(Shader* shader, std::string_view replacementTag);
    void ResetReplacementShader();
    Shader* replacementShader() const noexcept { return replacementShader_.get(); }
    // Renders done by this camera in this run.
    int renderCount() const noexcept { return renderCount_; }

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    friend struct CameraRendering;
    // Camera space point for a viewport x, y at a distance in front of the camera.
    Vector3 unprojectToCamera(float vx, float vy, float distance) const;

    float fieldOfView_ = 60.0f;
    bool orthographic_ = false;
    float orthographicSize_ = 5.0f;
    float nearClipPlane_ = 0.3f;
    float farClipPlane_ = 1000.0f;
    float aspect_ = 1.0f;
    bool customAspect_ = false;
    Rect rect_{0.0f, 0.0f, 1.0f, 1.0f};
    float depth_ = 0.0f;
    int cullingMask_ = -1;
    int eventMask_ = -1;
    CameraClearFlags clearFlags_ = CameraClearFlags::Skybox;
    Color backgroundColor_{0.19215687f, 0.3019608f, 0.4745098f, 0.0f};
    Ref<RenderTexture> targetTexture_;
    RenderingPath renderingPath_ = RenderingPath::UsePlayerSettings;
    DepthTextureMode depthTextureMode_ = DepthTextureMode::None;
    TransparencySortMode transparencySortMode_ = TransparencySortMode::Default;
    bool useOcclusionCulling_ = true;
    bool allowHDR_ = true;
    bool allowMSAA_ = true;
    int targetDisplay_ = 0;
    std::vector<float> layerCullDistances_ = std::vector<float>(32, 0.0f);
    bool layerCullSpherical_ = false;
    Matrix4x4 worldToCamera_;
    bool customWorldToCamera_ = false;
    Matrix4x4 projection_;
    bool customProjection_ = false;
    Matrix4x4 culling_;
    bool customCulling_ = false;
    Ref<Shader> replacementShader_;
    std::string replacementTag_;
    int renderCount_ = 0;
};

}  // namespace engine
