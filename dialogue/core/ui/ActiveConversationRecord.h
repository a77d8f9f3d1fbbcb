#pragma once
// The dialogue manager controller's record of one running conversation: what an actor's UI
// override displaced when it started, its participants, and its controller.

#include <memory>

#include "dialogue/core/conversation/ConversationController.h"
#include "dialogue/core/manager/DisplaySettings.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace dialogue {

struct ActiveConversationRecord {
    engine::Ref<engine::Component> savedDialogueUI;
    std::shared_ptr<DisplaySettings> savedDisplaySettings;
    bool overrideUIInstantiated = false;
    engine::Ref<engine::Transform> Actor;
    engine::Ref<engine::Transform> Conversant;
    std::shared_ptr<ConversationController> conversationController;

    ConversationModel* GetConversationModel() const {
        return conversationController ? conversationController->GetConversationModel() : nullptr;
    }
    ConversationView* GetConversationView() const {
        return conversationController ? conversationController->GetConversationView() : nullptr;
    }
    bool IsConversationActive() const { return conversationController && conversationController->IsActive(); }
};

}  // namespace dialogue
