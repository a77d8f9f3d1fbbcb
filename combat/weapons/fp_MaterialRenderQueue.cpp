/*
 * Pairs materials and queues by index on waking, leaving an object without a renderer alone.
 */
#include "combat/weapons/fp_MaterialRenderQueue.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace fp {

void fp_MaterialRenderQueue::Describe(engine::reflection::ClassBuilder<fp_MaterialRenderQueue, engine::MonoBehaviour>& c) {
    c.field("RenderQueues", &fp_MaterialRenderQueue::RenderQueues);
}

void fp_MaterialRenderQueue::Awake() {
    engine::Renderer* renderer = GetComponent<engine::Renderer>();
    if (!renderer) return;
    std::vector<engine::Material*> materials = renderer->materials();
    // Stops at the shorter list, so surplus materials keep their queue; a null material is skipped
    // but still uses up its index.
    for (std::size_t i = 0; i < materials.size() && i < RenderQueues.size(); ++i)
        if (materials[i]) materials[i]->setRenderQueue(RenderQueues[i]);
}

}  // namespace fp
