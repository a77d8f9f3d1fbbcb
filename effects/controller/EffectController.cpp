/*
 * Runs an effect's reaction to a collision through named timers. HandleCollision queues each
 * registered object by due time and starts one timer per entry; as timers fire, switchNext takes
 * the front of the queue, so timers and queue entries must stay one to one. Handlers are raised
 * next, and the after-collision mode then decides how the effect ends. Disabling cancels the
 * timers and empties the queues together, and enabling puts the objects back for another run.
 */
#include "effects/controller/EffectController.h"

#include <algorithm>
#include <string>

#include "effects/controller/EffectTexts.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Time.h"

namespace effects {
namespace {
// These strings must equal the names registered in Describe, since Invoke and CancelInvoke are
// given nothing but the name.
constexpr const char* kDeactivateNext = "DeactivateNextObject";
constexpr const char* kActivateNext = "ActivateNextObject";
constexpr const char* kDeactivateSelf = "DeactivateSelf";
}  // namespace

void EffectController::Describe(engine::reflection::ClassBuilder<EffectController, engine::MonoBehaviour>& c) {
    using C = EffectController;
    c.field("effectKind", &C::effectKind);
    c.field("colliderRadius", &C::colliderRadius);
    c.field("areaRadius", &C::areaRadius);
    c.field("useMoveVector", &C::useMoveVector);
    c.field("target", &C::target);
    c.field("moveVector", &C::moveVector);
    c.field("moveSpeed", &C::moveSpeed);
    c.field("isHomingMove", &C::isHomingMove);
    c.field("moveDistance", &C::moveDistance);
    c.field("isVisible", &C::isVisible);
    c.field("afterCollision", &C::afterCollision);
    c.field("deactivateDelay", &C::deactivateDelay);
    c.field("destroyDelay", &C::destroyDelay);
    c.field("collisionLayers", &C::collisionLayers);
    c.method("DeactivateNextObject", &C::DeactivateNextObject);
    c.method("ActivateNextObject", &C::ActivateNextObject);
    c.method("DeactivateSelf", &C::DeactivateSelf);
}

void EffectController::HandleCollision(const CollisionInfo& info) {
    schedule(state_->deactivate, kDeactivateNext);
    schedule(state_->activate, kActivateNext);
    if (!collisionEnter_.value.empty()) {
        const CollisionHandler handlers = collisionEnter_.value;
        handlers(this, info);
    }
    switch (afterCollision) {
    case AfterCollisionMode::Deactivate:
        // The flag keeps a second collision from starting another shutdown timer, so the countdown
        // runs from the first one. OnEnable clears it for the next run.
        if (!state_->selfDeactivationScheduled) {
            state_->selfDeactivationScheduled = true;
            Invoke(kDeactivateSelf, deactivateDelay);
        }
        break;
    case AfterCollisionMode::Destroy: engine::Object::Destroy(gameObject(), destroyDelay); break;
    // Nothing to do here: Start has its own timer for this mode, which counts from the effect's
    // start and not from the collision.
    case AfterCollisionMode::DestroyAfterDelay:
    case AfterCollisionMode::None: break;
    }
}

void EffectController::schedule(List& list, const char* method) {
    const double now = engine::Time::timeAsDouble();
    for (int i = 0; i < list.count; ++i) {
        // With now = 10 and delays 2, 0.5, 2 the due times are 12, 10.5, 12, and an empty queue
        // ends up holding entries 1, 0, 2.
        const Pending p{now + list.delays[static_cast<std::size_t>(i)], i};
        // After every entry due no later, so that equal delays keep their registration order.
        auto at = std::upper_bound(list.pending.begin(), list.pending.end(), p,
                                   [](const Pending& a, const Pending& b) { return a.due < b.due; });
        list.pending.insert(at, p);
        Invoke(method, list.delays[static_cast<std::size_t>(i)]);
    }
}

bool EffectController::add(List& list, engine::GameObject* obj, float delay) {
    if (list.count >= kListCapacity) {
        engine::Debug::LogError(std::string(EffectTexts::ListFull) + gameObject()->name());
        return false;
    }
    list.objects[static_cast<std::size_t>(list.count)] = engine::Ref<engine::GameObject>(obj);
    list.delays[static_cast<std::size_t>(list.count)] = delay;
    ++list.count;
    return true;
}

bool EffectController::AddDeactivateOnCollision(engine::GameObject* obj, float delay) {
    return add(state_->deactivate, obj, delay);
}

bool EffectController::AddActivateOnCollision(engine::GameObject* obj, float delay) {
    return add(state_->activate, obj, delay);
}

void EffectController::switchNext(List& list, bool active) {
    if (list.pending.empty()) return;
    const int index = list.pending.front().index;
    // Removed before the null check, so a destroyed object still uses up its own timer's entry and
    // later timers keep hitting theirs.
    list.pending.erase(list.pending.begin());
    engine::GameObject* obj = list.objects[static_cast<std::size_t>(index)].get();
    if (!obj) {
        engine::Debug::LogError(std::string(EffectTexts::EntryDestroyed) + gameObject()->name() + " (entry " +
                                std::to_string(index) + ")");
        return;
    }
    obj->SetActive(active);
}

void EffectController::DeactivateNextObject() { switchNext(state_->deactivate, false); }
void EffectController::ActivateNextObject() { switchNext(state_->activate, true); }

void EffectController::RaiseDeactivated() {
    if (deactivated_.value.empty()) return;
    const DeactivatedHandler handlers = deactivated_.value;
    handlers(this, EventArgs::Empty);
}

void EffectController::DeactivateSelf() {
    // Raised before the switch-off, so handlers are called while the effect has not yet been
    // deactivated here.
    RaiseDeactivated();
    gameObject()->SetActive(false);
}

void EffectController::Start() {
    if (afterCollision == AfterCollisionMode::DestroyAfterDelay) engine::Object::Destroy(gameObject(), destroyDelay);
}

// Undoes what the timers did: objects on the deactivate list are shown, those on the activate list
// hidden. An object in both lists ends up inactive, because the second loop runs last.
void EffectController::OnEnable() {
    for (int i = 0; i < state_->deactivate.count; ++i)
        if (engine::GameObject* o = state_->deactivate.objects[static_cast<std::size_t>(i)].get()) o->SetActive(true);
    for (int i = 0; i < state_->activate.count; ++i)
        if (engine::GameObject* o = state_->activate.objects[static_cast<std::size_t>(i)].get()) o->SetActive(false);
    state_->selfDeactivationScheduled = false;
}

void EffectController::OnDisable() {
    // Cancelling and clearing belong together: a leftover timer would pop an entry of the next run
    // too early, and a leftover entry would shift the later switches by one.
    CancelInvoke(kDeactivateNext);
    CancelInvoke(kActivateNext);
    CancelInvoke(kDeactivateSelf);
    state_->deactivate.pending.clear();
    state_->activate.pending.clear();
}

EffectController* FindEffectController(const engine::Component& self) {
    // The nearer ancestor wins, so a controller in a sibling's branch is found before one on the
    // grandparent.
    for (engine::Transform* t = self.transform()->parent(); t; t = t->parent())
        if (EffectController* c = t->gameObject()->GetComponentInChildren<EffectController>()) return c;
    return nullptr;
}

}  // namespace effects
