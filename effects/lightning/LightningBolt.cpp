/*
 * Builds branching lightning out of pooled bolts, segment groups and lights, and runs each bolt
 * from set-up to its return to the pool. Setup hands every parameter record to prepareParameters,
 * which clamps it, grows the trunk and its forks by midpoint displacement, then times the new
 * groups, passes them to the mesh renderer and lights the trunk. Update advances the clock and
 * fades the lights until the lifetime has passed, when Cleanup gives everything back. The pools,
 * the quality table and the count of lights in use are shared by all bolts without any locking, so
 * calls have to come from one thread.
 */
#include "effects/lightning/LightningBolt.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>

#include "effects/lightning/LightningBoltScript.h"
#include "effects/lightning/LightningMeshRenderer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/QualitySettings.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"

namespace effects {

using engine::Vector3;

namespace {

constexpr const char* kLightName = "LightningBoltLight";
constexpr const char* kMissingLevel = "Lightning quality settings have no entry for the quality level ";

// The first two vectors own each bolt and group made, and the free lists only point into them.
// Lights belong to the engine's objects and can be destroyed from outside, so they are held
// through Ref and checked when taken.
struct Pools {
    std::vector<std::unique_ptr<LightningBolt>> bolts;
    std::vector<std::unique_ptr<LightningBoltSegmentGroup>> groups;
    std::vector<LightningBolt*> freeBolts;
    std::vector<LightningBoltSegmentGroup*> freeGroups;
    std::vector<engine::Ref<engine::Light>> freeLights;
    std::vector<LightningQualityMaximum> quality;
    bool qualityBuilt = false;
    std::function<int()> seedSource;
    std::shared_ptr<engine::SystemRandom> emitterRandom;
};

// Built on first use, so that code running during static initialisation elsewhere can already
// reach it.
Pools& pools() {
    static Pools p;
    return p;
}

// The first number caps the generations; the other two are shares, from 0 to 1, that cap the
// lights and their shadows. Levels past the fifth share the highest entry.
LightningQualityMaximum QualityOfLevel(std::size_t level) {
    switch (level) {
        case 0: return {3, 0.0f, 0.0f};
        case 1: return {4, 0.0f, 0.0f};
        case 2:
        case 3: return {5, 0.1f, 0.0f};
        case 4: return {6, 0.05f, 0.1f};
        case 5: return {7, 0.025f, 0.05f};
        default: return {8, 0.025f, 0.05f};
    }
}

}  // namespace

// Shared out among the records of one Setup call, unlike LightsInUse, which is held against
// kMaximumLights over all bolts.
int LightningState::MaximumLightsPerBatch = 8;
int LightningState::LightsInUse = 0;

// Filled once, with one entry per named quality level. The separate flag keeps an empty list of
// names from being read again on each call.
const std::vector<LightningQualityMaximum>& LightningState::QualityTable() {
    Pools& p = pools();
    if (!p.qualityBuilt) {
        p.qualityBuilt = true;
        const std::size_t levels = engine::QualitySettings::names().size();
        for (std::size_t i = 0; i < levels; ++i) p.quality.push_back(QualityOfLevel(i));
    }
    return p.quality;
}

// Answers null, after logging an error, when the current level has no entry. Callers then leave
// their values uncapped. The pointer leads into the shared table and is good until Reset.
const LightningQualityMaximum* LightningState::CurrentQuality() {
    const auto& table = QualityTable();
    const int level = engine::QualitySettings::GetQualityLevel();
    if (level >= 0 && static_cast<std::size_t>(level) < table.size()) return &table[static_cast<std::size_t>(level)];
    engine::Debug::LogError(std::string(kMissingLevel) + std::to_string(level));
    return nullptr;
}

// With a seed source set, each generator takes its next seed from there, which makes the bolts
// repeatable.
std::shared_ptr<engine::SystemRandom> LightningState::NewRandom() {
    const Pools& p = pools();
    return p.seedSource ? std::make_shared<engine::SystemRandom>(p.seedSource())
                        : std::make_shared<engine::SystemRandom>();
}

// Made on the first call and kept, so a seed source set later has no effect on it until Reset.
// Making it uses up one seed of the source.
const std::shared_ptr<engine::SystemRandom>& LightningState::EmitterRandom() {
    Pools& p = pools();
    if (!p.emitterRandom) p.emitterRandom = NewRandom();
    return p.emitterRandom;
}

void LightningState::SetSeedSource(std::function<int()> source) { pools().seedSource = std::move(source); }

std::size_t LightningState::FreeBolts() { return pools().freeBolts.size(); }
std::size_t LightningState::FreeGroups() { return pools().freeGroups.size(); }
std::size_t LightningState::FreeLights() { return pools().freeLights.size(); }
std::size_t LightningState::BoltsMade() { return pools().bolts.size(); }
std::size_t LightningState::GroupsMade() { return pools().groups.size(); }

// Destroys the bolts and groups themselves, so no pointer from GetOrCreate may be used afterwards.
// The seed source, the quality table and the emitter's generator go with them.
void LightningState::Reset() {
    Pools& p = pools();
    p = Pools();
    MaximumLightsPerBatch = 8;
    LightsInUse = 0;
}

std::string LightningBoltSegment::ToString() const { return Start.ToString() + " - " + End.ToString(); }

// Takes the bolt returned last, or makes one when none is free. The pool keeps ownership; the
// caller gives the bolt back through Cleanup, not by deleting it.
LightningBolt* LightningBolt::GetOrCreate() {
    Pools& p = pools();
    if (!p.freeBolts.empty()) {
        LightningBolt* bolt = p.freeBolts.back();
        p.freeBolts.pop_back();
        return bolt;
    }
    // Each bolt has its own allocation, so its address holds when the vector grows.
    p.bolts.push_back(std::make_unique<LightningBolt>());
    return p.bolts.back().get();
}

// Adds a free or new group to this bolt. The reference stays valid while more groups are added,
// which the recursion in GenerateLightningBolt depends on: only the vector of pointers is moved.
LightningBoltSegmentGroup& LightningBolt::CreateGroup() {
    Pools& p = pools();
    LightningBoltSegmentGroup* group;
    if (!p.freeGroups.empty()) {
        group = p.freeGroups.back();
        p.freeGroups.pop_back();
    } else {
        p.groups.push_back(std::make_unique<LightningBoltSegmentGroup>());
        group = p.groups.back().get();
    }
    groups.push_back(group);
    return *group;
}

// Does nothing without a renderer, an owner and at least one record. Otherwise the bolt is
// announced to the renderer first, its groups are added record by record, and the mesh is
// scheduled last, once they are all there. The records are changed in place.
void LightningBolt::Setup(bool useWorldSpace, LightningQualitySetting qualitySetting,
                          LightningMeshRenderer* renderer, engine::GameObject* parent, LightningBoltScript* owner,
                          engine::ParticleSystem* originParticles, engine::ParticleSystem* destinationParticles,
                          std::vector<LightningBoltParameters>* parameters) {
    if (!renderer || !parameters || parameters->empty() || !owner) return;
    ++serial;
    UseWorldSpace = useWorldSpace;
    Parent = engine::Ref<engine::GameObject>(parent);
    meshRenderer = renderer;
    script = owner;
    HasGlow = false;
    // One record with visible glow is enough to give the whole bolt glow, and this is settled
    // before AddBolt is handed the bolt.
    for (const LightningBoltParameters& p : *parameters)
        if (p.GlowIntensity > 0.0001f && p.GlowWidthMultiplier >= 0.0001f) {
            HasGlow = true;
            break;
        }
    meshRenderer->AddBolt(*this);
    MinimumDelay = FLT_MAX;
    // Integer division: a limit of 8 gives three records 2 lights each, and nine or more records
    // none. The early return above rules out division by zero.
    const int lightsForRecord = LightningState::MaximumLightsPerBatch / static_cast<int>(parameters->size());
    // The view the displacements are taken against.
    engine::Camera* camera = engine::Camera::current();
    if (!camera) camera = engine::Camera::main();
    orthographic_ = camera && camera->orthographic();
    // With no camera at all the perspective displacement is used, with world up standing in for
    // the view direction.
    view_ = camera ? camera->transform()->forward() : Vector3::up;
    for (LightningBoltParameters& record : *parameters)
        prepareParameters(qualitySetting, originParticles, destinationParticles, record, lightsForRecord);
    meshRenderer->ScheduleMesh(*this);
}

// Brings the record into range, writing the clamped values back to it, then generates and renders
// it. Values gathered over several records, such as MinimumDelay and lifeTime, are only widened
// here.
void LightningBolt::prepareParameters(LightningQualitySetting qualitySetting, engine::ParticleSystem* originParticles,
                                      engine::ParticleSystem* destinationParticles, LightningBoltParameters& record,
                                      int lightsForRecord) {
    MinimumDelay = std::min(MinimumDelay, record.Delay);
    // From the value set; the lowest ints saturate instead of wrapping (no pass forks either way).
    generationWhereForksStop = std::max(record.Generations, INT_MIN + kForkStopOffset) - kForkStopOffset;
    record.GlowIntensity = std::clamp(record.GlowIntensity, 0.0f, 1.0f);
    if (!record.Random) record.Random = LightningState::NewRandom();
    record.GrowthMultiplier = std::clamp(record.GrowthMultiplier, 0.0f, 0.999f);
    // The bolt lives until its last record has ended: a delay of 0.2 and a lifetime of 1 need 1.2
    // seconds.
    lifeTime = std::max(lifeTime, record.LifeTime + record.Delay);

    std::shared_ptr<LightningLightParameters> lights;
    // Stays set once one record has lit the bolt, since it decides whether Update has lights to
    // fade.
    hasLight = hasLight || (record.LightParameters && record.LightParameters->HasLight());
    if (hasLight && record.LightParameters) {
        record.LightParameters->LightPercent = std::clamp(record.LightParameters->LightPercent, 0.0000001f, 1.0f);
        record.LightParameters->LightShadowPercent = std::clamp(record.LightParameters->LightShadowPercent, 0.0f, 1.0f);
        lights = record.LightParameters;
    }

    // No generations still yields a bolt of one, but with a trunk of zero width. The upper limit
    // of 8 bounds the trunk group at 511 segments.
    if (record.Generations <= 0) {
        record.TrunkWidth = 0.0f;
        record.Generations = 1;
    } else if (record.Generations > 8) {
        record.Generations = 8;
    }
    // A share of the generations: outside 0..1 it forks as at the nearer end, and NaN never forks.
    const float forkedness = std::isnan(record.Forkedness) ? 0.0f : std::clamp(record.Forkedness, 0.0f, 1.0f);
    // Counted from the record's generations, before the quality cap. With 8 generations and a
    // forkedness of 0.25 the threshold is 2; if quality then allows only 5, passes 5 and 4 may
    // fork, because they lie above 5 - 2.
    const int forkThreshold = static_cast<int>(forkedness * static_cast<float>(record.Generations));
    int generations = record.Generations;
    if (qualitySetting == LightningQualitySetting::LimitByQualityLevel)
        if (const LightningQualityMaximum* q = LightningState::CurrentQuality())
            generations = std::min(q->MaximumGenerations, record.Generations);

    // Groups before this index came from earlier records and must not be timed and added again.
    const std::size_t first = groups.size();
    GenerateLightningBolt(generations, generations, forkThreshold, record, record.Start, record.End, 0.0f);
    RenderLightningBolt(qualitySetting, generations, first, originParticles, destinationParticles, record, lights,
                        record.Start, record.End, lightsForRecord);
}

// Splits a segment in g passes and keeps the result of each pass in one group. For g = 3 the group
// holds 1 + 2 + 4 + 8 = 15 segments, and StartIndex ends at 7, where the finest 8 begin. A fork
// calls this again with fewer passes and gets a group of its own, so the recursion ends by itself.
void LightningBolt::GenerateLightningBolt(int g, int total, int forkThreshold, LightningBoltParameters& record,
                                          Vector3 start, Vector3 end, float offset) {
    if (g <= 0) return;
    LightningBoltSegmentGroup& group = CreateGroup();
    group.EndWidthMultiplier = record.EndWidthMultiplier;
    // The whole subdivision at once: warm groups keep their capacity.
    group.Segments.reserve((std::size_t{1} << (g + 1)) - 1);
    group.Segments.push_back({start, end});
    // An offset of zero or less asks for one derived from the length, so a short fork is displaced
    // less than a long trunk.
    if (offset <= 0.0f) offset = (end - start).magnitude() * record.ChaosFactor;
    const float share = static_cast<float>(g) / static_cast<float>(total);
    // Width falls with the square of the generation: a fork with 3 generations left out of 5 gets
    // 0.36 of the trunk's width.
    group.LineWidth = share * share * record.TrunkWidth;
    group.Generation = g;
    engine::SystemRandom& random = *record.Random;
    std::size_t previousStart = 0;
    for (int pass = g; pass > 0; --pass) {
        const std::size_t n = group.Segments.size();
        group.StartIndex = static_cast<int>(n);
        // Runs over the segments of the previous pass alone. n is fixed beforehand, since the loop
        // appends to the vector it reads.
        for (std::size_t i = previousStart; i < n; ++i) {
            const LightningBoltSegment segment = group.Segments[i];
            const Vector3 mid = (segment.Start + segment.End) * 0.5f +
                                RandomDisplacement(segment.Start, segment.End, random, offset);
            group.Segments.push_back({segment.Start, mid});
            group.Segments.push_back({mid, segment.End});
            // Forks come only from the early, coarse passes, and not at or below the generation
            // where they stop. The random number is drawn last, when the other two tests have
            // passed, so reordering them would change the shape that a given seed yields.
            if (pass > total - forkThreshold && pass - 1 > generationWhereForksStop &&
                random.Next(0, pass - 1) < forkThreshold) {
                // The fork carries on in the direction of the first half, at 0.6 to 0.8 of its
                // length, while the second half bends away towards the end.
                const float reach = static_cast<float>(random.NextDouble() * 0.2 + 0.6);
                const Vector3 forkEnd = mid + (mid - segment.Start) * reach;
                GenerateLightningBolt(pass - 1, total, forkThreshold, record, mid, forkEnd, 0.0f);
            }
        }
        previousStart = n;
        // Finer segments move half as far as those before, which keeps the path jagged without
        // letting it stray.
        offset *= 0.5f;
    }
}

// Gives the shift of a midpoint. An orthographic view keeps it to one axis across the segment, so
// the bolt spreads on screen; a perspective view turns it by a random angle around the segment, so
// the bolt has depth.
Vector3 LightningBolt::RandomDisplacement(Vector3 start, Vector3 end, engine::SystemRandom& random,
                                          float offset) const {
    const Vector3 dir = (end - start).normalized();
    if (orthographic_) {
        // Spreads the draw over both sides: with an offset of 2, a draw of 0.25 gives 0.25 * 2 * 2
        // - 2 = -1.
        const float amount = static_cast<float>(random.NextDouble()) * offset * 2.0f - offset;
        return Vector3(-dir.y, dir.x, dir.z) * amount;
    }
    // Across the segment and the view; world up, then world forward, where those are parallel.
    Vector3 side = Vector3::Cross(dir, view_);
    // Works on the squared length, so nearly parallel directions are caught as well, before
    // normalising would blow up their rounding errors.
    if (side.sqrMagnitude() < 1e-12f) side = Vector3::Cross(dir, Vector3::up);
    if (side.sqrMagnitude() < 1e-12f) side = Vector3::Cross(dir, Vector3::forward);
    side = side.normalized();
    // The added 0.1 keeps the shift from vanishing: its length runs from 0.1 to 1.1 times the
    // offset.
    const float length = static_cast<float>(random.NextDouble() + 0.1) * offset;
    const float angle = static_cast<float>(random.NextDouble() * 360.0);
    return engine::Quaternion::AngleAxis(angle, dir) * side * length;
}

void LightningBolt::RenderLightningBolt(LightningQualitySetting qualitySetting, int generations,
                                        std::size_t firstNewGroup, engine::ParticleSystem* originParticles,
                                        engine::ParticleSystem* destinationParticles, LightningBoltParameters& record,
                                        const std::shared_ptr<LightningLightParameters>& lightParameters,
                                        Vector3 start, Vector3 end, int lightsForRecord) {
    if (firstNewGroup >= groups.size()) return;
    // At most half the life may go to fading in and half to fading out, so the peak cannot end
    // before it starts.
    record.FadePercent = std::clamp(record.FadePercent, 0.0f, 0.5f);
    if (originParticles) script->StartParticleBurst(record.Delay, start, *originParticles);
    // The burst at the far end starts a tenth of the delay later; with no delay both start
    // together.
    if (destinationParticles) script->StartParticleBurst(record.Delay * 1.1f, end, *destinationParticles);
    if (HasGlow) {
        // The renderer holds one pair of glow values, so with several records the last one
        // decides.
        meshRenderer->GlowIntensity = record.GlowIntensity;
        meshRenderer->GlowWidthMultiplier = record.GlowWidthMultiplier;
    }
    // Each group's offset step is drawn in [0.9 q, 1.1 q].
    const float q = record.LifeTime / static_cast<float>(groups.size());
    const float minimum = q * 0.9f;
    const float spread = q * 1.1f - minimum;
    float offset = 0.0f;
    for (std::size_t i = firstNewGroup; i < groups.size(); ++i) {
        LightningBoltSegmentGroup& group = *groups[i];
        group.Delay = record.Delay + offset;
        // What a group starts late it loses in lifetime, so the groups of a record end together,
        // at the record's delay plus its lifetime.
        group.LifeTime = record.LifeTime - offset;
        // With a lifetime of 1 and a FadePercent of 0.15 the peak runs from 0.15 to 0.85.
        group.PeakStart = group.LifeTime * record.FadePercent;
        group.PeakEnd = group.LifeTime - group.PeakStart;
        group.LightParameters = lightParameters;
        meshRenderer->AddGroup(*this, group, record.GrowthMultiplier);
        // Drawn for each group, lit or not, so switching lights on does not change what a seeded
        // generator gives next.
        const float increment = minimum + spread * static_cast<float>(record.Random->NextDouble());
        // Only the trunk has the full generation count; a fork starts at least one lower and gets
        // no lights.
        if (lightParameters && group.Generation == generations)
            createLightsForGroup(group, qualitySetting, lightsForRecord);
        offset += increment;
    }
}

// Spreads lights evenly along the finest segments of the trunk, within the record's share and the
// limit over all bolts.
void LightningBolt::createLightsForGroup(LightningBoltSegmentGroup& group, LightningQualitySetting qualitySetting,
                                         int lightsForRecord) {
    if (lightsForRecord <= 0 || LightningState::LightsInUse >= kMaximumLights) return;
    groupsWithLights.push_back(&group);
    const int segments = group.SegmentCount();
    float percent = group.LightParameters->LightPercent;
    float shadowPercent = group.LightParameters->LightShadowPercent;
    if (qualitySetting == LightningQualitySetting::LimitByQualityLevel)
        if (const LightningQualityMaximum* q = LightningState::CurrentQuality()) {
            percent = std::min(percent, q->MaximumLightPercent);
            shadowPercent = std::min(shadowPercent, q->MaximumShadowPercent);
        }
    // At least one light, even when the share rounds down to 0. With 32 segments, a share of 0.25
    // and room for 8, there are 8 lights, one every 4 segments.
    int remaining = std::max(1, std::min(lightsForRecord, static_cast<int>(percent * static_cast<float>(segments))));
    const int step = std::max(1, segments / remaining);
    // The number of lights from one shadow to the next. For 8 lights and a shadow share of 0.25 it
    // is 8 - 2 = 6. The counter starts full, so the first light casts a shadow, and then the
    // seventh.
    const int shadowRun = remaining - static_cast<int>(shadowPercent * static_cast<float>(remaining));
    int shadowCounter = shadowRun;
    // Half a step in, so that the lights sit in the middle of their stretches and not at the
    // start.
    for (int m = group.StartIndex + static_cast<int>(static_cast<float>(step) * 0.5f);
         m < static_cast<int>(group.Segments.size()); m += step)
        if (!createLight(group, m, remaining, shadowCounter, shadowRun)) break;
}

// Places one light at the middle of segment m, reusing a free one where it can. Answers false when
// the group has its share or the limit over all bolts is reached, which ends the caller's loop;
// the light just placed counts in both cases.
bool LightningBolt::createLight(LightningBoltSegmentGroup& group, int m, int& remaining, int& shadowCounter,
                                int shadowRun) {
    Pools& p = pools();
    engine::Light* light = nullptr;
    while (!light && !p.freeLights.empty()) {
        light = p.freeLights.back().get();  // null once its object was destroyed: skipped
        p.freeLights.pop_back();
    }
    if (!light) {
        engine::GameObject* go = engine::GameObject::Create(kLightName);
        go->setHideFlags(engine::HideFlags::HideAndDontSave);
        light = go->AddComponent<engine::Light>();
        light->setType(engine::LightType::Point);
    }
    const LightningLightParameters& lp = *group.LightParameters;
    light->setColor(lp.LightColor);
    light->setRenderMode(lp.RenderMode);
    light->setRange(lp.LightRange);
    light->setBounceIntensity(lp.BounceIntensity);
    light->setShadowStrength(lp.ShadowStrength);
    light->setShadowBias(lp.ShadowBias);
    light->setShadowNormalBias(lp.ShadowNormalBias);
    // Dark until updateLights reaches the group's delay; a reused light would otherwise shine at
    // once with its last intensity.
    light->setIntensity(0.0f);
    if (engine::GameObject* parent = Parent.get()) light->transform()->SetParent(parent->transform());
    light->gameObject()->SetActive(true);
    group.Lights.push_back(engine::Ref<engine::Light>(light));
    const LightningBoltSegment& segment = group.Segments[static_cast<std::size_t>(m)];
    // Set after the parent, because changing the parent afterwards could move the light.
    light->transform()->setPosition((segment.Start + segment.End) * 0.5f);
    if (lp.LightShadowPercent == 0.0f) {
        light->setShadows(engine::LightShadows::None);
    } else if (++shadowCounter < shadowRun) {
        light->setShadows(engine::LightShadows::None);
    } else {
        light->setShadows(engine::LightShadows::Soft);
        shadowCounter = 0;
    }
    if (++LightningState::LightsInUse == kMaximumLights) return false;
    return --remaining > 0;
}

// Advances the bolt by one frame. On false the bolt has already cleaned itself up and is back in
// the free list, so the caller must drop its pointer and not call Cleanup again.
bool LightningBolt::Update(float deltaTime) {
    elapsedTime += deltaTime;
    if (elapsedTime > lifeTime) {
        Cleanup();
        return false;
    }
    if (hasLight) updateLights();
    return true;
}

// Raises the lights to their peak, holds them and lets them fall again, by each group's own clock.
// With an intensity of 2, a lifetime of 1 and a peak from 0.15 to 0.85, the value is 1 at 0.075, 2
// at 0.5 and 1 again at 0.925.
void LightningBolt::updateLights() {
    for (LightningBoltSegmentGroup* group : groupsWithLights) {
        const float t = elapsedTime - group->Delay;
        // Negative until the group's delay has passed, and its lights keep the 0 they were given.
        if (t < 0.0f) continue;
        const float peak = group->LightParameters ? group->LightParameters->LightIntensity : 0.0f;
        float intensity;
        // Dividing by PeakStart is sound here: t is at least 0 and below it, so it is greater than
        // 0.
        if (t < group->PeakStart) intensity = engine::Mathf::Lerp(0.0f, peak, t / group->PeakStart);
        else if (t <= group->PeakEnd) intensity = peak;
        else intensity = engine::Mathf::Lerp(peak, 0.0f, (t - group->PeakEnd) / (group->LifeTime - group->PeakEnd));
        for (const engine::Ref<engine::Light>& ref : group->Lights)
            if (engine::Light* light = ref.get()) light->setIntensity(intensity);
    }
}

// Returns lights, groups and finally the bolt itself to the pools. It may run once per set-up: a
// second call would put the bolt in the free list twice and hand it to two users.
void LightningBolt::Cleanup() {
    Pools& p = pools();
    // Back in reverse, so that the same bolt again takes each group it had (and its capacity).
    for (auto it = groups.rbegin(); it != groups.rend(); ++it) {
        LightningBoltSegmentGroup* group = *it;
        for (const engine::Ref<engine::Light>& ref : group->Lights) {
            if (engine::Light* light = ref.get()) {
                light->gameObject()->SetActive(false);
                p.freeLights.push_back(ref);
            }
            // Counted down for a destroyed light too, since createLight counted it when it was
            // placed.
            --LightningState::LightsInUse;
        }
        group->LightParameters.reset();
        // Clearing keeps the memory, so the next bolt can fill the group without allocating.
        group->Segments.clear();
        group->Lights.clear();
        group->StartIndex = 0;
        p.freeGroups.push_back(group);
    }
    groups.clear();
    groupsWithLights.clear();
    if (meshRenderer) {
        meshRenderer->RemoveBolt(*this);
        meshRenderer = nullptr;
    }
    // Setup only adds to these or takes the larger value, so anything left here would carry over
    // into the bolt's next use.
    hasLight = false;
    elapsedTime = 0.0f;
    lifeTime = 0.0f;
    // Last, once nothing of the old bolt is left, because GetOrCreate may hand it out again from
    // here on.
    p.freeBolts.push_back(this);
}

}  // namespace effects
