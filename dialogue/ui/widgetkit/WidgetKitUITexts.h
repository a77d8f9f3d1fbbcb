#pragma once
// Fixed texts of the widget-kit dialogue user interfaces.

#include <string_view>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/ui/engineui/EngineUITexts.h"

namespace dialogue {

struct WidgetKitUITexts {
    // A response button's click to its target, with the response (the dialogue UIs' OnClick).
    static constexpr std::string_view ClickMessage = EngineUITexts::ClickMessage;
    // The response menu's timeout to the Dialogue Manager's object (receiver required).
    static constexpr std::string_view TimeoutMessage = ConversationTimeoutMessage;
    // What the continue buttons call on the dialogue UI, and its scheduled alert fade.
    static constexpr std::string_view ContinueMethod = "OnContinue";
    static constexpr std::string_view FadeOutAlertMethod = "FadeOutAlert";
    // Between a quest's description and each entry shown, and between the tracker's entries.
    static constexpr std::string_view QuestEntrySeparator = "\n";

    // Log texts; each follows the dialogue engine's prefix, the object's name after the colon.
    static constexpr std::string_view NoUIRoot = "the widget-kit dialogue UI has no UI root: ";
    static constexpr std::string_view NoNPCSubtitleLine = "the NPC subtitle panel has no line: ";
    static constexpr std::string_view NoPCSubtitleLine = "the PC subtitle panel has no line: ";
    static constexpr std::string_view NoResponseButtons = "the response menu has no response buttons: ";
    static constexpr std::string_view NoAlertLine = "the alert panel has no line: ";
    static constexpr std::string_view NoLabelOnButton = "no label is assigned to response button ";
    static constexpr std::string_view NoButtonOnButton = "no button is assigned to response button ";
    static constexpr std::string_view NoTimer = "no NGUITimer could be had for the response timer.";
    static constexpr std::string_view ButtonTaken = "response button {0} is taken; '{1}' is not shown.";
    static constexpr std::string_view NoFreeButton = "no free response button for '{0}'; it is not shown.";
    static constexpr std::string_view EmptyButtonEntry = "the response menu's button {0} is empty; skipped.";
    static constexpr std::string_view NoFollowTarget = "NGUIFollowTarget has no target to follow: ";
    static constexpr std::string_view NoMainWindow = "the quest log window has no main window: ";
    static constexpr std::string_view NoQuestTable = "the quest log window has no quest table: ";
    static constexpr std::string_view NoQuestTemplate = "the quest log window has no quest template: ";
    static constexpr std::string_view BadQuestTemplate =
        "the quest template's copy lacks an NGUIQuestTemplate with heading, description, track and abandon "
        "button; the quest is not shown: ";
    static constexpr std::string_view NoTrackerContainer = "the quest tracker has no container: ";
    static constexpr std::string_view NoTrackTemplate = "the quest tracker has no quest track template: ";
    static constexpr std::string_view TrackNotInstantiated = "the quest tracker could not copy its template: ";
    static constexpr std::string_view NoInputField = "NGUITextFieldUI found no input field on its text field: ";
};

}  // namespace dialogue
