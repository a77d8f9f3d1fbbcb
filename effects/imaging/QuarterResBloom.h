#pragma once
// A small bloom: threshold into a quarter-size texture, blur down and back up, add it over the frame.

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Material.h"

namespace effects {

class QuarterResBloom final : public engine::MonoBehaviour {
public:
    QuarterResBloom();
    float threshold = 0.25f;
    float intensity = 1.0f;
    float blurSpread = 1.0f;
    int iterations = 2;
    engine::Ref<engine::Material> material;  // on the quarter-size bloom shader

    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

private:
    bool warnedSize_ = false;
};

}  // namespace effects
