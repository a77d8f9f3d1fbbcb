#pragma once
// Fixed texts of the legacy GUI toolkit that scene data and the formatted text must agree with.

#include <string_view>

#include "dialogue/core/DialogueTexts.h"

namespace dialogue {

struct LegacyGUITexts {
    // What a button sends its target when scene data names nothing else.
    static constexpr std::string_view DefaultButtonMessage = "OnClick";
    // The input button that clicks the focused control and the axis that moves the focus.
    static constexpr std::string_view NavigationClickButton = "Submit";
    static constexpr std::string_view NavigationAxis = "Vertical";

    // The rich-text tags the typewriter steps over in one step; they are the ones the formatted
    // text writes. The colour opener is followed by a ten-character value, "#rrggbbaa>".
    static constexpr std::string_view BoldOpenTag = RichText::BoldOpen;
    static constexpr std::string_view BoldCloseTag = RichText::BoldClose;
    static constexpr std::string_view ItalicOpenTag = RichText::ItalicOpen;
    static constexpr std::string_view ItalicCloseTag = RichText::ItalicClose;
    static constexpr std::string_view ColorOpenTag = "<color=";
    static constexpr std::string_view ColorCloseTag = "</color>";
    static constexpr int ColorValueLength = 10;

    // What the legacy dialogue UI's continue buttons send it.
    static constexpr std::string_view ContinueButtonMessage = "OnContinue";
    // Sent to the Dialogue Manager's object (a receiver required) when a response menu's time runs out.
    static constexpr std::string_view ConversationTimeoutMessage = "OnConversationTimeout";
    // Shown on response buttons that hold no response while unused buttons show.
    static constexpr std::string_view UnusedButtonPlaceholder = "...";
    // The enter keys in the engine's key descriptions, and the line break they type.
    static constexpr std::string_view ReturnKeyDescription = "return";
    static constexpr std::string_view KeypadEnterKeyDescription = "[enter]";
    static constexpr std::string_view EnterLineBreak = "\n";
};

}  // namespace dialogue
