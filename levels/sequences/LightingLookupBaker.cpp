/*
 * Bakes a small lighting model into a texture and gives it, with its shader, to the materials of a
 * group of renderers. A bake collects the renderers, then goes through BakeSized, which fills the
 * texels from LookupColor and ends in ApplyToMaterials; that method only reads the renderers list,
 * so collecting comes first. While lookupTexture and generatedTexture name the same texture, a
 * bake counts it as made here and may refill or destroy it.
 */
#include "levels/sequences/LightingLookupBaker.h"

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/math/Mathf.h"
#include "engine/render/Material.h"
#include "engine/render/gl/GLShaderTable.h"
#include "levels/LevelNames.h"

namespace game {

using engine::Color;
using engine::Mathf;
namespace names = level_names;

namespace {

float Clamp01(float t) { return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t); }

// 0 over an empty range, where the division would give nothing meaningful.
float InverseLerp(float a, float b, float x) { return a == b ? 0.0f : Clamp01((x - a) / (b - a)); }

float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }

}  // namespace

void LightingLookupBaker::Describe(engine::reflection::ClassBuilder<LightingLookupBaker, engine::MonoBehaviour>& c) {
    using C = LightingLookupBaker;
    c.field("intensity", &C::intensity);
    c.field("renderers", &C::renderers);
    c.field("lookupShader", &C::lookupShader);
    c.field("diffuseLevel", &C::diffuseLevel);
    c.field("litColor", &C::litColor);
    c.field("midColor", &C::midColor);
    c.field("shadowColor", &C::shadowColor);
    c.field("midBand", &C::midBand);
    c.field("diffuseFalloff", &C::diffuseFalloff);
    c.field("specularIntensity", &C::specularIntensity);
    c.field("gloss", &C::gloss);
    c.field("rimIntensity", &C::rimIntensity);
    c.field("rimBias", &C::rimBias);
    c.field("rimColor", &C::rimColor);
    c.field("translucency", &C::translucency);
    c.field("translucencyColor", &C::translucencyColor);
    c.field("width", &C::width);
    c.field("height", &C::height);
    c.field("lookupTexture", &C::lookupTexture);
    c.field("generatedTexture", &C::generatedTexture);
    c.field("renderQueueOffset", &C::renderQueueOffset);
    c.field("includeChildren", &C::includeChildren);
    c.method("Setup", &C::Setup);
    c.method("BakePreview", &C::BakePreview);
    c.method("Bake", &C::Bake);
    c.method("Refresh", &C::Refresh);
}

void LightingLookupBaker::DefineShader() {
    static const bool defined = [] {
        engine::ShaderDefinition d;
        d.name = std::string(names::kLightingLookupShader);
        d.properties = {{std::string(names::kLightingLookupRamp), engine::ShaderPropertyType::Texture, 0.0f, {}}};
        engine::Shader::Define(std::move(d));
        // The frames backend's program: the ramp read at (light facing, view facing) of the
        // first light, its alpha adding the specular term; the ramp alone colours the surface.
        engine::gl::ScenePass pass;
        pass.vertex = "out vec3 vWorld;\nout vec3 vNormal;\n"
                      "void main() {\n"
                      "    vec4 w = uModel * vec4(aPosition, 1.0);\n"
                      "    vWorld = w.xyz;\n"
                      "    vNormal = normalize(uNormalMatrix * aNormal);\n"
                      "    gl_Position = uProjection * uView * w;\n"
                      "}\n";
        // Light facing is halved and shifted: a surface turned straight away (-1) reads the first
        // column, an edge-on one the middle, a facing one the last. The normal is normalised again
        // because interpolation between vertices shortens it. With no light, a white one from
        // above stands in.
        pass.fragment = "in vec3 vWorld;\nin vec3 vNormal;\n"
                        "uniform sampler2D _Ramp;\n"
                        "void main() {\n"
                        "    vec3 n = normalize(vNormal);\n"
                        "    vec3 toLight = uLightCount > 0 ? normalize(uLightPosition[0].xyz) : vec3(0.0, 1.0, 0.0);\n"
                        "    vec3 light = uLightCount > 0 ? uLightColor[0] : vec3(1.0);\n"
                        "    vec3 toEye = normalize(uCameraPosition - vWorld);\n"
                        "    vec4 ramp = texture(_Ramp, vec2(dot(n, toLight) * 0.5 + 0.5, max(dot(n, toEye), 0.0)));\n"
                        "    fragColor = vec4((ramp.rgb + ramp.a * 0.25) * light + uAmbient * 0.2, 1.0);\n"
                        "}\n";
        engine::gl::GLShaderTable::RegisterScene(std::string(names::kLightingLookupShader), {pass});
        return true;
    }();
    (void)defined;
}

void LightingLookupBaker::Awake() { DefineShader(); }

void LightingLookupBaker::Setup() {
    // A wrapping texture would let a filtered read at full light facing mix in the first column,
    // the side turned away.
    if (lookupTexture) lookupTexture->setWrapMode(engine::TextureWrapMode::Clamp);
    if (!engine::Application::isEditor()) return;
    lookupShader = engine::Shader::Find(names::kLightingLookupShader);
    CollectRenderers();
    if (!lookupTexture) BakePreview();
}

void LightingLookupBaker::BakePreview() {
    CollectRenderers();
    BakeSized(32, 64);
}

void LightingLookupBaker::Bake() {
    CollectRenderers();
    BakeSized(width, height);
}

void LightingLookupBaker::Refresh() {
    if (!engine::Application::isEditor()) return;
    CollectRenderers();
    ApplyToMaterials(lookupShader.get(), lookupTexture.get());
    // The materials hold lookupTexture by now, so a generated texture that differs from it can go.
    // Clearing the reference keeps a later bake from taking it for its own.
    if (generatedTexture && generatedTexture.get() != lookupTexture.get()) {
        DestroyImmediate(generatedTexture.get());
        generatedTexture = nullptr;
    }
}

void LightingLookupBaker::CollectRenderers() {
    renderers.clear();
    if (includeChildren) {
        for (engine::Renderer* r : GetComponentsInChildren<engine::Renderer>(true)) renderers.emplace_back(r);
    } else {
        renderers.emplace_back(GetComponent<engine::Renderer>());
    }
}

void LightingLookupBaker::BakeSized(int w, int h) {
    // Two empty references compare equal; the first test keeps them from passing for a texture
    // made here.
    const bool ours = lookupTexture && lookupTexture.get() == generatedTexture.get();
    if (ours && lookupTexture->width() == w && lookupTexture->height() == h) {
        FillTexture(lookupTexture.get());
        lookupTexture->Apply();
        ApplyToMaterials(lookupShader.get(), lookupTexture.get());
        return;
    }
    // Only a texture made here is ours to destroy; one set by hand stays.
    if (ours) DestroyImmediate(lookupTexture.get());
    engine::Texture2D* texture = engine::Texture2D::Create(w, h, engine::TextureFormat::ARGB32, false);
    generatedTexture = texture;
    FillTexture(texture);
    texture->Apply();
    ApplyToMaterials(lookupShader.get(), texture);
    lookupTexture = texture;
}

// Divides by the size, not the size less one, so the last column and row stop short of 1: at 128
// they stand for 127/128. Apply is left to the caller.
void LightingLookupBaker::FillTexture(engine::Texture2D* texture) {
    const int w = texture->width();
    const int h = texture->height();
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            texture->SetPixel(x, y, LookupColor(static_cast<float>(x) / static_cast<float>(w),
                                                static_cast<float>(y) / static_cast<float>(h)));
}

// The materials are shared ones, so other objects using them change too. A null shader leaves each
// material's own in place.
void LightingLookupBaker::ApplyToMaterials(engine::Shader* shader, engine::Texture2D* texture) {
    const engine::Ref<engine::Texture2D> lookup(texture);
    lookup->setWrapMode(engine::TextureWrapMode::Clamp);
    for (const engine::Ref<engine::Renderer>& renderer : renderers) {
        for (engine::Material* m : renderer->sharedMaterials()) {
            const engine::Ref<engine::Material> material(m);
            if (shader && material->shader() != shader) material->setShader(shader);
            material->SetTexture(names::kLightingLookupRamp, texture);
            material->setRenderQueue(engine::RenderQueue::Geometry + renderQueueOffset);
        }
    }
}

// With the default values u = 0.75 gives w = 0.5, t1 = 0.5 and t2 = 1, halfway between midColor
// and litColor; u = 0.25 gives w = -0.5, t1 = 0 and t2 = 0.5, halfway between shadowColor and
// midColor.
Color LightingLookupBaker::LookupColor(float u, float v) {
    // 0 to the power 0 is 1, as std::pow has it.
    const float h = std::pow(v, diffuseFalloff);
    const float a = u * h;
    const float d = (1.0f + 0.25f * diffuseFalloff) * Mathf::Max(0.0f, diffuseLevel - (1.0f - v) * diffuseFalloff);
    const float w = 2.0f * a - 1.0f;
    const float t1 = InverseLerp(-midBand, 1.0f, w);
    // The floor of -0.99 keeps this range from being empty at a midBand of 1, where t2 would be 0
    // and the whole ramp shadowColor.
    const float t2 = InverseLerp(-1.0f, Mathf::Max(-0.99f, -midBand), w);
    const Color diffuse = Color::Lerp(shadowColor, Color::Lerp(midColor, litColor, t1), t2) * d;

    // The default gloss gives n = 10 and a norm of about 0.67, a gloss of 1 gives 128 and about
    // 5.3: a narrower highlight is also a brighter one. At gloss 0 the power of two is 1 and keeps
    // the divisor above zero.
    const float n = 128.0f * gloss;
    const float norm = (n + 2.0f) * (n + 4.0f) / (25.132742f * (std::pow(2.0f, -n / 2.0f) + n));
    const float specular = specularIntensity * norm * std::pow(v, n);

    // At the default rimBias f0 is -0.35: before rimIntensity the rim is 1 at v = 0 and falls to 0
    // at a v of about 0.24, where Max cuts it off.
    const float f0 = Lerp(0.3f, -1.0f, rimBias);
    const float rim = rimIntensity * Mathf::Max(0.0f, f0 + (1.0f - f0) * std::pow(1.0f - v, 5.0f));
    const float trans = translucency * 0.5f * Clamp01(1.0f - v) * Clamp01(1.0f - a);

    // The default colours have alpha 0, which leaves the alpha channel to the specular term. The
    // diffuse part is multiplied by intensity twice, the others once.
    return (intensity * diffuse + rim * rimColor + trans * translucencyColor + Color(0.0f, 0.0f, 0.0f, specular)) *
           intensity;
}

}  // namespace game
