/*
 * Holds several independent components that meet the dialogue engine through Lua variables,
 * messages and the dialogue manager. OnDeathActions links two runs of a scene: Die sets a Lua
 * flag, and a later Start reads it and takes the object away again. InteractableDialogue turns a
 * first-person interaction into a use message on its own object. SaveOnStart works by itself
 * through a coroutine, while PersistentDataRecorder and UiListHookup act only when their
 * registered methods are called.
 */
#include "dialogue/integration/firstperson/FirstPersonSceneComponents.h"

#include <algorithm>

#include "combat/damage/fp_DamageNames.h"
#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/core/ui/AbstractDialogueUI.h"
#include "dialogue/integration/DialogueSceneComponents.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/quests/GameSaver.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/text/StringFormat.h"
#include "framework/events/fp_FirstPersonEventHandler.h"

namespace dialogue {

void OnDeathActions::Describe(engine::reflection::ClassBuilder<OnDeathActions, engine::MonoBehaviour>& c) {
    c.field("destroyOnDeath", &OnDeathActions::destroyOnDeath);
    c.field("deathSequence", &OnDeathActions::deathSequence);
    c.field("deathLua", &OnDeathActions::deathLua);
    c.field("deadVariable", &OnDeathActions::deadVariable);
    c.field("counterVariable", &OnDeathActions::counterVariable);
    c.field("increment", &OnDeathActions::increment);
    c.field("minimum", &OnDeathActions::minimum);
    c.field("maximum", &OnDeathActions::maximum);
    // Registered under the damage code's own name for the event, so a message of that name reaches
    // Die without its sender knowing this class.
    c.method(fp::damage_names::kDie, &OnDeathActions::Die);
}

void OnDeathActions::Start() {
    // Without a variable name no death is remembered, and the object comes back with each scene
    // start.
    if (deadVariable.empty() || !DialogueLua::GetVariable(deadVariable).AsBool()) return;
    if (destroyOnDeath) {
        // Persistent components must not take this removal for a death in play.
        gameObject()->BroadcastMessage(LevelWillBeUnloadedMessage, engine::SendMessageOptions::DontRequireReceiver);
        engine::Object::Destroy(gameObject());
    } else {
        // Without destroyOnDeath the object stays in the scene, only inactive.
        gameObject()->SetActive(false);
    }
}

// The order matters: the script runs first, so a counter it changes is the one read below, and the
// dead flag is written after it, so the script cannot clear the flag for good. Each step is
// skipped when its text is empty. Without destroyOnDeath the object is left as it is here, and
// only a later Start deactivates it.
void OnDeathActions::Die() {
    if (!deathLua.empty()) Lua::Run(deathLua, DialogueDebug::LogInfo());
    if (!deathSequence.empty())
        DialogueManager::PlaySequence(deathSequence, DialogueManager::Instance()->transform(), transform());
    if (!counterVariable.empty()) {
        const int value = DialogueLua::GetVariable(counterVariable).AsInt();
        // Widened so that an increment near the int limits cannot overflow before the clamp.
        const long long sum = static_cast<long long>(value) + increment;
        // With the defaults 0 and 100, a value of 99 and an increment of 5 give 104, stored as
        // 100. std::clamp needs its lower bound not to exceed the upper, which the inner max
        // ensures: minimum 10 with maximum 3 yields 10. Both bounds are ints, so narrowing the
        // result loses nothing.
        const int next = static_cast<int>(std::clamp<long long>(sum, minimum, std::max(minimum, maximum)));
        DialogueLua::SetVariable(counterVariable, next);
        // Sent after the variable is set, so whoever answers the message reads the new count.
        DialogueManager::Instance()->gameObject()->BroadcastMessage(TrackerUpdateMessage,
                                                                   engine::SendMessageOptions::DontRequireReceiver);
    }
    if (!deadVariable.empty()) DialogueLua::SetVariable(deadVariable, true);
    if (destroyOnDeath) engine::Object::Destroy(gameObject());
}

void InteractableDialogue::Describe(
    engine::reflection::ClassBuilder<InteractableDialogue, fp::fp_Interactable>& c) {
    c.field("savedCrosshair", &InteractableDialogue::savedCrosshair);
}

// A conversation partner is used from two metres, not from the interaction manager's reach.
InteractableDialogue::InteractableDialogue() { InteractDistance = 2.0f; }

void InteractableDialogue::Awake() {
    // SetCrosshairShown clears InteractCrosshair to hide it, so this copy is what brings the
    // texture back. Before Awake has run the copy holds only what the scene stored in the field.
    savedCrosshair = InteractCrosshair;
}

bool InteractableDialogue::TryInteract(fp::fp_FirstPersonEventHandler* player) {
    if (!enabled()) return false;
    engine::Transform* actor = player ? player->transform() : nullptr;
    // No receiver is required, so the answer below is true even when nothing on the object handles
    // the message; it says that the component was enabled, not that a dialogue began. Without a
    // player the message carries a null actor.
    gameObject()->SendMessage(UseMessage, engine::reflection::Value(actor),
                              engine::SendMessageOptions::DontRequireReceiver);
    return true;
}

void InteractableDialogue::SetCrosshairShown(bool shown) {
    InteractCrosshair = shown ? savedCrosshair.get() : nullptr;
}

void DontDestroyOnLoad::Describe(engine::reflection::ClassBuilder<DontDestroyOnLoad, engine::MonoBehaviour>&) {}

void DontDestroyOnLoad::Awake() { engine::Object::DontDestroyOnLoad(gameObject()); }

void SaveOnStart::Describe(engine::reflection::ClassBuilder<SaveOnStart, engine::MonoBehaviour>& c) {
    c.field("saveKey", &SaveOnStart::saveKey);
}

SaveOnStart::SaveOnStart() : saveKey(menu_texts::GameSaverDefaultKey) {}

void SaveOnStart::Start() { StartCoroutine(SaveAfterASecond()); }

engine::IEnumerator SaveOnStart::SaveAfterASecond() {
    // Logged now and again at the end of Save, so the log shows whether the weapon field changed
    // during the wait.
    LogWeapon();
    co_await engine::WaitForSeconds(1.0f);
    Save();
}

void SaveOnStart::LogWeapon() {
    const int weapon =
        DialogueLua::GetActorField(player_texts::kDefaultPlayerActorName, player_texts::kWeaponField).AsInt();
    engine::Debug::Log(std::string(scene_texts::kSaveOnStartWeaponLog) + std::to_string(weapon));
}

bool SaveOnStart::Save() {
    engine::Debug::Log(scene_texts::kSaveOnStartLogLine);
    std::string text;
    std::string error;
    // The error text is used only on failure. The weapon is logged either way, and the caller gets
    // the outcome as the return value.
    const bool saved = GameSaver::SaveToKey(saveKey, text, error);
    if (!saved) engine::Debug::Log(std::string(scene_texts::kSaveOnStartFailedPrefix) + error);
    LogWeapon();
    return saved;
}

void PersistentDataRecorder::Describe(
    engine::reflection::ClassBuilder<PersistentDataRecorder, engine::MonoBehaviour>& c) {
    c.method("Record", &PersistentDataRecorder::Record);
}

void PersistentDataRecorder::Record() {
    engine::Debug::Log(scene_texts::kRecordLogLine);
    PersistentDataManager::Record();
}

void UiListHookup::Describe(engine::reflection::ClassBuilder<UiListHookup, engine::MonoBehaviour>& c) {
    c.method("HookUp", &UiListHookup::HookUp);
}

void UiListHookup::HookUp() {
    // The kinds are looked up by name, as the scene names them; entering the two classes first
    // lets the lookup know them before any instance was described.
    engine::reflection::Register<AbstractDialogueUI, RangeTrigger>();
    // The existence test comes first, so Instance is not called at all in a scene without a
    // manager.
    if (!DialogueManager::HasInstance() || !DialogueManager::Instance()) {
        engine::Debug::LogWarning(scene_texts::kUiListNoManagerWarning);
        return;
    }
    const engine::reflection::ClassInfo* hookedKind = engine::reflection::FindClass(scene_texts::kUiListHookedKind);
    engine::Component* hooked = nullptr;
    // The search covers the manager's own object and its children and ends at the first match. If
    // no class is registered under the name, nothing matches.
    for (engine::Component* candidate :
         DialogueManager::Instance()->gameObject()->GetComponentsInChildren<engine::Component>()) {
        if (hookedKind && hookedKind->isInstance(candidate)) {
            hooked = candidate;
            break;
        }
    }
    engine::GameObject* holderObject = Tools::GameObjectHardFind(scene_texts::kUiListHolderName);
    if (!holderObject) {
        engine::Debug::LogWarning(
            engine::StringFormat::Format(scene_texts::kUiListNoObjectWarning, scene_texts::kUiListHolderName));
        return;
    }
    // The component is fetched by its kind's name and then cast, so a missing component and one of
    // another type both end in the warning below.
    auto* holder = dynamic_cast<RangeTrigger*>(holderObject->GetComponent(scene_texts::kUiListHolderKind));
    if (!holder) {
        engine::Debug::LogWarning(engine::StringFormat::Format(scene_texts::kUiListNoComponentWarning,
                                                               scene_texts::kUiListHolderName,
                                                               scene_texts::kUiListHolderKind),
                                  holderObject);
        return;
    }
    engine::Debug::Log(scene_texts::kUiListHookUpLogLine, holderObject);
    // One call fills at most one entry, and entries already set are kept. With a UI found and a
    // list of [A, empty, empty], the first call fills the second entry and another call the third.
    // A full list is left unchanged.
    for (auto& entry : holder->components) {
        if (entry) continue;
        engine::Debug::Log(scene_texts::kUiListStoreLogLine, holderObject);
        entry = hooked;
        return;
    }
}

}  // namespace dialogue
