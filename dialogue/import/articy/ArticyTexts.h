#pragma once
// Fixed texts of the articy:draft import: the field titles it adds, the colours that give link
// priorities, the Lua it writes, the markup it strips and its log lines.

#include <array>
#include <string_view>

namespace dialogue {

struct ArticyTexts {
    // Fields the import adds to records and entries.
    static constexpr std::string_view ArticyIdTitle = "Articy Id";
    static constexpr std::string_view TechnicalNameTitle = "Technical Name";
    // Feature fields that mark an entity's kind.
    static constexpr std::string_view NpcMarkerTitle = "IsNPC";
    static constexpr std::string_view ItemMarkerTitle = "IsItem";
    static constexpr std::string_view QuestMarkerTitle = "IsQuest";

    // Between a variable set's name and a variable's name, as the export's expressions write it.
    static constexpr std::string_view VariableNameSeparator = ".";

    // Connection colours giving priorities 4, 3, 1 and 0; any other colour gives 2 (Normal).
    static constexpr std::array<std::string_view, 4> PriorityColors = {"#FFFF0000", "#FFFFA500", "#FF0000FF",
                                                                       "#FF808080"};

    // Entries made for pins and flow objects.
    static constexpr std::string_view InputPinTitle = "input";
    static constexpr std::string_view OutputPinTitle = "output";
    static constexpr std::string_view InputPinIdTitle = "InputId";
    static constexpr std::string_view OutputPinIdTitle = "OutputId";
    static constexpr std::string_view GroupTitlePrefix = "Group: ";
    static constexpr std::string_view ScriptPropertyTitle = "Script";
    static constexpr std::string_view ListenerPropertyTitle = "Listener";
    // The false branch of a condition is titled "<expression>" + FalseBranchTitleSuffix.
    static constexpr std::string_view FalseBranchTitleSuffix = " (false)";

    // Settings' defaults.
    static constexpr std::string_view DefaultSettingText3 = "Assets/Dialogue";
    static constexpr std::string_view DefaultFlowFragmentScript = "";
    static constexpr std::string_view VoiceOverTitle = "VoiceOverFile";

    // Lua. An expression holding LuaMarker is Lua already and is left as it is.
    static constexpr std::string_view LuaMarker = "--lua";
    // The flow-fragment script: FlowFragmentScript + opening + the name as a Lua string + closing.
    static constexpr std::string_view FlowFragmentScriptOpening = "(";
    static constexpr std::string_view FlowFragmentScriptClosing = ")";
    static constexpr std::string_view FalseCondition = "false";

    // CleanText: markup removed everywhere, then these escapes replaced, in order.
    static constexpr std::array<std::string_view, 16> MarkupTexts = {
        "<html>", "</html>", "<head>", "</head>", "<body>", "</body>", "<p>", "</p>",
        "<b>", "</b>", "<i>", "</i>", "<u>", "</u>", "<br/>", "<br>"};
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 3> Escapes = {
        {{"&apos;", "'"}, {"&quot;", "\""}, {"&amp;", "&"}}};
    // CleanMarkup: a text holding the marker loses every match of the pattern.
    static constexpr std::string_view StyleMarker = "<span";
    static constexpr std::string_view StylePattern = "</?span[^>]*>";
    // Quest-entry state fields ("Entry 3 State"), blanks or underscores between the words.
    static constexpr std::string_view QuestEntryStatePattern = "^Entry[ _][0-9]+[ _]State$";
    // Numbered quest entries and their states, once underscores read as blanks.
    static constexpr std::string_view QuestEntryTitlePattern = "^Entry [0-9]+( State)?$";

    static constexpr std::string_view ProgressStart = "Converting articy:draft project";
    static constexpr std::string_view ProgressDialogues = "Converting dialogues";
    static constexpr std::string_view ProgressHierarchy = "Walking the project hierarchy";
    static constexpr std::string_view ProgressFlow = "Converting flow objects";
    static constexpr std::string_view ProgressLinks = "Connecting entries";
    static constexpr std::string_view ProgressOrdering = "Ordering links";
    static constexpr std::string_view ProgressVoiceOver = "Setting voice-over files";
    static constexpr std::string_view ProgressDone = "Done";
};

}  // namespace dialogue
