/*
 * Holds each module as a plain struct of public fields whose member initialisers give the starting
 * settings, so a default-constructed module is complete. Emission and shape start enabled, the
 * modules after them start disabled, and the main module has no switch. Fields are read and
 * written directly; the multiplier methods forward to the curve they are named after, while
 * bursts, planes and sub-emitters also have methods that work by index. Nothing here advances time
 * or spawns particles: the structs only carry settings to the code that does.
 */
#pragma once
// The particle system's modules as parameter records: what the inspector shows for each module.
// Modules the simulation runs: main, emission (rate and bursts), shape, velocity, force, colour,
// size and rotation over lifetime, collision (planes, or the world through physics ray casts) and
// sub-emitters (birth, collision and death). The others are kept as set.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"

namespace engine {

// Declared only, since this header names the type just in pointers and in a Ref; code that calls
// into a sub-emitter's system needs the full definition.
class ParticleSystem;

enum class ParticleSystemSimulationSpace { Local = 0, World = 1, Custom = 2 };
enum class ParticleSystemScalingMode { Hierarchy = 0, Local = 1, Shape = 2 };
enum class ParticleSystemStopBehavior { StopEmittingAndClear = 0, StopEmitting = 1 };
enum class ParticleSystemShapeType {
    Sphere = 0,
    SphereShell = 1,
    Hemisphere = 2,
    HemisphereShell = 3,
    Cone = 4,
    Box = 5,
    Mesh = 6,
    ConeShell = 7,
    ConeVolume = 8,
    ConeVolumeShell = 9,
    Circle = 10,
    CircleEdge = 11,
    SingleSidedEdge = 12,
    MeshRenderer = 13,
    SkinnedMeshRenderer = 14,
    BoxShell = 15,
    BoxEdge = 16,
    Donut = 17,
};
enum class ParticleSystemCollisionType { Planes = 0, World = 1 };
enum class ParticleSystemCollisionMode { Collision3D = 0, Collision2D = 1 };
enum class ParticleSystemSubEmitterType { Birth = 0, Collision = 1, Death = 2 };
// Bit flags: 1, 2 and 4 are the single properties and 7 is all three (1 + 2 + 4). Colour with size
// would be 3, which has no name here and, in an enum class without operators, needs a cast.
enum class ParticleSystemSubEmitterProperties {
    InheritNothing = 0,
    InheritEverything = 7,
    InheritColor = 1,
    InheritSize = 2,
    InheritRotation = 4
};
enum class ParticleSystemAnimationType { WholeSheet = 0, SingleRow = 1 };
enum class ParticleSystemInheritVelocityMode { Initial = 0, Current = 1 };

struct MainModule {
    float duration = 5.0f;
    bool loop = true;
    bool prewarm = false;
    // Plain numbers work as defaults because MinMaxCurve converts from float, and MinMaxGradient
    // below from Color; making those constructors explicit would break these initialisers
    // throughout the file.
    MinMaxCurve startDelay = 0.0f;
    MinMaxCurve startLifetime = 5.0f;
    MinMaxCurve startSpeed = 5.0f;
    MinMaxCurve startSize = 1.0f;
    MinMaxCurve startRotation = 0.0f;  // degrees
    MinMaxGradient startColor = Color::white;
    MinMaxCurve gravityModifier = 0.0f;
    ParticleSystemSimulationSpace simulationSpace = ParticleSystemSimulationSpace::Local;
    // Independent of simulationSpace: assigning a transform here does not switch that field to
    // Custom, so both have to be set.
    Ref<Transform> customSimulationSpace;
    float simulationSpeed = 1.0f;
    bool useUnscaledTime = false;
    ParticleSystemScalingMode scalingMode = ParticleSystemScalingMode::Local;
    bool playOnAwake = true;
    int maxParticles = 1000;
    float randomizeRotationDirection = 0.0f;

    // The multiplier methods keep no number of their own. They read and write the curve itself, so
    // assigning a whole new curve to startLifetime can also change what this returns.
    float startLifetimeMultiplier() const { return startLifetime.multiplier(); }
    void setStartLifetimeMultiplier(float v) { startLifetime.setMultiplier(v); }
    float startSpeedMultiplier() const { return startSpeed.multiplier(); }
    void setStartSpeedMultiplier(float v) { startSpeed.setMultiplier(v); }
    float startSizeMultiplier() const { return startSize.multiplier(); }
    void setStartSizeMultiplier(float v) { startSize.setMultiplier(v); }
    float gravityModifierMultiplier() const { return gravityModifier.multiplier(); }
    void setGravityModifierMultiplier(float v) { gravityModifier.setMultiplier(v); }
};

struct ParticleBurst {
    float time = 0.0f;
    MinMaxCurve count = 30.0f;
    int cycleCount = 1;  // 0: every repeatInterval for ever
    float repeatInterval = 0.01f;
    float probability = 1.0f;

    ParticleBurst() = default;
    // ParticleBurst(0.5f, 20.0f) leaves the other fields at their initialisers: one cycle,
    // interval 0.01, probability 1.
    ParticleBurst(float time_, float count_) : time(time_), count(count_) {}
    ParticleBurst(float time_, float count_, int cycles, float interval)
        : time(time_), count(count_), cycleCount(cycles), repeatInterval(interval) {}
};

struct EmissionModule {
    bool enabled = true;
    MinMaxCurve rateOverTime = 10.0f;
    MinMaxCurve rateOverDistance = 0.0f;
    // Empty at first, and rateOverDistance starts at 0, so default emission rests on rateOverTime
    // alone.
    std::vector<ParticleBurst> bursts;

    float rateOverTimeMultiplier() const { return rateOverTime.multiplier(); }
    void setRateOverTimeMultiplier(float v) { rateOverTime.setMultiplier(v); }
    float rateOverDistanceMultiplier() const { return rateOverDistance.multiplier(); }
    void setRateOverDistanceMultiplier(float v) { rateOverDistance.setMultiplier(v); }
    int burstCount() const { return static_cast<int>(bursts.size()); }
    // Replaces the whole list. The by-value parameter lets a caller hand over a temporary or moved
    // vector without copying the bursts, while a named vector is copied and stays intact.
    void SetBursts(std::vector<ParticleBurst> value) { bursts = std::move(value); }
    // Returns a copy: changing it leaves the module as it was until it goes back through
    // SetBursts.
    std::vector<ParticleBurst> GetBursts() const { return bursts; }
    void SetBurst(int index, const ParticleBurst& burst);
    // By value as well, so an edited burst has to be stored again with SetBurst.
    ParticleBurst GetBurst(int index) const;
};

struct ShapeModule {
    bool enabled = true;
    ParticleSystemShapeType shapeType = ParticleSystemShapeType::Cone;
    float angle = 25.0f;  // degrees, cones
    float radius = 1.0f;
    float radiusThickness = 1.0f;  // 0: emit from the surface, 1: the whole volume
    float arc = 360.0f;
    float length = 5.0f;
    Vector3 position;
    Vector3 rotation;              // degrees
    Vector3 scale = Vector3::one;  // the box's size
    Ref<engine::Mesh> mesh;
    Ref<engine::MeshRenderer> meshRenderer;
    Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
    bool useMeshColors = true;
    float randomDirectionAmount = 0.0f;
    float sphericalDirectionAmount = 0.0f;
    bool alignToDirection = false;
};

struct VelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve x = 0.0f, y = 0.0f, z = 0.0f;
    ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
};

struct LimitVelocityOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve limit = 1.0f;
    float dampen = 0.0f;
    bool separateAxes = false;
};

struct InheritVelocityModule {
    bool enabled = false;
    ParticleSystemInheritVelocityMode mode = ParticleSystemInheritVelocityMode::Initial;
    MinMaxCurve curve = 0.0f;
};

struct ForceOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve x = 0.0f, y = 0.0f, z = 0.0f;
    ParticleSystemSimulationSpace space = ParticleSystemSimulationSpace::Local;
    bool randomized = false;
};

struct ColorOverLifetimeModule {
    bool enabled = false;
    MinMaxGradient color = Color::white;
};

struct SizeOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve size = 1.0f;
};

struct RotationOverLifetimeModule {
    bool enabled = false;
    MinMaxCurve z = 0.0f;  // degrees per second
};

struct NoiseModule {
    bool enabled = false;
    MinMaxCurve strength = 1.0f;
    float frequency = 0.5f;
    MinMaxCurve scrollSpeed = 0.0f;
    bool damping = true;
    int octaveCount = 1;
};

struct CollisionModule {
    static constexpr int kMaxPlaneCount = 6;

    bool enabled = false;
    ParticleSystemCollisionType type = ParticleSystemCollisionType::Planes;
    ParticleSystemCollisionMode mode = ParticleSystemCollisionMode::Collision3D;
    // With the defaults, a hit takes no speed through dampen, keeps all of it along the normal and
    // costs no lifetime.
    MinMaxCurve dampen = 0.0f;        // speed lost on a hit, 0..1
    MinMaxCurve bounce = 1.0f;        // speed kept along the normal
    // Measured against the start lifetime, not what is left: with a start lifetime of 5 and a loss
    // of 0.2, each hit costs 1.
    MinMaxCurve lifetimeLoss = 0.0f;  // fraction of the start lifetime lost on a hit
    float minKillSpeed = 0.0f;
    float maxKillSpeed = 10000.0f;
    float radiusScale = 1.0f;
    int collidesWith = -1;
    bool enableDynamicColliders = true;
    bool sendCollisionMessages = false;

    int maxPlaneCount() const { return kMaxPlaneCount; }
    // Planes through each transform's position, facing its up axis.
    void SetPlane(int index, Transform* plane);
    Transform* GetPlane(int index) const;
    std::vector<Ref<Transform>> planes;
};

struct TrailModule {
    bool enabled = false;
    float ratio = 1.0f;
    MinMaxCurve lifetime = 1.0f;
    float minVertexDistance = 0.2f;
    bool worldSpace = false;
    bool dieWithParticles = true;
    bool sizeAffectsWidth = true;
    bool sizeAffectsLifetime = false;
    bool inheritParticleColor = true;
    // Separate from colorOverTrail below: setting one leaves the other white.
    MinMaxGradient colorOverLifetime = Color::white;
    MinMaxCurve widthOverTrail = 1.0f;
    MinMaxGradient colorOverTrail = Color::white;
};

// The trigger is one value per entry, so a system meant to run at both birth and death takes two
// entries.
struct SubEmitter {
    Ref<ParticleSystem> system;
    ParticleSystemSubEmitterType type = ParticleSystemSubEmitterType::Birth;
    ParticleSystemSubEmitterProperties properties = ParticleSystemSubEmitterProperties::InheritNothing;
};

struct SubEmittersModule {
    bool enabled = false;
    std::vector<SubEmitter> subEmitters;

    int subEmittersCount() const { return static_cast<int>(subEmitters.size()); }
    void AddSubEmitter(ParticleSystem* system, ParticleSystemSubEmitterType type,
                       ParticleSystemSubEmitterProperties properties);
    void RemoveSubEmitter(int index);
    ParticleSystem* GetSubEmitterSystem(int index) const;
};

struct TextureSheetAnimationModule {
    bool enabled = false;
    // The default grid of 1 by 1 is a single tile, so there is nothing to animate between until
    // the tile counts are raised.
    int numTilesX = 1;
    int numTilesY = 1;
    ParticleSystemAnimationType animation = ParticleSystemAnimationType::WholeSheet;
    // A curve and not a constant, so it is built explicitly: it rises in a straight line from 0 at
    // time 0 to 1 at time 1, with multiplier 1, giving 0.5 half way.
    MinMaxCurve frameOverTime = MinMaxCurve(1.0f, AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f));
    MinMaxCurve startFrame = 0.0f;
    int cycleCount = 1;
    int rowIndex = 0;
    bool useRandomRow = true;
};

}  // namespace engine
