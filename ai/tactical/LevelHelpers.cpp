/*
 * Holds three components that work independently of each other. The trigger runs a timed loop that
 * rolls a chance and offers its destination to registered soldiers until one accepts. The pushable
 * cover frees its body, gives it one impulse and has the linked node released a little later. The
 * material swap compares the watched health with the value stored at Start and acts a single time.
 */
#include "ai/tactical/LevelHelpers.h"

#include "ai/tactical/AgentHealth.h"
#include "ai/tactical/AgentNames.h"
#include "ai/tactical/AgentPerception.h"
#include "ai/tactical/AgentTargetRegistry.h"
#include "ai/tactical/CoverNode.h"
#include "engine/coroutines/Waits.h"
#include "engine/log/Debug.h"
#include "engine/math/Color.h"
#include "engine/math/Random.h"
#include "engine/render/Gizmos.h"

namespace ai {

// --- ScriptedMoveTrigger ---------------------------------------------------------------------

void ScriptedMoveTrigger::Describe(engine::reflection::ClassBuilder<ScriptedMoveTrigger, engine::MonoBehaviour>& c) {
    using C = ScriptedMoveTrigger;
    c.field("Teams", &C::Teams);
    c.field("Radius", &C::Radius);
    c.field("Interval", &C::Interval);
    c.field("Destination", &C::Destination);
    c.field("AnimationName", &C::AnimationName);
    c.field("DoneMessage", &C::DoneMessage);
    c.field("OnlyWhenAlerted", &C::OnlyWhenAlerted);
    c.field("Armed", &C::Armed);
    c.field("ShowGizmo", &C::ShowGizmo);
    c.field("Chance", &C::Chance);
    c.field("AnimationTime", &C::AnimationTime);
    c.method("Arm", &C::Arm);
    c.method("Disarm", &C::Disarm);
}

void ScriptedMoveTrigger::Start() {
    // Names set in the level win; only empty ones get the defaults.
    if (AnimationName.empty()) AnimationName = names::kScriptedAnimation;
    if (DoneMessage.empty()) DoneMessage = names::kScriptedDone;
    // Only Start launches the loop, so a Destination assigned after this return does not set it
    // going.
    if (!Destination) {
        engine::Debug::LogWarning("ScriptedMoveTrigger on '" + gameObject()->name() +
                                      "' has no Destination; it sends nobody",
                                  this);
        return;
    }
    StartCoroutine(Loop());
}

// The wait comes first, so the first roll happens one Interval after Start. With Interval 1 and
// Chance 0.1 an attempt comes about every ten seconds on average. A disarmed trigger keeps
// looping, which lets Arm take effect at the next roll.
engine::IEnumerator ScriptedMoveTrigger::Loop() {
    while (true) {
        co_await engine::WaitForSeconds(Interval);
        // This ends the loop for good; enabling the component again does not restart it.
        if (!enabled() || !Destination) co_return;
        if (Armed && engine::Random::value() < Chance) TryOnce();
    }
}

// Checks neither Armed nor Chance, which are the loop's business, so a direct call makes an
// attempt even when disarmed. Fired goes up even if nobody accepts.
bool ScriptedMoveTrigger::TryOnce() {
    ++Fired;
    AgentTargetRegistry* registry = AgentTargetRegistry::Instance();
    engine::Transform* destination = Destination.get();
    if (!registry || !destination) return false;
    for (const RegisteredTarget& record : registry->FindTargetsInRadius(Teams, Radius, destination->position())) {
        AgentPerception* perception = record.Owner.get();
        if (!perception) continue;
        // A refusal passes the offer on to the next soldier in the registry's order.
        if (perception->TryAmbushOrder(destination, engine::reflection::Value(AnimationName),
                                       engine::reflection::Value(DoneMessage), OnlyWhenAlerted, AnimationTime)) {
            Disarm();
            return true;
        }
    }
    return false;
}

void ScriptedMoveTrigger::OnDrawGizmos() {
    const engine::Transform* destination = Destination.get();
    if (!ShowGizmo || !destination) return;
    engine::Gizmos::setColor(engine::Color::grey);
    engine::Gizmos::DrawWireSphere(destination->position(), Radius);
}

// --- PushableCover ---------------------------------------------------------------------------

void PushableCover::Describe(engine::reflection::ClassBuilder<PushableCover, engine::MonoBehaviour>& c) {
    using C = PushableCover;
    c.field("Body", &C::Body);
    c.field("PushForce", &C::PushForce);
    c.field("Refreeze", &C::Refreeze);
    c.field("RefreezeDelay", &C::RefreezeDelay);
    c.field("PushDirection", &C::PushDirection);
    c.field("ShowGizmo", &C::ShowGizmo);
    c.field("LinkedNode", &C::LinkedNode);
    c.method(names::kPush, &C::Push);
}

void PushableCover::Start() {
    // The node stays where it is when the object moves.
    if (CoverNode* node = LinkedNode.get()) node->transform()->SetParent(nullptr);
}

// PushDirection is in the object's own axes and is not normalized, so its length scales the push:
// (0, 0, 2) with PushForce 100 gives an impulse of 200 along forward.
engine::Vector3 PushableCover::Direction() const {
    const engine::Transform* t = transform();
    return t->right() * PushDirection.x + t->up() * PushDirection.y + t->forward() * PushDirection.z;
}

void PushableCover::Push() { StartCoroutine(PushRoutine()); }

engine::IEnumerator PushableCover::PushRoutine() {
    engine::Rigidbody* body = Body.get();
    if (!body) {
        engine::Debug::LogWarning("PushableCover on '" + gameObject()->name() + "' has no Body to push", this);
        co_return;
    }
    // A kinematic body ignores forces, so this has to come before AddForce.
    body->setIsKinematic(false);
    body->AddForce(Direction() * PushForce, engine::ForceMode::Impulse);
    // The node becomes usable one second after the push, whether or not the body is frozen again.
    if (CoverNode* node = LinkedNode.get()) node->ReleaseAfter(1.0f);
    if (!Refreeze) co_return;
    co_await engine::WaitForSeconds(RefreezeDelay);
    // Fetched again because the body may have been destroyed during the wait.
    if (engine::Rigidbody* still = Body.get()) still->setIsKinematic(true);
}

void PushableCover::OnDrawGizmos() {
    if (!ShowGizmo) return;
    engine::Gizmos::setColor(engine::Color::blue);
    engine::Gizmos::DrawLine(transform()->position(), transform()->position() + Direction());
}

// --- DamageMaterialSwap ----------------------------------------------------------------------

void DamageMaterialSwap::Describe(engine::reflection::ClassBuilder<DamageMaterialSwap, engine::MonoBehaviour>& c) {
    using C = DamageMaterialSwap;
    c.field("Enabled", &C::Enabled);
    c.field("Watched", &C::Watched);
    c.field("Threshold", &C::Threshold);
    c.field("Materials", &C::Materials);
    c.field("EffectPrefab", &C::EffectPrefab);
    c.field("TargetRenderer", &C::TargetRenderer);
    c.field("EffectAnchor", &C::EffectAnchor);
    c.field("ParentEffect", &C::ParentEffect);
}

// The baseline for DamageTaken: 100 here and 70 now means 30 taken, and healing lowers the figure
// again. Watched has to be set by this time, or the baseline stays 0.
void DamageMaterialSwap::Start() {
    if (const AgentHealth* health = Watched.get()) startHealth_ = health->health;
}

float DamageMaterialSwap::DamageTaken() const {
    const AgentHealth* health = Watched.get();
    return health ? startHealth_ - health->health : 0.0f;
}

void DamageMaterialSwap::Update() {
    // The damage must exceed the threshold: with Threshold 1, a loss of exactly 1 does nothing.
    if (!Enabled || Swapped || !Watched || !(DamageTaken() > Threshold)) return;
    // Set before the work, so a missing renderer or prefab uses up the one swap too.
    Swapped = true;
    if (engine::Renderer* renderer = TargetRenderer.get()) {
        std::vector<engine::Material*> materials;
        // Empty references are passed on as null, which keeps the later materials in their slots.
        for (const engine::Ref<engine::Material>& m : Materials) materials.push_back(m.get());
        renderer->setMaterials(materials);
    }
    engine::GameObject* prefab = EffectPrefab.get();
    if (!prefab) return;
    // Without an anchor the effect appears at this object.
    engine::Transform* anchor = EffectAnchor ? EffectAnchor.get() : transform();
    engine::GameObject* effect = engine::Object::Instantiate(prefab, anchor->position(), anchor->rotation());
    if (ParentEffect) effect->transform()->SetParent(anchor);
}

}  // namespace ai
