#pragma once
// Named shader values: the property sheet shared by materials and property blocks, and
// MaterialPropertyBlock, the per-renderer overrides (a plain value, copied into the renderer).
// Colours and vectors share one store, as the engine's properties do; textures carry an offset
// and scale.

#include <map>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace engine {

class Texture;

// Values by property id (Shader::PropertyToID). Ordered by id, so copies compare and print alike.
struct ShaderPropertySheet {
    std::map<int, float> floats;
    std::map<int, Vector4> vectors;
    std::map<int, Matrix4x4> matrices;
    std::map<int, Ref<Texture>> textures;
    std::map<int, Vector4> textureScaleOffsets;  // x, y scale; z, w offset

    bool empty() const noexcept {
        return floats.empty() && vectors.empty() && matrices.empty() && textures.empty() && textureScaleOffsets.empty();
    }
    void clear() { *this = ShaderPropertySheet(); }
    bool has(int id) const {
        return floats.contains(id) || vectors.contains(id) || matrices.contains(id) || textures.contains(id);
    }
    // Copies every value of `other` over this one.
    void merge(const ShaderPropertySheet& other);
};

class MaterialPropertyBlock {
public:
    bool isEmpty() const noexcept { return sheet_.empty(); }
    void Clear() { sheet_.clear(); }

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value) { sheet_.floats[id] = value; }
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetColor(std::string_view name, Color value);
    void SetColor(int id, Color value) { sheet_.vectors[id] = Vector4(value); }
    void SetVector(std::string_view name, Vector4 value);
    void SetVector(int id, Vector4 value) { sheet_.vectors[id] = value; }
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    void SetMatrix(int id, const Matrix4x4& value) { sheet_.matrices[id] = value; }
    void SetTexture(std::string_view name, Texture* value);
    void SetTexture(int id, Texture* value);

    // Unset values read 0, zero, identity and null.
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    Color GetColor(std::string_view name) const { return Color(GetVector(name)); }
    Vector4 GetVector(std::string_view name) const;
    Vector4 GetVector(int id) const;
    Matrix4x4 GetMatrix(std::string_view name) const;
    Texture* GetTexture(std::string_view name) const;
    Texture* GetTexture(int id) const;

    const ShaderPropertySheet& sheet() const noexcept { return sheet_; }

private:
    ShaderPropertySheet sheet_;
};

}  // namespace engine
