#pragma once
// GLCubeTargets: the device side of cube render textures, kept by instance id: one cube-map
// colour texture, one depth buffer and a framebuffer per face, sized as the texture. Entries
// whose texture is gone are dropped at each sweep.

#include <array>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/render/gl/GLDevice.h"

namespace engine {
class RenderTexture;
}

namespace engine::gl {

class GLCubeTargets {
public:
    GLCubeTargets() = default;
    ~GLCubeTargets();
    GLCubeTargets(const GLCubeTargets&) = delete;
    GLCubeTargets& operator=(const GLCubeTargets&) = delete;

    // The framebuffer of one face (0..5: +x, -x, +y, -y, +z, -z), made or resized on use; its
    // colour is the cube-map texture.
    Target& Face(RenderTexture& cube, int face);
    // Drops entries of textures that are gone, or everything.
    void Sweep(bool all);

private:
    struct Entry {
        Ref<Object> owner;
        unsigned cube = 0, depth = 0;
        int size = 0;
        std::array<Target, 6> faces{};
    };
    static void release(Entry& entry);
    std::unordered_map<int, Entry> entries_;
};

}  // namespace engine::gl
