/*
 * Runs the dialogue UI on top of the abstract one, adding per-actor controls, queued alerts and
 * automatic focus. Awake saves the default control groups; ShowSubtitle and ShowResponses then
 * swap in an actor's groups or put the defaults back before the base class draws. The showing
 * flags set along the way tell Update which group should get the focus. Update also polls the
 * alert queue, so a waiting alert appears in the first frame in which the panel is free. A second
 * UI sends its subtitles to the speaker's bark component instead.
 */
#include "dialogue/ui/engineui/UnityUIDialogueUI.h"

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/ui/engineui/UITools.h"
#include "dialogue/ui/engineui/UnityUIBarkUI.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/runtime/Time.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/EventSystem.h"

namespace dialogue {

void UnityUIDialogueUI::Describe(engine::reflection::ClassBuilder<UnityUIDialogueUI, AbstractDialogueUI>& c) {
    c.method(EngineUITexts::ClickMessage, &UnityUIDialogueUI::OnClickResponse);
    c.method("OnContinue", &UnityUIDialogueUI::OnContinue);
    // ShowAlertNow schedules this method by name, so the string must match the one given to Invoke
    // and CancelInvoke.
    c.method("HideAlert", &UnityUIDialogueUI::HideAlert);
}

void UnityUIDialogueUI::Awake() {
    AbstractDialogueUI::Awake();
    if (addEventSystemIfNeeded) UITools::RequireEventSystem();
    qteControls_ = std::make_unique<UnityUIQTEControls>(qteIndicators);
    // These checks only report; setup goes on with the parts that are there.
    if (DialogueDebug::LogWarnings()) {
        auto warn = [this](const std::string& what) {
            engine::Debug::LogWarning(std::string(LogPrefix) + " " + gameObject()->name() + ": " + what, this);
        };
        if (!dialogue.npcSubtitle || !dialogue.npcSubtitle->line) warn("the NPC subtitle has no line.");
        if (!dialogue.pcSubtitle || !dialogue.pcSubtitle->line) warn("the PC subtitle has no line.");
        if (!dialogue.responseMenu ||
            (dialogue.responseMenu->buttons.empty() && !dialogue.responseMenu->buttonTemplate))
            warn("the response menu has no response buttons and no button template.");
        if (!alert.line) warn("the alert panel has no line.");
    }
    // The fields in dialogue are overwritten by actor overrides, so these copies are the only way
    // back to the defaults.
    savedNPCSubtitle_ = dialogue.npcSubtitle;
    savedPCSubtitle_ = dialogue.pcSubtitle;
    savedResponseMenu_ = dialogue.responseMenu;
    // Kept apart from the menu because ShowResponses writes a speaker's reminder into the menu
    // object itself, even into the default one.
    savedSubtitleReminder_ = savedResponseMenu_ ? savedResponseMenu_->subtitleReminder : nullptr;
}

void UnityUIDialogueUI::OnEnable() {
    auto& loaded = engine::SceneManager::sceneLoaded();
    // Dropping an earlier subscription first keeps a repeated enable from registering the listener
    // twice. An id of 0 means there is none.
    if (sceneLoadedSubscription_) loaded.RemoveListener(sceneLoadedSubscription_);
    sceneLoadedSubscription_ =
        loaded.AddListener([this](engine::Scene, engine::LoadSceneMode) { OnSceneLoaded(); }, this);
}

void UnityUIDialogueUI::OnDisable() {
    if (sceneLoadedSubscription_) engine::SceneManager::sceneLoaded().RemoveListener(sceneLoadedSubscription_);
    sceneLoadedSubscription_ = 0;
}

void UnityUIDialogueUI::OnSceneLoaded() { UITools::RequireEventSystem(); }

void UnityUIDialogueUI::Open() {
    // Lookups are remembered for one conversation, so overrides added to an actor since the last
    // one are found now.
    overrideCache_.clear();
    AbstractDialogueUI::Open();
}

void UnityUIDialogueUI::OnContinue() {
    // Drops the timed hide from ShowAlertNow before the base class handles the click.
    CancelInvoke("HideAlert");
    AbstractDialogueUI::OnContinue();
}

void UnityUIDialogueUI::SetShowingSubtitleFlag(const Subtitle* subtitle, bool value) {
    if (!subtitle) return;
    if (subtitle->speakerInfo.IsNPC())
        showingNPCSubtitle_ = value;
    else
        showingPCSubtitle_ = value;
}

void UnityUIDialogueUI::ShowSubtitle(const Subtitle& subtitle) {
    SetShowingSubtitleFlag(&subtitle, true);
    // The swap must come before the base call, which shows the subtitle. A speaker without an
    // override gets the saved default, so one actor's panel does not carry over to the next.
    if (findActorOverrides) {
        engine::Transform* speaker = subtitle.speakerInfo.transform.get();
        OverrideUnityUIDialogueControls* found = FindActorOverrides(speaker);
        if (speaker && !subtitle.speakerInfo.IsNPC())
            dialogue.pcSubtitle = found ? found->subtitle : savedPCSubtitle_;
        else
            dialogue.npcSubtitle = found ? found->subtitle : savedNPCSubtitle_;
    }
    HideResponses();
    AbstractDialogueUI::ShowSubtitle(subtitle);
    // UITools::Select refuses to replace a selection unless it may steal focus, so the old one is
    // cleared before the new control asks for it.
    ClearSelection();
    AutoFocusSubtitle(subtitle);
}

void UnityUIDialogueUI::HideSubtitle(const Subtitle& subtitle) {
    SetShowingSubtitleFlag(&subtitle, false);
    AbstractDialogueUI::HideSubtitle(subtitle);
}

void UnityUIDialogueUI::ShowResponses(const Subtitle* subtitle, const std::vector<Response>& responses,
                                      float timeout) {
    showingResponses_ = true;
    if (findActorOverrides) {
        OverrideUnityUIDialogueControls* speaker =
            subtitle ? FindActorOverrides(subtitle->speakerInfo.transform.get()) : nullptr;
        OverrideUnityUIDialogueControls* listener =
            subtitle ? FindActorOverrides(subtitle->listenerInfo.transform.get()) : nullptr;
        std::shared_ptr<UnityUISubtitleControls> reminder =
            speaker ? speaker->subtitleReminder : savedSubtitleReminder_;
        std::shared_ptr<UnityUIResponseMenuControls> menu = savedResponseMenu_;
        // The speaker's menu goes first, then the listener's, and each counts only if it has a
        // panel. If the speaker's override has no menu panel and the listener's has one, the
        // listener's menu is used, still with the speaker's reminder.
        if (speaker && speaker->responseMenu && speaker->responseMenu->panel)
            menu = speaker->responseMenu;
        else if (listener && listener->responseMenu && listener->responseMenu->panel)
            menu = listener->responseMenu;
        dialogue.responseMenu = menu;
        menu->subtitleReminder = reminder;
    }
    AbstractDialogueUI::ShowResponses(subtitle, responses, timeout);
    // This also forgets lastSelection_, so the new menu is focused without a button remembered
    // from the previous one.
    ClearSelection();
    AutoFocusResponses();
}

void UnityUIDialogueUI::HideResponses() {
    showingResponses_ = false;
    // Buttons made from the template belong to one set of responses and are removed before the
    // menu is hidden.
    if (dialogue.responseMenu) dialogue.responseMenu->DestroyInstantiatedButtons();
    AbstractDialogueUI::HideResponses();
}

OverrideUnityUIDialogueControls* UnityUIDialogueUI::FindActorOverrides(engine::Transform* actor) {
    if (!actor) return nullptr;
    auto found = overrideCache_.find(actor->GetInstanceID());
    if (found != overrideCache_.end()) return found->second.get();
    auto* controls = actor->GetComponentInChildren<OverrideUnityUIDialogueControls>();
    // A failed search is stored as well, so an actor without overrides is searched only once per
    // conversation.
    overrideCache_[actor->GetInstanceID()] = engine::Ref<OverrideUnityUIDialogueControls>(controls);
    return controls;
}

void UnityUIDialogueUI::ShowAlert(const std::string& message, float duration) {
    if (!alert.queueAlerts) {
        ShowAlertNow(message, duration);
        return;
    }
    alertQueue_.push_back({message, duration});
    // The new alert goes to the back of the queue and the front one is shown, which keeps the
    // order. If A is on screen when B arrives, B stays queued until Update finds the panel free.
    if (!alert.IsVisible() && !(alert.waitForHideAnimation && alert.IsHiding())) ShowNextQueuedAlert();
}

void UnityUIDialogueUI::ShowNextQueuedAlert() {
    if (alertQueue_.empty()) return;
    QueuedUIAlert next = std::move(alertQueue_.front());
    alertQueue_.pop_front();
    ShowAlertNow(next.message, next.duration);
}

void UnityUIDialogueUI::ShowAlertNow(const std::string& message, float duration) {
    AbstractDialogueUI::ShowAlert(message, duration);
    // An alert takes the focus whatever allowStealFocus says.
    if (autoFocus) alert.AutoFocus(true);
    // An earlier alert's timer would close this one early: with alerts of 5 seconds at times 0 and
    // 4, the second would vanish at 5 instead of 9.
    CancelInvoke("HideAlert");
    Invoke("HideAlert", duration);
}

void UnityUIDialogueUI::Update() {
    AbstractDialogueUI::Update();
    // Handled before the focus code returns early, so queued alerts also appear while no
    // conversation is open.
    if (!alertQueue_.empty() && alert.queueAlerts && !alert.IsVisible() &&
        !(alert.waitForHideAnimation && alert.IsHiding()))
        ShowNextQueuedAlert();
    if (!autoFocus || !IsOpen()) return;
    engine::EventSystem* eventSystem = engine::EventSystem::current();
    // Remembered every frame, so that a response menu that loses the selection can be given it
    // back.
    if (eventSystem && eventSystem->currentSelectedGameObject())
        lastSelection_ = engine::Ref<engine::GameObject>(eventSystem->currentSelectedGameObject());
    const float now = engine::Time::realtimeSinceStartup();
    // The value is a gap in seconds, not a rate: with 0.5, a check at 10.0 allows the next at
    // 10.5. At 0.001 or less the repeated check is off. Real time keeps it working while game time
    // is paused.
    if (autoFocusCheckFrequency <= 0.001f || now < nextAutoFocusCheckTime_) return;
    nextAutoFocusCheckTime_ = now + autoFocusCheckFrequency;
    // Several flags can be set at once, so the order matters: responses come before the player's
    // subtitle, and that before the NPC's.
    if (showingResponses_)
        dialogue.responseMenu->AutoFocus(lastSelection_.get(), allowStealFocus);
    else if (showingPCSubtitle_)
        dialogue.pcSubtitle->AutoFocus(allowStealFocus);
    else if (showingNPCSubtitle_)
        dialogue.npcSubtitle->AutoFocus(allowStealFocus);
}

void UnityUIDialogueUI::ClearSelection() {
    if (!autoFocus) return;
    if (engine::EventSystem* eventSystem = engine::EventSystem::current()) eventSystem->SetSelectedGameObject(nullptr);
    lastSelection_ = nullptr;
}

void UnityUIDialogueUI::AutoFocusSubtitle(const Subtitle& subtitle) {
    if (!autoFocus) return;
    (subtitle.speakerInfo.IsPlayer() ? dialogue.pcSubtitle : dialogue.npcSubtitle)->AutoFocus(allowStealFocus);
}

void UnityUIDialogueUI::AutoFocusResponses() {
    if (autoFocus) dialogue.responseMenu->AutoFocus(lastSelection_.get(), allowStealFocus);
}

// Does not go through the usual subtitle display, so no subtitle panel is filled. A speaker
// without a bark component, or a line without a speaker object, has its text written to the log
// instead.
void UnityUIBarkSubtitleDialogueUI::ShowSubtitle(const Subtitle& subtitle) {
    engine::Transform* speaker = subtitle.speakerInfo.transform.get();
    UnityUIBarkUI* bark = speaker ? speaker->GetComponentInChildren<UnityUIBarkUI>() : nullptr;
    if (bark)
        bark->Bark(subtitle);
    else
        engine::Debug::Log(std::string(LogPrefix) + " " + subtitle.speakerInfo.Name() + ": " +
                           subtitle.formattedText.text);
    HideResponses();
}

}  // namespace dialogue
