#pragma once
// On a conversation participant: the mouse cursor shows, unlocked, from the frame after a
// conversation starts, and is put back exactly as it was when the conversation ends.

#include "engine/core/MonoBehaviour.h"
#include "engine/input/Cursor.h"

namespace engine {
class Transform;
}

namespace dialogue {

class ShowCursorOnConversation : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ShowCursorOnConversation, engine::MonoBehaviour>& c);

    void OnConversationStart(engine::Transform* actor);
    void OnConversationEnd(engine::Transform* actor);

private:
    engine::IEnumerator ShowCursorAfterOneFrame();

    bool wasCursorVisible_ = false;
    engine::CursorLockMode savedLockState_ = engine::CursorLockMode::None;
};

}  // namespace dialogue
