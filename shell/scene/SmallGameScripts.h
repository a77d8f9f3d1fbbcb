#pragma once
// Small components of the game's own, each doing one thing, wired in the scenes: a message
// relay, two antialiasing buttons, a delayed scene load, a slider that sets the animation speed
// of an object's children, a rotation keeper, an event that then removes its object, the
// rating prompt's test button, and a holder of one number.

#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/math/Quaternion.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/ui/UnityEvent.h"

namespace game {

// Sends MessageName, without an argument and without requiring a receiver, to Target.
class MessageRelay : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<MessageRelay, engine::MonoBehaviour>& c);

    engine::Ref<engine::GameObject> Target;
    std::string MessageName;

    void Relay();
};

// Two buttons switching antialiasing: both hide one object and show the other, then apply and
// store the switch.
class AntialiasingButtons : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<AntialiasingButtons, engine::MonoBehaviour>& c);

    engine::Ref<engine::GameObject> ShowObject;
    engine::Ref<engine::GameObject> HideObject;

    void AntialiasingOn();
    void AntialiasingOff();

private:
    void Switch(bool on);
};

// Loads its scene two seconds of game time after it starts.
class DelayedSceneLoader : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kScene = "DelayedSceneLoaderNext";
    static constexpr float kDelay = 2.0f;

    void Start() override;

private:
    engine::IEnumerator LoadLater();
};

// A widget-kit slider's change callback: every active Animator on this object and its children
// runs at Lerp(2, 0.5, value) of the slider that is notifying.
class SliderToChildren : public engine::MonoBehaviour {
public:
    static constexpr float kLeftSpeed = 2.0f;
    static constexpr float kRightSpeed = 0.5f;

    static void Describe(engine::reflection::ClassBuilder<SliderToChildren, engine::MonoBehaviour>& c);

    void ApplySlider();
};

// Keeps the world rotation the object had at start while its parent turns (restored after
// every parent's Update).
class RotationKeeper : public engine::MonoBehaviour {
public:
    engine::Quaternion StoredRotation = engine::Quaternion::identity;

    void Start() override;
    void LateUpdate() override;
};

// Invokes its event, then destroys its object after Delay seconds.
class EventThenDestroy : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<EventThenDestroy, engine::MonoBehaviour>& c);

    float Delay = 0.5f;
    engine::UnityEvent<> Action;

    void Fire();
};

// A test button for the rating prompt: sets the prompt's store id at start, shows the prompt
// when pressed.
class RatePromptTestButton : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kStoreId = "1234567890";
    static constexpr std::string_view kCaption = "Rate";

    void Start() override;
    void OnGUI() override;
};

// One object reference and one number, read by whatever the scene wires it to.
class IntSetting : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<IntSetting, engine::MonoBehaviour>& c);

    engine::Ref<engine::Object> Target;
    int Value = 1000;
};

}  // namespace game
