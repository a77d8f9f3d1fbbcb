/*
 * Swaps the text that a label, a drop-down or a text mesh shows for the table entry under a
 * remembered key. Start, OnEnable and the refresh hook all lead to UpdateText, which passes the
 * gate in Ready, looks up the widget when needed, captures a missing key and then writes the
 * translation. Capture has to come before the write, because afterwards the widget holds
 * translated text instead of the key.
 */
#include "dialogue/integration/LocalizeUI.h"

#include <algorithm>

#include "dialogue/core/database/LocalizedTextTable.h"
#include "dialogue/core/database/Localization.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DisplaySettings.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/ui/LocalizedUITextRefresh.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/TextMesh.h"
#include "engine/text/StringFormat.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

namespace dialogue {
namespace {

using Texts = LocalizeUITexts;

std::string CurrentLanguage() { return Localization::Language().value_or(""); }

// The static's initializer runs on the first call alone, so later Awakes leave the hook as it is;
// the comma expression gives SetHook's call a bool to store.
void InstallRefreshHook() {
    static const bool installed = (LocalizedUITextRefresh::SetHook(&LocalizeUI::RefreshAll), true);
    (void)installed;
}

}  // namespace

void LocalizeUI::Describe(engine::reflection::ClassBuilder<LocalizeUI, engine::MonoBehaviour>& c) {
    c.field("fieldName", &LocalizeUI::fieldName);
    c.field("textTable", &LocalizeUI::textTable);
    c.method("UpdateText", &LocalizeUI::UpdateText);
    c.method("RefreshOptions", &LocalizeUI::RefreshOptions);
}

void LocalizeUI::RefreshAll() {
    for (LocalizeUI* localizer : engine::Object::FindObjectsOfType<LocalizeUI>()) localizer->UpdateText();
}

void LocalizeUI::Awake() { InstallRefreshHook(); }

void LocalizeUI::Start() {
    // Set before the call, because Ready turns UpdateText away while this is false. An OnEnable
    // that comes before Start therefore changes nothing.
    started = true;
    UpdateText();
}

void LocalizeUI::OnEnable() { UpdateText(); }

void LocalizeUI::Warn(std::string_view format, const std::string& a, const std::string& b) const {
    if (DialogueDebug::LogWarnings()) engine::Debug::LogWarning(engine::StringFormat::Format(format, a, b), this);
}

bool LocalizeUI::HasCurrentLanguage() const {
    const LocalizedTextTable* table = textTable.get();
    if (!table) return false;
    const std::string language = CurrentLanguage();
    return std::find(table->languages.begin(), table->languages.end(), language) != table->languages.end();
}

bool LocalizeUI::Ready() {
    // These two cases return without a warning, as they are normal during startup; the tests below
    // report theirs.
    if (!started || CurrentLanguage().empty()) return false;
    // An assigned table wins. One taken from the manager is kept in the field, so a later change
    // of the manager's settings does not replace it.
    if (!textTable && DialogueManager::HasInstance())
        if (auto settings = DialogueManager::GetDisplaySettings(); settings && settings->localizationSettings)
            textTable = settings->localizationSettings->localizedText.get();
    if (!textTable) {
        Warn(Texts::NoTextTableWarning, gameObject()->name());
        return false;
    }
    if (!HasCurrentLanguage()) {
        Warn(Texts::NoLanguageWarning, textTable->name(), CurrentLanguage());
        return false;
    }
    return true;
}

void LocalizeUI::UpdateText() {
    if (!Ready()) return;
    if (!text && !dropdown) {
        text = GetComponent<engine::Text>();
        dropdown = GetComponent<engine::Dropdown>();
        if (!text && !dropdown) {
            Warn(Texts::NoWidgetWarning, gameObject()->name());
            return;
        }
    }
    const LocalizedTextTable& table = *textTable;
    // With "Greeting" typed into the label, the first pass stores "Greeting" and every later
    // language looks up that same key.
    if (fieldName.empty()) fieldName = text ? text->text() : std::string();
    if (engine::Dropdown* menu = dropdown.get(); menu && fieldNames.empty())
        for (const auto& option : menu->options()) fieldNames.push_back(option.text);
    if (engine::Text* label = text.get()) {
        if (table.ContainsField(fieldName))
            label->setText(table.Item(fieldName));
        else
            Warn(Texts::NoFieldWarning, table.name(), fieldName);
    }
    if (engine::Dropdown* menu = dropdown.get()) {
        auto& options = menu->options();
        // Stops at the shorter list: with 3 keys and 5 options, options 3 and 4 keep their texts.
        for (std::size_t i = 0; i < options.size() && i < fieldNames.size(); ++i)
            options[i].text = table.Item(fieldNames[i]);
        // A selected index past the remembered keys (options added since) keeps the caption.
        const int selected = menu->value();
        if (engine::Text* caption = menu->captionText();
            caption && selected >= 0 && static_cast<std::size_t>(selected) < fieldNames.size())
            caption->setText(table.Item(fieldNames[static_cast<std::size_t>(selected)]));
    }
}

void LocalizeUI::SetFieldName(const std::string& newFieldName) {
    if (!newFieldName.empty()) {
        fieldName = newFieldName;
        return;
    }
    // Takes whatever the label shows now, so call this with an empty key only while the label
    // holds a key.
    if (!text) text = GetComponent<engine::Text>();
    fieldName = text ? text->text() : std::string();
}

void LocalizeUI::RefreshOptions() {
    // Emptying the list is what makes UpdateText capture again. If Ready refuses, the list stays
    // empty and the next pass that succeeds fills it.
    fieldNames.clear();
    UpdateText();
}

// ---- LocalizeTextMesh ----

void LocalizeTextMesh::Describe(engine::reflection::ClassBuilder<LocalizeTextMesh, LocalizeUI>& c) {
    c.requireComponent<engine::TextMesh>();
}

// Virtual dispatch brings the inherited Start and OnEnable here. Ready has ensured a table by the
// time textTable is dereferenced.
void LocalizeTextMesh::UpdateText() {
    if (!Ready()) return;
    if (!textMesh) {
        textMesh = GetComponent<engine::TextMesh>();
        if (!textMesh) {
            Warn(Texts::NoTextMeshWarning, gameObject()->name());
            return;
        }
    }
    if (fieldName.empty()) fieldName = textMesh->text();
    if (textTable->ContainsField(fieldName))
        textMesh->setText(textTable->Item(fieldName));
    else
        Warn(Texts::NoFieldWarning, textTable->name(), fieldName);
}

void LocalizeTextMesh::SetFieldName(const std::string& newFieldName) {
    if (!newFieldName.empty()) {
        fieldName = newFieldName;
        return;
    }
    if (!textMesh) textMesh = GetComponent<engine::TextMesh>();
    fieldName = textMesh ? textMesh->text() : std::string();
}

}  // namespace dialogue
