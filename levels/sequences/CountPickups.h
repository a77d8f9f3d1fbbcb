#pragma once
// Shared counts and the pickups that lower them. A count is a class-wide integer of its holder:
// it starts at its value when the program starts, goes back to it with the stand-in's reset and
// whenever a holder wakes (a holder activated mid-level resets it too), and has no lower bound.
// Pickups keep no flag: each Operate lowers again. Hiding a pickup's item ends further calls only
// where the caller sits on the item. An unset field ends the operation at its step, a pickup's
// count already lowered.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

// Five items collected by coming near them. At 5 the marker stays hidden at firstPlace; the first
// collect shows it at secondPlace; the last removes the barrier object and plays finalClip. Each
// of those two runs once, as soon as the count is at its value or below. Its wake also locks and
// hides the cursor.
class CollectFiveController : public engine::MonoBehaviour {
public:
    static constexpr int kInitialCount = 5;
    static inline int Count = kInitialCount;

    static void Describe(engine::reflection::ClassBuilder<CollectFiveController, engine::MonoBehaviour>& c);
    engine::Ref<engine::Transform> secondPlace, firstPlace;
    bool pendingAt4 = true;
    bool pendingAt0 = true;
    engine::Ref<engine::GameObject> marker;
    engine::Ref<engine::AudioClip> finalClip;
    engine::Ref<engine::AudioSource> finalSource;

    void Awake() override;
    void Update() override;
    void ResetCounter();
    void Poll();
};

// Collected when the collector is less than 10 units away; looks it up by name every frame and
// logs the missing reference every frame while there is none.
class CollectFiveItem : public engine::MonoBehaviour {
public:
    static constexpr float kReach = 10.0f;

    static void Describe(engine::reflection::ClassBuilder<CollectFiveItem, engine::MonoBehaviour>& c);
    // The item is the object that carries this component: removing it ends the checks.
    engine::Ref<engine::GameObject> item;
    engine::Ref<engine::AudioClip> pickupClip;
    engine::Ref<engine::AudioSource> pickupSource;

    void Update() override;
    void Poll();
    void Collect();
};

// SecondStep acts only after FirstStep, each once per level.
class TwoStepProgress : public engine::MonoBehaviour {
public:
    static constexpr int kInitialProgress = 0;
    static inline int Progress = kInitialProgress;

    static void Describe(engine::reflection::ClassBuilder<TwoStepProgress, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> firstObject, secondObject;

    void Awake() override;
    void ResetCounter();
    void FirstStep();
    void SecondStep();
};

// Keeps heldHidden hidden, every frame, while the count is 3, 2 or 1; nothing here shows it.
class TripleCountGate : public engine::MonoBehaviour {
public:
    static constexpr int kInitialCount = 3;
    static inline int Count = kInitialCount;

    static void Describe(engine::reflection::ClassBuilder<TripleCountGate, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> heldHidden;
    bool gateActive = true;

    void Awake() override;
    void Update() override;
    void ResetCounter();
    void Poll();
};

// Holds a count nothing here reacts to.
class NineCountGate : public engine::MonoBehaviour {
public:
    static constexpr int kInitialCount = 9;
    static inline int Count = kInitialCount;

    static void Describe(engine::reflection::ClassBuilder<NineCountGate, engine::MonoBehaviour>& c);

    void Awake() override;
    void ResetCounter();
};

// Lowers the shell's four-stage count; the pickup that makes it 1 switches its nine objects.
class FourCountSwitchPickup : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FourCountSwitchPickup, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> item;
    engine::Ref<engine::GameObject> reference1, reference2, reference3, reference4, reference5, reference6, reference7,
        reference8, reference9;

    void Operate();
};

// Lowers D::Count() by one, then hides its item.
template <class D>
class ItemPickup : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> item;

    void Operate();
};

// The shell's five-stage count.
class FiveCountPickup : public ItemPickup<FiveCountPickup> {
public:
    static int& Count();
};
class NineCountPickup : public ItemPickup<NineCountPickup> {
public:
    static int& Count();
};
// The step countdown's count.
class StepCountPickup : public ItemPickup<StepCountPickup> {
public:
    static int& Count();
};

// Only lowers D::Count() by one.
template <class D>
class CountTick : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c);
    void Operate();
};

// The shell's four-stage count.
class FourCountTick : public CountTick<FourCountTick> {
public:
    static int& Count();
};
class NineCountTick : public CountTick<NineCountTick> {
public:
    static int& Count();
};

}  // namespace game
