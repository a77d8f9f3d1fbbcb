/*
 * Declares components that share no state with one another, each with public settings and, where
 * it must remember something between callbacks, private members wrapped in NotCopied. Describe
 * registers settings under string names, and also the methods that are called by name. Objects to
 * act on are held as Ref and looked up at the moment of use, so an empty target is passed over.
 */
#pragma once
// Small rules the effect prefabs combine: follow a target, switch off after a delay, switch a
// target on after a delay, restart a target periodically, switch a target on once when the
// player enters, swap a material after a delay, set render queues, restore the first pose of a
// pooled effect, turn for a while, spin about y, and place effects fired by animation events.

#include <array>
#include <vector>

#include "effects/controller/EffectEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Material.h"

namespace effects {

class FollowTarget : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FollowTarget, engine::MonoBehaviour>& c);
    engine::Ref<engine::Transform> target;
    void Update() override;
};

class DeactivateAfterDelay : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DeactivateAfterDelay, engine::MonoBehaviour>& c);
    // Seconds, counted from the first Update after enabling.
    float delay = 3.0f;
    void OnEnable() override;
    void Update() override;
    void Deactivate();

private:
    // Set by OnEnable and cleared by the next Update, which starts the timer.
    NotCopied<bool> pending_;
};

class DelayedActivation : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DelayedActivation, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> target;
    float delay = 1.0f;
    void OnEnable() override;
    void OnDisable() override;
    void Activate();
};

class PeriodicRestart : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PeriodicRestart, engine::MonoBehaviour>& c);
    // Seconds between restarts. It is read once, in Start, so a later change does not alter a
    // running repetition.
    float interval = 5.0f;
    engine::Ref<engine::GameObject> target;
    void Start() override;
    void Restart();
};

class TriggerActivation : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TriggerActivation, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> target;
    void OnTriggerEnter(engine::Collider* other) override;

private:
    // Set by the first accepted collider and never reset.
    NotCopied<bool> triggered_;
};

class MaterialSwapTimer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<MaterialSwapTimer, engine::MonoBehaviour>& c);
    engine::Ref<engine::Material> swapMaterial;
    float delay = 1.0f;
    void Start() override;
    void OnEnable() override;
    void Swap();

private:
    // The renderer's shared material as found in Start, put back at each later enabling.
    NotCopied<engine::Ref<engine::Material>> original_;
    // False during the first OnEnable, which precedes Start, and true from then on.
    NotCopied<bool> started_;
};

class RenderQueueSetter : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RenderQueueSetter, engine::MonoBehaviour>& c);
    // Written to the renderer's shared material before materialQueues is applied.
    int renderQueue = 2000;
    // Entry i belongs to shared material i; entries beyond the renderer's materials are ignored,
    // and so are empty material slots.
    std::vector<int> materialQueues;
    void Start() override;
    void Update() override;
    void Apply();
};

class TransformReset : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TransformReset, engine::MonoBehaviour>& c);
    void OnEnable() override;
    void OnDisable() override;

private:
    void SaveOrRestore();
    // Stays true once the pose is stored, so the pose is taken only once in the component's life.
    NotCopied<bool> saved_;
    NotCopied<engine::Vector3> position_;
    NotCopied<engine::Quaternion> rotation_;
    NotCopied<engine::Vector3> scale_;
};

class TimedRotation : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TimedRotation, engine::MonoBehaviour>& c);
    // Degrees per second about each of the object's own axes.
    engine::Vector3 rotationSpeed = engine::Vector3(0, 0, 1);
    // Seconds of turning per enabling; 0.0001 or less sets no end.
    float rotationDuration = 1.0f;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

private:
    // Seconds turned since the last enabling.
    NotCopied<float> elapsed_;
    // The rotation found in Awake, from which each enabling starts again.
    NotCopied<engine::Quaternion> saved_;
};

class RandomYawSpin : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RandomYawSpin, engine::MonoBehaviour>& c);
    // Degrees per second; at zero only the random starting yaw from Start is seen.
    float speed = 0.0f;
    void Start() override;
    void Update() override;
};

class AnimationEventEffects : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AnimationEventEffects, engine::MonoBehaviour>& c);
    // Each effect belongs to the attach point with the same number, and either may be left empty.
    engine::Ref<engine::GameObject> effect1, effect2, effect3, effect4;
    engine::Ref<engine::Transform> attachPoint1, attachPoint2, attachPoint3, attachPoint4;
    void OnEnable() override;
    void Update() override;
    void ActivateEffect1();
    void ActivateEffect2();
    void ActivateEffect3();
    void ActivateEffect4();
};

}  // namespace effects
