/*
 * Changes what a renderer draws with, by shifting a shared material's render queue or by replacing
 * the whole material array. The queue offset goes on in Start when the object has a renderer, and
 * otherwise through a delayed call to the projector's material; targetRenderer then tells
 * OnDestroy whether there is a renderer material to reset. The swapper records the renderer's
 * shared materials in Start and returns to that record on request.
 */
#include "shell/scene/MaterialScripts.h"

#include <string>

#include "engine/log/Debug.h"
#include "engine/render/Projector.h"

namespace game {

using namespace engine;

void RenderQueueOffset::Describe(reflection::ClassBuilder<RenderQueueOffset, MonoBehaviour>& c) {
    c.field("queueOffset", &RenderQueueOffset::queueOffset);
    c.field("targetRenderer", &RenderQueueOffset::targetRenderer);
    // Invoke asks for this method by name, so the string has to stay equal to kDelayedOperation.
    c.method("ApplyToProjector", &RenderQueueOffset::ApplyToProjector);
}

void RenderQueueOffset::Start() {
    targetRenderer = GetComponent<Renderer>();
    if (!targetRenderer) {
        Invoke(kDelayedOperation, kProjectorDelay);
        return;
    }
    // On the shared material: every object using it sees the change, and offsets add up.
    Ref<Material> material = targetRenderer->sharedMaterial();
    // With a queue of 2000 and an offset of 1, the first object makes it 2001 and a second one
    // sharing the material makes it 2002.
    material->setRenderQueue(material->renderQueue() + queueOffset);
}

void RenderQueueOffset::ApplyToProjector() {
    Ref<Projector> projector = GetComponent<Projector>();
    Ref<Material> material = projector->material();
    material->setRenderQueue(material->renderQueue() + queueOffset);
}

void RenderQueueOffset::OnDestroy() {
    if (!targetRenderer) return;
    // -1 is the shader's own queue again.
    if (Material* material = targetRenderer->sharedMaterial()) material->setRenderQueue(-1);
}

// Order and length are kept, so each material returns to its own slot when materials() hands the
// array back.
MaterialSet::MaterialSet(const std::vector<Material*>& from) : entries(from.begin(), from.end()) {}

std::vector<Material*> MaterialSet::materials() const {
    std::vector<Material*> out;
    out.reserve(entries.size());
    for (const Ref<Material>& m : entries) out.push_back(m.get());
    return out;
}

void MaterialSetSwapper::Describe(reflection::ClassBuilder<MaterialSetSwapper, MonoBehaviour>& c) {
    c.field("targetRenderer", &MaterialSetSwapper::targetRenderer);
    c.method("ApplyMaterialSet", &MaterialSetSwapper::ApplyMaterialSet);
    c.method("RestoreInitialMaterials", &MaterialSetSwapper::RestoreInitialMaterials);
}

// targetRenderer has to be assigned before Start, which does not look it up.
void MaterialSetSwapper::Start() { initialMaterials = MaterialSet(targetRenderer->sharedMaterials()); }

void MaterialSetSwapper::ApplyMaterialSet(int index) {
    // Testing for negatives as int keeps the cast below from turning -1 into a huge index.
    if (index < 0 || index >= static_cast<int>(materialSets.size())) {
        Debug::LogError("MaterialSetSwapper.ApplyMaterialSet: index " + std::to_string(index) +
                            " is outside the " + std::to_string(materialSets.size()) + " material sets",
                        this);
        return;
    }
    targetRenderer->setMaterials(materialSets[static_cast<std::size_t>(index)].materials());
}

void MaterialSetSwapper::RestoreInitialMaterials() { targetRenderer->setMaterials(initialMaterials.materials()); }

}  // namespace game
