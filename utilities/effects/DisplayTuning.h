#pragma once
// Components that adapt a scene to the device or report on it: a frame-rate text on a fixed
// half-second grid, a one-time swap of listed shaders for cheaper ones through material copies,
// and shadows that stretch and soften as the camera climbs.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Light;
class Shader;
class Text;
}  // namespace engine

namespace utilities {

class FrameRateLabel : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FrameRateLabel, engine::MonoBehaviour>& c);
    static constexpr float kPeriod = 0.5f;
    void Start() override;
    void Update() override;

    int frames = 0;
    float periodEnd = 0.0f;
    int frameRate = 0;

private:
    engine::Ref<engine::Text> text_;
};

struct ShaderReplacement {
    engine::Ref<engine::Shader> find;
    engine::Ref<engine::Shader> replacement;
};

struct ShaderReplacementList {
    std::vector<ShaderReplacement> items;
};

class MobileShaderReplacer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<MobileShaderReplacer, engine::MonoBehaviour>& c);
    void Start() override;
    ShaderReplacementList replacements;

    // What the last pass did.
    int materialsReplaced() const noexcept { return materialsReplaced_; }
    int slotsReplaced() const noexcept { return slotsReplaced_; }

private:
    int materialsReplaced_ = 0;
    int slotsReplaced_ = 0;
};

class AltitudeShadowTuner : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AltitudeShadowTuner, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;

    engine::Ref<engine::Light> sunLight;
    float minHeight = 10.0f;
    float minShadowDistance = 80.0f;
    float minShadowBias = 1.0f;
    float maxHeight = 1000.0f;
    float maxShadowDistance = 10000.0f;
    float maxShadowBias = 0.1f;
    float adaptTime = 1.0f;

    float smoothedHeight() const noexcept { return smoothedHeight_; }

private:
    float smoothedHeight_ = 0.0f;
    float velocity_ = 0.0f;
    float startStrength_ = 1.0f;
};

}  // namespace utilities
