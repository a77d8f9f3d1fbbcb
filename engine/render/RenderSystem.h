#pragma once
// Internal to the rendering side of the stand-in: joins the main loop the first time anything of
// it is used, and gathers the per-run state that the reset clears.

#include <vector>

#include "engine/core/Ref.h"

namespace engine {
class Camera;
class Renderer;
class Light;
class TrailRenderer;
class LODGroup;
}  // namespace engine

namespace engine::detail {

// Registers the render step, the end-of-frame bookkeeping and the reset once per process.
void EnsureRenderHooks();

// Live components the render step walks, in the order they were enabled.
struct RenderRegistry {
    std::vector<Ref<Camera>> cameras;
    std::vector<Ref<Renderer>> renderers;
    std::vector<Ref<TrailRenderer>> trails;
    std::vector<Ref<Light>> lights;
    std::vector<Ref<LODGroup>> lodGroups;
};
RenderRegistry& renderRegistry();

// Resets of the pieces of rendering state, called by the render system's reset in this order.
void ResetShaders();
void ResetGraphics();
void ResetRenderTextures();
void ResetRenderSettings();

// Called by the frame: temporaries left unused in the pool for a while are freed.
void AgeRenderTexturePool();

}  // namespace engine::detail
