#pragma once
// On the first-person player: while a conversation runs or a menu is open the player stands
// still, stops firing, looks nowhere and gets a free, visible cursor; afterwards all returns.
//
// Freeze and Unfreeze are counted: only the first Freeze acts and only the Unfreeze that
// balances it restores, so a menu opened over a conversation (or two menus) can freeze and
// unfreeze on their own. A Freeze/Unfreeze pair behaves as one freeze; an Unfreeze with nothing
// frozen does nothing. Menus (the pause menu, the item panel menu) call Freeze when they open
// and Unfreeze exactly once when they close.
//
// Freezing switches the freeze state (player_texts::kFreezeState) on the controller and the
// camera, stops the Attack activity and the controller, and disables three behaviours: the
// disabled one (always re-enabled), the optional one (only with disableOptionalComponent) and
// the restorable one (re-enabled only if it was enabled when the freeze began). The cursor is
// freed one frame after the freeze; an unfreeze in that frame does not cancel it.

#include "engine/core/Behaviour.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"

namespace engine {
class Transform;
}

namespace fp {
class fp_FirstPersonController;
class fp_FirstPersonCamera;
class fp_PlayerEventHandler;
}  // namespace fp

namespace dialogue {

class FreezePlayer : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<FreezePlayer, engine::MonoBehaviour>& c);

    bool disableOptionalComponent = true;
    bool freezeDuringConversations = true;
    // Left empty, Awake fills each with the first of its kind on the player (children included).
    engine::Ref<fp::fp_FirstPersonController> controller;
    engine::Ref<fp::fp_FirstPersonCamera> firstPersonCamera;
    engine::Ref<fp::fp_PlayerEventHandler> playerEventHandler;
    // Found as the player's input component (fp_FirstPersonInput).
    engine::Ref<engine::Behaviour> disabledComponent;
    // Found as the interaction manager (fp_InteractManager).
    engine::Ref<engine::Behaviour> optionalComponent;
    // Found as the weapon handler (fp_WeaponHandler).
    engine::Ref<engine::Behaviour> restorableComponent;

    // Run-time: the restorable behaviour's enabled flag and the cursor as the freeze found them.
    bool restorableWasEnabled = false;
    bool savedCursorVisible = false;
    bool savedCursorLocked = false;

    void Awake() override;
    void OnConversationStart(engine::Transform* actor);
    void OnConversationEnd(engine::Transform* actor);

    void Freeze();
    void Unfreeze();
    // Puts the cursor's visibility and lock back as the first freeze found them.
    void RestoreCursor();

    // How many freezes are open; the player is frozen while it is above 0.
    int FreezeCount() const noexcept { return freezeCount_; }
    bool IsFrozen() const noexcept { return freezeCount_ > 0; }

private:
    void DoFreeze();
    void DoUnfreeze();
    engine::IEnumerator FreeCursorNextFrame();

    int freezeCount_ = 0;
};

}  // namespace dialogue
