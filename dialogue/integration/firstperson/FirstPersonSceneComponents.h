#pragma once
// Small scene components joining first-person objects to the dialogue engine: death actions
// kept in Lua, a usable that starts its dialogue through the first-person interaction, an object
// kept across scenes, a save shortly after a scene starts, the record notice on demand, and the
// dialogue UI hooked into a range trigger's list.

#include <string>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Texture.h"
#include "inventory/interactables/fp_Interactable.h"

namespace dialogue {

// On a damageable object: its death (the damage handler's Die) runs Lua, plays a sequence,
// counts in a Lua variable and marks the object dead; a later scene start removes it again.
class OnDeathActions : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<OnDeathActions, engine::MonoBehaviour>& c);

    bool destroyOnDeath = false;
    std::string deathSequence;
    std::string deathLua;
    std::string deadVariable;
    std::string counterVariable;
    int increment = 1;
    int minimum = 0;
    int maximum = 100;

    void Start() override;
    void Die();
};

// Used by looking at it and pressing interact: sends the object the selectors' use message.
class InteractableDialogue : public fp::fp_Interactable {
public:
    static void Describe(engine::reflection::ClassBuilder<InteractableDialogue, fp::fp_Interactable>& c);

    InteractableDialogue();

    engine::Ref<engine::Texture> savedCrosshair;

    void Awake() override;
    bool TryInteract(fp::fp_FirstPersonEventHandler* player) override;
    void SetCrosshairShown(bool shown);
};

class DontDestroyOnLoad : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DontDestroyOnLoad, engine::MonoBehaviour>& c);
    void Awake() override;
};

// One second (game time) after the scene starts, writes the save text under saveKey.
class SaveOnStart : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SaveOnStart, engine::MonoBehaviour>& c);

    std::string saveKey;

    SaveOnStart();
    void Start() override;
    // Keeps the stored save, and answers false, when the text cannot be built or written.
    bool Save();

private:
    engine::IEnumerator SaveAfterASecond();
    static void LogWeapon();
};

class PersistentDataRecorder : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PersistentDataRecorder, engine::MonoBehaviour>& c);
    // An instance method although it uses no state, so scene events and messages can call it.
    void Record();
};

// Puts the dialogue manager's dialogue UI into the first empty entry of the component list of the
// range trigger on the object named scene_texts::kUiListHolderName, so that the trigger switches
// the UI with the player's presence. Scene wiring calls HookUp; nothing here does.
class UiListHookup : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<UiListHookup, engine::MonoBehaviour>& c);
    // An instance method although it uses no state, so scene events and messages can call it.
    void HookUp();
};

}  // namespace dialogue
