#pragma once
// Small components on an effect's particle system: ParticleLights gives live particles lights
// (one light object per particle slot, kept for the effect's life and only switched);
// ParticleCollisionSpawner spawns impacts where particles hit; ParticleCollisionWindow lets
// particles collide only for a moment after each enable; EffectSimulationSpeed runs a whole
// effect slower or faster (from the values found at its first change, so changes do not
// compound; 0 pauses the particles and the projectile); ParticleVortex winds particles round a
// vertical axis with the twist vector of the tornado material.

#include <vector>

#include "effects/controller/EffectEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector4.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace effects {

class ProjectileMotion;

class ParticleLights : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ParticleLights, engine::MonoBehaviour>& c);
    float intensityMultiplier = 1.0f;
    engine::LightShadows shadows = engine::LightShadows::None;
    int maxLights = 20;

    const std::vector<engine::Ref<engine::Light>>& lights() const noexcept { return lights_.value; }

    void Start() override;
    void Update() override;

private:
    NotCopied<engine::Ref<engine::ParticleSystem>> system_;
    NotCopied<std::vector<engine::Particle>> buffer_;
    NotCopied<std::vector<engine::Ref<engine::Light>>> lights_;
};

class ParticleCollisionSpawner : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ParticleCollisionSpawner, engine::MonoBehaviour>& c);
    std::vector<engine::Ref<engine::GameObject>> spawnPrefabs;
    float normalOffset = 0.0f;
    float destroyTime = 5.0f;
    bool keepUnparented = false;

    void Awake() override;
    void OnParticleCollision(engine::GameObject* other) override;

private:
    NotCopied<engine::Ref<engine::ParticleSystem>> system_;
    NotCopied<std::vector<engine::ParticleCollisionEvent>> events_;
};

class ParticleCollisionWindow : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ParticleCollisionWindow, engine::MonoBehaviour>& c);
    float collisionTime = 1.0f;

    void Start() override;
    void OnEnable() override;
    void Update() override;

private:
    NotCopied<float> enabledAt_;
};

class EffectSimulationSpeed : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EffectSimulationSpeed, engine::MonoBehaviour>& c);
    float simulationSpeed = 1.0f;

    void Awake() override;
    void Update() override;

private:
    struct BaseDuration {
        float* duration;
        engine::Ref<engine::Component> owner;
        float base;
    };
    void CaptureBases();

    NotCopied<float> applied_;
    NotCopied<bool> captured_;
    NotCopied<std::vector<engine::Ref<engine::ParticleSystem>>> systems_;
    NotCopied<std::vector<float>> systemBases_;
    NotCopied<engine::Ref<ProjectileMotion>> projectile_;
    NotCopied<float> projectileBase_;
    NotCopied<std::vector<engine::Ref<engine::ParticleSystem>>> prefabSystems_;
    NotCopied<std::vector<float>> prefabBases_;
    NotCopied<std::vector<BaseDuration>> durations_;
};

class ParticleVortex : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ParticleVortex, engine::MonoBehaviour>& c);
    engine::Ref<engine::Material> vortexMaterial;

    engine::Vector4 vortex() const noexcept { return vector_.value; }

    void Start() override;
    void Update() override;

private:
    NotCopied<engine::Ref<engine::ParticleSystem>> system_;
    NotCopied<engine::Ref<engine::Light>> light_;
    NotCopied<std::vector<engine::Particle>> buffer_;
    NotCopied<engine::Vector4> vector_;
    NotCopied<int> propertyId_;
};

}  // namespace effects
