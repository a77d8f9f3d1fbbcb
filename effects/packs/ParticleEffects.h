#pragma once
// Scripts on a particle system:
// - ParticleCollisionDecals emits a decal particle (from a second system) for each collision of
//   its particles with near-horizontal ground, or, with waitForRest, only once a colliding
//   particle has (almost) stopped and no live decal lies near it (checked every 0.1 s).
// - ParticleAttractor pulls the particles toward a target or along the target's movement.
// - ParticleTrailSpawner gives each live particle (by its random seed) a trail object from a
//   prefab that follows it and shows the prefab line's colours times the particle's colour.
// - ParticleTrails gives each live particle its own child trail object (a LineRenderer and a
//   PhysicsTrailLine, optionally a gradient and a texture sheet) that outlives it on a timer.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "effects/controller/EffectEvents.h"
#include "effects/packs/TrailLines.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Color.h"
#include "engine/math/Gradient.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/particles/Particle.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace effects {

class ParticleCollisionDecals : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ParticleCollisionDecals, engine::MonoBehaviour>& c);
    engine::Ref<engine::ParticleSystem> decalParticles;
    bool waitForRest = false;
    float maxGroundAngle = 45.0f;
    float minDecalDistance = 0.1f;
    float surfaceOffset = 0.03f;

    void OnEnable() override;
    void OnDisable() override;
    void OnParticleCollision(engine::GameObject* other) override;
    // The scheduled check of the collided objects (waitForRest).
    void CheckResting();

private:
    void process(engine::GameObject* other, int alive);

    NotCopied<engine::Ref<engine::ParticleSystem>> system_;
    std::vector<engine::ParticleCollisionEvent> events_;
    std::vector<engine::Particle> buffer_;
    std::vector<engine::Ref<engine::GameObject>> collided_;
};

class ParticleAttractor : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ParticleAttractor, engine::MonoBehaviour>& c);
    engine::Ref<engine::Transform> target;
    float force = 1.0f;
    bool followTargetMotion = false;

    void Start() override;
    void LateUpdate() override;

private:
    NotCopied<engine::Ref<engine::ParticleSystem>> system_;
    std::vector<engine::Particle> buffer_;
    engine::Vector3 previousTarget_;
};

class ParticleTrailSpawner : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ParticleTrailSpawner, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> trailPrefab;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    // Drops the entries whose trail object is gone (every second while enabled).
    void CleanUpTrails();
    engine::GameObject* trailOf(std::uint32_t seed) const;
    std::size_t trailCount() const noexcept { return trails_->size(); }

private:
    NotCopied<engine::Ref<engine::ParticleSystem>> system_;
    std::vector<engine::Particle> buffer_;
    struct Trail {
        engine::Ref<engine::GameObject> object;
        // The line's colours as spawned: each frame shows these times the particle's colour.
        engine::Color start = engine::Color::white, end = engine::Color::white;
    };
    // Its own trails: a copy starts with none (the same seeds must not reach the original's).
    NotCopied<std::unordered_map<std::uint32_t, Trail>> trails_;
};

class ParticleTrails : public engine::MonoBehaviour, public TrailLineSettings {
public:
    static void Describe(engine::reflection::ClassBuilder<ParticleTrails, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> target;
    engine::Vector2 width = engine::Vector2(1, 1);
    float trailPointLifetime = 2.0f;
    float trailObjectLifetime = 2.0f;
    engine::Ref<engine::Material> trailMaterial;
    bool useColorGradient = false;
    engine::Gradient colorGradient;
    float colorGradientDuration = 1.0f;
    bool useTextureSheet = false;
    int sheetColumns = 4;
    int sheetRows = 4;
    int sheetFramesPerSecond = 30;
    bool sheetLoop = true;

    // The trail line settings (copied into every trail) drift slightly upwards and are smoothed.
    ParticleTrails() {
        force = engine::Vector3(0, 0.01f, 0);
        smooth = true;
    }

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

    engine::LineRenderer* trailOf(std::uint32_t seed) const;
    std::size_t trailCount() const noexcept { return trails_.lines.size(); }

private:
    void step();
    void create(std::uint32_t key);

    // The live trails by particle key. A copy of the script starts with none; it only notes which
    // of its object's children are copies of its original's trail objects (the engine copies the
    // children with their object), so that it removes them when it wakes.
    struct Trails {
        std::unordered_map<std::uint32_t, engine::Ref<engine::LineRenderer>> lines;
        struct CopiedChild {
            int index;
            std::string name;
        };
        std::vector<CopiedChild> copied;
        engine::Ref<engine::Transform> holder;  // the transform the trails were made under
        Trails() = default;
        Trails(const Trails& original);
        Trails& operator=(const Trails&) { return *this; }
    };

    NotCopied<engine::Ref<engine::ParticleSystem>> system_;
    std::vector<engine::Particle> buffer_;
    Trails trails_;
    engine::Color tint_ = engine::Color(0, 0, 0, 0);
    int layer_ = 0;
    bool local_ = false;
};

}  // namespace effects
