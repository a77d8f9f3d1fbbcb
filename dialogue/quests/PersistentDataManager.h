#pragma once
// The save service: the dialogue engine's whole run-time state (variables, items and quests,
// locations, actors, entry statuses, the status and relationship tables) as one save text of
// Lua assignments, and that text applied back; the scene objects that keep state of their own
// take part through the record, apply and level-unload messages.
//
// A save either gives the whole text or fails with an error and no text, so a caller never
// stores half a save. A load parses the text before anything changes, runs it in the Lua
// sandbox (Lua::RunSavedText), and when it fails puts back the state it found. Every save begins
// and ends with the marks of Lua::SavedTextOpening and Lua::SavedTextClosing, so a text cut
// short is told from a whole one.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/DatabaseManager.h"
#include "dialogue/quests/PersistentDataSettings.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/Coroutine.h"
#include "engine/coroutines/IEnumerator.h"

namespace engine {
class GameObject;
}

namespace dialogue {

using GetCustomSaveDataDelegate = std::function<std::string()>;

// What the batched save gives: isDone once it has finished, then content holds the text, or,
// when the text could not be built, failed is set, error says why and content stays empty.
class SaveDataOperation {
public:
    bool isDone = false;
    std::string content;
    bool failed = false;
    std::string error;
};

class PersistentDataManager {
public:
    // Messages to the scene objects; none carries an argument.
    static constexpr std::string_view RecordMessage = "OnRecordPersistentData";
    static constexpr std::string_view ApplyMessage = "OnApplyPersistentData";
    static constexpr std::string_view LevelWillBeUnloadedMessage = ::dialogue::LevelWillBeUnloadedMessage;

    // Keys that pass are written bare; any other key as ["..."]. Lua's keywords never pass.
    static constexpr std::string_view IdentifierPattern = "^[A-Za-z_][A-Za-z0-9_]*$";
    // Field of a conversation's Dialog row holding its compact entry statuses (by id), and the
    // Dialog field holding the table of compact strings by conversation field value.
    static constexpr std::string_view SimStatusField = "SimX";
    static constexpr std::string_view SimStatusByFieldTable = "SimXByField";
    // Entry id for a by-field key no entry holds: the pair is passed over.
    static constexpr int NoEntryPlaceholder = -1;
    // Status read back from any status character other than u, o, d.
    static constexpr std::string_view UnknownStatus = "Unknown";

    // ---- static state ----
    static inline bool includeActorData = true;
    static inline bool includeAllItemData = false;
    static inline bool includeLocationData = false;
    static inline bool includeSimStatus = false;
    static inline std::string saveConversationSimStatusWithField;
    static inline std::string saveDialogueEntrySimStatusWithField;
    static inline bool includeRelationshipAndStatusData = true;
    static inline GetCustomSaveDataDelegate GetCustomSaveData;
    static inline PersistentDataNotificationMode recordPersistentDataOn = PersistentDataNotificationMode::AllGameObjects;
    static inline int recordPersistentDataOnGameObjectsPerFrame = 1000;
    static inline int recordSimStatusEntriesPerFrame = 100;

    // Takes over the settings the dialogue manager carries (not includeSimStatus, which is the
    // manager's own setting).
    static void ApplySettings(const PersistentDataSettings& settings);

    // ---- registered objects ----
    // Only while playing and for an object: a set in registration order, keyed by instance id.
    static void RegisterPersistentData(engine::GameObject* gameObject);
    static void UnregisterPersistentData(engine::GameObject* gameObject);
    // The registered objects still alive, in registration order.
    static std::vector<engine::GameObject*> RegisteredGameObjects();

    // ---- saving ----
    // Sends the record message, then builds the text. "" when the save failed (logged).
    static std::string GetSaveData();
    // The same, with the reason of a failure; true when text holds the whole save.
    static bool TryGetSaveData(std::string& text, std::string& error);
    // Builds the text without sending anything: what a restore or a benchmark needs.
    static bool BuildSaveData(std::string& text, std::string& error);
    // Sends the record message and tells whether a save could hold what Lua then holds, logging
    // nothing: a level change carries its state on in Lua and saves no game. False with the
    // reason when a save would fail or would lack a record table that Lua lacks.
    static bool RecordAndCheck(std::string& error);
    static std::shared_ptr<SaveDataOperation> GetSaveDataAsync();

    // ---- loading ----
    // Parses the text, resets the database with the mode, runs the text in the sandbox, expands
    // the entry statuses, re-reads the status and relationship tables and sends the apply
    // message. A text that does not parse changes nothing; a run that fails puts the state found
    // back; in both cases nobody is notified and the answer is false (the error is logged).
    static bool ApplySaveData(std::string_view saveData, DatabaseResetMode mode = DatabaseResetMode::ReloadAll);
    static bool ApplySaveData(std::string_view saveData, int databaseResetOption);
    // Whether ApplySaveData would take the text, found by the same run on the reset database in
    // the sandbox; the state is put back, so nothing changes. savedLevelName, when given,
    // receives the text of Variable.SavedLevelName the run left ("" when it is no text).
    static bool CheckSaveData(std::string_view saveData, DatabaseResetMode mode, std::string& error,
                              std::string* savedLevelName = nullptr);

    static void Record();
    static void Apply();
    static void LevelWillBeUnloaded();
    static void Reset(DatabaseResetMode mode = DatabaseResetMode::ReloadAll);
    // Broadcasts the record message to every object, so many per frame.
    static engine::Coroutine RecordAsync();

    static void SendPersistentDataMessage(std::string_view message);

    // Back to the initial values; part of the stand-in's reset.
    static void ResetStatics();

private:
    static engine::IEnumerator GetSaveDataAsyncRoutine(std::shared_ptr<SaveDataOperation> operation);
};

}  // namespace dialogue
