/*
 * Puts marks on surfaces that effects hit. HitDecalPlacer receives the collision and creates a
 * decal, a projected mesh or an overlay; for an overlay it sets the render queue and then calls
 * ApplyAtHit. AppendHitMaterial adds its own material instance to the renderer it is parented
 * under, and passes that instance to the faders and tile animator on its object. It keeps
 * references to the renderer and the instance so that OnDestroy can undo the change. An overlay
 * therefore has to be parented before it is applied.
 */
#include "effects/controller/AppendHitMaterial.h"

#include <algorithm>
#include <vector>

#include "effects/controller/EffectFader.h"
#include "effects/controller/EffectTexts.h"
#include "effects/controller/OwnedAssets.h"
#include "effects/packs/UvTileAnimator.h"
#include "engine/core/Transform.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Quaternion.h"
#include "engine/runtime/Time.h"

namespace effects {

void AppendHitMaterial::Describe(engine::reflection::ClassBuilder<AppendHitMaterial, engine::MonoBehaviour>& c) {
    using C = AppendHitMaterial;
    c.field("lifetime", &C::lifetime);
    c.field("infinite", &C::infinite);
    c.field("visibilitySource", &C::visibilitySource);
    c.field("overlayMaterial", &C::overlayMaterial);
    c.field("projectAtHit", &C::projectAtHit);
    c.field("projectionScale", &C::projectionScale);
    c.field("renderQueue", &C::renderQueue);
}

void AppendHitMaterial::ApplyAtHit(const engine::RaycastHit& hit) {
    if (!hit.transform()) return;
    apply(&hit);
}

// obj serves only as a null check; the renderer that gets the material is found through this
// object's parent.
void AppendHitMaterial::ApplyToObject(engine::GameObject* obj) {
    if (!obj) return;
    apply(nullptr);
}

void AppendHitMaterial::apply(const engine::RaycastHit* hit) {
    // Scheduled before the early return below, so an overlay that finds no renderer or has no
    // material still goes away after lifetime seconds.
    if (!infinite) engine::Object::Destroy(gameObject(), lifetime);
    std::vector<ShaderFader*> faders = GetComponents<ShaderFader>();
    UvTileAnimator* tiles = GetComponent<UvTileAnimator>();

    engine::Transform* parent = transform()->parent();
    engine::Renderer* renderer = parent ? parent->GetComponent<engine::Renderer>() : nullptr;
    target_ = engine::Ref<engine::Renderer>(renderer);
    if (!renderer || !overlayMaterial) return;

    // The slot list is copied before setMaterial overwrites the first slot, and written back with
    // the instance at the end. Slots {A, B} become {O, B} for a moment, material() yields the
    // instance O', and the renderer ends with {A, B, O'}. Without the copy, A would be lost.
    std::vector<engine::Material*> slots = renderer->sharedMaterials();
    renderer->setMaterial(overlayMaterial.get());
    engine::Material* instance = renderer->material();
    slots.push_back(instance);
    renderer->setSharedMaterials(slots);
    instance_ = engine::Ref<engine::Material>(instance);

    if (projectAtHit && hit) {
        // The hit point is turned into the hit object's own space, so the matrix stays right when
        // that object moves.
        const engine::Vector3 local = hit->transform()->InverseTransformPoint(hit->point);
        instance->SetMatrix(EffectTexts::HitMatrixProperty,
                            engine::Matrix4x4::TRS(local, engine::Quaternion::Euler(180, 180, 0), projectionScale));
    }
    // -1 means that the material keeps the queue it came with.
    if (renderQueue != -1) instance->setRenderQueue(renderQueue);
    for (ShaderFader* f : faders) f->SetMaterial(instance);
    if (tiles) tiles->SetMaterial(instance, hit ? hit->textureCoord : engine::Vector2(0, 0));
}

int AppendHitMaterial::RenderQueue() const {
    const engine::Material* m = instance_.value.get();
    return m ? m->renderQueue() : -1;
}

// Adds up the time the source stays invisible without a break. With a lifetime of 5, three
// invisible seconds followed by a visible frame start the count at 0 again. Without a source this
// does nothing.
void AppendHitMaterial::Update() {
    const EffectController* source = visibilitySource.get();
    if (!source) return;
    if (source->isVisible) {
        invisibleTime_ = 0.0f;
        return;
    }
    invisibleTime_ += engine::Time::deltaTime();
    if (invisibleTime_ > lifetime) engine::Object::Destroy(gameObject());
}

void AppendHitMaterial::OnDestroy() {
    engine::Material* instance = instance_.value.get();
    if (!instance) return;
    if (engine::Renderer* renderer = target_.value.get()) {
        // The slot is removed before the instance is destroyed, so the renderer isn't left
        // pointing at a dead material. It is searched for by pointer, not by position, because
        // other overlays may have added or removed slots since.
        std::vector<engine::Material*> slots = renderer->sharedMaterials();
        if (auto it = std::find(slots.begin(), slots.end(), instance); it != slots.end()) slots.erase(it);
        renderer->setSharedMaterials(slots);
    }
    // The instance was made for this overlay alone; the renderer outlives it.
    engine::Object::DestroyImmediate(instance);
    instance_ = engine::Ref<engine::Material>();
}

void HitDecalPlacer::Describe(engine::reflection::ClassBuilder<HitDecalPlacer, engine::MonoBehaviour>& c) {
    using C = HitDecalPlacer;
    c.field("overlayPrefab", &C::overlayPrefab);
    c.field("decalPrefab", &C::decalPrefab);
    c.field("childDecalMode", &C::childDecalMode);
    c.field("sizeFactor", &C::sizeFactor);
    c.field("projectedMode", &C::projectedMode);
    c.field("projectedRotation", &C::projectedRotation);
    c.field("nextRenderQueue", &C::nextRenderQueue);
    c.method("OnCollision", &C::OnCollision);
}

// Chooses between a decal under this object, a projected mesh and an overlay on the hit renderer.
// Child decal mode returns early, so it doesn't move the render queue counter on.
void HitDecalPlacer::OnCollision(const CollisionInfo& info) {
    const engine::RaycastHit& hit = info.Hit;
    engine::Transform* hitTransform = hit.transform();
    if (!hitTransform) return;
    engine::Transform* self = transform();
    if (childDecalMode) {
        if (engine::GameObject* prefab = decalPrefab.get()) {
            engine::GameObject* decal = engine::Object::Instantiate(prefab);
            decal->transform()->SetParent(self);
            // Uses the x scale for all three axes: a scale of 2 with the default factor gives
            // 1.78.
            const float s = self->localScale().x * sizeFactor;
            decal->transform()->setLocalScale(engine::Vector3(s, s, s));
            decal->transform()->setLocalPosition(engine::Vector3(0, 0.001f, 0));
            // Comes after parenting and placing, because the direction is taken from the decal's
            // final position.
            decal->transform()->LookAt(hit.point);
        }
        return;
    }
    if (engine::GameObject* prefab = overlayPrefab.get()) {
        if (projectedMode) {
            engine::GameObject* mesh = engine::Object::Instantiate(prefab);
            engine::Renderer* own = GetComponent<engine::Renderer>();
            mesh->transform()->SetParent(own ? own->transform() : self);
            mesh->transform()->setLocalPosition(engine::Vector3::zero);
            mesh->transform()->setLocalScale(engine::Vector3::Scale(self->localScale(), engine::Vector3::one * sizeFactor));
            mesh->transform()->LookAt(hit.point);
            // Has to follow LookAt, which sets the whole rotation and would wipe out this extra
            // turn.
            mesh->transform()->Rotate(projectedRotation);
            if (engine::Renderer* r = mesh->GetComponent<engine::Renderer>())
                if (engine::Material* m = OwnedAssets::InstanceOf(*r)) m->setRenderQueue(nextRenderQueue - 1000);
        } else if (engine::Renderer* r = hitTransform->GetComponentInChildren<engine::Renderer>()) {
            // The overlay is created directly under the renderer's transform, since
            // AppendHitMaterial looks for its renderer on its parent.
            engine::GameObject* overlay = engine::Object::Instantiate(prefab, r->transform());
            overlay->transform()->setLocalPosition(engine::Vector3::zero);
            if (auto* append = overlay->GetComponent<AppendHitMaterial>()) {
                // Must come before ApplyAtHit, which copies the queue to the material instance
                // once.
                append->SetRenderQueue(nextRenderQueue);
                append->ApplyAtHit(hit);
            }
        }
    }
    // Moves on even if no overlay was made. 4000 becomes 4001, and 4001 goes back to 3001.
    nextRenderQueue = nextRenderQueue >= 4001 ? 3001 : nextRenderQueue + 1;
    if (engine::GameObject* prefab = decalPrefab.get()) {
        engine::GameObject* decal = engine::Object::Instantiate(prefab, hit.point, engine::Quaternion::identity);
        decal->transform()->SetParent(self);
    }
}

}  // namespace effects
