#pragma once
// Particle: one particle as GetParticles hands it out and SetParticles takes it back. Positions
// and velocities are in the system's simulation space.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {

class ParticleSystem;

struct Particle {
    Vector3 position;
    Vector3 velocity;
    Vector3 animatedVelocity;  // velocity over lifetime, this step
    float remainingLifetime = 0.0f;
    float startLifetime = 0.0f;
    float startSize = 1.0f;
    Vector3 startSize3D = Vector3::one;
    Color32 startColor{255, 255, 255, 255};
    std::uint32_t randomSeed = 0;
    float rotation = 0.0f;  // degrees about the view axis
    Vector3 rotation3D;
    float angularVelocity = 0.0f;  // degrees per second
    Vector3 angularVelocity3D;
    Vector3 axisOfRotation = Vector3::forward;

    Vector3 totalVelocity() const { return velocity + animatedVelocity; }
    // The start colour through the system's colour over lifetime.
    Color32 GetCurrentColor(const ParticleSystem* system) const;
    // The start size through the system's size over lifetime.
    float GetCurrentSize(const ParticleSystem* system) const;
    Vector3 GetCurrentSize3D(const ParticleSystem* system) const;
    // 0 at birth, 1 at death.
    float normalizedAge() const { return startLifetime > 0.0f ? 1.0f - remainingLifetime / startLifetime : 1.0f; }
};

struct ParticleCollisionEvent {
    Vector3 intersection;
    Vector3 normal;
    Vector3 velocity;
    Ref<Component> colliderComponent;
};

}  // namespace engine
