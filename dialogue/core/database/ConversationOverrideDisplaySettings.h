#pragma once
// A conversation's own display settings. A member applies only when useOverrides and its
// group's switch are both on, and a sequence only when it is not empty.

#include <cstdint>
#include <optional>
#include <string>

namespace dialogue {

struct ConversationOverrideDisplaySettings {
    bool useOverrides = false;

    bool overrideSubtitleSettings = false;
    bool showNPCSubtitlesDuringLine = true;
    bool showNPCSubtitlesWithResponses = true;
    bool showPCSubtitlesDuringLine = false;
    bool skipPCSubtitleAfterResponseMenu = false;
    float subtitleCharsPerSecond = 30.0f;
    float minSubtitleSeconds = 2.0f;
    std::int32_t continueButton = 0;  // the subtitle settings' continue-button mode

    bool overrideSequenceSettings = false;
    std::optional<std::string> defaultSequence;
    std::optional<std::string> defaultPlayerSequence;
    std::optional<std::string> defaultResponseMenuSequence;

    bool overrideInputSettings = false;
    bool alwaysForceResponseMenu = true;
    float responseTimeout = 0.0f;

    friend bool operator==(const ConversationOverrideDisplaySettings&,
                           const ConversationOverrideDisplaySettings&) = default;
};

}  // namespace dialogue
