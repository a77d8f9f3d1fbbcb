#pragma once
// A message a trigger sends when it fires: SendMessage(message, parameter) on the target, no
// receiver required; records without a target or a message are passed over.

#include <string>

#include "dialogue/core/DialogueTexts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace dialogue {

struct SendMessageRecord {
    engine::Ref<engine::GameObject> target;
    std::string message{UseMessage};
    std::string parameter;

    // Sends when the target exists and the message is not empty.
    void Send() const {
        if (target && !message.empty())
            target->SendMessage(message, parameter, engine::SendMessageOptions::DontRequireReceiver);
    }
};

}  // namespace dialogue
