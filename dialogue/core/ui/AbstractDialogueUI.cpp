/*
 * Coordinates the root, the conversation panel, the QTE indicators and the alert panel that a
 * concrete user interface supplies. The root is shared: it is shown for a conversation or an
 * alert, and closing one of them hides it only if no other part still needs it. The open flag
 * carries that decision between the calls, and Open may come before Start. Player input leaves by
 * two ways: a clicked response goes to the subscribed handlers, and a continue goes to the
 * Dialogue Manager as a message.
 */
#include "dialogue/core/ui/AbstractDialogueUI.h"

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

// Registers the continue operations under the names by which they can be called through
// reflection, so renaming a method must keep its string in step with the callers.
void AbstractDialogueUI::Describe(engine::reflection::ClassBuilder<AbstractDialogueUI, engine::MonoBehaviour>& c) {
    c.method("OnContinue", &AbstractDialogueUI::OnContinue);
    c.method("OnContinueAlert", &AbstractDialogueUI::OnContinueAlert);
    c.method("OnContinueConversation", &AbstractDialogueUI::OnContinueConversation);
}

void AbstractDialogueUI::Awake() {
    isOpen_ = false;
    // Empties the handler list, so subscribe after Awake; earlier handlers are dropped.
    selectedResponseHandler = nullptr;
}

void AbstractDialogueUI::Start() {
    // Update and most other methods use these parts without a check. Disabling the component keeps
    // the engine from calling Update when one is missing.
    if (!UIRoot() || !DialogueControls() || !QTEControls() || !AlertControls()) {
        setEnabled(false);
        return;
    }
    UIRoot()->Show();
    DialogueControls()->SetActive(false);
    QTEControls()->SetActive(false);
    // An alert raised before Start is left showing.
    if (!AlertControls()->IsVisible()) AlertControls()->SetActive(false);
    // The panel was switched off just above, so a conversation opened before Start has to be
    // opened again.
    if (isOpen_) Open();
    if (!AlertControls()->IsVisible() && !isOpen_) UIRoot()->Hide();
}

void AbstractDialogueUI::Open() {
    wasOpened = true;
    DialogueControls()->ShowPanel();
    UIRoot()->Show();
    isOpen_ = true;
}

void AbstractDialogueUI::Close() {
    DialogueControls()->SetActive(false);
    // The check is virtual, so a concrete user interface can name further parts that keep the root
    // visible.
    if (!AreNonDialogueControlsVisible()) UIRoot()->Hide();
    isOpen_ = false;
}

bool AbstractDialogueUI::AreNonDialogueControlsVisible() {
    return AlertControls()->IsVisible() || QTEControls()->IsVisible();
}

void AbstractDialogueUI::ShowAlert(const std::string& message, float duration) {
    if (!isOpen_) {
        // Before the first Open the conversation panel may still be active, and showing the root
        // for an alert would bring it up as well. Once Open has run, switching the panel off is
        // left to Close.
        if (!wasOpened) DialogueControls()->SetActive(false);
        UIRoot()->Show();
    }
    AlertControls()->ShowMessage(message, duration);
}

void AbstractDialogueUI::HideAlert() {
    if (!AlertControls()->IsVisible()) return;
    AlertControls()->SetActive(false);
    // The alert was switched off just above, so only an open conversation or a QTE indicator can
    // still need the root.
    if (!isOpen_ && !QTEControls()->IsVisible()) UIRoot()->Hide();
}

void AbstractDialogueUI::Update() {
    if (AlertControls()->IsVisible() && AlertControls()->IsDone()) AlertControls()->SetActive(false);
}

void AbstractDialogueUI::ShowContinueButton(const Subtitle& subtitle) {
    if (AbstractUISubtitleControls* controls = GetSubtitleControls(&subtitle)) controls->ShowContinueButton();
}

void AbstractDialogueUI::HideContinueButton(const Subtitle& subtitle) {
    if (AbstractUISubtitleControls* controls = GetSubtitleControls(&subtitle)) controls->HideContinueButton();
}

void AbstractDialogueUI::SetSubtitle(const Subtitle& subtitle, bool show) {
    AbstractUISubtitleControls* controls = GetSubtitleControls(&subtitle);
    if (!controls) return;
    if (show)
        controls->ShowSubtitle(&subtitle);
    else
        controls->SetActive(false);
}

void AbstractDialogueUI::ShowResponses(const Subtitle* subtitle, const std::vector<Response>& responses,
                                       float timeout) {
    // Only a null reference from the parts is caught and logged; other exceptions pass to the
    // caller.
    try {
        AbstractDialogueUIControls* controls = DialogueControls();
        if (!controls) {
            engine::Debug::LogError(MissingDialogueControlsMessage, this);
            return;
        }
        AbstractUIResponseMenuControls* menu = controls->ResponseMenuControls();
        if (!menu) {
            engine::Debug::LogError(MissingResponseMenuMessage, this);
            return;
        }
        if (!transform()) {
            engine::Debug::LogError(MissingTransformMessage, this);
            return;
        }
        menu->ShowResponses(subtitle, responses, transform());
        // Started after the menu is filled; a timeout of 0 or less means no time limit.
        if (timeout > 0.0f) menu->StartTimer(timeout);
    } catch (const engine::NullReferenceException& error) {
        engine::Debug::LogError(std::string(ShowResponsesErrorPrefix) + error.what(), this);
    }
}

// Has none of the checks ShowResponses makes: the conversation panel and its response menu must
// both exist.
void AbstractDialogueUI::HideResponses() { DialogueControls()->ResponseMenuControls()->SetActive(false); }

void AbstractDialogueUI::ShowQTEIndicator(int index) { QTEControls()->ShowIndicator(index); }

void AbstractDialogueUI::HideQTEIndicator(int index) { QTEControls()->HideIndicator(index); }

void AbstractDialogueUI::OnClick(const Response* response) {
    // Without subscribers there is nobody to tell, so the arguments are not built.
    if (selectedResponseHandler.empty()) return;
    const SelectedResponseEventArgs args(response);
    // The delegate's list is immutable, so a handler that unsubscribes leaves this call whole.
    const SelectedResponseHandler handlers = selectedResponseHandler;
    handlers(this, args);
}

// One continue serves both: it dismisses a visible alert first, then advances an open
// conversation.
void AbstractDialogueUI::OnContinue() {
    OnContinueAlert();
    OnContinueConversation();
}

void AbstractDialogueUI::OnContinueAlert() {
    if (AlertControls()->IsVisible()) HideAlert();
}

void AbstractDialogueUI::OnContinueConversation() {
    if (!isOpen_) return;
    // Without a manager the continue is dropped. The message goes to the manager's GameObject, so
    // other scripts on that object can receive it too.
    if (DialogueManagerController* manager = DialogueManager::Instance())
        manager->gameObject()->SendMessage(ContinueMessage, engine::reflection::Value(this),
                                           engine::SendMessageOptions::DontRequireReceiver);
}

void AbstractDialogueUI::SetPCPortrait(engine::Texture2D* portrait, const std::string& portraitName) {
    DialogueControls()->ResponseMenuControls()->SetPCPortrait(portrait, portraitName);
}

void AbstractDialogueUI::SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* portrait) {
    // All three areas are told, whichever of them is showing at the moment.
    AbstractDialogueUIControls* controls = DialogueControls();
    controls->NPCSubtitleControls()->SetActorPortraitTexture(actorName, portrait);
    controls->PCSubtitleControls()->SetActorPortraitTexture(actorName, portrait);
    controls->ResponseMenuControls()->SetActorPortraitTexture(actorName, portrait);
}

AbstractUISubtitleControls* AbstractDialogueUI::GetSubtitleControls(const Subtitle* subtitle) {
    // Callers take null as having no area and do nothing.
    if (!subtitle) return nullptr;
    return subtitle->speakerInfo.characterType == CharacterType::NPC ? DialogueControls()->NPCSubtitleControls()
                                                                     : DialogueControls()->PCSubtitleControls();
}

engine::Texture2D* AbstractDialogueUI::GetActorTexture(std::string_view actorName, engine::Texture2D* portrait) {
    // A given portrait spares the database lookup. With no database, or no actor of that name, the
    // result is null.
    if (portrait) return portrait;
    DialogueDatabase* database = DialogueManager::MergedDatabase();
    const Actor* actor = database ? database->GetActor(actorName) : nullptr;
    return actor ? actor->portrait.get() : nullptr;
}

}  // namespace dialogue
