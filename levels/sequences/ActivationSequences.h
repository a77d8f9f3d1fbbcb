#pragma once
// Timed show-and-hide sequences: components whose entry switches scene objects on and off,
// switches the Camera of an object off or on, and waits between such steps. Each Operate acts
// again: a class with a sequence starts a new, independent run each time, and runs overlap.
// An unset reference ends that run at the action that uses it (see LevelSteps.h).
//
// Where a sequence is the entry itself, Operate starts it, so that a message by name runs it.

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

using ObjectRef = engine::Ref<engine::GameObject>;
// Any component of an object whose Camera a step switches.
using CameraHolder = engine::Ref<engine::Component>;

// Twenty references; 3 and 4 are camera holders, reference 6's Camera is switched on in step 3.
class CameraTakeoverSequence : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<CameraTakeoverSequence, engine::MonoBehaviour>& c);
    ObjectRef reference1, reference2;
    CameraHolder reference3, reference4;
    ObjectRef reference5, reference6, reference7, reference8, reference9, reference10, reference11, reference12,
        reference13, reference14, reference15, reference16, reference17, reference18, reference19, reference20;

    void Operate();
    engine::IEnumerator Play();
};

// Shows `first` at once, `second` a second later and `third` a second after that.
class StaggeredActivator : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<StaggeredActivator, engine::MonoBehaviour>& c);
    ObjectRef first, second, third;

    void Operate();
    engine::IEnumerator Stagger();
};

// Cameras of holders 1-3 off, objects 4 and 5 shown, 6 and 7 hidden (the disabler); the enabler
// reverses each action, in the same order of references.
template <class D, bool Enable>
class CameraSetSwitch : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c);
    CameraHolder reference1, reference2, reference3;
    ObjectRef reference4, reference5, reference6, reference7;

    void Operate();
};

class CameraSetDisabler : public CameraSetSwitch<CameraSetDisabler, false> {};
class CameraSetEnabler : public CameraSetSwitch<CameraSetEnabler, true> {};

// Twelve switches at once, then reference 6 shown 5.5 s later.
class TimedRevealSequence : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TimedRevealSequence, engine::MonoBehaviour>& c);
    ObjectRef reference1, reference2, reference3, reference4, reference5, reference6, reference7, reference8,
        reference9, reference10, reference11, reference12, reference13;

    void Operate();
    engine::IEnumerator Reveal();
};

class ShowHideSwitch : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ShowHideSwitch, engine::MonoBehaviour>& c);
    ObjectRef reference1, reference2;

    void Operate();
};

// Shows `first` and `second` by turns for 30 s each, for ever.
class AlternatingPairLoop : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AlternatingPairLoop, engine::MonoBehaviour>& c);
    ObjectRef first, second;

    void Operate();
    engine::IEnumerator ShowFirst();
    engine::IEnumerator ShowSecond();
    void Restart();
};

// Reference 4 shown for good; references 1, 2 and 3 shown one after the other, for D's stages.
template <class D>
class StagedShow : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c);
    ObjectRef reference1, reference2, reference3, reference4;

    void Operate();
    engine::IEnumerator Stages();
};

class StagedShowLong : public StagedShow<StagedShowLong> {
public:
    static constexpr float kStages[3] = {25.33f, 27.53f, 18.63f};
};

class StagedShowShort : public StagedShow<StagedShowShort> {
public:
    static constexpr float kStages[3] = {10.0f, 12.0f, 18.0f};
};

class DelayedSwap : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DelayedSwap, engine::MonoBehaviour>& c);
    ObjectRef reference1, reference2;

    void Operate();
    engine::IEnumerator Swap();
};

// Shows or hides `target` at once.
template <class D, bool Show>
class TargetSwitch : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c);
    ObjectRef target;
    void Operate();
};

class HideTarget : public TargetSwitch<HideTarget, false> {};
// The same as HideTarget; scenes carry both classes.
class HideTargetB : public TargetSwitch<HideTargetB, false> {};
class ShowTarget : public TargetSwitch<ShowTarget, true> {};

class BulkStateSwitch : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<BulkStateSwitch, engine::MonoBehaviour>& c);
    ObjectRef reference1, reference2, reference3, reference4, reference5, reference6, reference7, reference8,
        reference9, reference10, reference11, reference12, reference13, reference14, reference15, reference16;

    void Operate();
};

// Hides (shows) `target` `delay` seconds after Operate; with 0, in the next frame.
template <class D, bool Show>
class DelayedSwitch : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c);
    float delay = 0.0f;
    ObjectRef target;

    void Operate();
    engine::IEnumerator Wait();
    void Apply();
};

class DelayedHide : public DelayedSwitch<DelayedHide, false> {};
class DelayedShow : public DelayedSwitch<DelayedShow, true> {};

// Two timers started together, ShowLater first, neither waiting for the other; the second hides
// its target (TimedShowAndHide) or destroys it (TimedShowAndDestroy).
template <class D>
class TimedShowAnd : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c);
    float hideDelay = 0.0f;
    float showDelay = 0.0f;
    ObjectRef showTarget;
    ObjectRef hideTarget;

    void Operate();
    engine::IEnumerator ShowLater();
};

class TimedShowAndHide : public TimedShowAnd<TimedShowAndHide> {
public:
    engine::IEnumerator HideLater();
};

class TimedShowAndDestroy : public TimedShowAnd<TimedShowAndDestroy> {
public:
    engine::IEnumerator DestroyLater();
};

}  // namespace game
