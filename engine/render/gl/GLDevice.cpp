/*
 * Mirrors engine textures, render targets and meshes as GL objects, made when first asked for and
 * cached by instance id. TextureOf and MeshOf compare a version number with the one last uploaded
 * and send data again only when it differs, while targets are rebuilt when their size changes.
 * Each entry holds a Ref to its engine object, by which Sweep finds those to free. The methods
 * bind textures, buffers and framebuffers as they work and do not restore earlier bindings, so a
 * caller binds its own target after fetching resources. A current GL context is needed throughout,
 * destruction included.
 */
#include "engine/render/gl/GLDevice.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/device/Screen.h"
#include "engine/render/Mesh.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Texture2D.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"
#include "engine/render/gl/GlyphAtlas.h"

namespace engine::gl {

namespace {

// Adding a half rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128. Values outside 0..1 are
// clipped, so a channel of 3.0 becomes 255.
std::uint8_t toByte(float v) { return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// OpenGL 3.3 has no mirror-once wrap, so that mode repeats mirrored like the plain one.
GLint wrapOf(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Clamp: return GL_CLAMP_TO_EDGE;
        case TextureWrapMode::Mirror:
        case TextureWrapMode::MirrorOnce: return GL_MIRRORED_REPEAT;
        default: return GL_REPEAT;
    }
}

// Works on whatever texture is bound to GL_TEXTURE_2D, so bind first. TextureOf calls it on every
// request, so a changed filter or wrap mode takes effect without a new upload. No mipmap filter is
// used because only level 0 is uploaded; with one the texture would be incomplete.
void applySampling(const Texture& t) {
    const GLint filter = t.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrapOf(t.wrapModeU()));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrapOf(t.wrapModeV()));
}

bool isFloatFormat(RenderTextureFormat f) {
    return f == RenderTextureFormat::ARGBHalf || f == RenderTextureFormat::ARGBFloat ||
           f == RenderTextureFormat::DefaultHDR || f == RenderTextureFormat::RGB111110Float;
}

// Returns 0 on failure with the compiler's log in error, cut to the buffer's size; on success
// error is not touched.
GLuint compile(GLenum kind, const char* source, std::string& error) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        error = log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

// Attribute numbers are a contract with the shaders: 0 position, 1 normal, 2 uv, 3 colour. The
// vertex array and the vertex buffer must both be bound beforehand, since each pointer call
// records the buffer bound at that moment, and its last argument is a byte offset into that
// buffer, not an address.
void setVertexLayout() {
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, nx)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(Vertex, r)));
}

}  // namespace

// The single white texel stands in wherever there is no image: a shader that multiplies by the
// sampled colour is then left unchanged. The stream vertex array gets its layout once here, before
// its buffer has any storage.
GLDevice::GLDevice() {
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &white_);
    glBindTexture(GL_TEXTURE_2D, white_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenVertexArrays(1, &streamVao_);
    glGenBuffers(1, &streamVbo_);
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    setVertexLayout();
    glBindVertexArray(0);
}

GLDevice::~GLDevice() {
    // Frees everything kept in the per-object maps and the scratch targets; what follows are the
    // objects Sweep does not cover.
    Sweep(true);
    release(screen_);
    for (auto& [key, program] : programs_) glDeleteProgram(program);
    glDeleteTextures(1, &white_);
    if (particle_) glDeleteTextures(1, &particle_);
    if (glyphs_) glDeleteTextures(1, &glyphs_);
    glDeleteBuffers(1, &streamVbo_);
    glDeleteVertexArrays(1, &streamVao_);
}

// The cache goes by key alone and does not compare sources, so two different shader pairs need
// different keys. A failure is not cached: the next call with that key compiles again. Returns 0
// on failure with the log in error.
GLuint GLDevice::Program(const std::string& key, const char* vertex, const char* fragment, std::string& error) {
    if (auto it = programs_.find(key); it != programs_.end()) return it->second;
    GLuint vs = compile(GL_VERTEX_SHADER, vertex, error);
    if (!vs) return 0;
    GLuint fs = compile(GL_FRAGMENT_SHADER, fragment, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only marked here and go away with the program, so they can be deleted
    // on both the success and the failure path.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[2048];
        glGetProgramInfoLog(program, sizeof log, nullptr, log);
        error = log;
        glDeleteProgram(program);
        return 0;
    }
    programs_[key] = program;
    return program;
}

GLuint GLDevice::TextureOf(Texture* texture) {
    if (!texture) return white_;
    if (auto* rt = dynamic_cast<RenderTexture*>(texture)) {
        Target& t = TargetOf(rt);
        glBindTexture(GL_TEXTURE_2D, t.color);
        applySampling(*rt);
        return t.color;
    }
    auto* t2 = dynamic_cast<Texture2D*>(texture);
    // Other texture kinds and empty images draw as plain white.
    if (!t2 || t2->width() <= 0 || t2->height() <= 0) return white_;
    TextureEntry& e = textures_[t2->GetInstanceID()];
    if (!e.texture) {
        glGenTextures(1, &e.texture);
        e.owner = Ref<Object>(t2);
        // One more than the current number makes the comparison below fail on the first pass,
        // whatever the version is. At deviceVersion 0 the entry starts at 1, differs, and the
        // pixels are uploaded.
        e.version = t2->deviceVersion() + 1;
    }
    glBindTexture(GL_TEXTURE_2D, e.texture);
    if (e.version != t2->deviceVersion()) {
        e.version = t2->deviceVersion();
        const int w = t2->levelWidthOf(0), h = t2->levelHeightOf(0);
        // levelPixels answers even when scripts may not read the texture, so an unreadable image
        // still reaches the device.
        const std::vector<Color>& pixels = t2->levelPixels(0);
        std::vector<std::uint8_t> bytes(pixels.size() * 4);
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            bytes[i * 4 + 0] = toByte(pixels[i].r);
            bytes[i * 4 + 1] = toByte(pixels[i].g);
            bytes[i * 4 + 2] = toByte(pixels[i].b);
            bytes[i * 4 + 3] = toByte(pixels[i].a);
        }
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        // Row 0 is the bottom, as GL keeps it.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, bytes.data());
    }
    applySampling(*t2);
    return e.texture;
}

// A soft round dot, built once: white everywhere, with alpha falling from the centre to zero at
// the rim.
GLuint GLDevice::particleTexture() {
    if (particle_) return particle_;
    constexpr int kSide = 32;
    std::vector<std::uint8_t> rgba(kSide * kSide * 4, 255);
    for (int y = 0; y < kSide; ++y)
        for (int x = 0; x < kSide; ++x) {
            // Texel centres are mapped to -1..1. For x = 15 and y = 15 both are -0.03125, so the
            // distance is about 0.044, fade about 0.956 and the alpha byte 233; a corner lies
            // beyond distance 1 and clamps to 0.
            const float dx = (static_cast<float>(x) + 0.5f) / kSide * 2 - 1, dy = (static_cast<float>(y) + 0.5f) / kSide * 2 - 1;
            const float fade = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            rgba[static_cast<std::size_t>((y * kSide + x) * 4 + 3)] = toByte(fade * fade);
        }
    glGenTextures(1, &particle_);
    glBindTexture(GL_TEXTURE_2D, particle_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSide, kSide, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return particle_;
}

// Does nothing while the size matches, so contents survive from call to call. A new size frees the
// old objects and starts from opaque black, and it leaves the new framebuffer bound. Sides below 1
// become 1, as GL cannot complete a framebuffer of size zero.
void GLDevice::ensureTarget(Target& t, int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    if (t.framebuffer && t.width == width && t.height == height) return;
    release(t);
    t.width = width;
    t.height = height;
    glGenTextures(1, &t.color);
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &t.framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

Target& GLDevice::TargetOf(RenderTexture* texture) {
    // Null means the screen, whose target follows the current screen size at each call.
    if (!texture) {
        ensureTarget(screen_, Screen::width(), Screen::height());
        return screen_;
    }
    TargetEntry& e = targets_[texture->GetInstanceID()];
    e.owner = Ref<Object>(texture);
    const bool wasMade = e.target.framebuffer != 0;
    ensureTarget(e.target, texture->width(), texture->height());
    if (!wasMade && isFloatFormat(texture->format())) {
        // Half floats keep the range of bright images between effect passes.
        glBindTexture(GL_TEXTURE_2D, e.target.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, e.target.width, e.target.height, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    return e.target;
}

// halfFloat counts only when the storage is made, so a key keeps its pixel format until its size
// changes.
Target& GLDevice::ScratchTarget(int key, int width, int height, bool halfFloat) {
    Target& t = scratch_[key];
    // Must be worked out before ensureTarget, which brings the sizes into line. The same lower
    // limit of 1 is applied here; otherwise a width of 0 would look fresh on every call and the
    // half-float storage would be replaced each time.
    const bool fresh = !t.framebuffer || t.width != std::max(width, 1) || t.height != std::max(height, 1);
    ensureTarget(t, width, height);
    if (fresh && halfFloat) {
        glBindTexture(GL_TEXTURE_2D, t.color);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, t.width, t.height, 0, GL_RGBA, GL_FLOAT, nullptr);
    }
    return t;
}

void GLDevice::Bind(Target& target) { glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer); }

MeshBuffers* GLDevice::MeshOf(Mesh* mesh) {
    if (!mesh || !mesh->isReadable() || mesh->vertexCount() == 0) {
        // A mesh no longer readable keeps what was uploaded.
        if (mesh)
            if (auto it = meshes_.find(mesh->GetInstanceID()); it != meshes_.end()) return &it->second.buffers;
        return nullptr;
    }
    MeshEntry& e = meshes_[mesh->GetInstanceID()];
    MeshBuffers& b = e.buffers;
    // An unchanged mesh costs no GL calls beyond this point.
    if (b.vao && b.version == mesh->version()) return &b;
    if (!b.vao) {
        e.owner = Ref<Object>(mesh);
        glGenVertexArrays(1, &b.vao);
        glGenBuffers(1, &b.vbo);
        glGenBuffers(1, &b.ibo);
        glGenBuffers(1, &b.extra);
        glBindVertexArray(b.vao);
        glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
        setVertexLayout();
        // The index buffer binding is part of the vertex array's state, so it is made while b.vao
        // is bound; the vertex array is then unbound so that later bindings cannot alter it.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
        glBindVertexArray(0);
    }
    b.version = mesh->version();
    const auto& positions = mesh->vertices();
    const auto& normals = mesh->normals();
    const auto& uvs = mesh->uv();
    const auto& colors = mesh->colors();
    std::vector<Vertex> vertices(positions.size());
    for (std::size_t i = 0; i < positions.size(); ++i) {
        Vertex& v = vertices[i];
        // Defaults for channels the mesh lacks: normal (0, 0, 1), uv (0, 0) and opaque white. The
        // size checks below let a channel be shorter than the positions; the remaining vertices
        // keep these values.
        v = {positions[i].x, positions[i].y, positions[i].z, 0, 0, 1, 0, 0, 1, 1, 1, 1};
        if (i < normals.size()) v.nx = normals[i].x, v.ny = normals[i].y, v.nz = normals[i].z;
        if (i < uvs.size()) v.u = uvs[i].x, v.v = uvs[i].y;
        if (i < colors.size()) v.r = colors[i].r, v.g = colors[i].g, v.b = colors[i].b, v.a = colors[i].a;
    }
    std::vector<std::uint32_t> indices;
    b.parts.clear();
    for (int s = 0; s < mesh->subMeshCount(); ++s) {
        MeshBuffers::Part part;
        switch (mesh->GetTopology(s)) {
            case MeshTopology::Lines: part.mode = GL_LINES; break;
            case MeshTopology::LineStrip: part.mode = GL_LINE_STRIP; break;
            case MeshTopology::Points: part.mode = GL_POINTS; break;
            // Quads land here too, since core OpenGL has no quad mode and they are split into
            // triangles below.
            default: part.mode = GL_TRIANGLES; break;
        }
        const std::vector<int> idx = mesh->GetIndices(s);
        // All submeshes share one index buffer, and first counts indices, not bytes. A triangle
        // submesh of 6 indices followed by one quad gives parts (first 0, count 6) and (first 6,
        // count 6).
        part.first = static_cast<GLsizei>(indices.size());
        if (mesh->GetTopology(s) == MeshTopology::Quads) {
            // Each quad 0 1 2 3 becomes triangles 0 1 2 and 0 2 3. The q + 3 test drops an
            // incomplete tail: 10 indices give two quads, hence 12 indices, and the last two are
            // ignored.
            for (std::size_t q = 0; q + 3 < idx.size(); q += 4)
                for (std::size_t k : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(static_cast<std::uint32_t>(idx[q + k]));
        } else {
            for (int i : idx) indices.push_back(static_cast<std::uint32_t>(i));
        }
        part.count = static_cast<GLsizei>(indices.size()) - part.first;
        b.parts.push_back(part);
    }
    // Has to come before the index upload, because GL_ELEMENT_ARRAY_BUFFER means the buffer
    // recorded in the bound vertex array.
    glBindVertexArray(b.vao);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STATIC_DRAW);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indices.size() * sizeof(std::uint32_t)),
                 indices.data(), GL_STATIC_DRAW);
    // Tangents then uv2, each a block of its own; a channel the mesh lacks reads the attribute's
    // constant (0, 0, 0, 1).
    const auto& tangents = mesh->tangents();
    const auto& uv2 = mesh->GetUVs(1);
    // These channels are copied whole, so they count only when there is exactly one value per
    // vertex.
    const bool hasTangents = tangents.size() == positions.size(), hasUV2 = uv2.size() == positions.size();
    const std::size_t tangentBytes = hasTangents ? positions.size() * 4 * sizeof(float) : 0;
    const std::size_t uv2Bytes = hasUV2 ? positions.size() * 2 * sizeof(float) : 0;
    glBindBuffer(GL_ARRAY_BUFFER, b.extra);
    // Reserves room for both blocks, which the calls below fill. With 10 vertices and both
    // channels the tangents take 160 bytes and uv2 another 80, starting at offset 160; without
    // tangents uv2 starts at 0.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(tangentBytes + uv2Bytes), nullptr, GL_STATIC_DRAW);
    if (hasTangents) {
        // The vector is uploaded as raw memory, so its elements must be four floats without
        // padding.
        static_assert(sizeof(Vector4) == 4 * sizeof(float));
        glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(tangentBytes), tangents.data());
        glEnableVertexAttribArray(4);
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, 0, nullptr);
    } else {
        // An earlier version of the mesh may have had tangents; left enabled, the attribute would
        // read data that is no longer in the buffer.
        glDisableVertexAttribArray(4);
    }
    if (hasUV2) {
        static_assert(sizeof(Vector2) == 2 * sizeof(float));
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(tangentBytes), static_cast<GLsizeiptr>(uv2Bytes), uv2.data());
        glEnableVertexAttribArray(5);
        glVertexAttribPointer(5, 2, GL_FLOAT, GL_FALSE, 0, reinterpret_cast<void*>(tangentBytes));
    } else {
        glDisableVertexAttribArray(5);
    }
    glBindVertexArray(0);
    return &b;
}

// Draws vertices that live for one call, using whatever program and target are bound. The vertex
// array remembers the buffer, not its storage, so replacing the contents each time needs no new
// layout.
void GLDevice::DrawStream(const std::vector<Vertex>& vertices, GLenum mode) {
    if (vertices.empty()) return;
    glBindVertexArray(streamVao_);
    glBindBuffer(GL_ARRAY_BUFFER, streamVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    glDrawArrays(mode, 0, static_cast<GLsizei>(vertices.size()));
    glBindVertexArray(0);
}

// The device keeps one glyph texture and refills it only when the atlas reports a change. It has a
// single channel, so a shader finds the glyph's value in red; green and blue sample as 0 and alpha
// as 1.
GLuint GLDevice::GlyphTexture(GlyphAtlas& atlas) {
    if (!glyphs_) {
        glGenTextures(1, &glyphs_);
        glBindTexture(GL_TEXTURE_2D, glyphs_);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, glyphs_);
    if (atlas.TakeChanged()) {
        // Rows are packed one byte per pixel; GL's default alignment of 4 would expect padding
        // after rows whose length is not a multiple of 4.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::kSize, GlyphAtlas::kSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.pixels().data());
    }
    return glyphs_;
}

// Reads floats, so values above 1 in a half-float target come back unclipped. Rows run from the
// bottom, and a 2 by 3 block takes 24 floats for 6 colours. Width and height must not be negative,
// as they are cast to an unsigned size. The target stays bound for later drawing.
void GLDevice::Read(Target& target, int x, int y, int width, int height, std::vector<Color>& out) {
    std::vector<float> rgba(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    glBindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_FLOAT, rgba.data());
    out.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = Color(rgba[i * 4 + 0], rgba[i * 4 + 1], rgba[i * 4 + 2], rgba[i * 4 + 3]);
}

void GLDevice::release(Target& t) {
    if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (t.color) glDeleteTextures(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    // Clearing the names makes a second release harmless and tells ensureTarget to build anew.
    t = Target();
}

void GLDevice::release(MeshBuffers& b) {
    if (b.vao) glDeleteVertexArrays(1, &b.vao);
    if (b.vbo) glDeleteBuffers(1, &b.vbo);
    if (b.ibo) glDeleteBuffers(1, &b.ibo);
    if (b.extra) glDeleteBuffers(1, &b.extra);
    b = MeshBuffers();
}

// Without all, only entries whose engine object is gone are freed. Programs and the built-in
// textures are left alone either way.
void GLDevice::Sweep(bool all) {
    auto sweep = [all](auto& entries, auto release) {
        for (auto it = entries.begin(); it != entries.end();)
            if (all || !it->second.owner) {
                release(it->second);
                // erase returns the next entry, so the loop advances only in the other branch.
                it = entries.erase(it);
            } else {
                ++it;
            }
    };
    sweep(textures_, [](TextureEntry& e) { glDeleteTextures(1, &e.texture); });
    sweep(targets_, [](TargetEntry& e) { release(e.target); });
    sweep(meshes_, [](MeshEntry& e) { release(e.buffers); });
    if (all) {
        // Scratch targets belong to no engine object, so nothing marks them as orphaned and they
        // last until a full sweep.
        for (auto& [key, target] : scratch_) release(target);
        scratch_.clear();
    }
}

}  // namespace engine::gl
