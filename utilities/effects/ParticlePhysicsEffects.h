#pragma once
// Scripts that give particle effects physical consequences and a lifetime: a cone of force, an
// explosion that scatters debris and lights fires, an explosion impulse, a detonator that is put
// back after a while, fires that go out, a water hose and its spray, a scale shared by an
// effect's systems, a random start sound and a destroyer that stops an effect after a while.
// They meet only through the scene: the explosions read a sibling ParticleEffectScale, the
// spray and the destroyer broadcast `Extinguish`, the restorer answers a detonator with `Rearm`.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class AudioClip;
class Collider;
class GameObject;
class Light;
class ParticleSystem;
class Renderer;
class Rigidbody;
class SphereCollider;
class Transform;
}  // namespace engine

namespace utilities {

class ConeForceField : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ConeForceField, engine::MonoBehaviour>& c);
    void OnEnable() override;
    void FixedUpdate() override;
    void OnDrawGizmosSelected() override;

    // The force a body whose collider stands at that world position gets, and where it applies;
    // zero for one exactly at the origin, which has no direction to push along.
    engine::Vector3 ForceFor(engine::Vector3 bodyPosition, engine::Vector3& at) const;

    float coneAngle = 15.0f;
    float coneWidth = 1.0f;
    float coneLength = 10.0f;
    float force = 10.0f;

private:
    std::vector<engine::Collider*> overlaps_;
    engine::Ref<engine::SphereCollider> sphere_;
};

class ParticleEffectScale : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ParticleEffectScale, engine::MonoBehaviour>& c);
    void Start() override;
    float multiplier = 1.0f;
};

class ExplosionDebrisAndFire : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ExplosionDebrisAndFire, engine::MonoBehaviour>& c);
    void Start() override;
    void AddFire(engine::Transform* parent, engine::Vector3 point, engine::Vector3 normal);

    std::vector<engine::Ref<engine::Transform>> debrisPrefabs;
    engine::Ref<engine::Transform> firePrefab;
    int debrisCount = 0;
    int fireCount = 0;

private:
    engine::IEnumerator Explode();
};

class ExplosionImpulse : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ExplosionImpulse, engine::MonoBehaviour>& c);
    void Start() override;
    float explosionForce = 4.0f;

private:
    engine::IEnumerator Push();
};

class StartStateRestorer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<StartStateRestorer, engine::MonoBehaviour>& c);
    void Start() override;
    void RestoreAfter(float delay);

private:
    engine::IEnumerator Restore(float delay);
    std::vector<engine::Ref<engine::Transform>> startHierarchy_;
    engine::Vector3 startPosition_;
    engine::Quaternion startRotation_;
    engine::Ref<engine::Rigidbody> body_;
};

class ImpactDetonator : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ImpactDetonator, engine::MonoBehaviour>& c);
    void Start() override;
    void OnCollisionEnter(const engine::Collision& collision) override;
    void Rearm() { exploded_ = false; }
    bool exploded() const noexcept { return exploded_; }

    engine::Ref<engine::Transform> explosionPrefab;
    float detonationSpeed = 10.0f;
    bool resetAfterDetonation = true;
    float resetDelay = 10.0f;

private:
    engine::IEnumerator Impact(engine::Vector3 relativeVelocity, engine::Vector3 point, engine::Vector3 normal);
    bool exploded_ = false;
    engine::Ref<StartStateRestorer> restorer_;
};

class ExtinguishableParticles : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ExtinguishableParticles, engine::MonoBehaviour>& c);
    void Start() override;
    void Extinguish();

private:
    std::vector<engine::Ref<engine::ParticleSystem>> systems_;
};

class FireLightFlicker : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FireLightFlicker, engine::MonoBehaviour>& c);
    void Start() override;
    void Update() override;
    void Extinguish();
    bool burning() const noexcept { return burning_; }

private:
    float seed_ = 0.0f;
    bool burning_ = true;
    engine::Ref<engine::Light> light_;
};

class WaterHose : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<WaterHose, engine::MonoBehaviour>& c);
    void Update() override;
    float power() const noexcept { return power_; }

    float maxPower = 20.0f;
    float minPower = 5.0f;
    float changeSpeed = 5.0f;
    std::vector<engine::Ref<engine::ParticleSystem>> hoseSystems;
    engine::Ref<engine::Renderer> sprayRenderer;

private:
    float power_ = 0.0f;
};

class RandomStartSound : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RandomStartSound, engine::MonoBehaviour>& c);
    void Start() override;
    std::vector<engine::Ref<engine::AudioClip>> clips;
};

class HoseSprayImpact : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<HoseSprayImpact, engine::MonoBehaviour>& c);
    void Start() override;
    void OnParticleCollision(engine::GameObject* other) override;
    float force = 1.0f;

private:
    std::vector<engine::ParticleCollisionEvent> events_;
    engine::Ref<engine::ParticleSystem> system_;
};

class TimedParticleDestroyer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TimedParticleDestroyer, engine::MonoBehaviour>& c);
    void Start() override;
    void HoldDestruction() { hold_ = true; }

    float minDuration = 8.0f;
    float maxDuration = 10.0f;

private:
    engine::IEnumerator Run();
    float longestLifetime_ = 0.0f;
    bool hold_ = false;
};

}  // namespace utilities
