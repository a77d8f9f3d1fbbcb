#pragma once
// Base of every dialogue user interface: implements IDialogueUserInterface once over four parts
// a concrete user interface supplies (the root, the conversation panel, the QTE indicators and
// the alert panel). Concrete user interfaces override the virtual operations and call these.

#include <string>
#include <string_view>
#include <vector>

#include "dialogue/core/ui/AbstractUIControls.h"
#include "dialogue/core/ui/IDialogueUserInterface.h"
#include "engine/core/MonoBehaviour.h"

namespace dialogue {

class AbstractDialogueUI : public engine::MonoBehaviour, public IDialogueUserInterface {
public:
    static void Describe(engine::reflection::ClassBuilder<AbstractDialogueUI, engine::MonoBehaviour>& c);

    bool wasOpened = false;  // set by Open, never cleared
    SelectedResponseHandler selectedResponseHandler;

    bool IsOpen() const { return isOpen_; }
    void setIsOpen(bool value) { isOpen_ = value; }

    void AddSelectedResponseHandler(const SelectedResponseHandler& handler) final { selectedResponseHandler += handler; }
    void RemoveSelectedResponseHandler(const SelectedResponseHandler& handler) final {
        selectedResponseHandler -= handler;
    }

    virtual AbstractUIRoot* UIRoot() = 0;
    virtual AbstractDialogueUIControls* DialogueControls() = 0;
    virtual AbstractUIQTEControls* QTEControls() = 0;
    virtual AbstractUIAlertControls* AlertControls() = 0;

    void Awake() override;
    // Disables itself when a control group is missing; hides everything but a visible alert,
    // and opens again when Open came first.
    void Start() override;
    void Open() override;
    // The root stays while an alert or a QTE indicator shows.
    void Close() override;
    virtual bool AreNonDialogueControlsVisible();
    void ShowAlert(const std::string& message, float duration) override;
    void HideAlert() override;
    // Ends an alert whose time is over (the root keeps its visibility).
    void Update() override;
    void ShowSubtitle(const Subtitle& subtitle) override { SetSubtitle(subtitle, true); }
    void HideSubtitle(const Subtitle& subtitle) override { SetSubtitle(subtitle, false); }
    virtual void ShowContinueButton(const Subtitle& subtitle);
    virtual void HideContinueButton(const Subtitle& subtitle);
    virtual void SetSubtitle(const Subtitle& subtitle, bool show);
    // Missing panels and null references from a concrete menu are logged in every build.
    void ShowResponses(const Subtitle* subtitle, const std::vector<Response>& responses, float timeout) override;
    void HideResponses() override;
    void ShowQTEIndicator(int index) override;
    void HideQTEIndicator(int index) override;
    // Tells the subscribers; a click without a response still notifies, with none.
    virtual void OnClick(const Response* response);
    virtual void OnContinue();
    virtual void OnContinueAlert();
    // Open: sends ContinueMessage (argument: this user interface) to the Dialogue Manager.
    virtual void OnContinueConversation();
    virtual void SetPCPortrait(engine::Texture2D* portrait, const std::string& portraitName);
    virtual void SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* portrait);

    // The area that shows a subtitle's speaker: NPC area for an NPC, the PC area otherwise.
    AbstractUISubtitleControls* GetSubtitleControls(const Subtitle* subtitle);
    // The portrait given, else the merged database's actor portrait, else none.
    static engine::Texture2D* GetActorTexture(std::string_view actorName, engine::Texture2D* portrait);

    static constexpr std::string_view MissingDialogueControlsMessage =
        "Dialogue: the dialogue UI has no conversation panel (DialogueControls); it can't show a response menu.";
    static constexpr std::string_view MissingResponseMenuMessage =
        "Dialogue: the dialogue UI's conversation panel has no response menu; it can't show one.";
    static constexpr std::string_view MissingTransformMessage =
        "Dialogue: the dialogue UI has no transform for its response buttons; it can't show a response menu.";
    static constexpr std::string_view ShowResponsesErrorPrefix = "Dialogue: the dialogue UI failed to show responses: ";

protected:
    AbstractDialogueUI() = default;
    AbstractDialogueUI(const AbstractDialogueUI&) = default;

private:
    bool isOpen_ = false;
};

}  // namespace dialogue
