#pragma once
// The static entry point of the dialogue engine: every member finds (or makes) the one
// DialogueManagerController and forwards to it. Once the application is quitting and no
// controller exists, members do nothing and give empty results.

#include <string>
#include <string_view>

#include "dialogue/core/manager/DialogueManagerController.h"

namespace dialogue {

class DialogueManager {
public:
    // The cached controller, else the first in the scene, else a new one on a new object.
    static DialogueManagerController* Instance();
    // Only the cache: no search and no creation.
    static bool HasInstance();

    static DatabaseManager* GetDatabaseManager();
    static DialogueDatabase* MergedDatabase();
    static std::shared_ptr<DisplaySettings> GetDisplaySettings();
    static IDialogueUserInterface* DialogueUI();
    static void setDialogueUI(IDialogueUserInterface* ui);
    static void UseDialogueUI(engine::GameObject* gameObject);
    static bool IsConversationActive();
    static bool AllowSimultaneousConversations();

    static InputButtonDownDelegate GetInputButtonDown();
    static void setGetInputButtonDown(InputButtonDownDelegate query);
    static void SetDialogueInput(bool enable);
    static bool IsDialogueInputDisabled();

    static DebugLevel GetDebugLevel();
    // Also takes effect in DialogueDebug at once.
    static void setDebugLevel(DebugLevel level);
    static bool AllowLuaExceptions();
    static void setAllowLuaExceptions(bool value);
    static void SetLanguage(std::string_view code);

    static void AddDatabase(DialogueDatabase* database);
    static void RemoveDatabase(DialogueDatabase* database);
    static void ResetDatabase(DatabaseResetMode mode);
    static void PreloadMasterDatabase();
    static void PreloadDialogueUI();

    static void ShowAlert(std::string_view message, float duration);
    static void ShowAlert(std::string_view message);
    static void CheckAlerts();
    static std::string GetLocalizedText(std::string_view text);

    static void RemoveLuaObserver(std::string_view expression, LuaWatchFrequency frequency,
                                  const LuaChangedDelegate& callback);
    static void RemoveAllObservers(LuaWatchFrequency frequency);
    static void RemoveAllObservers();

    static void RegisterAssetBundle(engine::AssetBundle* bundle);
    static void UnregisterAssetBundle(engine::AssetBundle* bundle);
    static engine::Object* LoadAsset(std::string_view name);
    static engine::Object* LoadAsset(std::string_view name, const engine::ObjectType& type);

    // The running conversation's controller, model, view and state; none while none runs.
    static ConversationController* GetConversationController();
    static ConversationModel* GetConversationModel();
    static ConversationView* GetConversationView();
    static std::shared_ptr<ConversationState> CurrentConversationState();
    static void SetActorPortraitTexture(std::string_view actorName, engine::Texture2D* portrait);
    // From a conversation's own sequencer, that conversation's line (nothing once it closes);
    // from any other, or none, the running conversation's.
    static void ReapplyContinueButton(const Sequencer* from = nullptr);
    static Sequencer* PlaySequence(std::string_view sequence, engine::Transform* speaker, engine::Transform* listener,
                                   bool informParticipants, bool destroyWhenDone, std::string_view entrytag);
    static Sequencer* PlaySequence(std::string_view sequence, engine::Transform* speaker, engine::Transform* listener,
                                   bool informParticipants = true, bool destroyWhenDone = true) {
        return PlaySequence(sequence, speaker, listener, informParticipants, destroyWhenDone, {});
    }
    // Without participants, informing nobody.
    static void PlaySequence(std::string_view sequence) { PlaySequence(sequence, nullptr, nullptr, false, true, {}); }
    // Makes the controller when there is none, then closes the sequencer.
    static void StopSequence(Sequencer* sequencer);

    static EntryValidityCallback IsDialogueEntryValid();
    static void setIsDialogueEntryValid(EntryValidityCallback callback);
    static engine::Transform* CurrentActor();
    static engine::Transform* CurrentConversant();
    static std::string LastConversationStarted();
    static int LastConversationID();

    static bool ConversationHasValidEntry(std::string_view title, engine::Transform* actor = nullptr,
                                          engine::Transform* conversant = nullptr);
    static void StartConversation(std::string_view title, engine::Transform* actor = nullptr,
                                  engine::Transform* conversant = nullptr, int initialDialogueEntryID = -1);
    static void StopConversation();
    static void UpdateResponses();

    // Without a history, a new one picking at random on every call.
    static void Bark(std::string_view conversationTitle, engine::Transform* speaker, engine::Transform* listener,
                     std::shared_ptr<BarkHistory> history);
    static void Bark(std::string_view conversationTitle, engine::Transform* speaker,
                     engine::Transform* listener = nullptr) {
        Bark(conversationTitle, speaker, listener, std::make_shared<BarkHistory>(BarkOrder::Random));
    }
    static void Bark(std::string_view conversationTitle, engine::Transform* speaker,
                     std::shared_ptr<BarkHistory> history) {
        Bark(conversationTitle, speaker, nullptr, std::move(history));
    }
    static void BarkString(std::string_view barkText, engine::Transform* speaker, engine::Transform* listener = nullptr,
                           std::string_view sequence = {});
    static float GetBarkDuration(std::string_view barkText);
    static float GetTextDuration(std::string_view text);
    static void Pause();
    static void Unpause();
    static void SetPortrait(std::string_view actorName, std::string_view portraitName);
    // Registered on the controller a frame or more later (see the controller).
    static void AddLuaObserver(std::string_view expression, LuaWatchFrequency frequency,
                               const LuaChangedDelegate& callback);

    // Broadcasts TrackerUpdateMessage under the controller's object, no receiver required.
    static void SendUpdateTracker();

    // Forgets the cached controller; part of the stand-in's reset.
    static void Reset();
};

}  // namespace dialogue
