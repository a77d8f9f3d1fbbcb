/*
 * Draws the mirrored view for a water root and keeps its material and the shader keywords up to
 * date. A tile about to be drawn passes the current camera first to the reflection, which renders
 * and hands over its texture, and then to the surface, which asks that camera for depth.
 * LateUpdate drops the per-camera marks, so a viewer gets a new mirrored view when tiles are next
 * drawn. Keywords are global shader state, so the component that switched a pair last decides it
 * for all water.
 */
#include "effects/imaging/TiledWater.h"

#include "effects/imaging/ImageEffectSupport.h"
#include "effects/imaging/ImagingShaders.h"
#include "effects/imaging/PlanarReflection.h"
#include "engine/core/GameObject.h"
#include "engine/device/SystemInfo.h"
#include "engine/math/LayerMask.h"
#include "engine/render/GL.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Skybox.h"

namespace effects {

using namespace engine;

void WaterSurface::Update() {
    if (material) UpdateShader();
}

void WaterSurface::UpdateShader() {
    // The LOD cap is written to the shader, not the material, so surfaces sharing a shader share
    // the cap too.
    if (Shader* s = material->shader())
        s->setMaximumLOD(quality == WaterSurfaceQuality::High ? 501 : quality == WaterSurfaceQuality::Medium ? 301 : 201);
    // This clears the public setting itself, so soft edges stay off until something sets them
    // again.
    if (!SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat::Depth)) softEdges = false;
    if (softEdges) {
        Shader::EnableKeyword(WaterTexts::EdgeBlendOn);
        Shader::DisableKeyword(WaterTexts::EdgeBlendOff);
        // OR-ing the flag in keeps any depth modes that other effects have already asked for.
        if (Camera* main = Camera::main()) main->setDepthTextureMode(main->depthTextureMode() | DepthTextureMode::Depth);
    } else {
        Shader::EnableKeyword(WaterTexts::EdgeBlendOff);
        Shader::DisableKeyword(WaterTexts::EdgeBlendOn);
    }
}

void WaterSurface::OnTileRendered(Transform*, Camera* camera) {
    if (camera && softEdges) camera->setDepthTextureMode(camera->depthTextureMode() | DepthTextureMode::Depth);
}

void WaterReflection::Start() {
    ImagingShaders::Ensure();
    if (auto* surface = GetComponent<WaterSurface>()) material_ = surface->material;
}

void WaterReflection::OnEnable() {
    Shader::EnableKeyword(WaterTexts::ModeReflective);
    Shader::DisableKeyword(WaterTexts::ModeSimple);
}

void WaterReflection::OnDisable() {
    Shader::EnableKeyword(WaterTexts::ModeSimple);
    Shader::DisableKeyword(WaterTexts::ModeReflective);
}

void WaterReflection::LateUpdate() {
    // Clearing the map makes operator[] in RenderForCamera start from false again for each camera.
    if (haveMap_) rendered_.clear();
}

int WaterReflection::mask() const {
    const int water = LayerMask::NameToLayer(WaterTexts::WaterLayer);
    // With water on layer 4, a mask of 19 (layers 0, 1 and 4) becomes 3. The sign check avoids
    // shifting by a negative count when the layer does not exist.
    return water >= 0 ? reflectedLayers & ~(1 << water) : reflectedLayers;
}

void WaterReflection::OnTileRendered(Transform*, Camera* camera) {
    RenderForCamera(camera);
    // Set on each tile call, even when the render was skipped as already done.
    if (Camera* rc = reflectionCamera_.get(); rc && material_) material_->SetTexture(reflectionProperty, rc->targetTexture());
}

void WaterReflection::RenderForCamera(Camera* camera) {
    if (!camera) return;
    haveMap_ = true;
    // A new camera id is inserted as false. The reference stays valid if rendering adds other ids,
    // because std::map insertion does not move elements, but clearing the map during the render
    // would leave it dangling.
    bool& done = rendered_[camera->GetInstanceID()];
    if (done) return;
    if (!reflectionCamera_) CreateReflectionCamera(camera);
    renderReflection(camera);
    done = true;
}

void WaterReflection::CreateReflectionCamera(Camera* camera) {
    const std::string name = gameObject()->name() + WaterTexts::ReflectionInfix + camera->name();
    // An object that already has this name is reused, along with its camera and target texture.
    GameObject* go = GameObject::Find(name);
    if (!go) go = GameObject::Create(name);
    Camera* rc = go->GetComponent<Camera>();
    if (!rc) rc = go->AddComponent<Camera>();
    rc->setBackgroundColor(fillColor);
    rc->setClearFlags(clearWithSkybox ? CameraClearFlags::Skybox : CameraClearFlags::SolidColor);
    rc->setCullingMask(mask());
    rc->setBackgroundColor(Color::black);
    // Disabled, so it draws only through the explicit Render call in renderReflection.
    rc->setEnabled(false);
    if (!rc->targetTexture()) {
        // Half the first viewing camera's size, kept for later cameras too.
        int w = static_cast<int>(camera->pixelWidth() * 0.5f), h = static_cast<int>(camera->pixelHeight() * 0.5f);
        ImageEffectSupport::AtLeastOnePixel(w, h, warnedSize_, this);
        RenderTexture* t = RenderTexture::Create(w, h, 24);
        t->setHideFlags(HideFlags::DontSave);
        rc->setTargetTexture(t);
    }
    reflectionCamera_ = Ref<Camera>(rc);
}

void WaterReflection::renderReflection(Camera* camera) {
    Camera* rc = reflectionCamera_.get();
    if (!rc) return;
    // Without a material the view is still rendered; only a material lacking the property skips
    // the work.
    if (material_ && !material_->HasProperty(reflectionProperty)) return;
    // Applied again for each render, so changes to reflectedLayers after creation take effect.
    rc->setCullingMask(mask());
    rc->setDepthTextureMode(DepthTextureMode::None);
    rc->setBackgroundColor(Color::black);
    rc->setClearFlags(CameraClearFlags::SolidColor);
    rc->setRenderingPath(RenderingPath::Forward);
    rc->setBackgroundColor(fillColor);
    rc->setClearFlags(clearWithSkybox ? CameraClearFlags::Skybox : CameraClearFlags::SolidColor);
    if (clearWithSkybox)
        if (Skybox* sky = camera->GetComponent<Skybox>()) {
            // The viewer's own sky material is copied, so the mirrored background matches what
            // that viewer sees.
            Skybox* own = rc->GetComponent<Skybox>();
            if (!own) own = rc->gameObject()->AddComponent<Skybox>();
            own->setMaterial(sky->material());
        }
    // Mirroring reverses triangle winding, so culling is inverted for this render and must be
    // restored before anything else draws.
    GL::setInvertCulling(true);
    const Vector3 euler = camera->transform()->eulerAngles();
    rc->transform()->setEulerAngles(Vector3(-euler.x, euler.y, euler.z));
    rc->transform()->setPosition(camera->transform()->position());

    const Vector3 point = transform()->position(), normal = transform()->up();
    // The plane is normal·x + d = 0, raised by clipOffset. With an upward normal, water at y 2 and
    // an offset of 0.07, d is -2.07 and a viewer at y 5 mirrors to y -0.86.
    const float d = -Vector3::Dot(normal, point) - clipOffset;
    const Matrix4x4 reflection = PlanarReflection::ReflectionMatrix(Vector4(normal.x, normal.y, normal.z, d));
    const Vector3 mirrored = reflection.MultiplyPoint(camera->transform()->position());
    rc->setWorldToCameraMatrix(camera->worldToCameraMatrix() * reflection);
    // Needs the mirrored view matrix set just above. The oblique projection then uses the water
    // plane as its near plane, which cuts away geometry beneath the surface.
    const Vector4 plane = PlanarReflection::CameraSpacePlane(rc->worldToCameraMatrix(), point, normal, 1.0f, clipOffset);
    rc->setProjectionMatrix(PlanarReflection::Oblique(camera->projectionMatrix(), plane));
    rc->transform()->setPosition(mirrored);
    rc->transform()->setEulerAngles(Vector3(-euler.x, euler.y, euler.z));
    rc->Render();
    GL::setInvertCulling(false);
    ++renders_;
}

void WaterTileRenderer::Start() {
    Transform* parent = transform()->parent();
    // A tile without a parent looks for both components on its own object; references assigned
    // beforehand are kept.
    GameObject* owner = parent ? parent->gameObject() : gameObject();
    if (!reflection) reflection = Ref<WaterReflection>(owner->GetComponent<WaterReflection>());
    if (!surface) surface = Ref<WaterSurface>(owner->GetComponent<WaterSurface>());
}

void WaterTileRenderer::OnWillRenderObject() {
    if (WaterReflection* r = reflection.get()) r->OnTileRendered(transform(), Camera::current());
    if (WaterSurface* s = surface.get()) s->OnTileRendered(transform(), Camera::current());
}

void WaterSpecular::Start() { surface_ = Ref<WaterSurface>(GetComponent<WaterSurface>()); }

void WaterSpecular::Update() {
    // Looks again while the reference is empty, so a surface added after Start is still found.
    if (!surface_) surface_ = Ref<WaterSurface>(GetComponent<WaterSurface>());
    WaterSurface* s = surface_.get();
    if (!lightSource || !s || !s->material) return;
    const Vector3 f = lightSource->forward();
    // A w of 0 marks the vector as a direction rather than a position.
    s->material->SetVector(WaterTexts::SpecularDirection, Vector4(f.x, f.y, f.z, 0.0f));
}

void WaterVertexDisplacement::Awake() {
    // Runs the handler by hand so that a component starting disabled still selects the off
    // keyword.
    if (enabled()) OnEnable();
    else OnDisable();
}
void WaterVertexDisplacement::OnEnable() {
    Shader::EnableKeyword(WaterTexts::DisplacementOn);
    Shader::DisableKeyword(WaterTexts::DisplacementOff);
}
void WaterVertexDisplacement::OnDisable() {
    Shader::EnableKeyword(WaterTexts::DisplacementOff);
    Shader::DisableKeyword(WaterTexts::DisplacementOn);
}

MeshSnapshot::MeshSnapshot(Mesh* m) : mesh(m) {
    // A null mesh leaves both arrays empty, and Apply then does nothing.
    if (m) vertices = m->vertices(), normals = m->normals();
}

void MeshSnapshot::Apply() {
    if (Mesh* m = mesh.get()) {
        m->SetVertices(vertices);
        m->SetNormals(normals);
    }
}

}  // namespace effects
