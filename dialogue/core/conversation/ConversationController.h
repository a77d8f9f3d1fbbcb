#pragma once
// Drives one running conversation between its model and its view: shows the first state, moves
// on when a line finishes or a response is chosen, follows NPC lines and single PC answers
// without a menu, switches the conversation overrides when a link leads into another
// conversation, and closes once.

#include <cstdint>
#include <memory>
#include <vector>

#include "dialogue/core/conversation/ConversationModel.h"
#include "dialogue/core/conversation/ConversationView.h"
#include "engine/core/Ref.h"
#include "engine/reflection/Delegate.h"

namespace dialogue {

// Made by the dialogue manager as a shared object: while one of its own steps runs it holds
// itself, so a script or handler that stops the conversation frees it only once the step is over.
class ConversationController : public std::enable_shared_from_this<ConversationController> {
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
    // Puts this conversation's own override record on the shared display settings, where the
    // view and the user interfaces read it.
    void UseOwnOverrideSettings();

    // Each run of a conversation has its own number (from 1), so that what a run took from the
    // scene can go back when it ends, whoever still hears its messages.
    std::uint64_t RunNumber() const { return runNumber_; }
    // The run whose start or end is being told to its participants; 0 at any other time.
    static std::uint64_t AnnouncedRun() { return announcedRun_; }
    // Until it closes (a start handler may close it before others hear the start).
    static bool IsRunOpen(std::uint64_t run);
    // Marks the messages sent while it lives as the run's own.
    class Announcement {
    public:
        explicit Announcement(const ConversationController& run) : previous_(announcedRun_) {
            announcedRun_ = run.runNumber_;
        }
        Announcement(const Announcement&) = delete;
        Announcement& operator=(const Announcement&) = delete;
        ~Announcement() { announcedRun_ = previous_; }

    private:
        std::uint64_t previous_;
    };
    // Called with the number of every run that closes, once its end has been told; a hook is
    // kept once however often it is added.
    using ClosedHook = void (*)(std::uint64_t run);
    static void AddClosedHook(ClosedHook hook);

    // Conversation-level messages (to the participants and the Dialogue Manager).
    static constexpr std::string_view ConversationStartMessage = "OnConversationStart";
    static constexpr std::string_view ConversationEndMessage = "OnConversationEnd";
    static constexpr std::string_view LinkedConversationMessage = "OnLinkedConversationStart";
    static constexpr std::string_view EndedInfo = " Conversation ended.";

private:
    void ApplyOverrideSettings(const ConversationState* state);
    void SetCurrentState(const std::shared_ptr<ConversationState>& state);
    // Builds the next state; none once the conversation was stopped while it was built.
    std::shared_ptr<ConversationState> NextState(DialogueEntry* entry);
    // The first response the player could choose, or a random one of those; none without any.
    const Response* ChoosableResponse(bool random) const;

    static std::vector<ClosedHook>& ClosedHooks();
    static std::vector<std::uint64_t>& OpenRuns();
    void CloseRun();
    void RunClosedHooks() const;

    const std::uint64_t runNumber_ = ++runCount_;
    std::unique_ptr<ConversationModel> model_;
    engine::Ref<ConversationView> view_;
    std::shared_ptr<ConversationState> state_;
    bool alwaysForceResponseMenu_ = true;
    int currentConversationID_ = -1;
    // This conversation's override record (not owned); the shared settings hold the one of the
    // conversation that acted last.
    const ConversationOverrideDisplaySettings* overrideSettings_ = nullptr;
    EndConversationCallback endConversationCallback_;
    bool isActive_ = true;
    // The view's events reach this controller through a weak handle, so a handler never
    // follows a controller that is gone.
    std::shared_ptr<ConversationController*> self_;
    ConversationView::FinishedSubtitleHandler finishedHandler_;
    ConversationView::SelectedResponseEventHandler selectedHandler_;
    static inline std::uint64_t runCount_ = 0;
    static inline std::uint64_t announcedRun_ = 0;
};

}  // namespace dialogue
