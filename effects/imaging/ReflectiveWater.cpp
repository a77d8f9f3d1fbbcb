/*
 * Renders the mirrored and refracted views of a water surface just before a camera draws it, and
 * passes them to the surface's material. OnWillRenderObject settles the mode, creates textures and
 * helper cameras on demand, renders the views and sets the mode keywords; Update moves the waves
 * independently of that. The textures belong to the water and are refilled for each viewer, while
 * helper cameras are kept per viewer in maps keyed by instance id. A flag shared by all waters
 * stops the helper cameras' own renders from starting further ones. OnDisable destroys what was
 * created.
 */
#include "effects/imaging/ReflectiveWater.h"

#include <algorithm>
#include <cmath>

#include "effects/imaging/ImageEffectSupport.h"
#include "effects/imaging/PlanarReflection.h"
#include "effects/imaging/TiledWater.h"
#include "engine/core/Transform.h"
#include "engine/device/QualitySettings.h"
#include "engine/device/SystemInfo.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Skybox.h"
#include "engine/runtime/Time.h"

namespace effects {

using namespace engine;

namespace {
// One flag for all instances, since a helper camera of one water may well see another.
bool& sharedRendering() {
    static bool flag = false;
    return flag;
}

// Clears the shared flag however the render ends.
struct RenderingGuard {
    RenderingGuard() { sharedRendering() = true; }
    ~RenderingGuard() { sharedRendering() = false; }
    RenderingGuard(const RenderingGuard&) = delete;
    RenderingGuard& operator=(const RenderingGuard&) = delete;
};

// Bit 4, value 16. Both helper cameras clear it from their masks, so objects on that layer appear
// in neither view.
constexpr int kLayer4 = 1 << 4;

// Marks the water's own cameras, so a scene search can tell them apart.
struct AuxiliaryCameraMark final : MonoBehaviour {};

// Repeated for each render, so changes to the viewer carry over. A null target is accepted because
// a mode may leave one of the cameras out.
void copySettings(Camera* from, Camera* to) {
    if (!to) return;
    to->setClearFlags(from->clearFlags());
    to->setBackgroundColor(from->backgroundColor());
    if (from->clearFlags() == CameraClearFlags::Skybox) {
        Skybox* sky = from->GetComponent<Skybox>();
        Skybox* own = to->GetComponent<Skybox>();
        if (own) {
            // The helper keeps its skybox between renders, so it is switched off when the viewer
            // has none; otherwise an earlier sky would remain.
            if (!sky || !sky->material()) {
                own->setEnabled(false);
            } else {
                own->setEnabled(true);
                own->setMaterial(sky->material());
            }
        }
    }
    to->setFarClipPlane(from->farClipPlane());
    to->setNearClipPlane(from->nearClipPlane());
    to->setOrthographic(from->orthographic());
    to->setFieldOfView(from->fieldOfView());
    to->setAspect(from->aspect());
    to->setOrthographicSize(from->orthographicSize());
}
}  // namespace

bool ReflectiveWater::renderingWater() { return sharedRendering(); }

// Finds the best mode the machine and material allow. An absent renderer or material, or an
// unknown tag, falls back to Simple.
ReflectiveWaterMode ReflectiveWater::DetectSupportedMode() const {
    if (!SystemInfo::supportsRenderTextures()) return ReflectiveWaterMode::Simple;
    Renderer* r = GetComponent<Renderer>();
    if (!r || !r->sharedMaterial()) return ReflectiveWaterMode::Simple;
    const std::string tag = r->sharedMaterial()->GetTag("WaterMode", false);
    if (tag == "Refractive") return ReflectiveWaterMode::Refractive;
    if (tag == "Reflective") return ReflectiveWaterMode::Reflective;
    return ReflectiveWaterMode::Simple;
}

// Taking the smaller value works because the modes are ordered from Simple through Reflective to
// Refractive; the comparisons with >= below rely on the same order.
ReflectiveWaterMode ReflectiveWater::EffectiveMode() const { return std::min(DetectSupportedMode(), renderMode); }

Camera* ReflectiveWater::reflectionCameraFor(Camera* viewer) const {
    auto it = viewer ? reflectionCameras_.find(viewer->GetInstanceID()) : reflectionCameras_.end();
    return it == reflectionCameras_.end() ? nullptr : it->second.get();
}
Camera* ReflectiveWater::refractionCameraFor(Camera* viewer) const {
    auto it = viewer ? refractionCameras_.find(viewer->GetInstanceID()) : refractionCameras_.end();
    return it == refractionCameras_.end() ? nullptr : it->second.get();
}

Camera* ReflectiveWater::auxiliaryCamera(std::map<int, Ref<Camera>>& cameras, Camera* viewer, const char* prefix) {
    // A first visit by a viewer inserts an empty slot, which is then filled; later calls find the
    // camera there.
    Ref<Camera>& slot = cameras[viewer->GetInstanceID()];
    if (!slot) {
        GameObject* go = GameObject::Create(std::string(prefix) + std::to_string(GetInstanceID()) + " for " +
                                            std::to_string(viewer->GetInstanceID()));
        Camera* c = go->AddComponent<Camera>();
        go->AddComponent<Skybox>();
        // Disabled so that it draws only through the explicit Render calls, not as a camera of the
        // scene.
        c->setEnabled(false);
        go->transform()->setPosition(transform()->position());
        go->transform()->setRotation(transform()->rotation());
        go->AddComponent<AuxiliaryCameraMark>();
        go->setHideFlags(HideFlags::HideAndDontSave);
        slot = Ref<Camera>(c);
    }
    return slot.get();
}

// Leaves a camera null when the mode does not need it, and the caller tests for that. Refractive
// mode needs both.
void ReflectiveWater::createObjects(Camera* viewer, ReflectiveWaterMode mode, Camera*& reflection, Camera*& refraction) {
    reflection = refraction = nullptr;
    if (mode == ReflectiveWaterMode::Simple) return;
    auto ensureTexture = [&](Ref<RenderTexture>& texture, int& size, const char* prefix) {
        if (texture && size == viewTextureSize) return;
        if (RenderTexture* old = texture.get()) Object::DestroyImmediate(old);
        int side = viewTextureSize, other = viewTextureSize;
        ImageEffectSupport::AtLeastOnePixel(side, other, warnedSize_, this);
        RenderTexture* t = RenderTexture::Create(side, other, 16);
        t->setName(std::string(prefix) + std::to_string(GetInstanceID()));
        t->setHideFlags(HideFlags::DontSave);
        texture = Ref<RenderTexture>(t);
        // Stores the requested size, not the corrected one. Otherwise a request below one pixel
        // would never match and the texture would be rebuilt for each render.
        size = viewTextureSize;
    };
    ensureTexture(reflectionTexture_, reflectionSize_, "__WaterReflection");
    reflection = auxiliaryCamera(reflectionCameras_, viewer, "Water reflection camera ");
    if (mode >= ReflectiveWaterMode::Refractive) {
        ensureTexture(refractionTexture_, refractionSize_, "__WaterRefraction");
        refraction = auxiliaryCamera(refractionCameras_, viewer, "Water refraction camera ");
    }
}

void ReflectiveWater::OnWillRenderObject() {
    Renderer* renderer = GetComponent<Renderer>();
    if (!enabled() || !renderer || !renderer->sharedMaterial() || !renderer->enabled()) return;
    Camera* cam = Camera::current();
    // A set flag means a helper camera is drawing now; going on would nest renders without end.
    if (!cam || sharedRendering()) return;
    const RenderingGuard guard;

    const ReflectiveWaterMode mode = EffectiveMode();
    Camera* reflection = nullptr;
    Camera* refraction = nullptr;
    createObjects(cam, mode, reflection, refraction);
    const Vector3 point = transform()->position(), normal = transform()->up();
    // Saved before the count is set to 0 and put back after both views, so the viewer's own render
    // keeps its lights.
    const int oldLights = QualitySettings::pixelLightCount();
    if (suppressPixelLights) QualitySettings::setPixelLightCount(0);
    copySettings(cam, reflection);
    copySettings(cam, refraction);
    Material* material = renderer->sharedMaterial();

    if (mode >= ReflectiveWaterMode::Reflective && reflection) {
        // The clip offset raises the mirror plane too: with water at y = 2 and an offset of 0.1, d
        // is -2.1 and an eye at y = 5 is mirrored to -0.8.
        const float d = -Vector3::Dot(normal, point) - clipOffset;
        const Matrix4x4 m = PlanarReflection::ReflectionMatrix(Vector4(normal.x, normal.y, normal.z, d));
        const Vector3 oldPosition = cam->transform()->position();
        const Vector3 newPosition = m.MultiplyPoint(oldPosition);
        // The world is mirrored first and then seen through the viewer's matrix. This has to
        // precede the clip plane, which is expressed in this camera's space.
        reflection->setWorldToCameraMatrix(cam->worldToCameraMatrix() * m);
        const Vector4 plane =
            PlanarReflection::CameraSpacePlane(reflection->worldToCameraMatrix(), point, normal, 1.0f, clipOffset);
        // The near plane is laid along the water, so that what lies below the surface does not
        // show up in the reflection.
        reflection->setProjectionMatrix(cam->CalculateObliqueMatrix(plane));
        reflection->setCullingMask(~kLayer4 & reflectedLayers);
        reflection->setTargetTexture(reflectionTexture_.get());
        // Mirroring reverses the winding of triangles, so front faces would be culled without
        // this. It must be undone before the viewer draws.
        GL::setInvertCulling(true);
        reflection->transform()->setPosition(newPosition);
        const Vector3 euler = cam->transform()->eulerAngles();
        // The explicit matrix already sets the view; the transform is moved to match it, with the
        // pitch negated: 30 degrees down becomes 30 degrees up.
        reflection->transform()->setEulerAngles(Vector3(-euler.x, euler.y, euler.z));
        reflection->Render();
        reflection->transform()->setPosition(oldPosition);
        GL::setInvertCulling(false);
        material->SetTexture(WaterTexts::ReflectionTexture, reflectionTexture_.get());
    }
    if (mode >= ReflectiveWaterMode::Refractive && refraction) {
        refraction->setWorldToCameraMatrix(cam->worldToCameraMatrix());
        // Side -1 keeps the half below the surface, the opposite of the reflection. The view
        // itself is the viewer's own, so no culling change is needed.
        const Vector4 plane =
            PlanarReflection::CameraSpacePlane(refraction->worldToCameraMatrix(), point, normal, -1.0f, clipOffset);
        refraction->setProjectionMatrix(cam->CalculateObliqueMatrix(plane));
        refraction->setCullingMask(~kLayer4 & refractedLayers);
        refraction->setTargetTexture(refractionTexture_.get());
        refraction->transform()->setPosition(cam->transform()->position());
        refraction->transform()->setRotation(cam->transform()->rotation());
        refraction->Render();
        material->SetTexture(WaterTexts::RefractionTexture, refractionTexture_.get());
    }
    if (suppressPixelLights) QualitySettings::setPixelLightCount(oldLights);
    const char* on = mode == ReflectiveWaterMode::Simple       ? WaterTexts::ModeSimple
                     : mode == ReflectiveWaterMode::Reflective ? WaterTexts::ModeReflective
                                                               : WaterTexts::ModeRefractive;
    // Comparing pointers is enough, as on was taken from these same three constants. One keyword
    // ends up enabled and the other two disabled, so no earlier mode lingers.
    for (const char* k : {WaterTexts::ModeSimple, WaterTexts::ModeReflective, WaterTexts::ModeRefractive})
        if (k == on) Shader::EnableKeyword(k);
        else Shader::DisableKeyword(k);
}

// Writes to the shared material, so other renderers using it move along.
void ReflectiveWater::Update() {
    Renderer* r = GetComponent<Renderer>();
    if (!r || !r->sharedMaterial()) return;
    Material* m = r->sharedMaterial();
    const Vector4 speed = m->GetVector("_WaveSpeed");
    const float s = m->GetFloat("_WaveScale");
    // The same factors of 0.4 and 0.45 as in the shader's own fallback, so scripted and unscripted
    // water have ripples of the same size.
    const Vector4 scale(s, s, s * 0.4f, s * 0.45f);
    m->SetVector("_WaveOffset", WaveOffset(speed, scale, static_cast<double>(Time::timeSinceLevelLoad())));
    m->SetVector("_WaveScaleVector", scale);
}

Vector4 ReflectiveWater::WaveOffset(Vector4 speed, Vector4 scale, double seconds) {
    // In double: the time grows without bound, the offset must not lose its place.
    const double t = seconds / 20.0;
    auto wrap = [t](float sp, float sc) {
        // The remainder lies between -0.5 and 0.5. Speed 19 and scale 0.063 give 1.197 after 20
        // seconds, returned as 0.197; after 200 seconds 11.97 becomes -0.03.
        return static_cast<float>(std::remainder(static_cast<double>(sp) * static_cast<double>(sc) * t, 1.0));
    };
    return Vector4(wrap(speed.x, scale.x), wrap(speed.y, scale.y), wrap(speed.z, scale.z), wrap(speed.w, scale.w));
}

void ReflectiveWater::OnDisable() {
    for (Ref<RenderTexture>* t : {&reflectionTexture_, &refractionTexture_}) {
        if (RenderTexture* texture = t->get()) Object::DestroyImmediate(texture);
        *t = Ref<RenderTexture>();
    }
    // Goes with the emptied textures, so the next render after enabling builds them anew.
    reflectionSize_ = refractionSize_ = 0;
    for (auto* cameras : {&reflectionCameras_, &refractionCameras_}) {
        // Destroys the whole game object, since auxiliaryCamera made one for each camera; removing
        // just the camera would leave the object behind.
        for (auto& [id, camera] : *cameras)
            if (Camera* c = camera.get()) Object::DestroyImmediate(c->gameObject());
        cameras->clear();
    }
}

}  // namespace effects
