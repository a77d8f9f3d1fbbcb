/*
 * Answers, by shader name, how a draw looks (a SurfaceModel) and which GLSL it runs. A constant
 * table holds the fixed names; three process-long registries, each with its own mutex, hold
 * registered surfaces, full-screen programs and scene programs. Surface and scene registration
 * refuse names already in the fixed table, so a fixed name keeps its model whatever is registered.
 * Lookups copy a value or share ownership of an immutable list in most cases, so the lock is held
 * only for the search. The shared programs at the end are plain source strings, whose uniform,
 * varying and attribute names must agree with each other and with the code that feeds them.
 */
#include "engine/render/gl/GLShaderTable.h"

#include <map>
#include <mutex>

namespace engine::gl {

namespace {

// One row of the fixed table; the name points at a string literal, so rows need no construction at
// run time.
struct Entry {
    const char* name;
    SurfaceModel model;
};

// These initialisers are positional: lit, vertexColors, cutout, blend, known. Reordering the
// fields of SurfaceModel would change their meaning while still compiling, because the first three
// are all bools.
constexpr SurfaceModel kLit{true, false, false, BlendMode::Opaque, true};
constexpr SurfaceModel kUnlit{false, false, false, BlendMode::Opaque, true};
constexpr SurfaceModel kLitAlpha{true, false, false, BlendMode::Alpha, true};
// Cutout stays Opaque: fragments under the cutoff are discarded by the surface program, and those
// that remain overwrite the target whole.
constexpr SurfaceModel kLitCutout{true, false, true, BlendMode::Opaque, true};
constexpr SurfaceModel kUnlitAlpha{false, false, false, BlendMode::Alpha, true};
constexpr SurfaceModel kUnlitCutout{false, false, true, BlendMode::Opaque, true};
// The particle models take their tint from vertex colours and ignore the scene's lights; they
// differ from each other only in blending.
constexpr SurfaceModel kParticleAdd{false, true, false, BlendMode::Additive, true};
constexpr SurfaceModel kParticleAlpha{false, true, false, BlendMode::Alpha, true};
constexpr SurfaceModel kParticleMultiply{false, true, false, BlendMode::Multiply, true};
constexpr SurfaceModel kParticlePremultiplied{false, true, false, BlendMode::Premultiplied, true};
constexpr SurfaceModel kSprite{false, true, false, BlendMode::Alpha, true};

// Names match exactly, including case and prefix, which is why "Diffuse" and "Legacy
// Shaders/Diffuse" each have a row. Adding a name here also makes RegisterSurface, RegisterScene
// and RegisterSceneLOD refuse it.
const Entry kTable[] = {
    {"Standard", kLit},
    {"Diffuse", kLit},
    {"Legacy Shaders/Diffuse", kLit},
    {"Specular", kLit},
    {"Legacy Shaders/Specular", kLit},
    {"Bumped Diffuse", kLit},
    {"Legacy Shaders/Bumped Diffuse", kLit},
    {"VertexLit", kLit},
    {"Legacy Shaders/VertexLit", kLit},
    {"Mobile/Diffuse", kLit},
    {"Mobile/Bumped Diffuse", kLit},
    {"Self-Illumin/Diffuse", kLit},
    {"Legacy Shaders/Self-Illumin/Diffuse", kLit},
    {"Transparent/Diffuse", kLitAlpha},
    {"Legacy Shaders/Transparent/Diffuse", kLitAlpha},
    {"Transparent/VertexLit", kLitAlpha},
    {"Legacy Shaders/Transparent/VertexLit", kLitAlpha},
    {"Transparent/Cutout/Diffuse", kLitCutout},
    {"Legacy Shaders/Transparent/Cutout/Diffuse", kLitCutout},
    {"Unlit/Texture", kUnlit},
    {"Unlit/Color", kUnlit},
    {"Unlit/Transparent", kUnlitAlpha},
    {"Unlit/Transparent Cutout", kUnlitCutout},
    {"Particles/Additive", kParticleAdd},
    {"Particles/Additive (Soft)", kParticleAdd},
    {"Legacy Shaders/Particles/Additive", kParticleAdd},
    {"Mobile/Particles/Additive", kParticleAdd},
    {"Particles/Alpha Blended", kParticleAlpha},
    {"Legacy Shaders/Particles/Alpha Blended", kParticleAlpha},
    {"Mobile/Particles/Alpha Blended", kParticleAlpha},
    {"Particles/Standard Unlit", kParticleAlpha},
    {"Particles/Multiply", kParticleMultiply},
    {"Particles/Alpha Blended Premultiply", kParticlePremultiplied},
    {"Sprites/Default", kSprite},
    {"UI/Default", kSprite},
    {"GUI/Text Shader", kSprite},
    {"Hidden/Internal-Colored", kSprite},
};

// Names the game registered onto the table's models.
struct SurfaceRegistry {
    std::mutex mutex;
    // std::less<> lets find take a string_view directly, without building a std::string for each
    // lookup.
    std::map<std::string, SurfaceModel, std::less<>> models;
};

// A function-local static is built on first use, with thread-safe initialisation, so a
// registration made from another source file's static initialiser works in whatever order those
// run.
SurfaceRegistry& surfaceRegistry() {
    static SurfaceRegistry r;
    return r;
}

// Needs no lock because the table is constant; the pointer it returns stays valid for the whole
// process. Null means the name is not a fixed one.
const SurfaceModel* FixedModel(std::string_view shaderName) {
    for (const Entry& e : kTable)
        if (shaderName == e.name) return &e.model;
    return nullptr;
}

// The three maps are independent of each other: a name may have a blend or a defines callback
// without having any sources. One mutex covers them all.
struct BlitPrograms {
    std::mutex mutex;
    // The index in the vector is the pass number.
    std::map<std::string, std::vector<std::string>, std::less<>> sources;
    std::map<std::string, BlendMode, std::less<>> blends;
    // Shared ownership keeps a callback alive for a caller that is still using it when the name is
    // set again or erased.
    std::map<std::string, std::shared_ptr<const BlitDefines>, std::less<>> defines;
};

BlitPrograms& blitPrograms() {
    static BlitPrograms p;
    return p;
}

// Pass lists are never changed once stored. Registering again swaps the pointer, and a draw that
// already holds the old list finishes with it.
struct ScenePrograms {
    using Passes = std::shared_ptr<const std::vector<ScenePass>>;
    std::mutex mutex;
    std::map<std::string, Passes, std::less<>> passes;
    // The inner map is ordered by ascending level, which the search in SceneProgramFor depends on.
    std::map<std::string, std::map<int, Passes>, std::less<>> levels;  // by level of detail
};

ScenePrograms& scenePrograms() {
    static ScenePrograms p;
    return p;
}

// The scene's lights, ambient and fog, as the standard model and scene programs read them.
#define GAME_SCENE_LIGHTS \
    "uniform vec3 uAmbient;\nuniform int uLightCount;\nuniform vec4 uLightPosition[8];\n" \
    "uniform vec3 uLightColor[8];\nuniform vec4 uLightSpot[8];\nuniform float uLightRange[8];\n" \
    "uniform int uFogMode;\nuniform vec3 uFogParams;\nuniform vec3 uFogColor;\n"

// Uniforms both stages of a scene pass may read.
constexpr const char* kSceneUniforms = R"(uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec3 uCameraPosition;
uniform bool uOrthographic;
uniform float uTime;
)" GAME_SCENE_LIGHTS R"(uniform sampler2D _MainTex;
uniform vec4 _MainTex_ST;
)";

}  // namespace

// Looks in the fixed table first, then among the registered names, and falls back to the lit
// opaque model. The result is a copy, so the caller holds nothing that the mutex protects.
SurfaceModel GLShaderTable::SurfaceFor(std::string_view shaderName) {
    if (const SurfaceModel* fixed = FixedModel(shaderName)) return *fixed;
    {
        SurfaceRegistry& r = surfaceRegistry();
        std::lock_guard lock(r.mutex);
        if (auto it = r.models.find(shaderName); it != r.models.end()) return it->second;
    }
    SurfaceModel standard = kLit;
    // Clearing this flag is what tells the caller that the name was found nowhere; the other
    // fields are the same as for "Standard".
    standard.known = false;
    return standard;
}

// The model must come from a fixed name, so registrations do not chain: after "A" is registered
// onto "Particles/Additive", registering "B" onto "A" returns false.
bool GLShaderTable::RegisterSurface(std::string shaderName, std::string_view standardName) {
    const SurfaceModel* model = FixedModel(standardName);
    if (!model || FixedModel(shaderName)) return false;
    SurfaceRegistry& r = surfaceRegistry();
    std::lock_guard lock(r.mutex);
    // Copies the model, including its known flag, so SurfaceFor reports a registered name as
    // known.
    r.models[std::move(shaderName)] = *model;
    return true;
}

// Replaces the whole list of passes for the name. An empty list is stored, but BlitSource then
// answers null, as for a name never registered.
void GLShaderTable::RegisterBlit(std::string shaderName, std::vector<std::string> passSources) {
    BlitPrograms& p = blitPrograms();
    std::lock_guard lock(p.mutex);
    p.sources[std::move(shaderName)] = std::move(passSources);
}

const std::string* GLShaderTable::BlitSource(std::string_view shaderName, int pass) {
    BlitPrograms& p = blitPrograms();
    std::lock_guard lock(p.mutex);
    auto it = p.sources.find(shaderName);
    // The test for an empty list also keeps size() - 1 below from wrapping round.
    if (it == p.sources.end() || it->second.empty()) return nullptr;
    // A negative pass means the first one. With three sources, pass 1 gives index 1, pass 5 gives
    // min(5, 2) = 2, and pass -1 gives 0.
    const std::size_t i = pass < 0 ? 0 : std::min(static_cast<std::size_t>(pass), it->second.size() - 1);
    return &it->second[i];
}

void GLShaderTable::SetBlitBlend(std::string shaderName, BlendMode blend) {
    BlitPrograms& p = blitPrograms();
    std::lock_guard lock(p.mutex);
    p.blends[std::move(shaderName)] = blend;
}

BlendMode GLShaderTable::BlitBlend(std::string_view shaderName) {
    BlitPrograms& p = blitPrograms();
    std::lock_guard lock(p.mutex);
    auto it = p.blends.find(shaderName);
    return it == p.blends.end() ? BlendMode::Opaque : it->second;
}

// An empty function removes the callback, so BlitDefinesOf never hands out one that cannot be
// called.
void GLShaderTable::SetBlitDefines(std::string shaderName, BlitDefines defines) {
    BlitPrograms& p = blitPrograms();
    std::lock_guard lock(p.mutex);
    if (defines) p.defines[std::move(shaderName)] = std::make_shared<const BlitDefines>(std::move(defines));
    else p.defines.erase(shaderName);
}

// The callback is returned rather than run here, because the mutex is not recursive: run under the
// lock, a callback that asked this table for blit data would deadlock.
std::shared_ptr<const BlitDefines> GLShaderTable::BlitDefinesOf(std::string_view shaderName) {
    BlitPrograms& p = blitPrograms();
    std::lock_guard lock(p.mutex);
    auto it = p.defines.find(shaderName);
    return it == p.defines.end() ? nullptr : it->second;
}

// Sets only the default program; sub-programs registered by level for the same name stay as they
// are.
bool GLShaderTable::RegisterScene(std::string shaderName, std::vector<ScenePass> passes) {
    if (passes.empty() || FixedModel(shaderName)) return false;
    ScenePrograms& p = scenePrograms();
    std::lock_guard lock(p.mutex);
    p.passes[std::move(shaderName)] = std::make_shared<const std::vector<ScenePass>>(std::move(passes));
    return true;
}

std::shared_ptr<const std::vector<ScenePass>> GLShaderTable::ScenePasses(std::string_view shaderName) {
    ScenePrograms& p = scenePrograms();
    std::lock_guard lock(p.mutex);
    auto it = p.passes.find(shaderName);
    return it == p.passes.end() ? nullptr : it->second;
}

// Touches one level and leaves the name's other levels and its default program alone. A name may
// have levels without a default.
bool GLShaderTable::RegisterSceneLOD(std::string shaderName, int lod, std::vector<ScenePass> passes) {
    if (passes.empty() || lod < 0 || FixedModel(shaderName)) return false;
    ScenePrograms& p = scenePrograms();
    std::lock_guard lock(p.mutex);
    p.levels[std::move(shaderName)][lod] = std::make_shared<const std::vector<ScenePass>>(std::move(passes));
    return true;
}

// Chooses among the levels first and uses the default program only when no level fits. Passes are
// null when the name has neither.
GLShaderTable::SceneProgram GLShaderTable::SceneProgramFor(std::string_view shaderName, int lodLimit) {
    ScenePrograms& p = scenePrograms();
    std::lock_guard lock(p.mutex);
    if (auto it = p.levels.find(shaderName); it != p.levels.end() && !it->second.empty()) {
        const auto& levels = it->second;
        // upper_bound finds the first level above the limit, and the one before it is the answer.
        // With levels 100, 200 and 300, a limit of 250 finds 300 and steps back to 200, and a
        // limit of 200 also gives 200. A negative limit starts from the end and gives 300.
        auto fit = lodLimit < 0 ? levels.end() : levels.upper_bound(lodLimit);
        // At begin, all levels lie above the limit (50 in that example), so there is nothing to
        // step back to and the default is used.
        if (fit != levels.begin()) {
            --fit;
            return {fit->second, fit->first};
        }
    }
    auto it = p.passes.find(shaderName);
    return {it == p.passes.end() ? nullptr : it->second, -1};
}

// Keeps the order of the keywords and skips unusable ones silently: FOG_ON, 2X and A-B together
// give the single line "#define FOG_ON 1".
std::string GLShaderTable::KeywordDefines(const std::vector<std::string>& keywords) {
    std::string h;
    for (const std::string& k : keywords) {
        // Only names a preprocessor takes; anything else would change what the program means.
        bool valid = !k.empty() && !(k[0] >= '0' && k[0] <= '9');
        // Digits are accepted here because the first character has already been checked above.
        for (char c : k) valid = valid && ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_');
        if (valid) h += "#define " + k + " 1\n";
    }
    return h;
}

// GLSL wants #version before any other code, so the keywords come second; they precede the
// declarations and the body so that both can test them.
std::string GLShaderTable::SceneHeader(bool vertexStage, const std::vector<std::string>& keywords) {
    std::string h = "#version 330 core\n" + KeywordDefines(keywords);
    if (vertexStage)
        h += "layout(location = 0) in vec3 aPosition;\nlayout(location = 1) in vec3 aNormal;\n"
             "layout(location = 2) in vec2 aUV;\nlayout(location = 3) in vec4 aColor;\n"
             "layout(location = 4) in vec4 aTangent;\nlayout(location = 5) in vec2 aUV2;\n";
    else
        h += "out vec4 fragColor;\n";
    // Both stages get the same uniform text, since a uniform shared by two linked stages must be
    // declared with the same type in each.
    h += kSceneUniforms;
    return h;
}

// Positions, normals, uv and colours per vertex; _MainTex_ST is the material's tiling and offset.
const char* GLShaderTable::SurfaceVertex() {
    // The view looks down negative z, so -view.z is the distance ahead of the camera that the fog
    // uses. For the uv, a tiling of 2 and an offset of 0.5 take 0.25 to 1.0.
    return R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uView;
uniform mat4 uProjection;
uniform vec4 _MainTex_ST;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUV;
out vec4 vColor;
out float vDistance;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = uNormalMatrix * aNormal;
    vUV = aUV * _MainTex_ST.xy + _MainTex_ST.zw;
    vColor = aColor;
    vec4 view = uView * world;
    vDistance = -view.z;
    gl_Position = uProjection * view;
}
)";
}

// Lambert lighting from directional, point and spot lights over the ambient; emission; cutout;
// linear, exponential and squared exponential fog.
const char* GLShaderTable::SurfaceFragment() {
    // A light with w 0 is directional, its xyz pointing towards the light. Other lights fade to
    // exactly zero at their range: at half of it, 1 / (1 + 6.25) * 0.75 is about 0.10. Spot w is
    // the cosine at the cone's edge; anything below -1.5 is no cosine and means no cone. With w
    // 0.5 the edge softens between 0.5 and 0.6. A negative uCutoff turns the cutout off. Fog
    // factor 1 is clear: linear fog from 10 to 110 gives 0.5 at 60. Light counts must not exceed
    // the arrays' 8.
    return R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUV;
in vec4 vColor;
in float vDistance;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform sampler2D _MainTex;
uniform bool uLit;
uniform bool uVertexColors;
uniform float uCutoff;
)" GAME_SCENE_LIGHTS R"(out vec4 fragColor;
void main() {
    vec4 albedo = texture(_MainTex, vUV) * _Color;
    if (uVertexColors) albedo *= vColor;
    if (uCutoff >= 0.0 && albedo.a < uCutoff) discard;
    vec3 rgb = albedo.rgb;
    if (uLit) {
        vec3 n = normalize(vNormal);
        vec3 light = uAmbient;
        for (int i = 0; i < uLightCount; ++i) {
            vec3 toLight;
            float attenuation = 1.0;
            if (uLightPosition[i].w == 0.0) {
                toLight = normalize(uLightPosition[i].xyz);
            } else {
                vec3 d = uLightPosition[i].xyz - vWorld;
                float dist = length(d);
                toLight = d / max(dist, 1e-5);
                float r = dist / max(uLightRange[i], 1e-5);
                attenuation = r >= 1.0 ? 0.0 : 1.0 / (1.0 + 25.0 * r * r) * (1.0 - r * r);
                if (uLightSpot[i].w > -1.5) {
                    float c = dot(-toLight, normalize(uLightSpot[i].xyz));
                    attenuation *= smoothstep(uLightSpot[i].w, mix(uLightSpot[i].w, 1.0, 0.2), c);
                }
            }
            light += uLightColor[i] * max(dot(n, toLight), 0.0) * attenuation;
        }
        rgb *= light;
    }
    rgb += _EmissionColor.rgb;
    if (uFogMode != 0) {
        float f;
        if (uFogMode == 1) f = (uFogParams.y - vDistance) / max(uFogParams.y - uFogParams.x, 1e-5);
        else if (uFogMode == 2) f = exp(-uFogParams.z * vDistance);
        else f = exp(-pow(uFogParams.z * vDistance, 2.0));
        rgb = mix(uFogColor, rgb, clamp(f, 0.0, 1.0));
    }
    fragColor = vec4(rgb, albedo.a);
}
)";
}

// One triangle covering the viewport.
const char* GLShaderTable::FullScreenVertex() {
    // Needs no vertex buffer: vertex ids 0, 1 and 2 give p (0,0), (2,0) and (0,2), so the corners
    // lie at (-1,-1), (3,-1) and (-1,3), and uv runs from 0 to 1 across the visible part. The
    // white vColor lets fragment programs that multiply by it work here too.
    return R"(#version 330 core
out vec2 uv;
out vec4 vColor;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2);
    uv = p;
    vColor = vec4(1.0);
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

// GL's immediate mode: positions through the loaded matrices, with uv and colour.
const char* GLShaderTable::ImmediateVertex() {
    // Its outputs have the same names as those of FullScreenVertex, so one fragment source links
    // with either. Location 1 is the normal in the other programs and is left out here.
    return R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uMatrix;
out vec2 uv;
out vec4 vColor;
void main() {
    uv = aUV;
    vColor = aColor;
    gl_Position = uMatrix * vec4(aPosition, 1.0);
}
)";
}

const char* GLShaderTable::CopyFragment() {
    return R"(#version 330 core
in vec2 uv;
uniform sampler2D _MainTex;
out vec4 fragColor;
void main() { fragColor = texture(_MainTex, uv); }
)";
}

// Screen pixels from the top left; a glyph texture carries coverage in its red channel.
const char* GLShaderTable::OverlayVertex() {
    // The y axis is flipped because clip space points up: on an 800 by 600 screen, pixel (200,
    // 150) lands at (-0.5, 0.5). The z of the position is ignored, so draw order alone decides
    // what is on top.
    return R"(#version 330 core
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform vec2 uScreen;
out vec2 vUV;
out vec4 vColor;
void main() {
    vUV = aUV;
    vColor = aColor;
    gl_Position = vec4(aPosition.x / uScreen.x * 2.0 - 1.0, 1.0 - aPosition.y / uScreen.y * 2.0, 0.0, 1.0);
}
)";
}

const char* GLShaderTable::OverlayFragment() {
    // For glyphs the colour comes from the vertex alone and the coverage scales its alpha; for
    // other textures, all four channels are multiplied.
    return R"(#version 330 core
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTexture;
uniform bool uGlyphs;
out vec4 fragColor;
void main() {
    vec4 t = texture(uTexture, vUV);
    fragColor = uGlyphs ? vec4(vColor.rgb, vColor.a * t.r) : t * vColor;
}
)";
}

}  // namespace engine::gl
