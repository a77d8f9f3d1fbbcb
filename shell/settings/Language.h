#pragma once
// The game's language, kept in step between the widget kit (which names languages) and the
// dialogue engine (which uses codes). LanguageSelector applies the stored language at start and
// follows the widget kit's language button; LocalizedLabel shows one field of the dialogue
// engine's localized text table in a widget-kit label.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "dialogue/core/database/LocalizedTextTable.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/coroutines/IEnumerator.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/Localization.h"
#include "engine/widgetkit/UILabel.h"

namespace game {

namespace language {

// The dialogue engine's codes for the system languages English and Russian.
inline constexpr std::string_view EnglishCode = "en";
inline constexpr std::string_view RussianCode = "ru";

struct NameCode {
    std::string_view name;
    std::string_view code;
};

// Widget-kit names (and the codes themselves) to codes, compared exactly in this order.
inline constexpr std::array<NameCode, 5> kNameToCode{{
    {engine::Localization::kDefaultLanguage, EnglishCode},
    {EnglishCode, EnglishCode},
    {"Russian", RussianCode},
    {"Русский", RussianCode},
    {RussianCode, RussianCode},
}};

// The code of a widget-kit name or code; none for anything else.
std::optional<std::string_view> CodeOf(std::string_view nameOrCode);

}  // namespace language

class LanguageSelector : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LanguageSelector, engine::MonoBehaviour>& c);

    // Makes the code the dialogue engine's language and stores it under the key it shares with the
    // widget kit, as the kit's name for it (the kit is put on that name when it is on another);
    // a code no name maps to is stored as it is. An empty code is ignored.
    static void SetLanguage(std::string_view code);
    // UpdateText on every loaded LocalizedLabel.
    static void RefreshLocalizedLabels();

    void Start() override;
    void OnLanguageButton();

private:
    engine::IEnumerator StartRoutine();
    engine::IEnumerator SyncFromWidgetKit();
};

class LocalizedLabel : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LocalizedLabel, engine::MonoBehaviour>& c);

    engine::Ref<dialogue::LocalizedTextTable> TextTable;
    engine::Ref<engine::UILabel> Label;
    std::string FieldName;
    bool Started = false;

    void Start() override;
    void OnEnable() override;
    void UpdateText();
    bool HasCurrentLanguage() const;
};

}  // namespace game
