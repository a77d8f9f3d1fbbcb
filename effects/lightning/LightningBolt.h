#pragma once
// A procedural lightning bolt: the records that describe one (LightningBoltParameters with its
// LightningLightParameters), the pooled LightningBolt that generates its jagged segments by
// recursive midpoint subdivision with random forks, times them, meshes them through a
// LightningMeshRenderer, places and fades lights along the trunk and returns everything to the
// pools when its lifetime is over. The pools, the light count, the per-batch light budget and the
// quality table are one program-wide state (LightningState) that tests reset.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/SystemRandom.h"
#include "engine/math/Vector3.h"
#include "engine/render/Light.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

namespace effects {

class LightningBoltScript;
class LightningMeshRenderer;

struct LightningLightParameters {
    engine::LightRenderMode RenderMode = engine::LightRenderMode::Auto;
    engine::Color LightColor = engine::Color::white;
    float LightPercent = 0.000001f;
    float LightShadowPercent = 0.0f;
    float LightIntensity = 0.5f;
    float BounceIntensity = 0.0f;
    float ShadowStrength = 1.0f;
    float ShadowBias = 0.05f;
    float ShadowNormalBias = 0.4f;
    float LightRange = 0.0f;

    bool HasLight() const noexcept {
        return LightColor.a > 0.0f && LightIntensity >= 0.01f && LightPercent >= 0.0000001f && LightRange > 0.01f;
    }
};

struct LightningBoltParameters {
    engine::Vector3 Start, End;
    int Generations = 0;
    float LifeTime = 0.0f;
    float Delay = 0.0f;
    float ChaosFactor = 0.0f;
    float TrunkWidth = 0.0f;
    float EndWidthMultiplier = 0.5f;
    float GlowIntensity = 0.0f;
    float GlowWidthMultiplier = 0.0f;
    float Forkedness = 0.0f;
    std::shared_ptr<engine::SystemRandom> Random;  // shared: the emitters use one for all records
    float FadePercent = 0.0f;
    float GrowthMultiplier = 0.0f;
    std::shared_ptr<LightningLightParameters> LightParameters;
};

enum class LightningQualitySetting { Unlimited = 0, LimitByQualityLevel = 1 };

struct LightningQualityMaximum {
    int MaximumGenerations = 8;
    float MaximumLightPercent = 0.025f;
    float MaximumShadowPercent = 0.05f;
};

struct LightningBoltSegment {
    engine::Vector3 Start, End;
    std::string ToString() const;
};

struct LightningBoltSegmentGroup {
    float LineWidth = 0.0f;
    int StartIndex = 0;
    int Generation = 0;
    float Delay = 0.0f;
    float PeakStart = 0.0f;
    float PeakEnd = 0.0f;
    float LifeTime = 0.0f;
    float EndWidthMultiplier = 0.5f;
    std::vector<LightningBoltSegment> Segments;
    std::vector<engine::Ref<engine::Light>> Lights;
    std::shared_ptr<LightningLightParameters> LightParameters;

    int SegmentCount() const noexcept { return static_cast<int>(Segments.size()) - StartIndex; }
};

class LightningBolt {
public:
    // The constant subtracted from the generations set to give where forks stop.
    static constexpr int kForkStopOffset = 5;
    static constexpr int kMaximumLights = 128;

    static LightningBolt* GetOrCreate();

    void Setup(bool useWorldSpace, LightningQualitySetting qualitySetting, LightningMeshRenderer* meshRenderer,
               engine::GameObject* parent, LightningBoltScript* script, engine::ParticleSystem* originParticles,
               engine::ParticleSystem* destinationParticles, std::vector<LightningBoltParameters>* parameters);

    void GenerateLightningBolt(int generations, int totalGenerations, int forkThreshold,
                               LightningBoltParameters& parameters, engine::Vector3 start, engine::Vector3 end,
                               float offsetAmount);
    engine::Vector3 RandomDisplacement(engine::Vector3 start, engine::Vector3 end, engine::SystemRandom& random,
                                       float offsetAmount) const;
    LightningBoltSegmentGroup& CreateGroup();

    void RenderLightningBolt(LightningQualitySetting qualitySetting, int generations, std::size_t firstNewGroup,
                             engine::ParticleSystem* originParticles, engine::ParticleSystem* destinationParticles,
                             LightningBoltParameters& record,
                             const std::shared_ptr<LightningLightParameters>& lightParameters, engine::Vector3 start,
                             engine::Vector3 end, int lightsForRecord);

    // Once a frame; false when the bolt has ended and has been cleaned up.
    bool Update(float deltaTime);
    void Cleanup();

    bool IsActive() const noexcept { return elapsedTime < lifeTime; }

    engine::Ref<engine::GameObject> Parent;
    float MinimumDelay = 0.0f;
    bool HasGlow = false;
    bool UseWorldSpace = true;
    float elapsedTime = 0.0f;
    float lifeTime = 0.0f;
    int generationWhereForksStop = 0;
    LightningMeshRenderer* meshRenderer = nullptr;
    LightningBoltScript* script = nullptr;
    std::vector<LightningBoltSegmentGroup*> groups;
    std::vector<LightningBoltSegmentGroup*> groupsWithLights;
    bool hasLight = false;
    // Counts the bolt's setups, so that what waits for one setup can tell a reuse from it.
    unsigned serial = 0;

private:
    void prepareParameters(LightningQualitySetting qualitySetting, engine::ParticleSystem* originParticles,
                           engine::ParticleSystem* destinationParticles, LightningBoltParameters& record,
                           int lightsForRecord);
    void createLightsForGroup(LightningBoltSegmentGroup& group, LightningQualitySetting qualitySetting,
                              int lightsForRecord);
    // False when creation must stop.
    bool createLight(LightningBoltSegmentGroup& group, int segment, int& remaining, int& shadowCounter, int shadowRun);
    void updateLights();

    // The view the displacement is taken against, fixed for one generation.
    bool orthographic_ = false;
    engine::Vector3 view_ = engine::Vector3::up;
};

// The state the bolt type shares across the program.
class LightningState {
public:
    static int MaximumLightsPerBatch;
    static int LightsInUse;

    // The quality table, built on first use from the engine's quality level names.
    static const std::vector<LightningQualityMaximum>& QualityTable();
    // The entry of the current level; null, with the logged error, when the level is not in it.
    static const LightningQualityMaximum* CurrentQuality();

    // A generator for a record without one; seeded from the tick count unless tests set a source.
    static std::shared_ptr<engine::SystemRandom> NewRandom();
    static void SetSeedSource(std::function<int()> source);
    // The one generator all emitters share, made on first use.
    static const std::shared_ptr<engine::SystemRandom>& EmitterRandom();

    // Pool sizes (free entries) and what was ever made, for tests and the benchmark.
    static std::size_t FreeBolts();
    static std::size_t FreeGroups();
    static std::size_t FreeLights();
    static std::size_t BoltsMade();
    static std::size_t GroupsMade();

    // Drops the pools, the quality table and the seed source and restores the defaults. Call it
    // after the engine's reset, when no script holds a bolt any more.
    static void Reset();
};

}  // namespace effects
