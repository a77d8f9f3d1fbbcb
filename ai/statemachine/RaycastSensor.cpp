/*
 * Turns trigger overlaps and line-of-sight rays into seen and lost events. The trigger callbacks
 * keep the range list, and Update does the rest in a fixed order: purge destroyed targets, cast a
 * ray at each candidate, then run the timer of visible targets that have left the range. Both
 * passes add to the same list of blocked seconds, so a target that goes from behind a wall to
 * outside the trigger continues one count. Handlers run inside Update, after the lists have
 * changed.
 */
#include "ai/statemachine/RaycastSensor.h"

#include <algorithm>

#include "ai/statemachine/SensorTarget.h"
#include "engine/render/Gizmos.h"
#include "engine/log/Debug.h"
#include "engine/math/Color.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/runtime/Time.h"

namespace ai {

namespace {

using TargetList = std::vector<engine::Ref<SensorTarget>>;

bool Contains(const TargetList& list, const SensorTarget* target) {
    return std::any_of(list.begin(), list.end(), [target](const auto& r) { return r.get() == target; });
}

void Remove(TargetList& list, const SensorTarget* target) {
    std::erase_if(list, [target](const auto& r) { return r.get() == target; });
}

}  // namespace

void RaycastSensor::Describe(engine::reflection::ClassBuilder<RaycastSensor, engine::MonoBehaviour>& c) {
    using C = RaycastSensor;
    c.field("LoseDelay", &C::LoseDelay);
    c.field("ObstacleMask", &C::ObstacleMask);
    c.field("Eye", &C::Eye);
}

bool RaycastSensor::CanSee(const SensorTarget* target) const { return target && Contains(visible_, target); }

bool RaycastSensor::InRangeOf(const SensorTarget* target) const { return target && Contains(inRange_, target); }

float RaycastSensor::BlockedTime(const SensorTarget* target) const {
    for (const auto& [ref, seconds] : blocked_)
        if (ref.get() == target) return seconds;
    return 0.0f;
}

// Finds the target's timer or starts one at 0. The reference points into blocked_, so it holds
// only until an entry is added or erased there; callers use it at once and do not keep it.
float& RaycastSensor::BlockedEntry(SensorTarget* target) {
    for (auto& [ref, seconds] : blocked_)
        if (ref.get() == target) return seconds;
    blocked_.emplace_back(target, 0.0f);
    return blocked_.back().second;
}

void RaycastSensor::ForgetBlocked(const SensorTarget* target) {
    std::erase_if(blocked_, [target](const auto& e) { return e.first.get() == target; });
}

void RaycastSensor::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    SensorTarget* target = other->GetComponent<SensorTarget>();
    // The check keeps one entry per target, so a repeated enter event does not lead to a second
    // ray and a timer running at double speed.
    if (target && !Contains(inRange_, target)) inRange_.emplace_back(target);
}

void RaycastSensor::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    if (SensorTarget* target = other->GetComponent<SensorTarget>()) Remove(inRange_, target);
}

// Removes the target before raising the event, so a handler that asks CanSee already gets false.
void RaycastSensor::Lose(SensorTarget* target) {
    Remove(visible_, target);
    if (TargetLost) TargetLost(target);
}

void RaycastSensor::Update() {
    engine::Transform* eye = Eye.get();
    if (!eye) return;
    // Destroyed targets go without an event: nothing could be told where they were.
    const auto dead = [](const engine::Ref<SensorTarget>& r) { return !r.get(); };
    std::erase_if(inRange_, dead);
    std::erase_if(visible_, dead);
    std::erase_if(blocked_, [](const auto& e) { return !e.first.get(); });

    const engine::Vector3 e = eye->position();
    const float dt = engine::Time::deltaTime();
    // Walks a copy because the handlers called below may run code that adds to or removes from
    // inRange_, which would invalidate the iteration.
    candidates_.assign(inRange_.begin(), inRange_.end());
    for (const engine::Ref<SensorTarget>& ref : candidates_) {
        SensorTarget* t = ref.get();
        if (!t) continue;
        const engine::Vector3 d = t->AimTransform()->position() - e;
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(e, d.normalized(), hit, d.magnitude(), ObstacleMask,
                                     engine::QueryTriggerInteraction::Ignore)) {
            engine::Debug::DrawLine(e, hit.point, engine::Color::red);
            float& blocked = BlockedEntry(t);
            blocked += dt;
            // The comparison is strict: with LoseDelay 2 and frames of 0.5 s the timer reads 2.0
            // on the fourth blocked frame and the target stays visible; the fifth makes it 2.5 and
            // loses it. The visible_ check keeps the event from repeating while the timer grows
            // on.
            if (blocked > LoseDelay && Contains(visible_, t)) Lose(t);
        } else {
            ForgetBlocked(t);
            if (!Contains(visible_, t)) {
                visible_.emplace_back(t);
                if (TargetSeen) TargetSeen(t);
            }
        }
    }
    // Lose erases from visible_, so this loop only collects the expired targets and the next one
    // drops them.
    drop_.clear();
    for (const engine::Ref<SensorTarget>& ref : visible_) {
        SensorTarget* t = ref.get();
        if (!t || Contains(inRange_, t)) continue;
        float& blocked = BlockedEntry(t);
        blocked += dt;
        if (blocked > LoseDelay) drop_.push_back(ref);
    }
    for (const engine::Ref<SensorTarget>& ref : drop_)
        if (SensorTarget* t = ref.get()) Lose(t);
}

void RaycastSensor::OnDrawGizmos() {
    const engine::Vector3 from = transform()->position();
    for (const engine::Ref<SensorTarget>& ref : inRange_)
        if (SensorTarget* t = ref.get()) engine::Gizmos::DrawLine(from, t->transform()->position());
}

}  // namespace ai
