#pragma once
// LightningBoltScript: the scene component that owns what its bolts share (the two lightning
// materials and their instances, texture, tints, the shader's jitter and turbulence, the particle
// systems fired at bolt starts and ends, the coordinate mode and the quality setting), the mesh
// renderer and the active bolts; it creates bolts from filled parameters records, advances them
// every frame and cleans them up when destroyed.
//
// LightningShaders: the lightning shaders, "Effects/Lightning" (a glow pass and a core pass) and
// "Effects/Lightning No Glow" (the core pass), defined with their properties and registered with
// the drawing backend as scene programs. Ensure does it once per process.

#include <memory>
#include <string_view>
#include <vector>

#include "effects/lightning/LightningBolt.h"
#include "effects/lightning/LightningMeshRenderer.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Material;
class ParticleSystem;
class Texture;
}  // namespace engine

namespace effects {

struct LightningShaders {
    static constexpr std::string_view Glow = "Effects/Lightning";
    static constexpr std::string_view NoGlow = "Effects/Lightning No Glow";
    static constexpr std::string_view TextureProperty = "_MainTex";
    static constexpr std::string_view TintProperty = "_TintColor";
    static constexpr std::string_view GlowTintProperty = "_GlowTintColor";
    static constexpr std::string_view JitterProperty = "_JitterMultiplier";
    static constexpr std::string_view TurbulenceProperty = "_Turbulence";
    static constexpr std::string_view TurbulenceVelocityProperty = "_TurbulenceVelocity";
    // Switched on the glow instance by the rendering mode: the core fades towards its edges.
    static constexpr std::string_view SoftCoreKeyword = "LIGHTNING_SOFT_CORE";
    static constexpr std::string_view MissingMaterialError =
        "LightningBoltScript: the lightning material or the lightning material without glow is not set.";

    static void Ensure();
};

class LightningBoltScript : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LightningBoltScript, engine::MonoBehaviour>& c);

    bool UseWorldSpace = true;
    LightningQualitySetting QualitySetting = LightningQualitySetting::Unlimited;
    int RenderingMode = 1;
    engine::Ref<engine::Material> LightningMaterial;
    engine::Ref<engine::Material> LightningMaterialNoGlow;
    engine::Ref<engine::Texture> LightningTexture;
    engine::Ref<engine::ParticleSystem> OriginParticleSystem;
    engine::Ref<engine::ParticleSystem> DestinationParticleSystem;
    engine::Color TintColor = engine::Color::white;
    engine::Color GlowTintColor = engine::Color(0.1f, 0.2f, 1.0f, 1.0f);
    float JitterMultiplier = 0.0f;
    float Turbulence = 0.0f;
    engine::Vector3 TurbulenceVelocity = engine::Vector3::zero;

    virtual void CreateLightningBolt(LightningBoltParameters* parameters);
    void CreateLightningBolts(std::vector<LightningBoltParameters>* parameters);

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Shows the mesh object after the bolt's smallest delay while that setup of the bolt lives.
    void ScheduleEnable(LightningMeshObject& meshObject, LightningBolt& bolt);
    // Drops what waits to be shown for the bolt (it has been cleaned up).
    void CancelEnable(const LightningBolt& bolt);
    // Moves the particle system to the point after the delay and emits a burst there.
    void StartParticleBurst(float delay, engine::Vector3 position, engine::ParticleSystem& particles);

    LightningMeshRenderer* meshRenderer() const noexcept { return renderer_.get(); }
    engine::Material* glowInstance() const { return glowInstance_.get(); }
    engine::Material* plainInstance() const { return plainInstance_.get(); }
    const std::vector<LightningBolt*>& activeBolts() const noexcept { return bolts_; }

private:
    void CreateMaterials();
    void UpdateRenderer();
    void CheckTexture();
    void UpdateShaderParameters();
    // Destroys the instances made here that neither the current pair nor a renderer still uses.
    void releaseUnusedMaterials();
    void applyDueMeshes();
    static engine::IEnumerator ParticleEmitRoutine(float delay, engine::Vector3 position,
                                                   engine::Ref<engine::ParticleSystem> particles);

    struct PendingMesh {
        engine::Ref<LightningMeshObject> meshObject;
        LightningBolt* bolt = nullptr;
        unsigned serial = 0;
        float due = 0.0f;
    };

    std::unique_ptr<LightningMeshRenderer> renderer_;
    // Renderers replaced while their bolts still run; dropped once those have ended.
    std::vector<std::unique_ptr<LightningMeshRenderer>> retired_;
    engine::Ref<engine::Material> glowInstance_;
    engine::Ref<engine::Material> plainInstance_;
    std::vector<engine::Ref<engine::Material>> made_;
    engine::Ref<engine::Texture> lastTexture_;
    int lastRenderingMode_ = 0x7fffffff;
    std::vector<LightningBolt*> bolts_;
    std::vector<LightningBoltParameters> single_;
    std::vector<PendingMesh> pending_;
};

}  // namespace effects
