/*
 * Draws a probe by moving one shared camera to its position and turning it through the six cube
 * faces over a single list of renderers. The cube texture is made, or remade after a size change,
 * when it is asked for.
 */
#include "engine/render/ReflectionProbe.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// One hidden, disabled camera serves every probe: the render step never draws it on its own.
Camera* probeCamera() {
    // Once the camera has been destroyed the Ref answers null, and the next call builds a new one.
    static Ref<Camera> camera;
    if (Camera* c = camera.get()) return c;
    GameObject* go = GameObject::Create("Reflection Probe Camera");
    go->setHideFlags(HideFlags::HideAndDontSave);
    Camera* c = go->AddComponent<Camera>();
    c->setEnabled(false);
    c->setClearFlags(CameraClearFlags::SolidColor);
    // A square view of 90 degrees covers exactly one cube face, so six of them meet at the edges
    // without gap or overlap.
    c->setFieldOfView(90.0f);
    c->setAspect(1.0f);
    camera = Ref<Camera>(c);
    return c;
}

}  // namespace

// Leaves out texture_ and renderCount_: a copy counts from zero and makes its own cube. With a
// shared cube, each probe would draw over the other's faces, and a size change in one would
// destroy the texture of both.
ReflectionProbe::ReflectionProbe(const ReflectionProbe& other)
    : Behaviour(other),
      resolution_(other.resolution_),
      nearClipPlane_(other.nearClipPlane_),
      farClipPlane_(other.farClipPlane_),
      cullingMask_(other.cullingMask_),
      backgroundColor_(other.backgroundColor_),
      intensity_(other.intensity_) {}

// Face 4 (+z) falls to the default, since looking along forward with up upright is the identity.
// Faces 2 and 3 look along the y axis, where up cannot serve as the upright direction, so they use
// back and forward.
Quaternion ReflectionProbe::FaceRotation(int face) {
    switch (face) {
        case 0: return Quaternion::LookRotation(Vector3::right, Vector3::up);
        case 1: return Quaternion::LookRotation(Vector3::left, Vector3::up);
        case 2: return Quaternion::LookRotation(Vector3::up, Vector3::back);
        case 3: return Quaternion::LookRotation(Vector3::down, Vector3::forward);
        case 5: return Quaternion::LookRotation(Vector3::back, Vector3::up);
        default: return Quaternion::identity;
    }
}

void ReflectionProbe::setResolution(int value) {
    if (value < 1) {
        Debug::LogError("ReflectionProbe.resolution: " + std::to_string(value) + " is not a size; kept " +
                            std::to_string(resolution_),
                        this);
        return;
    }
    resolution_ = value;
}

RenderTexture* ReflectionProbe::texture() {
    RenderTexture* t = texture_.get();
    // This is where a new resolution takes hold: after setResolution(256) a cube 128 wide fails
    // the test and is destroyed and replaced, so a pointer from an earlier call must not be kept
    // across a size change.
    if (t && t->width() == resolution_) return t;
    if (t) Object::Destroy(t);
    t = RenderTexture::Create(resolution_, resolution_, 24);
    t->setDimension(TextureDimension::Cube);
    t->setName(name() + " probe");
    texture_ = Ref<RenderTexture>(t);
    return t;
}

int ReflectionProbe::RenderProbe() {
    // Counted before the backend is looked up, so the first render answers 1 with or without one.
    ++renderCount_;
    RenderBackend* backend = RenderBackend::current();
    if (!backend) return renderCount_;
    RenderTexture* cube = texture();
    Camera* camera = probeCamera();
    // The camera still carries the settings of the last probe rendered, so each one that differs
    // between probes is set again.
    camera->transform()->setPosition(transform()->position());
    camera->setNearClipPlane(nearClipPlane_);
    camera->setFarClipPlane(farClipPlane_);
    camera->setCullingMask(cullingMask_);
    camera->setBackgroundColor(backgroundColor_);
    camera->setTargetTexture(cube);
    // Every face sees the whole sphere between them, so nothing is culled but by layer.
    std::vector<Ref<Renderer>> visible;
    for (const Ref<Renderer>& ref : detail::renderRegistry().renderers) {
        Renderer* r = ref.get();
        if (!r || !r->enabled() || !r->gameObject()->activeInHierarchy() || !r->hasGeometry()) continue;
        // Layer n is bit n of the mask: layer 8 tests 256. The default of -1 has every bit set and
        // passes all layers.
        if ((cullingMask_ & (1 << r->gameObject()->layer())) == 0) continue;
        visible.push_back(ref);
    }
    for (int face = 0; face < kFaces; ++face) {
        camera->transform()->setRotation(FaceRotation(face));
        backend->DrawCameraToCubeFace(*camera, visible, *cube, face);
    }
    return renderCount_;
}

}  // namespace engine
