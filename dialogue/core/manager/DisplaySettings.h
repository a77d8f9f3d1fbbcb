#pragma once
// How conversations, barks and alerts are presented. The dialogue manager controller owns one,
// shared: an actor's override swaps its own object in for a conversation. A conversation's own
// override record decides, value by value, through the override-aware getters.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/core/database/ConversationOverrideDisplaySettings.h"
#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/LocalizedTextTable.h"
#include "dialogue/quests/InputTrigger.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

namespace dialogue {

enum class ResponseTimeoutAction : int { ChooseFirstResponse = 0, ChooseRandomResponse = 1, EndConversation = 2 };

struct LocalizationSettings {
    std::string language;
    bool useSystemLanguage = false;
    engine::Ref<LocalizedTextTable> localizedText;
};

struct SubtitleSettings {
    bool showNPCSubtitlesDuringLine = true;
    bool showNPCSubtitlesWithResponses = true;
    bool showPCSubtitlesDuringLine = false;
    bool allowPCSubtitleReminders = false;
    bool skipPCSubtitleAfterResponseMenu = false;
    float subtitleCharsPerSecond = 30.0f;
    float minSubtitleSeconds = 2.0f;
    int continueButton = 0;  // the conversation view's continue-button mode
    bool richTextEmphases = false;
    bool informSequenceStartAndEnd = false;
};

struct CameraSettings {
    engine::Ref<engine::Camera> sequencerCamera;
    engine::Ref<engine::GameObject> alternateCameraObject;
    engine::Ref<engine::GameObject> cameraAngles;
    std::string defaultSequence{DefaultSequenceText};
    std::string defaultPlayerSequence;
    std::string defaultResponseMenuSequence;
    EntrytagFormat entrytagFormat = EntrytagFormat::ActorConversationEntry;
    bool disableInternalSequencerCommands = false;
};

struct InputSettings {
    bool alwaysForceResponseMenu = true;
    bool includeInvalidEntries = false;
    float responseTimeout = 0.0f;
    ResponseTimeoutAction responseTimeoutAction = ResponseTimeoutAction::ChooseFirstResponse;
    int emTagForOldResponses = 0;      // 0 none, 1 to 4 the [em#] tag
    int emTagForInvalidResponses = 0;  // the same
    std::vector<std::string> qteButtons{std::string(DefaultQTEButtons[0]), std::string(DefaultQTEButtons[1])};
    InputTrigger cancel{engine::KeyCode::Escape};
    InputTrigger cancelConversation{engine::KeyCode::Escape};
};

struct BarkSettings {
    bool allowBarksDuringConversations = true;
    float barkCharsPerSecond = 0.0f;
    float minBarkSeconds = 0.0f;
};

struct AlertSettings {
    bool allowAlertsDuringConversations = false;
    float alertCheckFrequency = 0.0f;
    float alertCharsPerSecond = 0.0f;
    float minAlertSeconds = 0.0f;
};

class DisplaySettings {
public:
    // The override record of the conversation whose entry is shown (not owned).
    const ConversationOverrideDisplaySettings* conversationOverrideSettings = nullptr;
    engine::Ref<engine::GameObject> dialogueUI;
    // Sections may be taken away; the getters then give fixed fallbacks.
    std::unique_ptr<LocalizationSettings> localizationSettings = std::make_unique<LocalizationSettings>();
    std::unique_ptr<SubtitleSettings> subtitleSettings = std::make_unique<SubtitleSettings>();
    std::unique_ptr<CameraSettings> cameraSettings = std::make_unique<CameraSettings>();
    std::unique_ptr<InputSettings> inputSettings = std::make_unique<InputSettings>();
    std::unique_ptr<BarkSettings> barkSettings = std::make_unique<BarkSettings>();
    std::unique_ptr<AlertSettings> alertSettings = std::make_unique<AlertSettings>();

    DisplaySettings() = default;
    // Copies every section (a copy of a missing section is missing).
    DisplaySettings(const DisplaySettings& other);
    DisplaySettings& operator=(const DisplaySettings& other);

    bool ShouldUseOverrides() const;
    bool ShouldUseOverrideSubtitleSettings() const;
    bool GetShowNPCSubtitlesDuringLine() const;
    bool GetShowNPCSubtitlesWithResponses() const;
    bool GetShowPCSubtitlesDuringLine() const;
    bool GetSkipPCSubtitleAfterResponseMenu() const;
    float GetSubtitleCharsPerSecond() const;
    float GetMinSubtitleSeconds() const;
    // How long a text shows by default: its visible characters (rich-text codes removed, counted
    // in UTF-16 units) at the subtitle rate (at least 1 per second), never below the minimum.
    float GetDefaultTextDuration(std::string_view text) const;
    int GetContinueButtonMode() const;
    bool ShouldUseOverrideSequenceSettings() const;
    std::string GetDefaultSequence() const;
    std::string GetDefaultPlayerSequence() const;
    std::string GetDefaultResponseMenuSequence() const;
    bool ShouldUseOverrideInputSettings() const;
    bool GetAlwaysForceResponseMenu() const;
    float GetResponseTimeout() const;
};

}  // namespace dialogue
