/*
 * Turns shader names into Shader objects and property names into integer ids, and stores the
 * global values set under those ids. Two stores sit behind it: names() holds definitions and ids
 * and fills in the built-in shaders on first use, while state() holds loaded shaders, keywords and
 * globals until ResetShaders swaps in an empty one. Find takes a definition from the first store
 * and records the object it builds in the second, so later calls in the same run answer the same
 * object.
 */
#include "engine/render/Shader.h"

#include <algorithm>
#include <memory>
#include <set>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"

namespace engine {

// Reaches Shader's private constructor through the friend declaration in the header. It has to
// stay outside the unnamed namespace below, or it would be a different type from the one the
// header befriends.
struct ShaderAccess {
    static Shader* make(const ShaderDefinition& definition) { return new Shader(definition); }
};

namespace {

// Process-wide: definitions and property ids outlive the reset, as the game's cached ids do.
struct ShaderNames {
    // The transparent comparator std::less<> lets a string_view be looked up without building a
    // std::string first.
    std::map<std::string, ShaderDefinition, std::less<>> definitions;
    std::unordered_map<std::string, int> ids;
    // Indexed by id, the inverse of ids: names[ids[x]] == x. Entries are only appended, so an id
    // once given out keeps its meaning.
    std::vector<std::string> names;
};

// Per run.
struct ShaderState {
    // Holds references only; the World owns the shaders, as Find hands each one over through
    // adoptAsset.
    std::map<std::string, Ref<Shader>, std::less<>> loaded;
    std::set<std::string, std::less<>> keywords;
    std::unordered_map<int, float> floats;
    std::unordered_map<int, Vector4> vectors;
    std::unordered_map<int, Matrix4x4> matrices;
    std::unordered_map<int, Ref<Texture>> textures;
    // A negative value means no global limit; 0 is a real limit.
    int globalMaximumLOD = -1;
};

ShaderProperty colorProperty(std::string name, Color c) {
    return {std::move(name), ShaderPropertyType::Color, 0.0f, Vector4(c)};
}
ShaderProperty floatProperty(std::string name, float v) { return {std::move(name), ShaderPropertyType::Float, v, {}}; }
ShaderProperty textureProperty(std::string name) { return {std::move(name), ShaderPropertyType::Texture, 0.0f, {}}; }

// Writes straight into the store it is given. Going through Shader::Define or names() here would
// re-enter the initialisation of the static in names() while it is still running.
void defineBuiltIns(ShaderNames& n) {
    auto add = [&n](std::string name, std::vector<ShaderProperty> props, int queue,
                    std::map<std::string, std::string> tags) {
        ShaderDefinition d;
        d.name = name;
        d.properties = std::move(props);
        d.renderQueue = queue;
        d.tags = std::move(tags);
        // The name is copied into d.name above because it is still needed here as the key. Adding
        // a name twice would keep the later definition.
        n.definitions[name] = std::move(d);
    };
    const std::map<std::string, std::string> opaque{{"RenderType", "Opaque"}};
    const std::map<std::string, std::string> transparent{{"RenderType", "Transparent"}, {"Queue", "Transparent"}};
    std::vector<ShaderProperty> lit{colorProperty("_Color", Color::white), textureProperty("_MainTex")};
    // A copy, so the properties pushed below stay out of lit, which is used again for the legacy
    // shaders and one particle shader.
    std::vector<ShaderProperty> standard = lit;
    for (auto p : {floatProperty("_Cutoff", 0.5f), floatProperty("_Glossiness", 0.5f), floatProperty("_Metallic", 0.0f),
                   floatProperty("_BumpScale", 1.0f), floatProperty("_Mode", 0.0f)})
        standard.push_back(p);
    for (auto p : {textureProperty("_BumpMap"), textureProperty("_MetallicGlossMap"), textureProperty("_EmissionMap"),
                   textureProperty("_DetailAlbedoMap"), textureProperty("_OcclusionMap")})
        standard.push_back(p);
    standard.push_back(colorProperty("_EmissionColor", Color::black));
    add("Standard", standard, RenderQueue::Geometry, opaque);
    add("Standard (Specular setup)", standard, RenderQueue::Geometry, opaque);
    std::vector<ShaderProperty> legacy = lit;
    legacy.push_back(colorProperty("_SpecColor", Color(0.5f, 0.5f, 0.5f, 1.0f)));
    legacy.push_back(floatProperty("_Shininess", 0.078125f));
    legacy.push_back(textureProperty("_BumpMap"));
    for (const char* name :
         {"Diffuse", "Legacy Shaders/Diffuse", "Specular", "Legacy Shaders/Specular", "Bumped Diffuse",
          "Legacy Shaders/Bumped Diffuse", "VertexLit", "Legacy Shaders/VertexLit", "Mobile/Diffuse",
          "Mobile/Bumped Diffuse", "Self-Illumin/Diffuse", "Legacy Shaders/Self-Illumin/Diffuse"})
        add(name, legacy, RenderQueue::Geometry, opaque);
    for (const char* name : {"Transparent/Diffuse", "Legacy Shaders/Transparent/Diffuse", "Transparent/VertexLit",
                             "Legacy Shaders/Transparent/VertexLit"})
        add(name, legacy, RenderQueue::Transparent, transparent);
    // Cutout shaders are the legacy set plus the threshold. Their queue, 2450, falls between
    // Geometry at 2000 and Transparent at 3000.
    std::vector<ShaderProperty> cutout = legacy;
    cutout.push_back(floatProperty("_Cutoff", 0.5f));
    add("Transparent/Cutout/Diffuse", cutout, RenderQueue::AlphaTest, {{"RenderType", "TransparentCutout"}});
    add("Legacy Shaders/Transparent/Cutout/Diffuse", cutout, RenderQueue::AlphaTest,
        {{"RenderType", "TransparentCutout"}});
    add("Unlit/Texture", {textureProperty("_MainTex")}, RenderQueue::Geometry, opaque);
    add("Unlit/Color", {colorProperty("_Color", Color::white)}, RenderQueue::Geometry, opaque);
    add("Unlit/Transparent", {textureProperty("_MainTex")}, RenderQueue::Transparent, transparent);
    add("Unlit/Transparent Cutout", {textureProperty("_MainTex"), floatProperty("_Cutoff", 0.5f)},
        RenderQueue::AlphaTest, {{"RenderType", "TransparentCutout"}});
    std::vector<ShaderProperty> particles{colorProperty("_TintColor", Color(0.5f, 0.5f, 0.5f, 0.5f)),
                                          textureProperty("_MainTex"), floatProperty("_InvFade", 1.0f)};
    for (const char* name :
         {"Particles/Additive", "Particles/Alpha Blended", "Particles/Multiply", "Particles/Additive (Soft)",
          "Particles/Alpha Blended Premultiply", "Legacy Shaders/Particles/Additive",
          "Legacy Shaders/Particles/Alpha Blended", "Mobile/Particles/Additive", "Mobile/Particles/Alpha Blended"})
        add(name, particles, RenderQueue::Transparent, transparent);
    // Takes lit rather than particles, so this one declares _Color where the other particle
    // shaders declare _TintColor.
    add("Particles/Standard Unlit", lit, RenderQueue::Transparent, transparent);
    add("Sprites/Default", {textureProperty("_MainTex"), colorProperty("_Color", Color::white)},
        RenderQueue::Transparent, transparent);
    add("UI/Default", {textureProperty("_MainTex"), colorProperty("_Color", Color::white)}, RenderQueue::Transparent,
        transparent);
    add("GUI/Text Shader", {textureProperty("_MainTex"), colorProperty("_Color", Color::white)},
        RenderQueue::Transparent, transparent);
    add("Skybox/Procedural",
        {floatProperty("_SunSize", 0.04f), floatProperty("_AtmosphereThickness", 1.0f),
         colorProperty("_SkyTint", Color(0.5f, 0.5f, 0.5f, 1.0f)),
         colorProperty("_GroundColor", Color(0.369f, 0.349f, 0.341f, 1.0f)), floatProperty("_Exposure", 1.3f)},
        RenderQueue::Background, {{"RenderType", "Background"}, {"Queue", "Background"}});
    add("Skybox/6 Sided",
        {colorProperty("_Tint", Color(0.5f, 0.5f, 0.5f, 0.5f)), floatProperty("_Exposure", 1.0f),
         floatProperty("_Rotation", 0.0f), textureProperty("_FrontTex"), textureProperty("_BackTex"),
         textureProperty("_LeftTex"), textureProperty("_RightTex"), textureProperty("_UpTex"),
         textureProperty("_DownTex")},
        RenderQueue::Background, {{"RenderType", "Background"}, {"Queue", "Background"}});
    add("Hidden/Internal-Colored", {colorProperty("_Color", Color::white)}, RenderQueue::Transparent, transparent);
    add("Hidden/BlitCopy", {textureProperty("_MainTex")}, RenderQueue::Geometry, opaque);
}

// The store is allocated once and never deleted, so it stays usable even while other static
// objects are destroyed at exit.
ShaderNames& names() {
    static ShaderNames* n = [] {
        auto* created = new ShaderNames();
        defineBuiltIns(*created);
        return created;
    }();
    return *n;
}

ShaderState& state() {
    static ShaderState s;
    return s;
}

}  // namespace

namespace detail {
// Assigning a fresh state drops every loaded shader reference, keyword and global at once and puts
// the LOD limit back to -1. The next Find of a name then builds a new Shader from the kept
// definition.
void ResetShaders() { state() = ShaderState(); }
}  // namespace detail

// The base class is initialised before the members, so definition.name is read before the move
// empties it.
Shader::Shader(ShaderDefinition definition) : Object(definition.name), definition_(std::move(definition)) {
    // A separate copy, so setMaximumLOD changes this object while its definition keeps the
    // declared limit.
    maximumLOD_ = definition_.maximumLOD;
}

void Shader::Define(ShaderDefinition definition) {
    detail::EnsureRenderHooks();
    // Copied out first, because the move on the next line leaves definition.name unspecified and
    // the name is needed again below.
    std::string name = definition.name;
    names().definitions[name] = std::move(definition);
    // A shader already loaded this run keeps its identity and takes the new definition.
    auto it = state().loaded.find(name);
    if (it != state().loaded.end())
        if (Shader* s = it->second.get()) {
            // Reads the stored definition, as the parameter has been moved from. Pointers from
            // FindProperty and limits from setMaximumLOD do not survive this replacement.
            s->definition_ = names().definitions[name];
            s->maximumLOD_ = s->definition_.maximumLOD;
        }
}

bool Shader::IsDefined(std::string_view name) { return names().definitions.contains(name); }

Shader* Shader::Find(std::string_view name) {
    detail::EnsureRenderHooks();
    auto def = names().definitions.find(name);
    if (def == names().definitions.end()) return nullptr;
    ShaderState& s = state();
    auto it = s.loaded.find(name);
    // An entry whose reference has gone null counts as not loaded: a new shader is built below and
    // takes over the entry.
    if (it != s.loaded.end() && it->second) return it->second.get();
    std::unique_ptr<Shader> shader(ShaderAccess::make(def->second));
    // The raw pointer is taken before ownership moves to the World, since the unique_ptr is null
    // afterwards.
    Shader* raw = shader.get();
    detail::World::get().adoptAsset(std::move(shader));
    s.loaded[std::string(name)] = Ref<Shader>(raw);
    return raw;
}

// Ids count up from 0 in the order names are first asked for: two new names get 0 and 1, and
// asking for the first again answers 0. The by-name global getters come through here too, so even
// a read registers its name.
int Shader::PropertyToID(std::string_view name) {
    ShaderNames& n = names();
    std::string key(name);
    auto it = n.ids.find(key);
    if (it != n.ids.end()) return it->second;
    // The size before the push is the index the new name will occupy; reading it after the push
    // would give an id one too high.
    const int id = static_cast<int>(n.names.size());
    n.names.push_back(key);
    n.ids.emplace(std::move(key), id);
    return id;
}

// The reference points into the names vector, which can reallocate when a new name is registered.
// Copy the string to keep it beyond that.
const std::string& Shader::IDToName(int id) {
    static const std::string none;
    const ShaderNames& n = names();
    return id >= 0 && id < static_cast<int>(n.names.size()) ? n.names[static_cast<std::size_t>(id)] : none;
}

int Shader::globalMaximumLOD() { return state().globalMaximumLOD; }
void Shader::setGlobalMaximumLOD(int value) { state().globalMaximumLOD = value; }
// Own 300 and global 200 give 200; own -1 and global 200 give 200; own 300 and global -1 give 300.
// The negative cases come first because a plain minimum would let -1 win over a real limit.
int Shader::lodLimit() const noexcept {
    const int own = maximumLOD_, global = state().globalMaximumLOD;
    if (own < 0) return global < 0 ? -1 : global;
    return global < 0 ? own : std::min(own, global);
}

// Compares names, so a definition needs no ids of its own. With duplicate names the first declared
// wins. The pointer refers into this shader's definition.
const ShaderProperty* Shader::FindProperty(int id) const {
    const std::string& name = IDToName(id);
    for (const ShaderProperty& p : definition_.properties)
        if (p.name == name) return &p;
    return nullptr;
}

std::string Shader::GetTag(std::string_view tag) const {
    // The tags map has no transparent comparator, so the key must be a std::string.
    auto it = definition_.tags.find(std::string(tag));
    return it == definition_.tags.end() ? std::string() : it->second;
}

void Shader::EnableKeyword(std::string_view keyword) {
    detail::EnsureRenderHooks();
    state().keywords.insert(std::string(keyword));
}

// Disabling a keyword that is not set does nothing.
void Shader::DisableKeyword(std::string_view keyword) {
    auto& k = state().keywords;
    auto it = k.find(keyword);
    if (it != k.end()) k.erase(it);
}

bool Shader::IsKeywordEnabled(std::string_view keyword) { return state().keywords.contains(keyword); }

std::vector<std::string> Shader::globalKeywords() {
    // Copied out of a set, so the list is sorted and free of duplicates, and changing it does not
    // touch the global state.
    return std::vector<std::string>(state().keywords.begin(), state().keywords.end());
}

void Shader::SetGlobalFloat(int id, float value) {
    detail::EnsureRenderHooks();
    state().floats[id] = value;
}

float Shader::GetGlobalFloat(int id) {
    // Uses find rather than operator[], which would insert an entry on a read and make HasGlobal
    // answer true for a value nobody set. The other getters do the same.
    auto it = state().floats.find(id);
    return it == state().floats.end() ? 0.0f : it->second;
}

// Colours are stored here too, converted to Vector4. Each kind has its own table, so a float and a
// vector under one id do not overwrite each other.
void Shader::SetGlobalVector(int id, Vector4 value) {
    detail::EnsureRenderHooks();
    state().vectors[id] = value;
}

Vector4 Shader::GetGlobalVector(int id) {
    auto it = state().vectors.find(id);
    return it == state().vectors.end() ? Vector4() : it->second;
}

void Shader::SetGlobalMatrix(int id, const Matrix4x4& value) {
    detail::EnsureRenderHooks();
    state().matrices[id] = value;
}

Matrix4x4 Shader::GetGlobalMatrix(int id) {
    auto it = state().matrices.find(id);
    // An unset matrix reads as identity, not zero, so multiplying by it changes nothing.
    return it == state().matrices.end() ? Matrix4x4::identity : it->second;
}

void Shader::SetGlobalTexture(int id, Texture* value) {
    detail::EnsureRenderHooks();
    // Setting null keeps an entry holding a null reference: GetGlobalTexture answers null, yet
    // HasGlobal is true for the id.
    state().textures[id] = Ref<Texture>(value);
}

Texture* Shader::GetGlobalTexture(int id) {
    auto it = state().textures.find(id);
    return it == state().textures.end() ? nullptr : it->second.get();
}

bool Shader::HasGlobal(int id) {
    const auto& st = state();
    return st.floats.contains(id) || st.vectors.contains(id) || st.matrices.contains(id) || st.textures.contains(id);
}

}  // namespace engine
