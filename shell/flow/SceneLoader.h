#pragma once
// The scene loaders and story timelines: one configurable component (SceneLoader) that runs a
// named preset, a list of parts each made of steps (fade, wait, show or hide object k, click,
// collect, play a clip, enable, write a key, load, next part). Every member of the family is a
// preset of one data table (PresetOf); the members with decisions of their own (routers, the
// award, the tagged destroy) are subclasses that pick a part and run it.
//
// A preset's start part runs at the component's start, its call part on Load. Waits are on the
// scaled clock, so a time scale of 0 holds every run. A synchronous load ends the part (the
// switch comes at the end of the frame); an asynchronous one runs the steps after it at once,
// then the part waits on the operation (a scene not in the build gives none: the part ends the
// next frame). An unset slot, or an object without the component a step uses, raises
// NullReferenceException naming it: the part ends there, what it did before stays done.
//
// Slots: Objects[k-1] is object k, Clips[k-1] clip k; Holder is the one component whose object
// carries what a step enables (the fader holder, the indicator, the cutscene's camera holder).

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"
#include "shell/flow/SceneLabels.h"

namespace game {

struct LoaderStep {
    enum class Kind {
        FadeOut,
        FadeIn,
        Wait,       // seconds
        WaitDelay,  // the component's Delay
        WaitClip,   // the length of clip `clip`
        Show,       // object `slot`
        Hide,
        Destroy,
        Click,    // ClickClip once on ClickSource's AudioSource
        Collect,  // a full collection
        Enable,   // `target` on Holder's object
        Disable,
        PlayClip,  // clip `clip` on object `slot`'s Animation (slot 0: Holder's object)
        SetInt,    // key `text` = value
        LoadSync,  // scene `text` (empty: the component's SceneName)
        LoadAsync,
        StartPart,  // part `value` beside this one
        NextPart,   // the next part; this one ends
    };
    // FadeScreen, SequenceBehaviour and LoadingIndicator are on Holder's object; Collider on
    // object `slot`'s.
    enum class Target { None, FadeScreen, SequenceBehaviour, LoadingIndicator, Collider };

    Kind kind = Kind::Wait;
    int slot = 0;
    int clip = 0;
    float seconds = 0.0f;
    std::string_view text;
    int value = 0;
    Target target = Target::None;
};

struct LoaderPreset {
    std::string_view name;
    int startPart = -1;  // run at start; -1 none
    int callPart = -1;   // run by Load; -1 none
    std::vector<std::vector<LoaderStep>> parts;
};

// The preset of a member's name; null when there is none.
const LoaderPreset* PresetOf(std::string_view name);
// Every preset, in table order.
std::span<const LoaderPreset> AllPresets();

// Marks the indicator object of an indicator loading screen; the screens only switch it.
class LoadingIndicator : public engine::Behaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LoadingIndicator, engine::Behaviour>& c);
};

// Enabled by the intro cutscene on its camera holder; the timeline only switches it.
class SequenceBehaviour : public engine::Behaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SequenceBehaviour, engine::Behaviour>& c);
};

class SceneLoader : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SceneLoader, engine::MonoBehaviour>& c);

    // The member this component plays.
    std::string Preset;
    std::vector<engine::Ref<engine::GameObject>> Objects;
    std::vector<engine::Ref<engine::AnimationClip>> Clips;
    engine::Ref<engine::AudioClip> ClickClip;
    engine::Ref<engine::Component> ClickSource;
    engine::Ref<engine::Component> Holder;
    // ConfigurableLoader's target and wait.
    std::string SceneName;
    float Delay = 0.0f;

    void Start() override;
    // The call part; a second call runs a second time beside the first.
    virtual void Load();
    // Part `part` of the preset as a coroutine of this component.
    void StartPart(int part);
    // The intro cutscene's ninth part, which only other scripts start.
    void PlayObject7Clips();

protected:
    engine::IEnumerator RunPart(int part);
    const LoaderPreset& preset() const;
};

// Adds the member `name` to the object: a SceneLoader playing its preset, or the member's own
// class. Null, with an error logged, for a name that is not a member.
SceneLoader* AddSceneLoader(engine::GameObject& object, std::string_view name);

}  // namespace game
