#include "dialogue/core/ui/AbstractUIControls.h"

#include "dialogue/core/manager/DialogueTime.h"

namespace dialogue {

void AbstractUISubtitleControls::ShowSubtitle(const Subtitle* subtitle) {
    if (subtitle && !subtitle->formattedText.text.empty()) {
        currentSubtitle = *subtitle;
        SetSubtitle(*subtitle);
        SetActive(true);
    } else {
        currentSubtitle.reset();
        ClearSubtitle();
        SetActive(false);
    }
}

void AbstractUIResponseMenuControls::ShowResponses(const Subtitle* subtitle, const std::vector<Response>& responses,
                                                   engine::Transform* target) {
    if (responses.empty()) {
        SetActive(false);
        return;
    }
    SubtitleReminderControls()->ShowSubtitle(subtitle);
    ClearResponseButtons();
    SetResponseButtons(responses, target);
    SetActive(true);
}

void AbstractDialogueUIControls::SetActive(bool value) {
    NPCSubtitleControls()->SetActive(value);
    PCSubtitleControls()->SetActive(value);
    ResponseMenuControls()->SetActive(value);
}

bool AbstractUIAlertControls::IsDone() const { return DialogueTime::Time() > doneTime; }

void AbstractUIAlertControls::ShowMessage(const std::string& message, float duration) {
    if (message.empty()) {
        SetActive(false);
        return;
    }
    doneTime = DialogueTime::Time() + duration;
    SetMessage(message, duration);
    SetActive(true);
}

}  // namespace dialogue
