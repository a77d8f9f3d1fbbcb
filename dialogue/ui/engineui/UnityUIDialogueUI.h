/*
 * Gives the base dialogue UI its concrete controls: the accessors hand out the root, dialogue and
 * alert members by address, and the QTE controls from an owning pointer. Those pointers stay valid
 * only as long as this object does. The overridden show, hide and update calls have private state
 * to work with: waiting alerts, saved control sets, overrides cached by actor, and flags for what
 * is showing.
 */
#pragma once
// The dialogue user interface on the engine's UI canvas: animated conversation, subtitle, menu
// and alert panels, queued alerts, indicators, auto-focus and per-actor control overrides.

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "dialogue/core/ui/AbstractDialogueUI.h"
#include "dialogue/ui/engineui/OverrideUnityUIDialogueControls.h"
#include "dialogue/ui/engineui/UnityUIDialogueControls.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Scene;
// Declaring the enum without its values is enough here, because a scoped enum has int as its
// underlying type unless told otherwise.
enum class LoadSceneMode;
}  // namespace engine

namespace dialogue {

// Owns a copy of the message, so the caller's string may go away while the alert waits.
struct QueuedUIAlert {
    std::string message;
    float duration = 0.0f;
};

class UnityUIDialogueUI : public AbstractDialogueUI {
public:
    static void Describe(engine::reflection::ClassBuilder<UnityUIDialogueUI, AbstractDialogueUI>& c);

    UnityUIRoot uiRoot;
    UnityUIDialogueControls dialogue;
    std::vector<engine::Ref<engine::Component>> qteIndicators;
    UnityUIAlertControls alert;
    bool autoFocus = false;
    bool allowStealFocus = false;
    float autoFocusCheckFrequency = 0.5f;
    bool findActorOverrides = false;
    bool addEventSystemIfNeeded = true;

    AbstractUIRoot* UIRoot() override { return &uiRoot; }
    AbstractDialogueUIControls* DialogueControls() override { return &dialogue; }
    // Null while qteControls_ is empty, unlike the other three accessors, which return the address
    // of a member.
    AbstractUIQTEControls* QTEControls() override { return qteControls_.get(); }
    AbstractUIAlertControls* AlertControls() override { return &alert; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Open() override;
    void OnContinue() override;
    void ShowSubtitle(const Subtitle& subtitle) override;
    void HideSubtitle(const Subtitle& subtitle) override;
    // The subtitle comes by pointer, so the signature allows a menu without one.
    void ShowResponses(const Subtitle* subtitle, const std::vector<Response>& responses, float timeout) override;
    void HideResponses() override;
    void ShowAlert(const std::string& message, float duration) override;
    void HideAlert() override { AbstractDialogueUI::HideAlert(); }
    void Update() override;

    OverrideUnityUIDialogueControls* FindActorOverrides(engine::Transform* actor);
    void OnSceneLoaded();
    std::size_t queuedAlertCount() const { return alertQueue_.size(); }

protected:
    void ShowNextQueuedAlert();
    void ShowAlertNow(const std::string& message, float duration);
    void SetShowingSubtitleFlag(const Subtitle* subtitle, bool value);
    void ClearSelection();
    void AutoFocusSubtitle(const Subtitle& subtitle);
    void AutoFocusResponses();
    // The response message of a button's click.
    void OnClickResponse(Response response) { OnClick(&response); }

private:
    std::unique_ptr<UnityUIQTEControls> qteControls_;
    float nextAutoFocusCheckTime_ = 0.0f;
    engine::Ref<engine::GameObject> lastSelection_;
    std::deque<QueuedUIAlert> alertQueue_;
    // Shared pointers keep the saved control sets alive while this object holds them, whoever else
    // lets go of them.
    std::shared_ptr<UnityUISubtitleControls> savedNPCSubtitle_;
    std::shared_ptr<UnityUISubtitleControls> savedPCSubtitle_;
    std::shared_ptr<UnityUIResponseMenuControls> savedResponseMenu_;
    // The saved menu's own reminder: an override's reminder is swapped into that menu.
    std::shared_ptr<UnityUISubtitleControls> savedSubtitleReminder_;
    std::map<int, engine::Ref<OverrideUnityUIDialogueControls>> overrideCache_;  // by the actor's instance id
    int sceneLoadedSubscription_ = 0;
    bool showingNPCSubtitle_ = false;
    bool showingPCSubtitle_ = false;
    bool showingResponses_ = false;
};

// Delivers conversation lines as barks over the speakers' heads.
class UnityUIBarkSubtitleDialogueUI : public UnityUIDialogueUI {
public:
    // Replaces only the showing of a subtitle; hiding, responses and alerts are inherited
    // unchanged.
    void ShowSubtitle(const Subtitle& subtitle) override;
};

}  // namespace dialogue
