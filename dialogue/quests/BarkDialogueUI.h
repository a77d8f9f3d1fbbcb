#pragma once
// A dialogue user interface that plays a conversation as barks: each line is barked on its
// speaker's bark UI (its sequence left to the conversation view) and the first response offered
// is always taken. And a bark UI that shows nothing, for barks that are only messages and
// sequences.

#include <vector>

#include "dialogue/core/ui/IDialogueUserInterface.h"
#include "dialogue/quests/IBarkUI.h"
#include "engine/core/MonoBehaviour.h"

namespace dialogue {

class BarkDialogueUI : public engine::MonoBehaviour, public IDialogueUserInterface {
public:
    static constexpr std::string_view NoSubscriberError =
        " Bark Dialogue UI: responses to choose from, but nobody to tell the choice";

    SelectedResponseHandler selectedResponseHandler;

    void AddSelectedResponseHandler(const SelectedResponseHandler& handler) override { selectedResponseHandler += handler; }
    void RemoveSelectedResponseHandler(const SelectedResponseHandler& handler) override {
        selectedResponseHandler -= handler;
    }
    void Open() override {}
    void Close() override {}
    void ShowSubtitle(const Subtitle& subtitle) override;
    void HideSubtitle(const Subtitle&) override {}
    // Takes the first response; without a subscriber nothing is chosen (an error when errors
    // are logged).
    void ShowResponses(const Subtitle* subtitle, const std::vector<Response>& responses, float timeout) override;
    void HideResponses() override {}
    void ShowQTEIndicator(int) override {}
    void HideQTEIndicator(int) override {}
    void ShowAlert(const std::string&, float) override {}
    void HideAlert() override {}
};

class TextlessBarkUI : public engine::MonoBehaviour, public IBarkUI {
public:
    void Bark(const Subtitle&) override {}
    void Hide() override {}
    bool IsPlaying() const override { return false; }
};

}  // namespace dialogue
