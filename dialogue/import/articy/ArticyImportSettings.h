#pragma once
// What steers an articy:draft import: which objects come in and as what, and how flow fragments,
// stage directions, output pins, enumerations and references are converted. The per-object and
// per-property choices form a table kept as XML between imports of the same project.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "dialogue/core/database/EncodingType.h"

namespace dialogue {

struct ArticyModel;

struct ArticyObjectSetting {
    std::optional<std::string> Id;  // none from the empty constructor
    bool Include = false;
    // 0 non-player actor, 1 player actor, 2 item, 3 quest (entities only).
    std::int32_t Category = 0;

    ArticyObjectSetting() = default;
    // Included when the id is not empty; category 0.
    explicit ArticyObjectSetting(std::string id) : Id(std::move(id)), Include(!Id->empty()) {}
};

struct ArticyPropertySetting {
    std::string Name;
    // 0 the settings' default, 1 a number, 2 the display text.
    std::int32_t Mode = 0;

    ArticyPropertySetting() = default;
    ArticyPropertySetting(std::string name, std::int32_t mode) : Name(std::move(name)), Mode(mode) {}
};

class ArticyObjectSettings {
public:
    static constexpr std::string_view RootElement = "ArticyObjectSettings";

    // The serialised lists; the maps are rebuilt from them on loading and written to them on saving.
    std::vector<std::shared_ptr<ArticyObjectSetting>> SettingsList;
    std::vector<std::shared_ptr<ArticyPropertySetting>> PropertySettingsList;

    // "" gives an empty table; malformed XML, a setting without an id and an id or name held
    // twice give none, with an error logged naming it, the source (the settings file) and the line.
    static std::unique_ptr<ArticyObjectSettings> Load(std::string_view xml);
    static std::unique_ptr<ArticyObjectSettings> Load(std::string_view xml, const std::string& source);
    // Throws std::invalid_argument naming an id or name held twice.
    void RebuildMaps();
    std::string Save();
    void Clear();

    bool Contains(std::string_view id) const;
    // Null for an empty id; a missing one is made (included, category 0).
    ArticyObjectSetting* GetSetting(std::string_view id);
    // Null for an empty name; a missing one is made with mode 0, in the map and in the list.
    ArticyPropertySetting* GetPropertySetting(std::string_view name);
    void SetAllPropertyModes(std::int32_t mode);

    std::size_t SettingCount() const noexcept { return settingsById_.size(); }

private:
    // The two maps, in the order entries came.
    std::vector<std::shared_ptr<ArticyObjectSetting>> settingsInOrder_;
    std::unordered_map<std::string, std::shared_ptr<ArticyObjectSetting>> settingsById_;
    std::vector<std::shared_ptr<ArticyPropertySetting>> propertiesInOrder_;
    std::unordered_map<std::string, std::shared_ptr<ArticyPropertySetting>> propertiesByName_;
};

class ArticyImportSettings {
public:
    std::string SettingText1;
    std::string SettingText2;
    bool StageDirectionsAreSequences = true;
    // 0: flow fragments prefix the titles of conversations inside them; 1: they become quests.
    std::int32_t FlowFragmentMode = 0;
    std::string SettingText3;
    bool SettingFlag1 = false;
    std::shared_ptr<ArticyObjectSettings> ObjectSettings = std::make_shared<ArticyObjectSettings>();
    dialogue::EncodingType EncodingType = dialogue::EncodingType::Default;
    // 0: no entries for a dialogue's output pins.
    std::int32_t CreateDialogueOutputEntries = 1;
    std::int32_t EnumsAsTextMode = 0;
    // 0: references to entities are display names; otherwise articy ids.
    std::int32_t ReferenceMode = 0;
    bool SettingFlag2 = false;
    std::string FlowFragmentScript;
    std::string VoiceOverProperty;
    std::string SettingText4;

    ArticyImportSettings();

    TextEncoding Encoding() const { return EncodingTypeTools::GetEncoding(EncodingType); }
    bool EnumsAsText() const noexcept { return EnumsAsTextMode == 1; }
    // Sets each included entity's category from its marker features.
    void ApplyEntityCategories(const ArticyModel& model);
};

}  // namespace dialogue
