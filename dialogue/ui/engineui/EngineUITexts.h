#pragma once
// Fixed texts of the engine-UI dialogue user interfaces.

#include <string_view>

namespace dialogue {

struct EngineUITexts {
    // The trigger pair of the conversation panel, the alert panel, the bark UI and the quest log.
    static constexpr std::string_view DefaultShowTrigger = "Show";
    static constexpr std::string_view DefaultHideTrigger = "Hide";
    // The object RequireEventSystem makes (it also carries a StandaloneInputModule).
    static constexpr std::string_view EventSystemObjectName = "EventSystem";
    // {0} the button's number, {1} its menu text.
    static constexpr std::string_view AutonumberFormat = "{0}. {1}";
    // Name of a button made from the template: the prefix, then the button's text.
    static constexpr std::string_view ResponseButtonNamePrefix = "Response: ";
    // Typewriter codes: pauses, instant display on (two forms) and off.
    static constexpr std::string_view FullPauseCode = "\\.";
    static constexpr std::string_view QuarterPauseCode = "\\,";
    static constexpr std::string_view InstantOnCode = "\\>";
    static constexpr std::string_view InstantOffCode = "\\<";
    static constexpr std::string_view SecondInstantOnCode = "\\^";
    // What every typewriter code starts with.
    static constexpr std::string_view CodePrefix = "\\";
    // The one further rich-text tag with a value and no closing tag.
    static constexpr std::string_view OtherTagOpener = "<quad";
    // What hides the untyped rest of a line while it keeps its place.
    static constexpr std::string_view TransparentColorOpen = "<color=#00000000>";
    // Sent to the Dialogue Manager's object when a response menu's time is up (receiver required).
    static constexpr std::string_view TimeoutMessage = "OnConversationTimeout";
    // Sent by a response button to its target with the response.
    static constexpr std::string_view ClickMessage = "OnClick";
    // Sent to a label's nearest receiver after its text changed (argument: the label).
    static constexpr std::string_view TextChangedMessage = "OnTextChange";
    // A bark without a name label: {0} the speaker's display name, {1} the text.
    static constexpr std::string_view BarkNameFormat = "{0}: {1}";
};

}  // namespace dialogue
