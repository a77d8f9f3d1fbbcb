/*
 * Records the cursor's visibility and lock mode when a conversation starts, shows and unlocks the
 * cursor from a coroutine, and writes the recorded values back at the end. Describe ties the two
 * handlers to the controller's start and end messages.
 */
#include "dialogue/quests/ShowCursorOnConversation.h"

#include "dialogue/core/conversation/ConversationController.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void ShowCursorOnConversation::Describe(
    engine::reflection::ClassBuilder<ShowCursorOnConversation, engine::MonoBehaviour>& c) {
    c.method(ConversationController::ConversationStartMessage, &ShowCursorOnConversation::OnConversationStart);
    c.method(ConversationController::ConversationEndMessage, &ShowCursorOnConversation::OnConversationEnd);
}

void ShowCursorOnConversation::OnConversationStart(engine::Transform*) {
    // Both values are read before the coroutine is started, because it overwrites them on the real
    // cursor.
    wasCursorVisible_ = engine::Cursor::visible();
    savedLockState_ = engine::Cursor::lockState();
    StartCoroutine(ShowCursorAfterOneFrame());
}

engine::IEnumerator ShowCursorOnConversation::ShowCursorAfterOneFrame() {
    co_await nullptr;
    engine::Cursor::setVisible(true);
    engine::Cursor::setLockState(engine::CursorLockMode::None);
}

void ShowCursorOnConversation::OnConversationEnd(engine::Transform*) {
    engine::Cursor::setVisible(wasCursorVisible_);
    engine::Cursor::setLockState(savedLockState_);
}

}  // namespace dialogue
