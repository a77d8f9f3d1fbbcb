/*
 * Defines the lightning shaders and runs the component that launches bolts and keeps what they
 * draw with alive. A request first brings the materials and renderer up to date, then sets up a
 * pooled bolt against that renderer and lists it. Each frame while bolts are listed, the settings
 * are pushed to the materials, the bolts advance, meshes whose delay has passed are applied, and
 * retired renderers are dropped. Bolts hold plain pointers to their renderer, so a replaced
 * renderer lives on until its bolts have ended, and a material until no renderer uses it.
 */
#include "effects/lightning/LightningBoltScript.h"

#include <algorithm>
#include <mutex>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/log/Debug.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GLShaderTable.h"
#include "engine/runtime/Time.h"

namespace effects {

namespace {

// Places a quad's corner at its segment end, moved across the segment and the view by the signed
// half width (times the glow width in the glow pass), and fades it by its four times.
constexpr const char* kLightningVertex = R"(
uniform float _JitterMultiplier;
uniform float _Turbulence;
uniform vec4 _TurbulenceVelocity;
out vec2 vUV;
out float vFade;
out float vGlow;
float hash(vec3 p) { return fract(sin(dot(p, vec3(12.9898, 78.233, 37.719))) * 43758.5453); }
void main() {
    vec4 times = aColor;
    float t = uTime;
    float fade = 0.0;
    if (t >= times.x && t < times.w) {
        if (t < times.y) fade = (t - times.x) / max(times.y - times.x, 1e-5);
        else if (t < times.z) fade = 1.0;
        else fade = 1.0 - (t - times.z) / max(times.w - times.z, 1e-5);
    }
    vec3 world = (uModel * vec4(aPosition, 1.0)).xyz;
    vec3 along = mat3(uModel) * aTangent.xyz;
    vec3 dir = length(along) > 1e-6 ? normalize(along) : vec3(1.0, 0.0, 0.0);
    vec3 toEye = uOrthographic ? vec3(uView[0][2], uView[1][2], uView[2][2]) : uCameraPosition - world;
    vec3 side = cross(dir, normalize(toEye));
    side = length(side) > 1e-6 ? normalize(side) : vec3(0.0, 1.0, 0.0);
    float width = aTangent.w * (1.0 + _JitterMultiplier * (hash(world + floor(t * 30.0)) - 0.5));
#ifdef GLOW_PASS
    width *= aUV2.x;
    vGlow = aUV2.y;
#else
    vGlow = 1.0;
#endif
    float age = max(t - times.x, 0.0);
    world += side * width + dir * (_Turbulence * (hash(world.zyx + floor(t * 30.0)) - 0.5)) +
             _TurbulenceVelocity.xyz * _Turbulence * age;
    vUV = aUV;
    vFade = fade;
    gl_Position = uProjection * uView * vec4(world, 1.0);
}
)";

// The brightness across the quad comes from vUV.y: 1 at the middle (0.5) and 0 at both edges. At
// 0.25 across is 0.5, so the glow pass, which squares it, gives 0.25, while the soft core's square
// root gives about 0.71 and keeps the core fuller. vFade, worked out per vertex, dims either pass
// over the bolt's life.
constexpr const char* kLightningFragment = R"(
uniform vec4 _TintColor;
uniform vec4 _GlowTintColor;
in vec2 vUV;
in float vFade;
in float vGlow;
void main() {
    float across = 1.0 - abs(vUV.y * 2.0 - 1.0);
#ifdef GLOW_PASS
    fragColor = vec4(_GlowTintColor.rgb, across * across * vGlow * vFade * _GlowTintColor.a);
#else
    vec4 texel = texture(_MainTex, vUV * _MainTex_ST.xy + _MainTex_ST.zw) * _TintColor;
#ifdef LIGHTNING_SOFT_CORE
    texel.a *= sqrt(across);
#endif
    fragColor = vec4(texel.rgb, texel.a * vFade);
#endif
}
)";

engine::ShaderProperty Color(std::string_view name, engine::Vector4 value) {
    return {std::string(name), engine::ShaderPropertyType::Color, 0.0f, value};
}
engine::ShaderProperty Float(std::string_view name) {
    return {std::string(name), engine::ShaderPropertyType::Float, 0.0f, engine::Vector4()};
}

// Registers one name in two places, the engine's shader definition and the GL pass table.
// passCount has to match the number of passes pushed below: two with glow, one without.
void DefineLightning(std::string_view name, bool glow) {
    engine::ShaderDefinition d;
    d.name = std::string(name);
    d.properties = {{std::string(LightningShaders::TextureProperty), engine::ShaderPropertyType::Texture, 0.0f, {}},
                    Color(LightningShaders::TintProperty, engine::Vector4(1, 1, 1, 1)),
                    Float(LightningShaders::JitterProperty),
                    Float(LightningShaders::TurbulenceProperty),
                    {std::string(LightningShaders::TurbulenceVelocityProperty), engine::ShaderPropertyType::Vector, 0.0f,
                     engine::Vector4()}};
    // The plain shader does not get this property, which is why UpdateShaderParameters sets the
    // glow tint on the glow material alone.
    if (glow) d.properties.push_back(Color(LightningShaders::GlowTintProperty, engine::Vector4(0.1f, 0.2f, 1.0f, 1.0f)));
    d.passCount = glow ? 2 : 1;
    d.renderQueue = engine::RenderQueue::Transparent;
    d.tags = {{"Queue", "Transparent"}, {"RenderType", "Transparent"}};
    engine::Shader::Define(std::move(d));
    std::vector<engine::gl::ScenePass> passes;
    const engine::gl::ScenePass core{kLightningVertex, kLightningFragment, engine::gl::BlendMode::Additive, false};
    if (glow) {
        // Both passes share the same sources; the define put in front of them selects the widened
        // glow branch, and the core pass gets them unchanged.
        const std::string define = "#define GLOW_PASS 1\n";
        passes.push_back({define + kLightningVertex, define + kLightningFragment, engine::gl::BlendMode::Additive, false});
    }
    passes.push_back(core);
    engine::gl::GLShaderTable::RegisterScene(std::string(name), std::move(passes));
}

}  // namespace

void LightningShaders::Ensure() {
    // Later calls return without defining anything again, and a caller that arrives during the
    // first run waits until both shaders exist.
    static std::once_flag once;
    std::call_once(once, [] {
        DefineLightning(Glow, true);
        DefineLightning(NoGlow, false);
    });
}

void LightningBoltScript::Describe(engine::reflection::ClassBuilder<LightningBoltScript, engine::MonoBehaviour>& c) {
    c.field("UseWorldSpace", &LightningBoltScript::UseWorldSpace);
    c.field("RenderingMode", &LightningBoltScript::RenderingMode);
    c.field("JitterMultiplier", &LightningBoltScript::JitterMultiplier);
    c.field("Turbulence", &LightningBoltScript::Turbulence);
}

void LightningBoltScript::Start() {
    if (!LightningMaterial.get() || !LightningMaterialNoGlow.get())
        engine::Debug::LogError(std::string(LightningShaders::MissingMaterialError));
    CreateMaterials();
}

// Works on instances instead of the assigned materials, so colours, keywords and textures set at
// run time do not alter the assets. Does nothing outside play mode.
void LightningBoltScript::CreateMaterials() {
    if (!engine::Application::isPlaying()) return;
    auto copies = [this] {
        // A missing material was reported at Start; its instance stays empty.
        engine::Material* glow = LightningMaterial.get();
        engine::Material* plain = LightningMaterialNoGlow.get();
        glowInstance_ = engine::Ref<engine::Material>(glow ? engine::Material::Create(glow) : nullptr);
        plainInstance_ = engine::Ref<engine::Material>(plain ? engine::Material::Create(plain) : nullptr);
        // made_ records each instance, including ones replaced later, because the members hold
        // just the latest pair and the older ones must still be destroyed.
        made_.push_back(glowInstance_);
        made_.push_back(plainInstance_);
    };
    copies();
    if (engine::Texture* texture = LightningTexture.get()) {
        copies();
        glowInstance_->SetTexture(LightningShaders::TextureProperty, texture);
        plainInstance_->SetTexture(LightningShaders::TextureProperty, texture);
    }
    // A value RenderingMode is not expected to have, so that UpdateRenderer gets past its early
    // return and builds a renderer with the new instances even though the mode is unchanged.
    lastRenderingMode_ = 0x7fffffff;
    UpdateRenderer();
    // Has to follow UpdateRenderer: until then the old renderer is still current and would keep
    // its materials counted as used.
    releaseUnusedMaterials();
}

// Destroys the instances that neither the current pair, the current renderer nor a retired
// renderer refers to. Retired ones count because their bolts are still being drawn.
void LightningBoltScript::releaseUnusedMaterials() {
    auto used = [this](const engine::Material* m) {
        if (m == glowInstance_.get() || m == plainInstance_.get()) return true;
        auto uses = [m](const LightningMeshRenderer* r) {
            return r && (r->Material.get() == m || r->MaterialNoGlow.get() == m);
        };
        if (uses(renderer_.get())) return true;
        return std::any_of(retired_.begin(), retired_.end(), [&](const auto& r) { return uses(r.get()); });
    };
    std::erase_if(made_, [&](const engine::Ref<engine::Material>& ref) {
        engine::Material* m = ref.get();
        // An empty entry stands for a missing source material or one already destroyed, so there
        // is nothing to destroy.
        if (!m) return true;
        if (used(m)) return false;
        engine::Object::DestroyImmediate(m);
        return true;
    });
}

// Swaps in a new renderer when the mode has changed and costs one comparison otherwise. The
// materials are kept on a mode change, so a retired renderer then shares them with its successor.
void LightningBoltScript::UpdateRenderer() {
    if (RenderingMode == lastRenderingMode_) return;
    lastRenderingMode_ = RenderingMode;
    if (renderer_) {
        // Running bolts still point at this renderer; destroying it here would leave them with a
        // dangling pointer. Update drops it once its last bolt is gone.
        if (renderer_->HasBolts()) retired_.push_back(std::move(renderer_));
        else renderer_.reset();
    }
    renderer_ = std::make_unique<LightningMeshRenderer>();
    renderer_->MaterialNoGlow = plainInstance_;
    renderer_->Material = glowInstance_;
    renderer_->Script = this;
    if (engine::Material* glow = glowInstance_.get()) {
        // Mode 0 draws the core without the soft edge; any other value turns it on.
        if (RenderingMode != 0) glow->EnableKeyword(LightningShaders::SoftCoreKeyword);
        else glow->DisableKeyword(LightningShaders::SoftCoreKeyword);
    }
}

// Rebuilds the materials only for a new, non-null texture. Going from A to null keeps the
// instances showing A, and setting A again rebuilds nothing, since lastTexture_ still holds it.
void LightningBoltScript::CheckTexture() {
    engine::Texture* texture = LightningTexture.get();
    if (texture && texture != lastTexture_.get()) {
        lastTexture_ = LightningTexture;
        CreateMaterials();
    } else {
        UpdateRenderer();
    }
}

void LightningBoltScript::CreateLightningBolt(LightningBoltParameters* parameters) {
    if (!parameters) return;
    // The record goes through a one-element member vector, so a single bolt takes the same path as
    // a batch.
    single_.resize(1);
    single_[0] = *parameters;
    CreateLightningBolts(&single_);
    // What setup settled (the generator made, the clamps) goes back into the caller's record.
    *parameters = single_[0];
}

void LightningBoltScript::CreateLightningBolts(std::vector<LightningBoltParameters>* parameters) {
    if (!parameters) return;
    // Must come before Setup, which receives the renderer pointer: a change of texture or mode
    // replaces renderer_.
    CheckTexture();
    LightningBolt* bolt = LightningBolt::GetOrCreate();
    bolt->Setup(UseWorldSpace, QualitySetting, renderer_.get(), gameObject(), this, OriginParticleSystem.get(),
                DestinationParticleSystem.get(), parameters);
    bolts_.push_back(bolt);
}

// Writes to the current instances only. After a texture change, bolts on a retired renderer keep
// the values last pushed to their old materials.
void LightningBoltScript::UpdateShaderParameters() {
    const engine::Vector4 velocity(TurbulenceVelocity.x, TurbulenceVelocity.y, TurbulenceVelocity.z, 0.0f);
    if (engine::Material* glow = glowInstance_.get()) {
        glow->SetColor(LightningShaders::TintProperty, TintColor);
        glow->SetColor(LightningShaders::GlowTintProperty, GlowTintColor);
        glow->SetFloat(LightningShaders::JitterProperty, JitterMultiplier);
        glow->SetFloat(LightningShaders::TurbulenceProperty, Turbulence);
        glow->SetVector(LightningShaders::TurbulenceVelocityProperty, velocity);
    }
    if (engine::Material* plain = plainInstance_.get()) {
        plain->SetColor(LightningShaders::TintProperty, TintColor);
        plain->SetFloat(LightningShaders::JitterProperty, JitterMultiplier);
        plain->SetFloat(LightningShaders::TurbulenceProperty, Turbulence);
        plain->SetVector(LightningShaders::TurbulenceVelocityProperty, velocity);
    }
}

void LightningBoltScript::Update() {
    // Tested before the loop, so the frame in which the last bolt ends still reaches the sweep of
    // retired renderers below.
    if (bolts_.empty()) return;
    UpdateShaderParameters();
    const float dt = engine::Time::deltaTime();
    // Goes backwards so that erasing skips nobody: with three bolts, removing index 1 moves the
    // old index 2, already updated, into its place. A bolt that returns false has cleaned itself
    // up and needs no further call.
    for (std::size_t i = bolts_.size(); i-- > 0;)
        if (!bolts_[i]->Update(dt)) bolts_.erase(bolts_.begin() + static_cast<std::ptrdiff_t>(i));
    applyDueMeshes();
    const std::size_t retired = retired_.size();
    std::erase_if(retired_, [](const std::unique_ptr<LightningMeshRenderer>& r) { return !r->HasBolts(); });
    // Materials are checked only when a renderer went away, as that is what can free one here.
    if (retired_.size() != retired) releaseUnusedMaterials();
}

void LightningBoltScript::OnDestroy() {
    // Bolts go first, while the renderer and script they point to still exist; the materials go
    // last, after the renderers that refer to them.
    for (LightningBolt* bolt : bolts_) bolt->Cleanup();
    bolts_.clear();
    pending_.clear();
    retired_.clear();
    renderer_.reset();
    for (const engine::Ref<engine::Material>& ref : made_)
        if (engine::Material* m = ref.get()) engine::Object::DestroyImmediate(m);
    made_.clear();
}

// Queues the mesh for the bolt's smallest delay: at time 10 with a delay of 0.3 it is applied in
// the first update at or after 10.3. The serial is stored because the pooled bolt may be set up
// anew before then.
void LightningBoltScript::ScheduleEnable(LightningMeshObject& meshObject, LightningBolt& bolt) {
    pending_.push_back({engine::Ref<LightningMeshObject>(&meshObject), &bolt, bolt.serial,
                        engine::Time::time() + bolt.MinimumDelay});
}

void LightningBoltScript::CancelEnable(const LightningBolt& bolt) {
    std::erase_if(pending_, [&bolt](const PendingMesh& p) { return p.bolt == &bolt; });
}

// An entry leaves the queue once due, whether or not its mesh is applied. It is skipped if the
// mesh object is gone, the bolt has expired, or the bolt was reused, as when the entry holds
// serial 4 and the bolt now has 5.
void LightningBoltScript::applyDueMeshes() {
    const float now = engine::Time::time();
    std::erase_if(pending_, [now](const PendingMesh& p) {
        if (now < p.due) return false;
        LightningMeshObject* object = p.meshObject.get();
        if (object && p.bolt->serial == p.serial && p.bolt->IsActive()) object->ApplyMesh();
        return true;
    });
}

void LightningBoltScript::StartParticleBurst(float delay, engine::Vector3 position, engine::ParticleSystem& particles) {
    StartCoroutine(ParticleEmitRoutine(delay, position, engine::Ref<engine::ParticleSystem>(&particles)));
}

// The arguments are taken by value because the coroutine outlives its caller's frame. The system
// is looked up after the wait, since it may be destroyed meanwhile.
engine::IEnumerator LightningBoltScript::ParticleEmitRoutine(float delay, engine::Vector3 position,
                                                             engine::Ref<engine::ParticleSystem> particles) {
    co_await engine::WaitForSeconds(delay);
    engine::ParticleSystem* system = particles.get();
    if (!system) co_return;
    system->transform()->setPosition(position);
    // The rate serves as a particle count and loses its fraction: 12.9 emits 12, and anything
    // below 1 emits none.
    system->Emit(static_cast<int>(system->emission().rateOverTimeMultiplier()));
}

}  // namespace effects
