#pragma once
// ParticleSystem: emits particles that live, move by their velocity and gravity and expire in
// simulated time. The modules are parameter records (ParticleSystemModules.h), reached by
// reference (`ps->main().startLifetime = 1.0f`). The loop simulates playing systems after
// LateUpdate by the frame's scaled time times simulationSpeed (unscaled with useUnscaledTime).
//
// Emission: rate over time and distance, and bursts, within each cycle of `duration` (a looping
// system starts the next cycle; one that does not loop stops emitting at the end and stops once
// its particles are gone). Each system draws its randomness from its own generator (randomSeed),
// so the game's Random sequence is left alone. Collisions with planes or, in World mode, with the
// physics scene reflect particles, record collision events for the step and, when the module
// sends collision messages, raise OnParticleCollision on both objects.

#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystemModules.h"

namespace engine {

class GameObject;

// What Emit(EmitParams, count) overrides; unset fields take the modules' values.
struct EmitParams {
    Vector3 position;
    bool positionSet = false;
    bool applyShapeToPosition = false;
    Vector3 velocity;
    bool velocitySet = false;
    float startLifetime = 0.0f;
    bool startLifetimeSet = false;
    float startSize = 0.0f;
    bool startSizeSet = false;
    Vector3 startSize3D;
    bool startSize3DSet = false;
    Color32 startColor;
    bool startColorSet = false;
    Vector3 rotation3D;
    bool rotation3DSet = false;
    float rotation = 0.0f;
    bool rotationSet = false;
    std::uint32_t randomSeed = 0;
    bool randomSeedSet = false;

    void setPosition(Vector3 v) { position = v, positionSet = true; }
    void setVelocity(Vector3 v) { velocity = v, velocitySet = true; }
    void setStartLifetime(float v) { startLifetime = v, startLifetimeSet = true; }
    void setStartSize(float v) { startSize = v, startSizeSet = true; }
    void setStartSize3D(Vector3 v) { startSize3D = v, startSize3DSet = true; }
    void setStartColor(Color32 v) { startColor = v, startColorSet = true; }
    void setRotation3D(Vector3 v) { rotation3D = v, rotation3DSet = true; }
    void setRotation(float v) { rotation = v, rotationSet = true; }
    void setRandomSeed(std::uint32_t v) { randomSeed = v, randomSeedSet = true; }
};

class ParticleSystem final : public Component {
public:
    ParticleSystem();
    ParticleSystem(const ParticleSystem& other);

    MainModule& main() noexcept { return main_; }
    const MainModule& main() const noexcept { return main_; }
    EmissionModule& emission() noexcept { return emission_; }
    ShapeModule& shape() noexcept { return shape_; }
    VelocityOverLifetimeModule& velocityOverLifetime() noexcept { return velocityOverLifetime_; }
    LimitVelocityOverLifetimeModule& limitVelocityOverLifetime() noexcept { return limitVelocity_; }
    InheritVelocityModule& inheritVelocity() noexcept { return inheritVelocity_; }
    ForceOverLifetimeModule& forceOverLifetime() noexcept { return forceOverLifetime_; }
    ColorOverLifetimeModule& colorOverLifetime() noexcept { return colorOverLifetime_; }
    const ColorOverLifetimeModule& colorOverLifetime() const noexcept { return colorOverLifetime_; }
    SizeOverLifetimeModule& sizeOverLifetime() noexcept { return sizeOverLifetime_; }
    const SizeOverLifetimeModule& sizeOverLifetime() const noexcept { return sizeOverLifetime_; }
    RotationOverLifetimeModule& rotationOverLifetime() noexcept { return rotationOverLifetime_; }
    NoiseModule& noise() noexcept { return noise_; }
    CollisionModule& collision() noexcept { return collision_; }
    TrailModule& trails() noexcept { return trails_; }
    SubEmittersModule& subEmitters() noexcept { return subEmitters_; }
    TextureSheetAnimationModule& textureSheetAnimation() noexcept { return textureSheetAnimation_; }

    // Starts or resumes (withChildren: the systems below it too).
    void Play(bool withChildren = true);
    // Stops emitting; StopEmittingAndClear also removes the particles.
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior stopBehavior = ParticleSystemStopBehavior::StopEmitting);
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);
    // Emits at once, playing or not.
    void Emit(int count);
    void Emit(const EmitParams& emitParams, int count);
    // Advances the simulation by t seconds now (restart: from a clean start); the system is then paused.
    void Simulate(float t, bool withChildren = true, bool restart = true, bool fixedTimeStep = true);
    // Playing, or still with live particles.
    bool IsAlive(bool withChildren = true) const;

    bool isPlaying() const noexcept { return playing_ && !paused_; }
    bool isEmitting() const noexcept { return playing_ && emitting_ && !paused_; }
    bool isStopped() const noexcept { return !playing_ && !paused_ && particles_.empty(); }
    bool isPaused() const noexcept { return paused_; }
    int particleCount() const noexcept { return static_cast<int>(particles_.size()); }
    // Playback time within the current cycle.
    float time() const noexcept { return static_cast<float>(time_); }
    void setTime(float value);
    std::uint32_t randomSeed() const noexcept { return seed_; }
    void setRandomSeed(std::uint32_t value);
    bool useAutoRandomSeed() const noexcept { return autoSeed_; }
    void setUseAutoRandomSeed(bool value) noexcept { autoSeed_ = value; }

    // Copies up to the buffer's size; answers how many were copied.
    int GetParticles(std::span<Particle> particles) const;
    int GetParticles(std::vector<Particle>& particles) const;
    // Replaces the particles by the first `size` of the array; those with no lifetime left die.
    void SetParticles(std::span<const Particle> particles, int size);
    void SetParticles(std::span<const Particle> particles) {
        SetParticles(particles, static_cast<int>(particles.size()));
    }

    // The collision events of the last step with that object.
    int GetCollisionEvents(GameObject* other, std::vector<ParticleCollisionEvent>& events) const;
    // A collision found outside the simulation (tests, scripted effects): recorded for this step
    // and, when the collision module sends messages, raised as OnParticleCollision on both objects.
    void ReportCollision(const ParticleCollisionEvent& event);

    // The box around the live particles in world space (a point at the object without any).
    Bounds particleBounds() const;

    // The loop's step.
    void Advance(float deltaTime);

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    std::vector<ParticleSystem*> family(bool withChildren);
    void emitOne(const EmitParams* params);
    void step(double dt);
    void emitOverTime(double from, double to, double dt);
    void collide(Particle& p, Vector3 from, std::vector<ParticleCollisionEvent>& raised,
                 std::vector<Ref<Component>>& hitComponents);
    void raiseCollisionMessages(GameObject* other);
    void triggerSubEmitters(ParticleSystemSubEmitterType type, Vector3 position);
    float random01();
    Vector3 toWorld(Vector3 p) const;
    Vector3 toSimulation(Vector3 worldPoint) const;
    Vector3 directionToSimulation(Vector3 worldDirection) const;
    void shapePoint(Vector3& position, Vector3& direction);

    MainModule main_;
    EmissionModule emission_;
    ShapeModule shape_;
    VelocityOverLifetimeModule velocityOverLifetime_;
    LimitVelocityOverLifetimeModule limitVelocity_;
    InheritVelocityModule inheritVelocity_;
    ForceOverLifetimeModule forceOverLifetime_;
    ColorOverLifetimeModule colorOverLifetime_;
    SizeOverLifetimeModule sizeOverLifetime_;
    RotationOverLifetimeModule rotationOverLifetime_;
    NoiseModule noise_;
    CollisionModule collision_;
    TrailModule trails_;
    SubEmittersModule subEmitters_;
    TextureSheetAnimationModule textureSheetAnimation_;

    std::vector<Particle> particles_;
    std::vector<ParticleCollisionEvent> collisions_;
    double time_ = 0.0;
    double delayLeft_ = 0.0;
    double rateCarry_ = 0.0;
    double distanceCarry_ = 0.0;
    Vector3 lastPosition_;
    std::vector<int> burstCycles_;  // cycles done per burst in the current loop
    std::uint32_t seed_ = 0;
    std::uint64_t rng_ = 0;
    int collisionFrame_ = -1;
    int playFrame_ = -1;
    bool autoSeed_ = true;
    bool playing_ = false;
    bool emitting_ = false;
    bool paused_ = false;
};

}  // namespace engine
