#include "shell/settings/Language.h"

#include <algorithm>
#include <vector>

#include "dialogue/core/database/Localization.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DisplaySettings.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/widgetkit/EventDelegate.h"
#include "engine/widgetkit/UIButton.h"
#include "shell/settings/PreferenceKeys.h"

namespace game {

using namespace engine;

std::optional<std::string_view> language::CodeOf(std::string_view nameOrCode) {
    for (const NameCode& entry : kNameToCode)
        if (entry.name == nameOrCode) return entry.code;
    return std::nullopt;
}

namespace {

dialogue::LocalizationSettings& localizationSettings() {
    return *dialogue::DialogueManager::GetDisplaySettings()->localizationSettings;
}

std::string currentCode() { return dialogue::Localization::Language().value_or(std::string()); }

// The widget kit's name for a code: the kit's own language when it is one for the code, else the
// first name for it that the kit's dictionary has, else the first in the table; none for a code
// that no name maps to.
std::optional<std::string> WidgetKitNameFor(std::string_view code) {
    const std::string& current = Localization::language();
    if (current != code && language::CodeOf(current) == code) return current;
    const std::vector<std::string>& known = Localization::knownLanguages();
    std::optional<std::string> first;
    for (const language::NameCode& entry : language::kNameToCode) {
        if (entry.code != code || entry.name == entry.code) continue;  // another code's, or a code
        if (std::find(known.begin(), known.end(), entry.name) != known.end()) return std::string(entry.name);
        if (!first) first = std::string(entry.name);
    }
    return first;
}

}  // namespace

void LanguageSelector::Describe(reflection::ClassBuilder<LanguageSelector, MonoBehaviour>& c) {
    c.method("OnLanguageButton", &LanguageSelector::OnLanguageButton);
}

void LanguageSelector::SetLanguage(std::string_view code) {
    if (code.empty()) return;
    dialogue::LocalizationSettings& settings = localizationSettings();
    settings.useSystemLanguage = false;
    settings.language = std::string(code);
    dialogue::Localization::SetLanguage(std::string(code));
    // The key is the widget kit's as well, read back at its next start as one of its names: a
    // code there would bring the kit back in its first language. The kit follows when it is on
    // another language (as after a start from a code stored before).
    std::string stored(code);
    if (std::optional<std::string> name = WidgetKitNameFor(code)) {
        if (Localization::language() != *name) Localization::setLanguage(*name);
        stored = std::move(*name);
    }
    PlayerPrefs::SetString(PreferenceKeys::Language, stored);
}

void LanguageSelector::RefreshLocalizedLabels() {
    for (LocalizedLabel* label : Object::FindObjectsOfType<LocalizedLabel>()) label->UpdateText();
}

void LanguageSelector::Start() { StartCoroutine(StartRoutine()); }

IEnumerator LanguageSelector::StartRoutine() {
    if (auto* button = gameObject()->GetComponent<UIButton>()) {
        const Ref<LanguageSelector> self(this);
        EventDelegate::Add(button->onClick, [self] {
            if (self) self->OnLanguageButton();
        });
    }
    co_await nullptr;
    std::string code = PlayerPrefs::GetString(PreferenceKeys::Language);
    // The widget kit stores its language name under the same key: a name becomes its code.
    if (const auto mapped = language::CodeOf(code)) code = std::string(*mapped);
    if (code.empty()) code = localizationSettings().language;
    SetLanguage(code);
    RefreshLocalizedLabels();
}

void LanguageSelector::OnLanguageButton() { StartCoroutine(SyncFromWidgetKit()); }

IEnumerator LanguageSelector::SyncFromWidgetKit() {
    // The widget kit's own button switches its language in this frame.
    co_await nullptr;
    const std::string name = Localization::language();
    const auto code = language::CodeOf(name);
    if (!code) {
        Debug::LogError("Language: the widget kit's language '" + name + "' has no dialogue language; nothing changed.",
                        this);
        co_return;
    }
    Debug::Log("Language: applying the dialogue language '" + std::string(*code) + "'.", this);
    SetLanguage(*code);
    RefreshLocalizedLabels();
}

void LocalizedLabel::Describe(reflection::ClassBuilder<LocalizedLabel, MonoBehaviour>& c) {
    c.field("TextTable", &LocalizedLabel::TextTable);
    c.field("Label", &LocalizedLabel::Label);
    c.field("FieldName", &LocalizedLabel::FieldName);
    c.field("Started", &LocalizedLabel::Started);
    c.method("UpdateText", &LocalizedLabel::UpdateText);
}

void LocalizedLabel::Start() {
    Started = true;
    UpdateText();
}

void LocalizedLabel::OnEnable() { UpdateText(); }

void LocalizedLabel::UpdateText() {
    if (!Started) return;
    if (!Label) Label = gameObject()->GetComponent<UILabel>();
    if (FieldName.empty()) FieldName = Label ? Label->text() : std::string();
    if (!TextTable) TextTable = localizationSettings().localizedText;
    const std::string& object = gameObject()->name();
    if (!Label) {
        Debug::LogWarning("LocalizedLabel: no UILabel to fill on " + object, this);
        return;
    }
    if (!TextTable) {
        Debug::LogWarning("LocalizedLabel: no localized text table for " + object, this);
        return;
    }
    if (!TextTable->ContainsField(FieldName)) {
        Debug::LogWarning("LocalizedLabel: the table " + TextTable->name() + " has no field " + FieldName, this);
        return;
    }
    if (!HasCurrentLanguage()) {
        Debug::LogWarning("LocalizedLabel: the table " + TextTable->name() + " has no language '" + currentCode() +
                              "'; the label keeps its text.",
                          this);
        return;
    }
    Label->setText(TextTable->Item(FieldName));
}

bool LocalizedLabel::HasCurrentLanguage() const {
    if (!TextTable) return false;
    const std::string code = currentCode();
    for (const std::string& entry : TextTable->languages)
        if (entry == code) return true;
    return false;
}

}  // namespace game
