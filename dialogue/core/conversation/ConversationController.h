#pragma once
// Drives one running conversation between its model and its view: shows the first state, moves
// on when a line finishes or a response is chosen, follows NPC lines and single PC answers
// without a menu, switches the conversation overrides when a link leads into another
// conversation, and closes once.

#include <memory>

#include "dialogue/core/conversation/ConversationModel.h"
#include "dialogue/core/conversation/ConversationView.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Delegate.h"

namespace dialogue {

class ConversationController {
public:
    using EndConversationCallback = std::function<void(ConversationController&)>;

    // Starts the conversation at once (a model without a first state closes it again).
    ConversationController(std::unique_ptr<ConversationModel> model, ConversationView* view,
                           bool alwaysForceResponseMenu, EndConversationCallback endConversation);
    ConversationController(const ConversationController&) = delete;
    ConversationController& operator=(const ConversationController&) = delete;
    ~ConversationController();

    bool IsActive() const { return isActive_; }
    void setIsActive(bool value) { isActive_ = value; }
    ConversationModel* GetConversationModel() const { return model_.get(); }
    ConversationView* GetConversationView() const { return view_.get(); }
    const CharacterInfo* ActorInfo() const { return model_ ? model_->ActorInfo() : nullptr; }
    const CharacterInfo* ConversantInfo() const { return model_ ? model_->ConversantInfo() : nullptr; }
    const EntryValidityCallback& IsDialogueEntryValid() const { return model_->IsDialogueEntryValid(); }
    void setIsDialogueEntryValid(EntryValidityCallback callback) { model_->setIsDialogueEntryValid(std::move(callback)); }
    const std::shared_ptr<ConversationState>& CurrentState() const { return state_; }

    void GotoState(std::shared_ptr<ConversationState> state);
    void OnFinishedSubtitle(engine::Object* sender);
    void OnSelectedResponse(engine::Object* sender, const SelectedResponseEventArgs& args);
    void GotoFirstResponse();
    void GotoRandomResponse();
    void UpdateResponses();
    void SetActorPortraitTexture(const std::string& actorName, engine::Texture2D* texture);
    void Close();

    // Conversation-level messages (to the participants and the Dialogue Manager).
    static constexpr std::string_view ConversationStartMessage = "OnConversationStart";
    static constexpr std::string_view ConversationEndMessage = "OnConversationEnd";
    static constexpr std::string_view LinkedConversationMessage = "OnLinkedConversationStart";
    static constexpr std::string_view EndedInfo = " Conversation ended.";

private:
    void ApplyOverrideSettings(const ConversationState* state);
    void SetCurrentState(const std::shared_ptr<ConversationState>& state);

    std::unique_ptr<ConversationModel> model_;
    engine::Ref<ConversationView> view_;
    std::shared_ptr<ConversationState> state_;
    bool alwaysForceResponseMenu_ = true;
    int currentConversationID_ = -1;
    EndConversationCallback endConversationCallback_;
    bool isActive_ = true;
    // The view's events reach this controller through a weak handle, so a handler never
    // follows a controller that is gone.
    std::shared_ptr<ConversationController*> self_;
    ConversationView::FinishedSubtitleHandler finishedHandler_;
    ConversationView::SelectedResponseEventHandler selectedHandler_;
};

}  // namespace dialogue
