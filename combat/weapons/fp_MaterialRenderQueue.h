#pragma once
// Puts the materials of the object's renderer into given render queues, once, when it wakes.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"

namespace fp {

class fp_MaterialRenderQueue : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<fp_MaterialRenderQueue, engine::MonoBehaviour>& c);
    void Awake() override;
    std::vector<int> RenderQueues{3000};
};

}  // namespace fp
