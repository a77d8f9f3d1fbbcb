/*
 * Gives the pack's tests a shader, materials on it and exact control over time. The first
 * PackMaterial call defines the shader from the pack's own property names, and later calls find it
 * again by kPackShader. Frames steps the runtime by a length the test picks, so elapsed time is
 * the count times dt.
 */
#pragma once
// A shader with the pack's properties, materials on it, and frames of a given length.

#include "effects/packs/PackTexts.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace effects::testing {

inline constexpr const char* kPackShader = "Test/Pack Effect";

inline engine::Material* PackMaterial(engine::Color tint = engine::Color::white) {
    // Asking first keeps the same name from being defined again when a test makes several
    // materials.
    if (!engine::Shader::IsDefined(kPackShader)) {
        engine::ShaderDefinition d;
        d.name = kPackShader;
        auto add = [&](std::string_view name, engine::ShaderPropertyType type) {
            engine::ShaderProperty p;
            p.name = std::string(name);
            p.type = type;
            d.properties.push_back(p);
        };
        add(Name(ShaderPropertyName::TintColor), engine::ShaderPropertyType::Color);
        add(Name(ShaderPropertyName::Color), engine::ShaderPropertyType::Color);
        add(Name(ShaderPropertyName::Cutout), engine::ShaderPropertyType::Float);
        for (std::string_view t : TexturePropertyNames) add(t, engine::ShaderPropertyType::Texture);
        engine::Shader::Define(d);
    }
    // Every call makes a new material, so tinting one leaves the others alone.
    engine::Material* m = engine::Material::Create(engine::Shader::Find(kPackShader));
    m->SetColor(Name(ShaderPropertyName::TintColor), tint);
    return m;
}

// Frames of `dt` seconds.
inline void Frames(int n, float dt) {
    for (int i = 0; i < n; ++i) engine::Runtime::stepFrame(dt);
}

class PackTest : public engine::testing::EngineTest {};

}  // namespace effects::testing
