#pragma once
// Presents one running conversation on the Dialogue Manager's object: shows lines and menus by
// the display settings, plays each line's sequence, waits for continues and cancels, tells the
// participants, and reports a finished line or a chosen response to the controller.

#include <cstdint>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "dialogue/core/conversation/Response.h"
#include "dialogue/core/conversation/Subtitle.h"
#include "dialogue/core/manager/DisplaySettings.h"
#include "dialogue/core/ui/IDialogueUserInterface.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/reflection/Delegate.h"

namespace dialogue {

class AbstractDialogueUI;
class Sequencer;

class ConversationView : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ConversationView, engine::MonoBehaviour>& c);

    using FinishedSubtitleHandler = engine::Delegate<void(engine::Object*)>;
    using SelectedResponseEventHandler = engine::Delegate<void(engine::Object*, const SelectedResponseEventArgs&)>;
    using LineSpokenCallback = engine::Delegate<void(const Subtitle&)>;
    using CancelTestCallback = std::function<bool()>;

    // Messages, shared with the user interfaces, the sequencer and game scripts.
    static constexpr std::string_view LineStartMessage = "OnConversationLine";
    static constexpr std::string_view LineEndMessage = "OnConversationLineEnd";
    static constexpr std::string_view LineCancelMessage = "OnConversationLineCancelled";
    static constexpr std::string_view ResponseMenuMessage = "OnConversationResponseMenu";
    static constexpr std::string_view ConversationCancelMessage = "OnConversationCancelled";
    static constexpr std::string_view ForceContinueMessage = SequencerTexts::ContinueAllMessage;
    static constexpr std::string_view ForceContinueMessage2 = "OnConversationForceContinue";
    // The default-sequence placeholder of entry sequences, and the wait for an empty default.
    static constexpr std::string_view DefaultSequenceKeyword = SequencerTexts::DefaultSequencePlaceholder;
    static constexpr std::string_view EmptyDefaultSequenceFormat = "Delay({0})";

    FinishedSubtitleHandler FinishedSubtitle;
    SelectedResponseEventHandler SelectedResponse;

    // A view is its conversation's: a copy (Instantiate of the Dialogue Manager's object) would
    // be a view without one, answering for it and keeping its UI open.
    ConversationView() = default;
    ConversationView(const ConversationView&) = delete;
    ConversationView& operator=(const ConversationView&) = delete;

    void Initialize(IDialogueUserInterface* ui, Sequencer* sequencer, std::shared_ptr<DisplaySettings> settings,
                    LineSpokenCallback lineSpoken);
    void Close();
    void StartSubtitle(const Subtitle* subtitle, bool menuNext, bool autoNext);
    void PassGroupState();
    void FinishSubtitle();
    void StartResponses(const Subtitle& subtitle, const std::vector<Response>& responses);
    void SelectResponse(const SelectedResponseEventArgs& args);
    void ReapplyContinueButton();
    void SetPCPortrait(engine::Texture2D* portrait, const std::string& portraitName);
    static void SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* portrait);

    DisplaySettings* GetDisplaySettings() const { return displaySettings_.get(); }
    const std::shared_ptr<DisplaySettings>& DisplaySettingsShared() const { return displaySettings_; }
    bool WaitForContinue() const { return waitForContinue_; }
    bool IsCancelRequested() const { return cancelTest_ ? cancelTest_() : false; }
    IDialogueUserInterface* UI() const;
    Sequencer* GetSequencer() const;
    // The default duration of a text by the settings, and the sequence a subtitle plays.
    float GetDefaultSubtitleDuration(std::string_view text) const;

    // Its response menu is shown and not yet answered (on screen or not).
    bool HasMenuUp() const { return menuUp_; }
    // Up, and neither taken off nor covered by another conversation's line or menu on its UI.
    bool MenuOnScreen() const;
    // How strongly a response timeout is for its menu: one on screen before one out of sight,
    // then one whose countdown has run out by the dialogue clock (the earliest end first), then
    // the newest shown.
    struct TimeoutClaim {
        bool onScreen = false;
        bool runOut = false;
        float negatedEnd = 0.0f;
        std::uint64_t shownAt = 0;
        auto operator<=>(const TimeoutClaim&) const = default;
    };
    // None without a menu up, or while a timeout taken for it is being answered.
    std::optional<TimeoutClaim> MenuTimeoutClaim() const;
    void TakeMenuTimeout() { menuTimeoutTaken_ = true; }

    // Engine messages.
    void Update() override;
    void OnConversationContinue(AbstractDialogueUI* ui);
    void OnContinueAll();
    void OnConversationForceContinue();

private:
    bool UIUsedByAnother() const;
    bool SharesUIWith(const ConversationView& other) const;
    // The response menu on a shared UI is the one shown last by a conversation still at it.
    bool OwnsMenu() const;
    ConversationView* NewestWaitingMenu() const;
    // Some UIs take the menu off at every line (and at Open): another conversation's line or
    // open leaves the menus waiting on this UI to be shown again.
    void MarkMenusOfOthersTakenOff();
    bool OtherLineUp() const;
    void TakeOffMenu();
    void ShowMenuOnUI(IDialogueUserInterface& ui);
    void TakeOffOwnLines();
    void MarkShown(const Subtitle& subtitle);
    bool PanelTakenOver(bool pc) const;
    bool ShouldShowSubtitle(const Subtitle* subtitle) const;
    void ApplyContinueRules(const Subtitle& subtitle, bool menuNext, bool autoNext, bool setButton = true);
    std::string GetDefaultSequence(const Subtitle& subtitle) const;
    std::string ReplaceEndKeyword(std::string sequence) const;
    void PlayResponseMenuSequence(std::string sequence);
    void StopResponseMenuSequence();
    void Continue();
    void CancelLine();
    void CancelConversation();
    void SendLineMessage(std::string_view message, const Subtitle& subtitle) const;
    void OnSequenceFinished();
    void OnUISelectedResponse(engine::Object* sender, const SelectedResponseEventArgs& args);
    bool NPCReminderApplies() const;
    bool PCReminderApplies() const;

    engine::Ref<engine::Component> ui_;
    engine::Ref<Sequencer> sequencer_;
    std::shared_ptr<DisplaySettings> displaySettings_;
    std::optional<Subtitle> lastNPCSubtitle_;
    std::optional<Subtitle> lastPCSubtitle_;
    std::optional<Subtitle> lastSubtitle_;
    bool lastSubtitleIsPC_ = false;  // lastSubtitle is lastPCSubtitle
    CancelTestCallback cancelTest_;
    void (ConversationView::*cancelAction_)() = nullptr;
    LineSpokenCallback lineSpokenCallback_;
    bool waitForContinue_ = false;
    bool responseMenuSequencePlaying_ = false;
    std::optional<Subtitle> lastShownSubtitle_;
    bool lastShownMenuNext_ = false;
    bool lastShownAutoNext_ = false;
    bool responseMenuShown_ = false;
    bool closed_ = false;
    // When this view last showed a line on the NPC and the PC panel, and its menu, in the order of
    // all shows.
    std::uint64_t shownAt_[2] = {0, 0};
    std::uint64_t menuShownAt_ = 0;
    // Its menu is up and no choice or close has taken it off; owed back: a newer menu over it
    // went, and it shows again at the next Update (not within the click that took the newer one).
    bool menuUp_ = false;
    bool menuOwedBack_ = false;
    // Taken off the UI by another conversation's line or open: shown again at an Update once no
    // other conversation has a line up there.
    bool menuTakenOff_ = false;
    bool lineUp_ = false;  // a line of this view is on the UI
    std::optional<Subtitle> menuReminder_;
    std::vector<Response> menuResponses_;
    float menuTimeout_ = 0.0f;
    float menuCountdownEnd_ = 0.0f;  // by the dialogue clock, while menuTimeout_ is above 0
    bool menuTimeoutTaken_ = false;
    static inline std::uint64_t showCount_ = 0;
};

}  // namespace dialogue
