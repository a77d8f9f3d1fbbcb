#pragma once
// The operations through which the dialogue engine drives a dialogue user interface.

#include <vector>

#include "dialogue/core/conversation/Response.h"
#include "dialogue/core/conversation/Subtitle.h"
#include "engine/reflection/Delegate.h"

namespace engine {
class Object;
}

namespace dialogue {

// (the user interface, what was chosen); called in subscription order.
using SelectedResponseHandler = engine::Delegate<void(engine::Object*, const SelectedResponseEventArgs&)>;

class IDialogueUserInterface {
public:
    virtual ~IDialogueUserInterface() = default;

    virtual void AddSelectedResponseHandler(const SelectedResponseHandler& handler) = 0;
    virtual void RemoveSelectedResponseHandler(const SelectedResponseHandler& handler) = 0;
    virtual void Open() = 0;
    virtual void Close() = 0;
    virtual void ShowSubtitle(const Subtitle& subtitle) = 0;
    virtual void HideSubtitle(const Subtitle& subtitle) = 0;
    virtual void ShowResponses(const Subtitle* subtitle, const std::vector<Response>& responses, float timeout) = 0;
    virtual void HideResponses() = 0;
    virtual void ShowQTEIndicator(int index) = 0;
    virtual void HideQTEIndicator(int index) = 0;
    virtual void ShowAlert(const std::string& message, float duration) = 0;
    virtual void HideAlert() = 0;
};

}  // namespace dialogue
