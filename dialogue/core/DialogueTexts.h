#pragma once
// Fixed texts of the dialogue engine that records, importers, the Lua bridge, the sequencer and
// the user interfaces must share. The field titles, type words and priority words are those of
// the imported project files; change none of them without changing every reader.

#include <array>
#include <string_view>

namespace dialogue {

// Standard field titles of records and dialogue entries.
struct FieldTitle {
    static constexpr std::string_view Name = "Name";
    static constexpr std::string_view Description = "Description";
    static constexpr std::string_view DisplayName = "Display Name";
    static constexpr std::string_view Pictures = "Pictures";
    static constexpr std::string_view IsPlayer = "IsPlayer";
    static constexpr std::string_view IsItem = "Is Item";
    static constexpr std::string_view Group = "Group";
    static constexpr std::string_view State = "State";
    static constexpr std::string_view QuestText1 = "Success Description";
    static constexpr std::string_view QuestText2 = "Failure Description";
    static constexpr std::string_view InitialValue = "Initial Value";
    static constexpr std::string_view Title = "Title";
    static constexpr std::string_view Actor = "Actor";
    static constexpr std::string_view Conversant = "Conversant";
    static constexpr std::string_view DialogueText = "Dialogue Text";
    static constexpr std::string_view MenuText = "Menu Text";
    static constexpr std::string_view Sequence = "Sequence";
    static constexpr std::string_view ResponseMenuSequence = "Response Menu Sequence";
    static constexpr std::string_view AudioFiles = "Audio Files";
    static constexpr std::string_view MediaFile = "Video File";
    static constexpr std::string_view ExtraFiles1 = "Extra Files 1";
    static constexpr std::string_view ExtraFiles2 = "Extra Files 2";
    static constexpr std::string_view ExtraFiles3 = "Extra Files 3";
    static constexpr std::string_view ExtraFiles4 = "Extra Files 4";
    static constexpr std::string_view EntryNote = "Parenthetical";
    static constexpr std::string_view CanvasPosition = "Canvas Position";
    static constexpr std::string_view EntrytagFile = "Entrytag";
    // Quest facts beyond the standard ones; entry n is titled "Entry <n>", its state
    // "Entry <n> State".
    static constexpr std::string_view EntryCount = "Entry Count";
    static constexpr std::string_view EntryPrefix = "Entry ";
    static constexpr std::string_view EntryStateSuffix = " State";
    static constexpr std::string_view Trackable = "Trackable";
    static constexpr std::string_view Track = "Track";
    static constexpr std::string_view Abandonable = "Abandonable";
    static constexpr std::string_view AbandonSequence = "Abandon Sequence";
};

// Boolean field values; lowered they are Lua's true and false.
inline constexpr std::string_view TrueWord = "True";
inline constexpr std::string_view FalseWord = "False";

// A file list without names.
inline constexpr std::string_view EmptyFileList = "[]";

// A localized variant is titled "<title><separator><language code>"; LocalizedTitleFormat uses
// the first separator, and lookups also accept the alternate one.
inline constexpr std::string_view LocalizedTitleSeparator = " ";
inline constexpr std::string_view AlternateLocalizedTitleSeparator = "_";

// The imported type words, by FieldType value; the ninth (multi-line text) also reads as Text.
inline constexpr std::array<std::string_view, 9> FieldTypeWords = {
    "Text", "Number", "Boolean", "Files", "Localization", "Actor", "Item", "Location", "Multiline"};

// The imported priority words; they read as Highest, High, Low and Lowest, anything else as Normal.
inline constexpr std::array<std::string_view, 4> PriorityWords = {"High", "AboveNormal", "BelowNormal", "Low"};

// An entry's false-condition action that passes through to its own links.
inline constexpr std::string_view PassthroughAction = "Passthrough";

// Sequences. NoActionSequence ends at once; DefaultSequenceText waits for the line's end.
inline constexpr std::string_view NoActionSequence = "None()";
inline constexpr std::string_view EndKeyword = "{{end}}";
inline constexpr std::string_view DefaultSequenceText = "Delay({{end}})";
inline constexpr std::string_view SequenceCommandSeparator = "; ";

// Title of a conversation's start entry.
inline constexpr std::string_view StartEntryTitle = "START";

// The quest state name of an unassigned quest, as the quest log writes it.
inline constexpr std::string_view UnassignedQuestState = "unassigned";

// ---- Dialogue markup (FormattedText) ----
// Every tag opener holds CodeTagOpener, the bracket Actor::SetTextureName writes, so a text
// without it needs no scan at all.
struct MarkupTags {
    static constexpr std::string_view CodeTagOpener = "[";
    static constexpr std::string_view LuaTagOpener = "[lua(";
    static constexpr std::string_view LuaTagCloser = ")]";
    static constexpr std::string_view LuaTagPattern = R"((?s)\[lua\(.*?\)\])";
    static constexpr std::string_view InputPromptTagOpener = "[var=?";
    static constexpr std::string_view InputPromptTagPattern = R"(\[var=\?[^\]]*\])";
    static constexpr std::string_view VariableTagOpener = "[var=";
    static constexpr std::string_view VariableTagPattern = R"(\[var=[^\]]*\])";
    static constexpr std::string_view PortraitTagPrefix = "[pic";
    // First speaker portrait, second speaker portrait, listener portrait.
    static constexpr std::string_view PicTagPattern = R"(\[pic=[^\]]*\])";
    static constexpr std::string_view SpeakerPicTagPattern = R"(\[pics=[^\]]*\])";
    static constexpr std::string_view ListenerPicTagPattern = R"(\[picl=[^\]]*\])";
    static constexpr std::string_view ItalicTag = "[i]";
    static constexpr std::string_view ForceMenuTag = "[f]";
    static constexpr std::string_view PositionTagOpener = "[position=";
    static constexpr std::string_view PositionTagPattern = R"(\[position=[^\]]\])";
    static constexpr std::string_view EmphasisTagPrefix = "[em";
    static constexpr std::string_view EmphasisTagPattern = R"(\[/?em\d\])";
    // Placeholder: the emphasis number.
    static constexpr std::string_view EmphasisOpenFormat = "[em{0}]";
    static constexpr std::string_view EmphasisCloseFormat = "[/em{0}]";
};

// Rich-text codes the engine's text rendering reads.
struct RichText {
    static constexpr std::string_view BoldOpen = "<b>";
    static constexpr std::string_view BoldClose = "</b>";
    static constexpr std::string_view ItalicOpen = "<i>";
    static constexpr std::string_view ItalicClose = "</i>";
    // Placeholders: bold code, italic code, web colour (#rrggbbaa).
    static constexpr std::string_view RichTextOpenFormat = "{0}{1}<color={2}>";
    // Placeholders: italic end, bold end.
    static constexpr std::string_view RichTextCloseFormat = "{0}{1}</color>";
};

// ---- Messages and names shared by the dialogue engine's pieces ----
// What selectors send a usable object, and SendMessageRecord's default.
inline constexpr std::string_view UseMessage = "OnUse";
// Sent by a dialogue UI to the Dialogue Manager's object (argument: the UI) to continue a line.
inline constexpr std::string_view ContinueMessage = "OnConversationContinue";
// Broadcast under the Dialogue Manager's object when quest states changed.
inline constexpr std::string_view TrackerUpdateMessage = "UpdateTracker";
// The sequencer's text-input command for a line's variable input prompt. Placeholders: the
// line's sequence, the separator when that sequence is not empty, the variable name.
inline constexpr std::string_view InputPromptSequenceFormat = "{0}{1}TextInput(Text Field UI, {2}, {2})";
// The input buttons of quick-time events 0 and 1.
inline constexpr std::array<std::string_view, 2> DefaultQTEButtons = {"Fire1", "Fire2"};
// The object DialogueManager::Instance makes when the scene has no controller.
inline constexpr std::string_view DialogueManagerObjectName = "Dialogue Manager";
// The dialogue UI prefab loaded when none is set.
inline constexpr std::string_view defaultDialogueUIName = "Default Dialogue UI";
// The Lua function (and sequencer command) that shows an alert.
inline constexpr std::string_view ShowAlertFunction = "ShowAlert";
// Sent to every object before the save service's level change unloads the scene.
inline constexpr std::string_view LevelWillBeUnloadedMessage = "OnLevelWillBeUnloaded";
// Sent to the Dialogue Manager's object when a response menu's time runs out.
inline constexpr std::string_view ConversationTimeoutMessage = "OnConversationTimeout";

}  // namespace dialogue
