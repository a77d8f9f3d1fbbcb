/*
 * Implements the merge of property sheets and the by-name access to a property block. Names become
 * ids through Shader::PropertyToID, and values are read from the block's own sheet alone, so an
 * unset value gives a fixed fallback and no shader default is consulted.
 */
#include "engine/render/MaterialPropertyBlock.h"

#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

// On an id both sheets hold, `other` wins; ids found only here are kept. Scale and offset travel
// as one vector, so a merged offset brings its scale along.
void ShaderPropertySheet::merge(const ShaderPropertySheet& other) {
    for (const auto& [id, v] : other.floats) floats[id] = v;
    for (const auto& [id, v] : other.vectors) vectors[id] = v;
    for (const auto& [id, v] : other.matrices) matrices[id] = v;
    for (const auto& [id, v] : other.textures) textures[id] = v;
    for (const auto& [id, v] : other.textureScaleOffsets) textureScaleOffsets[id] = v;
}

void MaterialPropertyBlock::SetFloat(std::string_view name, float value) {
    SetFloat(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetColor(std::string_view name, Color value) {
    SetColor(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetVector(std::string_view name, Vector4 value) {
    SetVector(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetMatrix(std::string_view name, const Matrix4x4& value) {
    SetMatrix(Shader::PropertyToID(name), value);
}
void MaterialPropertyBlock::SetTexture(std::string_view name, Texture* value) {
    SetTexture(Shader::PropertyToID(name), value);
}
// A null texture is stored as an entry, so the block is no longer empty and a merge carries the
// null over the target's texture.
void MaterialPropertyBlock::SetTexture(int id, Texture* value) { sheet_.textures[id] = Ref<Texture>(value); }

float MaterialPropertyBlock::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
// The result can't tell an unset id from a stored 0.
float MaterialPropertyBlock::GetFloat(int id) const {
    auto it = sheet_.floats.find(id);
    return it == sheet_.floats.end() ? 0.0f : it->second;
}
Vector4 MaterialPropertyBlock::GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
Vector4 MaterialPropertyBlock::GetVector(int id) const {
    auto it = sheet_.vectors.find(id);
    return it == sheet_.vectors.end() ? Vector4() : it->second;
}
Matrix4x4 MaterialPropertyBlock::GetMatrix(std::string_view name) const {
    auto it = sheet_.matrices.find(Shader::PropertyToID(name));
    return it == sheet_.matrices.end() ? Matrix4x4::identity : it->second;
}
Texture* MaterialPropertyBlock::GetTexture(std::string_view name) const {
    return GetTexture(Shader::PropertyToID(name));
}
// Null means either that the id is unset or that its reference is null.
Texture* MaterialPropertyBlock::GetTexture(int id) const {
    auto it = sheet_.textures.find(id);
    return it == sheet_.textures.end() ? nullptr : it->second.get();
}

}  // namespace engine
