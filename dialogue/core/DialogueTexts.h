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

}  // namespace dialogue
