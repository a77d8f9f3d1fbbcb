#pragma once
// The creatures' senses. Sight and hearing keep what is inside their trigger and poll it; the
// presence trigger reports entries and exits at once; the relay passes on a target someone else
// found. Each raises an event with the component that caused it.

#include <optional>
#include <vector>

#include "engine/math/AnimationCurve.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/coroutines/Waits.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/UnityEvent.h"

namespace fp {
class fp_FirstPersonController;
}

namespace ai {

class VisionSensor;

// Points, in the target's local space, that a sensor tries to see.
class VisionTarget : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<VisionTarget, engine::MonoBehaviour>& c);
    int PointCount() const noexcept { return static_cast<int>(Points.size()); }
    engine::Vector3 GetPoint(int i) const { return Points[static_cast<std::size_t>(i)]; }
    virtual bool CanBeSeenBy(const VisionSensor* sensor) const;

    std::vector<engine::Vector3> Points;
};

class VisionTargetEvent : public engine::UnityEvent<VisionTarget*> {};

class VisionSensor : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<VisionSensor, engine::MonoBehaviour>& c);
    void Start() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDrawGizmos() override;

    int VisibleCount() const noexcept { return static_cast<int>(VisibleNow.size()); }
    VisionTarget* GetVisible(int i) const;
    // One pass over the candidates (the scan routine runs it every frame).
    void Scan();

    float ProbeRadius = 0.3f;
    VisionTargetEvent TargetSeen;
    VisionTargetEvent TargetLost;
    int ObstacleMask = 0;
    std::vector<engine::Ref<VisionTarget>> Candidates;
    std::vector<engine::Ref<VisionTarget>> Visible;
    std::vector<engine::Ref<VisionTarget>> VisibleNow;

private:
    engine::IEnumerator ScanRoutine();
    bool InVisible(const VisionTarget* t) const;
    void RemoveVisible(const VisionTarget* t);
};

// Something a hearing sensor can hear.
class NoiseSource : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<NoiseSource, engine::MonoBehaviour>& c);
    virtual bool IsAudible() const { return true; }
    virtual float LoudnessAt(engine::Vector3 listener) const;
};

// The player's footsteps: louder the faster it moves, fading with distance.
class MovementNoiseSource : public NoiseSource {
public:
    static void Describe(engine::reflection::ClassBuilder<MovementNoiseSource, NoiseSource>& c);
    void Awake() override;
    float LoudnessAt(engine::Vector3 listener) const override;

    engine::AnimationCurve DistanceFalloff = engine::AnimationCurve::Linear(0.0f, 1.0f, 10.0f, 0.0f);
    engine::AnimationCurve SpeedLoudness = engine::AnimationCurve::Linear(0.0f, 0.0f, 5.0f, 10.0f);
    engine::Ref<fp::fp_FirstPersonController> Controller;
};

class NoiseSourceEvent : public engine::UnityEvent<NoiseSource*> {};

class HearingSensor : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<HearingSensor, engine::MonoBehaviour>& c);
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;
    void OnDrawGizmos() override;

    float Threshold = 10.0f;
    NoiseSourceEvent NoiseHeard;
    std::optional<engine::WaitForSeconds> Pause;
    std::vector<engine::Ref<NoiseSource>> Sources;

private:
    engine::IEnumerator ListenRoutine();
};

// Watches VisionTargets entering and leaving its trigger.
class PresenceTrigger : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PresenceTrigger, engine::MonoBehaviour>& c);
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    VisionTargetEvent Entered;
    VisionTargetEvent Exited;
    std::vector<engine::Ref<VisionTarget>> Inside;
};

class ComponentEvent : public engine::UnityEvent<engine::Component*> {};

// Passes on a target another creature (or a script) found: Raise is called by name or by code.
class TargetEventRelay : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TargetEventRelay, engine::MonoBehaviour>& c);
    void Raise(engine::Component* target) { Raised.Invoke(target); }

    ComponentEvent Raised;
};

// Markers: on the player's body parts (seeable, audible) and on the creature's root (empty), so
// that scripts and scene tools can find them.
class SeeableMarker : public engine::MonoBehaviour {
public:
    virtual bool Check() const { return true; }
};
class AudibleMarker : public engine::MonoBehaviour {
public:
    virtual bool Check() const { return true; }
};
class CreatureMarker : public engine::MonoBehaviour {};

}  // namespace ai
