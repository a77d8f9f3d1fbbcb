/*
 * Draws frost, vignette and desaturation over the camera image, each as a single shader pass
 * weighted by Intensity. Constructing an effect registers all three shaders once; the first
 * rendered frame then creates the material, and each frame copies the current Intensity into it
 * before the blit. Each instance owns its material and destroys it with itself.
 */
#include "shell/rules/ScreenEffects.h"

#include <mutex>
#include <string>

#include "engine/render/Graphics.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GLShaderTable.h"
#include "shell/rules/RuleNames.h"

namespace game {

using namespace engine;

namespace {

// Frost: white over the frame, weighted by the distance from the centre, so the centre stays
// clear at every intensity below 1.
constexpr const char* kFrostPass =
    "uniform float _Intensity;\n"
    "void main() {\n"
    "    vec4 c = texture(_MainTex, uv);\n"
    "    float edge = smoothstep(0.35, 0.7, length(uv - vec2(0.5)));\n"
    "    float f = clamp(_Intensity * 2.0 * edge, 0.0, 1.0);\n"
    "    fragColor = vec4(mix(c.rgb, vec3(0.85, 0.93, 1.0), f), c.a);\n"
    "}\n";

// Distance is measured in texture coordinates, so on a wide screen the shape is an ellipse. At
// intensity 1 the middle of each side (distance 0.5) keeps half its colour, and the corners (about
// 0.71) keep roughly 2 percent.
constexpr const char* kVignettePass =
    "uniform float _Intensity;\n"
    "void main() {\n"
    "    vec4 c = texture(_MainTex, uv);\n"
    "    float edge = smoothstep(0.25, 0.75, length(uv - vec2(0.5)));\n"
    "    fragColor = vec4(c.rgb * (1.0 - clamp(_Intensity, 0.0, 1.0) * edge), c.a);\n"
    "}\n";

// The three weights add up to 1, so a grey keeps its brightness before the cool tint: at intensity
// 1, grey 0.5 becomes (0.4, 0.45, 0.55).
constexpr const char* kDesaturationPass =
    "uniform float _Intensity;\n"
    "void main() {\n"
    "    vec4 c = texture(_MainTex, uv);\n"
    "    float y = dot(c.rgb, vec3(0.299, 0.587, 0.114));\n"
    "    fragColor = vec4(mix(c.rgb, y * vec3(0.8, 0.9, 1.1), clamp(_Intensity, 0.0, 1.0)), c.a);\n"
    "}\n";

// The definition and the GL pass must be registered under the same name, and the property must
// match the uniform _Intensity in the pass text.
void DefineEffect(std::string_view name, const char* pass) {
    ShaderDefinition d;
    d.name = std::string(name);
    d.properties = {{"_MainTex", ShaderPropertyType::Texture, 0.0f, {}},
                    {std::string(rule_names::IntensityProperty), ShaderPropertyType::Range, 1.0f, {}}};
    d.passCount = 1;
    Shader::Define(std::move(d));
    gl::GLShaderTable::RegisterBlit(std::string(name), {pass});
}

}  // namespace

void IntensityEffect::EnsureShaders() {
    static std::once_flag once;
    std::call_once(once, [] {
        DefineEffect(rule_names::FrostShader, kFrostPass);
        DefineEffect(rule_names::VignetteShader, kVignettePass);
        DefineEffect(rule_names::DesaturationShader, kDesaturationPass);
    });
}

void IntensityEffect::Describe(reflection::ClassBuilder<IntensityEffect, MonoBehaviour>& c) {
    c.field("Intensity", &IntensityEffect::Intensity);
}

// Registers the shaders before any instance can look one up. The copy constructor can skip this,
// since the instance it copies came from here.
IntensityEffect::IntensityEffect(std::string_view shaderName) : shaderName_(shaderName) { EnsureShaders(); }

// A copy makes its own material when it first draws.
IntensityEffect::IntensityEffect(const IntensityEffect& other)
    : MonoBehaviour(other), Intensity(other.Intensity), shaderName_(other.shaderName_) {}

void IntensityEffect::OnRenderImage(RenderTexture* source, RenderTexture* destination) {
    // Created on first draw, so an effect that never renders has no material.
    if (!material_) {
        material_ = Material::Create(Shader::Find(shaderName_));
        material_->setHideFlags(HideFlags::DontSave);
    }
    material_->SetFloat(rule_names::IntensityProperty, Intensity);
    Graphics::Blit(source, destination, material_.get(), 0);
}

void IntensityEffect::OnDestroy() {
    // The material is marked DontSave and belongs to this instance alone, so it is released here.
    // It is null when nothing was drawn.
    if (Material* m = material_.get()) Object::Destroy(m);
}

FrostEffect::FrostEffect() : IntensityEffect(rule_names::FrostShader) {}
VignetteEffect::VignetteEffect() : IntensityEffect(rule_names::VignetteShader) {}
DesaturationEffect::DesaturationEffect() : IntensityEffect(rule_names::DesaturationShader) {}

}  // namespace game
