/*
 * Answers how a conversation is presented by choosing, value by value, between the conversation's
 * override record, the matching settings section and a fixed fallback. The group tests say whether
 * a set of overrides is in force, and the getters build on them. Subtitle and input overrides win
 * outright once their group is on, while a sequence override must also hold text. A copied object
 * gets sections of its own.
 */
#include "dialogue/core/manager/DisplaySettings.h"

#include <algorithm>

#include "dialogue/core/tools/Tools.h"
#include "engine/text/Utf8.h"

namespace dialogue {

namespace {

template <class T>
std::unique_ptr<T> CopyOf(const std::unique_ptr<T>& section) {
    // A missing section stays missing instead of becoming a default one, because the getters tell
    // the two apart: without overrides, GetShowPCSubtitlesDuringLine is true with no section but
    // false with a fresh one.
    return section ? std::make_unique<T>(*section) : nullptr;
}

// An override text counts only when it holds something.
const std::optional<std::string>* NonEmpty(const std::optional<std::string>& text) {
    // The result points into the override record, so it is good while that record lives, and
    // reaching the string takes two dereferences.
    return text && !text->empty() ? &text : nullptr;
}

}  // namespace

// The override record is copied as a bare address, so both objects read the same record and
// neither owns it.
DisplaySettings::DisplaySettings(const DisplaySettings& other)
    : conversationOverrideSettings(other.conversationOverrideSettings),
      dialogueUI(other.dialogueUI),
      localizationSettings(CopyOf(other.localizationSettings)),
      subtitleSettings(CopyOf(other.subtitleSettings)),
      cameraSettings(CopyOf(other.cameraSettings)),
      inputSettings(CopyOf(other.inputSettings)),
      barkSettings(CopyOf(other.barkSettings)),
      alertSettings(CopyOf(other.alertSettings)) {}

DisplaySettings& DisplaySettings::operator=(const DisplaySettings& other) {
    if (this != &other) {
        // The sections are allocated in this temporary, so an allocation that throws leaves the
        // target untouched. The moves below free the old sections, and pointers kept into them
        // dangle afterwards.
        DisplaySettings copy(other);
        conversationOverrideSettings = copy.conversationOverrideSettings;
        dialogueUI = copy.dialogueUI;
        localizationSettings = std::move(copy.localizationSettings);
        subtitleSettings = std::move(copy.subtitleSettings);
        cameraSettings = std::move(copy.cameraSettings);
        inputSettings = std::move(copy.inputSettings);
        barkSettings = std::move(copy.barkSettings);
        alertSettings = std::move(copy.alertSettings);
    }
    return *this;
}

bool DisplaySettings::ShouldUseOverrides() const {
    // The null test comes first, and the getters lean on it: once a group test has passed they
    // dereference the record unchecked.
    return conversationOverrideSettings && conversationOverrideSettings->useOverrides;
}

bool DisplaySettings::ShouldUseOverrideSubtitleSettings() const {
    return ShouldUseOverrides() && conversationOverrideSettings->overrideSubtitleSettings;
}

bool DisplaySettings::ShouldUseOverrideSequenceSettings() const {
    return ShouldUseOverrides() && conversationOverrideSettings->overrideSequenceSettings;
}

bool DisplaySettings::ShouldUseOverrideInputSettings() const {
    return ShouldUseOverrides() && conversationOverrideSettings->overrideInputSettings;
}

// The subtitle getters share one shape: the override in force, else the section, else a fallback.
#define DIALOGUE_SUBTITLE_GETTER(Type, Getter, member, fallback)                                 \
    Type DisplaySettings::Getter() const {                                                       \
        if (ShouldUseOverrideSubtitleSettings()) return conversationOverrideSettings->member;   \
        return subtitleSettings ? subtitleSettings->member : (fallback);                         \
    }

DIALOGUE_SUBTITLE_GETTER(bool, GetShowNPCSubtitlesDuringLine, showNPCSubtitlesDuringLine, true)
DIALOGUE_SUBTITLE_GETTER(bool, GetShowNPCSubtitlesWithResponses, showNPCSubtitlesWithResponses, true)
DIALOGUE_SUBTITLE_GETTER(bool, GetShowPCSubtitlesDuringLine, showPCSubtitlesDuringLine, true)
DIALOGUE_SUBTITLE_GETTER(bool, GetSkipPCSubtitleAfterResponseMenu, skipPCSubtitleAfterResponseMenu, true)
DIALOGUE_SUBTITLE_GETTER(float, GetSubtitleCharsPerSecond, subtitleCharsPerSecond, 30.0f)
DIALOGUE_SUBTITLE_GETTER(float, GetMinSubtitleSeconds, minSubtitleSeconds, 2.0f)
DIALOGUE_SUBTITLE_GETTER(int, GetContinueButtonMode, continueButton, 0)
#undef DIALOGUE_SUBTITLE_GETTER

float DisplaySettings::GetDefaultTextDuration(std::string_view text) const {
    const std::size_t characters = text.empty() ? 0 : engine::Utf16Length(Tools::StripRichTextCodes(text));
    // Keeps a zero or negative rate out of the division. At 30 per second, 90 characters give 3
    // seconds; 15 give 0.5, which a minimum of 2 raises to 2.
    const float rate = std::max(1.0f, GetSubtitleCharsPerSecond());
    return std::max(GetMinSubtitleSeconds(), static_cast<float>(characters) / rate);
}

// An absent or empty override falls through to the section, so a conversation can replace one
// sequence and keep the others.
#define DIALOGUE_SEQUENCE_GETTER(Getter, member)                                                 \
    std::string DisplaySettings::Getter() const {                                                \
        if (ShouldUseOverrideSequenceSettings())                                                 \
            if (const auto* text = NonEmpty(conversationOverrideSettings->member)) return **text; \
        return cameraSettings ? cameraSettings->member : std::string();                          \
    }

DIALOGUE_SEQUENCE_GETTER(GetDefaultSequence, defaultSequence)
DIALOGUE_SEQUENCE_GETTER(GetDefaultPlayerSequence, defaultPlayerSequence)
DIALOGUE_SEQUENCE_GETTER(GetDefaultResponseMenuSequence, defaultResponseMenuSequence)
#undef DIALOGUE_SEQUENCE_GETTER

bool DisplaySettings::GetAlwaysForceResponseMenu() const {
    if (ShouldUseOverrideInputSettings()) return conversationOverrideSettings->alwaysForceResponseMenu;
    return inputSettings ? inputSettings->alwaysForceResponseMenu : true;
}

float DisplaySettings::GetResponseTimeout() const {
    if (ShouldUseOverrideInputSettings()) return conversationOverrideSettings->responseTimeout;
    return inputSettings ? inputSettings->responseTimeout : 0.0f;
}

}  // namespace dialogue
