/*
 * Start-up and language menus share one path: Start waits a frame in a coroutine, picks a language
 * and hands it to UpdateTexts. UpdateTexts writes the code to the display settings, to
 * Localization and to the preference store, and only then refreshes the texts. The preference key
 * links one run to the next, since the coroutine reads what UpdateTexts stored.
 */
#include "dialogue/ui/engineui/UpdateLocalizedUITexts.h"

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/database/Localization.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DisplaySettings.h"
#include "dialogue/ui/LocalizedUITextRefresh.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/reflection/ClassBuilder.h"

namespace dialogue {

void UpdateLocalizedUITexts::Describe(engine::reflection::ClassBuilder<UpdateLocalizedUITexts, engine::MonoBehaviour>& c) {
    c.field("languagePlayerPrefsKey", &UpdateLocalizedUITexts::languagePlayerPrefsKey);
    c.method("UpdateTexts", &UpdateLocalizedUITexts::UpdateTexts);
}

void UpdateLocalizedUITexts::Start() { StartCoroutine(StartAfterFrame()); }

engine::IEnumerator UpdateLocalizedUITexts::StartAfterFrame() {
    // The dialogue manager and the localized texts set themselves up in this frame.
    co_await nullptr;
    std::string language;
    if (!languagePlayerPrefsKey.empty() && engine::PlayerPrefs::HasKey(languagePlayerPrefsKey))
        language = engine::PlayerPrefs::GetString(languagePlayerPrefsKey);
    // An empty stored value counts like a missing key. With "es" stored and "en" in the settings,
    // "es" wins; with neither, UpdateTexts still runs, with an empty code.
    if (language.empty()) {
        std::shared_ptr<DisplaySettings> settings = DialogueManager::GetDisplaySettings();
        if (settings && settings->localizationSettings) language = settings->localizationSettings->language;
    }
    UpdateTexts(language);
}

void UpdateLocalizedUITexts::UpdateTexts(const std::string& languageCode) {
    if (DialogueDebug::LogInfo())
        engine::Debug::Log(std::string(LogPrefix) + " Setting language to '" + languageCode + "'.", this);
    if (std::shared_ptr<DisplaySettings> settings = DialogueManager::GetDisplaySettings();
        settings && settings->localizationSettings) {
        settings->localizationSettings->useSystemLanguage = false;
        settings->localizationSettings->language = languageCode;
    }
    Localization::SetLanguage(languageCode);
    // Start-up passes here too, so a language taken from the settings is stored and takes
    // precedence over them at the next start.
    if (!languagePlayerPrefsKey.empty()) engine::PlayerPrefs::SetString(languagePlayerPrefsKey, languageCode);
    LocalizedUITextRefresh::RefreshAll();
}

}  // namespace dialogue
