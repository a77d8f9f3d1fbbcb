#pragma once
// AppendHitMaterial: an overlay prefab's script. Parented under the hit object's renderer, it
// adds an instance of `overlayMaterial` as one more material slot of that renderer (optionally
// with a hit-space matrix), hands the instance to the overlay's shader faders and tile animator,
// and takes the slot away again when it is destroyed. It dies `lifetime` seconds after it was
// applied, or, when `infinite`, `lifetime` seconds after its visibility source turned invisible.
//
// HitDecalPlacer: sits on a surface that wants marks; an effect that hit it calls OnCollision,
// which places a decal or an overlay there. Each overlay gets the next render queue of a cycling
// counter (3001 … 4001, then 3001 again), so overlapping overlays draw in the order made.

#include "effects/controller/EffectController.h"
#include "engine/math/Vector3.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace effects {

class ShaderFader;
class UvTileAnimator;

class AppendHitMaterial : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AppendHitMaterial, engine::MonoBehaviour>& c);

    float lifetime = 5.0f;
    bool infinite = false;
    engine::Ref<EffectController> visibilitySource;
    engine::Ref<engine::Material> overlayMaterial;
    bool projectAtHit = false;
    engine::Vector3 projectionScale = engine::Vector3::one;
    int renderQueue = -1;

    void ApplyAtHit(const engine::RaycastHit& hit);
    // As ApplyAtHit without a hit; the caller parents the overlay under obj's renderer first.
    void ApplyToObject(engine::GameObject* obj);
    void SetRenderQueue(int queue) { renderQueue = queue; }
    // The appended instance's render queue (-1 before anything was appended).
    int RenderQueue() const;

    void Update() override;
    void OnDestroy() override;

    engine::Material* appendedMaterial() const noexcept { return instance_.value.get(); }
    engine::Renderer* targetRenderer() const noexcept { return target_.value.get(); }
    float invisibleTime() const noexcept { return invisibleTime_; }

private:
    void apply(const engine::RaycastHit* hit);

    NotCopied<engine::Ref<engine::Renderer>> target_;
    NotCopied<engine::Ref<engine::Material>> instance_;
    float invisibleTime_ = 0.0f;
};

class HitDecalPlacer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<HitDecalPlacer, engine::MonoBehaviour>& c);

    engine::Ref<engine::GameObject> overlayPrefab;
    engine::Ref<engine::GameObject> decalPrefab;
    bool childDecalMode = false;
    float sizeFactor = 0.89f;
    bool projectedMode = false;
    engine::Vector3 projectedRotation = engine::Vector3::zero;
    int nextRenderQueue = 3001;

    void OnCollision(const CollisionInfo& info);
};

}  // namespace effects
