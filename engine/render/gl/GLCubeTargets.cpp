/*
 * Creates cube-map storage on the first request for a face and hands out one Target per face. Face
 * looks the entry up by instance id, reuses it while the size matches, and otherwise frees it and
 * builds all six faces at once. Sweep and the destructor free entries through release, so they
 * need a current GL context just as Face does.
 */
#include "engine/render/gl/GLCubeTargets.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/render/RenderTexture.h"

namespace engine::gl {

GLCubeTargets::~GLCubeTargets() { Sweep(true); }

// The color and depth of each Target only repeat the entry's cube and depth names, so the faces
// give up their framebuffers alone and the shared objects are deleted once.
void GLCubeTargets::release(Entry& e) {
    for (Target& t : e.faces)
        if (t.framebuffer) glDeleteFramebuffers(1, &t.framebuffer);
    if (e.cube) glDeleteTextures(1, &e.cube);
    if (e.depth) glDeleteRenderbuffers(1, &e.depth);
    e = Entry();
}

Target& GLCubeTargets::Face(RenderTexture& texture, int face) {
    face = std::clamp(face, 0, 5);
    Entry& e = entries_[texture.GetInstanceID()];
    e.owner = Ref<Object>(&texture);
    const int size = std::max(texture.width(), 1);
    if (e.cube && e.size == size) return e.faces[static_cast<std::size_t>(face)];
    release(e);
    // release has just reset the whole entry, owner included; without this second assignment the
    // next Sweep would take the new cube for an orphan.
    e.owner = Ref<Object>(&texture);
    e.size = size;
    glGenTextures(1, &e.cube);
    glBindTexture(GL_TEXTURE_CUBE_MAP, e.cube);
    for (int f = 0; f < 6; ++f)
        glTexImage2D(GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(f), 0, GL_RGBA8, size, size, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, nullptr);
    // Only level 0 exists, and GL's default minifying filter expects mipmaps, which would leave
    // the cube map incomplete.
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_CUBE_MAP, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glGenRenderbuffers(1, &e.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, e.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size, size);
    // The faces are drawn one after another, so they share the depth buffer.
    for (int f = 0; f < 6; ++f) {
        Target& t = e.faces[static_cast<std::size_t>(f)];
        t.color = e.cube;
        t.depth = e.depth;
        t.width = t.height = size;
        glGenFramebuffers(1, &t.framebuffer);
        glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + static_cast<GLenum>(f),
                               e.cube, 0);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, e.depth);
        // Storage allocated without data has undefined contents, so each face starts as opaque
        // black.
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    return e.faces[static_cast<std::size_t>(face)];
}

void GLCubeTargets::Sweep(bool all) {
    for (auto it = entries_.begin(); it != entries_.end();)
        if (all || !it->second.owner) {
            release(it->second);
            it = entries_.erase(it);
        } else {
            ++it;
        }
}

}  // namespace engine::gl
