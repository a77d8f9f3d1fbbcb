/*
 * Draws cameras, cube faces, immediate batches, clears, blits and overlays with OpenGL, then reads
 * back or presents the result. For a camera, CameraState collects view and lights, and renderers
 * and queued meshes become sorted DrawItems, drawn by their shader's scene passes or else by the
 * standard surface program. In draw-on-demand mode these calls are kept as closures, and
 * DrawPending replays them in order once pixels are read, a lasting texture was written or the
 * mode is switched off; otherwise the next BeginFrame drops them. GL state carries over from one
 * method to the next, which is why several put theirs back before returning.
 */
#include "engine/render/gl/GLRenderBackend.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/gui/TextMetrics.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/Texture2D.h"
#include "engine/render/TrailRenderer.h"
#include "engine/render/gl/GLContext.h"
#include "engine/render/gl/GLCubeTargets.h"
#include "engine/render/gl/GLDevice.h"
#include "engine/render/gl/GLShaderTable.h"
#include "engine/render/gl/GlyphAtlas.h"
#include "engine/render/gl/OverlayRenderer.h"
#include "engine/runtime/Time.h"

namespace engine::gl {

namespace {

// Sizes the light arrays of CameraState and the counts uploaded by applyCamera alike;
// drawCameraInto leaves out the lights past it.
constexpr int kMaxLights = 8;
// Sweeps are this many frames apart, so the GL objects of something destroyed can outlive it by up
// to that long.
constexpr int kSweepEvery = 120;  // frames

// Code that runs once per item keeps the result in a function static, so each name is looked up
// there just once.
int id(std::string_view name) { return Shader::PropertyToID(name); }

// A value the material sets or its shader declares, else the fallback.
Vector4 vectorOr(const Material& m, int property, Vector4 fallback) {
    // Both tests are needed: a material can hold a value its shader does not declare, and a shader
    // can declare one the material has not set.
    if (m.properties().vectors.count(property) || m.HasProperty(property)) return m.GetVector(property);
    return fallback;
}

// Sets the blend factors and the enable flag together. Alpha, for example, lays a source of 1 with
// alpha 0.25 over 0.2 as 1 * 0.25 + 0.2 * 0.75 = 0.4. Opaque returns early with blending off and
// the old factors left in place, so callers go through here again before they next blend.
void setBlend(BlendMode mode) {
    switch (mode) {
        case BlendMode::Opaque: glDisable(GL_BLEND); return;
        case BlendMode::Alpha: glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA); break;
        case BlendMode::Additive: glBlendFunc(GL_SRC_ALPHA, GL_ONE); break;
        case BlendMode::Multiply: glBlendFunc(GL_DST_COLOR, GL_ZERO); break;
        case BlendMode::Premultiplied: glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA); break;
    }
    glEnable(GL_BLEND);
}

// For geometry built on the CPU, which has no normals of its own: +z fills the slot to complete
// the vertex layout.
Vertex vertexAt(Vector3 p, Vector2 uv, Color c) { return {p.x, p.y, p.z, 0, 0, 1, uv.x, uv.y, c.r, c.g, c.b, c.a}; }

// Appends two triangles, a-b-c and a-c-d, as six vertices without indices. Their winding is not
// checked against the viewer, as the camera pass draws with face culling off.
void pushQuad(std::vector<Vertex>& out, Vector3 a, Vector3 b, Vector3 c, Vector3 d, Color ca, Color cb, float u0,
              float u1) {
    // a-b at u0, d-c at u1; a and d on one side of the strip.
    out.push_back(vertexAt(a, {u0, 0}, ca));
    out.push_back(vertexAt(b, {u0, 1}, ca));
    out.push_back(vertexAt(c, {u1, 1}, cb));
    out.push_back(vertexAt(a, {u0, 0}, ca));
    out.push_back(vertexAt(c, {u1, 1}, cb));
    out.push_back(vertexAt(d, {u1, 0}, cb));
}

// A strip through the points facing the camera, widths and colours along its length.
template <class WidthAt, class ColorAt>
void buildStrip(const std::vector<Vector3>& points, Vector3 eye, WidthAt widthAt, ColorAt colorAt,
                std::vector<Vertex>& out) {
    const std::size_t n = points.size();
    // One point has no direction to run along, and n - 1 would be zero in the divisions that give
    // t.
    if (n < 2) return;
    // Half the strip's width at point i, as a vector across both the line and the view direction.
    // The direction along the line is taken from the neighbours on both sides, or from the one
    // there is at either end. A width of 2 gives a side of length 1, added on one edge and
    // subtracted on the other.
    auto sideAt = [&](std::size_t i) {
        const Vector3 along = (points[std::min(i + 1, n - 1)] - points[i == 0 ? 0 : i - 1]).normalized();
        Vector3 side = Vector3::Cross(along, (eye - points[i]).normalized()).normalized();
        const float t = static_cast<float>(i) / static_cast<float>(n - 1);
        return side * (widthAt(t) * 0.5f);
    };
    // One quad per segment. The side at a shared point comes out the same for both quads, so they
    // meet without a gap. With five points, segment 1 runs from t = 0.25 to t = 0.5, which picks
    // its widths, its colours and its u coordinates.
    for (std::size_t i = 0; i + 1 < n; ++i) {
        const float t0 = static_cast<float>(i) / static_cast<float>(n - 1);
        const float t1 = static_cast<float>(i + 1) / static_cast<float>(n - 1);
        const Vector3 s0 = sideAt(i), s1 = sideAt(i + 1);
        pushQuad(out, points[i] - s0, points[i] + s0, points[i + 1] + s1, points[i + 1] - s1, colorAt(t0), colorAt(t1),
                 t0, t1);
    }
}

// Does no range check: callers compare submesh with parts.size() first. GL wants a byte offset
// into the index buffer while part.first counts indices, so a part starting at index 36 is drawn
// from byte 144.
void drawPart(const MeshBuffers& buffers, int submesh) {
    const MeshBuffers::Part& part = buffers.parts[static_cast<std::size_t>(submesh)];
    glBindVertexArray(buffers.vao);
    glDrawElements(part.mode, part.count, GL_UNSIGNED_INT,
                   reinterpret_cast<void*>(static_cast<std::uintptr_t>(part.first) * sizeof(std::uint32_t)));
    glBindVertexArray(0);
}

}  // namespace

// What one camera hands to each program it uses. drawCameraInto fills it once and applyCamera
// uploads it, as uniforms belong to a program and every newly used one needs them again.
struct GLRenderBackend::CameraState {
    Matrix4x4 view, projection;
    Vector3 eye;
    bool orthographic = false;
    Color ambient;
    int lightCount = 0;
    // Flat arrays in the layout glUniform*fv takes: light i has its position and spot at i * 4 and
    // its colour at i * 3, so the light at index 2 has its colour in elements 6, 7 and 8.
    float positions[kMaxLights * 4] = {}, colors[kMaxLights * 3] = {}, spots[kMaxLights * 4] = {},
          ranges[kMaxLights] = {};
};

// One draw of one sub-mesh with one material. The pointers are raw, so a list of items is built,
// sorted and used within a single call and not kept.
struct GLRenderBackend::DrawItem {
    Renderer* renderer = nullptr;  // null: a Graphics.DrawMesh of this frame
    Mesh* mesh = nullptr;
    // Filled for queued meshes; a renderer's matrix is read from its transform at the time of
    // drawing.
    Matrix4x4 matrix;
    Material* material = nullptr;
    int submesh = 0;
    int queue = RenderQueue::Geometry;
    // Squared distance from the eye, which sorts the same as the true distance without a square
    // root.
    float distance = 0.0f;
};

// The overlay renderer takes references to the device and the glyph atlas, so both must exist
// before it and outlive it.
GLRenderBackend::GLRenderBackend(std::unique_ptr<GLContext> context)
    : context_(std::move(context)),
      device_(std::make_unique<GLDevice>()),
      glyphs_(std::make_unique<GlyphAtlas>()),
      overlays_(std::make_unique<OverlayRenderer>(*device_, *glyphs_)),
      camera_(std::make_unique<CameraState>()),
      cubes_(std::make_unique<GLCubeTargets>()) {
    // The core profile refuses to draw without a vertex array bound, even when no attribute is
    // read; the full-screen triangle in blit binds this one.
    glGenVertexArrays(1, &emptyVao_);
    if (!glyphs_->available()) warnOnce("Rendering: text is not drawn: " + glyphs_->whyNot());
}

// The overlays go before the device they refer to, and all GL names are released in the body,
// while context_ is still a live member.
GLRenderBackend::~GLRenderBackend() {
    if (depthFramebuffer_) glDeleteFramebuffers(1, &depthFramebuffer_);
    if (depthTexture_) glDeleteTextures(1, &depthTexture_);
    overlays_.reset();
    cubes_.reset();
    glDeleteVertexArrays(1, &emptyVao_);
    device_.reset();
}

// The text itself is the key, so a message that includes a shader's name is logged once for each
// shader. OnReset empties the set and lets warnings appear again.
void GLRenderBackend::warnOnce(const std::string& what) {
    if (warned_.insert(what).second) Debug::LogWarning(what);
}

// Cheap to call for each item, since the device hands back the program already linked under this
// key. Gives 0 when it does not build, and callers have to allow for that.
unsigned GLRenderBackend::surfaceProgram() {
    std::string error;
    GLuint p = device_->Program("surface", GLShaderTable::SurfaceVertex(), GLShaderTable::SurfaceFragment(), error);
    if (!p) warnOnce("Rendering: the standard program does not build: " + error);
    return p;
}

// Stores a call for later and returns true, or returns false to tell the caller to do the work
// now. It is false outside on-demand mode and also during a replay, which lets a stored closure
// call the same public method again and reach its drawing code. Closures hold Refs in place of raw
// pointers because an object may be gone by the time they run.
bool GLRenderBackend::keep(std::function<void()> call, RenderTexture* writes, bool lasting) {
    if (!onDemand_ || replaying_) return false;
    if (lasting || writes) {
        // A write to a render texture that is not a held temporary must happen even if nobody
        // reads this frame, so EndFrame is told to draw. Writes to the screen (null) do not count,
        // unless the caller passes lasting.
        const std::vector<RenderTexture*> held = RenderTexture::heldTemporaries();
        if (lasting || std::find(held.begin(), held.end(), writes) == held.end()) keepsLasting_ = true;
    }
    pending_.push_back(std::move(call));
    return true;
}

// Stored calls are drawn before the mode is switched off; otherwise later direct calls would reach
// the targets ahead of them.
void GLRenderBackend::setDrawOnDemand(bool on) {
    if (!on) DrawPending();
    onDemand_ = on;
}

// Runs the stored calls in the order they were made, which matters because a blit may read what an
// earlier camera drew.
void GLRenderBackend::DrawPending() {
    if (pending_.empty()) return;
    // The list is moved out before the loop, so pending_ is already empty while the calls run and
    // none of them can be replayed twice.
    std::vector<std::function<void()>> calls = std::move(pending_);
    pending_.clear();
    replaying_ = true;
    for (const std::function<void()>& call : calls) call();
    replaying_ = false;
}

// Starts a frame with a black screen, at once or as the first stored call. In on-demand mode this
// is also where an unread frame is thrown away, so calls belonging to a frame have to come after
// it.
void GLRenderBackend::BeginFrame() {
    if (framesBegun_++ % kSweepEvery == 0) {
        device_->Sweep(false);
        cubes_->Sweep(false);
    }
    if (onDemand_ && !replaying_) {
        // The last frame was not read: nothing of it is needed.
        pending_.clear();
        // Cleared along with the calls it speaks for, or this frame would be drawn on account of a
        // write that no longer exists.
        keepsLasting_ = false;
        pending_.push_back([this] { clearScreen(); });
        return;
    }
    clearScreen();
}

void GLRenderBackend::clearScreen() {
    // A frame without cameras shows black, as an empty screen does.
    Target& screen = device_->TargetOf(nullptr);
    device_->Bind(screen);
    glDisable(GL_SCISSOR_TEST);
    glViewport(0, 0, screen.width, screen.height);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Marks whether the camera's next DrawCamera goes through a half-float target. The mark is stored
// like a draw, so that in a replay it is set just before the DrawCamera it is meant for.
void GLRenderBackend::PrepareEffectFrame(Camera& camera, bool halfFloat) {
    if (keep([this, c = Ref<Camera>(camera), halfFloat] {
            if (Camera* alive = c.get()) PrepareEffectFrame(*alive, halfFloat);
        }, nullptr))
        return;
    if (halfFloat) halfFloatAsked_.insert(camera.GetInstanceID());
    else halfFloatAsked_.erase(camera.GetInstanceID());
}

// Draws one camera into its target: the cube face chosen by DrawCameraToCubeFace, its render
// texture, or the screen. When stored for later, the closure takes its own copy of the visible
// list.
void GLRenderBackend::DrawCamera(Camera& camera, const std::vector<Ref<Renderer>>& visible) {
    if (keep([this, c = Ref<Camera>(camera), visible] {
            if (Camera* alive = c.get()) DrawCamera(*alive, visible);
        }, camera.targetTexture())) {
        // Text meshes take their glyphs from the shared atlas in draw order: it fills as if
        // this camera were drawn now.
        std::vector<Vertex> unused;
        for (const DrawItem& item : drawItems(camera, visible))
            if (auto* mr = dynamic_cast<MeshRenderer*>(item.renderer)) {
                const MeshFilter* mf = mr->GetComponent<MeshFilter>();
                // The same choice drawItem makes: a mesh renderer without a mesh is text, unless
                // its shader has scene passes, in which case drawScene takes the item and asks for
                // no glyphs. The vertices built here are thrown away.
                if ((!mf || !mf->sharedMesh()) && !sceneProgramFor(item)) buildTextMesh(*mr, unused);
            }
        return;
    }
    const int key = camera.GetInstanceID();
    Target& target = cubeFace_ ? *cubeFace_ : device_->TargetOf(camera.targetTexture());
    // erase both tests and uses up the request, so it holds for one draw. On the plain path the
    // camera also leaves halfFloatDrawn_, or CopyCameraImage would go on reading an old half-float
    // image.
    if (!halfFloatAsked_.erase(key)) {
        halfFloatDrawn_.erase(key);
        drawCameraInto(camera, visible, target);
        return;
    }
    // Drawn in half floats over what the target holds, for the effects to read in full range;
    // the target gets the clamped image too, as an effect may leave it as it is.
    Target& wide = device_->ScratchTarget(key, target.width, target.height, true);
    // Both targets have the same size, so this is a pixel for pixel copy; GL accepts no filter but
    // GL_NEAREST once depth is included.
    auto copy = [](Target& from, Target& to, GLbitfield what) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.framebuffer);
        glBlitFramebuffer(0, 0, from.width, from.height, 0, 0, to.width, to.height, what, GL_NEAREST);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
    };
    // The scissor box clips blits as well, and one left on would copy just a part of the image.
    glDisable(GL_SCISSOR_TEST);
    // The target's content goes in first, since a camera that clears depth alone, or nothing,
    // draws over what earlier cameras left.
    copy(target, wide, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    drawCameraInto(camera, visible, wide);
    copy(wide, target, GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // Tells CopyCameraImage to read the half-float image instead of the clamped one.
    halfFloatDrawn_.insert(key);
}

// The camera pass: viewport and clear, then the camera state, then the sorted items. Scissor,
// blending, depth mask and program are put back at the end for whatever draws next.
void GLRenderBackend::drawCameraInto(Camera& camera, const std::vector<Ref<Renderer>>& visible, Target& target) {
    device_->Bind(target);
    const Rect r = camera.pixelRect();
    // The corner is rounded down and the size to the nearest pixel, but to no less than 1: a rect
    // at 10.6 with width 0.3 becomes one pixel at 10. The scissor box matters as much as the
    // viewport, because glClear ignores the viewport and would wipe the areas of other cameras.
    const int x = static_cast<int>(std::floor(r.x)), y = static_cast<int>(std::floor(r.y));
    const int w = std::max(static_cast<int>(std::lround(r.width)), 1), h = std::max(static_cast<int>(std::lround(r.height)), 1);
    glViewport(x, y, w, h);
    glEnable(GL_SCISSOR_TEST);
    glScissor(x, y, w, h);
    const CameraClearFlags flags = camera.clearFlags();
    // A skybox camera gets its background colour too. Flags other than these and Depth clear
    // nothing.
    if (flags == CameraClearFlags::Skybox || flags == CameraClearFlags::SolidColor) {
        const Color bg = camera.backgroundColor();
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else if (flags == CameraClearFlags::Depth) {
        glClear(GL_DEPTH_BUFFER_BIT);
    }

    GLuint program = surfaceProgram();
    // Without the standard program no item is drawn, not even those with scene passes; the
    // camera's area stays as the clear left it.
    if (!program) {
        glDisable(GL_SCISSOR_TEST);
        return;
    }
    // The scene's lights, ambient and fog, for every program this camera uses.
    CameraState& state = *camera_;
    // Starts from zeros, so slots past lightCount hold nothing from the camera before.
    state = CameraState();
    state.view = camera.worldToCameraMatrix();
    state.projection = camera.projectionMatrix();
    state.eye = camera.transform()->position();
    state.orthographic = camera.orthographic();
    state.ambient = RenderSettings::ambientLight();
    for (const Ref<Light>& ref : detail::renderRegistry().lights) {
        const Light* light = ref.get();
        const int count = state.lightCount;
        // Lights are taken in the registry's order until eight are in; skipped ones use no slot,
        // so the arrays stay packed from index 0 to lightCount - 1.
        if (!light || count == kMaxLights || !light->enabled() || !light->gameObject()->activeInHierarchy()) continue;
        if (light->type() == LightType::Area) continue;
        const Transform* t = light->transform();
        const Color c = light->color() * light->intensity();
        state.colors[count * 3 + 0] = c.r, state.colors[count * 3 + 1] = c.g, state.colors[count * 3 + 2] = c.b;
        // The fourth component tells the kinds apart: 0 means xyz is the direction towards the
        // light, hence the minus, and 1 means it is a position.
        if (light->type() == LightType::Directional) {
            const Vector3 toLight = -t->forward();
            state.positions[count * 4 + 0] = toLight.x, state.positions[count * 4 + 1] = toLight.y;
            state.positions[count * 4 + 2] = toLight.z, state.positions[count * 4 + 3] = 0.0f;
        } else {
            const Vector3 p = t->position();
            state.positions[count * 4 + 0] = p.x, state.positions[count * 4 + 1] = p.y, state.positions[count * 4 + 2] = p.z;
            state.positions[count * 4 + 3] = 1.0f;
        }
        const Vector3 f = t->forward();
        state.spots[count * 4 + 0] = f.x, state.spots[count * 4 + 1] = f.y, state.spots[count * 4 + 2] = f.z;
        // The cosine of half the cone angle, so a spot of 60 degrees stores cos(30), about 0.866.
        // Other lights store -2, below any cosine, which no direction can fail to reach.
        state.spots[count * 4 + 3] =
            light->type() == LightType::Spot ? std::cos(light->spotAngle() * 0.5f * Mathf::Deg2Rad) : -2.0f;
        state.ranges[count] = light->range();
        ++state.lightCount;
    }
    // glUniform calls write to the program in use, so this has to come before applyCamera, and
    // applyCamera after the state is filled.
    glUseProgram(program);
    applyCamera(program);
    glUniform1i(glGetUniformLocation(program, "_MainTex"), 0);

    const std::vector<DrawItem> items = drawItems(camera, visible);
    glEnable(GL_DEPTH_TEST);
    // With GL_LEQUAL a surface drawn again at the same depth still passes. Further passes of a
    // shader and materials beyond the sub-meshes rely on that; under GL_LESS they would be
    // rejected.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    // The depth texture holds what the opaque queues drew: what blends reads it (soft edges).
    const bool wantsDepth = (camera.depthTextureMode() & DepthTextureMode::Depth) == DepthTextureMode::Depth;
    // Until this camera's depth has been copied, bindMaterial must not offer the depth texture
    // left by an earlier one.
    depthReady_ = false;
    bool depthCopied = false;
    for (const DrawItem& item : items) {
        // The items are sorted with the opaque queues first, so the first one past GeometryLast
        // marks the moment when opaque depth is complete.
        if (wantsDepth && !depthCopied && item.queue > RenderQueue::GeometryLast) {
            copyDepth(target);
            depthCopied = true;
        }
        drawItem(item, camera);
    }
    // With nothing that blends the copy is still made, for full-screen passes that read depth
    // after the camera.
    if (wantsDepth && !depthCopied) copyDepth(target);
    glDisable(GL_BLEND);
    // glClear leaves depth alone while the mask is off, and a blending item may have been the last
    // to set it; the next camera's depth clear depends on this line.
    glDepthMask(GL_TRUE);
    glDisable(GL_SCISSOR_TEST);
    glUseProgram(0);
}

// Builds the camera's draw list from its visible renderers and the queued meshes. Renderers that
// are gone are skipped, and a missing material stays null and sorts as ordinary geometry.
std::vector<GLRenderBackend::DrawItem> GLRenderBackend::drawItems(Camera& camera,
                                                              const std::vector<Ref<Renderer>>& visible) {
    // Opaque and cutout first by queue, then what blends from back to front.
    std::vector<DrawItem> items;
    const Vector3 eye = camera.transform()->position();
    for (const Ref<Renderer>& ref : visible) {
        Renderer* renderer = ref.get();
        if (!renderer) continue;
        const std::vector<Material*> materials = renderer->sharedMaterials();
        const float distance = (renderer->bounds().center - eye).sqrMagnitude();
        int parts = 1;
        if (auto* mr = dynamic_cast<MeshRenderer*>(renderer)) {
            if (auto* mf = mr->GetComponent<MeshFilter>(); mf && mf->sharedMesh())
                parts = std::max(mf->sharedMesh()->subMeshCount(), 1);
        } else if (auto* sr = dynamic_cast<SkinnedMeshRenderer*>(renderer); sr && sr->sharedMesh()) {
            parts = std::max(sr->sharedMesh()->subMeshCount(), 1);
        }
        // With fewer materials than sub-meshes the last one repeats: three sub-meshes with one
        // material give three items using it. With two sub-meshes and four materials, materials 2
        // and 3 are added below as extra draws of sub-mesh 1.
        for (int s = 0; s < parts; ++s) {
            Material* m = materials.empty() ? nullptr
                                            : materials[std::min(static_cast<std::size_t>(s), materials.size() - 1)];
            // Materials beyond the sub-meshes draw the last sub-mesh again, as the engine does.
            items.push_back({renderer, nullptr, {}, m, s, m ? m->renderQueue() : RenderQueue::Geometry, distance});
        }
        for (std::size_t extra = static_cast<std::size_t>(parts); extra < materials.size(); ++extra)
            items.push_back({renderer, nullptr, {}, materials[extra], parts - 1,
                             materials[extra] ? materials[extra]->renderQueue() : RenderQueue::Geometry, distance});
    }
    // Meshes queued with Graphics.DrawMesh this frame, on layers the camera sees.
    for (const DrawMeshRecord& d : Graphics::meshDraws()) {
        Mesh* mesh = d.mesh.get();
        // The layer is tested as a bit of the culling mask: layer 5 needs bit 32. Immediate
        // records are left out of the camera's list.
        if (d.immediate || !mesh || (camera.cullingMask() & (1 << d.layer)) == 0) continue;
        Material* m = d.material.get();
        // The translation column stands in for the mesh's position when sorting, as a queued mesh
        // has no renderer bounds to ask.
        const Vector3 at(d.matrix.m03, d.matrix.m13, d.matrix.m23);
        items.push_back({nullptr, mesh, d.matrix, m, d.submesh, m ? m->renderQueue() : RenderQueue::Geometry,
                         (at - eye).sqrMagnitude()});
    }
    // Opaque items go near to far within a queue, so hidden fragments fail the depth test early;
    // blending ones go far to near, so each mixes with what lies behind it. The queue outranks
    // distance in both groups, and the stable sort keeps ties, such as a renderer's own
    // sub-meshes, in the order they were added.
    std::stable_sort(items.begin(), items.end(), [](const DrawItem& a, const DrawItem& b) {
        const bool at = a.queue > RenderQueue::GeometryLast, bt = b.queue > RenderQueue::GeometryLast;
        if (at != bt) return bt;
        if (a.queue != b.queue) return a.queue < b.queue;
        return at ? a.distance > b.distance : a.distance < b.distance;
    });
    return items;
}

// Copies the target's depth into a texture that materials can sample, as sampling the depth buffer
// being drawn to would be undefined. Called in the middle of the item loop, it has to leave the
// target bound and the scissor test on.
void GLRenderBackend::copyDepth(Target& target) {
    // Storage is made again just when the size differs from the last copy; the texture and
    // framebuffer names are reused.
    if (!depthFramebuffer_ || depthWidth_ != target.width || depthHeight_ != target.height) {
        if (!depthFramebuffer_) glGenFramebuffers(1, &depthFramebuffer_);
        if (!depthTexture_) glGenTextures(1, &depthTexture_);
        glBindTexture(GL_TEXTURE_2D, depthTexture_);
        // The format of the targets' depth attachments, so the copy is a plain blit.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH24_STENCIL8, target.width, target.height, 0, GL_DEPTH_STENCIL,
                     GL_UNSIGNED_INT_24_8, nullptr);
        // The texture has a single level, so a filter without mipmaps is needed to make it
        // complete.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // Plain sampling returns the stored depth; with comparison on, a sampler2D would give
        // undefined results.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_NONE);
        glBindFramebuffer(GL_FRAMEBUFFER, depthFramebuffer_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_TEXTURE_2D, depthTexture_, 0);
        depthWidth_ = target.width;
        depthHeight_ = target.height;
    }
    // The whole target is copied, not just this camera's rectangle, so the scissor must be off for
    // the blit.
    glDisable(GL_SCISSOR_TEST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, target.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, depthFramebuffer_);
    glBlitFramebuffer(0, 0, target.width, target.height, 0, 0, target.width, target.height, GL_DEPTH_BUFFER_BIT,
                      GL_NEAREST);
    device_->Bind(target);
    glEnable(GL_SCISSOR_TEST);
    // From here on bindMaterial gives this texture to _CameraDepthTexture, until the next camera
    // starts or a reset.
    depthReady_ = true;
}

// Uploads the camera, light and fog values to a program that must already be in use. A program
// that lacks one of these uniforms reports location -1, which GL ignores, so one routine serves
// programs that use different subsets.
void GLRenderBackend::applyCamera(unsigned program) {
    const CameraState& state = *camera_;
    // Passes the address of the first element: the matrix's sixteen floats go up in memory order,
    // which GL_FALSE tells GL to read column by column.
    glUniformMatrix4fv(glGetUniformLocation(program, "uView"), 1, GL_FALSE, &state.view.m00);
    glUniformMatrix4fv(glGetUniformLocation(program, "uProjection"), 1, GL_FALSE, &state.projection.m00);
    glUniform3f(glGetUniformLocation(program, "uCameraPosition"), state.eye.x, state.eye.y, state.eye.z);
    glUniform1i(glGetUniformLocation(program, "uOrthographic"), state.orthographic ? 1 : 0);
    glUniform1f(glGetUniformLocation(program, "uTime"), Time::timeSinceLevelLoad());
    glUniform3f(glGetUniformLocation(program, "uAmbient"), state.ambient.r, state.ambient.g, state.ambient.b);
    glUniform1i(glGetUniformLocation(program, "uLightCount"), state.lightCount);
    glUniform4fv(glGetUniformLocation(program, "uLightPosition"), kMaxLights, state.positions);
    glUniform3fv(glGetUniformLocation(program, "uLightColor"), kMaxLights, state.colors);
    glUniform4fv(glGetUniformLocation(program, "uLightSpot"), kMaxLights, state.spots);
    glUniform1fv(glGetUniformLocation(program, "uLightRange"), kMaxLights, state.ranges);
    const bool fog = RenderSettings::fog();
    // Mode 0 stands for no fog, whatever mode the settings hold while fog is off.
    glUniform1i(glGetUniformLocation(program, "uFogMode"), fog ? static_cast<int>(RenderSettings::fogMode()) : 0);
    glUniform3f(glGetUniformLocation(program, "uFogParams"), RenderSettings::fogStartDistance(),
                RenderSettings::fogEndDistance(), RenderSettings::fogDensity());
    const Color fogColor = RenderSettings::fogColor();
    glUniform3f(glGetUniformLocation(program, "uFogColor"), fogColor.r, fogColor.g, fogColor.b);
}

namespace {
// The material's keywords and the global ones, sorted, once each: one program per set.
std::vector<std::string> programKeywords(const Material* material) {
    // Sorting and removing repeats makes equal sets give equal program keys: a material with B and
    // A under a global A yields A, B, just as one with A and B does.
    std::vector<std::string> keywords = material ? material->shaderKeywords() : std::vector<std::string>();
    for (const std::string& k : Shader::globalKeywords()) keywords.push_back(k);
    std::sort(keywords.begin(), keywords.end());
    keywords.erase(std::unique(keywords.begin(), keywords.end()), keywords.end());
    return keywords;
}
}  // namespace

// Finds or builds the program of one scene pass. Returns 0 after a warning when it does not build,
// and drawScene then skips that pass alone.
unsigned GLRenderBackend::sceneProgram(const std::string& shaderName, int lod, std::size_t index,
                                       const ScenePass& pass, Material* material) {
    // One program per level and keyword set: the keywords are #defines.
    const std::vector<std::string> keywords = programKeywords(material);
    // The key has to name everything that changes the source, since the device compiles once per
    // key. Pass 0 of shader X at level 200 with keywords A and B becomes "scene:X@200:0:A:B".
    std::string key = "scene:" + shaderName + "@" + std::to_string(lod) + ":" + std::to_string(index);
    for (const std::string& k : keywords) key += ":" + k;
    const std::string vertex = GLShaderTable::SceneHeader(true, keywords) + pass.vertex;
    const std::string fragment = GLShaderTable::SceneHeader(false, keywords) + pass.fragment;
    std::string error;
    const GLuint program = device_->Program(key, vertex.c_str(), fragment.c_str(), error);
    if (!program) warnOnce("Rendering: the scene program of '" + shaderName + "' does not build: " + error);
    return program;
}

// Whether drawScene would take this item. DrawCamera asks it while storing calls, so that glyphs
// are fetched for just the text that will be drawn.
bool GLRenderBackend::sceneProgramFor(const DrawItem& item) const {
    const Shader* shader = item.material ? item.material->shader() : nullptr;
    return shader && GLShaderTable::SceneProgramFor(shader->name(), shader->lodLimit()).passes;
}

// Draws an item with its shader's own passes. False means the shader has none and drawItem goes on
// with the standard model; true means the item is dealt with, even when there was nothing to draw.
bool GLRenderBackend::drawScene(const DrawItem& item, Camera& camera) {
    Material* material = item.material;
    const Shader* shader = material ? material->shader() : nullptr;
    if (!shader) return false;
    const GLShaderTable::SceneProgram chosen = GLShaderTable::SceneProgramFor(shader->name(), shader->lodLimit());
    const auto& passes = chosen.passes;
    if (!passes) return false;

    // What to draw: the renderer's mesh, a queued mesh, or camera-facing geometry.
    Mesh* mesh = item.mesh;
    Matrix4x4 model = item.matrix;
    std::vector<Vertex> geometry;
    if (item.renderer) {
        model = item.renderer->transform()->localToWorldMatrix();
        if (auto* mr = dynamic_cast<MeshRenderer*>(item.renderer)) {
            if (auto* mf = mr->GetComponent<MeshFilter>()) mesh = mf->sharedMesh();
        } else if (auto* sr = dynamic_cast<SkinnedMeshRenderer*>(item.renderer)) {
            mesh = sr->sharedMesh();
        } else {
            // Lines, trails and particles are built in world space, so the model matrix becomes
            // the identity; the renderer's own matrix would move them a second time.
            buildCameraFacing(*item.renderer, camera, geometry);
            model = Matrix4x4::identity;
        }
    }
    MeshBuffers* buffers = mesh ? device_->MeshOf(mesh) : nullptr;
    // True even though nothing is drawn: false would send a mesh without buffers, or a sub-mesh
    // out of range, on to the standard model.
    if (mesh && (!buffers || item.submesh < 0 || item.submesh >= static_cast<int>(buffers->parts.size()))) return true;
    if (!mesh && geometry.empty()) return true;

    static const int mainTexId = id("_MainTex");
    const Vector2 scale = material->GetTextureScale(mainTexId), offset = material->GetTextureOffset(mainTexId);
    // The upper 3x3 of the inverse transpose, listed column by column. With a scale of (2, 1, 1)
    // the normal (1, 1, 0) becomes (0.5, 1, 0), still at right angles to the surface direction (1,
    // -1, 0), which has become (2, -1, 0).
    const Matrix4x4 n = model.inverse().transpose();
    const float normal[9] = {n.m00, n.m10, n.m20, n.m01, n.m11, n.m21, n.m02, n.m12, n.m22};
    for (std::size_t i = 0; i < passes->size(); ++i) {
        const ScenePass& pass = (*passes)[i];
        const GLuint program = sceneProgram(shader->name(), chosen.lod, i, pass, material);
        if (!program) continue;
        glUseProgram(program);
        applyCamera(program);
        glUniformMatrix4fv(glGetUniformLocation(program, "uModel"), 1, GL_FALSE, &model.m00);
        glUniformMatrix3fv(glGetUniformLocation(program, "uNormalMatrix"), 1, GL_FALSE, normal);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, device_->TextureOf(material->GetTexture(mainTexId)));
        glUniform1i(glGetUniformLocation(program, "_MainTex"), 0);
        glUniform4f(glGetUniformLocation(program, "_MainTex_ST"), scale.x, scale.y, offset.x, offset.y);
        bindMaterial(program, material);
        setBlend(pass.blend);
        // An item in a blending queue writes no depth even if its pass asks for it, so it cannot
        // hide what is drawn after it.
        glDepthMask(pass.depthWrite && item.queue <= RenderQueue::GeometryLast ? GL_TRUE : GL_FALSE);
        if (mesh) drawPart(*buffers, item.submesh);
        else device_->DrawStream(geometry, GL_TRIANGLES);
    }
    // The loop goes on with the standard program.
    glUseProgram(surfaceProgram());
    return true;
}

// Draws one item: scene passes if its shader has them, else the standard program set up to
// resemble the shader. Expects that program in use and the camera state uploaded, as
// drawCameraInto leaves them. The material comes first, then the renderer's property block over
// it, then geometry by the kind of renderer.
void GLRenderBackend::drawItem(const DrawItem& item, Camera& camera) {
    if (drawScene(item, camera)) return;
    const GLuint program = surfaceProgram();
    Material* material = item.material;
    const Shader* shader = material ? material->shader() : nullptr;
    const std::string shaderName = shader ? shader->name() : std::string("Standard");
    const SurfaceModel model = GLShaderTable::SurfaceFor(shaderName);
    if (!model.known) warnOnce("Rendering: no program for the shader '" + shaderName + "'; it draws as the standard model.");

    // Material values.
    static const int colorId = id("_Color"), emissionId = id("_EmissionColor"), cutoffId = id("_Cutoff"),
                     mainTexId = id("_MainTex"), tintId = id("_TintColor");
    // What an item without a material uses: white, no emission, untiled uvs, and a cutoff of -1,
    // below the 0 to 1 range of alpha.
    Vector4 color(1, 1, 1, 1), emission(0, 0, 0, 0), st(1, 1, 0, 0);
    Texture* texture = nullptr;
    float cutoff = -1.0f;
    if (material) {
        // The particle shaders' tint is doubled, as they brighten by it.
        const bool tinted = !(material->properties().vectors.count(colorId) || material->HasProperty(colorId)) &&
                            (material->properties().vectors.count(tintId) || material->HasProperty(tintId));
        // The tint counts when _Color is neither set nor declared. A tint of 0.5 in each channel
        // doubles to 1, which leaves the texture's colours as they are.
        color = tinted ? material->GetVector(tintId) * 2.0f : vectorOr(*material, colorId, Vector4(1, 1, 1, 1));
        emission = vectorOr(*material, emissionId, Vector4(0, 0, 0, 0));
        texture = material->GetTexture(mainTexId);
        const Vector2 scale = material->GetTextureScale(mainTexId), offset = material->GetTextureOffset(mainTexId);
        st = Vector4(scale.x, scale.y, offset.x, offset.y);
        // The cutoff is passed on for models that cut out; shaders that declare no _Cutoff get
        // 0.5.
        if (model.cutout) cutoff = material->HasProperty(cutoffId) ? material->GetFloat(cutoffId) : 0.5f;
    }
    // A renderer's property block overrides the material's colours.
    if (item.renderer && item.renderer->HasPropertyBlock()) {
        MaterialPropertyBlock block;
        // Works on a copy of the block, and just _Color and _EmissionColor are taken from it. A
        // _Color found here replaces the doubled tint as it stands, without doubling.
        item.renderer->GetPropertyBlock(block);
        const auto& vectors = block.sheet().vectors;
        if (auto it = vectors.find(colorId); it != vectors.end()) color = it->second;
        if (auto it = vectors.find(emissionId); it != vectors.end()) emission = it->second;
    }
    // A material moved to a late queue blends even when its shader's model is opaque, and then
    // gets ordinary alpha blending. What blends tests depth but does not write it.
    const bool blends = model.blend != BlendMode::Opaque || item.queue > RenderQueue::GeometryLast;
    setBlend(blends && model.blend == BlendMode::Opaque ? BlendMode::Alpha : model.blend);
    glDepthMask(blends ? GL_FALSE : GL_TRUE);

    glUniform4f(glGetUniformLocation(program, "_Color"), color.x, color.y, color.z, color.w);
    glUniform4f(glGetUniformLocation(program, "_EmissionColor"), emission.x, emission.y, emission.z, emission.w);
    glUniform4f(glGetUniformLocation(program, "_MainTex_ST"), st.x, st.y, st.z, st.w);
    glUniform1f(glGetUniformLocation(program, "uCutoff"), cutoff);
    glUniform1i(glGetUniformLocation(program, "uLit"), model.lit ? 1 : 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, device_->TextureOf(texture));

    // Sets the model and normal matrices together, since a normal matrix left from the item before
    // would light this one wrongly.
    auto setModel = [&](const Matrix4x4& m) {
        glUniformMatrix4fv(glGetUniformLocation(program, "uModel"), 1, GL_FALSE, &m.m00);
        // The inverse transpose keeps normals right under uneven scale.
        const Matrix4x4 n = m.inverse().transpose();
        const float normal[9] = {n.m00, n.m10, n.m20, n.m01, n.m11, n.m21, n.m02, n.m12, n.m22};
        glUniformMatrix3fv(glGetUniformLocation(program, "uNormalMatrix"), 1, GL_FALSE, normal);
    };

    // A null renderer means a mesh queued with Graphics.DrawMesh. Its sub-mesh index comes from
    // the caller, so it is checked at both ends before drawPart.
    if (!item.renderer) {
        MeshBuffers* buffers = device_->MeshOf(item.mesh);
        if (!buffers || item.submesh < 0 || item.submesh >= static_cast<int>(buffers->parts.size())) return;
        setModel(item.matrix);
        // Tells the program whether the mesh has colours of its own to read.
        glUniform1i(glGetUniformLocation(program, "uVertexColors"), item.mesh->colors().empty() ? 0 : 1);
        drawPart(*buffers, item.submesh);
        return;
    }
    Renderer& renderer = *item.renderer;
    Mesh* mesh = nullptr;
    if (auto* mr = dynamic_cast<MeshRenderer*>(&renderer)) {
        if (auto* mf = mr->GetComponent<MeshFilter>()) mesh = mf->sharedMesh();
        if (!mesh) {
            // A mesh renderer without a mesh is taken to be text. The blend, depth and lighting
            // values set from the material above are replaced, and the colour comes in through the
            // vertices.
            std::vector<Vertex> quads;
            buildTextMesh(renderer, quads);
            setModel(renderer.transform()->localToWorldMatrix());
            glUniform1i(glGetUniformLocation(program, "uVertexColors"), 1);
            glUniform1i(glGetUniformLocation(program, "uLit"), 0);
            setBlend(BlendMode::Alpha);
            glDepthMask(GL_FALSE);
            // Asked for after buildTextMesh, which may have added glyphs to the atlas; fetched
            // earlier, the texture could lack them.
            glBindTexture(GL_TEXTURE_2D, device_->GlyphTexture(*glyphs_));
            // Glyph coverage lives in red; the text shader reads it as alpha through a swizzle.
            const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
            // A coverage of 0.4 now reads as (1, 1, 1, 0.4), so the vertex colour gives the hue
            // and the glyph the alpha.
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
            device_->DrawStream(quads, GL_TRIANGLES);
            // The swizzle is stored in the texture object, not in the program, so it is put back
            // for other readers of the glyph texture.
            const GLint plain[4] = {GL_RED, GL_GREEN, GL_BLUE, GL_ALPHA};
            glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, plain);
            return;
        }
    } else if (auto* sr = dynamic_cast<SkinnedMeshRenderer*>(&renderer)) {
        // Drawn in its bind pose at the renderer's place: the stand-in does not skin.
        mesh = sr->sharedMesh();
    }
    if (mesh) {
        MeshBuffers* buffers = device_->MeshOf(mesh);
        // The item's index was counted from the mesh itself, so it is compared again with the
        // parts actually uploaded.
        if (!buffers || item.submesh >= static_cast<int>(buffers->parts.size())) return;
        setModel(renderer.transform()->localToWorldMatrix());
        glUniform1i(glGetUniformLocation(program, "uVertexColors"), mesh->colors().empty() ? 0 : 1);
        drawPart(*buffers, item.submesh);
        return;
    }
    // Particles without an image of their own show as soft discs.
    if (!texture && dynamic_cast<ParticleSystemRenderer*>(&renderer)) glBindTexture(GL_TEXTURE_2D, device_->particleTexture());
    // What remains is a line, a trail or particles: vertices in world space with their own
    // colours, drawn unlit under an identity matrix.
    std::vector<Vertex> geometry;
    buildCameraFacing(renderer, camera, geometry);
    setModel(Matrix4x4::identity);
    glUniform1i(glGetUniformLocation(program, "uVertexColors"), 1);
    glUniform1i(glGetUniformLocation(program, "uLit"), 0);
    device_->DrawStream(geometry, GL_TRIANGLES);
}

// Appends world-space triangles turned towards the camera, for drawItem and drawScene alike. Other
// kinds of renderer, and particle renderers without a system, add nothing.
void GLRenderBackend::buildCameraFacing(Renderer& renderer, Camera& camera, std::vector<Vertex>& out) {
    const Vector3 eye = camera.transform()->position();
    if (auto* line = dynamic_cast<LineRenderer*>(&renderer)) {
        std::vector<Vector3> points = line->worldPositions();
        // A closed line ends with its first point again, which adds the closing segment. Two
        // points are left open, as the way back would lie on the same segment.
        if (line->loop() && points.size() > 2) points.push_back(points.front());
        buildStrip(
            points, eye,
            [line](float t) { return line->widthCurve().Evaluate(t) * line->widthMultiplier(); },
            [line](float t) { return line->colorGradient().Evaluate(t); }, out);
    } else if (auto* trail = dynamic_cast<TrailRenderer*>(&renderer)) {
        // Newest point last: the trail's head is where the width and colour curves start.
        std::vector<Vector3> points = trail->GetPositions();
        // After reversing, t = 0 is the newest point, where buildStrip starts reading the curves.
        std::reverse(points.begin(), points.end());
        buildStrip(
            points, eye,
            [trail](float t) { return trail->widthCurve().Evaluate(t) * trail->widthMultiplier(); },
            [trail](float t) { return trail->colorGradient().Evaluate(t); }, out);
    } else if (auto* pr = dynamic_cast<ParticleSystemRenderer*>(&renderer)) {
        const ParticleSystem* system = pr->GetComponent<ParticleSystem>();
        if (!system) return;
        std::vector<Particle> particles;
        system->GetParticles(particles);
        // Particles simulated in local space need the renderer's matrix for their centres; the
        // others are already in world space. Size and orientation do not go through that matrix in
        // either case.
        const bool local = system->main().simulationSpace == ParticleSystemSimulationSpace::Local;
        const Matrix4x4 toWorld = renderer.transform()->localToWorldMatrix();
        const Vector3 right = camera.transform()->right(), up = camera.transform()->up();
        for (const Particle& p : particles) {
            const Vector3 centre = local ? toWorld.MultiplyPoint3x4(p.position) : p.position;
            // The corners lie at centre plus or minus r and u, so the half size gives a square of
            // the full size: a size of 2 reaches 1 to each side.
            const float half = p.GetCurrentSize(system) * 0.5f;
            const Quaternion spin = Quaternion::AngleAxis(p.rotation, camera.transform()->forward());
            const Vector3 r = spin * right * half, u = spin * up * half;
            const Color c = static_cast<Color>(p.GetCurrentColor(system));
            // Corners go lower left, upper left, upper right, lower right before the spin, so u
            // runs from 0 on the left to 1 on the right.
            pushQuad(out, centre - r - u, centre - r + u, centre + r + u, centre + r - u, c, c, 0.0f, 1.0f);
        }
    }
}

// Lays out a TextMesh as one quad per glyph in the renderer's local space; the caller applies the
// matrix. It also asks the atlas for each glyph, and DrawCamera calls it for that effect alone
// when drawing is put off.
void GLRenderBackend::buildTextMesh(Renderer& renderer, std::vector<Vertex>& out) {
    const TextMesh* text = renderer.GetComponent<TextMesh>();
    if (!text || !glyphs_->available()) return;
    // The glyphs fill the laid-out box, one fixed advance per character, line by line.
    const Bounds box = text->localBounds();
    const std::string plain = text->richText() ? TextMetrics::StripRichText(text->text()) : text->text();
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Text that ends in a newline gets a last empty line, and empty text gives one empty line, so
    // there is at least one line to divide the height by.
    while (true) {
        const std::size_t end = plain.find('\n', start);
        lines.push_back(plain.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    // Starts at 1 so that text without characters does not divide the width by zero. Characters
    // are counted as code points, not bytes.
    int longest = 1;
    for (const std::string& l : lines) longest = std::max(longest, TextMetrics::CodePointCount(l));
    const Vector3 min = box.min(), max = box.max();
    const float cell = (max.x - min.x) / static_cast<float>(longest);
    const float lineHeight = (max.y - min.y) / static_cast<float>(lines.size());
    const Color color = text->color();
    constexpr int kRaster = 48;  // pixels per glyph box: sharp enough at any world size
    for (std::size_t li = 0; li < lines.size(); ++li) {
        const float top = max.y - lineHeight * static_cast<float>(li);
        float x = min.x;
        std::size_t offset = 0, length = 0;
        while (offset < lines[li].size()) {
            const char32_t code = TextMetrics::DecodeAt(lines[li], offset, length);
            // Moves on by at least one byte, so a decode that reports length 0 cannot hold the
            // loop in place.
            offset += std::max<std::size_t>(length, 1);
            // A glyph that is missing or has no width draws nothing, but its cell is still passed
            // over below, which is how a space keeps its room.
            if (const Glyph* g = glyphs_->Get(code, kRaster, text->fontStyle() == FontStyle::Bold); g && g->width > 0) {
                // A line is 1.25 raster boxes high, or 60 pixels, with the baseline 0.8 of the way
                // down. At a line height of 1.2 one glyph pixel is 0.02 units, so a glyph 30
                // pixels tall stands 0.6 high.
                const float scale = lineHeight / (kRaster * 1.25f);
                const float baseline = top - lineHeight * 0.8f;
                // A glyph wider than its cell is squeezed in width alone; a narrower one is
                // centred in the cell.
                const float gw = std::min(static_cast<float>(g->width) * scale, cell);
                const float x0 = x + (cell - gw) * 0.5f;
                const float y1 = baseline + static_cast<float>(g->bearingY) * scale;
                const float y0 = y1 - static_cast<float>(g->height) * scale;
                const float z = min.z;
                // The upper edge y1 takes v0 and the lower edge y0 takes v1, as v grows downwards
                // over a glyph in the atlas.
                out.push_back(vertexAt({x0, y0, z}, {g->u0, g->v1}, color));
                out.push_back(vertexAt({x0, y1, z}, {g->u0, g->v0}, color));
                out.push_back(vertexAt({x0 + gw, y1, z}, {g->u1, g->v0}, color));
                out.push_back(vertexAt({x0, y0, z}, {g->u0, g->v1}, color));
                out.push_back(vertexAt({x0 + gw, y1, z}, {g->u1, g->v0}, color));
                out.push_back(vertexAt({x0 + gw, y0, z}, {g->u1, g->v1}, color));
            }
            x += cell;
        }
    }
}

// Copies the camera's rectangle of what it drew, stretched to fill the destination. It must come
// after the camera's DrawCamera, which decides where the image is read from.
void GLRenderBackend::CopyCameraImage(Camera& camera, RenderTexture& destination) {
    if (keep([this, c = Ref<Camera>(camera), d = Ref<RenderTexture>(destination)] {
            if (Camera* alive = c.get(); alive && d) CopyCameraImage(*alive, *d.get());
        }, &destination))
        return;
    Target& drawn = device_->TargetOf(camera.targetTexture());
    // The same key and size as in DrawCamera, so this finds the half-float image drawn there
    // instead of making a new target.
    Target& from = halfFloatDrawn_.count(camera.GetInstanceID())
                       ? device_->ScratchTarget(camera.GetInstanceID(), drawn.width, drawn.height, true)
                       : drawn;
    Target& to = device_->TargetOf(&destination);
    const Rect r = camera.pixelRect();
    const int x = static_cast<int>(std::floor(r.x)), y = static_cast<int>(std::floor(r.y));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from.framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to.framebuffer);
    // Colour alone, which allows linear filtering when the sizes differ.
    glBlitFramebuffer(x, y, x + static_cast<int>(r.width), y + static_cast<int>(r.height), 0, 0, to.width, to.height,
                      GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Picks the program for a blit or an immediate batch: the shader's own fragment source if the
// table has one, else a plain fallback, so an unknown shader still draws something. Returns 0 when
// the build fails.
unsigned GLRenderBackend::materialProgram(Material* material, int pass, bool immediate, const BlitUse* use) {
    const Shader* shader = material ? material->shader() : nullptr;
    const std::string shaderName = shader ? shader->name() : std::string();
    const std::string* fragment = shader ? GLShaderTable::BlitSource(shaderName, pass) : nullptr;
    // Hidden/BlitCopy is left out because the fallback copy is just what it asks for; so are known
    // surface shaders in immediate mode, where an unlit draw with their blend mode will do.
    if (shader && !fragment && shaderName != "Hidden/BlitCopy" && !(immediate && GLShaderTable::SurfaceFor(shaderName).known))
        warnOnce(immediate ? "Rendering: no program for the shader '" + shaderName + "'; GL draws it unlit."
                           : "Rendering: no full-screen program for the shader '" + shaderName + "'; the blit copies.");
    std::string error;
    // A program of its own sees the keywords as #defines, one program per keyword set.
    const std::vector<std::string> keywords = fragment ? programKeywords(material) : std::vector<std::string>();
    std::vector<std::string> defines;
    // Some shaders choose their source by how they are used, such as the source and destination
    // sizes; the table's function turns the use into defines. Immediate draws pass no use and get
    // none.
    if (fragment && use)
        if (const auto variant = GLShaderTable::BlitDefinesOf(shaderName)) (*variant)(*use, defines);
    const std::string header = "#version 330 core\n" + GLShaderTable::KeywordDefines(keywords) +
                               GLShaderTable::KeywordDefines(defines) +
                               "in vec2 uv;\nin vec4 vColor;\nout vec4 fragColor;\nuniform sampler2D _MainTex;\n";
    // Without a program of its own, immediate mode draws texture times colour, as an unlit shader.
    const std::string body = fragment    ? header + *fragment
                             : immediate ? header + "uniform vec4 _Color;\nvoid main() { fragColor = texture(_MainTex, uv) * "
                                                    "_Color * vColor; }\n"
                                         : std::string(GLShaderTable::CopyFragment());
    // Holds whatever shapes the source: pass 0 of X with keyword K and define D becomes
    // "blit:X:0:K|D". A pass of -1 shares the key of pass 0, and all fallbacks of one kind share
    // "default".
    std::string key = std::string(immediate ? "immediate:" : "blit:") +
                      (fragment ? shaderName + ":" + std::to_string(std::max(pass, 0)) : "default");
    for (const std::string& k : keywords) key += ":" + k;
    for (const std::string& d : defines) key += "|" + d;
    const char* vertex = immediate ? GLShaderTable::ImmediateVertex() : GLShaderTable::FullScreenVertex();
    const GLuint program = device_->Program(key, vertex, body.c_str(), error);
    if (!program) warnOnce("Rendering: the program of '" + shaderName + "' does not build: " + error);
    return program;
}

// Draws a batch of vertices collected by immediate mode. The closure copies the whole batch,
// vertices included, since the caller's may be gone before the replay.
void GLRenderBackend::DrawImmediate(const ImmediateBatch& batch) {
    if (batch.vertices.empty()) return;
    if (keep([this, batch, m = Ref<Material>(batch.material), t = Ref<Texture>(batch.texture),
              rt = Ref<RenderTexture>(batch.target)] {
            // What went away since is not drawn with a stale pointer.
            if ((batch.material && !m) || (batch.texture && !t) || (batch.target && !rt)) return;
            DrawImmediate(batch);
        }, batch.target))
        return;
    // Fetched before any state is touched, so a program that does not build leaves GL as it was.
    const GLuint program = materialProgram(batch.material, batch.pass, true);
    if (!program) return;
    Target& target = device_->TargetOf(batch.target);
    device_->Bind(target);
    if (batch.hasViewport)
        glViewport(static_cast<int>(batch.viewport.x), static_cast<int>(batch.viewport.y),
                   static_cast<int>(batch.viewport.width), static_cast<int>(batch.viewport.height));
    else
        glViewport(0, 0, target.width, target.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    const SurfaceModel model =
        GLShaderTable::SurfaceFor(batch.material && batch.material->shader() ? batch.material->shader()->name() : "");
    // Blends as the shader's surface model says; a shader the table does not know, or none,
    // overwrites what is there.
    setBlend(model.known ? model.blend : BlendMode::Opaque);
    glUseProgram(program);
    glUniformMatrix4fv(glGetUniformLocation(program, "uMatrix"), 1, GL_FALSE, &batch.matrix.m00);
    glActiveTexture(GL_TEXTURE0);
    // The batch's own texture wins over the material's main texture; with neither, TextureOf gets
    // null and gives white.
    Texture* main = batch.texture ? batch.texture : batch.material ? batch.material->mainTexture() : nullptr;
    glBindTexture(GL_TEXTURE_2D, device_->TextureOf(main));
    glUniform1i(glGetUniformLocation(program, "_MainTex"), 0);
    const Vector4 color = batch.material ? vectorOr(*batch.material, id("_Color"), Vector4(1, 1, 1, 1)) : Vector4(1, 1, 1, 1);
    glUniform4f(glGetUniformLocation(program, "_Color"), color.x, color.y, color.z, color.w);
    bindMaterial(program, batch.material);
    glUniform1f(glGetUniformLocation(program, "uTime"), Time::timeSinceLevelLoad());
    std::vector<Vertex> vertices;
    auto at = [&](std::size_t i) {
        const ImmediateBatch::Vertex& v = batch.vertices[i];
        return Vertex{v.position.x, v.position.y, v.position.z, 0, 0, 1, v.uv.x, v.uv.y,
                      v.color.r, v.color.g, v.color.b, v.color.a};
    };
    GLenum mode = GL_TRIANGLES;
    if (batch.mode == GL::QUADS) {
        // The core profile has no quads, so each four vertices become the triangles 0-1-2 and
        // 0-2-3. Ten vertices make two quads, twelve vertices in all, and the two left over are
        // dropped.
        for (std::size_t q = 0; q + 3 < batch.vertices.size(); q += 4)
            for (std::size_t k : {0u, 1u, 2u, 0u, 2u, 3u}) vertices.push_back(at(q + k));
    } else {
        for (std::size_t i = 0; i < batch.vertices.size(); ++i) vertices.push_back(at(i));
        if (batch.mode == GL::LINES) mode = GL_LINES;
        else if (batch.mode == GL::LINE_STRIP) mode = GL_LINE_STRIP;
        else if (batch.mode == GL::TRIANGLE_STRIP) mode = GL_TRIANGLE_STRIP;
    }
    device_->DrawStream(vertices, mode);
    glDisable(GL_BLEND);
    glUseProgram(0);
}

// Clears a whole target, ignoring camera rectangles. onScreen is stored because a Ref to a
// destroyed texture also reads as null, and the replay would otherwise wipe the screen in its
// place.
void GLRenderBackend::Clear(RenderTexture* target, bool clearDepth, bool clearColor, Color background, float depth) {
    if (keep([this, t = Ref<RenderTexture>(target), onScreen = target == nullptr, clearDepth, clearColor, background,
              depth] {
            if (onScreen || t) Clear(t.get(), clearDepth, clearColor, background, depth);
        }, target))
        return;
    Target& t = device_->TargetOf(target);
    device_->Bind(t);
    glDisable(GL_SCISSOR_TEST);
    glClearColor(background.r, background.g, background.b, background.a);
    glClearDepth(depth);
    // A depth clear has no effect while the depth mask is off.
    glDepthMask(GL_TRUE);
    glClear((clearColor ? GL_COLOR_BUFFER_BIT : 0u) | (clearDepth ? GL_DEPTH_BUFFER_BIT : 0u));
    // The other clears in the backend set no depth value and count on GL's default of 1.
    glClearDepth(1.0);
}

// Takes down the current camera's screen rectangle and then blits now or later. In a replay
// Camera::current could be another camera or none, so the rectangle travels with the closure.
void GLRenderBackend::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
    // The screen's viewport is the rendering camera's, known only now.
    std::optional<Rect> screenRect;
    // Applies when the destination is the screen and the current camera draws there too; otherwise
    // the blit covers the whole target.
    if (!destination)
        if (Camera* c = Camera::current(); c && !c->targetTexture()) screenRect = c->pixelRect();
    if (keep([this, s = Ref<Texture>(source), d = Ref<RenderTexture>(destination), m = Ref<Material>(material),
              hadSource = source != nullptr, onScreen = destination == nullptr, hadMaterial = material != nullptr,
              pass, screenRect] {
            // Something that was given but has since gone cancels the blit. Passing its null on
            // would change the meaning: white for a source, the screen for a destination, a plain
            // copy for a material.
            if ((hadSource && !s) || (!onScreen && !d) || (hadMaterial && !m)) return;
            blit(s.get(), d.get(), m.get(), pass, screenRect ? &*screenRect : nullptr);
        }, destination))
        return;
    blit(source, destination, material, pass, screenRect ? &*screenRect : nullptr);
}

// Draws a full-screen pass from source to destination through a material, or copies when there is
// none. Reached directly and from the replay, it reads no current camera and takes the screen
// rectangle as an argument.
void GLRenderBackend::blit(Texture* source, RenderTexture* destination, Material* material, int pass,
                           const Rect* screenRect) {
    Target& target = device_->TargetOf(destination);
    int x = 0, y = 0, w = target.width, h = target.height;
    if (screenRect) {
        const Rect r = *screenRect;
        x = static_cast<int>(std::floor(r.x)), y = static_cast<int>(std::floor(r.y));
        w = static_cast<int>(r.width), h = static_cast<int>(r.height);
    }

    // Gives the area really covered, which may be a camera's part of the screen, so that program
    // variants chosen by size fit the pixels drawn.
    BlitUse use;
    use.material = material;
    use.pass = pass;
    use.sourceWidth = source ? source->width() : 0;
    use.sourceHeight = source ? source->height() : 0;
    use.width = w;
    use.height = h;
    const GLuint program = materialProgram(material, pass, false, &use);
    if (!program) return;

    // Reading and writing one texture at once is undefined: read a copy.
    GLuint sourceTexture = device_->TextureOf(source);
    GLuint scratch = 0;
    if (source && source == destination) {
        glGenTextures(1, &scratch);
        glBindTexture(GL_TEXTURE_2D, scratch);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target.width, target.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
        // The default minifying filter expects mipmaps; with one level the texture would be
        // incomplete and read as black.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glCopyImageSubData(sourceTexture, GL_TEXTURE_2D, 0, 0, 0, 0, scratch, GL_TEXTURE_2D, 0, 0, 0, 0, target.width,
                           target.height, 1);
        sourceTexture = scratch;
    }

    device_->Bind(target);
    glViewport(x, y, w, h);
    glDisable(GL_DEPTH_TEST);
    setBlend(material && material->shader() ? GLShaderTable::BlitBlend(material->shader()->name()) : BlendMode::Opaque);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(program);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sourceTexture);
    glUniform1i(glGetUniformLocation(program, "_MainTex"), 0);
    // One over the size, then the size: a source of 256 by 128 gives (0.00390625, 0.0078125, 256,
    // 128). The lower limit of 1 prevents a division by zero.
    if (source)
        glUniform4f(glGetUniformLocation(program, "_MainTex_TexelSize"), 1.0f / std::max(source->width(), 1),
                    1.0f / std::max(source->height(), 1), static_cast<float>(source->width()),
                    static_cast<float>(source->height()));
    bindMaterial(program, material);
    glUniform1f(glGetUniformLocation(program, "uTime"), Time::timeSinceLevelLoad());
    // No attributes are supplied, so the vertex program has to place the three corners itself; one
    // triangle covers the viewport without the seam two would have.
    glBindVertexArray(emptyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    glUseProgram(0);
    // The copy lives for this one blit, and is deleted after the draw that reads it.
    if (scratch) glDeleteTextures(1, &scratch);
}

// Sends the properties the shader declares to a program already in use. A value set on the
// material comes first, then a global of the same name, then what the material's getter returns. A
// null material or shader sets nothing.
void GLRenderBackend::bindMaterial(unsigned program, Material* material) {
    const Shader* shader = material ? material->shader() : nullptr;
    if (material && shader) {
        // Unit 0 is kept for _MainTex, which callers bind themselves. Others take the next unit
        // when the program really uses them, so properties it lacks waste none.
        int unit = 1;
        for (const ShaderProperty& p : shader->definition().properties) {
            const GLint location = glGetUniformLocation(program, p.name.c_str());
            // A property the material does not set reads the global of its name when there is one.
            const int pid = Shader::PropertyToID(p.name);
            const bool own = material->properties().has(pid);
            if (p.type == ShaderPropertyType::Texture) {
                if (p.name == "_MainTex") continue;
                if (location >= 0) {
                    Texture* t = material->GetTexture(pid);
                    // A global steps in when the material neither set the texture nor returns one.
                    if (!own && !t && Shader::HasGlobal(pid)) t = Shader::GetGlobalTexture(pid);
                    glActiveTexture(static_cast<GLenum>(GL_TEXTURE0 + unit));
                    static const int cameraDepthId = id("_CameraDepthTexture");
                    // Last in line for the camera's depth: a texture from the material or a global
                    // wins, and before the depth has been copied the null falls through to white.
                    if (!t && pid == cameraDepthId && depthReady_) glBindTexture(GL_TEXTURE_2D, depthTexture_);
                    else glBindTexture(GL_TEXTURE_2D, device_->TextureOf(t));
                    glUniform1i(location, unit++);
                }
                const Vector2 s = material->GetTextureScale(p.name), o = material->GetTextureOffset(p.name);
                glUniform4f(glGetUniformLocation(program, (p.name + "_ST").c_str()), s.x, s.y, o.x, o.y);
            } else if (location >= 0) {
                const bool global = !own && Shader::HasGlobal(pid);
                if (p.type == ShaderPropertyType::Float || p.type == ShaderPropertyType::Range) {
                    glUniform1f(location, global ? Shader::GetGlobalFloat(pid) : material->GetFloat(pid));
                } else {
                    const Vector4 v = global ? Shader::GetGlobalVector(pid) : material->GetVector(pid);
                    glUniform4f(location, v.x, v.y, v.z, v.w);
                }
            }
        }
        // Code that binds textures afterwards expects unit 0 to be active; without this it would
        // replace the last texture bound here.
        glActiveTexture(GL_TEXTURE0);
    }
}

// Draws the overlays over the whole screen, after the cameras. On demand the work is split: glyphs
// are found now, and the stored call draws what was found.
void GLRenderBackend::DrawOverlays() {
    if (onDemand_ && !replaying_) {
        // The atlas keeps glyphs from frame to frame: it fills as if this frame were drawn.
        const Target& screen = device_->TargetOf(nullptr);
        overlays_->FindGlyphs(screen.width, screen.height);
        // The result is not needed: on-demand mode without a replay was just checked, so the call
        // is certain to be stored. With null as its target it does not force the frame to be
        // drawn.
        keep([this] {
            Target& screen = device_->TargetOf(nullptr);
            device_->Bind(screen);
            glViewport(0, 0, screen.width, screen.height);
            overlays_->DrawFoundGlyphs(screen.width, screen.height);
        }, nullptr);
        return;
    }
    Target& screen = device_->TargetOf(nullptr);
    device_->Bind(screen);
    glViewport(0, 0, screen.width, screen.height);
    overlays_->Draw(screen.width, screen.height);
}

// Finishes the frame. On demand, a frame that wrote nothing lasting returns early with its calls
// still waiting, so that ReadPixels can draw it before the next BeginFrame; it is neither counted
// nor presented.
void GLRenderBackend::EndFrame() {
    if (onDemand_) {
        // A lasting texture was written: later frames may read what this one left in it.
        if (!keepsLasting_) return;
        // Draws the whole frame, not just the lasting writes, as these may depend on any call
        // before them.
        DrawPending();
        keepsLasting_ = false;
    }
    ++frames_;
    if (presenter_) {
        Target& screen = device_->TargetOf(nullptr);
        presenter_(screen.framebuffer, screen.width, screen.height);
    }
}

// Reads a block of the screen (null) or of a render texture. Waiting calls are drawn first,
// whatever texture is asked for, and that counts as a drawn frame; a second read finds nothing
// waiting and draws nothing again.
bool GLRenderBackend::ReadPixels(RenderTexture* source, int x, int y, int width, int height, std::vector<Color>& out) {
    if (!pending_.empty()) {
        DrawPending();
        ++frames_;
    }
    Target& target = device_->TargetOf(source);
    // The block has to lie wholly inside: in a target 100 wide, x = 90 with width 10 is read and
    // width 11 is refused. On refusal out is left as it was.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > target.width || y + height > target.height)
        return false;
    device_->Read(target, x, y, width, height, out);
    return true;
}

// Draws a camera into one face of a cube. The write is stored as lasting even for a temporary
// texture, so EndFrame will draw this frame.
void GLRenderBackend::DrawCameraToCubeFace(Camera& camera, const std::vector<Ref<Renderer>>& visible,
                                           RenderTexture& cube, int face) {
    if (keep([this, c = Ref<Camera>(camera), visible, t = Ref<RenderTexture>(cube), face] {
            if (Camera* alive = c.get(); alive && t) DrawCameraToCubeFace(*alive, visible, *t.get(), face);
        }, &cube, true))
        return;
    // Points DrawCamera at the face in place of the camera's own target. At this stage the keep
    // inside DrawCamera returns false as well, so it draws while the pointer is set; clearing it
    // afterwards sends later cameras back to their own targets.
    cubeFace_ = &cubes_->Face(cube, face);
    DrawCamera(camera, visible);
    cubeFace_ = nullptr;
}

// The cube version of the read, for faces 0 to 5. A bad cube or face is refused before the waiting
// calls are drawn, a bad block after.
bool GLRenderBackend::ReadPixels(RenderTexture* cube, int face, int x, int y, int width, int height,
                                 std::vector<Color>& out) {
    if (!cube || face < 0 || face > 5) return false;
    if (!pending_.empty()) {
        DrawPending();
        ++frames_;
    }
    Target& target = cubes_->Face(*cube, face);
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > target.width || y + height > target.height)
        return false;
    device_->Read(target, x, y, width, height, out);
    return true;
}

// Forgets everything tied to the old objects. Waiting calls are dropped, not drawn, and the
// half-float marks go too, as they are kept by instance id.
void GLRenderBackend::OnReset() {
    pending_.clear();
    keepsLasting_ = false;
    depthReady_ = false;
    device_->Sweep(true);
    cubes_->Sweep(true);
    halfFloatAsked_.clear();
    halfFloatDrawn_.clear();
    glyphs_->Clear();
    warned_.clear();
}

}  // namespace engine::gl
