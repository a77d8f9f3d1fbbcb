#pragma once
// Two material components: a render queue offset on an object's shared material (or its
// projector's material), undone when the component goes; and a swapper between alternative
// material arrays of one renderer that can bring back the renderer's materials from start.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace game {

class RenderQueueOffset : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RenderQueueOffset, engine::MonoBehaviour>& c);
    // The operation an object without a renderer is given, shortly after start.
    static constexpr const char* kDelayedOperation = "ApplyToProjector";
    static constexpr float kProjectorDelay = 0.1f;

    void Start() override;
    void OnDestroy() override;
    void ApplyToProjector();

    int queueOffset = 1;
    engine::Ref<engine::Renderer> targetRenderer;
};

// One alternative: its own copy of a material array.
struct MaterialSet {
    MaterialSet() = default;
    explicit MaterialSet(const std::vector<engine::Material*>& from);
    std::vector<engine::Material*> materials() const;

    std::vector<engine::Ref<engine::Material>> entries;
};

class MaterialSetSwapper : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<MaterialSetSwapper, engine::MonoBehaviour>& c);
    void Start() override;
    // An index outside materialSets is an error in the log and changes nothing.
    void ApplyMaterialSet(int index);
    void RestoreInitialMaterials();

    std::vector<MaterialSet> materialSets;
    engine::Ref<engine::Renderer> targetRenderer;
    MaterialSet initialMaterials;
};

}  // namespace game
