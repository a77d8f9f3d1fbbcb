// The language choice: the widget kit's names mapped to dialogue codes, the start and the button,
// and the localized labels' warnings.

#include "dialogue/core/database/Localization.h"
#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DisplaySettings.h"
#include "dialogue/core/database/LocalizedTextTable.h"
#include "engine/log/Debug.h"
#include "engine/scene/ScriptableObject.h"
#include "engine/widgetkit/Localization.h"
#include "engine/widgetkit/UIButton.h"
#include "shell/settings/Language.h"
#include "shell/settings/PreferenceKeys.h"
#include "shell/tests/ShellFixture.h"

namespace game::testing {
namespace {

using namespace engine;
namespace keys = PreferenceKeys;

// Follows a language choice between three places: the dialogue system's current language, the
// widget kit's language and the preference under keys::Language. LanguageSelector carries it
// across when SetLanguage is called, at its start and on a button click, and CodeOf turns the
// kit's names into dialogue codes. The label tests then look texts up in a table by that current
// language. Start work happens in frames, so the tests set preferences and settings first, add the
// component, and step before they read a result.
class Language : public ShellTest {
protected:
    // An unset language and an empty one both read as "", so an expected "" below means that no
    // language has been applied.
    static std::string Current() { return dialogue::Localization::Language().value_or(""); }
    // Fetched anew at each call, so no test holds a reference to the settings across a Reset.
    static dialogue::LocalizationSettings& Settings() {
        return *dialogue::DialogueManager::GetDisplaySettings()->localizationSettings;
    }
};

TEST_F(Language, WidgetKitNamesAndCodesMapExactly) {
    const struct {
        std::string_view given;
        std::optional<std::string_view> code;
    } cases[] = {
        {"English", language::EnglishCode}, {"en", language::EnglishCode}, {"Russian", language::RussianCode},
        {"Русский", language::RussianCode}, {"ru", language::RussianCode}, {"english", std::nullopt},
        {"de", std::nullopt},               {"", std::nullopt},
    };
    // Matching is by exact spelling: "English" gives the code while "english" gives none, and the
    // codes themselves are accepted as input.
    for (const auto& c : cases) EXPECT_EQ(language::CodeOf(c.given), c.code) << c.given;
    EXPECT_EQ(engine::Localization::kDefaultLanguage, std::string_view("English"));
}

TEST_F(Language, SetLanguageAppliesStoresAndIgnoresAnEmptyCode) {
    // Set to true first, so the later checks can tell the two calls apart: the empty code leaves
    // it alone, a real code turns it off.
    Settings().useSystemLanguage = true;
    LanguageSelector::SetLanguage("");
    EXPECT_EQ(Current(), "");
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::Language));
    EXPECT_TRUE(Settings().useSystemLanguage);
    LanguageSelector::SetLanguage("ru");
    EXPECT_EQ(Current(), "ru");
    EXPECT_EQ(Settings().language, "ru");
    EXPECT_FALSE(Settings().useSystemLanguage);
    // Stored as the widget kit's name for it, which the kit now has too; a code without a name
    // is stored as it is.
    EXPECT_EQ(PlayerPrefs::GetString(keys::Language), "Russian");
    EXPECT_EQ(engine::Localization::language(), "Russian");
    // "de" is unknown to CodeOf, yet it is applied. Only the stored form differs: "ru" is stored
    // as "Russian", "de" as "de".
    LanguageSelector::SetLanguage("de");
    EXPECT_EQ(Current(), "de");
    EXPECT_EQ(PlayerPrefs::GetString(keys::Language), "de");
}

TEST_F(Language, StartRestoresTheStoredLanguageMappingAWidgetKitName) {
    const struct {
        const char* stored;  // null: nothing stored
        std::string dialogueLanguage;
        std::string applied;
    } cases[] = {
        {"ru", "", "ru"},
        {"Russian", "", "ru"},  // a name the widget kit wrote
        {"English", "", "en"},
        {"de", "", "de"},  // other values pass unchanged
        {nullptr, "ru", "ru"},
        {nullptr, "", ""},  // nothing to apply
    };
    for (const auto& c : cases) {
        Reset();
        // The preference and the dialogue setting are both written before the selector exists,
        // because it picks them up at its start. The rows with nothing stored fall back on the
        // dialogue setting.
        if (c.stored) PlayerPrefs::SetString(keys::Language, c.stored);
        Settings().language = c.dialogueLanguage;
        GameObject::Create("Selector")->AddComponent<LanguageSelector>();
        Runtime::step();
        EXPECT_EQ(Current(), "") << "a frame before applying";
        // The language arrives in the second frame, not the first. This is why the button tests
        // step two frames before they click.
        Runtime::step();
        EXPECT_EQ(Current(), c.applied) << (c.stored ? c.stored : "(nothing)");
    }
}

TEST_F(Language, TheButtonFollowsTheWidgetKitAndRefusesUnknownNames) {
    GameObject* object = GameObject::Create("LanguageButton");
    auto* button = object->AddComponent<UIButton>();
    object->AddComponent<LanguageSelector>();
    Runtime::step(2);
    // CodeOf knows this spelling too, so the dialogue gets "ru" while the preference keeps the
    // kit's string and does not become "Russian".
    engine::Localization::setLanguage("Русский");
    button->OnClick();
    Runtime::step();
    EXPECT_EQ(Current(), "ru");
    EXPECT_EQ(PlayerPrefs::GetString(keys::Language), "Русский") << "the kit's own name is kept";

    // Opened after the successful click, so an error found here comes from the unknown name.
    // "Deutsch" has no code, and the dialogue stays at "ru".
    LogCapture log;
    engine::Localization::setLanguage("Deutsch");
    button->OnClick();
    Runtime::step();
    EXPECT_EQ(Current(), "ru");
    EXPECT_TRUE(log.contains(LogType::Error, "Deutsch"));
}

// The key is the widget kit's too: what the selector stores must bring the kit back in the
// chosen language at the next start, also from a code stored by the selector before.
TEST_F(Language, TheWidgetKitComesBackInTheChosenLanguageAfterARestart) {
    // The header row holds the kit's language names, not dialogue codes: the texts have a column
    // "Russian" and none called "ru".
    constexpr std::string_view kTexts = "KEY,English,Russian\nPlay,Play,Играть\n";
    const struct {
        const char* what;
        const char* stored;   // in the store before the start, or null
        const char* clicked;  // the kit's language chosen with its button, or null
    } cases[] = {
        {"chosen with the language button", nullptr, "Russian"},
        {"a code stored before", "ru", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Reset();
        ASSERT_TRUE(engine::Localization::LoadCSV(kTexts));
        if (c.stored) PlayerPrefs::SetString(keys::Language, c.stored);
        GameObject* object = GameObject::Create("LanguageButton");
        auto* button = object->AddComponent<UIButton>();
        object->AddComponent<LanguageSelector>();
        Runtime::step(2);
        if (c.clicked) {
            engine::Localization::setLanguage(c.clicked);
            button->OnClick();
            Runtime::step();
        }
        // In the second row nothing is clicked, so the selector's start alone must have turned the
        // stored "ru" into "ru" for the dialogue and "Russian" for the kit.
        EXPECT_EQ(Current(), "ru");
        EXPECT_EQ(engine::Localization::Get("Play"), "Играть");

        // The restart: the store read from its file, the kit's texts loaded again.
        ASSERT_TRUE(PlayerPrefs::Save());
        // No selector is created after this reset, so the lookup below depends only on what was
        // saved. It finds the Russian text only if the preference names a column of the texts.
        Reset();
        ASSERT_TRUE(engine::Localization::LoadCSV(kTexts));
        EXPECT_EQ(engine::Localization::Get("Play"), "Играть");
    }
}

class LocalizedLabels : public Language {
protected:
    // Languages and a field's texts pair up by position: entry 0 is the default language "", entry
    // 1 is "ru", so "ru" picks "Играть" for the field "Play".
    static dialogue::LocalizedTextTable* Table() {
        auto* table = ScriptableObject::CreateInstance<dialogue::LocalizedTextTable>();
        table->setName("Texts");
        table->languages = {"", "ru"};
        table->fields = {{"Play", {"Play", "Играть"}}};
        return table;
    }
    static UILabel* LabelWith(const std::string& text) {
        auto* label = GameObject::Create("Label")->AddComponent<UILabel>();
        label->setText(text);
        return label;
    }
};

TEST_F(LocalizedLabels, TheLabelShowsTheFieldInTheCurrentLanguage) {
    Settings().localizedText = Table();
    UILabel* label = LabelWith("Play");
    // No field name or table is given: the label's own text "Play" serves as the field name, and
    // the table comes from the dialogue settings.
    label->gameObject()->AddComponent<LocalizedLabel>();
    Runtime::step();
    EXPECT_EQ(label->text(), "Play");
    LanguageSelector::SetLanguage("ru");
    LanguageSelector::RefreshLocalizedLabels();
    EXPECT_EQ(label->text(), "Играть");
}

// The settings' table is left unset here, so a component without its own TextTable has none to
// fall back on.
TEST_F(LocalizedLabels, EachMissingPartWarnsAndKeepsTheText) {
    dialogue::LocalizedTextTable* table = Table();
    const struct {
        const char* what;
        bool label;
        bool table;
        std::string field;
        std::vector<std::string> languages;
        std::string warning;
    } cases[] = {
        {"no label", false, true, "Play", {"", "ru"}, "no UILabel"},
        {"no table", true, false, "Play", {"", "ru"}, "no localized text table"},
        {"no field", true, true, "Quit", {"", "ru"}, "has no field Quit"},
        // The default language's code is empty; a list without an empty entry lacks it.
        {"no language", true, true, "Play", {"en", "ru"}, "has no language ''"},
    };
    for (const auto& c : cases) {
        table->languages = c.languages;
        // A fresh capture for each row, so that a warning from an earlier row cannot satisfy this
        // one.
        LogCapture log;
        GameObject* object = GameObject::Create("Shown");
        auto* label = c.label ? object->AddComponent<UILabel>() : nullptr;
        // The text differs from the field name and from the table's texts, so a replaced text
        // would show.
        if (label) label->setText("design");
        auto* shown = object->AddComponent<LocalizedLabel>();
        shown->FieldName = c.field;
        if (c.table) shown->TextTable = table;
        Runtime::step();
        EXPECT_TRUE(log.contains(LogType::Warning, c.warning)) << c.what;
        if (label) {
            EXPECT_EQ(label->text(), "design") << c.what;
        }
    }
}

TEST_F(LocalizedLabels, AnUpdateBeforeStartDoesNothing) {
    Settings().localizedText = Table();
    LanguageSelector::SetLanguage("ru");
    UILabel* label = LabelWith("Play");
    auto* shown = label->gameObject()->AddComponent<LocalizedLabel>();
    // The table and "ru" are already in place, so an update that went ahead would show "Играть" at
    // once. The unchanged text and the empty FieldName show that both the lookup and taking the
    // name from the label wait for the start.
    shown->UpdateText();  // enabled, not started
    EXPECT_EQ(label->text(), "Play");
    EXPECT_TRUE(shown->FieldName.empty());
    Runtime::step();
    EXPECT_EQ(label->text(), "Играть");
}

}  // namespace
}  // namespace game::testing
