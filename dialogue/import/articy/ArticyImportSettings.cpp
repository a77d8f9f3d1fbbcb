/*
 * Keeps the per-object and per-property choices of an import, reads and writes them as XML, and
 * updates entity categories from a model. Each table exists in two forms: the public lists, which
 * mirror the XML and may hold null entries, and private maps with order lists that serve lookups.
 * Both forms share the same setting objects, so a change to one entry shows in either. Load fills
 * the public lists and RebuildMaps derives the private side from them; Save goes the other way
 * before writing.
 */
#include "dialogue/import/articy/ArticyImportSettings.h"

#include <stdexcept>
#include <unordered_set>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/import/ImportError.h"
#include "dialogue/import/XmlDocument.h"
#include "dialogue/import/articy/ArticyDatabaseConverter.h"
#include "dialogue/import/articy/ArticyModel.h"
#include "dialogue/import/articy/ArticyTexts.h"
#include "engine/log/Debug.h"

namespace dialogue {
namespace {

constexpr std::string_view kSettingsFile = "(articy settings)";

void LogError(const std::string& message) {
    if (DialogueDebug::LogErrors()) engine::Debug::LogError(std::string(LogPrefix) + " " + message);
}

}  // namespace

// --- ArticyObjectSettings ------------------------------------------------------------------

std::unique_ptr<ArticyObjectSettings> ArticyObjectSettings::Load(std::string_view xml) {
    return Load(xml, std::string(kSettingsFile));
}

std::unique_ptr<ArticyObjectSettings> ArticyObjectSettings::Load(std::string_view xml, const std::string& source) {
    auto table = std::make_unique<ArticyObjectSettings>();
    // An empty text means no settings yet and gives an empty table, unlike unreadable text, which
    // gives null.
    if (xml.empty()) return table;
    try {
        const XmlDocument document = XmlDocument::Parse(xml, source, RootElement);
        const XmlElement root = document.Root();
        // Checked while read, so that a second listing is named at its line.
        std::unordered_set<std::string> ids, names;
        // Several SettingsList elements are gathered into one table, so an id must be unique
        // across all of them.
        for (const XmlElement& list : root.Children("SettingsList"))
            for (const XmlElement& element : list.Children("ArticyObjectSetting")) {
                auto setting = std::make_shared<ArticyObjectSetting>();
                setting->Id = element.ChildText("Id");
                setting->Include = element.ChildBool("Include").value_or(false);
                setting->Category = element.ChildInt("Category").value_or(0);
                // Must precede the duplicate test, which dereferences Id.
                if (!setting->Id || setting->Id->empty()) element.Fail("an object setting without an Id");
                if (!ids.insert(*setting->Id).second) element.Fail("the object id '" + *setting->Id + "' is listed twice");
                table->SettingsList.push_back(std::move(setting));
            }
        for (const XmlElement& list : root.Children("PropertySettingsList"))
            for (const XmlElement& element : list.Children("ArticyPropertySetting")) {
                // A missing Name counts as the empty name, so one such entry is accepted and a
                // second fails as listed twice.
                std::string name = element.ChildText("Name").value_or("");
                if (!names.insert(name).second) element.Fail("the property name '" + name + "' is listed twice");
                // The name can be moved away here because the set above took its own copy.
                table->PropertySettingsList.push_back(
                    std::make_shared<ArticyPropertySetting>(std::move(name), element.ChildInt("Mode").value_or(0)));
            }
        // Needed last: Contains and the getters look only at the maps, which are still empty while
        // the lists are being filled.
        table->RebuildMaps();
    } catch (const std::exception& error) {
        // Any failure, from bad XML to a repeated id, is logged when error logging is on and
        // discards the half-filled table, so callers must test for null.
        LogError(std::string("The articy import settings cannot be loaded: ") + error.what());
        return nullptr;
    }
    return table;
}

// Starts from empty maps, so it may be called again after the public lists were edited. Null
// entries are skipped and a missing id is filed under the empty string; two of those therefore
// throw as a duplicate.
void ArticyObjectSettings::RebuildMaps() {
    settingsInOrder_.clear();
    settingsById_.clear();
    for (const auto& setting : SettingsList) {
        if (!setting) continue;
        const std::string id = setting->Id.value_or("");
        if (!settingsById_.emplace(id, setting).second)
            throw std::invalid_argument("the object id '" + id + "' is listed twice");
        settingsInOrder_.push_back(setting);
    }
    propertiesInOrder_.clear();
    propertiesByName_.clear();
    for (const auto& property : PropertySettingsList) {
        if (!property) continue;
        if (!propertiesByName_.emplace(property->Name, property).second)
            throw std::invalid_argument("the property name '" + property->Name + "' is listed twice");
        propertiesInOrder_.push_back(property);
    }
}

std::string ArticyObjectSettings::Save() {
    // The order lists replace the public ones, which brings in entries made by GetSetting and
    // drops nulls. An entry put straight into a public list is written only if RebuildMaps ran
    // after it.
    SettingsList = settingsInOrder_;
    PropertySettingsList = propertiesInOrder_;
    XmlDocument document = XmlDocument::Create(RootElement);
    XmlElement root = document.Root();
    XmlElement settings = root.AppendChild("SettingsList");
    for (const auto& setting : SettingsList) {
        XmlElement element = settings.AppendChild("ArticyObjectSetting");
        element.AppendTextChild("Id", setting->Id);
        element.AppendTextChild("Include", std::string(setting->Include ? "true" : "false"));
        element.AppendTextChild("Category", std::to_string(setting->Category));
    }
    XmlElement properties = root.AppendChild("PropertySettingsList");
    for (const auto& property : PropertySettingsList) {
        XmlElement element = properties.AppendChild("ArticyPropertySetting");
        element.AppendTextChild("Name", property->Name);
        element.AppendTextChild("Mode", std::to_string(property->Mode));
    }
    return document.ToString();
}

// Lists, order lists and maps are emptied together, otherwise a lookup could still find a setting
// that no list holds. Pointers handed out by the getters must not be used afterwards.
void ArticyObjectSettings::Clear() {
    SettingsList.clear();
    PropertySettingsList.clear();
    settingsInOrder_.clear();
    settingsById_.clear();
    propertiesInOrder_.clear();
    propertiesByName_.clear();
}

// Asks without adding, unlike GetSetting, which creates what it does not find.
bool ArticyObjectSettings::Contains(std::string_view id) const {
    return !id.empty() && settingsById_.contains(std::string(id));
}

// Finds or creates: an unknown id gets a new entry in the map and the order list, and reaches
// SettingsList when Save copies that over. The table keeps ownership of the returned object; only
// an empty id gives null.
ArticyObjectSetting* ArticyObjectSettings::GetSetting(std::string_view id) {
    if (id.empty()) return nullptr;
    const std::string key(id);
    if (const auto found = settingsById_.find(key); found != settingsById_.end()) return found->second.get();
    auto setting = std::make_shared<ArticyObjectSetting>(key);
    settingsById_.emplace(key, setting);
    settingsInOrder_.push_back(setting);
    return setting.get();
}

ArticyPropertySetting* ArticyObjectSettings::GetPropertySetting(std::string_view name) {
    if (name.empty()) return nullptr;
    const std::string key(name);
    if (const auto found = propertiesByName_.find(key); found != propertiesByName_.end()) return found->second.get();
    auto property = std::make_shared<ArticyPropertySetting>(key, 0);
    propertiesByName_.emplace(key, property);
    propertiesInOrder_.push_back(property);
    // Added to the public list at once as well, since SetAllPropertyModes walks that list and
    // would pass over the new property.
    PropertySettingsList.push_back(property);
    return property.get();
}

void ArticyObjectSettings::SetAllPropertyModes(std::int32_t mode) {
    // Writing through the shared objects is enough; the maps see the new mode without a rebuild.
    for (const auto& property : PropertySettingsList)
        if (property) property->Mode = mode;
}

// --- ArticyImportSettings ------------------------------------------------------------------

ArticyImportSettings::ArticyImportSettings()
    : SettingText3(ArticyTexts::DefaultSettingText3),
      FlowFragmentScript(ArticyTexts::DefaultFlowFragmentScript),
      VoiceOverProperty(ArticyTexts::VoiceOverTitle) {}

void ArticyImportSettings::ApplyEntityCategories(const ArticyModel& model) {
    if (!ObjectSettings) return;
    for (const auto& [id, entity] : model.Entities) {
        // This lookup also creates a setting for an entity not listed before, and is null only for
        // an empty id.
        ArticyObjectSetting* setting = ObjectSettings->GetSetting(id);
        if (!setting || !setting->Include) continue;
        // The category held so far is passed along with the features, and the result replaces it;
        // excluded entities keep theirs.
        setting->Category = ArticyDatabaseConverter::CategoryFromFeatures(entity.Features, setting->Category);
    }
}

}  // namespace dialogue
