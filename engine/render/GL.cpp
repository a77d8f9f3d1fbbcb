/*
 * Keeps one shared GL state that the drawing calls update while most of them also append to the
 * frame's log. Vertices gather between Begin and End; End moves them into a batch,
 * FillImmediateBatch adds matrices, material, target and viewport, and the current backend draws
 * it. Without a backend just the state and the log change. The batch is filled at End, so the
 * material and matrices in force then apply to the whole run, while colour and texture coordinate
 * are fixed vertex by vertex.
 */
#include "engine/render/GL.h"

#include <algorithm>

#include "engine/device/Screen.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/RenderTexture.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

struct GLState {
    std::vector<GLCall> calls;
    std::vector<Matrix4x4> stack;
    Matrix4x4 modelview = Matrix4x4::identity;
    Matrix4x4 projection = Matrix4x4::identity;
    bool invertCulling = false;
    bool sRGBWrite = false;
    bool wireframe = false;
    // True from Begin to End; Vertex3 keeps a vertex for drawing just while this is set.
    bool open = false;
    // Immediate-mode drawing for a backend.
    bool projectionLoaded = false;
    std::vector<ImmediateBatch::Vertex> vertices;
    Vector2 uv;
    engine::Color color = engine::Color::white;
    int mode = 0;
    Ref<Material> passMaterial;
    int pass = 0;
    bool hasViewport = false;
    Rect viewport;
};

GLState& gl() {
    static GLState s;
    return s;
}

// The name and text are copied into strings, so an entry doesn't depend on the caller's views
// staying alive.
void record(std::string_view name, std::vector<float> args, std::string_view text = {}) {
    detail::EnsureRenderHooks();
    gl().calls.push_back({Time::frameCount(), std::string(name), std::move(args), std::string(text)});
}

std::vector<float> elements(const Matrix4x4& m) {
    std::vector<float> out(16);
    for (int i = 0; i < 16; ++i) out[static_cast<std::size_t>(i)] = m[i];
    return out;
}

}  // namespace

namespace detail {
void ResetGL() { gl() = GLState(); }
// Just the log and the viewport are per frame; matrices, colour, texture coordinate and pass carry
// over into the next one.
void BeginGLFrame() {
    gl().calls.clear();
    gl().hasViewport = false;
}
void FillImmediateBatch(ImmediateBatch& batch, const Matrix4x4& model) {
    const GLState& st = gl();
    // The rightmost matrix acts first: a vertex goes through `model`, then the modelview, then the
    // loaded projection or the camera's view and projection. With neither a loaded projection nor
    // a current camera, the modelview result goes out as it is.
    Matrix4x4 matrix = st.modelview * model;
    if (st.projectionLoaded) matrix = st.projection * matrix;
    else if (Camera* c = Camera::current()) matrix = c->projectionMatrix() * c->worldToCameraMatrix() * matrix;
    batch.matrix = matrix;
    batch.material = st.passMaterial.get();
    batch.pass = st.pass;
    batch.target = RenderTexture::active();
    batch.hasViewport = st.hasViewport;
    batch.viewport = st.viewport;
}
void SetGLPass(Material* material, int pass) {
    gl().passMaterial = Ref<Material>(material);
    gl().pass = pass;
}
}  // namespace detail

bool GL::invertCulling() { return gl().invertCulling; }
void GL::setInvertCulling(bool value) {
    gl().invertCulling = value;
    record("invertCulling", {value ? 1.0f : 0.0f});
}
bool GL::sRGBWrite() { return gl().sRGBWrite; }
void GL::setSRGBWrite(bool value) { gl().sRGBWrite = value; }
bool GL::wireframe() { return gl().wireframe; }
void GL::setWireframe(bool value) { gl().wireframe = value; }

void GL::PushMatrix() {
    // Each push adds two entries, modelview below projection, so PopMatrix has to take the
    // projection off first.
    gl().stack.push_back(gl().modelview);
    gl().stack.push_back(gl().projection);
    record("PushMatrix", {});
}

void GL::PopMatrix() {
    GLState& s = gl();
    // After one push the stack holds 2 entries and the first pop leaves 0; a second pop logs the
    // error, keeps both matrices and records nothing.
    if (s.stack.size() < 2) {
        Debug::LogError("GL.PopMatrix: matrix stack empty");
        return;
    }
    s.projection = s.stack.back();
    s.stack.pop_back();
    s.modelview = s.stack.back();
    s.stack.pop_back();
    // The stack doesn't hold this flag, so it is derived from the restored matrix: an identity
    // projection hands drawing back to the rendering camera's matrices.
    s.projectionLoaded = !(s.projection == Matrix4x4::identity);
    record("PopMatrix", {});
}

void GL::LoadIdentity() {
    gl().modelview = Matrix4x4::identity;
    record("LoadIdentity", {});
}

void GL::LoadOrtho() {
    // Maps the unit square to the whole view: x = 0.5 lands at 2 * 0.5 - 1 = 0, the centre. The
    // modelview is reset too, so earlier MultMatrix calls no longer apply.
    gl().projectionLoaded = true;
    gl().projection = Matrix4x4::Ortho(0.0f, 1.0f, 0.0f, 1.0f, -1.0f, 100.0f);
    gl().modelview = Matrix4x4::identity;
    record("LoadOrtho", {});
}

void GL::LoadPixelMatrix() {
    gl().projectionLoaded = true;
    // One unit is one screen pixel, from the bottom left. On an 800 pixel wide screen x = 400 maps
    // to 2 * 400 / 800 - 1 = 0. The size is read now, so a later resize needs another call.
    gl().projection = Matrix4x4::Ortho(0.0f, static_cast<float>(Screen::width()), 0.0f,
                                       static_cast<float>(Screen::height()), -1.0f, 100.0f);
    gl().modelview = Matrix4x4::identity;
    record("LoadPixelMatrix", {});
}

void GL::LoadProjectionMatrix(const Matrix4x4& matrix) {
    // Unlike LoadOrtho and LoadPixelMatrix, this leaves the modelview alone.
    gl().projectionLoaded = true;
    gl().projection = matrix;
    record("LoadProjectionMatrix", elements(matrix));
}

void GL::MultMatrix(const Matrix4x4& matrix) {
    // Multiplying on the right makes the new matrix act on vertices before those already there.
    gl().modelview = gl().modelview * matrix;
    record("MultMatrix", elements(matrix));
}

Matrix4x4 GL::modelview() { return gl().modelview; }
void GL::setModelview(const Matrix4x4& value) { gl().modelview = value; }
Matrix4x4 GL::projection() { return gl().projection; }

void GL::Begin(int mode) {
    if (gl().open) Debug::LogError("GL.Begin: a Begin is already open; call GL.End first");
    gl().open = true;
    gl().mode = mode;
    // Begin drops vertices left from a run that was not ended.
    gl().vertices.clear();
    record("Begin", {static_cast<float>(mode)});
}

void GL::End() {
    if (!gl().open) Debug::LogError("GL.End: no matching GL.Begin");
    gl().open = false;
    record("End", {});
    if (RenderBackend* backend = RenderBackend::current()) {
        GLState& st = gl();
        ImmediateBatch batch;
        batch.mode = st.mode;
        batch.vertices = std::move(st.vertices);
        // A moved-from vector has no guaranteed contents, so it is cleared explicitly.
        st.vertices.clear();
        detail::FillImmediateBatch(batch, Matrix4x4::identity);
        backend->DrawImmediate(batch);
    }
}

void GL::Vertex3(float x, float y, float z) {
    record("Vertex3", {x, y, z});
    // The vertex takes the colour and texture coordinate set so far, so Color and TexCoord2 must
    // come before the vertex they are meant for. Outside Begin and End the call is just logged.
    if (gl().open) gl().vertices.push_back({Vector3(x, y, z), gl().uv, gl().color});
}
void GL::TexCoord2(float x, float y) {
    record("TexCoord2", {x, y});
    gl().uv = Vector2(x, y);
}
void GL::TexCoord(Vector3 v) {
    record("TexCoord", {v.x, v.y, v.z});
    gl().uv = Vector2(v.x, v.y);
}
void GL::MultiTexCoord2(int unit, float x, float y) { record("MultiTexCoord2", {static_cast<float>(unit), x, y}); }
void GL::Color(engine::Color c) {
    record("Color", {c.r, c.g, c.b, c.a});
    gl().color = c;
}

void GL::Clear(bool clearDepth, bool clearColor, engine::Color backgroundColor, float depth) {
    record("Clear", {clearDepth ? 1.0f : 0.0f, clearColor ? 1.0f : 0.0f, backgroundColor.r, backgroundColor.g,
                     backgroundColor.b, backgroundColor.a, depth});
    if (RenderBackend* backend = RenderBackend::current())
        backend->Clear(RenderTexture::active(), clearDepth, clearColor, backgroundColor, depth);
}

void GL::Viewport(Rect r) {
    record("Viewport", {r.x, r.y, r.width, r.height});
    gl().hasViewport = true;
    gl().viewport = r;
}
void GL::Flush() { record("Flush", {}); }
void GL::InvalidateState() { record("InvalidateState", {}); }

// Refers to the live log, which later calls extend and the next frame empties; copy it to keep it.
const std::vector<GLCall>& GL::calls() { return gl().calls; }

int GL::count(std::string_view name) {
    return static_cast<int>(
        std::count_if(gl().calls.begin(), gl().calls.end(), [&](const GLCall& c) { return c.name == name; }));
}

// Vertices of an open run are stored apart from the log, so they are still drawn at End.
void GL::ClearLog() { gl().calls.clear(); }

void GL::Record(std::string_view name, std::initializer_list<float> args, std::string_view text) {
    record(name, std::vector<float>(args), text);
}

}  // namespace engine
