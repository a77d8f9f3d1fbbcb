#pragma once
// Components that switch scene objects without code: a trigger volume that fires an action on a
// target after a countdown of entries, timed actions run from Awake, a delayed self-destruct, a
// switch that shows content on one platform group only, and a menu that cycles which one of a
// set of objects is active.

#include <vector>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class GameObject;
class GUIText;
}  // namespace engine

namespace utilities {

enum class TriggerAction { BroadcastTrigger = 0, Replace = 1, Activate = 2, Enable = 3, Animate = 4, Deactivate = 5 };

class TriggerActivator : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TriggerActivator, engine::MonoBehaviour>& c);
    // One firing attempt. An attempt that reaches this trigger while it is firing (its own
    // broadcast coming back) is ignored, so a repeating self-broadcast fires once per attempt.
    void FireTrigger();
    void OnTriggerEnter(engine::Collider* other) override;

    TriggerAction action = TriggerAction::Activate;
    // A GameObject or a Behaviour; none means the trigger's own object.
    engine::Ref<engine::Object> target;
    engine::Ref<engine::GameObject> source;
    int triggerCount = 1;
    bool repeatTrigger = false;

private:
    bool firing_ = false;
};

enum class TimedAction { Activate = 0, Deactivate = 1, Destroy = 2, ReloadLevel = 3 };

struct TimedEntry {
    engine::Ref<engine::GameObject> target;
    TimedAction action = TimedAction::Activate;
    float delay = 0.0f;
};

struct TimedEntryList {
    std::vector<TimedEntry> entries;
};

class TimedActivator : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<TimedActivator, engine::MonoBehaviour>& c);
    void Awake() override;
    TimedEntryList entries;

private:
    engine::IEnumerator SetActiveAfter(engine::Ref<engine::GameObject> target, bool active, float delay);
    engine::IEnumerator ReloadAfter(float delay);
};

class DelayedSelfDestruct : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DelayedSelfDestruct, engine::MonoBehaviour>& c);
    void Awake() override;
    void DestroySelf();
    float timeOut = 1.0f;
    bool detachChildren = false;
};

enum class PlatformGroup { Standalone = 0, Mobile = 1 };

class PlatformContentSwitch : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PlatformContentSwitch, engine::MonoBehaviour>& c);
    // The system counts as running on a mobile platform.
    static constexpr PlatformGroup kRunningOn = PlatformGroup::Mobile;
    void OnEnable() override;
    void SetContentActive(bool on);

    PlatformGroup showOnlyOn = PlatformGroup::Standalone;
    std::vector<engine::Ref<engine::GameObject>> content;
    std::vector<engine::Ref<engine::MonoBehaviour>> behavioursToToggle;
    bool childrenOfThisObject = false;
};

class ActivatorMenu : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ActivatorMenu, engine::MonoBehaviour>& c);
    void OnEnable() override;
    void NextObject();
    int activeIndex() const noexcept { return current_; }

    engine::Ref<engine::GUIText> label;
    std::vector<engine::Ref<engine::GameObject>> objects;

private:
    int current_ = 0;
};

}  // namespace utilities
