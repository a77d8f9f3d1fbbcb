/*
 * Runs simple particle emitters that keep their particles as plain data. Each emitter enters a
 * shared list when constructed and leaves it when destroyed, and one frame hook walks that list
 * and advances those on active objects. Advance ages and moves the live particles, drops the spent
 * ones and then passes whole numbers of new ones to Emit.
 */
#include "engine/particles/ParticleEmitter.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

struct EmitterState {
    std::vector<ParticleEmitter*> emitters;  // creation order; each removes itself when it goes
    std::uint64_t nextSeed = 1;
};

EmitterState& state() {
    static EmitterState s;
    return s;
}

void advanceAll() {
    // Walks a copy made of Refs, since a step may create or destroy emitters; each Ref is checked
    // again before its emitter is used.
    const std::vector<Ref<ParticleEmitter>> emitters(state().emitters.begin(), state().emitters.end());
    const float dt = Time::deltaTime();
    for (const Ref<ParticleEmitter>& ref : emitters)
        if (ParticleEmitter* e = ref.get())
            if (e->gameObject() && e->gameObject()->activeInHierarchy())
                detail::World::call(e, [e, dt] { e->Advance(dt); });
}

void ensureHooks() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // Beside the particle systems, before the render step.
    detail::FrameHooks::Add(detail::FramePhase::AfterLateUpdate, &advanceAll, 5);
    // Emitters made after a reset get the same seeds as in the first run. The list is not emptied,
    // because each emitter removes itself.
    detail::FrameHooks::AddReset([] { state().nextSeed = 1; });
}

}  // namespace

void ParticleEmitter::Describe(reflection::ClassBuilder<ParticleEmitter, Component>& c) {
    c.property("emit", &ParticleEmitter::emit, &ParticleEmitter::setEmit);
    c.field("minEnergy", &ParticleEmitter::minEnergy);
    c.field("maxEnergy", &ParticleEmitter::maxEnergy);
    c.field("minEmission", &ParticleEmitter::minEmission);
    c.field("maxEmission", &ParticleEmitter::maxEmission);
    c.field("localVelocity", &ParticleEmitter::localVelocity);
    c.field("useWorldSpace", &ParticleEmitter::useWorldSpace);
    c.property("particleCount", &ParticleEmitter::particleCount);
    c.method("Emit", &ParticleEmitter::Emit).parameterNames({"count"});
    c.method("ClearParticles", &ParticleEmitter::ClearParticles);
}

ParticleEmitter::ParticleEmitter() : seed_(state().nextSeed++) {
    ensureHooks();
    state().emitters.push_back(this);
}

// The copy takes the settings but starts with no particles and no carried fraction, and draws from
// a seed of its own.
ParticleEmitter::ParticleEmitter(const ParticleEmitter& other)
    : Component(other),
      minEnergy(other.minEnergy),
      maxEnergy(other.maxEnergy),
      minEmission(other.minEmission),
      maxEmission(other.maxEmission),
      localVelocity(other.localVelocity),
      useWorldSpace(other.useWorldSpace),
      seed_(state().nextSeed++),
      emit_(other.emit_) {
    ensureHooks();
    state().emitters.push_back(this);
}

ParticleEmitter::~ParticleEmitter() { std::erase(state().emitters, this); }

float ParticleEmitter::draw(float min, float max) {
    // splitmix64: repeatable per emitter.
    std::uint64_t z = (seed_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    // The shift leaves 24 bits, which a float holds exactly, so t runs from 0 up to but not
    // including 1.
    const float t = static_cast<float>(z >> 40) / static_cast<float>(1u << 24);
    return min + (max - min) * t;
}

void ParticleEmitter::Emit(int count) {
    // World-space particles start at the object's position; otherwise positions are relative and
    // start at zero.
    const Vector3 origin = useWorldSpace && gameObject() ? transform()->position() : Vector3::zero;
    for (int i = 0; i < count; ++i) {
        const float energy = std::max(0.0f, draw(minEnergy, maxEnergy));
        particles_.push_back({origin, localVelocity, energy, energy});
    }
}

void ParticleEmitter::Advance(float deltaTime) {
    // A step without time changes nothing and uses up no random draw.
    if (deltaTime <= 0.0f) return;
    for (LegacyParticle& p : particles_) {
        p.energy -= deltaTime;
        p.position += p.velocity * deltaTime;
    }
    // Spent particles go before new ones are made, so fresh particles keep their full energy in
    // this step.
    std::erase_if(particles_, [](const LegacyParticle& p) { return p.energy <= 0.0f; });
    if (!emit_) {
        // Drops the carried fraction, so that switching back on does not begin with a particle
        // owed from before.
        owed_ = 0.0;
        return;
    }
    // At 50 a second and steps of 0.016 s, 0.8 is owed after one step and 1.6 after two; then one
    // particle is made and 0.6 is carried on.
    owed_ += static_cast<double>(std::max(0.0f, draw(minEmission, maxEmission))) * deltaTime;
    const int count = static_cast<int>(owed_);
    owed_ -= count;
    Emit(count);
}

}  // namespace engine
