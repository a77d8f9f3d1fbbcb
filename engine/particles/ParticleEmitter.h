#pragma once
// ParticleEmitter: the legacy emitter. While `emit` is set and its object is active it makes
// between minEmission and maxEmission particles a second of game time, each living between
// minEnergy and maxEnergy seconds; clearing `emit` stops new ones while the live ones age out.
// Particles are data (position, velocity, energy); nothing is drawn. Its draws come from its
// own generator, so the game's Random is untouched.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vector3.h"

namespace engine {

struct LegacyParticle {
    Vector3 position;
    Vector3 velocity;
    float energy = 0.0f;       // seconds left
    float startEnergy = 0.0f;  // seconds it was given
};

class ParticleEmitter final : public Component {
public:
    static void Describe(reflection::ClassBuilder<ParticleEmitter, Component>& c);
    ParticleEmitter();
    ParticleEmitter(const ParticleEmitter& other);
    ~ParticleEmitter() override;

    bool emit() const noexcept { return emit_; }
    void setEmit(bool value) noexcept { emit_ = value; }

    float minEnergy = 3.0f;
    float maxEnergy = 3.0f;
    float minEmission = 50.0f;
    float maxEmission = 50.0f;
    Vector3 localVelocity;
    bool useWorldSpace = true;

    int particleCount() const noexcept { return static_cast<int>(particles_.size()); }
    const std::vector<LegacyParticle>& particles() const noexcept { return particles_; }
    // Makes that many particles now, whatever `emit` says.
    void Emit(int count);
    void ClearParticles() noexcept { particles_.clear(); }

    // The loop's step: ages and removes particles, then emits for the time passed.
    void Advance(float deltaTime);

private:
    float draw(float min, float max);

    std::vector<LegacyParticle> particles_;
    double owed_ = 0.0;  // fractions of a particle carried to the next step
    std::uint64_t seed_;
    bool emit_ = true;
};

}  // namespace engine
