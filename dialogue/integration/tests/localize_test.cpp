// UI texts, drop-downs and text meshes translated through a localized text table, and the
// language switch reaching them through the refresh hook.

#include <gtest/gtest.h>

#include "dialogue/core/database/LocalizedTextTable.h"
#include "dialogue/core/database/Localization.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/integration/LocalizeUI.h"
#include "dialogue/ui/LocalizedUITextRefresh.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/ScriptableObject.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Text.h"

namespace dialogue {
namespace {

using engine::GameObject;
using engine::Runtime;

// Localization reads process-wide language state, so the tests share one pattern: set the
// language, build a widget whose object is still inactive, then activate it and step a frame. The
// helpers return the widget with a LocalizeUI already bound to the fixture's table. The widget's
// own text doubles as the lookup key, which is why the tests compare the text before and after
// activation.
class Localize : public testing::ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        table = engine::ScriptableObject::CreateInstance<LocalizedTextTable>();
        table->setName("Menu texts");
        // Translations pair with languages by position: "de" is index 2, so "Start" gives
        // "Anfangen". "es" is not listed, and the missing-language test depends on that.
        table->languages = {"en", "fr", "de"};
        table->fields = {{"Start", {"Start", "Commencer", "Anfangen"}},
                         {"Easy", {"Easy", "Facile", "Leicht"}},
                         {"Hard", {"Hard", "Difficile", "Schwer"}}};
    }
    void TearDown() override {
        // The language is static and outlives the fixture. Left at "de", it would translate the
        // label in the test that expects no language at all.
        Localization::SetLanguage(std::nullopt);
        ConversationFixture::TearDown();
    }
    engine::Text* Label(const std::string& text) {
        GameObject* go = GameObject::Create("Label");
        // Inactive before the components go on, so the text and the table are both set by the time
        // activation lets LocalizeUI run.
        go->SetActive(false);
        auto* label = go->AddComponent<engine::Text>();
        label->setText(text);
        go->AddComponent<LocalizeUI>()->textTable = table;
        return label;
    }
    engine::Dropdown* Menu() {
        GameObject* go = GameObject::Create("Difficulty");
        go->SetActive(false);
        auto* menu = go->AddComponent<engine::Dropdown>();
        // The caption is on an object of its own, tied to the menu through setCaptionText alone.
        // LocalizeUI on the menu's object therefore has a Dropdown beside it and no Text.
        auto* caption = GameObject::Create("Caption")->AddComponent<engine::Text>();
        caption->setText("Easy");
        menu->setCaptionText(caption);
        menu->setOptions({engine::Dropdown::OptionData("Easy"), engine::Dropdown::OptionData("Hard")});
        go->AddComponent<LocalizeUI>()->textTable = table;
        return menu;
    }
    static std::vector<std::string> Options(engine::Dropdown* menu) {
        // Copies the texts in option order, so one comparison checks count, order and wording.
        std::vector<std::string> out;
        for (const auto& o : menu->options()) out.push_back(o.text);
        return out;
    }
    LocalizedTextTable* table = nullptr;
};

TEST_F(Localize, WithoutALanguageNothingChangesAndNothingIsLogged) {
    engine::Text* label = Label("Start");
    engine::LogCapture log;
    label->gameObject()->SetActive(true);
    Runtime::step();
    EXPECT_EQ(label->text(), "Start");
    EXPECT_EQ(log.count(), 0);
}

TEST_F(Localize, TheWidgetsTextIsTheKeyAndAMissingKeyKeepsTheTextWithAWarning) {
    Localization::SetLanguage("fr");
    engine::Text* label = Label("Start");
    // "Options" is no field of the table, so this label takes the missing-key path while the other
    // one is translated.
    engine::Text* other = Label("Options");
    engine::LogCapture log;
    label->gameObject()->SetActive(true);
    other->gameObject()->SetActive(true);
    Runtime::step();
    EXPECT_EQ(label->text(), "Commencer");
    EXPECT_EQ(other->text(), "Options");
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "localized text table Menu texts has no field 'Options'"));

    // The first localization fixed the key: a language switch through the hook re-reads it.
    ASSERT_TRUE(LocalizedUITextRefresh::HasHook());
    // The label now shows "Commencer", which is no key in the table. "Anfangen" can come only from
    // the key "Start" kept at the first localization.
    Localization::SetLanguage("de");
    LocalizedUITextRefresh::RefreshAll();
    EXPECT_EQ(label->text(), "Anfangen");
    label->GetComponent<LocalizeUI>()->SetFieldName("Hard");
    EXPECT_EQ(label->text(), "Anfangen") << "storing a key does not localize";
    label->GetComponent<LocalizeUI>()->UpdateText();
    EXPECT_EQ(label->text(), "Schwer");
}

TEST_F(Localize, DropDownKeysAreTheOptionsFirstTextsAndRefreshOptionsTakesTheTranslations) {
    Localization::SetLanguage("fr");
    engine::Dropdown* menu = Menu();
    menu->gameObject()->SetActive(true);
    Runtime::step();
    auto* localizer = menu->GetComponent<LocalizeUI>();
    EXPECT_EQ(Options(menu), (std::vector<std::string>{"Facile", "Difficile"}));
    EXPECT_EQ(menu->captionText()->text(), "Facile");

    // The options are French by now, so taking their current texts as keys replaces "Easy" and
    // "Hard" with "Facile" and "Difficile".
    localizer->RefreshOptions();
    EXPECT_EQ(localizer->fieldNames, (std::vector<std::string>{"Facile", "Difficile"}));

    // An option added after the keys were taken, and selected: the caption keeps its text.
    localizer->fieldNames = {"Easy", "Hard"};
    // "Expert" becomes option 2 while fieldNames holds two keys, so no key belongs to it and its
    // text must survive the switch.
    menu->options().emplace_back("Expert");
    menu->setValue(2);
    menu->captionText()->setText("Expert");
    Localization::SetLanguage("de");
    localizer->UpdateText();
    EXPECT_EQ(Options(menu), (std::vector<std::string>{"Leicht", "Schwer", "Expert"}));
    EXPECT_EQ(menu->captionText()->text(), "Expert");
}

TEST_F(Localize, MissingTablesLanguagesAndWidgetsWarnAndChangeNothing) {
    Localization::SetLanguage("es");
    engine::Text* label = Label("Start");
    engine::LogCapture log;
    label->gameObject()->SetActive(true);
    Runtime::step();
    EXPECT_EQ(label->text(), "Start");
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "localized text table Menu texts has no language 'es'"));

    GameObject* bare = GameObject::Create("Bare");
    bare->AddComponent<LocalizeUI>();
    GameObject* empty = GameObject::Create("Empty");
    empty->AddComponent<LocalizeUI>()->textTable = table;
    // "fr" is a language the table has, so the warning for Empty concerns its missing widget and
    // not the language. Some language must be set, as without one nothing is logged.
    Localization::SetLanguage("fr");
    Runtime::step();
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "LocalizeUI on Bare has no localized text table"));
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "LocalizeUI on Empty has neither a UI Text nor a Dropdown"));
}

TEST_F(Localize, ATextMeshTakesItsOwnTextAsTheKey) {
    Localization::SetLanguage("de");
    GameObject* sign = GameObject::Create("Sign");
    sign->SetActive(false);
    // Adding the localizer also brings the TextMesh. The object is inactive, so the mesh text and
    // the table can still be filled in before the first localization.
    auto* localizer = sign->AddComponent<LocalizeTextMesh>();
    auto* mesh = sign->GetComponent<engine::TextMesh>();
    ASSERT_TRUE(mesh) << "added with the localizer";
    mesh->setText("Hard");
    localizer->textTable = table;
    sign->SetActive(true);
    Runtime::step();
    EXPECT_EQ(mesh->text(), "Schwer");
    // The key stays the original text although the mesh now reads "Schwer"; a later language
    // switch needs it.
    EXPECT_EQ(localizer->fieldName, "Hard");
}

}  // namespace
}  // namespace dialogue
