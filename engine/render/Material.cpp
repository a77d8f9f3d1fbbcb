/*
 * Keeps a material's own property values in a sheet keyed by integer id and answers reads from it,
 * falling back when an id was not set. The name overloads turn the name into an id with
 * Shader::PropertyToID and forward to the id overloads, so both forms reach the same entry. Unset
 * floats and vectors fall back to the shader's declared default, while matrices, textures, offsets
 * and scales fall back to fixed values. Keywords, override tags and the render queue are held
 * beside the sheet. Materials made through Create are handed to the World, and the caller gets a
 * plain pointer.
 */
#include "engine/render/Material.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/render/GL.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"

namespace engine {

// The function-local static looks the id up on the first call and reuses it afterwards, so color()
// and setColor() do not repeat the name lookup.
int Material::colorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}

int Material::mainTexId() {
    static const int id = Shader::PropertyToID("_MainTex");
    return id;
}

// The raw pointer is taken before the move, because the unique_ptr is empty once the World has
// adopted the material. Callers must not delete the result.
Material* Material::Create(Shader* shader) {
    auto material = std::make_unique<Material>(shader);
    Material* raw = material.get();
    detail::World::get().adoptAsset(std::move(material));
    return raw;
}

// A null source throws here, whereas a null shader in the other overload only logs and still gives
// a material.
Material* Material::Create(const Material* source) {
    if (!source) throw NullReferenceException("Material.Create: the source material is null.");
    auto material = std::make_unique<Material>(*source);
    Material* raw = material.get();
    detail::World::get().adoptAsset(std::move(material));
    return raw;
}

// The name is read from the shader only when there is one, so a null shader gives an empty name.
// The material stays usable in that case: passCount() is 0 and reads use their last fallback.
Material::Material(Shader* shader) : Object(shader ? shader->name() : std::string()), shader_(shader) {
    // The clone function receives a plain Object and casts it down without a check, so it may only
    // be called with a Material.
    cloneFunction_ = [](const Object& o) -> Object* { return new Material(static_cast<const Material&>(o)); };
    detail::EnsureRenderHooks();
    if (!shader) Debug::LogError("Material: creating a material with a null shader.");
}

// The members are listed by hand, so a new field has to be added here or copies will hold its
// default instead of the source's value.
Material::Material(const Material& other)
    : Object(other),
      shader_(other.shader_),
      sheet_(other.sheet_),
      keywords_(other.keywords_),
      overrideTags_(other.overrideTags_),
      renderQueue_(other.renderQueue_),
      enableInstancing_(other.enableInstancing_) {}

int Material::passCount() const { return shader_ ? shader_->passCount() : 0; }

// -1 marks "not set on the material", so it can't be used as a real queue. With neither an own
// value nor a shader, the answer is RenderQueue::Geometry.
int Material::renderQueue() const {
    if (renderQueue_ != -1) return renderQueue_;
    return shader_ ? shader_->renderQueue() : RenderQueue::Geometry;
}

bool Material::HasProperty(std::string_view name) const { return HasProperty(Shader::PropertyToID(name)); }

// Only the shader's declarations count. A value stored under an undeclared id can be read back
// with its getter, yet this still answers false.
bool Material::HasProperty(int id) const {
    const Shader* s = shader_.get();
    return s && s->FindProperty(id) != nullptr;
}

void Material::SetFloat(std::string_view name, float value) { SetFloat(Shader::PropertyToID(name), value); }
void Material::SetFloat(int id, float value) { sheet_.floats[id] = value; }
float Material::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
// The lookup goes from the material's sheet to the shader's declared default and then to 0. A
// stored 0 is a set value and hides the shader's default.
float Material::GetFloat(int id) const {
    auto it = sheet_.floats.find(id);
    if (it != sheet_.floats.end()) return it->second;
    if (const Shader* s = shader_.get())
        if (const ShaderProperty* p = s->FindProperty(id)) return p->defaultFloat;
    return 0.0f;
}

void Material::SetColor(std::string_view name, Color value) { SetColor(Shader::PropertyToID(name), value); }
// Colours have no store of their own: they are kept as vectors, so SetColor followed by GetVector
// on the same id reads the same entry.
Color Material::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
void Material::SetVector(std::string_view name, Vector4 value) { SetVector(Shader::PropertyToID(name), value); }
void Material::SetVector(int id, Vector4 value) { sheet_.vectors[id] = value; }
Vector4 Material::GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
Vector4 Material::GetVector(int id) const {
    auto it = sheet_.vectors.find(id);
    if (it != sheet_.vectors.end()) return it->second;
    if (const Shader* s = shader_.get())
        if (const ShaderProperty* p = s->FindProperty(id)) return p->defaultVector;
    return Vector4();
}

void Material::SetMatrix(std::string_view name, const Matrix4x4& value) {
    SetMatrix(Shader::PropertyToID(name), value);
}
void Material::SetMatrix(int id, const Matrix4x4& value) { sheet_.matrices[id] = value; }
Matrix4x4 Material::GetMatrix(std::string_view name) const { return GetMatrix(Shader::PropertyToID(name)); }
// Unlike floats and vectors, an unset matrix does not consult the shader; it reads as identity.
Matrix4x4 Material::GetMatrix(int id) const {
    auto it = sheet_.matrices.find(id);
    return it == sheet_.matrices.end() ? Matrix4x4::identity : it->second;
}

void Material::SetTexture(std::string_view name, Texture* value) { SetTexture(Shader::PropertyToID(name), value); }
// Setting null keeps an entry that holds a null reference instead of removing the id, so the sheet
// does not count as empty afterwards.
void Material::SetTexture(int id, Texture* value) { sheet_.textures[id] = Ref<Texture>(value); }
Texture* Material::GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
Texture* Material::GetTexture(int id) const {
    auto it = sheet_.textures.find(id);
    return it == sheet_.textures.end() ? nullptr : it->second.get();
}

void Material::SetTextureOffset(std::string_view name, Vector2 value) {
    SetTextureOffset(Shader::PropertyToID(name), value);
}
// Scale and offset share one vector, so a new entry starts at scale 1, 1 and offset 0, 0 before
// the offset is written. An offset of (0.5, 0) on a fresh id stores (1, 1, 0.5, 0), and an
// existing scale is kept.
void Material::SetTextureOffset(int id, Vector2 value) {
    auto [it, inserted] = sheet_.textureScaleOffsets.try_emplace(id, Vector4(1.0f, 1.0f, 0.0f, 0.0f));
    it->second.z = value.x;
    it->second.w = value.y;
}
Vector2 Material::GetTextureOffset(std::string_view name) const { return GetTextureOffset(Shader::PropertyToID(name)); }
Vector2 Material::GetTextureOffset(int id) const {
    auto it = sheet_.textureScaleOffsets.find(id);
    return it == sheet_.textureScaleOffsets.end() ? Vector2::zero : Vector2(it->second.z, it->second.w);
}
void Material::SetTextureScale(std::string_view name, Vector2 value) {
    SetTextureScale(Shader::PropertyToID(name), value);
}
// Writes x and y only, so an offset set earlier survives. The two setters can be called in either
// order.
void Material::SetTextureScale(int id, Vector2 value) {
    auto [it, inserted] = sheet_.textureScaleOffsets.try_emplace(id, Vector4(1.0f, 1.0f, 0.0f, 0.0f));
    it->second.x = value.x;
    it->second.y = value.y;
}
Vector2 Material::GetTextureScale(std::string_view name) const { return GetTextureScale(Shader::PropertyToID(name)); }
Vector2 Material::GetTextureScale(int id) const {
    auto it = sheet_.textureScaleOffsets.find(id);
    return it == sheet_.textureScaleOffsets.end() ? Vector2::one : Vector2(it->second.x, it->second.y);
}

// Names come in the order the shader declares them. A texture set under an undeclared id is not
// listed, and without a shader the list is empty.
std::vector<std::string> Material::GetTexturePropertyNames() const {
    std::vector<std::string> out;
    if (const Shader* s = shader_.get())
        for (const ShaderProperty& p : s->definition().properties)
            if (p.type == ShaderPropertyType::Texture) out.push_back(p.name);
    return out;
}

void Material::EnableKeyword(std::string_view keyword) {
    if (!keywords_.contains(keyword)) keywords_.emplace(keyword);  // no string made for one already on
}
// The set compares through std::less<>, so the view is looked up without building a string. A
// keyword that is not on is ignored.
void Material::DisableKeyword(std::string_view keyword) {
    auto it = keywords_.find(keyword);
    if (it != keywords_.end()) keywords_.erase(it);
}
bool Material::IsKeywordEnabled(std::string_view keyword) const { return keywords_.contains(keyword); }
std::vector<std::string> Material::shaderKeywords() const {
    return std::vector<std::string>(keywords_.begin(), keywords_.end());
}
// Replaces the whole set. Duplicates collapse and the order given is lost, since shaderKeywords()
// returns them sorted.
void Material::setShaderKeywords(const std::vector<std::string>& keywords) {
    keywords_ = std::set<std::string, std::less<>>(keywords.begin(), keywords.end());
}

// An override wins even when its value is empty. An empty tag from the shader counts as missing
// and gives way to defaultValue.
std::string Material::GetTag(std::string_view tag, bool, std::string_view defaultValue) const {
    auto it = overrideTags_.find(tag);
    if (it != overrideTags_.end()) return it->second;
    if (const Shader* s = shader_.get()) {
        std::string value = s->GetTag(tag);
        if (!value.empty()) return value;
    }
    return std::string(defaultValue);
}

void Material::SetOverrideTag(std::string_view tag, std::string_view value) {
    overrideTags_[std::string(tag)] = std::string(value);
}

// Replaces the values outright and does not merge them: an id set here but not in the source is
// gone afterwards. Override tags and the instancing flag stay as they were.
void Material::CopyPropertiesFromMaterial(const Material* source) {
    if (!source) throw NullReferenceException("Material.CopyPropertiesFromMaterial: the source material is null.");
    sheet_ = source->sheet_;
    keywords_ = source->keywords_;
    renderQueue_ = source->renderQueue_;
}

// First gathers each float and vector id that either material has set or either shader declares,
// then blends them into this sheet. Shader defaults thereby become values set on this material.
// Textures, matrices and keywords are not touched.
void Material::Lerp(const Material* start, const Material* end, float t) {
    if (!start || !end) throw NullReferenceException("Material.Lerp: a material is null.");
    t = Mathf::Clamp01(t);
    std::set<int> floats, vectors;
    for (const Material* m : {start, end}) {
        for (const auto& [id, v] : m->sheet_.floats) floats.insert(id);
        for (const auto& [id, v] : m->sheet_.vectors) vectors.insert(id);
        if (const Shader* s = m->shader_.get())
            for (const ShaderProperty& p : s->definition().properties) {
                const int id = Shader::PropertyToID(p.name);
                if (p.type == ShaderPropertyType::Float || p.type == ShaderPropertyType::Range) floats.insert(id);
                if (p.type == ShaderPropertyType::Color || p.type == ShaderPropertyType::Vector) vectors.insert(id);
            }
    }
    // Reading through GetFloat lets a side that has not set the id supply its shader's default.
    // With 2 and 6 at t = 0.25 the result is 3. This material may itself be start or end, because
    // each id is read before it is written.
    for (int id : floats) sheet_.floats[id] = Mathf::LerpUnclamped(start->GetFloat(id), end->GetFloat(id), t);
    for (int id : vectors) sheet_.vectors[id] = Vector4::LerpUnclamped(start->GetVector(id), end->GetVector(id), t);
}

// The return value only reports whether the pass is in range; the call is recorded and passed on
// to SetGLPass in both cases.
bool Material::SetPass(int pass) {
    const bool ok = pass >= 0 && pass < passCount();
    GL::Record("SetPass", {static_cast<float>(pass)}, name());
    detail::SetGLPass(this, pass);
    return ok;
}

}  // namespace engine
