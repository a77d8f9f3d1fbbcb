/*
 * Turns trigger contacts and per-frame checks into the events that creatures react to. The trigger
 * callbacks maintain lists of nearby objects, and the coroutines of sight and hearing poll those
 * lists with sphere casts and loudness values. Sight raises events on changes only, whereas
 * hearing repeats its event on each pass in which a source is loud enough. Since listeners run in
 * the middle of a pass and may change the lists or destroy objects, the loops walk copies and look
 * up each Ref again.
 */
#include "ai/creature/CreatureSensors.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Gizmos.h"
#include "player/fp_FirstPersonController.h"

namespace ai {

namespace {

template <class T>
bool Contains(const std::vector<engine::Ref<T>>& list, const T* item) {
    return std::any_of(list.begin(), list.end(), [item](const engine::Ref<T>& r) { return r.get() == item; });
}

// Reports whether the item was in the list, which lets PresenceTrigger raise its exit event only
// for a recorded entry.
template <class T>
bool Remove(std::vector<engine::Ref<T>>& list, const T* item) {
    return std::erase_if(list, [item](const engine::Ref<T>& r) { return r.get() == item; }) > 0;
}

template <class T>
void Prune(std::vector<engine::Ref<T>>& list) {
    std::erase_if(list, [](const engine::Ref<T>& r) { return !r.get(); });
}

}  // namespace

void VisionTarget::Describe(engine::reflection::ClassBuilder<VisionTarget, engine::MonoBehaviour>& c) {
    c.field("Points", &VisionTarget::Points);
}

// The base target hides from no sensor; a subclass can refuse here, and Scan then treats its
// points as blocked.
bool VisionTarget::CanBeSeenBy(const VisionSensor*) const { return true; }

void VisionSensor::Describe(engine::reflection::ClassBuilder<VisionSensor, engine::MonoBehaviour>& c) {
    using C = VisionSensor;
    c.field("ProbeRadius", &C::ProbeRadius);
    c.field("ObstacleMask", &C::ObstacleMask);
}

void VisionSensor::Start() { StartCoroutine(ScanRoutine()); }

void VisionSensor::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    // Listed once, however often the same target enters, so Scan does not test it twice in a pass.
    if (VisionTarget* t = other->GetComponent<VisionTarget>(); t && !Contains(Candidates, t)) Candidates.emplace_back(t);
}

void VisionSensor::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    VisionTarget* t = other->GetComponent<VisionTarget>();
    if (!t) return;
    // A target leaving the trigger is no longer scanned, so its loss has to be reported here. One
    // that was never seen leaves without an event.
    if (Remove(Visible, t)) TargetLost.Invoke(t);
    Remove(Candidates, t);
}

// Reads the result of the latest scan. The entry can still be null if the target was destroyed
// since then.
VisionTarget* VisionSensor::GetVisible(int i) const {
    if (i < 0 || i >= VisibleCount()) return nullptr;
    return VisibleNow[static_cast<std::size_t>(i)].get();
}

// Visible lasts from scan to scan and records who has been announced as seen, while VisibleNow is
// refilled by each scan.
bool VisionSensor::InVisible(const VisionTarget* t) const { return Contains(Visible, t); }
void VisionSensor::RemoveVisible(const VisionTarget* t) { Remove(Visible, t); }

void VisionSensor::Scan() {
    VisibleNow.clear();
    const engine::Vector3 eye = transform()->position();
    // Events may change the candidate list; walk a copy.
    const std::vector<engine::Ref<VisionTarget>> candidates = Candidates;
    for (const engine::Ref<VisionTarget>& ref : candidates) {
        VisionTarget* t = ref.get();
        if (!t) continue;
        for (int i = 0; i < t->PointCount(); ++i) {
            // A listener called for an earlier point may have destroyed the target, so it is
            // checked before each further point.
            if (!ref.get()) break;
            // Not normalised, because its length also limits the cast: for a point 5 units away, a
            // wall at 6 does not block the view.
            const engine::Vector3 direction = t->transform()->TransformPoint(t->GetPoint(i)) - eye;
            engine::RaycastHit hit;
            const bool clear = t->CanBeSeenBy(this) &&
                               !engine::Physics::SphereCast(eye, ProbeRadius, direction.normalized(), hit,
                                                            direction.magnitude(), ObstacleMask);
            if (clear) {
                if (!Contains(VisibleNow, t)) VisibleNow.emplace_back(t);
                if (!InVisible(t)) {
                    // Recorded before the event, so listeners find the list up to date and the
                    // next clear point does not announce the target again.
                    Visible.emplace_back(t);
                    TargetSeen.Invoke(t);
                }
            } else if (InVisible(t)) {
                RemoveVisible(t);
                TargetLost.Invoke(t);
            }
        }
    }
}

engine::IEnumerator VisionSensor::ScanRoutine() {
    for (;;) {
        Scan();
        co_await nullptr;
    }
}

void VisionSensor::OnDrawGizmos() {
    // Needed before the loop, which uses each target without a null check.
    Prune(Candidates);
    const engine::Vector3 eye = transform()->position();
    for (const engine::Ref<VisionTarget>& ref : Candidates) {
        VisionTarget* t = ref.get();
        for (int i = 0; i < t->PointCount(); ++i) {
            const engine::Vector3 p = t->transform()->TransformPoint(t->GetPoint(i));
            engine::Gizmos::setColor(engine::Color::white);
            engine::Gizmos::DrawSphere(p, 1.0f);
            engine::Gizmos::setColor(engine::Color::red);
            engine::Gizmos::DrawLine(eye, p);
        }
    }
}

void NoiseSource::Describe(engine::reflection::ClassBuilder<NoiseSource, engine::MonoBehaviour>&) {}

// The base source is silent; subclasses supply the loudness.
float NoiseSource::LoudnessAt(engine::Vector3) const { return 0.0f; }

void MovementNoiseSource::Describe(engine::reflection::ClassBuilder<MovementNoiseSource, NoiseSource>& c) {
    c.field("DistanceFalloff", &MovementNoiseSource::DistanceFalloff);
    c.field("SpeedLoudness", &MovementNoiseSource::SpeedLoudness);
}

void MovementNoiseSource::Awake() { Controller = GetComponent<fp::fp_FirstPersonController>(); }

// Multiplies the two curves, so either one at zero silences the source. With the defaults, a
// listener 5 units away from a player moving at speed 4 gets 0.5 * 8 = 4, below the default
// Threshold of 10.
float MovementNoiseSource::LoudnessAt(engine::Vector3 listener) const {
    fp::fp_FirstPersonController* controller = Controller.get();
    if (!controller) return 0.0f;
    const float distance = engine::Vector3::Distance(listener, transform()->position());
    return DistanceFalloff.Evaluate(distance) * SpeedLoudness.Evaluate(controller->Velocity().magnitude());
}

void HearingSensor::Describe(engine::reflection::ClassBuilder<HearingSensor, engine::MonoBehaviour>& c) {
    c.field("Threshold", &HearingSensor::Threshold);
}

// Starts one listening loop per enable; OnDisable stops it, so loops do not pile up.
void HearingSensor::OnEnable() {
    Pause.emplace(0.3f);
    StartCoroutine(ListenRoutine());
}

void HearingSensor::OnDisable() {
    Pause.reset();
    StopAllCoroutines();
}

void HearingSensor::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    if (NoiseSource* s = other->GetComponent<NoiseSource>(); s && !Contains(Sources, s)) Sources.emplace_back(s);
}

void HearingSensor::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    if (NoiseSource* s = other->GetComponent<NoiseSource>()) Remove(Sources, s);
}

// Tests one source per frame, then rests: three sources take three frames plus 0.3 s.
engine::IEnumerator HearingSensor::ListenRoutine() {
    for (;;) {
        Prune(Sources);
        // Sources may enter or leave during the waits below, which would break a loop over the
        // live list. One that leaves midway is still tested in this pass.
        const std::vector<engine::Ref<NoiseSource>> sources = Sources;
        for (const engine::Ref<NoiseSource>& ref : sources) {
            // Looked up after the wait, as the source may have been destroyed in the meantime.
            NoiseSource* s = ref.get();
            if (!s) continue;
            if (Threshold <= s->LoudnessAt(transform()->position())) NoiseHeard.Invoke(s);
            co_await nullptr;
        }
        co_await engine::WaitForSeconds(Pause ? Pause->seconds : 0.3f);
    }
}

void HearingSensor::OnDrawGizmos() {
    for (const engine::Ref<NoiseSource>& s : Sources)
        if (s.get()) engine::Debug::DrawLine(transform()->position(), s->transform()->position());
}

void PresenceTrigger::Describe(engine::reflection::ClassBuilder<PresenceTrigger, engine::MonoBehaviour>&) {}

void PresenceTrigger::OnTriggerEnter(engine::Collider* other) {
    if (!other) return;
    VisionTarget* t = other->gameObject()->GetComponent<VisionTarget>();
    // Someone already inside raises no second Entered, so the creature is startled once per visit.
    if (!t || Contains(Inside, t)) return;
    Inside.emplace_back(t);
    Entered.Invoke(t);
}

void PresenceTrigger::OnTriggerExit(engine::Collider* other) {
    if (!other) return;
    VisionTarget* t = other->gameObject()->GetComponent<VisionTarget>();
    if (t && Remove(Inside, t)) Exited.Invoke(t);
}

void TargetEventRelay::Describe(engine::reflection::ClassBuilder<TargetEventRelay, engine::MonoBehaviour>& c) {
    c.method("Raise", &TargetEventRelay::Raise);
}

}  // namespace ai
