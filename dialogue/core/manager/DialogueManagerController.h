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
class Sequencer;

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
    // nothing outside a conversation.
    void ReapplyContinueButton();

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

private:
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

    static inline std::optional<std::string> lastInitialDatabaseName_;
};

}  // namespace dialogue
