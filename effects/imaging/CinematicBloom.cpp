/*
 * Applies a bloom to the camera image as a component whose variants supply their own defaults,
 * shader name and menu text. OnEnable tests the device and switches the component off if it cannot
 * run; OnRenderImage then translates the settings into a BloomInput and hands the work to the
 * shared chain. Shader and material are looked up lazily and kept.
 */
#include "effects/imaging/CinematicBloom.h"

#include "effects/imaging/ImagingShaders.h"
#include "effects/imaging/ImagingTexts.h"
#include "engine/device/Application.h"
#include "engine/render/Graphics.h"
#include "engine/math/Mathf.h"

namespace effects {

using namespace engine;

namespace {
// Leaves dirtTexture null, so defaults built here bloom without lens dirt even though a dirt
// intensity is set.
CinematicBloom::Settings Make(float threshold, float knee, float radius, float intensity, bool hq, bool antiFlicker) {
    CinematicBloom::Settings s;
    s.threshold = threshold, s.softKnee = knee, s.radius = radius, s.intensity = intensity;
    s.highQuality = hq, s.antiFlicker = antiFlicker, s.dirtIntensity = 2.5f;
    return s;
}
}  // namespace

// A negative threshold counts as 0 before the conversion. The setter converts the other way,
// because the stored field stays in gamma space.
float CinematicBloom::Settings::thresholdInLinear() const { return Mathf::GammaToLinearSpace(thresholdInGamma()); }
void CinematicBloom::Settings::setThresholdInLinear(float value) { threshold = Mathf::LinearToGammaSpace(value); }

const CinematicBloom::Style& Bloom::StyleOf() {
    static const Style s{"Image Effects/Cinematic/Bloom", ImagingTexts::BloomShader, Make(0.9f, 0.5f, 2.0f, 0.7f, true, false)};
    return s;
}
const CinematicBloom::Style& Quil4_Bloom::StyleOf() {
    static const Style s{"Image Effects/Cinematic/Quil4_Bloom", ImagingTexts::Quil4BloomShader,
                         Make(1.1f, 0.1f, 7.0f, 0.5f, true, true)};
    return s;
}
const CinematicBloom::Style& Sorv_Bloom::StyleOf() {
    static const Style s{"Image Effects/Cinematic/Sorv_Bloom", ImagingTexts::SorvBloomShader,
                         Make(1.1f, 0.1f, 7.0f, 0.5f, true, true)};
    return s;
}

// The defaults are copied into settings, so editing one component does not change the Style its
// siblings share.
CinematicBloom::CinematicBloom(const Style& style) : settings(style.defaults), style_(style) { ImagingShaders::Ensure(); }

Shader* CinematicBloom::GetShader() {
    // A shader assigned from outside is kept; the name is searched for only while the field is
    // null.
    if (!shader) shader = Ref<Shader>(Shader::Find(style_.shaderName));
    return shader.get();
}

Material* CinematicBloom::GetMaterial() {
    // The material is built from the shader found at that moment, so a shader assigned later takes
    // effect once OnDisable has dropped this material.
    if (!material_) material_ = Ref<Material>(ImageEffectSupport::CreateMaterial(GetShader()));
    return material_.get();
}

void CinematicBloom::Awake() { ImagingShaders::Ensure(); }

void CinematicBloom::OnEnable() {
    // Asks for depth texture support but not for half-float, so a device without HDR formats can
    // still run the effect.
    if (!ImageEffectSupport::CheckSupport(GetShader(), true, false, this)) setEnabled(false);
}

void CinematicBloom::OnDisable() {
    if (Material* m = material_.get()) Object::DestroyImmediate(m);
    material_ = Ref<Material>();
}

void CinematicBloom::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    Material* m = GetMaterial();
    if (!m || !source) {
        // Without a material the image is passed through unchanged, otherwise the destination
        // would receive nothing from this effect.
        Graphics::Blit(source, destination);
        return;
    }
    // finalCombinesSource keeps its default of true, so the final pass receives the source image
    // along with the bloom.
    BloomInput in;
    in.effect = this;
    in.thresholdLinear = settings.thresholdInLinear();
    in.softKnee = settings.softKnee;
    in.radius = settings.radius;
    in.intensity = settings.intensity;
    in.highQuality = settings.highQuality;
    in.antiFlicker = settings.antiFlicker;
    in.dirtTexture = settings.dirtTexture.get();
    in.dirtIntensity = settings.dirtIntensity;
    const RenderTextureFormat format =
        Application::isMobilePlatform() ? RenderTextureFormat::Default : RenderTextureFormat::DefaultHDR;
    chain_.Render(*m, *source, destination, in, format);
}

}  // namespace effects
