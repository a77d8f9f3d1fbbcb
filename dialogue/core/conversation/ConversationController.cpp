/*
 * Runs a conversation as a loop between model and view. GotoState publishes a state and has the
 * view play its line; the view's finished event leads to OnFinishedSubtitle, which follows a
 * response, opens the menu or closes, and a menu choice comes back through OnSelectedResponse. A
 * null state ends the loop in Close. Scripts and message handlers can stop the conversation in the
 * middle of a step, so the steps test isActive_ again after building a state. The list of open
 * runs and the closed hooks are shared by all controllers and let other code undo what a run took
 * from the scene.
 */
#include "dialogue/core/conversation/ConversationController.h"

#include <algorithm>

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "engine/log/Debug.h"
#include "engine/math/Random.h"

namespace dialogue {

ConversationController::ConversationController(std::unique_ptr<ConversationModel> model, ConversationView* view,
                                               bool alwaysForceResponseMenu, EndConversationCallback endConversation)
    : model_(std::move(model)),
      view_(view),
      alwaysForceResponseMenu_(alwaysForceResponseMenu),
      endConversationCallback_(std::move(endConversation)),
      self_(std::make_shared<ConversationController*>(this)) {
    // Listed before the start is announced, so IsRunOpen already answers true to those who hear
    // it.
    OpenRuns().push_back(runNumber_);
    model_->ApplyParticipantVariables();
    {
        // The scope limits AnnouncedRun to this call. If a handler starts run 2 while run 1 is
        // being announced, the inner scope ends by putting 1 back.
        const Announcement announcement(*this);
        model_->InformParticipants(ConversationStartMessage, false);
    }
    // The handlers reach this controller only while it lives.
    std::weak_ptr<ConversationController*> weak = self_;
    finishedHandler_ = ConversationView::FinishedSubtitleHandler::Lambda([weak](engine::Object* sender) {
        if (auto self = weak.lock()) (*self)->OnFinishedSubtitle(sender);
    });
    selectedHandler_ = ConversationView::SelectedResponseEventHandler::Lambda(
        [weak](engine::Object* sender, const SelectedResponseEventArgs& args) {
            if (auto self = weak.lock()) (*self)->OnSelectedResponse(sender, args);
        });
    if (view_) {
        view_->FinishedSubtitle += finishedHandler_;
        view_->SelectedResponse += selectedHandler_;
    }
    // Set before the first GotoState; otherwise the first state would count as a link into another
    // conversation and send LinkedConversationMessage.
    currentConversationID_ = ConversationModel::GetConversationID(model_->FirstState().get());
    ApplyOverrideSettings(model_->FirstState().get());
    GotoState(model_->FirstState());
}

// Never freed, so that nothing destroyed late at exit reads them gone.
std::vector<ConversationController::ClosedHook>& ConversationController::ClosedHooks() {
    static auto* hooks = new std::vector<ClosedHook>();
    return *hooks;
}

std::vector<std::uint64_t>& ConversationController::OpenRuns() {
    static auto* runs = new std::vector<std::uint64_t>();
    return *runs;
}

// Run numbers start at 1, so 0, the value of AnnouncedRun outside announcements, is not open.
bool ConversationController::IsRunOpen(std::uint64_t run) {
    const std::vector<std::uint64_t>& runs = OpenRuns();
    return std::find(runs.begin(), runs.end(), run) != runs.end();
}

// Does nothing when the number is already gone, so the destructor can call it again after Close.
void ConversationController::CloseRun() {
    std::vector<std::uint64_t>& runs = OpenRuns();
    runs.erase(std::remove(runs.begin(), runs.end(), runNumber_), runs.end());
}

void ConversationController::RunClosedHooks() const {
    // Copied: a hook may add another.
    const std::vector<ClosedHook> hooks = ClosedHooks();
    for (ClosedHook hook : hooks) hook(runNumber_);
}

void ConversationController::AddClosedHook(ClosedHook hook) {
    std::vector<ClosedHook>& hooks = ClosedHooks();
    if (hook && std::find(hooks.begin(), hooks.end(), hook) == hooks.end()) hooks.push_back(hook);
}

ConversationController::~ConversationController() {
    // Dropped without a close (its manager gone without closing it): what its run took from the
    // scene still goes back, once.
    const bool open = IsRunOpen(runNumber_);
    // The question above has to come before this removal, which would make the answer false. After
    // a normal Close the number is already gone, and the hooks do not run a second time.
    CloseRun();
    if (open) RunClosedHooks();
    if (view_) {
        view_->FinishedSubtitle -= finishedHandler_;
        view_->SelectedResponse -= selectedHandler_;
    }
}

void ConversationController::ApplyOverrideSettings(const ConversationState* state) {
    overrideSettings_ = model_->GetConversationOverrideSettings(state);
    UseOwnOverrideSettings();
}

// The display settings are shared, and another conversation may have put its record there since
// this one last acted; hence the call at the start of each step.
void ConversationController::UseOwnOverrideSettings() {
    if (view_ && view_->GetDisplaySettings()) view_->GetDisplaySettings()->conversationOverrideSettings = overrideSettings_;
}

// Building a state can run scripts that stop the conversation. Null therefore means either that or
// no further state, and callers test isActive_ to tell the two apart.
std::shared_ptr<ConversationState> ConversationController::NextState(DialogueEntry* entry) {
    std::shared_ptr<ConversationState> next = model_->GetState(entry);
    return isActive_ ? next : nullptr;
}

void ConversationController::SetCurrentState(const std::shared_ptr<ConversationState>& state) {
    if (DialogueManagerController* manager = DialogueManager::Instance()) manager->currentConversationState = state;
}

void ConversationController::GotoState(std::shared_ptr<ConversationState> state) {
    if (!isActive_) return;
    UseOwnOverrideSettings();
    // Stored before anything is sent or shown, so handlers already find the new state. The local
    // pointer keeps the subtitle alive even if the view's call moves the conversation on.
    state_ = state;
    SetCurrentState(state);
    if (!state) return Close();
    const int id = ConversationModel::GetConversationID(state.get());
    // A link led into another conversation: going from id 3 to id 7 tells the participants and
    // then loads the overrides that belong to 7.
    if (id != currentConversationID_) {
        currentConversationID_ = id;
        model_->InformParticipants(LinkedConversationMessage, true);
        ApplyOverrideSettings(state.get());
    }
    if (!view_) return Close();
    if (state->IsGroup()) return view_->PassGroupState();
    // The flags tell the view what follows the line. One automatic PC answer and no NPC response
    // gives menuNext false and autoNext true, or both true when the menu is forced. An NPC
    // response makes menuNext false, since it is followed first.
    const bool autoNext = state->HasPCAutoResponse();
    bool menuNext = state->HasPCResponses() && !state->HasNPCResponse();
    if (autoNext) menuNext = menuNext && view_->GetDisplaySettings()->GetAlwaysForceResponseMenu();
    view_->StartSubtitle(&state->subtitle, menuNext, autoNext);
}

void ConversationController::OnFinishedSubtitle(engine::Object*) {
    const std::shared_ptr<ConversationController> keep = weak_from_this().lock();
    // A copy, because state_ may be replaced while the next state is built or the view is called,
    // and the responses used below belong to this one.
    const std::shared_ptr<ConversationState> state = state_;
    if (!state || !isActive_) return;
    UseOwnOverrideSettings();
    // NPC responses take precedence over PC ones, and just the first is followed.
    if (state->HasNPCResponse()) {
        std::shared_ptr<ConversationState> next = NextState(state->FirstNPCResponse()->destinationEntry);
        if (!isActive_) return;
        return GotoState(std::move(next));
    }
    if (!state->HasPCResponses()) return Close();
    if (!state->HasPCAutoResponse()) return view_->StartResponses(state->subtitle, state->pcResponses);
    // The override-aware setting, as the menu-next flag reads it.
    const bool force = view_->GetDisplaySettings() ? view_->GetDisplaySettings()->GetAlwaysForceResponseMenu()
                                                   : alwaysForceResponseMenu_;
    const Response* only = state->PCAutoResponse();
    // A forced menu still does not stop at a group entry; that one is followed directly.
    if (force && !(only->destinationEntry && only->destinationEntry->isGroup))
        return view_->StartResponses(state->subtitle, state->pcResponses);
    std::shared_ptr<ConversationState> next = NextState(only->destinationEntry);
    if (!isActive_) return;
    GotoState(std::move(next));
}

void ConversationController::OnSelectedResponse(engine::Object*, const SelectedResponseEventArgs& args) {
    const std::shared_ptr<ConversationController> keep = weak_from_this().lock();
    if (!isActive_) return;
    UseOwnOverrideSettings();
    std::shared_ptr<ConversationState> next = NextState(args.DestinationEntry());
    if (!isActive_) return;
    GotoState(std::move(next));
}

// A timeout chooses as the player could: disabled responses (shown with "include invalid
// entries") are passed over.
const Response* ConversationController::ChoosableResponse(bool random) const {
    // The result points into state_'s response list and is valid only while that state is kept.
    if (!state_) return nullptr;
    std::vector<const Response*> enabled;
    for (const Response& response : state_->pcResponses)
        if (response.enabled) enabled.push_back(&response);
    if (enabled.empty()) return nullptr;
    if (!random) return enabled.front();
    // The upper bound must be exclusive: with three enabled responses, Range(0, 3) has to yield 0,
    // 1 or 2.
    return enabled[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(enabled.size())))];
}

void ConversationController::GotoFirstResponse() {
    const Response* response = ChoosableResponse(false);
    // The choice goes through the view, like a player's, and not straight to GotoState. Without an
    // enabled response nothing happens.
    if (response && view_) view_->SelectResponse(SelectedResponseEventArgs(response));
}

void ConversationController::GotoRandomResponse() {
    const Response* response = ChoosableResponse(true);
    if (response && view_) view_->SelectResponse(SelectedResponseEventArgs(response));
}

void ConversationController::UpdateResponses() {
    const std::shared_ptr<ConversationController> keep = weak_from_this().lock();
    if (!state_ || !isActive_) return;
    model_->UpdateResponses(*state_);
    if (!isActive_) return;
    // Acts as if the line had just ended, now with the fresh responses: it may follow one, show
    // the menu again, or close when none are left. The sender is not used.
    OnFinishedSubtitle(nullptr);
}

void ConversationController::SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* texture) {
    model_->SetActorPortraitTexture(actorName, texture);
    ConversationView::SetActorPortraitTexture(actorName, texture);
}

void ConversationController::Close() {
    if (!isActive_) return;
    // Cleared first, so a Close called from a handler below returns at once. The run also leaves
    // the open list before the end is told.
    isActive_ = false;
    CloseRun();
    model_->Abandon();
    if (DialogueDebug::LogInfo()) engine::Debug::Log(std::string(LogPrefix) + std::string(EndedInfo));
    if (view_) {
        // Another conversation's record stays where it is.
        if (DisplaySettings* settings = view_->GetDisplaySettings();
            settings && settings->conversationOverrideSettings == overrideSettings_)
            settings->conversationOverrideSettings = nullptr;
        // Detached before the view closes, so that an event raised while closing does not come
        // back here.
        view_->FinishedSubtitle -= finishedHandler_;
        view_->SelectedResponse -= selectedHandler_;
        view_->Close();
    }
    {
        const Announcement announcement(*this);
        model_->InformParticipants(ConversationEndMessage, true);
    }
    RunClosedHooks();
    // The callback may drop this controller: nothing of it is touched afterwards. A handler may
    // have destroyed the manager at once.
    const engine::Ref<DialogueManagerController> managerRef(DialogueManager::Instance());
    // A copy, since the member would be destroyed in the middle of its own call if the callback
    // frees this controller.
    const EndConversationCallback callback = endConversationCallback_;
    if (callback) callback(*this);
    // A conversation still running stays the one whose state is shown.
    if (DialogueManagerController* manager = managerRef.get()) {
        // From here on this is compared as an address and not read. If the callback left another
        // active conversation in the manager, its state is published; otherwise null is.
        ConversationController* running = manager->conversationController;
        manager->currentConversationState =
            running && running != this && running->IsActive() ? running->CurrentState() : nullptr;
    }
}

}  // namespace dialogue
