/*
 * TriggerActivator turns a trigger contact or a direct call into a firing attempt, counts it,
 * works out which object and behaviour the target stands for, and then carries out one action.
 * TimedActivator starts its entries together in Awake and leaves the waiting to coroutines or to
 * the engine's delayed Destroy. DelayedSelfDestruct waits through Invoke. PlatformContentSwitch
 * applies one on or off value to its content when enabled, and ActivatorMenu keeps an index into
 * its objects that NextObject moves on.
 */
#include "utilities/scene/TriggerActivation.h"

#include <string>

#include "engine/animation/Animation.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/coroutines/Waits.h"
#include "engine/render/GUIText.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "utilities/UtilityNames.h"

namespace utilities {

// ---- TriggerActivator ----

void TriggerActivator::Describe(engine::reflection::ClassBuilder<TriggerActivator, engine::MonoBehaviour>& c) {
    using C = TriggerActivator;
    c.field("action", &C::action);
    c.field("target", &C::target);
    c.field("source", &C::source);
    c.field("triggerCount", &C::triggerCount);
    c.field("repeatTrigger", &C::repeatTrigger);
    c.method("FireTrigger", &C::FireTrigger);
}

void TriggerActivator::OnTriggerEnter(engine::Collider*) { FireTrigger(); }

void TriggerActivator::FireTrigger() {
    if (firing_) return;
    --triggerCount;
    // With a count of 3 and no repeat, the first two attempts return here, the third reaches 0 and
    // fires, and later ones go negative and return. With repeatTrigger set, attempts fire from the
    // first one on, whatever the count.
    if (triggerCount != 0 && !repeatTrigger) return;

    engine::Object* current = target ? target.get() : static_cast<engine::Object*>(gameObject());
    // A Behaviour target gives both pointers, the object being the one it sits on. A GameObject
    // target leaves behaviour null, so the Enable action does nothing for it.
    auto* behaviour = dynamic_cast<engine::Behaviour*>(current);
    engine::GameObject* object = dynamic_cast<engine::GameObject*>(current);
    if (!object && behaviour) object = behaviour->gameObject();

    firing_ = true;
    // The destructor resets the flag on every way out of the switch, also when an action throws; a
    // flag left set would block later attempts for good.
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{firing_};
    switch (action) {
        case TriggerAction::BroadcastTrigger:
            if (object) object->BroadcastMessage(names::kFireTrigger, engine::SendMessageOptions::RequireReceiver);
            break;
        case TriggerAction::Replace:
            // Without a source nothing is destroyed either. The copy takes its place and rotation
            // from the old object, so it is made before that one is destroyed.
            if (source && object) {
                const engine::Transform* at = object->transform();
                engine::Object::Instantiate(source.get(), at->position(), at->rotation());
                engine::Object::Destroy(object);
            }
            break;
        case TriggerAction::Activate:
            if (object) object->SetActive(true);
            break;
        case TriggerAction::Enable:
            if (behaviour) behaviour->setEnabled(true);
            break;
        case TriggerAction::Animate:
            if (object) engine::Ref<engine::Animation>(object->GetComponent<engine::Animation>())->Play();
            break;
        case TriggerAction::Deactivate:
            if (object) object->SetActive(false);
            break;
    }
}

// ---- TimedActivator ----

void TimedActivator::Describe(engine::reflection::ClassBuilder<TimedActivator, engine::MonoBehaviour>&) {}

// Delays count from Awake and not from the entry before: entries of 2 and 5 seconds act at 2 and
// 5, not at 2 and 7. Deactivating this object stops the waiting coroutines, but not a Destroy
// already scheduled.
void TimedActivator::Awake() {
    for (const TimedEntry& entry : entries.entries) {
        switch (entry.action) {
            case TimedAction::Activate: StartCoroutine(SetActiveAfter(entry.target, true, entry.delay)); break;
            case TimedAction::Deactivate: StartCoroutine(SetActiveAfter(entry.target, false, entry.delay)); break;
            case TimedAction::Destroy: engine::Object::Destroy(entry.target.get(), entry.delay); break;
            case TimedAction::ReloadLevel: StartCoroutine(ReloadAfter(entry.delay)); break;
        }
    }
}

// The target is taken by value, so the coroutine holds its own reference across the wait and does
// not depend on the entry list staying unchanged.
engine::IEnumerator TimedActivator::SetActiveAfter(engine::Ref<engine::GameObject> target, bool active, float delay) {
    co_await engine::WaitForSeconds(delay);
    target->SetActive(active);
}

engine::IEnumerator TimedActivator::ReloadAfter(float delay) {
    co_await engine::WaitForSeconds(delay);
    // The name is read after the wait, so it is the scene at index 0 at that moment that gets
    // loaded.
    engine::SceneManager::LoadScene(engine::SceneManager::GetSceneAt(0).name());
}

// ---- DelayedSelfDestruct ----

void DelayedSelfDestruct::Describe(engine::reflection::ClassBuilder<DelayedSelfDestruct, engine::MonoBehaviour>& c) {
    c.field("timeOut", &DelayedSelfDestruct::timeOut);
    c.field("detachChildren", &DelayedSelfDestruct::detachChildren);
    c.method("DestroySelf", &DelayedSelfDestruct::DestroySelf);
}

// Invoke looks the method up by name, so the constant has to match the name registered in
// Describe.
void DelayedSelfDestruct::Awake() { Invoke(names::kDestroySelf, timeOut); }

void DelayedSelfDestruct::DestroySelf() {
    // Destroying an object destroys its children too, so children that should stay must be
    // detached first.
    if (detachChildren) transform()->DetachChildren();
    engine::Object::Destroy(gameObject());
}

// ---- PlatformContentSwitch ----

void PlatformContentSwitch::Describe(
    engine::reflection::ClassBuilder<PlatformContentSwitch, engine::MonoBehaviour>& c) {
    using C = PlatformContentSwitch;
    c.field("showOnlyOn", &C::showOnlyOn);
    c.field("content", &C::content);
    c.field("behavioursToToggle", &C::behavioursToToggle);
    c.field("childrenOfThisObject", &C::childrenOfThisObject);
    c.method("SetContentActive", &C::SetContentActive);
}

// kRunningOn is fixed at Mobile, so a switch set to Mobile turns its content on and one set to
// Standalone turns it off.
void PlatformContentSwitch::OnEnable() { SetContentActive(showOnlyOn == kRunningOn); }

void PlatformContentSwitch::SetContentActive(bool on) {
    for (const auto& item : content)
        if (engine::GameObject* object = item.get()) object->SetActive(on);
    // Direct children are switched one by one and this object itself is left alone. SetActive does
    // not change the number of children, so the index stays valid.
    if (childrenOfThisObject) {
        const engine::Transform* self = transform();
        for (int i = 0; i < self->childCount(); ++i) self->GetChild(i)->gameObject()->SetActive(on);
    }
    for (const auto& behaviour : behavioursToToggle) behaviour->setEnabled(on);
}

// ---- ActivatorMenu ----

void ActivatorMenu::Describe(engine::reflection::ClassBuilder<ActivatorMenu, engine::MonoBehaviour>& c) {
    c.field("label", &ActivatorMenu::label);
    c.field("objects", &ActivatorMenu::objects);
    c.method("NextObject", &ActivatorMenu::NextObject);
}

// Needs at least one object, since at(0) throws on an empty list. Just the index and label are
// reset; which objects are active stays as it was until NextObject runs.
void ActivatorMenu::OnEnable() {
    current_ = 0;
    label->setText(objects.at(0)->name());
}

void ActivatorMenu::NextObject() {
    int next = current_ + 1;
    // Wraps round at the end: with three objects, index 2 gives 3, which becomes 0.
    if (next >= static_cast<int>(objects.size())) next = 0;
    // Sets the state of each object and not just of the old and new one, so a single entry is left
    // active whatever was active before.
    for (int i = 0; i < static_cast<int>(objects.size()); ++i) objects.at(static_cast<std::size_t>(i))->SetActive(i == next);
    current_ = next;
    label->setText(objects.at(static_cast<std::size_t>(next))->name());
}

}  // namespace utilities
