/*
 * Presents one conversation's lines and response menus on a user interface that several
 * conversations may share. StartSubtitle announces a line, shows it, sets its continue rule and
 * starts its sequence; the end of that sequence or a continue leads to FinishSubtitle, which
 * raises FinishedSubtitle. StartResponses shows a menu, and a choice or cancel goes through
 * SelectResponse, which raises SelectedResponse. Each show of a line or menu takes the next number
 * from the static showCount_, and views compare these numbers to tell whose line or menu a shared
 * UI holds. Initialize must come first; Close detaches the view and destroys it.
 */
#include "dialogue/core/conversation/ConversationView.h"

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/core/tools/Tools.h"
#include "dialogue/core/ui/AbstractDialogueUI.h"
#include "dialogue/sequencer/Sequencer.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/StringFormat.h"

namespace dialogue {

namespace {

// The search resumes after the inserted text, so a replacement that contains the keyword is not
// expanded again. The keyword must not be empty, since an empty one is found at every position.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// Continue messages reach the view by name. The first carries the UI that sent it and is filtered
// by it; the other two continue any view that receives them.
void ConversationView::Describe(engine::reflection::ClassBuilder<ConversationView, engine::MonoBehaviour>& c) {
    c.method(ContinueMessage, &ConversationView::OnConversationContinue);
    c.method(ForceContinueMessage, &ConversationView::OnContinueAll);
    c.method(ForceContinueMessage2, &ConversationView::OnConversationForceContinue);
}

// The UI is held as a component reference, so the interface is recovered by a cast at each call.
// The result can be null, and callers test it.
IDialogueUserInterface* ConversationView::UI() const { return dynamic_cast<IDialogueUserInterface*>(ui_.get()); }

Sequencer* ConversationView::GetSequencer() const { return sequencer_.get(); }

void ConversationView::Initialize(IDialogueUserInterface* ui, Sequencer* sequencer,
                                  std::shared_ptr<DisplaySettings> settings, LineSpokenCallback lineSpoken) {
    ui_ = dynamic_cast<engine::Component*>(ui);
    sequencer_ = sequencer;
    displaySettings_ = std::move(settings);
    lineSpokenCallback_ = std::move(lineSpoken);
    if (ui) {
        ui->Open();
        // Opening can clear a menu that another conversation has on this UI. The mark lets that
        // conversation's own Update show it again.
        MarkMenusOfOthersTakenOff();
        ui->AddSelectedResponseHandler(SelectedResponseHandler::Method(this, &ConversationView::OnUISelectedResponse));
    }
    if (sequencer) {
        sequencer->Open();
        sequencer->AddSequenceFinishedHandler(Sequencer::FinishedHandler::Method(this, &ConversationView::OnSequenceFinished));
    }
}

// A closed view no longer counts as a sharer, so the conversations left on the UI decide among
// themselves as soon as closed_ is set.
bool ConversationView::SharesUIWith(const ConversationView& other) const {
    return &other != this && !other.closed_ && other.ui_.get() == ui_.get();
}

// Simultaneous conversations may share one user interface: it closes with the last of them.
bool ConversationView::UIUsedByAnother() const {
    for (ConversationView* other : engine::Object::FindObjectsOfType<ConversationView>())
        if (SharesUIWith(*other)) return true;
    return false;
}

// Among the menus up on one UI, the highest show number owns it: with menus shown at 7 and 9, only
// the one at 9 does. A menu owed back owns nothing until Update clears that flag.
bool ConversationView::OwnsMenu() const {
    if (!menuUp_ || menuOwedBack_) return false;
    for (ConversationView* other : engine::Object::FindObjectsOfType<ConversationView>())
        if (SharesUIWith(*other) && other->menuUp_ && other->menuShownAt_ > menuShownAt_) return false;
    return true;
}

// Ownership only says that this menu is the newest. It can still be off the UI, because another
// conversation's line or open removed it after it was shown.
bool ConversationView::MenuOnScreen() const { return OwnsMenu() && !menuTakenOff_; }

// Claims are compared field by field in the order they are declared, and the greatest wins. The
// end time is negated for that: ends at 12 and 15 become -12 and -15, so the earlier end is the
// greater. A timeout of 0 or less never counts as run out, and negatedEnd then stays 0.
std::optional<ConversationView::TimeoutClaim> ConversationView::MenuTimeoutClaim() const {
    if (closed_ || !menuUp_ || menuTimeoutTaken_) return std::nullopt;
    TimeoutClaim claim;
    claim.onScreen = MenuOnScreen();
    claim.runOut = claim.onScreen && menuTimeout_ > 0.0f && DialogueTime::Time() >= menuCountdownEnd_;
    if (claim.runOut) claim.negatedEnd = -menuCountdownEnd_;
    claim.shownAt = menuShownAt_;
    return claim;
}

// Looks only at other views, so the caller's own menu is never the answer. Gives null when no
// other menu is up on this UI.
ConversationView* ConversationView::NewestWaitingMenu() const {
    ConversationView* newest = nullptr;
    for (ConversationView* other : engine::Object::FindObjectsOfType<ConversationView>())
        if (SharesUIWith(*other) && other->menuUp_ && (!newest || other->menuShownAt_ > newest->menuShownAt_))
            newest = other;
    return newest;
}

// Only sets a flag: the menus still count as up and unanswered, and keep their show numbers.
void ConversationView::MarkMenusOfOthersTakenOff() {
    for (ConversationView* other : engine::Object::FindObjectsOfType<ConversationView>())
        if (SharesUIWith(*other) && other->menuUp_) other->menuTakenOff_ = true;
}

bool ConversationView::OtherLineUp() const {
    for (ConversationView* other : engine::Object::FindObjectsOfType<ConversationView>())
        if (SharesUIWith(*other) && other->lineUp_) return true;
    return false;
}

// Takes this conversation's menu off the UI; on a shared UI only while it is the one shown, and
// the menu it covered comes back to its conversation.
void ConversationView::TakeOffMenu() {
    IDialogueUserInterface* ui = UI();
    // Must be read before the flags are cleared, because OwnsMenu is false once menuUp_ is.
    const bool shown = OwnsMenu();
    menuUp_ = menuOwedBack_ = menuTakenOff_ = false;
    if (!ui) return;
    const bool shared = UIUsedByAnother();
    // This menu was covered, so the UI holds another conversation's menu, which HideResponses
    // would remove.
    if (shared && !shown) return;
    ui->HideResponses();
    if (ConversationView* covered = shared ? NewestWaitingMenu() : nullptr) covered->menuOwedBack_ = true;
}

// lineUp_ is cleared even without a UI, so that other views waiting in OtherLineUp can bring their
// menus back. The NPC and PC panels are judged separately, since another conversation may have
// taken over just one of them.
void ConversationView::TakeOffOwnLines() {
    lineUp_ = false;
    IDialogueUserInterface* ui = UI();
    if (!ui) return;
    if (lastNPCSubtitle_ && !PanelTakenOver(false)) ui->HideSubtitle(*lastNPCSubtitle_);
    if (lastPCSubtitle_ && !PanelTakenOver(true)) ui->HideSubtitle(*lastPCSubtitle_);
}

// Slot 0 is the NPC panel and slot 1 is for every other speaker type; PanelTakenOver reads the
// slots the same way. Numbers start at 1, so 0 means that nothing was shown there yet.
void ConversationView::MarkShown(const Subtitle& subtitle) {
    shownAt_[subtitle.speakerInfo.characterType == CharacterType::NPC ? 0 : 1] = ++showCount_;
    lineUp_ = true;
    MarkMenusOfOthersTakenOff();
}

// Simultaneous conversations on one user interface share its subtitle panels: a line is taken off
// a panel only while no other conversation has shown a line there since.
bool ConversationView::PanelTakenOver(bool pc) const {
    const std::uint64_t mine = shownAt_[pc ? 1 : 0];
    if (mine == showCount_) return false;  // nothing shown anywhere since
    // Only the same panel counts. If this view's NPC line has number 4 and another view's PC line
    // has 5, the NPC panel is still this view's; an NPC line numbered 5 would have taken it over.
    for (ConversationView* other : engine::Object::FindObjectsOfType<ConversationView>())
        if (other != this && !other->closed_ && other->ui_.get() == ui_.get() && other->shownAt_[pc ? 1 : 0] > mine)
            return true;
    return false;
}

void ConversationView::Close() {
    // Set before anything else, so that other views stop counting this one and code that runs
    // inside the calls below can see that the conversation is over.
    closed_ = true;
    if (IDialogueUserInterface* ui = UI()) {
        ui->RemoveSelectedResponseHandler(SelectedResponseHandler::Method(this, &ConversationView::OnUISelectedResponse));
        if (!UIUsedByAnother()) {
            ui->Close();
        } else {
            // The other conversations keep what they show: only this one's lines and menu go.
            TakeOffOwnLines();
            TakeOffMenu();
        }
    }
    if (Sequencer* s = GetSequencer()) {
        // Removed before the sequencer closes, so that an end reported while it closes does not
        // finish a line on this view.
        s->RemoveSequenceFinishedHandler(Sequencer::FinishedHandler::Method(this, &ConversationView::OnSequenceFinished));
        s->Close();
    }
    engine::Object::Destroy(this);
}

// Without a subtitle or settings nothing is shown, nor is a line whose speaker is neither NPC nor
// PC. The skip after a menu affects just the first line that follows it, because StartSubtitle
// clears responseMenuShown_ at its end.
bool ConversationView::ShouldShowSubtitle(const Subtitle* subtitle) const {
    if (!subtitle || !displaySettings_ || !displaySettings_->subtitleSettings) return false;
    switch (subtitle->speakerInfo.characterType) {
        case CharacterType::NPC: return displaySettings_->GetShowNPCSubtitlesDuringLine();
        case CharacterType::PC:
            return displaySettings_->GetShowPCSubtitlesDuringLine() &&
                   !(responseMenuShown_ && displaySettings_->GetSkipPCSubtitleAfterResponseMenu());
    }
    return false;
}

// The wait flag holds a finished line until a continue comes; the button flag only decides whether
// the button is shown. From mode 3 on, odd modes always show the button and even modes show it
// only when the line waits. For an NPC line followed by a menu, mode 9 gives a button without a
// wait and mode 10 gives neither. Modes outside 1 to 12 give neither for any line.
void ConversationView::ApplyContinueRules(const Subtitle& subtitle, bool menuNext, bool autoNext, bool setButton) {
    const bool pc = subtitle.speakerInfo.characterType == CharacterType::PC;
    const int mode = displaySettings_ && displaySettings_->subtitleSettings ? displaySettings_->GetContinueButtonMode() : 0;
    bool wait = false, button = false;
    switch (mode) {
        case 1: wait = button = true; break;
        case 2: button = true; break;
        case 3: wait = !menuNext; button = true; break;
        case 4: wait = button = !menuNext; break;
        case 5: wait = !menuNext && !autoNext; button = true; break;
        case 6: wait = button = !menuNext && !autoNext; break;
        case 7: wait = !pc; button = true; break;
        case 8: wait = button = !pc; break;
        case 9: wait = !pc && !menuNext; button = true; break;
        case 10: wait = button = !pc && !menuNext; break;
        case 11: wait = !pc && !menuNext && !autoNext; button = true; break;
        case 12: wait = button = !pc && !menuNext && !autoNext; break;
        default: break;
    }
    waitForContinue_ = wait;
    if (subtitle.formattedText.text.empty() && subtitle.dialogueEntry && subtitle.dialogueEntry->id == 0)
        waitForContinue_ = false;  // a blank start line never waits
    // With setButton false only the wait changes. A UI that is not an AbstractDialogueUI has no
    // button to set here, but its lines still wait.
    if (auto* abstract = setButton ? dynamic_cast<AbstractDialogueUI*>(UI()) : nullptr) {
        if (button)
            abstract->ShowContinueButton(subtitle);
        else
            abstract->HideContinueButton(subtitle);
    }
}

// Applies the current mode to the last shown line, using the menuNext and autoNext it was started
// with. Before a first line has been shown there is nothing to apply it to.
void ConversationView::ReapplyContinueButton() {
    if (closed_ || !lastShownSubtitle_) return;  // a closed conversation's lines are off the UI
    // On a shared UI the panel may show another conversation's line by now: the line still waits
    // by the new mode, but the button there is not this conversation's to set.
    const bool pc = lastShownSubtitle_->speakerInfo.characterType != CharacterType::NPC;
    ApplyContinueRules(*lastShownSubtitle_, lastShownMenuNext_, lastShownAutoNext_,
                       !(UIUsedByAnother() && PanelTakenOver(pc)));
}

// Reads the settings without a test, as several methods below do, so Initialize must have been
// given them before a line starts.
float ConversationView::GetDefaultSubtitleDuration(std::string_view text) const {
    return displaySettings_->GetDefaultTextDuration(text);
}

// The number is the duration last set on the sequencer, so StartSubtitle sets it before it calls
// this. Without a sequencer the keyword becomes zero.
std::string ConversationView::ReplaceEndKeyword(std::string sequence) const {
    if (sequence.find(EndKeyword) == std::string::npos) return sequence;
    // Sequence text is read back by the parser: the number is written in the invariant form.
    const float duration = GetSequencer() ? GetSequencer()->SubtitleDuration() : 0.0f;
    ReplaceAll(sequence, EndKeyword, engine::NumberFormat::InvariantSingle(duration));
    return sequence;
}

// When PC lines are not shown during the line, the player sequence is returned as it stands, even
// empty, so no reading delay is added. Otherwise a player sequence that is not empty replaces the
// general default for PC lines. If the result is still empty, the line gets a plain delay: a
// duration of 2.5 gives Delay(2.5).
std::string ConversationView::GetDefaultSequence(const Subtitle& subtitle) const {
    const bool pc = subtitle.speakerInfo.characterType == CharacterType::PC;
    if (pc && !displaySettings_->GetShowPCSubtitlesDuringLine()) return displaySettings_->GetDefaultPlayerSequence();
    std::string sequence = displaySettings_->GetDefaultSequence();
    if (pc && !displaySettings_->GetDefaultPlayerSequence().empty()) sequence = displaySettings_->GetDefaultPlayerSequence();
    if (sequence.empty()) {
        const float duration = GetSequencer() ? GetSequencer()->SubtitleDuration() : 0.0f;
        return engine::StringFormat::FormatInvariant(EmptyDefaultSequenceFormat, engine::NumberFormat::InvariantSingle(duration));
    }
    return ReplaceEndKeyword(std::move(sequence));
}

void ConversationView::SendLineMessage(std::string_view message, const Subtitle& subtitle) const {
    const engine::reflection::Value argument(subtitle);
    engine::Transform* speaker = subtitle.speakerInfo.transform.get();
    engine::Transform* listener = subtitle.listenerInfo.transform.get();
    if (speaker) speaker->gameObject()->BroadcastMessage(message, argument, engine::SendMessageOptions::DontRequireReceiver);
    // When the speaker is also the listener, its object gets the message once.
    if (listener && listener != speaker)
        listener->gameObject()->BroadcastMessage(message, argument, engine::SendMessageOptions::DontRequireReceiver);
    if (DialogueManagerController* manager = DialogueManager::Instance())
        manager->gameObject()->BroadcastMessage(message, argument, engine::SendMessageOptions::DontRequireReceiver);
}

// The order matters: the start message goes out before the line is shown, and the sequencer gets
// its values before the sequence text is built. A null subtitle starts no line and only tries to
// finish the current one.
void ConversationView::StartSubtitle(const Subtitle* subtitle, bool menuNext, bool autoNext) {
    if (subtitle) {
        if (DialogueDebug::LogInfo())
            engine::Debug::Log(std::string(LogPrefix) + " " + Tools::GetObjectName(subtitle->speakerInfo.transform.get()) +
                               " says '" + subtitle->formattedText.text + "'");
        SendLineMessage(LineStartMessage, *subtitle);
        if (closed_) return;  // a handler stopped the conversation: the line ends unshown
        if (ShouldShowSubtitle(subtitle)) {
            if (IDialogueUserInterface* ui = UI()) ui->ShowSubtitle(*subtitle);
            MarkShown(*subtitle);
            lastShownSubtitle_ = *subtitle;
            lastShownMenuNext_ = menuNext;
            lastShownAutoNext_ = autoNext;
            ApplyContinueRules(*subtitle, menuNext, autoNext);
        } else {
            // An unshown line gives the player nothing to continue from, so it ends with its
            // sequence.
            waitForContinue_ = false;
        }
        // A copy, because its sequence text is expanded below while the caller's subtitle stays as
        // it was. The last-line fields and the callback get the expanded copy.
        Subtitle line = *subtitle;
        if (Sequencer* s = GetSequencer()) {
            s->SetParticipants(line.speakerInfo.transform.get(), line.listenerInfo.transform.get());
            s->SetEntrytag(line.entrytag.value_or(""));
            // Must precede GetDefaultSequence and ReplaceEndKeyword, which read this duration back
            // from the sequencer.
            s->SetSubtitleDuration(GetDefaultSubtitleDuration(line.formattedText.text));
        }
        if (!line.sequence.empty() && line.sequence.find(DefaultSequenceKeyword) != std::string::npos)
            ReplaceAll(line.sequence, DefaultSequenceKeyword, GetDefaultSequence(line));
        const std::string sequence = line.sequence.empty() ? GetDefaultSequence(line) : ReplaceEndKeyword(line.sequence);
        const bool isPC = line.speakerInfo.characterType != CharacterType::NPC;
        // Stored before the sequence plays, because one that finishes at once runs FinishSubtitle,
        // which reads these fields.
        if (isPC)
            lastPCSubtitle_ = line;
        else
            lastNPCSubtitle_ = line;
        lastSubtitle_ = line;
        lastSubtitleIsPC_ = isPC;
        if (Sequencer* s = GetSequencer()) {
            // A sequence that plays nothing gives way to the default, so the line stays readable.
            s->SetFallbackSequence(GetDefaultSequence(line));
            s->PlaySequenceInform(sequence, displaySettings_->subtitleSettings->informSequenceStartAndEnd, false);
        }
        if (lineSpokenCallback_) lineSpokenCallback_(line);
    } else {
        FinishSubtitle();
    }
    const InputTrigger cancel = displaySettings_ && displaySettings_->inputSettings ? displaySettings_->inputSettings->cancel
                                                                                  : InputTrigger();
    // The trigger is captured by value, so a change of the setting takes effect from the next line
    // or menu. While a line is up, cancel ends just that line.
    cancelTest_ = [cancel] { return cancel.IsDown(); };
    cancelAction_ = &ConversationView::CancelLine;
    // Cleared last, since ShouldShowSubtitle reads it for this line above.
    responseMenuShown_ = false;
}

// Does nothing while a continue is awaited, so the end of a sequence leaves a waiting line up.
// Otherwise the sequence stops and the lines come off before participants and the controller hear
// of the end.
void ConversationView::FinishSubtitle() {
    if (waitForContinue_) return;
    if (Sequencer* s = GetSequencer()) s->Stop();
    TakeOffOwnLines();
    if (lastShownSubtitle_ && lastSubtitle_) SendLineMessage(LineEndMessage, *lastSubtitle_);
    // The copy keeps the call intact when a handler changes FinishedSubtitle while it runs.
    const FinishedSubtitleHandler handlers = FinishedSubtitle;
    if (handlers) handlers(this);
}

void ConversationView::OnSequenceFinished() { FinishSubtitle(); }

bool ConversationView::NPCReminderApplies() const {
    return displaySettings_->GetShowNPCSubtitlesWithResponses() && lastNPCSubtitle_ &&
           lastNPCSubtitle_->speakerInfo.characterType == CharacterType::NPC;
}

// Needs the NPC reminder setting as well as its own, and applies only when the PC spoke the very
// last line.
bool ConversationView::PCReminderApplies() const {
    return displaySettings_->GetShowNPCSubtitlesWithResponses() && displaySettings_->subtitleSettings->allowPCSubtitleReminders &&
           lastPCSubtitle_ && lastSubtitleIsPC_ && lastPCSubtitle_->speakerInfo.characterType == CharacterType::PC;
}

void ConversationView::PassGroupState() {
    if (NPCReminderApplies())
        if (IDialogueUserInterface* ui = UI()) {
            ui->ShowSubtitle(*lastNPCSubtitle_);
            // The new number makes the panel this view's again, so FinishSubtitle can take the
            // line off even if another conversation had used the panel.
            MarkShown(*lastNPCSubtitle_);
        }
    FinishSubtitle();
}

// The menu's sequence and the message to the manager come before the menu itself. A UI is needed
// for the menu to count as up, but the cancel is switched to the whole conversation either way.
void ConversationView::StartResponses(const Subtitle& subtitle, const std::vector<Response>& responses) {
    PlayResponseMenuSequence(subtitle.responseMenuSequence);
    // A PC line that was spoken last is preferred as the reminder, then the last NPC line; with
    // neither, the menu has none.
    const Subtitle* reminder = PCReminderApplies() ? &*lastPCSubtitle_ : NPCReminderApplies() ? &*lastNPCSubtitle_ : nullptr;
    if (DialogueManagerController* manager = DialogueManager::Instance())
        manager->gameObject()->BroadcastMessage(ResponseMenuMessage, engine::reflection::Value(responses),
                                                engine::SendMessageOptions::DontRequireReceiver);
    if (closed_) return;  // a handler stopped the conversation: no menu
    if (IDialogueUserInterface* ui = UI()) {
        // Timeout, reminder and responses are kept in the view, because Update may have to show
        // the same menu again long after this call.
        menuTimeout_ = displaySettings_->GetResponseTimeout();
        menuReminder_ = reminder ? std::optional<Subtitle>(*reminder) : std::nullopt;
        menuResponses_ = responses;
        ShowMenuOnUI(*ui);
        menuUp_ = true;
        menuOwedBack_ = false;
    }
    const InputTrigger cancel = displaySettings_->inputSettings ? displaySettings_->inputSettings->cancelConversation
                                                                : InputTrigger();
    cancelTest_ = [cancel] { return cancel.IsDown(); };
    cancelAction_ = &ConversationView::CancelConversation;
    responseMenuShown_ = true;
}

// Each show starts the menu's countdown on the UI anew.
void ConversationView::ShowMenuOnUI(IDialogueUserInterface& ui) {
    ui.ShowResponses(menuReminder_ ? &*menuReminder_ : nullptr, menuResponses_, menuTimeout_);
    menuShownAt_ = ++showCount_;
    // A timeout of 5 shown at time 10 ends at 15; if the menu is shown again at 12, the end moves
    // to 17.
    menuCountdownEnd_ = DialogueTime::Time() + menuTimeout_;
    menuTakenOff_ = menuTimeoutTaken_ = false;
}

// The finish handler is removed before the stop, so neither the stopped sequence nor the end of
// the menu's own sequence counts as the end of a line. With no sequence to play, the handler stays
// and nothing is stopped.
void ConversationView::PlayResponseMenuSequence(std::string sequence) {
    if (sequence.empty()) sequence = displaySettings_->GetDefaultResponseMenuSequence();
    Sequencer* s = GetSequencer();
    if (sequence.empty() || !s) return;
    s->RemoveSequenceFinishedHandler(Sequencer::FinishedHandler::Method(this, &ConversationView::OnSequenceFinished));
    s->Stop();
    s->PlaySequence(sequence);
    responseMenuSequencePlaying_ = true;
}

// Puts the finish handler back, after the stop so that the stop is not reported as a finished
// line. The flag keeps it from being added twice.
void ConversationView::StopResponseMenuSequence() {
    if (!responseMenuSequencePlaying_) return;
    responseMenuSequencePlaying_ = false;
    if (Sequencer* s = GetSequencer()) {
        s->Stop();
        s->StopAllCoroutines();
        s->AddSequenceFinishedHandler(Sequencer::FinishedHandler::Method(this, &ConversationView::OnSequenceFinished));
    }
}

// The finish handler is restored and the menu taken off before the choice is reported, because a
// handler may start the next line within the call.
void ConversationView::SelectResponse(const SelectedResponseEventArgs& args) {
    StopResponseMenuSequence();
    TakeOffMenu();
    const SelectedResponseEventHandler handlers = SelectedResponse;
    if (handlers) handlers(this, args);
}

// A choice on a shared UI answers the menu shown, so only its conversation takes it. A menu owed
// back is not on the UI: the choice was another's, even when that one has closed inside it.
void ConversationView::OnUISelectedResponse(engine::Object*, const SelectedResponseEventArgs& args) {
    if (menuOwedBack_ || (UIUsedByAnother() && !OwnsMenu())) return;
    SelectResponse(args);
}

// The wait must be cleared first, or FinishSubtitle would return at once.
void ConversationView::Continue() {
    waitForContinue_ = false;
    FinishSubtitle();
}

// The message names the UI it came from, and a view on a different UI ignores it.
void ConversationView::OnConversationContinue(AbstractDialogueUI* ui) {
    if (ui && static_cast<engine::Component*>(ui) == ui_.get()) Continue();
}

void ConversationView::OnContinueAll() { Continue(); }

void ConversationView::OnConversationForceContinue() { Continue(); }

// The message carries the last NPC line even when the PC is speaking, or an empty value if there
// was none. The cancel then ends the line even where a continue was awaited.
void ConversationView::CancelLine() {
    gameObject()->BroadcastMessage(LineCancelMessage,
                                   lastNPCSubtitle_ ? engine::reflection::Value(*lastNPCSubtitle_) : engine::reflection::Value(),
                                   engine::SendMessageOptions::DontRequireReceiver);
    Continue();
}

// A cancelled menu ends like an answered one, but with a null response, which handlers of
// SelectedResponse must expect.
void ConversationView::CancelConversation() {
    gameObject()->BroadcastMessage(ConversationCancelMessage,
                                   engine::reflection::Value(GetSequencer() ? GetSequencer()->Speaker() : nullptr),
                                   engine::SendMessageOptions::DontRequireReceiver);
    SelectResponse(SelectedResponseEventArgs(nullptr));
}

void ConversationView::Update() {
    // The cancel is for what the player sees: not a menu that another conversation's line has
    // taken off or its menu covers. Asked before a menu comes back, so that the key which took
    // the newer one does not cancel this one as well.
    const bool menuOutOfSight = menuUp_ && !MenuOnScreen();
    // Only the conversation cancel is held back by a menu out of sight; a line's cancel is not.
    // The input is tested last, so a hidden menu does not even ask for it.
    if (cancelTest_ && cancelAction_ && !(cancelAction_ == &ConversationView::CancelConversation && menuOutOfSight) &&
        cancelTest_())
        (this->*cancelAction_)();
    // The cancel may have closed this view, and a closed view must not put its menu back.
    if (closed_) return;
    if (menuOwedBack_ || (menuTakenOff_ && !OtherLineUp())) {
        // Back on the UI unless another conversation has shown a menu there since.
        menuOwedBack_ = false;
        IDialogueUserInterface* ui = UI();
        // The owed flag has to be cleared before this test, as OwnsMenu is false while it is set.
        // A menu that was taken off but is not the newest keeps its flag and is tried again at
        // later Updates.
        if (ui && OwnsMenu()) ShowMenuOnUI(*ui);
    }
}

// Goes to the Dialogue Manager's current UI, which need not be the one this view was initialized
// with.
void ConversationView::SetPCPortrait(engine::Texture2D* portrait, const std::string& portraitName) {
    if (auto* abstract = dynamic_cast<AbstractDialogueUI*>(DialogueManager::DialogueUI()))
        abstract->SetPCPortrait(portrait, portraitName);
}

void ConversationView::SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* portrait) {
    if (auto* abstract = dynamic_cast<AbstractDialogueUI*>(DialogueManager::DialogueUI()))
        abstract->SetActorPortraitTexture(actorName, portrait);
}

}  // namespace dialogue
