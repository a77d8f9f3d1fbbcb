/*
 * Conversation messages and outside callers meet in Freeze and Unfreeze, where one counter decides
 * whether anything happens: DoFreeze runs on the step from 0 to 1, DoUnfreeze on the step from 1
 * to 0. DoFreeze also records the state that DoUnfreeze and RestoreCursor put back. The two must
 * stay in step, since a part switched off in one and forgotten in the other stays off. Parts that
 * were not found are skipped singly, so a player without a weapon handler, say, can still be
 * frozen.
 */
#include "dialogue/integration/firstperson/FreezePlayer.h"

#include "combat/weapons/fp_WeaponHandler.h"
#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "engine/input/Cursor.h"
#include "framework/events/fp_PlayerEventHandler.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_FirstPersonController.h"
#include "player/fp_InteractManager.h"
#include "player/input/fp_FirstPersonInput.h"

namespace dialogue {
namespace {

// Fills only an empty field, so a component assigned in the scene wins over the search. Kind and
// Field are separate so that a plain Behaviour field can be filled by a search for one particular
// component.
template <class Kind, class Field>
void FillFromChildren(engine::Ref<Field>& field, const engine::GameObject* player) {
    if (!field) field = player->GetComponentInChildren<Kind>();
}

void SetLocked(bool locked) {
    engine::Cursor::setLockState(locked ? engine::CursorLockMode::Locked : engine::CursorLockMode::None);
}

}  // namespace

void FreezePlayer::Describe(engine::reflection::ClassBuilder<FreezePlayer, engine::MonoBehaviour>& c) {
    c.field("disableOptionalComponent", &FreezePlayer::disableOptionalComponent);
    c.field("freezeDuringConversations", &FreezePlayer::freezeDuringConversations);
    c.field("controller", &FreezePlayer::controller);
    c.field("firstPersonCamera", &FreezePlayer::firstPersonCamera);
    c.field("playerEventHandler", &FreezePlayer::playerEventHandler);
    c.field("disabledComponent", &FreezePlayer::disabledComponent);
    c.field("optionalComponent", &FreezePlayer::optionalComponent);
    c.field("restorableComponent", &FreezePlayer::restorableComponent);
    c.method(ConversationController::ConversationStartMessage, &FreezePlayer::OnConversationStart);
    c.method(ConversationController::ConversationEndMessage, &FreezePlayer::OnConversationEnd);
    c.method("Freeze", &FreezePlayer::Freeze);
    c.method("Unfreeze", &FreezePlayer::Unfreeze);
    c.method("RestoreCursor", &FreezePlayer::RestoreCursor);
}

void FreezePlayer::Awake() {
    const engine::GameObject* player = gameObject();
    FillFromChildren<fp::fp_FirstPersonController>(controller, player);
    FillFromChildren<fp::fp_FirstPersonCamera>(firstPersonCamera, player);
    FillFromChildren<fp::fp_PlayerEventHandler>(playerEventHandler, player);
    FillFromChildren<fp::fp_FirstPersonInput>(disabledComponent, player);
    FillFromChildren<fp::fp_InteractManager>(optionalComponent, player);
    FillFromChildren<fp::fp_WeaponHandler>(restorableComponent, player);
}

void FreezePlayer::OnConversationStart(engine::Transform*) {
    // Both ends of a conversation read this flag, so it has to keep its value in between;
    // otherwise the count loses its balance.
    if (freezeDuringConversations) Freeze();
}

void FreezePlayer::OnConversationEnd(engine::Transform*) {
    if (freezeDuringConversations) Unfreeze();
}

void FreezePlayer::Freeze() {
    // A conversation takes the count from 0 to 1 and freezes; a menu opened over it makes it 2 and
    // changes nothing. Closing the menu gives 1, still frozen, and the end of the conversation
    // gives 0 and restores.
    if (freezeCount_++ == 0) DoFreeze();
}

void FreezePlayer::Unfreeze() {
    // Keeps the count from going below zero. At -1 the next Freeze would not see 0 and would leave
    // the player moving.
    if (freezeCount_ == 0) return;
    if (--freezeCount_ == 0) DoUnfreeze();
}

void FreezePlayer::DoFreeze() {
    const std::string_view state = player_texts::kFreezeState;
    if (fp::fp_PlayerEventHandler* hub = playerEventHandler.get()) hub->Attack->Stop(0.0f);
    if (fp::fp_FirstPersonController* c = controller.get()) {
        c->SetState(state, true, false, false);
        c->Stop();
    }
    engine::Behaviour* restorable = restorableComponent.get();
    // Read before the behaviour is disabled; the other way round the flag would be false each time
    // and the behaviour would never come back.
    restorableWasEnabled = restorable && restorable->enabled();
    if (restorable) restorable->setEnabled(false);
    if (fp::fp_FirstPersonCamera* camera = firstPersonCamera.get()) camera->SetState(state, true, false, false);
    if (engine::Behaviour* disabled = disabledComponent.get()) disabled->setEnabled(false);
    // DoUnfreeze reads the same flag, so it must not change while the player is frozen.
    if (disableOptionalComponent)
        if (engine::Behaviour* optional = optionalComponent.get()) optional->setEnabled(false);
    // Saved now, changed a frame later.
    savedCursorVisible = engine::Cursor::visible();
    // Both cursor values are taken before the coroutine starts, because it overwrites them.
    savedCursorLocked = engine::Cursor::lockState() != engine::CursorLockMode::None;
    StartCoroutine(FreeCursorNextFrame());
}

engine::IEnumerator FreezePlayer::FreeCursorNextFrame() {
    co_await nullptr;
    engine::Cursor::setVisible(true);
    SetLocked(false);
}

void FreezePlayer::DoUnfreeze() {
    const std::string_view state = player_texts::kFreezeState;
    if (fp::fp_FirstPersonController* c = controller.get()) c->SetState(state, false, false, false);
    // A behaviour that was already off before the freeze stays off.
    if (engine::Behaviour* restorable = restorableComponent.get(); restorable && restorableWasEnabled)
        restorable->setEnabled(true);
    if (fp::fp_FirstPersonCamera* camera = firstPersonCamera.get()) camera->SetState(state, false, false, false);
    if (engine::Behaviour* disabled = disabledComponent.get()) disabled->setEnabled(true);
    if (disableOptionalComponent)
        if (engine::Behaviour* optional = optionalComponent.get()) optional->setEnabled(true);
    RestoreCursor();
}

// Leaves the count and the saved values alone, so it can be called while frozen and again by
// DoUnfreeze. Before any freeze the saved values are the defaults, a hidden and unlocked cursor.
void FreezePlayer::RestoreCursor() {
    engine::Cursor::setVisible(savedCursorVisible);
    SetLocked(savedCursorLocked);
}

}  // namespace dialogue
