#pragma once
// Removes fragments of a late generation some seconds after they appear, optionally only at a
// moment when no camera sees them. Its clock runs only while the generation is high enough.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Renderer.h"

namespace meshtools {

class MeshFracture;

class FragmentExpiry : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FragmentExpiry, engine::MonoBehaviour>& c);

    FragmentExpiry() = default;
    FragmentExpiry(const FragmentExpiry& other);

    int minGeneration = 3;
    float delay = 5.0f;
    bool onlyWhenInvisible = true;

    void Start() override;
    void Update() override;

    float elapsed() const noexcept { return elapsed_; }

private:
    float elapsed_ = 0.0f;
    engine::Ref<MeshFracture> fracture_;
    engine::Ref<engine::Renderer> renderer_;
};

}  // namespace meshtools
