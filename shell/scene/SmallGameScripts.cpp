/*
 * Holds small components that are independent of one another. Some turn a single call into an
 * action on other objects, and their handlers are entered in Describe to be reachable by name;
 * others act from Start, LateUpdate or OnGUI. What they leave behind beyond their own fields
 * includes the stored antialiasing preference and the app id on the shared rate prompt.
 */
#include "shell/scene/SmallGameScripts.h"

#include "engine/animation/Animator.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/coroutines/Waits.h"
#include "engine/gui/GUI.h"
#include "engine/math/Mathf.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/widgetkit/UIProgressBar.h"
#include "shell/native/RatePrompt.h"
#include "shell/settings/GraphicsOptions.h"
#include "shell/settings/PreferenceKeys.h"

namespace game {

using namespace engine;

void MessageRelay::Describe(reflection::ClassBuilder<MessageRelay, MonoBehaviour>& c) {
    c.field("Target", &MessageRelay::Target);
    c.field("MessageName", &MessageRelay::MessageName);
    c.method("Relay", &MessageRelay::Relay);
}

// DontRequireReceiver lets a target without a method of this name pass without an error.
void MessageRelay::Relay() { Target->SendMessage(MessageName, SendMessageOptions::DontRequireReceiver); }

void AntialiasingButtons::Describe(reflection::ClassBuilder<AntialiasingButtons, MonoBehaviour>& c) {
    c.field("ShowObject", &AntialiasingButtons::ShowObject);
    c.field("HideObject", &AntialiasingButtons::HideObject);
    c.method("AntialiasingOn", &AntialiasingButtons::AntialiasingOn);
    c.method("AntialiasingOff", &AntialiasingButtons::AntialiasingOff);
}

// The objects shown and hidden do not depend on `on`. Hiding comes first, so if both fields name
// the same object it ends up visible. Applying and storing together keeps the saved value, 1 or 0,
// in step with the setting in force.
void AntialiasingButtons::Switch(bool on) {
    HideObject->SetActive(false);
    ShowObject->SetActive(true);
    graphics::ApplyAntialiasing(on);
    PlayerPrefs::SetInt(PreferenceKeys::Antialiasing, on ? 1 : 0);
}

void AntialiasingButtons::AntialiasingOn() { Switch(true); }
void AntialiasingButtons::AntialiasingOff() { Switch(false); }

void DelayedSceneLoader::Start() { StartCoroutine(LoadLater()); }

IEnumerator DelayedSceneLoader::LoadLater() {
    co_await WaitForSeconds(kDelay);
    SceneManager::LoadScene(kScene);
}

void SliderToChildren::Describe(reflection::ClassBuilder<SliderToChildren, MonoBehaviour>& c) {
    c.method("ApplySlider", &SliderToChildren::ApplySlider);
}

void SliderToChildren::ApplySlider() {
    // The bar comes from the static current(), not from a field, so this has to be called while a
    // bar is reporting a change.
    const Ref<UIProgressBar> bar = UIProgressBar::current();
    // Value 0 gives kLeftSpeed, 1 gives kRightSpeed and 0.5 the mean of the two.
    const float speed = Mathf::Lerp(kLeftSpeed, kRightSpeed, bar->value());
    for (Animator* animator : GetComponentsInChildren<Animator>())
        if (animator->isActiveAndEnabled()) animator->setSpeed(speed);
}

void RotationKeeper::Start() { StoredRotation = transform()->rotation(); }
// LateUpdate follows every Update of the frame, so the stored world rotation overrides turns made
// there, including those inherited from a parent.
void RotationKeeper::LateUpdate() { transform()->setRotation(StoredRotation); }

void EventThenDestroy::Describe(reflection::ClassBuilder<EventThenDestroy, MonoBehaviour>& c) {
    c.field("Delay", &EventThenDestroy::Delay);
    c.field("Action", &EventThenDestroy::Action);
    c.method("Fire", &EventThenDestroy::Fire);
}

void EventThenDestroy::Fire() {
    // The handlers run while the object still exists; destruction follows Delay seconds later, and
    // another Fire in between invokes them again.
    Action.Invoke();
    Object::Destroy(gameObject(), Delay);
}

// Set at start, so the shared prompt has its id before the button can open the alert.
void RatePromptTestButton::Start() { RatePrompt::Shared().setAppId(std::string(kStoreId)); }

void RatePromptTestButton::OnGUI() {
    if (GUI::Button(Rect(10.0f, 70.0f, 100.0f, 60.0f), kCaption)) RatePrompt::ShowReviewAlert();
}

void IntSetting::Describe(reflection::ClassBuilder<IntSetting, MonoBehaviour>& c) {
    c.field("Target", &IntSetting::Target);
    c.field("Value", &IntSetting::Value);
}

}  // namespace game
