/*
 * Declares the effect shaders to the engine and ties each name to a drawing model of the GL
 * backend. Ensure is the only entry point: it builds the property lists with the small helpers and
 * passes each list to Define, which does both registrations. The names come from EffectTexts, so
 * scripts that use those constants address the same properties.
 */
#include "effects/controller/EffectShaders.h"

#include <mutex>
#include <string>

#include "effects/controller/EffectTexts.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GLShaderTable.h"

namespace effects {
namespace {

engine::ShaderProperty Color(std::string_view name, engine::Vector4 value) {
    return {std::string(name), engine::ShaderPropertyType::Color, 0.0f, value};
}
engine::ShaderProperty Texture(std::string_view name) {
    return {std::string(name), engine::ShaderPropertyType::Texture, 0.0f, engine::Vector4()};
}
engine::ShaderProperty Float(std::string_view name, float value) {
    return {std::string(name), engine::ShaderPropertyType::Float, value, engine::Vector4()};
}

// The engine definition and the backend entry must carry the same name, since the name is all that
// links them here.
void Define(std::string_view name, std::string_view model, std::vector<engine::ShaderProperty> properties) {
    engine::ShaderDefinition d;
    d.name = std::string(name);
    d.properties = std::move(properties);
    d.renderQueue = engine::RenderQueue::Transparent;
    d.tags = {{"Queue", "Transparent"}, {"RenderType", "Transparent"}};
    engine::Shader::Define(std::move(d));
    // The name is built again from the argument because d has just been moved from.
    engine::gl::GLShaderTable::RegisterSurface(std::string(name), model);
}

// Returns a fresh list on each call, as Define consumes the one it gets. It holds seven
// properties: a tint, four textures, the fade float and the hit matrix.
std::vector<engine::ShaderProperty> OverlayProperties() {
    const engine::Vector4 grey(0.5f, 0.5f, 0.5f, 0.5f);
    std::vector<engine::ShaderProperty> p = {Color(EffectTexts::ColorProperties[0], grey)};
    for (std::string_view t : EffectTexts::TileTextureProperties) p.push_back(Texture(t));
    p.push_back(Float(EffectTexts::FadeFloatProperty, 1.0f));
    p.push_back({std::string(EffectTexts::HitMatrixProperty), engine::ShaderPropertyType::Vector, 0.0f, engine::Vector4()});
    return p;
}

}  // namespace

void EffectShaders::Ensure() {
    static std::once_flag once;
    // Concurrent callers wait until the definitions are complete. If one throws, the flag stays
    // unset and the next call starts over from the first shader.
    std::call_once(once, [] {
        Define(EffectTexts::OverlayAdditiveShader, "Particles/Additive", OverlayProperties());
        Define(EffectTexts::OverlayAlphaShader, "Particles/Alpha Blended", OverlayProperties());
        Define(EffectTexts::BeamShader, "Particles/Alpha Blended",
               {Color(EffectTexts::ColorProperties[0], engine::Vector4(0.5f, 0.5f, 0.5f, 0.5f)),
                Texture(EffectTexts::TileTextureProperties[0]), Float(EffectTexts::TextureVariantProperty, 0.0f)});
    });
}

}  // namespace effects
