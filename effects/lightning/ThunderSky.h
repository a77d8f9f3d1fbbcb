#pragma once
// ThunderSkyScript: turns a scene into a thunderstorm. At random intervals it fires a strike of
// one to three bolts far away in the sky (close for intense strikes), each with one strong light,
// brightens the skybox for the strike and plays a thunder clip after a delay that falls with the
// strike's brightness. LightningStrikeScheduler keeps the timing and builds the strike bolts;
// bolts are drawn through an optional bolt script, without which strikes still flash and thunder.
// Without any camera the sky logs once and makes no strikes.

#include <memory>
#include <vector>

#include "effects/lightning/LightningBoltScript.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {
class AudioClip;
class AudioSource;
class Camera;
class Material;
}  // namespace engine

namespace effects {

class ThunderSkyScript;

struct ThunderTexts {
    static constexpr std::string_view ExposureProperty = "_Exposure";
    static constexpr std::string_view FarClipWarning =
        "ThunderSkyScript: the camera's far clip plane is below 10000; distant strikes will be clipped.";
    static constexpr std::string_view NoCameraWarning = "ThunderSkyScript: there is no camera; no strikes are made.";
};

class LightningStrikeScheduler {
public:
    explicit LightningStrikeScheduler(ThunderSkyScript& sky) : sky_(&sky) {}

    void CalculateNextStrikeTime();
    void Update();
    // One strike; `r` in [0, 1] sets its brightness (the routine's draw, given for tests).
    engine::IEnumerator StrikeRoutine(bool intense, bool inView, float r);
    void CreateStrikeBolts(bool intense, int generations, int count, engine::Camera* camera,
                           engine::Camera* viewCamera, float duration, float brightness, float chaosFactor,
                           float glowIntensity, float glowWidth, float forkedness);

private:
    engine::IEnumerator ResetRoutine(float wait);
    engine::IEnumerator ThunderRoutine(float delay, float volumeScale, std::vector<engine::Ref<engine::AudioClip>> clips);

    ThunderSkyScript* sky_;
};

class ThunderSkyScript : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ThunderSkyScript, engine::MonoBehaviour>& c);

    engine::Ref<LightningBoltScript> BoltScript;
    engine::Ref<engine::Camera> Camera;
    float DurationRangeMinimum = 0.2f, DurationRangeMaximum = 0.5f;
    float IntervalRangeMinimum = 10.0f, IntervalRangeMaximum = 25.0f;
    float IntenseProbability = 0.2f;
    std::vector<engine::Ref<engine::AudioClip>> NormalThunderSounds;
    std::vector<engine::Ref<engine::AudioClip>> IntenseThunderSounds;
    bool StrikesInCameraView = true;
    float CloudOnlyChance = 0.5f;
    bool ModifySkyboxExposure = false;
    float GlowIntensity = 0.1f;
    float GlowWidthMultiplier = 4.0f;
    float Forkedness = 0.5f;
    float ChaosFactor = 0.2f;
    int Generations = 6;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    void StartStrike();
    void StartIntenseStrike();
    float SkyboxExposureAtStart() const noexcept { return exposureAtStart_; }

    float nextStrikeTime() const noexcept { return nextStrikeTime_; }
    bool strikeInProgress() const noexcept { return striking_; }
    engine::Material* skyboxCopy() const { return skybox_.get(); }
    LightningStrikeScheduler* scheduler() const noexcept { return scheduler_.get(); }
    engine::AudioSource* audioSource() const { return audio_.get(); }

private:
    friend class LightningStrikeScheduler;
    void setSkyExposure(float value);
    // The camera strikes are placed around; logs once when there is none.
    engine::Camera* strikeCamera();

    float exposureAtStart_ = 1.0f;
    float stormExposure_ = 1.0f;
    float nextStrikeTime_ = 0.0f;
    bool striking_ = false;
    float strikeDuration_ = 0.0f;
    engine::Ref<engine::AudioClip> lastClip_;
    engine::Ref<engine::AudioSource> audio_;
    std::unique_ptr<LightningStrikeScheduler> scheduler_;
    engine::Ref<engine::Material> skybox_;
    engine::Ref<engine::Material> originalSkybox_;
    bool warnedNoCamera_ = false;
};

}  // namespace effects
