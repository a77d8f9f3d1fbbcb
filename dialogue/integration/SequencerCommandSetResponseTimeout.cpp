/*
 * Writes the first parameter into the dialogue manager's input settings and calls Stop within the
 * same Start, so nothing is waited for; without a settings object the value is only logged.
 */
#include "dialogue/integration/SequencerCommandSetResponseTimeout.h"

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DisplaySettings.h"
#include "engine/text/NumberFormat.h"

namespace dialogue {

void SequencerCommandSetResponseTimeout::Start() {
    const float seconds = GetParameterAsFloat(0, 0.0f);
    LogInfo("response timeout " + engine::NumberFormat::InvariantSingle(seconds));
    const std::shared_ptr<DisplaySettings> settings = DialogueManager::GetDisplaySettings();
    if (settings && settings->inputSettings) settings->inputSettings->responseTimeout = seconds;
    Stop();
}

}  // namespace dialogue
