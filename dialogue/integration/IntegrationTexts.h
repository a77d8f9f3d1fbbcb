#pragma once
// Fixed texts of the dialogue integration: state, Lua field and log texts that its components
// and the rest of the game must write and read alike.

#include <string_view>

#include "inventory/items/fp_InventoryNames.h"

namespace dialogue {

// Selector, ProximitySelector, SelectorFollowTarget, UnityUISelectorDisplay, NGUISelectorDisplay,
// SimpleController and SmoothCameraWithBumper.
struct SelectorTexts {
    // The skin style the selectors' labels copy; a skin without it gives its label style.
    static constexpr std::string_view DefaultGuiStyleName = "label";
    // The input button that uses the target (released over the target it was pressed on).
    static constexpr std::string_view DefaultUseButton = "Fire1";
    static constexpr std::string_view DefaultUseMessage = "(Space to use)";
    // Measured to place the use hint one line below the name.
    static constexpr std::string_view LineHeightSample = "Hg";
    static constexpr std::string_view NoMainCameraError =
        "Dialogue: Selector needs a main camera (a camera tagged MainCamera); it targets nothing until there is one.";
    // {0}: the display's object.
    static constexpr std::string_view NoSelectorElementsWarning =
        "Dialogue: Selector display on {0} has no controls and the scene has no UnityUISelectorElements; it shows nothing.";
};

struct DemoControllerTexts {
    static constexpr std::string_view TurnAxis = "Mouse X";
    static constexpr std::string_view LookAxis = "Mouse Y";
    static constexpr std::string_view ForwardAxis = "Vertical";
    static constexpr std::string_view SidewaysAxis = "Horizontal";
    static constexpr std::string_view UseButton = "Fire1";
    // The upper-body layer's resting state.
    static constexpr std::string_view UpperIdleState = "UpperIdle";
};


// ---- Player freeze, player Lua bridge, persistent player data and player synchronisation
// (FreezePlayer, PlayerLuaBridge, PersistentPlayerData, SyncLuaPlayerOnConversation,
// SyncLuaPlayerOnLoadLevel, DontApplyLuaNextLoadLevel).
namespace player_texts {
// The state preset that holds the player still; the controller and the camera carry one each.
inline constexpr std::string_view kFreezeState = "Freeze";
// Fields of the player's actor record in Lua.
inline constexpr std::string_view kHealthField = "Health";
inline constexpr std::string_view kTotalSpaceField = "TotalSpace";
inline constexpr std::string_view kUsedSpaceField = "UsedSpace";
inline constexpr std::string_view kRemainingSpaceField = "RemainingSpace";
inline constexpr std::string_view kWeaponField = "WeaponIndex";
// Variable of a unit-bank type's loaded units: the type's asset name followed by this.
inline constexpr std::string_view kAmmoSuffix = "_Ammo";
// The player actor's name when the database marks no actor, or an unnamed one, as the player:
// the player tag, by which the load-level synchronisation also finds the player.
inline constexpr std::string_view kDefaultPlayerActorName = fp::inventory_names::kPlayerTag;
// Log lines of the bridge (information).
inline constexpr std::string_view kRecordLogLine = "Player Lua bridge: recording the player into Lua";
inline constexpr std::string_view kApplyLogLine = "Player Lua bridge: applying Lua to the player";
}  // namespace player_texts

// ---- Timelines and the game's sequencer commands (PreviewMessageCanvas, the alert, bark,
// conversation and quest-state clips, tracks and mixers, TimelineTrigger,
// SequencerCommandPlayAudioOnce, SequencerCommandLoadLevelAtSpawnpoint,
// SequencerCommandSetResponseTimeout, SequencerCommandTimeline).
namespace timeline_texts {
// The preview's temporary objects; the tag is the engine's own editor-only tag, present in
// every project's tag list.
inline constexpr std::string_view kPreviewCanvasName = "Preview Message Canvas";
inline constexpr std::string_view kPreviewTextName = "Preview Message Text";
inline constexpr std::string_view kPreviewCanvasTag = "EditorOnly";
// Preview texts of the mixers.
inline constexpr std::string_view kBarkSeparator = ": ";
inline constexpr std::string_view kConversationSeparator = ": ";
inline constexpr std::string_view kBarkConversationOpen = "[";
inline constexpr std::string_view kBarkConversationClose = "]";
inline constexpr std::string_view kQuestPrefix = "Quest: ";
inline constexpr std::string_view kQuestEntryMarker = " entry ";
inline constexpr std::string_view kQuestSeparator = " = ";
}  // namespace timeline_texts

namespace command_texts {
// Lua variable of a clip heard once: this prefix followed by the clip's name.
inline constexpr std::string_view kPlayedAudioPrefix = "PlayedAudio_";
// Timeline command: modes, options and the track binding separator (index:object).
inline constexpr std::string_view kPlayMode = "play";
inline constexpr std::string_view kPauseMode = "pause";
inline constexpr std::string_view kResumeMode = "resume";
inline constexpr std::string_view kStopMode = "stop";
inline constexpr std::string_view kNoWaitKeyword = "nowait";
inline constexpr std::string_view kNoStopKeyword = "nostop";
inline constexpr char kBindingSeparator = ':';
}  // namespace command_texts
// ---- Quest state indicators, the conversation logger, the networked Lua commands, extra
// databases and UI text localisation (QuestStateListener, QuestStateIndicator, ConversationLogger,
// LuaNetworkCommands, ExtraDatabases, ConditionalDatabaseChanger, LocalizeUI, LocalizeTextMesh).
struct QuestIndicatorTexts {
    // {0} the log prefix, {1} the listener's object.
    static constexpr std::string_view NoDispatcherWarning =
        "{0} Quest State Listener on {1}: the scene has no QuestStateDispatcher; the listener is disabled.";
    // {1} the listener's object, {2} the quest.
    static constexpr std::string_view StartListeningInfo = "{0} Quest State Listener on {1}: listening for quest '{2}'.";
    // {2} the quest, {3} its state (and for entries {3} the entry number, {4} its state).
    static constexpr std::string_view StateRuleInfo = "{0} Quest State Listener on {1}: quest '{2}' is in state {3}.";
    static constexpr std::string_view EntryRuleInfo =
        "{0} Quest State Listener on {1}: quest '{2}' entry {3} is in state {4}.";
    // {1} the indicator's object, {2} the source's object, {3} the level.
    static constexpr std::string_view SetLevelInfo = "{0} Quest State Indicator on {1}: {2} asks for level {3}.";
    static constexpr std::string_view ShowLevelInfo = "{0} Quest State Indicator on {1}: showing level {2}.";
};

struct ConversationLoggerTexts {
    // {0} the logger's object, {1} the actor.
    static constexpr std::string_view StartFormat = "{0}: Starting conversation with {1}";
    static constexpr std::string_view EndFormat = "{0}: Ending conversation with {1}";
    // {0} the speaker's web colour, {1} the speaker, {2} the text.
    static constexpr std::string_view LineFormat = "<color={0}>{1}: {2}</color>";
    static constexpr std::string_view LineCancelledFormat = "<color={0}>{1}: {2}</color> (cancelled)";
    static constexpr std::string_view LineEndFormat = "<color={0}>{1}: {2}</color> (end)";
    // {0} the entry's dialogue text in the current language.
    static constexpr std::string_view PrepareEntryFormat = "Preparing dialogue entry: {0}";
    static constexpr std::string_view ResponseMenuLine = "Showing response menu";
    static constexpr std::string_view TimeoutLine = "Response menu timed out";
    static constexpr std::string_view PauseLine = "Dialogue paused";
    static constexpr std::string_view NoActorName = "(null)";
    static constexpr std::string_view DefaultColor = "white";
};

struct LuaNetworkTexts {
    // Lua's names of the five operations.
    static constexpr std::string_view SetBoolFunction = "NetSetBool";
    static constexpr std::string_view SetNumberFunction = "NetSetNumber";
    static constexpr std::string_view SetStringFunction = "NetSetString";
    static constexpr std::string_view SetQuestStateFunction = "NetSetQuestState";
    static constexpr std::string_view SetQuestEntryStateFunction = "NetSetQuestEntryState";
    // {0} the command or remote call.
    static constexpr std::string_view NoClientError = "Dialogue: {0} was not sent: no network client is running.";
    static constexpr std::string_view NoServerSendError = "Dialogue: {0} was not sent: no network server is running.";
    static constexpr std::string_view NoServerArrivalError = "Dialogue: {0} arrived where no network server runs; ignored.";
    static constexpr std::string_view NoClientArrivalError = "Dialogue: {0} arrived where no network client runs; ignored.";
    static constexpr std::string_view WrongTargetError = "Dialogue: {0} arrived for an object without LuaNetworkCommands; ignored.";
    // {0} the command, {1} the sender, {2} why.
    static constexpr std::string_view RefusedError = "Dialogue: {0} from {1} refused: {2}; nothing relayed.";
    // {0} the operation, {1} the entry number.
    static constexpr std::string_view BadEntryError =
        "Dialogue: {0}: quest entry number {1} is not a whole 32-bit number; nothing sent.";
};

struct ExtraDatabasesTexts {
    // {0} the log prefix, {1} the database.
    static constexpr std::string_view AddingFormat = "{0} Adding database '{1}'.";
    static constexpr std::string_view RemovingFormat = "{0} Removing database '{1}'.";
    // {1} the changer's object.
    static constexpr std::string_view NoInteractorError =
        "{0} Conditional Database Changer on {1} was asked without an interactor; nothing changed.";
};

struct LocalizeUITexts {
    // {0} the component's object.
    static constexpr std::string_view NoTextTableWarning = "Dialogue: LocalizeUI on {0} has no localized text table.";
    // {0} the table, {1} the language.
    static constexpr std::string_view NoLanguageWarning = "Dialogue: localized text table {0} has no language '{1}'.";
    static constexpr std::string_view NoWidgetWarning = "Dialogue: LocalizeUI on {0} has neither a UI Text nor a Dropdown.";
    static constexpr std::string_view NoTextMeshWarning = "Dialogue: LocalizeTextMesh on {0} has no TextMesh.";
    // {0} the table, {1} the field.
    static constexpr std::string_view NoFieldWarning = "Dialogue: localized text table {0} has no field '{1}'.";
};

// ---- Menus, level exits and small scene components (PauseSaveMenu, DemoSaveMenu, ItemPanelMenu,
// ChangeLevelTrigger, OnDeathActions, InteractableDialogue, DontDestroyOnLoad, SaveOnStart,
// PersistentDataRecorder, UiListHookup, PauseGameOnConversation, QuestLogWindowHotkey,
// RangeTrigger, PreloadActorPortraits, AlwaysFaceCamera, DieOnTakeDamage, NavigateOnMouseClick,
// SqrtLuaFunction, SequencerMessagePickup, ChatMapperXmlTools).
namespace menu_texts {
// The one saved game of the menus and SaveOnStart: the game saver's slot 0, which the shell's
// continue reads (GameSaver::DefaultKeyBase followed by the slot).
inline constexpr std::string_view GameSaverDefaultKey = "Save0";
// Pause menu.
inline constexpr std::string_view kPauseStartAlert = "Press Escape for the menu";
inline constexpr std::string_view kPauseTitle = "Menu";
inline constexpr std::string_view kOpenLogLine = "Dialogue: pause menu: open";
// Demo menu: the start alert is the prefix, the key's name and the suffix.
inline constexpr std::string_view kDemoStartAlertPrefix = "Press ";
inline constexpr std::string_view kDemoStartAlertSuffix = " for the menu";
inline constexpr std::string_view kDemoTitle = "Menu";
// Buttons of both menus.
inline constexpr std::string_view kQuestLogButton = "Quest Log";
inline constexpr std::string_view kSaveButton = "Save Game";
inline constexpr std::string_view kLoadButton = "Load Game";
inline constexpr std::string_view kClearButton = "Clear Saved Game";
inline constexpr std::string_view kRestartButton = "Restart";
inline constexpr std::string_view kCloseButton = "Close Menu";
// Alerts and logs of saving and loading.
inline constexpr std::string_view kSavedAlert = "Game saved.";
inline constexpr std::string_view kSaveFailedAlert = "The game could not be saved.";
inline constexpr std::string_view kLoadedAlert = "Game loaded.";
inline constexpr std::string_view kLoadFailedAlert = "The saved game could not be loaded.";
inline constexpr std::string_view kNoSavedGameAlert = "No saved game.";
inline constexpr std::string_view kClearedAlert = "Saved game cleared.";
inline constexpr std::string_view kSaveLogPrefix = "Dialogue: saving the game: ";
// Followed by why (the save service and the store have logged the details).
inline constexpr std::string_view kSaveFailedLogPrefix = "Dialogue: the game was not saved: ";
inline constexpr std::string_view kLoadLogPrefix = "Dialogue: loading the game: ";
inline constexpr std::string_view kClearLogLine = "Dialogue: the saved game was cleared";
inline constexpr std::string_view kRestartLogLine = "Dialogue: restarting the game";
inline constexpr std::string_view kNoFreezePlayerWarning =
    "Dialogue: menu: no player with a FreezePlayer in the scene; the player is not frozen";
// The level exit saves nothing: what a later save could not hold is named once, followed by why.
inline constexpr std::string_view kLevelExitUnsavableWarning =
    "Dialogue: Change Level Trigger: the level's state goes on in Lua, but a save could not hold it: ";
// Item panel menu. Error: the prefix followed by the menu's object name.
inline constexpr std::string_view kItemPanelMarker = "Panel";
inline constexpr std::string_view kItemStatusName = "Status";
inline constexpr std::string_view kItemStatusPrefix = "Status: ";
inline constexpr std::string_view kItemOwnedWord = "Owned";
inline constexpr std::string_view kItemNotOwnedWord = "Not owned";
inline constexpr std::string_view kNoFreezePlayerError = "Dialogue: Item Panel Menu needs a FreezePlayer: ";
inline constexpr std::string_view kNoInventoryError = "Dialogue: Item Panel Menu needs an inventory: ";
inline constexpr std::string_view kNoMenuRootError = "Dialogue: Item Panel Menu has no GUIRoot in its children: ";
inline constexpr std::string_view kNoPanelsError = "Dialogue: Item Panel Menu has no panels: ";
}  // namespace menu_texts

namespace scene_texts {
inline constexpr std::string_view kSaveOnStartWeaponLog = "Dialogue: SaveOnStart: weapon ";
inline constexpr std::string_view kSaveOnStartLogLine = "Dialogue: SaveOnStart: saving the game";
inline constexpr std::string_view kSaveOnStartFailedPrefix = "Dialogue: SaveOnStart: the game was not saved: ";
inline constexpr std::string_view kRecordLogLine = "Dialogue: PersistentDataRecorder: recording";
// {0}: the component, {1}: its type.
inline constexpr std::string_view kRangeTriggerCannotEnable =
    "Dialogue: Range Trigger cannot enable or disable {0} of type {1}";
inline constexpr std::string_view kCollapseWithoutCopyWarning =
    "Dialogue: Preload Actor Portraits: collapsing legacy textures needs the Dialogue Manager's Instantiate Database; not collapsing";
// {0}: the object, {1}: the component type.
inline constexpr std::string_view kNoNavMeshAgentWarning = "Dialogue: {0}: {1} needs a NavMeshAgent; disabled";
inline constexpr std::string_view kSqrtFunction = "Sqrt";
inline constexpr std::string_view kPickupAlertPrefix = "Picked up ";
// UiListHookup: the kind of the dialogue manager's component it hooks, the object it looks for,
// the kind of that object's component whose list takes it, and its lines.
inline constexpr std::string_view kUiListHookedKind = "AbstractDialogueUI";
inline constexpr std::string_view kUiListHolderName = "Dialogue UI Range";
inline constexpr std::string_view kUiListHolderKind = "RangeTrigger";
inline constexpr std::string_view kUiListNoManagerWarning = "Dialogue: UiListHookup: no Dialogue Manager; nothing hooked up";
// {0}: the object's name.
inline constexpr std::string_view kUiListNoObjectWarning = "Dialogue: UiListHookup: no object named {0}; nothing hooked up";
// {0}: the object's name, {1}: the component kind.
inline constexpr std::string_view kUiListNoComponentWarning =
    "Dialogue: UiListHookup: {0} has no {1}; nothing hooked up";
inline constexpr std::string_view kUiListHookUpLogLine = "Dialogue: UiListHookup: hooking up the dialogue UI";
inline constexpr std::string_view kUiListStoreLogLine = "Dialogue: UiListHookup: stored in the first empty entry";
}  // namespace scene_texts

}  // namespace dialogue
