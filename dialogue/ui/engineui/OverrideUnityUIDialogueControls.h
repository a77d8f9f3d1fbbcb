#pragma once
// On an actor: the subtitle, subtitle-reminder and response-menu groups the engine-UI dialogue
// UI uses instead of its own for lines and menus involving that actor.

#include <memory>

#include "dialogue/ui/engineui/UnityUIResponseMenuControls.h"
#include "dialogue/ui/engineui/UnityUISubtitleControls.h"
#include "engine/core/MonoBehaviour.h"

namespace dialogue {

class OverrideUnityUIDialogueControls : public engine::MonoBehaviour {
public:
    std::shared_ptr<UnityUISubtitleControls> subtitle = std::make_shared<UnityUISubtitleControls>();
    std::shared_ptr<UnityUISubtitleControls> subtitleReminder = std::make_shared<UnityUISubtitleControls>();
    std::shared_ptr<UnityUIResponseMenuControls> responseMenu = std::make_shared<UnityUIResponseMenuControls>();
};

}  // namespace dialogue
