/*
 * Makes a storm by waiting a random time, running a strike and then scheduling the next one. Start
 * must come first: it creates the scheduler, and until then Update and the manual strike calls do
 * nothing. The scheduler holds just a pointer back to the script, whose strike flag, next strike
 * time and storm exposure it reads and writes. A strike sets the flag, brightens the sky and
 * places its bolts in one go, then leaves a coroutine to clear the flag and pick the next time
 * and, if it is bright enough, another to play the thunder.
 */
#include "effects/lightning/ThunderSky.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/runtime/Time.h"

namespace effects {

using engine::Vector3;

void ThunderSkyScript::Describe(engine::reflection::ClassBuilder<ThunderSkyScript, engine::MonoBehaviour>& c) {
    c.field("IntenseProbability", &ThunderSkyScript::IntenseProbability);
    c.field("CloudOnlyChance", &ThunderSkyScript::CloudOnlyChance);
    c.field("Generations", &ThunderSkyScript::Generations);
}

engine::Camera* ThunderSkyScript::strikeCamera() {
    if (engine::Camera* c = Camera.get()) return c;
    if (!warnedNoCamera_) {
        warnedNoCamera_ = true;
        engine::Debug::LogWarning(std::string(ThunderTexts::NoCameraWarning));
    }
    return nullptr;
}

void ThunderSkyScript::Start() {
    if (!Camera.get()) Camera = engine::Ref<engine::Camera>(engine::Camera::main());
    if (engine::Camera* c = strikeCamera(); c && c->farClipPlane() < 10000.0f)
        engine::Debug::LogWarning(std::string(ThunderTexts::FarClipWarning));
    float exposure = 1.0f;
    // The storm writes the exposure into a copy, so the scene's own sky material keeps its value.
    // With no skybox, or one without the exposure property, the starting exposure stays 1.
    if (engine::Material* sky = engine::RenderSettings::skybox()) {
        engine::Material* copy = engine::Material::Create(sky);
        engine::RenderSettings::setSkybox(copy);
        originalSkybox_ = engine::Ref<engine::Material>(sky);
        skybox_ = engine::Ref<engine::Material>(copy);
        if (copy->HasProperty(ThunderTexts::ExposureProperty)) exposure = copy->GetFloat(ThunderTexts::ExposureProperty);
    }
    // Must be set before the scheduler runs below, because CalculateNextStrikeTime writes
    // stormExposure_ back to the sky.
    exposureAtStart_ = stormExposure_ = exposure;
    audio_ = engine::Ref<engine::AudioSource>(gameObject()->AddComponent<engine::AudioSource>());
    scheduler_ = std::make_unique<LightningStrikeScheduler>(*this);
    scheduler_->CalculateNextStrikeTime();
}

void ThunderSkyScript::OnDestroy() {
    // The scene gets its own sky back; the storm's copy goes with the storm.
    engine::Material* copy = skybox_.get();
    if (!copy) return;
    // If something else has set another skybox meanwhile, that one stays. The copy is taken out of
    // the render settings before it is destroyed, so they are not left pointing at it.
    if (engine::RenderSettings::skybox() == copy) engine::RenderSettings::setSkybox(originalSkybox_.get());
    engine::Object::DestroyImmediate(copy);
    skybox_ = engine::Ref<engine::Material>();
}

void ThunderSkyScript::Update() {
    if (scheduler_) scheduler_->Update();
}

void ThunderSkyScript::setSkyExposure(float value) {
    if (engine::Material* sky = skybox_.get()) sky->SetFloat(ThunderTexts::ExposureProperty, value);
}

// Runs at once without looking at the schedule, and asks for a strike in view whatever
// StrikesInCameraView says.
void ThunderSkyScript::StartStrike() {
    if (scheduler_) StartCoroutine(scheduler_->StrikeRoutine(false, true, engine::Random::value()));
}

void ThunderSkyScript::StartIntenseStrike() {
    if (scheduler_) StartCoroutine(scheduler_->StrikeRoutine(true, true, engine::Random::value()));
}

// Ends a strike as well as timing the next: clearing striking_ lets Update count again, and the
// sky drops from the flash to the storm's exposure.
void LightningStrikeScheduler::CalculateNextStrikeTime() {
    ThunderSkyScript& s = *sky_;
    s.nextStrikeTime_ = engine::Time::time() + engine::Random::Range(s.IntervalRangeMinimum, s.IntervalRangeMaximum);
    s.striking_ = false;
    if (s.ModifySkyboxExposure) s.setSkyExposure(s.stormExposure_);
}

void LightningStrikeScheduler::Update() {
    ThunderSkyScript& s = *sky_;
    if (s.striking_) return;
    // Repeated on each idle frame, so switching ModifySkyboxExposure on during play darkens the
    // sky without a restart.
    if (s.ModifySkyboxExposure) {
        s.stormExposure_ = 0.35f;
        s.setSkyExposure(s.stormExposure_);
    }
    if (engine::Time::time() >= s.nextStrikeTime_) {
        const bool intense = engine::Random::value() < s.IntenseProbability;
        s.StartCoroutine(StrikeRoutine(intense, s.StrikesInCameraView, engine::Random::value()));
    }
}

engine::IEnumerator LightningStrikeScheduler::StrikeRoutine(bool intense, bool inView, float r) {
    ThunderSkyScript& s = *sky_;
    s.striking_ = true;
    // Intense strikes range from 2 to 8, normal ones from 0 to 2. With r = 0.5 a normal strike has
    // brightness 1 and thunder after 30 seconds, an intense one brightness 5 and thunder after 1
    // second. A normal strike with r = 0 divides by zero here, but its delay goes unused because
    // thunder needs a brightness of at least 1.
    const float brightness = intense ? 2.0f + 6.0f * r : 2.0f * r;
    const float thunderDelay = (intense ? 5.0f : 30.0f) / brightness;
    const std::vector<engine::Ref<engine::AudioClip>>& clips = intense ? s.IntenseThunderSounds : s.NormalThunderSounds;
    s.strikeDuration_ = engine::Random::Range(s.DurationRangeMinimum, s.DurationRangeMaximum);
    // The storm's exposure is the floor, so a weak strike cannot darken the sky: brightness 0.5
    // gives 0.25, and 0.35 is kept.
    if (s.ModifySkyboxExposure) s.setSkyExposure(std::max(brightness * 0.5f, s.stormExposure_));
    const int n = engine::Random::Range(0, 100);
    // Of the values 0 to 99, 96 and up give three bolts (4 percent), 81 to 95 give two (15
    // percent) and the rest one.
    const int count = n > 95 ? 3 : n > 80 ? 2 : 1;
    // Several bolts share the drawn duration with a little extra each: 0.3 seconds over three
    // bolts gives 0.105 to 0.125 seconds per bolt.
    const float perBolt = count == 1 ? s.strikeDuration_
                                     : s.strikeDuration_ / static_cast<float>(count) * engine::Random::Range(1.05f, 1.25f);
    s.strikeDuration_ *= static_cast<float>(count);
    engine::Camera* camera = s.strikeCamera();
    // Without a camera just the bolts are left out; the flash, the reset and the thunder still
    // run.
    if (camera)
        CreateStrikeBolts(intense, s.Generations, count, camera, inView ? camera : nullptr, perBolt, brightness,
                          s.ChaosFactor, s.GlowIntensity, s.GlowWidthMultiplier, s.Forkedness);
    // Has to start on every path, since it is what clears striking_; otherwise Update would return
    // early from then on.
    s.StartCoroutine(ResetRoutine(perBolt));
    if (brightness >= 1.0f && !clips.empty()) s.StartCoroutine(ThunderRoutine(thunderDelay, brightness * 0.5f, clips));
    co_return;
}

engine::IEnumerator LightningStrikeScheduler::ResetRoutine(float wait) {
    co_await engine::WaitForSeconds(wait);
    CalculateNextStrikeTime();
}

// The clip list is taken by value because the wait can last many seconds, and the script's own
// list may change in that time. It must not be empty, which StrikeRoutine checks.
engine::IEnumerator LightningStrikeScheduler::ThunderRoutine(float delay, float volumeScale,
                                                             std::vector<engine::Ref<engine::AudioClip>> clips) {
    co_await engine::WaitForSeconds(delay);
    ThunderSkyScript& s = *sky_;
    const int size = static_cast<int>(clips.size());
    engine::Ref<engine::AudioClip> clip = clips[static_cast<std::size_t>(engine::Random::Range(0, size))];
    // Draws again until the clip differs from the last one played. A list of one clip skips the
    // loop, which could otherwise never end.
    while (size >= 2 && clip.get() == s.lastClip_.get())
        clip = clips[static_cast<std::size_t>(engine::Random::Range(0, size))];
    s.lastClip_ = clip;
    if (engine::AudioSource* audio = s.audio_.get()) audio->PlayOneShot(clip.get(), volumeScale);
}

void LightningStrikeScheduler::CreateStrikeBolts(bool intense, int generations, int count, engine::Camera* camera,
                                                 engine::Camera* viewCamera, float duration, float brightness,
                                                 float chaosFactor, float glowIntensity, float glowWidth,
                                                 float forkedness) {
    if (count < 1 || !camera) return;
    ThunderSkyScript& s = *sky_;
    const std::shared_ptr<engine::SystemRandom> random = LightningState::NewRandom();
    const float spanMin = intense ? 500.0f : 2500.0f, spanMax = intense ? 1000.0f : 5000.0f;
    // Picks either side of zero but leaves out the middle: an intense strike gets -1000 to -500 or
    // 500 to 1000.
    auto sideValue = [&] {
        return engine::Random::value() < 0.5f ? engine::Random::Range(spanMin, spanMax)
                                              : engine::Random::Range(-spanMax, -spanMin);
    };
    const float x = sideValue(), z = sideValue();
    engine::Transform* eye = camera->transform();
    Vector3 start(0.0f, 620.0f, 0.0f);
    if (!viewCamera) {
        start.x = eye->position().x + x;
        start.z = eye->position().z + z;
    } else {
        // Level the camera (its yaw only) to find a point on the ground ahead, then restore it.
        engine::Transform* view = viewCamera->transform();
        const engine::Quaternion rotation = view->rotation();
        view->setRotation(engine::Quaternion::Euler(0.0f, rotation.eulerAngles().y, 0.0f));
        const float width = static_cast<float>(viewCamera->pixelWidth());
        // The outer tenths of the screen are left out, so at a width of 1920 the start lies
        // between 192 and 1728. Only the point's x and z are used; the height stays 620.
        const Vector3 screen(engine::Random::Range(width * 0.1f, width * 0.9f), 0.0f,
                             engine::Random::Range(viewCamera->nearClipPlane() + spanMin * 2.0f, spanMax));
        const Vector3 point = viewCamera->ScreenToWorldPoint(screen);
        start.x = point.x;
        start.z = point.z;
        view->setRotation(rotation);
    }
    // Along the camera's flattened forward (world forward when it looks straight up or down).
    const Vector3 forward = eye->forward();
    Vector3 stepDirection(forward.x, 0.0f, forward.z);
    // Also keeps the step from being zero, as its squared length is the divisor a below.
    if (stepDirection.sqrMagnitude() < 1e-6f) stepDirection = Vector3::forward;
    const Vector3 step = stepDirection * spanMin;

    float delay = 0.0f;
    float zAccumulator = z;
    bool cloudOnly = false;
    for (int i = 0; i < count; ++i) {
        const float xJitter = engine::Random::Range(-100.0f, 100.0f);
        const float zJitter = engine::Random::Range(-100.0f, 100.0f);
        const float endHeight = engine::Random::Range(0, 4) != 0 ? -1.0f : engine::Random::Range(-1.0f, 600.0f);
        zAccumulator += zJitter;
        Vector3 end(start.x + xJitter, endHeight, start.z + zAccumulator);
        // The fewest steps (at least one) that put the end 500 units from the start.
        const Vector3 d = end - start;
        // Solves |d + k * step| = 500 for the larger k, with b as half the usual middle
        // coefficient. For step (0, 0, 500) and d (0, -20, -600), k is about 2.2, so three steps
        // put the end at z = 900; two would leave it at 400, too near. Without two real roots the
        // line never passes inside that distance, and one step is enough.
        const float b = Vector3::Dot(d, step), a = step.sqrMagnitude(), c = d.sqrMagnitude() - 500.0f * 500.0f;
        const float discriminant = b * b - a * c;
        float steps = 1.0f;
        if (discriminant > 0.0f) steps = std::max(1.0f, std::ceil((-b + std::sqrt(discriminant)) / a));
        end += step * steps;

        if (LightningBoltScript* bolts = s.BoltScript.get()) {
            // Once set it holds for the rest of the strike, so no later bolt reaches full detail
            // after a cloud-only one.
            if (!cloudOnly && engine::Random::value() < s.CloudOnlyChance) cloudOnly = true;
            LightningBoltParameters p;
            p.Start = start;
            p.End = end;
            // The generator raises zero to one generation with line width 0, while the light below
            // is still requested.
            p.Generations = cloudOnly ? 0 : generations;
            p.LifeTime = duration;
            p.Delay = delay;
            p.ChaosFactor = chaosFactor;
            p.TrunkWidth = 8.0f;
            p.EndWidthMultiplier = 0.25f;
            p.GlowIntensity = glowIntensity;
            p.GlowWidthMultiplier = glowWidth;
            p.Forkedness = forkedness;
            p.Random = random;
            p.LightParameters = std::make_shared<LightningLightParameters>();
            p.LightParameters->LightIntensity = brightness;
            p.LightParameters->LightRange = 5000.0f;
            p.LightParameters->LightShadowPercent = 1.0f;
            bolts->CreateLightningBolt(&p);
        }
        // The gap grows as fewer bolts remain: with three bolts of 0.12 seconds, the second
        // follows after 0.008 to 0.02 seconds and the third 0.012 to 0.03 after that.
        delay += duration / static_cast<float>(count - i) * engine::Random::Range(0.2f, 0.5f);
    }
}

}  // namespace effects
