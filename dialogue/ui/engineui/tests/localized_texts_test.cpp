/*
 * Checks that UpdateLocalizedUITexts switches the language, stores it in PlayerPrefs, applies a
 * stored one at start and has localized texts refreshed. A hook installed in SetUp raises a
 * counter on each CountingLocalizer in the scene, so a test can tell one refresh from none or
 * several. Language, preferences and hook are shared beyond a single test object, so tests reset
 * what they depend on.
 */
#include <gtest/gtest.h>

#include <optional>

#include "dialogue/core/database/Localization.h"
#include "dialogue/core/manager/DisplaySettings.h"
#include "dialogue/ui/LocalizedUITextRefresh.h"
#include "dialogue/ui/engineui/UpdateLocalizedUITexts.h"
#include "dialogue/ui/engineui/tests/EngineUIFixture.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"

namespace dialogue {
namespace {

using engine::PlayerPrefs;
using engine::Runtime;

// Stands in for the integration's localized texts: counts its refreshes.
class CountingLocalizer : public engine::MonoBehaviour {
public:
    int refreshes = 0;
};

class LocalizedTexts : public testing::EngineUIFixture {
protected:
    void SetUp() override {
        EngineUIFixture::SetUp();
        // SetHook returns the hook it replaces, which is kept so that TearDown can put it back;
        // otherwise later tests would still run this one.
        previous = LocalizedUITextRefresh::SetHook([] {
            for (CountingLocalizer* l : engine::Object::FindObjectsOfType<CountingLocalizer>()) ++l->refreshes;
        });
        manager->displaySettings->localizationSettings->useSystemLanguage = true;
    }
    void TearDown() override {
        LocalizedUITextRefresh::SetHook(previous);
        EngineUIFixture::TearDown();
    }
    LocalizationSettings& settings() { return *manager->displaySettings->localizationSettings; }
    LocalizedUITextRefresh::Hook previous;
};

TEST_F(LocalizedTexts, UpdateTextsSetsTheLanguageStoresItAndRefreshesEachLocalizerOnce) {
    auto* title = engine::GameObject::Create("Title")->AddComponent<CountingLocalizer>();
    auto* menu = engine::GameObject::Create("Menu")->AddComponent<CountingLocalizer>();
    auto* updater = engine::GameObject::Create("Languages")->AddComponent<UpdateLocalizedUITexts>();
    Runtime::step(2);
    // The updater refreshes texts by itself during its first two frames, so the counters are
    // cleared to leave only what UpdateTexts causes.
    title->refreshes = menu->refreshes = 0;

    updater->UpdateTexts("de");
    EXPECT_EQ(Localization::Language(), "de");
    EXPECT_EQ(settings().language, "de");
    EXPECT_FALSE(settings().useSystemLanguage);
    EXPECT_EQ(PlayerPrefs::GetString(UpdateLocalizedUITexts::DefaultLanguagePlayerPrefsKey), "de");
    EXPECT_EQ(title->refreshes, 1);
    EXPECT_EQ(menu->refreshes, 1);

    updater->UpdateTexts("");
    EXPECT_TRUE(Localization::IsDefaultLanguage());
    // The default language is stored as an empty text under an existing key, which differs from
    // having stored nothing.
    EXPECT_TRUE(PlayerPrefs::HasKey(UpdateLocalizedUITexts::DefaultLanguagePlayerPrefsKey));
    EXPECT_EQ(PlayerPrefs::GetString(UpdateLocalizedUITexts::DefaultLanguagePlayerPrefsKey), "");

    updater->languagePlayerPrefsKey = "";
    // Removes the key stored by the calls above, which would otherwise make the check for its
    // absence fail.
    PlayerPrefs::DeleteAll();
    updater->UpdateTexts("fr");
    EXPECT_EQ(Localization::Language(), "fr");
    EXPECT_FALSE(PlayerPrefs::HasKey(UpdateLocalizedUITexts::DefaultLanguagePlayerPrefsKey));
    EXPECT_FALSE(PlayerPrefs::HasKey("")) << "an empty key stores nothing";
}

TEST_F(LocalizedTexts, StartAppliesTheStoredLanguageElseTheSettingsOneAFrameLater) {
    struct Case {
        const char* key;
        std::optional<const char*> stored;  // under the default key
        const char* expected;
    };
    const Case cases[] = {
        {"Language", "de", "de"},
        {"Language", "", "fr"},  // a stored empty text is no stored language
        {"Language", std::nullopt, "fr"},
        {"", "de", "fr"},  // an empty key reads nothing
    };
    for (const Case& c : cases) {
        // Each case starts with no preferences and the default language, so nothing from the case
        // before can pass for its result.
        PlayerPrefs::DeleteAll();
        Localization::SetLanguage(std::nullopt);
        if (c.stored) PlayerPrefs::SetString(UpdateLocalizedUITexts::DefaultLanguagePlayerPrefsKey, *c.stored);
        settings().language = "fr";
        auto* localizer = engine::GameObject::Create("Label")->AddComponent<CountingLocalizer>();
        engine::GameObject* go = engine::GameObject::Create("Languages");
        // The key has to be set before the component starts, so its object is inactive while it is
        // added.
        go->SetActive(false);
        go->AddComponent<UpdateLocalizedUITexts>()->languagePlayerPrefsKey = c.key;
        go->SetActive(true);
        Runtime::step();
        EXPECT_TRUE(Localization::IsDefaultLanguage()) << "it waits a frame";
        Runtime::step();
        EXPECT_EQ(Localization::Language(), c.expected) << "key '" << c.key << "'";
        // One refresh by the second frame: the language is set and the texts are told once, not in
        // both frames.
        EXPECT_EQ(localizer->refreshes, 1);
        // Removes both objects and steps a frame, so the next case runs with one updater and one
        // localizer.
        engine::Object::Destroy(go);
        engine::Object::Destroy(localizer->gameObject());
        Runtime::step();
    }
}

}  // namespace
}  // namespace dialogue
