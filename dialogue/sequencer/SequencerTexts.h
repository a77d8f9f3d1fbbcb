#pragma once
// Fixed texts of sequence text and of the sequencer, shared with the rest of the dialogue engine.

#include <array>
#include <string_view>

namespace dialogue {

struct SequencerTexts {
    // A command still started when the sequence stops before it; compared ignoring case.
    static constexpr std::string_view RequiredKeyword = "required";
    static constexpr std::string_view RequiredSynonym = "always";
    static constexpr std::string_view MessageKeyword = "Message";
    static constexpr std::string_view EntrytagKeyword = "entrytag";
    static constexpr std::string_view EntrytagLocalizedKeyword = "entrytaglocalized";
    static constexpr std::string_view LocalizedEntrytagSeparator = "_";
    // Stands in a sequence for the display settings' default sequence (the conversation view's
    // DefaultSequenceKeyword).
    static constexpr std::string_view DefaultSequencePlaceholder = "{{default}}";
    // Start time of a command that waits for a message: 365 days.
    static constexpr float MessageWaitTime = 31536000.0f;

    // Messages.
    static constexpr std::string_view SequencerMessage = "OnSequencerMessage";
    static constexpr std::string_view SequenceStartMessage = "OnSequenceStart";
    static constexpr std::string_view SequenceEndMessage = "OnSequenceEnd";
    static constexpr std::string_view ContinueAllMessage = "OnContinueAll";
    static constexpr std::string_view DialoguePauseMessage = "OnDialoguePause";
    static constexpr std::string_view DialogueUnpauseMessage = "OnDialogueUnpause";

    // Command class lookup: prefixes outside, namespaces inside, then no namespace.
    static constexpr std::array<std::string_view, 3> CommandClassPrefixes = {"SequencerCommand", "Command", "Cmd"};
    static constexpr std::array<std::string_view, 2> CommandNamespaces = {"dialogue", "game"};

    // Camera.
    static constexpr std::string_view DefaultCameraAnglesName = "DefaultCameraAngles";
    static constexpr std::string_view FallbackCameraName = "Fallback Camera";
    static constexpr std::string_view StandardAngle = "Standard";
    static constexpr std::string_view DefaultAngleKeyword = "default";
    static constexpr std::string_view HomeKeyword = "home";

    // Lua names.
    static constexpr std::string_view AudioMutedVariable = "AudioMuted";
    static constexpr std::string_view PortraitOverrideField = "PortraitOverride";
    static constexpr std::string_view PortraitIndexPrefix = "portrait=";
    static constexpr std::string_view DefaultPortraitWord = "default";

    // Logging.
    static constexpr std::string_view RequiredMark = "required ";
    static constexpr std::string_view ParameterSeparator = ", ";

    // Downloads: the file suffix of audio that PlayDownloadedAudio plays.
    static constexpr std::string_view AudioFileSuffix = ".ogg";
    // ScreenFade's colour without a parameter: black.
    static constexpr std::string_view DefaultFadeColor = "#000000";
};

}  // namespace dialogue
