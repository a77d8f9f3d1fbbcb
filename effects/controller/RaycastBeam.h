#pragma once
// Beams: satellites of an EffectController that turn its motion settings into ray tests.
//   RaycastBeam: a continuous beam along its own forward axis, cast every frame; it puts an
//     overlay on each object it sweeps onto (reusing the overlay left there by an earlier sweep)
//     and reports one collision per newly hit object.
//   ShotBeam: a one-shot line, fired at start and on every re-enable, from the controller
//     toward its target or along its move vector, or straight down; it places its markers at
//     the ends and reports the hit, also to the surface's HitDecalPlacer.
//   CollisionPointPlacer: moves its object to where the controller reports a collision, pulled
//     back toward the controller by `backOffset`.
// Directions are directions: normalized(moveVector) for a shot along the move vector, and
// normalized(hit − P) for the pull-back, wherever the controller P stands.

#include <vector>

#include "effects/controller/EffectController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/LineRenderer.h"

namespace effects {

class RaycastBeam : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RaycastBeam, engine::MonoBehaviour>& c);

    engine::Ref<engine::GameObject> impactObject;
    engine::Ref<engine::GameObject> overlayPrefab;
    engine::Ref<engine::GameObject> stretchObject;
    engine::Ref<engine::GameObject> middleObject;
    bool placeMiddleObject = false;
    std::vector<engine::Ref<engine::LineRenderer>> lines;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void ResetBeam();

    EffectController* currentOverlay() const noexcept { return overlay_.get(); }

private:
    engine::Ref<EffectController> controller_;
    std::vector<engine::Ref<engine::ParticleSystem>> impactSystems_;
    engine::RaycastHit current_;
    engine::RaycastHit previous_;
    engine::Ref<EffectController> overlay_;
    NotCopied<bool> initialised_;
    bool firstFramePassed_ = false;
};

class ShotBeam : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ShotBeam, engine::MonoBehaviour>& c);

    bool castDown = false;
    float endObjectOffset = 0.3f;
    float impactOffset = 0.2f;
    engine::Ref<engine::GameObject> impactLookObject;
    engine::Ref<engine::GameObject> startObject;
    engine::Ref<engine::GameObject> hitObject;
    engine::Ref<engine::GameObject> impactObject;
    engine::Ref<engine::GameObject> endObject;

    void Start() override;
    void OnEnable() override;
    void Fire();

    int textureVariant() const noexcept { return variant_; }
    const engine::RaycastHit& lastHit() const noexcept { return hit_; }

private:
    engine::Ref<EffectController> controller_;
    engine::Ref<engine::LineRenderer> line_;
    engine::RaycastHit hit_;
    int variant_ = 0;
    NotCopied<bool> initialised_;
};

class CollisionPointPlacer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<CollisionPointPlacer, engine::MonoBehaviour>& c);

    float backOffset = 0.0f;

    void Start() override;
    void Update() override;
    // Back to the world origin when the effect goes away, so a reused effect starts clean.
    void OnDisable() override;
    void OnEffectCollision(engine::Object* sender, const CollisionInfo& info);

private:
    engine::Ref<EffectController> controller_;
    NotCopied<bool> subscribed_;
};

}  // namespace effects
