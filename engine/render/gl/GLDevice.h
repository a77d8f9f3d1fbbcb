#pragma once
// GLDevice: the GPU side of the recorded objects, kept by instance id: textures uploaded when
// their pixels change, render targets (colour texture, depth buffer, framebuffer) sized as their
// RenderTexture, meshes uploaded when their data changes (with their tangents and second uv
// channel as streams of their own), programs compiled once, and a
// streaming buffer for geometry built each frame. The screen is a framebuffer of Screen's size.
// Entries whose object is gone are dropped every few frames and at every reset.

#include <epoxy/gl.h>

#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {
class Mesh;
class Object;
class RenderTexture;
class Texture;
}  // namespace engine

namespace engine::gl {

class GlyphAtlas;

struct Vertex {
    float x, y, z;
    float nx, ny, nz;
    float u, v;
    float r, g, b, a;
};

struct Target {
    GLuint framebuffer = 0;
    GLuint color = 0;
    GLuint depth = 0;
    int width = 0;
    int height = 0;
};

struct MeshBuffers {
    struct Part {
        GLenum mode = GL_TRIANGLES;
        GLsizei first = 0;  // in indices
        GLsizei count = 0;
    };
    GLuint vao = 0, vbo = 0, ibo = 0;
    GLuint extra = 0;  // tangents (location 4) and the second uv channel (location 5), when the mesh has them
    unsigned version = 0;
    std::vector<Part> parts;  // one per sub-mesh
};

class GLDevice {
public:
    GLDevice();
    ~GLDevice();
    GLDevice(const GLDevice&) = delete;
    GLDevice& operator=(const GLDevice&) = delete;

    // A linked program, compiled once per key; 0 with the log in `error` when it does not build.
    GLuint Program(const std::string& key, const char* vertex, const char* fragment, std::string& error);

    // The texture to sample: a Texture2D's pixels, a RenderTexture's colour, or white for null.
    GLuint TextureOf(Texture* texture);
    GLuint whiteTexture() const noexcept { return white_; }
    // A white disc fading to transparent at its rim.
    GLuint particleTexture();
    // The render texture's target (null: the screen), made or resized on use.
    Target& TargetOf(RenderTexture* texture);
    void Bind(Target& target);
    // A target of the backend's own (not a render texture's), kept by key; half floats when asked.
    Target& ScratchTarget(int key, int width, int height, bool halfFloat);
    MeshBuffers* MeshOf(Mesh* mesh);
    // Draws vertices from the streaming buffer with the bound program.
    void DrawStream(const std::vector<Vertex>& vertices, GLenum mode);
    // The glyph atlas as a texture, uploaded when it changed.
    GLuint GlyphTexture(GlyphAtlas& atlas);

    // Pixels of a block of a target, bottom row first.
    void Read(Target& target, int x, int y, int width, int height, std::vector<Color>& out);

    // Drops entries of objects that are gone (every call) or everything (all).
    void Sweep(bool all);

private:
    struct TextureEntry {
        Ref<Object> owner;
        GLuint texture = 0;
        unsigned version = 0;
    };
    struct TargetEntry {
        Ref<Object> owner;
        Target target;
    };
    struct MeshEntry {
        Ref<Object> owner;
        MeshBuffers buffers;
    };
    static void release(Target& target);
    static void release(MeshBuffers& buffers);
    void ensureTarget(Target& target, int width, int height);

    std::unordered_map<int, TextureEntry> textures_;
    std::unordered_map<int, TargetEntry> targets_;
    std::unordered_map<int, MeshEntry> meshes_;
    std::unordered_map<int, Target> scratch_;
    std::map<std::string, GLuint> programs_;
    Target screen_;
    GLuint white_ = 0;
    GLuint particle_ = 0;
    GLuint streamVao_ = 0, streamVbo_ = 0;
    GLuint glyphs_ = 0;
};

}  // namespace engine::gl
