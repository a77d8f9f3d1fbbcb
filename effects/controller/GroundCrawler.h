#pragma once
// Satellites that move an effect or report a collision without a surface:
//   GroundCrawler: crawls along the ground from its controller toward the target (or to the
//     point `moveDistance` away in the target's starting direction) and reports one collision on
//     arrival within `colliderRadius`. It keeps to the ground by a ray cast down from 0.5 above
//     its own position and moves only where that ray hits.
//   CollisionTrigger: reports a collision when RaiseCollision is called (by name, from scene
//     events).
//   CollisionOnEnable: reports a collision on every activation.
//   ResetOnDeactivated: puts its object back at its parent's origin when the effect deactivates.
//   AreaHitMaterial: on a collision, an overlay on everything within the controller's
//     `areaRadius`.

#include <vector>

#include "effects/controller/EffectController.h"
#include "engine/core/Transform.h"
#include "engine/particles/ParticleSystem.h"

namespace effects {

class GroundCrawler : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<GroundCrawler, engine::MonoBehaviour>& c);

    bool moveControllerObject = true;

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void Reset();

    bool arrived() const noexcept { return arrived_; }
    engine::Vector3 endPoint() const noexcept { return endPoint_; }
    engine::Transform* movingTransform() const noexcept { return moving_.get(); }

    // Ground height below a point: a ray down from 0.5 above it; false where there is none.
    static bool GroundBelow(engine::Vector3 point, engine::Vector3& ground);

private:
    void snap();

    engine::Ref<EffectController> controller_;
    engine::Ref<engine::Transform> moving_;
    engine::Ref<engine::Transform> target_;
    engine::Vector3 endPoint_;
    bool arrived_ = false;
    NotCopied<bool> initialised_;
    std::vector<engine::Ref<engine::ParticleSystem>> systems_;
};

class CollisionTrigger : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<CollisionTrigger, engine::MonoBehaviour>& c);
    void Start() override;
    void RaiseCollision();

private:
    engine::Ref<EffectController> controller_;
};

class CollisionOnEnable : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<CollisionOnEnable, engine::MonoBehaviour>& c) {}
    void Start() override;
    void OnEnable() override;

private:
    void report();
    engine::Ref<EffectController> controller_;
    NotCopied<bool> started_;
};

class ResetOnDeactivated : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ResetOnDeactivated, engine::MonoBehaviour>& c);
    engine::Ref<EffectController> controller;
    void Start() override;
    void OnDeactivated(engine::Object* sender, const EventArgs& e);
};

class AreaHitMaterial : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AreaHitMaterial, engine::MonoBehaviour>& c);
    engine::Ref<EffectController> controller;
    engine::Ref<engine::GameObject> overlayPrefab;
    void Start() override;
    void OnEffectCollision(engine::Object* sender, const CollisionInfo& info);
};

}  // namespace effects
