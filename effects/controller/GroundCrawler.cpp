/*
 * Moves a crawling effect over the ground and lets other small scripts feed collisions to an
 * EffectController or react to its events. The crawler's Start finds the controller and its
 * particle systems, Reset prepares a run, and Update advances it until arrival. The crawler and
 * the two collision reporters share Report, which sends a collision without any hit data. The last
 * two scripts work the other way round: they subscribe to the controller in Start and act when it
 * calls back.
 */
#include "effects/controller/GroundCrawler.h"

#include <string>

#include "effects/controller/AppendHitMaterial.h"
#include "effects/controller/EffectTexts.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"

namespace effects {
namespace {

// Drops the height, so that arrival is judged across the ground: (0, 5, 0) and (3, 0, 4) are 5
// apart, whatever their heights.
engine::Vector3 Flat(engine::Vector3 v) { return engine::Vector3(v.x, 0.0f, v.z); }

void Report(EffectController* controller) {
    if (controller) controller->HandleCollision(CollisionInfo());
}

}  // namespace

// ---- GroundCrawler ----------------------------------------------------------------------------

void GroundCrawler::Describe(engine::reflection::ClassBuilder<GroundCrawler, engine::MonoBehaviour>& c) {
    c.field("moveControllerObject", &GroundCrawler::moveControllerObject);
}

bool GroundCrawler::GroundBelow(engine::Vector3 point, engine::Vector3& ground) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(point + engine::Vector3(0, 0.5f, 0), engine::Vector3::down, hit)) return false;
    ground = hit.point;
    return true;
}

void GroundCrawler::Start() {
    controller_ = engine::Ref<EffectController>(FindEffectController(*this));
    systems_.clear();
    if (EffectController* c = controller_.get())
        for (engine::ParticleSystem* p : c->gameObject()->GetComponentsInChildren<engine::ParticleSystem>())
            systems_.emplace_back(p);
    else
        engine::Debug::LogError(std::string(EffectTexts::NoController) + gameObject()->name());
    Reset();
    initialised_ = true;
}

void GroundCrawler::OnEnable() {
    // The first OnEnable comes before Start, when no controller has been found yet; Start then
    // does the first Reset itself.
    if (initialised_) Reset();
}

void GroundCrawler::snap() {
    engine::Transform* m = moving_.get();
    engine::Vector3 ground;
    if (m && GroundBelow(m->position(), ground)) m->setPosition(ground);
}

// Prepares a new run. The particle systems stop first and play again only at the end, so every
// early return leaves them stopped, and they restart from the snapped position. The target is read
// anew each time, so a change on the controller takes effect with the next run.
void GroundCrawler::Reset() {
    for (const auto& p : systems_)
        if (p) p->Stop();
    arrived_ = false;
    EffectController* c = controller_.get();
    if (!c) return;
    engine::GameObject* target = c->target.get();
    target_ = engine::Ref<engine::Transform>(target ? target->transform() : nullptr);
    if (!target) {
        engine::Debug::LogError(std::string(EffectTexts::NoTarget) + gameObject()->name());
        return;
    }
    if (moveControllerObject) {
        moving_ = engine::Ref<engine::Transform>(c->transform());
    } else {
        // Here the parent moves and carries this object along, starting each run from its own
        // parent's origin. Without a parent there is nothing to move, and Update stays idle.
        moving_ = engine::Ref<engine::Transform>(transform()->parent());
        if (moving_) moving_->setLocalPosition(engine::Vector3::zero);
    }
    engine::Transform* m = moving_.get();
    if (!m) return;
    const engine::Vector3 from = m->position();
    // Only the direction comes from the target, not the distance: from the origin, with a target 8
    // units ahead and a moveDistance of 20, the end point lies 20 units ahead, beyond the target.
    endPoint_ = from + (target_->position() - from).normalized() * c->moveDistance;
    snap();
    for (const auto& p : systems_)
        if (p) p->Play();
}

void GroundCrawler::Update() {
    EffectController* c = controller_.get();
    engine::Transform* m = moving_.get();
    if (!c || !target_ || !m || arrived_) return;
    snap();
    // Homing follows the target as it moves; otherwise the goal stays the point fixed in Reset.
    const engine::Vector3 goal = c->isHomingMove ? target_->position() : endPoint_;
    const engine::Vector3 position = m->position();
    if (engine::Vector3::Distance(Flat(position), Flat(goal)) <= c->colliderRadius) {
        // Set before the report, so that a handler that calls Reset can begin a new run without
        // this line undoing it.
        arrived_ = true;
        Report(c);
    }
    // Across the ground at its own height; the snap of the next frame follows the ground.
    const engine::Vector3 across(goal.x, position.y, goal.z);
    // MoveTowards does not overshoot: at speed 10 and a frame of 0.02 seconds the step is at most
    // 0.2, and less when the goal is nearer.
    m->setPosition(engine::Vector3::MoveTowards(position, across, c->moveSpeed * engine::Time::deltaTime()));
}

// ---- collision reporters ------------------------------------------------------------------------

void CollisionTrigger::Describe(engine::reflection::ClassBuilder<CollisionTrigger, engine::MonoBehaviour>& c) {
    c.method("RaiseCollision", &CollisionTrigger::RaiseCollision);
}
void CollisionTrigger::Start() { controller_ = engine::Ref<EffectController>(FindEffectController(*this)); }
// Does nothing before Start has run or when no controller was found, as Report ignores null.
void CollisionTrigger::RaiseCollision() { Report(controller_.get()); }

// Makes the report for the first activation, which OnEnable skips because the controller is not
// known by then. The flag hands later activations over to OnEnable, so none is reported twice.
void CollisionOnEnable::Start() {
    controller_ = engine::Ref<EffectController>(FindEffectController(*this));
    report();
    started_ = true;
}
void CollisionOnEnable::OnEnable() {
    if (started_) report();
}
void CollisionOnEnable::report() { Report(controller_.get()); }

void ResetOnDeactivated::Describe(engine::reflection::ClassBuilder<ResetOnDeactivated, engine::MonoBehaviour>& c) {
    c.field("controller", &ResetOnDeactivated::controller);
}
void ResetOnDeactivated::Start() {
    if (EffectController* c = controller.get())
        c->AddDeactivatedHandler(DeactivatedHandler::Method(this, &ResetOnDeactivated::OnDeactivated));
}
void ResetOnDeactivated::OnDeactivated(engine::Object*, const EventArgs&) {
    transform()->setLocalPosition(engine::Vector3::zero);
}

void AreaHitMaterial::Describe(engine::reflection::ClassBuilder<AreaHitMaterial, engine::MonoBehaviour>& c) {
    c.field("controller", &AreaHitMaterial::controller);
    c.field("overlayPrefab", &AreaHitMaterial::overlayPrefab);
}
void AreaHitMaterial::Start() {
    if (EffectController* c = controller.get())
        c->AddCollisionEnterHandler(CollisionHandler::Method(this, &AreaHitMaterial::OnEffectCollision));
}
// The sphere is centred on this object, while its radius and layers come from the controller. Each
// collider found gets its own overlay, so an object with two colliders can receive two.
void AreaHitMaterial::OnEffectCollision(engine::Object*, const CollisionInfo&) {
    EffectController* c = controller.get();
    engine::GameObject* prefab = overlayPrefab.get();
    if (!c || !prefab) return;
    for (engine::Collider* collider :
         engine::Physics::OverlapSphere(transform()->position(), c->areaRadius, c->collisionLayers.value)) {
        // The overlay hangs under the first renderer found at or below the collider, but the
        // material is applied through the collider's object. Colliders without a renderer are
        // passed over.
        engine::Renderer* r = collider->transform()->GetComponentInChildren<engine::Renderer>();
        if (!r) continue;
        engine::GameObject* overlay = engine::Object::Instantiate(prefab, r->transform());
        overlay->transform()->setLocalPosition(engine::Vector3::zero);
        if (auto* append = overlay->GetComponent<AppendHitMaterial>()) append->ApplyToObject(collider->gameObject());
    }
}

}  // namespace effects
