/*
 * Turns a controller's distance, layers and direction into physics rays, then moves markers and
 * line ends to the result. The beam casts in Update and compares colliders between frames, so
 * resting on one surface reports once. The shot casts in Fire, run from Start and from later
 * enables. Both hand their hit to the controller's HandleCollision, and the point placer receives
 * such reports through a handler it registers. Each script looks up its controller in Start, and
 * initialised_ keeps an earlier OnEnable from running without it.
 */
#include "effects/controller/RaycastBeam.h"

#include <string>

#include "effects/controller/AppendHitMaterial.h"
#include "effects/controller/EffectTexts.h"
#include "effects/controller/OwnedAssets.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"

namespace effects {
namespace {

// Markers are optional: an empty reference is passed over, so callers need no check of their own.
void PlaceAt(const engine::Ref<engine::GameObject>& object, engine::Vector3 position) {
    if (engine::GameObject* o = object.get()) o->transform()->setPosition(position);
}

}  // namespace

// ---- RaycastBeam ------------------------------------------------------------------------------

void RaycastBeam::Describe(engine::reflection::ClassBuilder<RaycastBeam, engine::MonoBehaviour>& c) {
    using C = RaycastBeam;
    c.field("impactObject", &C::impactObject);
    c.field("overlayPrefab", &C::overlayPrefab);
    c.field("stretchObject", &C::stretchObject);
    c.field("middleObject", &C::middleObject);
    c.field("placeMiddleObject", &C::placeMiddleObject);
    c.field("lines", &C::lines);
}

void RaycastBeam::Start() {
    controller_ = engine::Ref<EffectController>(FindEffectController(*this));
    current_ = previous_ = engine::RaycastHit();
    overlay_ = engine::Ref<EffectController>();
    impactSystems_.clear();
    if (!controller_) engine::Debug::LogError(std::string(EffectTexts::NoController) + gameObject()->name());
    if (engine::GameObject* impact = impactObject.get())
        for (engine::ParticleSystem* p : impact->GetComponentsInChildren<engine::ParticleSystem>())
            impactSystems_.emplace_back(p);
    // Update writes positions 0 and 1, so each line needs at least two; a line that has more keeps
    // them.
    for (const auto& ref : lines)
        if (engine::LineRenderer* line = ref.get(); line && line->positionCount() < 2) line->setPositionCount(2);
    initialised_ = true;
}

void RaycastBeam::ResetBeam() {
    current_ = engine::RaycastHit();
    firstFramePassed_ = false;
}

void RaycastBeam::OnEnable() {
    if (initialised_) ResetBeam();
}

void RaycastBeam::OnDisable() {
    // The overlay is hidden but stays on the object it covers, where a later sweep can find it
    // again.
    if (EffectController* o = overlay_.get()) o->isVisible = false;
}

void RaycastBeam::Update() {
    // The first Update after Start or a re-enable casts nothing; the ray is first tested in the
    // one after it.
    if (!firstFramePassed_) {
        firstFramePassed_ = true;
        return;
    }
    EffectController* c = controller_.get();
    if (!c) return;
    const engine::Vector3 P = transform()->position(), F = transform()->forward();
    const float L = c->moveDistance;
    engine::Vector3 E = P + F * L;
    engine::RaycastHit hit;
    // The ray reaches one unit past the beam's length, and a hit there stretches the beam to it:
    // with L = 7, a surface at 7.5 ends the beam at 7.5, while a miss ends it at 7. On a miss
    // current_ keeps the last hit.
    if (engine::Physics::Raycast(P, F, hit, L + 1.0f, c->collisionLayers.value)) {
        current_ = hit;
        E = hit.point;
        // Everything in this block happens once per newly met collider. While the ray slides over
        // the same collider, only current_ and the end point follow it.
        if (hit.collider.get() != previous_.collider.get()) {
            if (EffectController* old = overlay_.get()) old->isVisible = false;
            previous_ = current_;
            overlay_ = engine::Ref<EffectController>();
            engine::Transform* hitTransform = current_.transform();
            if (overlayPrefab && hitTransform) {
                // An overlay already under the hit object is shown again, whichever beam put it
                // there, so repeated sweeps do not pile up copies. The first one with a controller
                // on the same object is taken.
                for (AppendHitMaterial* left : hitTransform->GetComponentsInChildren<AppendHitMaterial>())
                    if (EffectController* oc = left->GetComponent<EffectController>()) {
                        overlay_ = engine::Ref<EffectController>(oc);
                        oc->isVisible = true;
                        break;
                    }
                if (!overlay_) {
                    if (engine::Renderer* r = hitTransform->GetComponentInChildren<engine::Renderer>()) {
                        // Parenting to a renderer found under the hit transform is what lets the
                        // search above find this overlay on a later sweep. An object with no
                        // renderer gets no overlay, but its collision is still reported.
                        engine::GameObject* overlay = engine::Object::Instantiate(overlayPrefab.get(), r->transform());
                        overlay->transform()->setLocalPosition(engine::Vector3::zero);
                        if (auto* append = overlay->GetComponent<AppendHitMaterial>()) append->ApplyAtHit(current_);
                        overlay_ = engine::Ref<EffectController>(overlay->GetComponent<EffectController>());
                    }
                }
            }
            CollisionInfo info;
            info.Hit = current_;
            c->HandleCollision(info);
            for (const auto& p : impactSystems_)
                if (p) p->Play();
        }
        // The impact object stands off the surface by the collider radius, back along the beam.
        PlaceAt(impactObject, current_.point - F * c->colliderRadius);
    } else {
        for (const auto& p : impactSystems_)
            if (p) p->Stop();
    }
    // Runs on a miss too, turning the impact object toward the last known hit while its position
    // stays put.
    if (engine::GameObject* impact = impactObject.get())
        impact->transform()->LookAt(current_.point + current_.normal);
    if (placeMiddleObject) PlaceAt(middleObject, (P + E) * 0.5f);
    for (const auto& ref : lines)
        if (engine::LineRenderer* line = ref.get()) {
            // Position 0 is the far end and position 1 the origin, the reverse of ShotBeam's line.
            line->SetPosition(0, E);
            line->SetPosition(1, P);
        }
    // Only x carries the length, at half the distance: a 7-unit beam gives a scale of (3.5, 1, 1).
    if (engine::GameObject* stretch = stretchObject.get())
        stretch->transform()->setLocalScale(engine::Vector3(engine::Vector3::Distance(P, E) * 0.5f, 1, 1));
}

// ---- ShotBeam ---------------------------------------------------------------------------------

void ShotBeam::Describe(engine::reflection::ClassBuilder<ShotBeam, engine::MonoBehaviour>& c) {
    using C = ShotBeam;
    c.field("castDown", &C::castDown);
    c.field("endObjectOffset", &C::endObjectOffset);
    c.field("impactOffset", &C::impactOffset);
    c.field("impactLookObject", &C::impactLookObject);
    c.field("startObject", &C::startObject);
    c.field("hitObject", &C::hitObject);
    c.field("impactObject", &C::impactObject);
    c.field("endObject", &C::endObject);
}

void ShotBeam::Start() {
    controller_ = engine::Ref<EffectController>(FindEffectController(*this));
    if (!controller_) engine::Debug::LogError(std::string(EffectTexts::NoController) + gameObject()->name());
    line_ = engine::Ref<engine::LineRenderer>(GetComponent<engine::LineRenderer>());
    if (engine::LineRenderer* line = line_.get(); line && line->positionCount() < 2) line->setPositionCount(2);
    Fire();
    initialised_ = true;
}

void ShotBeam::OnEnable() {
    if (initialised_) Fire();
}

// Fires one shot: checks that there is something to aim at, sets the texture variant, casts,
// places the markers and reports. A return before the cast leaves the variant and the last hit as
// they were.
void ShotBeam::Fire() {
    EffectController* c = controller_.get();
    if (!c) return;
    engine::GameObject* target = c->target.get();
    // A downward shot needs no aim, and a move vector can stand in for a target. Past this check,
    // target is non-null wherever its position is read below.
    if (!castDown && !target && !c->useMoveVector) {
        engine::Debug::LogError(std::string(EffectTexts::NoTarget) + gameObject()->name());
        return;
    }
    if (engine::Renderer* r = GetComponent<engine::Renderer>())
        if (engine::Material* m = OwnedAssets::InstanceOf(*r)) m->SetFloat(EffectTexts::TextureVariantProperty, static_cast<float>(variant_));
    // Cycles 0, 1, 2, 0. The step comes after the material is set, so variant_ holds the value for
    // the next shot, not the one on show.
    variant_ = (variant_ + 1) % 3;

    const engine::Vector3 P = c->transform()->position();
    engine::LineRenderer* line = line_.get();
    if (line) line->SetPosition(0, P);
    // Clearing the last hit makes a shot that misses report an empty hit instead of the previous
    // one.
    hit_ = engine::RaycastHit();
    if (castDown) {
        // The downward ray ignores the controller's distance and layers. On a miss the markers and
        // the line's far end stay where they were.
        if (engine::Physics::Raycast(P, engine::Vector3::down, hit_, engine::Physics::kInfinity, engine::Physics::AllLayers)) {
            if (line) line->SetPosition(1, hit_.point);
            PlaceAt(startObject, P);
            PlaceAt(hitObject, hit_.point);
            PlaceAt(endObject, hit_.point + engine::Vector3(0, endObjectOffset, 0));
            PlaceAt(impactObject, hit_.point + engine::Vector3(0, impactOffset, 0));
            PlaceAt(impactLookObject, hit_.point + engine::Vector3(0, impactOffset, 0));
        }
    } else {
        // The move vector wins when both it and a target are set, and its length plays no part:
        // (0, 0, 3) aims along (0, 0, 1).
        const engine::Vector3 D = c->useMoveVector ? c->moveVector.normalized()
                                                   : (target->transform()->position() - P).normalized();
        const bool hit = engine::Physics::Raycast(P, D, hit_, c->moveDistance + 1.0f, c->collisionLayers.value);
        // Without a hit the line ends where the flight ends, pointing the same way.
        const engine::Vector3 end = hit ? hit_.point : P + D * c->moveDistance;
        const engine::Vector3 N = hit ? (hit_.point - P).normalized() : D;
        // Each offset pulls back from the end along the shot. With a hit at z = 4.5 on a shot
        // along +z, radius 0.5 ends the line at 4, impactOffset 0.2 puts the hit marker at 4.3,
        // and endObjectOffset 0.3 puts the end object at 4.2.
        if (line) line->SetPosition(1, end - N * c->colliderRadius);
        PlaceAt(startObject, P);
        const engine::Vector3 Q = end - N * impactOffset;
        PlaceAt(hitObject, Q);
        PlaceAt(impactObject, Q);
        PlaceAt(impactLookObject, Q);
        PlaceAt(endObject, end - N * endObjectOffset);
        if (engine::GameObject* look = impactLookObject.get()) look->transform()->LookAt(Q + hit_.normal);
    }
    CollisionInfo info;
    info.Hit = hit_;
    // Sent whether or not the ray hit, so handlers must expect a null collider.
    c->HandleCollision(info);
    if (engine::Transform* t = hit_.transform())
        if (auto* placer = t->GetComponent<HitDecalPlacer>()) placer->OnCollision(info);
}

// ---- CollisionPointPlacer ---------------------------------------------------------------------

void CollisionPointPlacer::Describe(engine::reflection::ClassBuilder<CollisionPointPlacer, engine::MonoBehaviour>& c) {
    c.field("backOffset", &CollisionPointPlacer::backOffset);
}

void CollisionPointPlacer::Start() { controller_ = engine::Ref<EffectController>(FindEffectController(*this)); }

void CollisionPointPlacer::Update() {
    if (subscribed_) return;
    // Set once and not cleared on disable, as the handler stays registered; without it each Update
    // would add another. Registering here rather than in Start means a shot fired before the first
    // Update is not heard.
    subscribed_ = true;
    if (EffectController* c = controller_.get())
        c->AddCollisionEnterHandler(CollisionHandler::Method(this, &CollisionPointPlacer::OnEffectCollision));
}

void CollisionPointPlacer::OnDisable() { transform()->setPosition(engine::Vector3::zero); }

void CollisionPointPlacer::OnEffectCollision(engine::Object*, const CollisionInfo& info) {
    EffectController* c = controller_.get();
    if (!c) return;
    const engine::Vector3 P = c->transform()->position();
    // The pull-back runs along the line from controller to hit: with the controller at (10, 0, 0),
    // a hit at (10, 0, 4.5) and backOffset 1, the object lands at (10, 0, 3.5).
    const engine::Vector3 N = (info.Hit.point - P).normalized();
    transform()->setPosition(info.Hit.point - N * backOffset);
}

}  // namespace effects
