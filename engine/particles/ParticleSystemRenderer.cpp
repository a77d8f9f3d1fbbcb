/*
 * Answers the renderer's bounds and geometry queries from the object's ParticleSystem, looked up
 * on each call so that no pointer to it is kept.
 */
#include "engine/particles/ParticleSystemRenderer.h"

#include "engine/core/GameObject.h"
#include "engine/particles/ParticleSystem.h"

namespace engine {

Bounds ParticleSystemRenderer::bounds() const {
    const ParticleSystem* ps = GetComponent<ParticleSystem>();
    // An object without a ParticleSystem gets the base class's bounds.
    return ps ? ps->particleBounds() : Renderer::bounds();
}

bool ParticleSystemRenderer::hasGeometry() const {
    const ParticleSystem* ps = GetComponent<ParticleSystem>();
    return ps && ps->particleCount() > 0 && renderMode_ != ParticleSystemRenderMode::None;
}

}  // namespace engine
