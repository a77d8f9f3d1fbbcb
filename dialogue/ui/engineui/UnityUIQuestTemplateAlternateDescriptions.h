#pragma once
// Texts a quest or tracker template uses instead of its normal one for the success and failure
// states (each optional).

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

namespace dialogue {

struct UnityUIQuestTemplateAlternateDescriptions {
    engine::Ref<engine::Text> successDescription;
    engine::Ref<engine::Text> failureDescription;

    void SetActive(bool value) {
        if (engine::Text* t = successDescription.get()) t->gameObject()->SetActive(value);
        if (engine::Text* t = failureDescription.get()) t->gameObject()->SetActive(value);
    }
};

}  // namespace dialogue
