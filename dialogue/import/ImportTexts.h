#pragma once
// Fixed texts of the importers and the database merger.

#include <string_view>

namespace dialogue {

struct ImportTexts {
    // The sequencer command that plays an entry's voice clip: AudioCommandOpening + name + AudioCommandClosing.
    static constexpr std::string_view AudioCommandOpening = "Audio(";
    static constexpr std::string_view AudioCommandClosing = ")";
    // Put between the audio command and the entry's old sequence (the sequencer's command separator).
    static constexpr std::string_view AudioSequenceJoin = "; ";
    // The resource folder that audio file paths are given relative to; the command names the clip
    // below it. Compared ignoring case.
    static constexpr std::string_view ResourceFolderPrefix = "Resources/";
    // Characters that sequence text gives meaning to; a clip name holding one adds no command.
    static constexpr std::string_view SequenceSpecialCharacters = "(),;\"'{}\r\n";
    // Appended to the title of a conversation copied in beside one of the same title.
    static constexpr std::string_view ConversationCopySuffix = " (copy)";
    // The variable through which the dialogue engine shows alert messages.
    static constexpr std::string_view AlertVariableName = "Alert";
};

}  // namespace dialogue
