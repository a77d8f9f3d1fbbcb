#pragma once
// The cinematic bloom camera effect: pixels above a threshold spill a soft veil of light, with
// optional lens dirt. Bloom, Quil4_Bloom and Sorv_Bloom are one component with their own
// defaults, shader name and menu text (BloomStyle).

#include <string_view>

#include "effects/imaging/BloomChain.h"
#include "effects/imaging/ImageEffectSupport.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"

namespace effects {

class CinematicBloom : public engine::MonoBehaviour {
public:
    struct Settings {
        float threshold = 0.9f;  // gamma space
        float softKnee = 0.5f;
        float radius = 2.0f;
        float intensity = 0.7f;
        bool highQuality = true;
        bool antiFlicker = false;
        engine::Ref<engine::Texture> dirtTexture;
        float dirtIntensity = 2.5f;

        float thresholdInGamma() const { return threshold > 0.0f ? threshold : 0.0f; }
        void setThresholdInGamma(float value) { threshold = value; }
        float thresholdInLinear() const;
        void setThresholdInLinear(float value);
    };
    struct Style {
        std::string_view menuText;
        std::string_view shaderName;
        Settings defaults;
    };
    static constexpr MinValueAttribute DirtIntensityMin{0.0f};
    static constexpr std::string_view ThresholdTooltip = "Filters out pixels under this level of brightness.";

    explicit CinematicBloom(const Style& style);

    Settings settings;
    engine::Ref<engine::Shader> shader;  // found by the style's name while null

    const Style& style() const noexcept { return style_; }
    engine::Shader* GetShader();
    engine::Material* GetMaterial();
    engine::Material* material() const noexcept { return material_.get(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnRenderImage(engine::RenderTexture* source, engine::RenderTexture* destination) override;

private:
    const Style& style_;
    engine::Ref<engine::Material> material_;
    BloomChain chain_;
};

class Bloom final : public CinematicBloom {
public:
    static const Style& StyleOf();
    static Settings Defaults() { return StyleOf().defaults; }
    Bloom() : CinematicBloom(StyleOf()) {}
};

class Quil4_Bloom final : public CinematicBloom {
public:
    static const Style& StyleOf();
    static Settings Defaults() { return StyleOf().defaults; }
    Quil4_Bloom() : CinematicBloom(StyleOf()) {}
};

class Sorv_Bloom final : public CinematicBloom {
public:
    static const Style& StyleOf();
    static Settings Defaults() { return StyleOf().defaults; }
    Sorv_Bloom() : CinematicBloom(StyleOf()) {}
};

}  // namespace effects
