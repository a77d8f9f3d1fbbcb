#pragma once
// The one component through which the dialogue engine runs: it owns the display settings, the
// database manager with the merged database, the dialogue UI in use, the Lua watchers, the
// asset bundle registry and the button query. Reached through the DialogueManager facade.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "dialogue/core/database/DatabaseManager.h"
#include "dialogue/core/lua/AssetBundleManager.h"
#include "dialogue/core/lua/LuaWatchers.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DisplaySettings.h"
#include "dialogue/quests/BarkHistory.h"
#include "dialogue/core/ui/ActiveConversationRecord.h"
#include "dialogue/core/ui/IDialogueUserInterface.h"
#include "dialogue/quests/InputTrigger.h"
#include "dialogue/quests/PersistentDataSettings.h"
#include "engine/core/MonoBehaviour.h"

namespace engine {
class Texture2D;
}

namespace dialogue {

class ConversationView;
class OverrideUIBase;
class Sequencer;
struct Subtitle;

class DialogueManagerController : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<DialogueManagerController, engine::MonoBehaviour>& c);

    // ---- settings ----
    engine::Ref<DialogueDatabase> initialDatabase;
    // Shared: an actor's override swaps its own object in for a conversation.
    std::shared_ptr<DisplaySettings> displaySettings = std::make_shared<DisplaySettings>();
    PersistentDataSettings persistentDataSettings;
    bool allowSimultaneousConversations = false;
    bool includeSimStatus = false;
    bool preloadAtStart = false;
    bool useDatabaseCopy = false;
    bool retainBetweenLevels = true;
    bool ensureSingleInstance = true;
    DebugLevel debugLevel = DebugLevel::Warning;
    // Steps a condition or script from a database may take before it is stopped with an error.
    std::int64_t luaStepBudget = ConversationModel::DefaultLuaStepBudget;

    // ---- run-time state ----
    std::shared_ptr<DisplaySettings> savedDisplaySettings;
    engine::Ref<engine::Component> savedDialogueUI;
    bool overrideUIInstantiated = false;
    bool hasStarted = false;
    bool allowLuaExceptions = false;
    bool warnIfActorAndConversantSame = false;
    engine::Ref<engine::Transform> currentActor;
    engine::Ref<engine::Transform> currentConversant;
    std::string lastConversationStarted;
    int lastConversationID = -1;
    LuaWatchers luaWatchers;
    AssetBundleManager assetBundleManager;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnApplicationQuit() override;
    // The conversations still running end with it, as any other end: their participants hear it.
    void OnDestroy() override;

    DatabaseManager* GetDatabaseManager() const { return databaseManager_.get(); }
    DialogueDatabase* MergedDatabase();

    // Resolved on first use (and again once the one in use is destroyed).
    IDialogueUserInterface* DialogueUI();
    // Takes only a user interface that is an engine component; anything else changes nothing.
    void setDialogueUI(IDialogueUserInterface* ui);
    void UseDialogueUI(engine::GameObject* gameObject);

    const InputButtonDownDelegate& GetInputButtonDown() const { return getInputButtonDown_; }
    void setGetInputButtonDown(InputButtonDownDelegate query) { getInputButtonDown_ = std::move(query); }
    void SetDialogueInput(bool enable);
    bool IsDialogueInputDisabled() const;
    // The two queries the controller installs.
    bool StandardGetInputButtonDown(const std::string& buttonName);
    bool DisabledGetInputButtonDown(const std::string& buttonName);

    void SetLanguage(std::string_view code);
    void AddDatabase(DialogueDatabase* database);
    void RemoveDatabase(DialogueDatabase* database);
    void ResetDatabase(DatabaseResetMode mode);
    void PreloadMasterDatabase();
    void PreloadDialogueUI();
    void Preload();
    // Pushes debugLevel into DialogueDebug when it changed.
    void CheckDebugLevel();

    void ShowAlert(std::string_view message, float duration);
    // For as long as the alert settings give the message.
    void ShowAlert(std::string_view message);
    // Shows and clears Variable['Alert'] (not during a conversation unless allowed).
    void CheckAlerts();
    std::string GetLocalizedText(std::string_view text) const;

    void RegisterAssetBundle(engine::AssetBundle* bundle) { assetBundleManager.RegisterAssetBundle(bundle); }
    void UnregisterAssetBundle(engine::AssetBundle* bundle) { assetBundleManager.UnregisterAssetBundle(bundle); }
    engine::Object* LoadAsset(std::string_view name) { return assetBundleManager.Load(name); }
    engine::Object* LoadAsset(std::string_view name, const engine::ObjectType& type) {
        return assetBundleManager.Load(name, type);
    }

    // The active conversation (the most recently started, or the first remaining), its records
    // and the state last shown.
    ConversationController* conversationController = nullptr;
    std::vector<ActiveConversationRecord> activeConversations;
    std::shared_ptr<ConversationState> currentConversationState;

    bool IsConversationActive() const;
    ConversationModel* GetConversationModel() const;
    // The running conversation's view; none while no conversation runs.
    ConversationView* GetConversationView() const;
    // Uses the portrait for the actor in the running conversation; nothing outside one.
    void SetActorPortraitTexture(std::string_view actorName, engine::Texture2D* portrait);
    // Has the running conversation's view show its line again with the current continue mode;
    // nothing outside a conversation. A conversation's own sequencer reaches only its own view,
    // and nothing once that conversation has ended: simultaneous conversations share one UI.
    void ReapplyContinueButton(const Sequencer* from = nullptr);

    // ---- conversations ----
    // Builds (and drops) a model: the start entry's script runs.
    bool ConversationHasValidEntry(std::string_view title, engine::Transform* actor, engine::Transform* conversant);
    // Missing participants come from the conversation's actor and conversant fields.
    void StartConversation(std::string_view title, engine::Transform* actor, engine::Transform* conversant,
                           int initialDialogueEntryID = -1);
    // Closes the active conversation; the oldest one still running becomes the active one.
    void StopConversation();
    void UpdateResponses();
    // Handed to every conversation's view and controller.
    void OnDialogueEntrySpoken(const Subtitle& subtitle);
    void OnConversationEnd(ConversationController& controller);
    // Handler of ConversationTimeoutMessage: the conversation whose response menu ran out takes
    // the timeout action; with no menu up, the active conversation does.
    void OnConversationTimeout();
    // The scene object of the actor the conversation's field names; none when there is none.
    static engine::Transform* FindActorTransformFromConversation(std::string_view title, std::string_view fieldTitle);
    const EntryValidityCallback& IsDialogueEntryValid() const { return isDialogueEntryValid_; }
    // Also reaches the running conversation.
    void setIsDialogueEntryValid(EntryValidityCallback callback);

    // ---- barks, pause, portraits, observers ----
    void Bark(std::string_view conversationTitle, engine::Transform* speaker, engine::Transform* listener,
              std::shared_ptr<BarkHistory> history);
    void BarkString(std::string_view barkText, engine::Transform* speaker, engine::Transform* listener,
                    std::string_view sequence);
    float GetBarkDuration(std::string_view barkText) const;
    // A text's default display time (`DisplaySettings::GetDefaultTextDuration`), as a line's.
    float GetTextDuration(std::string_view text) const;
    void Pause();
    void Unpause();
    // Keeps the choice in the actor's Lua field, and shows it in a running conversation.
    void SetPortrait(std::string_view actorName, std::string_view portraitName);
    // Registered once Start has run (waiting at most 10 frames for it), a frame later.
    void AddLuaObserver(std::string_view expression, LuaWatchFrequency frequency, const LuaChangedDelegate& callback);

    // A new sequencer on this object with the camera settings.
    Sequencer* CreateSequencer();
    Sequencer* PlaySequence(std::string_view sequence, engine::Transform* speaker, engine::Transform* listener,
                            bool informParticipants, bool destroyWhenDone, std::string_view entrytag);
    void StopSequence(Sequencer* sequencer);

    // Once quitting began, the facade makes no controller.
    static inline bool isQuitting = false;
    // Back to the start state; part of the stand-in's reset.
    static void Reset();

    // The Lua statement that empties Variable['Alert'] (shared with the sequencer's alert command).
    static constexpr std::string_view ClearAlertStatement = "Variable['Alert'] = ''";
    static constexpr std::string_view AlertVariable = "Alert";

    // Log texts; placeholders {0} the log prefix, then the values named.
    static constexpr std::string_view NoDatabaseWarning = "{0} No dialogue database is assigned.";
    static constexpr std::string_view NoUIOnObjectWarning = "{0} No dialogue UI found on '{1}'.";
    static constexpr std::string_view LoadingDefaultUIInfo = "{0} Loading default dialogue UI '{1}'.";
    static constexpr std::string_view DefaultUIMissingError =
        "Dialogue: the default dialogue UI resource was not found; assign a dialogue UI to the Dialogue Manager.";
    static constexpr std::string_view NoUIInPrefabError = "{0} No dialogue UI found in prefab '{1}'.";
    static constexpr std::string_view PreloadedDatabaseInfo = "{0} Preloaded master database '{1}'.";
    static constexpr std::string_view NoUIToPreloadWarning = "{0} No dialogue UI to preload.";
    static constexpr std::string_view AlreadyActiveWarning =
        "{0} Another conversation is already active. Not starting '{1}'.";
    static constexpr std::string_view NoUIForConversationError = "{0} No dialogue UI is available to run '{1}'.";
    static constexpr std::string_view StartingInfo = "{0} Starting conversation '{1}', actor={2}, conversant={3}.";
    static constexpr std::string_view SameParticipantsWarning = "{0} The conversation's actor and conversant are the same.";
    static constexpr std::string_view BarkWithoutSpeakerWarning = "Dialogue: Can't bark '";
    static constexpr std::string_view BarkWithoutSpeakerWarningEnd = "': no speaker is assigned.";
    static constexpr std::string_view BarkStringInfo = "Dialogue: Bark by '";
    static constexpr std::string_view BarkStringInfoMiddle = "': '";
    static constexpr std::string_view BarkStringInfoEnd = "'";
    static constexpr std::string_view NoActorForPortraitWarning = "{0} SetPortrait({1}, {2}): the actor doesn't exist.";
    static constexpr std::string_view NoPortraitWarning = "{0} SetPortrait({1}, {2}): no portrait by that name.";

private:
    void ApplyOverride(OverrideUIBase* override);
    // Back to what the saved fields hold (the UI and settings before the override).
    void RestoreOverride();
    void SaveUIForOverride(engine::GameObject* ui);
    // Closes one conversation; one that no end reaches stops being the active one all the same.
    void CloseConversation(ConversationController& controller);
    // The conversation whose response menu a timeout is for; none while every menu up has had one.
    ConversationController* TimedOutConversation() const;
    engine::IEnumerator DelayedResponseChoice(int action, std::weak_ptr<ConversationController> controller,
                                              std::shared_ptr<ConversationState> state);
    engine::IEnumerator DelayedAddObserver(std::string expression, LuaWatchFrequency frequency,
                                           LuaChangedDelegate callback);
    void BroadcastToParticipants(std::string_view message);

    void SetupDatabase();
    void SetupDisplaySettings();
    engine::Component* ResolveDialogueUI();
    engine::Component* InstantiateUIPrefab(engine::GameObject* prefab);
    engine::IEnumerator MonitorAlerts();

    std::unique_ptr<DatabaseManager> databaseManager_;
    engine::Ref<engine::Component> dialogueUI_;
    InputButtonDownDelegate getInputButtonDown_;
    InputButtonDownDelegate savedInputButtonDown_;
    DebugLevel lastDebugLevelSet_ = DebugLevel::Warning;
    EntryValidityCallback isDialogueEntryValid_;
    // The controller being made by StartConversation, so that an end during its own start is known.
    bool startingConversation_ = false;
    bool endedWhileStarting_ = false;

    static inline std::optional<std::string> lastInitialDatabaseName_;
};

}  // namespace dialogue
