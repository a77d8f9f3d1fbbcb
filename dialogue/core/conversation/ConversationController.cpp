#include "dialogue/core/conversation/ConversationController.h"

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
    model_->InformParticipants(ConversationStartMessage, false);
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
    currentConversationID_ = ConversationModel::GetConversationID(model_->FirstState().get());
    ApplyOverrideSettings(model_->FirstState().get());
    GotoState(model_->FirstState());
}

ConversationController::~ConversationController() {
    if (view_) {
        view_->FinishedSubtitle -= finishedHandler_;
        view_->SelectedResponse -= selectedHandler_;
    }
}

void ConversationController::ApplyOverrideSettings(const ConversationState* state) {
    if (view_ && view_->GetDisplaySettings())
        view_->GetDisplaySettings()->conversationOverrideSettings = model_->GetConversationOverrideSettings(state);
}

void ConversationController::SetCurrentState(const std::shared_ptr<ConversationState>& state) {
    if (DialogueManagerController* manager = DialogueManager::Instance()) manager->currentConversationState = state;
}

void ConversationController::GotoState(std::shared_ptr<ConversationState> state) {
    state_ = state;
    SetCurrentState(state);
    if (!state) return Close();
    const int id = ConversationModel::GetConversationID(state.get());
    if (id != currentConversationID_) {
        currentConversationID_ = id;
        model_->InformParticipants(LinkedConversationMessage, true);
        ApplyOverrideSettings(state.get());
    }
    if (!view_) return Close();
    if (state->IsGroup()) return view_->PassGroupState();
    const bool autoNext = state->HasPCAutoResponse();
    bool menuNext = state->HasPCResponses() && !state->HasNPCResponse();
    if (autoNext) menuNext = menuNext && view_->GetDisplaySettings()->GetAlwaysForceResponseMenu();
    view_->StartSubtitle(&state->subtitle, menuNext, autoNext);
}

void ConversationController::OnFinishedSubtitle(engine::Object*) {
    const std::shared_ptr<ConversationState> state = state_;
    if (!state || !isActive_) return;
    if (state->HasNPCResponse()) return GotoState(model_->GetState(state->FirstNPCResponse()->destinationEntry));
    if (!state->HasPCResponses()) return Close();
    if (!state->HasPCAutoResponse()) return view_->StartResponses(state->subtitle, state->pcResponses);
    // The override-aware setting, as the menu-next flag reads it.
    const bool force = view_->GetDisplaySettings() ? view_->GetDisplaySettings()->GetAlwaysForceResponseMenu()
                                                   : alwaysForceResponseMenu_;
    const Response* only = state->PCAutoResponse();
    if (force && !(only->destinationEntry && only->destinationEntry->isGroup))
        return view_->StartResponses(state->subtitle, state->pcResponses);
    GotoState(model_->GetState(only->destinationEntry));
}

void ConversationController::OnSelectedResponse(engine::Object*, const SelectedResponseEventArgs& args) {
    if (!isActive_) return;
    GotoState(model_->GetState(args.DestinationEntry()));
}

void ConversationController::GotoFirstResponse() {
    if (state_ && state_->HasPCResponses() && view_) view_->SelectResponse(SelectedResponseEventArgs(&state_->pcResponses[0]));
}

void ConversationController::GotoRandomResponse() {
    if (!state_ || !state_->HasPCResponses() || !view_) return;
    const int index = engine::Random::Range(0, static_cast<int>(state_->pcResponses.size()));
    view_->SelectResponse(SelectedResponseEventArgs(&state_->pcResponses[static_cast<std::size_t>(index)]));
}

void ConversationController::UpdateResponses() {
    if (!state_) return;
    model_->UpdateResponses(*state_);
    OnFinishedSubtitle(nullptr);
}

void ConversationController::SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* texture) {
    model_->SetActorPortraitTexture(actorName, texture);
    ConversationView::SetActorPortraitTexture(actorName, texture);
}

void ConversationController::Close() {
    if (!isActive_) return;
    isActive_ = false;
    if (DialogueDebug::LogInfo()) engine::Debug::Log(std::string(LogPrefix) + std::string(EndedInfo));
    if (view_) {
        if (view_->GetDisplaySettings()) view_->GetDisplaySettings()->conversationOverrideSettings = nullptr;
        view_->FinishedSubtitle -= finishedHandler_;
        view_->SelectedResponse -= selectedHandler_;
        view_->Close();
    }
    model_->InformParticipants(ConversationEndMessage, true);
    // The callback may drop this controller: nothing of it is touched afterwards.
    DialogueManagerController* manager = DialogueManager::Instance();
    const EndConversationCallback callback = endConversationCallback_;
    if (callback) callback(*this);
    if (manager) manager->currentConversationState = nullptr;
}

}  // namespace dialogue
