/*
 * Keeps a camera's settings, registers enabled cameras, and converts points between world,
 * viewport and screen space. The conversions build on each other: screen points pass through
 * pixelRect to viewport fractions, and those pass through the projection and view matrices to the
 * world and back. Aspect and the matrices are computed on demand from the current settings unless
 * a custom value was set, in which case a flag makes the stored value win. A change to the
 * viewport rectangle or target texture therefore reaches the projection by way of aspect.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"

namespace engine {

// The custom values are copied together with their flags; a value without its flag would be
// ignored by the getters. The copy is not put in the registry here, since that happens in
// onEnabled.
Camera::Camera(const Camera& other)
    : Behaviour(other),
      fieldOfView_(other.fieldOfView_),
      orthographic_(other.orthographic_),
      orthographicSize_(other.orthographicSize_),
      nearClipPlane_(other.nearClipPlane_),
      farClipPlane_(other.farClipPlane_),
      aspect_(other.aspect_),
      customAspect_(other.customAspect_),
      rect_(other.rect_),
      depth_(other.depth_),
      cullingMask_(other.cullingMask_),
      eventMask_(other.eventMask_),
      clearFlags_(other.clearFlags_),
      backgroundColor_(other.backgroundColor_),
      targetTexture_(other.targetTexture_),
      renderingPath_(other.renderingPath_),
      depthTextureMode_(other.depthTextureMode_),
      transparencySortMode_(other.transparencySortMode_),
      useOcclusionCulling_(other.useOcclusionCulling_),
      allowHDR_(other.allowHDR_),
      allowMSAA_(other.allowMSAA_),
      targetDisplay_(other.targetDisplay_),
      layerCullDistances_(other.layerCullDistances_),
      layerCullSpherical_(other.layerCullSpherical_),
      worldToCamera_(other.worldToCamera_),
      customWorldToCamera_(other.customWorldToCamera_),
      projection_(other.projection_),
      customProjection_(other.customProjection_),
      culling_(other.culling_),
      customCulling_(other.customCulling_),
      replacementShader_(other.replacementShader_),
      replacementTag_(other.replacementTag_) {}

// ---------------------------------------------------------------------------------------------
// Registry

void Camera::onEnabled() {
    detail::EnsureRenderHooks();
    detail::renderRegistry().cameras.emplace_back(this);
}

void Camera::onDisabled() {
    auto& cams = detail::renderRegistry().cameras;
    // Entries whose camera no longer exists are dropped along with this one, so the list is tidied
    // as cameras are disabled.
    std::erase_if(cams, [this](const Ref<Camera>& c) { return !c || c.get() == this; });
}

// Returns the first match in registry order, so with several tagged cameras the earlier entry
// wins. The answer is null when none qualifies.
Camera* Camera::main() {
    for (const Ref<Camera>& ref : detail::renderRegistry().cameras)
        if (Camera* c = ref.get())
            if (c->enabled() && c->gameObject()->activeInHierarchy() && c->gameObject()->CompareTag(kMainCameraTag))
                return c;
    return nullptr;
}

std::vector<Camera*> Camera::allCameras() {
    std::vector<Camera*> out;
    for (const Ref<Camera>& ref : detail::renderRegistry().cameras)
        if (Camera* c = ref.get()) out.push_back(c);
    return out;
}

// Counts through allCameras, so stale references are left out and the number agrees with that
// list.
int Camera::allCamerasCount() { return static_cast<int>(allCameras().size()); }

// ---------------------------------------------------------------------------------------------
// Settings

float Camera::aspect() const {
    if (customAspect_) return aspect_;
    const Rect r = pixelRect();
    // A viewport of 1920 by 1080 gives about 1.78. An empty one answers 1, which avoids a division
    // by zero and keeps the projection usable.
    return r.height > 0.0f ? r.width / r.height : 1.0f;
}

void Camera::setAspect(float value) noexcept {
    aspect_ = value;
    customAspect_ = true;
}

Rect Camera::pixelRect() const {
    const float w = targetTexture_ ? static_cast<float>(targetTexture_->width()) : static_cast<float>(Screen::width());
    const float h =
        targetTexture_ ? static_cast<float>(targetTexture_->height()) : static_cast<float>(Screen::height());
    const float x0 = std::clamp(rect_.xMin(), 0.0f, 1.0f), x1 = std::clamp(rect_.xMax(), 0.0f, 1.0f);
    const float y0 = std::clamp(rect_.yMin(), 0.0f, 1.0f), y1 = std::clamp(rect_.yMax(), 0.0f, 1.0f);
    return Rect(x0 * w, y0 * h, std::max(0.0f, x1 - x0) * w, std::max(0.0f, y1 - y0) * h);
}

void Camera::setPixelRect(Rect value) {
    const float w = targetTexture_ ? static_cast<float>(targetTexture_->width()) : static_cast<float>(Screen::width());
    const float h =
        targetTexture_ ? static_cast<float>(targetTexture_->height()) : static_cast<float>(Screen::height());
    // A target without area cannot define fractions, so the old rectangle stays. Otherwise the
    // value is stored unclamped, and pixelRect does the clamping when it is read.
    if (w <= 0.0f || h <= 0.0f) return;
    rect_ = Rect(value.x / w, value.y / h, value.width / w, value.height / h);
}

int Camera::pixelWidth() const { return static_cast<int>(std::lround(pixelRect().width)); }
int Camera::pixelHeight() const { return static_cast<int>(std::lround(pixelRect().height)); }

void Camera::SetTargetBuffers(RenderBuffer colorBuffer, RenderBuffer) {
    targetTexture_ = Ref<RenderTexture>(colorBuffer.texture);
}

// The player-settings choice resolves to Forward; other paths are returned as set.
RenderingPath Camera::actualRenderingPath() const noexcept {
    return renderingPath_ == RenderingPath::UsePlayerSettings ? RenderingPath::Forward : renderingPath_;
}

void Camera::setLayerCullDistances(std::vector<float> value) {
    // A list of the wrong length is rejected whole, and the earlier distances stay in force.
    if (value.size() != 32) {
        Debug::LogError("Camera.layerCullDistances: the array must have 32 elements.", this);
        return;
    }
    layerCullDistances_ = std::move(value);
}

// ---------------------------------------------------------------------------------------------
// Matrices

Matrix4x4 Camera::worldToCameraMatrix() const {
    if (customWorldToCamera_) return worldToCamera_;
    const Transform* t = transform();
    // The scale is fixed at one, so scaling the transform does not distort the view. The z flip
    // that follows makes camera space look down negative z: a point 5 units ahead gets z -5, which
    // is why the conversions below negate z to get a depth.
    const Matrix4x4 worldToLocal = Matrix4x4::TRS(t->position(), t->rotation(), Vector3::one).inverse();
    return Matrix4x4::Scale(Vector3(1.0f, 1.0f, -1.0f)) * worldToLocal;
}

void Camera::setWorldToCameraMatrix(const Matrix4x4& value) noexcept {
    worldToCamera_ = value;
    customWorldToCamera_ = true;
}

Matrix4x4 Camera::projectionMatrix() const {
    if (customProjection_) return projection_;
    const float a = aspect();
    // orthographicSize_ is half the height of the view: size 5 with aspect 2 spans -10 to 10
    // across and -5 to 5 up.
    if (orthographic_)
        return Matrix4x4::Ortho(-orthographicSize_ * a, orthographicSize_ * a, -orthographicSize_, orthographicSize_,
                                nearClipPlane_, farClipPlane_);
    return Matrix4x4::Perspective(fieldOfView_, a, nearClipPlane_, farClipPlane_);
}

// From here on the getter ignores field of view, aspect, clip planes and the orthographic setting
// for as long as the flag is set.
void Camera::setProjectionMatrix(const Matrix4x4& value) noexcept {
    projection_ = value;
    customProjection_ = true;
}

// Replaces the near plane of the current projection with the camera-space plane c. In clip space
// the near plane is the sum of rows 2 and 3, so storing m minus row 3 in row 2 makes that sum
// equal m, a scaled copy of c. Rows 0, 1 and 3 stay, so the image position of a point does not
// change, only its depth.
Matrix4x4 Camera::CalculateObliqueMatrix(Vector4 c) const {
    Matrix4x4 p = projectionMatrix();
    auto sgn = [](float v) { return v > 0.0f ? 1.0f : (v < 0.0f ? -1.0f : 0.0f); };
    // q is the camera-space corner of the far plane on the side c faces. Scaling c by 2 / d makes
    // the new far plane pass through that corner.
    const Vector4 q = p.inverse() * Vector4(sgn(c.x), sgn(c.y), 1.0f, 1.0f);
    const float d = Vector4::Dot(c, q);
    // The plane passes through the corner, so no scale exists; the projection is returned
    // unchanged.
    if (d == 0.0f) return p;
    const Vector4 m = c * (2.0f / d);
    p.m20 = m.x - p.m30;
    p.m21 = m.y - p.m31;
    p.m22 = m.z - p.m32;
    p.m23 = m.w - p.m33;
    return p;
}

Matrix4x4 Camera::cullingMatrix() const {
    if (customCulling_) return culling_;
    Matrix4x4 p = projectionMatrix();
    if (customProjection_) {
        // An oblique near plane lives in the depth row alone: rebuild that row from the clip
        // planes for a perspective or orthographic projection, keep any other as it is.
        const float n = nearClipPlane_, f = farClipPlane_;
        // Row 3 tells the two kinds apart: it yields w = -z for perspective and w = 1 for
        // orthographic. With n 1 and f 3 the perspective depth row becomes (0, 0, -2, -3), which
        // maps z -1 to depth -1 and z -3 to depth 1. The f > n tests keep the divisor from being
        // zero.
        const Vector4 w = p.GetRow(3);
        const bool perspective = w == Vector4(0.0f, 0.0f, -1.0f, 0.0f);
        const bool ortho = w == Vector4(0.0f, 0.0f, 0.0f, 1.0f);
        if (f > n && perspective) p.SetRow(2, Vector4(0.0f, 0.0f, -(f + n) / (f - n), -2.0f * f * n / (f - n)));
        else if (f > n && ortho) p.SetRow(2, Vector4(0.0f, 0.0f, -2.0f / (f - n), -(f + n) / (f - n)));
    }
    return p * worldToCameraMatrix();
}

void Camera::setCullingMatrix(const Matrix4x4& value) noexcept {
    culling_ = value;
    customCulling_ = true;
}

// ---------------------------------------------------------------------------------------------
// Conversions

Vector3 Camera::WorldToViewportPoint(Vector3 position) const {
    const Vector3 cam = worldToCameraMatrix().MultiplyPoint3x4(position);
    const Vector4 clip = projectionMatrix() * Vector4(cam.x, cam.y, cam.z, 1.0f);
    // A point in the camera's plane has no projection; the engine answers the centre line.
    const float w = clip.w == 0.0f ? 1e-7f : clip.w;
    // Clip coordinates from -1 to 1 become viewport fractions from 0 to 1. The z returned is the
    // distance in front of the camera in world units, not a clip depth, and is negative for a
    // point behind it. ViewportToWorldPoint expects the same measure.
    return Vector3((clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, -cam.z);
}

Vector3 Camera::ViewportToScreenPoint(Vector3 p) const {
    // With a viewport starting at pixel 100 and 400 wide, 0.5 becomes 300. z passes through
    // untouched, so a depth survives the round trip.
    const Rect r = pixelRect();
    return Vector3(r.x + p.x * r.width, r.y + p.y * r.height, p.z);
}

Vector3 Camera::ScreenToViewportPoint(Vector3 p) const {
    const Rect r = pixelRect();
    // An axis without pixels answers 0 instead of dividing by zero.
    return Vector3(r.width != 0.0f ? (p.x - r.x) / r.width : 0.0f, r.height != 0.0f ? (p.y - r.y) / r.height : 0.0f,
                   p.z);
}

Vector3 Camera::WorldToScreenPoint(Vector3 position) const {
    return ViewportToScreenPoint(WorldToViewportPoint(position));
}

// Finds the camera-space point at a viewport position and depth. It unprojects the position at
// both ends of the clip range, -1 and 1, and interpolates between them, so the same steps serve
// perspective, orthographic and custom projections.
Vector3 Camera::unprojectToCamera(float vx, float vy, float distance) const {
    const Matrix4x4 inv = projectionMatrix().inverse();
    const float nx = vx * 2.0f - 1.0f, ny = vy * 2.0f - 1.0f;
    const Vector4 a = inv * Vector4(nx, ny, -1.0f, 1.0f);
    const Vector4 b = inv * Vector4(nx, ny, 1.0f, 1.0f);
    const Vector3 pn = a.w != 0.0f ? Vector3(a.x / a.w, a.y / a.w, a.z / a.w) : Vector3(a.x, a.y, a.z);
    const Vector3 pf = b.w != 0.0f ? Vector3(b.x / b.w, b.y / b.w, b.z / b.w) : Vector3(b.x, b.y, b.z);
    // The point of the line through both whose camera depth (-z) is the distance asked for.
    const float dz = pf.z - pn.z;
    // With near z -1, far z -11 and distance 6, t is (-6 + 1) / -10 = 0.5. t is not clamped, so
    // distances outside the clip planes extrapolate along the line. When both ends share a depth,
    // the near point is returned.
    const float t = dz != 0.0f ? (-distance - pn.z) / dz : 0.0f;
    return pn + (pf - pn) * t;
}

// position.z is depth along the view direction, not straight-line distance. Under an ordinary
// perspective projection a depth of 0 gives the camera's own position whatever x and y are.
Vector3 Camera::ViewportToWorldPoint(Vector3 position) const {
    const Vector3 cam = unprojectToCamera(position.x, position.y, position.z);
    return cameraToWorldMatrix().MultiplyPoint3x4(cam);
}

Vector3 Camera::ScreenToWorldPoint(Vector3 position) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(position));
}

Ray Camera::ViewportPointToRay(Vector3 position) const {
    const Matrix4x4 toWorld = cameraToWorldMatrix();
    // The ray starts on the near plane rather than at the camera, and position.z is not used.
    // Taking the direction from two unprojected points also gives parallel rays for an
    // orthographic camera.
    const Vector3 nearPoint = toWorld.MultiplyPoint3x4(unprojectToCamera(position.x, position.y, nearClipPlane_));
    const Vector3 farPoint = toWorld.MultiplyPoint3x4(unprojectToCamera(position.x, position.y, farClipPlane_));
    return Ray(nearPoint, farPoint - nearPoint);
}

Ray Camera::ScreenPointToRay(Vector3 position) const { return ViewportPointToRay(ScreenToViewportPoint(position)); }

// ---------------------------------------------------------------------------------------------
// Copies and replacement shaders

void Camera::CopyFrom(const Camera* other) {
    // Checked before the first assignment, so a null argument leaves this camera unchanged.
    if (!other) throw NullReferenceException("Camera.CopyFrom: the other camera is null.");
    if (other == this) return;
    fieldOfView_ = other->fieldOfView_;
    orthographic_ = other->orthographic_;
    orthographicSize_ = other->orthographicSize_;
    nearClipPlane_ = other->nearClipPlane_;
    farClipPlane_ = other->farClipPlane_;
    aspect_ = other->aspect_;
    customAspect_ = other->customAspect_;
    rect_ = other->rect_;
    depth_ = other->depth_;
    cullingMask_ = other->cullingMask_;
    eventMask_ = other->eventMask_;
    clearFlags_ = other->clearFlags_;
    backgroundColor_ = other->backgroundColor_;
    targetTexture_ = other->targetTexture_;
    renderingPath_ = other->renderingPath_;
    depthTextureMode_ = other->depthTextureMode_;
    transparencySortMode_ = other->transparencySortMode_;
    useOcclusionCulling_ = other->useOcclusionCulling_;
    allowHDR_ = other->allowHDR_;
    allowMSAA_ = other->allowMSAA_;
    layerCullDistances_ = other->layerCullDistances_;
    layerCullSpherical_ = other->layerCullSpherical_;
    worldToCamera_ = other->worldToCamera_;
    customWorldToCamera_ = other->customWorldToCamera_;
    projection_ = other->projection_;
    customProjection_ = other->customProjection_;
    culling_ = other->culling_;
    customCulling_ = other->customCulling_;
    // Copies the world position and rotation, while parent and scale stay. The target display and
    // the replacement shader with its tag are not taken over either.
    transform()->SetPositionAndRotation(other->transform()->position(), other->transform()->rotation());
}

void Camera::SetReplacementShader(Shader* shader, std::string_view replacementTag) {
    replacementShader_ = Ref<Shader>(shader);
    replacementTag_ = std::string(replacementTag);
}

void Camera::ResetReplacementShader() {
    replacementShader_.reset();
    replacementTag_.clear();
}

void Camera::RenderWithShader(Shader* shader, std::string_view replacementTag) {
    // Both are saved as copies because SetReplacementShader overwrites the members. They are put
    // back after Render, so the replacement lasts for this one call and an earlier replacement
    // comes back into force.
    Ref<Shader> saved = replacementShader_;
    std::string savedTag = replacementTag_;
    SetReplacementShader(shader, replacementTag);
    Render();
    replacementShader_ = saved;
    replacementTag_ = std::move(savedTag);
}

}  // namespace engine
