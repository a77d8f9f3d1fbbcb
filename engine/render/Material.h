#pragma once
// Material: a shader plus the values of its properties, its keywords and a render queue. Values
// not set read the shader's defaults. Make one with Material::Create (from a shader or as a copy
// of another material); the engine owns it.

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Shader.h"

namespace engine {

class Texture;

class Material final : public Object {
public:
    // A new material on the shader, named after it. A null shader logs an error and gives a
    // material without properties.
    static Material* Create(Shader* shader);
    // A copy of another material: shader, values, keywords and queue.
    static Material* Create(const Material* source);

    explicit Material(Shader* shader);
    Material(const Material& other);

    Shader* shader() const noexcept { return shader_.get(); }
    // Keeps the values; the render queue follows the new shader unless set.
    void setShader(Shader* shader) { shader_ = Ref<Shader>(shader); }
    int passCount() const;

    // The queue set on the material, or the shader's while it is -1.
    int renderQueue() const;
    void setRenderQueue(int value) noexcept { renderQueue_ = value; }
    int rawRenderQueue() const noexcept { return renderQueue_; }

    // "_Color", "_MainTex" and its offset and scale.
    Color color() const { return GetColor(colorId()); }
    void setColor(Color value) { SetColor(colorId(), value); }
    Texture* mainTexture() const { return GetTexture(mainTexId()); }
    void setMainTexture(Texture* value) { SetTexture(mainTexId(), value); }
    Vector2 mainTextureOffset() const { return GetTextureOffset(mainTexId()); }
    void setMainTextureOffset(Vector2 value) { SetTextureOffset(mainTexId(), value); }
    Vector2 mainTextureScale() const { return GetTextureScale(mainTexId()); }
    void setMainTextureScale(Vector2 value) { SetTextureScale(mainTexId(), value); }

    // True when the shader declares the property.
    bool HasProperty(std::string_view name) const;
    bool HasProperty(int id) const;

    void SetFloat(std::string_view name, float value);
    void SetFloat(int id, float value);
    float GetFloat(std::string_view name) const;
    float GetFloat(int id) const;
    void SetInt(std::string_view name, int value) { SetFloat(name, static_cast<float>(value)); }
    void SetInt(int id, int value) { SetFloat(id, static_cast<float>(value)); }
    int GetInt(std::string_view name) const { return static_cast<int>(GetFloat(name)); }
    int GetInt(int id) const { return static_cast<int>(GetFloat(id)); }
    void SetColor(std::string_view name, Color value);
    void SetColor(int id, Color value) { SetVector(id, Vector4(value)); }
    Color GetColor(std::string_view name) const;
    Color GetColor(int id) const { return Color(GetVector(id)); }
    void SetVector(std::string_view name, Vector4 value);
    void SetVector(int id, Vector4 value);
    Vector4 GetVector(std::string_view name) const;
    Vector4 GetVector(int id) const;
    void SetMatrix(std::string_view name, const Matrix4x4& value);
    void SetMatrix(int id, const Matrix4x4& value);
    Matrix4x4 GetMatrix(std::string_view name) const;
    Matrix4x4 GetMatrix(int id) const;
    void SetTexture(std::string_view name, Texture* value);
    void SetTexture(int id, Texture* value);
    Texture* GetTexture(std::string_view name) const;
    Texture* GetTexture(int id) const;
    void SetTextureOffset(std::string_view name, Vector2 value);
    void SetTextureOffset(int id, Vector2 value);
    Vector2 GetTextureOffset(std::string_view name) const;
    Vector2 GetTextureOffset(int id) const;
    void SetTextureScale(std::string_view name, Vector2 value);
    void SetTextureScale(int id, Vector2 value);
    Vector2 GetTextureScale(std::string_view name) const;
    Vector2 GetTextureScale(int id) const;
    // Names of the texture properties the shader declares.
    std::vector<std::string> GetTexturePropertyNames() const;

    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);
    bool IsKeywordEnabled(std::string_view keyword) const;
    std::vector<std::string> shaderKeywords() const;
    // The keywords into `out`, reusing its strings (the blit records' per-frame copy).
    void CopyShaderKeywords(std::vector<std::string>& out) const { out.assign(keywords_.begin(), keywords_.end()); }
    void setShaderKeywords(const std::vector<std::string>& keywords);

    // The shader's tag, or defaultValue when it has none (overrides set on the material first).
    std::string GetTag(std::string_view tag, bool searchFallbacks, std::string_view defaultValue = "") const;
    void SetOverrideTag(std::string_view tag, std::string_view value);

    // Values, keywords and queue of `source`; the shader stays.
    void CopyPropertiesFromMaterial(const Material* source);
    // Every float and colour (vector) interpolated between the two materials; t is clamped.
    void Lerp(const Material* start, const Material* end, float t);
    // Recorded in the GL log; false for a pass the shader does not have.
    bool SetPass(int pass);

    bool enableInstancing() const noexcept { return enableInstancing_; }
    void setEnableInstancing(bool value) noexcept { enableInstancing_ = value; }

    // The values set on this material (not the shader defaults).
    const ShaderPropertySheet& properties() const noexcept { return sheet_; }

    static int colorId();
    static int mainTexId();

private:
    Ref<Shader> shader_;
    ShaderPropertySheet sheet_;
    std::set<std::string, std::less<>> keywords_;
    std::map<std::string, std::string, std::less<>> overrideTags_;
    int renderQueue_ = -1;
    bool enableInstancing_ = false;
};

}  // namespace engine
