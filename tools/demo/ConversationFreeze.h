#pragma once
// On the player: hears the conversation's start and end, which the dialogue engine sends to its
// participants, freezes the player's input meanwhile and writes both into the demo log.

#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/ClassBuilder.h"

namespace demo {

class DemoLog;

class ConversationFreeze : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ConversationFreeze, engine::MonoBehaviour>& c);
    DemoLog* log = nullptr;

    // The other participant comes with each message.
    void OnConversationStart(engine::Transform* other);
    void OnConversationEnd(engine::Transform* other);

    bool running() const { return running_; }
    int conversationsEnded() const { return ended_; }

private:
    void SetInput(bool enabled);
    bool running_ = false;
    int ended_ = 0;
};

}  // namespace demo
