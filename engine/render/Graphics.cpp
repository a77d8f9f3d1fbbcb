/*
 * Logs blits, mesh draws and camera renders in one shared GraphicsLog, and passes blits and
 * immediate draws on to the current RenderBackend if there is one. Blit takes a used record from
 * the spare list, fills it, lets the backend draw and then appends it to the log.
 * BeginGraphicsFrame empties the lists but keeps their storage, while ResetGraphics drops
 * everything. DrawMeshNow and DrawTexture also build an ImmediateBatch for the backend;
 * DrawTexture is logged through GL instead of here.
 */
#include "engine/render/Graphics.h"

#include <algorithm>

#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Time.h"

namespace engine {

void RecordedPropertySheet::clear() noexcept {
    floats.clear();
    vectors.clear();
    matrices.clear();
    textures.clear();
    textureScaleOffsets.clear();
}

// Cleared first, because a reused record would otherwise keep ids that this sheet doesn't have.
void RecordedPropertySheet::assign(const ShaderPropertySheet& sheet) {
    clear();
    floats.insert(sheet.floats.begin(), sheet.floats.end());
    vectors.insert(sheet.vectors.begin(), sheet.vectors.end());
    matrices.insert(sheet.matrices.begin(), sheet.matrices.end());
    textures.insert(sheet.textures.begin(), sheet.textures.end());
    textureScaleOffsets.insert(sheet.textureScaleOffsets.begin(), sheet.textureScaleOffsets.end());
}

namespace {

struct GraphicsLog {
    std::vector<BlitRecord> blits;
    // Records of earlier frames, kept with their buffers so the next frame's blits reuse them; the
    // last is the one the next blit takes, so blit k of a frame gets blit k's storage of the last.
    std::vector<BlitRecord> spareBlits;
    std::vector<DrawMeshRecord> draws;
    std::vector<CameraRenderRecord> renders;
    // Runs on across frames and through ClearLog; ResetGraphics sets it back to 0.
    int totalBlits = 0;
};

GraphicsLog& log() {
    static GraphicsLog l;
    return l;
}

// Pushes in reverse because TakeBlitRecord takes from the back. Blits A, B, C go in as C, B, A, so
// the next frame's first blit gets A's buffers, the second B's and the third C's. Spares that a
// short frame didn't use stay underneath in the right order.
void RecycleBlits(GraphicsLog& l) {
    for (auto it = l.blits.rbegin(); it != l.blits.rend(); ++it) l.spareBlits.push_back(std::move(*it));
    l.blits.clear();
}

// A record to fill: a spare one with its buffers when there is one. Every field is assigned by the
// caller, so nothing of the earlier blit shows through.
BlitRecord TakeBlitRecord(GraphicsLog& l) {
    if (l.spareBlits.empty()) return BlitRecord();
    BlitRecord r = std::move(l.spareBlits.back());
    l.spareBlits.pop_back();
    return r;
}

}  // namespace

namespace detail {
// Assigning a new log also gives up the spare records and zeroes the running total, which the
// start of a frame does not do.
void ResetGraphics() {
    log() = GraphicsLog();
    ResetGL();
}
// The indices refer to this frame's log, and an `end` past its size is cut off there. A null
// `from` matches blits to the screen, and a null `to` turns them into screen blits. Name, size and
// toScreen change along with the destination so that the record stays consistent.
void RetargetBlits(std::size_t begin, std::size_t end, const RenderTexture* from, RenderTexture* to) {
    auto& blits = log().blits;
    for (std::size_t k = begin; k < end && k < blits.size(); ++k) {
        BlitRecord& b = blits[k];
        if (b.destination.get() != from) continue;
        b.destination = Ref<RenderTexture>(to);
        b.toScreen = to == nullptr;
        b.destinationName = to ? to->name() : std::string();
        b.destinationWidth = to ? to->width() : Screen::width();
        b.destinationHeight = to ? to->height() : Screen::height();
    }
}

void BeginGraphicsFrame() {
    GraphicsLog& l = log();
    RecycleBlits(l);
    l.draws.clear();
    l.renders.clear();
    BeginGLFrame();
}
}  // namespace detail

void Graphics::Blit(Texture* source, RenderTexture* destination) { Blit(source, destination, nullptr, -1); }

// The record is filled before the backend runs but appended after it. The destination becomes the
// active target last, so during the backend's call the previous target is still the active one.
void Graphics::Blit(Texture* source, RenderTexture* destination, Material* material, int pass) {
    detail::EnsureRenderHooks();
    GraphicsLog& l = log();
    BlitRecord r = TakeBlitRecord(l);
    r.frame = Time::frameCount();
    r.source = Ref<Texture>(source);
    if (source) {
        r.sourceName = source->name();
        r.sourceWidth = source->width();
        r.sourceHeight = source->height();
    } else {
        r.sourceName.clear();
        r.sourceWidth = 0;
        r.sourceHeight = 0;
    }
    r.destination = Ref<RenderTexture>(destination);
    r.toScreen = destination == nullptr;
    if (destination) {
        // Created here so that the target exists before the backend is asked to draw into it.
        if (!destination->IsCreated()) destination->Create();
        r.destinationName = destination->name();
        r.destinationWidth = destination->width();
        r.destinationHeight = destination->height();
    } else {
        r.destinationName.clear();
        r.destinationWidth = Screen::width();
        r.destinationHeight = Screen::height();
    }
    if (material) {
        // Must come before the snapshot below, so that the recorded textures include this source.
        // The change is made to the material itself and remains after the blit.
        material->setMainTexture(source);
        r.material = Ref<Material>(material);
        if (material->shader())
            r.shaderName = material->shader()->name();
        else
            r.shaderName.clear();
        r.properties.assign(material->properties());
        material->CopyShaderKeywords(r.keywords);
    } else {
        r.material = Ref<Material>();
        r.shaderName.clear();
        r.properties.clear();
        r.keywords.clear();
    }
    r.pass = pass;
    if (Camera* c = Camera::current())
        r.camera = c->name();
    else
        r.camera.clear();
    // Without a backend the blit is only recorded, but the active target still changes.
    if (RenderBackend* backend = RenderBackend::current()) backend->Blit(source, destination, material, pass);
    RenderTexture::setActive(destination);
    // True only when the log is full. From capacity 0 the new size is max(32, 0) = 32, and a full
    // 32 grows to 64.
    if (l.blits.size() == l.blits.capacity()) {
        // The spare list grows with the log, so recycling this frame's records allocates nothing.
        const std::size_t grown = std::max<std::size_t>(32, 2 * l.blits.capacity());
        l.blits.reserve(grown);
        l.spareBlits.reserve(grown);
    }
    l.blits.push_back(std::move(r));
    ++l.totalBlits;
}

void Graphics::SetRenderTarget(RenderTexture* target) { RenderTexture::setActive(target); }

// Only recorded, never sent to the backend. The camera argument isn't kept in the record.
void Graphics::DrawMesh(Mesh* mesh, const Matrix4x4& matrix, Material* material, int layer, Camera*, int submeshIndex) {
    detail::EnsureRenderHooks();
    log().draws.push_back(
        {Time::frameCount(), Ref<Mesh>(mesh), matrix, Ref<Material>(material), layer, submeshIndex, false});
}

// Recorded before any check, with no material and layer 0, so a mesh that can't be drawn still
// appears in meshDraws().
void Graphics::DrawMeshNow(Mesh* mesh, const Matrix4x4& matrix, int submeshIndex) {
    detail::EnsureRenderHooks();
    log().draws.push_back({Time::frameCount(), Ref<Mesh>(mesh), matrix, Ref<Material>(), 0, submeshIndex, true});
    RenderBackend* backend = RenderBackend::current();
    // The backend gets only readable meshes, an existing submesh and plain triangles; anything
    // else ends here with just the record.
    if (!backend || !mesh || !mesh->isReadable() || submeshIndex < 0 || submeshIndex >= mesh->subMeshCount() ||
        mesh->GetTopology(submeshIndex) != MeshTopology::Triangles)
        return;
    // The triangles as immediate-mode vertices, through GL's matrices and the last SetPass.
    ImmediateBatch batch;
    batch.mode = GL::TRIANGLES;
    const auto& positions = mesh->vertices();
    const auto& uvs = mesh->uv();
    const auto& colors = mesh->colors();
    // Indices are expanded into separate vertices: 0, 1, 2, 2, 1, 3 gives six vertices, with
    // positions 1 and 2 repeated. UVs and colours may be fewer than the positions; a vertex
    // without one gets the default UV or white.
    for (int i : mesh->GetTriangles(submeshIndex)) {
        const auto k = static_cast<std::size_t>(i);
        batch.vertices.push_back({positions[k], k < uvs.size() ? uvs[k] : Vector2(),
                                  k < colors.size() ? colors[k] : Color::white});
    }
    detail::FillImmediateBatch(batch, matrix);
    backend->DrawImmediate(batch);
}

// Logged even without a backend, under the texture's name, else the material's, else an empty one.
void Graphics::DrawTexture(Rect r, Texture* texture, Material* material) {
    GL::Record("DrawTexture", {r.x, r.y, r.width, r.height},
               texture ? texture->name() : (material ? material->name() : std::string()));
    RenderBackend* backend = RenderBackend::current();
    if (!backend) return;
    // A quad in pixels of the target, from its bottom left, unless GL has matrices loaded.
    ImmediateBatch batch;
    batch.mode = GL::QUADS;
    // Corners run around the rectangle, as a quad needs. Rect(10, 20, 100, 50) gives (10, 20),
    // (110, 20), (110, 70), (10, 70).
    for (auto [u, v] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}})
        batch.vertices.push_back({Vector3(r.x + u * r.width, r.y + v * r.height, 0.0f), Vector2(u, v), Color::white});
    detail::FillImmediateBatch(batch, Matrix4x4::identity);
    // An identity projection is taken to mean that none was loaded. Pixels of the active target,
    // or of the screen, then map to the full view: on an 800 by 600 target, (800, 600) is the top
    // right corner.
    if (GL::projection() == Matrix4x4::identity) {
        const RenderTexture* target = RenderTexture::active();
        batch.matrix = Matrix4x4::Ortho(0.0f, static_cast<float>(target ? target->width() : Screen::width()), 0.0f,
                                        static_cast<float>(target ? target->height() : Screen::height()), -1.0f,
                                        100.0f);
    }
    // Set after FillImmediateBatch so that this call's material, pass and texture replace whatever
    // it put there.
    batch.material = material;
    batch.pass = 0;
    batch.texture = texture;
    backend->DrawImmediate(batch);
}

// These refer to the live log, so a caller that compares two frames must copy the records before
// the next frame begins.
const std::vector<BlitRecord>& Graphics::blits() { return log().blits; }
const std::vector<DrawMeshRecord>& Graphics::meshDraws() { return log().draws; }
const std::vector<CameraRenderRecord>& Graphics::cameraRenders() { return log().renders; }
int Graphics::totalBlits() { return log().totalBlits; }

// Empties the lists in mid-frame and GL's log with them; spare blit records and totalBlits are
// kept.
void Graphics::ClearLog() {
    GraphicsLog& l = log();
    RecycleBlits(l);
    l.draws.clear();
    l.renders.clear();
    GL::ClearLog();
}

void Graphics::RecordCameraRender(CameraRenderRecord record) { log().renders.push_back(std::move(record)); }

}  // namespace engine
