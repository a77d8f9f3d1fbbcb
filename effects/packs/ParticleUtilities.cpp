/*
 * These components act on particle systems found on their own object, its children or, for the
 * speed control, a projectile's prefabs. ParticleLights and ParticleVortex copy the live particles
 * into a buffer each frame through readLive; the first only reads them to place its lights, the
 * second writes new positions back. The collision components react to callbacks or elapsed time
 * and keep no particle data. EffectSimulationSpeed records base values once and later derives the
 * values it sets from those records.
 */
#include "effects/packs/ParticleUtilities.h"

#include <algorithm>
#include <cmath>
#include <span>
#include <string>

#include "effects/packs/CurveAnimators.h"
#include "effects/packs/ProjectileMotion.h"
#include "effects/packs/SceneTexts.h"
#include "effects/packs/SpawnHelpers.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/render/Shader.h"
#include "engine/runtime/Time.h"

namespace effects {

using engine::GameObject;
using engine::Vector3;

namespace {

// Returns the live count; only that many entries at the front of the buffer are current, and those
// behind may be left from earlier frames. The buffer grows with maxParticles but does not shrink,
// which avoids an allocation per frame. The clamp to 0 keeps a negative limit from turning into a
// huge unsigned size.
int readLive(engine::ParticleSystem& ps, std::vector<engine::Particle>& buffer) {
    const std::size_t wanted = static_cast<std::size_t>(std::max(ps.main().maxParticles, 0));
    if (buffer.size() < wanted) buffer.resize(wanted);
    return ps.GetParticles(std::span<engine::Particle>(buffer.data(), buffer.size()));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ParticleLights

void ParticleLights::Describe(engine::reflection::ClassBuilder<ParticleLights, engine::MonoBehaviour>& c) {
    c.field("intensityMultiplier", &ParticleLights::intensityMultiplier);
    c.field("maxLights", &ParticleLights::maxLights);
}

void ParticleLights::Start() {
    auto* ps = GetComponent<engine::ParticleSystem>();
    if (!ps) return;
    system_ = engine::Ref<engine::ParticleSystem>(ps);
    // The system is capped to the lights allowed, so that no particle goes without one: maxLights
    // 20 and maxParticles 1000 give 20 of both, while maxLights 50 and maxParticles 10 give 10
    // lights. A negative maxLights counts as 0.
    if (maxLights < ps->main().maxParticles) ps->main().maxParticles = std::max(maxLights, 0);
    const int slots = ps->main().maxParticles;
    buffer_.value.resize(static_cast<std::size_t>(slots));
    for (int i = 0; i < slots; ++i) {
        GameObject* go = GameObject::Create("Particle Light");
        go->transform()->SetParent(transform(), false);
        auto* light = go->AddComponent<engine::Light>();
        // Starts dark, so nothing shines from the slot until Update gives it a particle.
        light->setIntensity(0.0f);
        light->setShadows(shadows);
        lights_.value.emplace_back(light);
    }
}

// Light i takes whatever particle is at index i this frame; no light is tied to one particle.
// Position, colour, range and intensity are therefore all set again each time.
void ParticleLights::Update() {
    engine::ParticleSystem* ps = system_.value.get();
    if (!ps) return;
    const int n = readLive(*ps, buffer_.value);
    auto& lights = lights_.value;
    for (std::size_t i = 0; i < lights.size(); ++i) {
        engine::Light* light = lights[i].get();
        // A light object may have been destroyed elsewhere; its slot stays, so the indices of the
        // others hold.
        if (!light) continue;
        // Slots past the live count are switched off here and on again below once a particle fills
        // them.
        if (static_cast<int>(i) >= n) {
            light->gameObject()->SetActive(false);
            continue;
        }
        const engine::Particle& p = buffer_.value[i];
        light->gameObject()->SetActive(true);
        light->transform()->setPosition(p.position);
        const engine::Color32 colour = p.GetCurrentColor(ps);
        light->setColor(colour);
        light->setRange(p.GetCurrentSize(ps));
        // The particle's alpha dims the light as well, so both fade out together: alpha 51 with a
        // multiplier of 2 gives 2 * 51 / 255 = 0.4.
        light->setIntensity(intensityMultiplier * static_cast<float>(colour.a) / 255.0f);
    }
}

// ---------------------------------------------------------------------------------------------
// ParticleCollisionSpawner

void ParticleCollisionSpawner::Describe(
    engine::reflection::ClassBuilder<ParticleCollisionSpawner, engine::MonoBehaviour>& c) {
    using C = ParticleCollisionSpawner;
    c.field("normalOffset", &C::normalOffset);
    c.field("destroyTime", &C::destroyTime);
    c.field("keepUnparented", &C::keepUnparented);
}

void ParticleCollisionSpawner::Awake() {
    system_ = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
}

// Spawns one of each prefab at each collision point, so 2 events and 3 prefabs make 6 objects.
// Empty prefab slots are passed over.
void ParticleCollisionSpawner::OnParticleCollision(GameObject* other) {
    engine::ParticleSystem* ps = system_.value.get();
    if (!ps || !other) return;
    ps->GetCollisionEvents(other, events_.value);
    for (const engine::ParticleCollisionEvent& e : events_.value) {
        for (const auto& prefab : spawnPrefabs) {
            const GameObject* original = prefab.get();
            if (!original) continue;
            // The offset lifts the spawned object off the surface along its normal; 0 puts it
            // right at the contact point.
            GameObject* go = SpawnUnrotated(original, e.intersection + e.normal * normalOffset);
            if (!go) continue;
            // Aims at a point one unit out from the surface, so with no offset the forward axis
            // runs along the normal.
            go->transform()->LookAt(e.intersection + e.normal);
            // Parenting comes after the world-space placing and turning. A parented impact follows
            // this object and goes when it is destroyed; keepUnparented lets it stay behind until
            // destroyTime runs out.
            if (!keepUnparented) go->transform()->SetParent(transform());
            engine::Object::Destroy(go, destroyTime);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// ParticleCollisionWindow

void ParticleCollisionWindow::Describe(
    engine::reflection::ClassBuilder<ParticleCollisionWindow, engine::MonoBehaviour>& c) {
    c.field("collisionTime", &ParticleCollisionWindow::collisionTime);
}

void ParticleCollisionWindow::Start() {}

// Opens the window and restarts its time, which makes a pooled effect collide again after each
// enable.
void ParticleCollisionWindow::OnEnable() {
    enabledAt_ = engine::Time::time();
    if (auto* ps = GetComponent<engine::ParticleSystem>()) ps->collision().enabled = true;
}

// Once the time is up this runs on every frame, so collisions switched on by other code are
// switched off again until the next enable.
void ParticleCollisionWindow::Update() {
    if (engine::Time::time() - enabledAt_ < collisionTime) return;
    if (auto* ps = GetComponent<engine::ParticleSystem>()) ps->collision().enabled = false;
}

// ---------------------------------------------------------------------------------------------
// EffectSimulationSpeed

void EffectSimulationSpeed::Describe(engine::reflection::ClassBuilder<EffectSimulationSpeed, engine::MonoBehaviour>& c) {
    c.field("simulationSpeed", &EffectSimulationSpeed::simulationSpeed);
}

// The list is taken once, so particle systems added under this object later keep their own speed.
void EffectSimulationSpeed::Awake() {
    for (engine::ParticleSystem* ps : GetComponentsInChildren<engine::ParticleSystem>())
        systems_.value.emplace_back(ps);
}

// Must run before the first change is written, since what it reads becomes the base for good;
// captured_ keeps Update from calling it twice.
void EffectSimulationSpeed::CaptureBases() {
    captured_ = true;
    // A system that is already gone still gets an entry, as systems_ and systemBases_ are matched
    // by index.
    for (const auto& ref : systems_.value) systemBases_.value.push_back(ref ? ref->main().simulationSpeed : 1.0f);
    if (auto* p = GetComponentInChildren<ProjectileMotion>()) {
        projectile_ = engine::Ref<ProjectileMotion>(p);
        projectileBase_ = p->speed;
        // Prefabs are kept switched off in this engine, so their systems are looked up inactive too.
        for (const auto& prefab : p->collisionPrefabs)
            if (GameObject* go = prefab.get())
                for (engine::ParticleSystem* ps : go->GetComponentsInChildren<engine::ParticleSystem>(true)) {
                    // These are the prefab's own systems, not instances, so Update changes the
                    // prefab itself and copies made from it afterwards start at the scaled speed.
                    prefabSystems_.value.emplace_back(ps);
                    prefabBases_.value.push_back(ps->main().simulationSpeed);
                }
    }
    // Stores a raw pointer into the component, together with a reference to that component; Update
    // writes through the pointer only while the reference is alive. Durations are divided by the
    // speed where speeds are multiplied: a base of 4 s becomes 2 s at speed 2 and 8 s at speed
    // 0.5.
    auto keep = [&](engine::Component* owner, float& duration) {
        durations_.value.push_back(BaseDuration{&duration, engine::Ref<engine::Component>(owner), duration});
    };
    for (ShaderFloatCurve* c : GetComponentsInChildren<ShaderFloatCurve>()) keep(c, c->duration);
    for (ShaderColorGradient* c : GetComponentsInChildren<ShaderColorGradient>()) keep(c, c->duration);
    for (LightIntensityCurve* c : GetComponentsInChildren<LightIntensityCurve>()) keep(c, c->duration);
}

void EffectSimulationSpeed::Update() {
    // Compared with the last applied value, not last frame's, so a slow drift is still picked up
    // once it adds up to more than 0.0001.
    if (std::fabs(simulationSpeed - applied_) <= 0.0001f) return;
    applied_ = simulationSpeed;
    if (!captured_) CaptureBases();
    const float s = simulationSpeed;
    // Working from the base keeps repeated changes exact: with a base of 2, speed 0.5 gives 1 and
    // a later speed of 2 gives 4.
    for (std::size_t i = 0; i < systems_.value.size(); ++i)
        if (engine::ParticleSystem* ps = systems_.value[i].get()) ps->main().simulationSpeed = systemBases_.value[i] * s;
    if (ProjectileMotion* p = projectile_.value.get()) p->speed = projectileBase_ * s;
    for (std::size_t i = 0; i < prefabSystems_.value.size(); ++i)
        if (engine::ParticleSystem* ps = prefabSystems_.value[i].get())
            ps->main().simulationSpeed = prefabBases_.value[i] * s;
    // At 0 the particles and the projectile stand still; a duration cannot be divided by 0.
    if (s > 0.0f)
        for (BaseDuration& d : durations_.value)
            if (d.owner) *d.duration = d.base / s;
}

// ---------------------------------------------------------------------------------------------
// ParticleVortex

void ParticleVortex::Describe(engine::reflection::ClassBuilder<ParticleVortex, engine::MonoBehaviour>& c) {
    c.field("vortexMaterial", &ParticleVortex::vortexMaterial);
}

void ParticleVortex::Start() {
    // -1 marks that the material has no such property; the vector is read only for a valid id.
    propertyId_ = -1;
    if (auto* ps = GetComponent<engine::ParticleSystem>()) {
        system_ = engine::Ref<engine::ParticleSystem>(ps);
        buffer_.value.resize(static_cast<std::size_t>(std::max(ps->main().maxParticles, 0)));
    }
    light_ = engine::Ref<engine::Light>(GetComponent<engine::Light>());
    engine::Material* m = vortexMaterial.get();
    if (!m) return;
    if (m->HasProperty(SceneTexts::VortexProperty))
        propertyId_ = engine::Shader::PropertyToID(SceneTexts::VortexProperty);
    else
        engine::Debug::Log(m->name() + std::string(SceneTexts::VortexMissing));
    // Read once, so later changes to the material do not reach the motion.
    if (propertyId_ >= 0) vector_ = m->GetVector(propertyId_);
}

// Computes each position afresh from height and time instead of adding to the last one, so errors
// do not build up. The radius grows with the height above this object, by v.y per unit: 2 units up
// with v.y 0.5 gives 1. The angle turns by v.z radians a second and twists by v.x per unit of
// height.
void ParticleVortex::Update() {
    const engine::Vector4 v = vector_;
    const float time = engine::Time::time();
    if (engine::ParticleSystem* ps = system_.value.get()) {
        const int n = readLive(*ps, buffer_.value);
        const float base = transform()->position().y;
        for (int i = 0; i < n; ++i) {
            engine::Particle& p = buffer_.value[static_cast<std::size_t>(i)];
            const float y = p.position.y;
            const float r = v.y * (y - base);
            const float a = time * v.z + y * v.x;
            // 1.57075 is about a quarter turn, so the second sine acts as a cosine and the point
            // runs round a circle. The height is kept, as radius and angle depend on it.
            p.position = Vector3(r * std::sin(a), y, r * std::sin(a + 1.57075f));
        }
        ps->SetParticles(std::span<const engine::Particle>(buffer_.value.data(), static_cast<std::size_t>(n)), n);
    }
    // With a light on this object, the object itself circles by the same formula. Here the radius
    // comes from its own local height, so at local height 0 it stays on the axis.
    if (light_.value) {
        engine::Transform* t = transform();
        const float y = t->localPosition().y;
        const float a = time * v.z + y * v.x;
        t->setLocalPosition(Vector3(y * v.y * std::sin(a), y, y * v.y * std::sin(a + 1.57075f)));
    }
}

}  // namespace effects
