// The widget kit's localisation: dictionary, language and its place in the preference store.

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"
#include "engine/widgetkit/Localization.h"

namespace engine::testing {
namespace {

class WidgetKitLocalizationTest : public EngineTest {};

constexpr const char* kCsv =
    "KEY,English,Russian\n"
    "Start,Start game,\xD0\x9D\xD0\xB0\xD1\x87\xD0\xB0\xD1\x82\xD1\x8C\n"
    "Quote,\"Say \"\"hi\"\", then, go\",\n"
    "Lines,One\\nTwo,\"Three\r\nFour\"\r\n";

TEST_F(WidgetKitLocalizationTest, LooksUpTextsAndFallsBackToTheKey) {
    ASSERT_TRUE(Localization::LoadCSV(kCsv));
    EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"English", "Russian"}));
    EXPECT_EQ(Localization::language(), Localization::kDefaultLanguage);
    EXPECT_EQ(Localization::Get("Start"), "Start game");
    EXPECT_EQ(Localization::Get("Quote"), "Say \"hi\", then, go");
    EXPECT_EQ(Localization::Get("Lines"), "One\nTwo");
    EXPECT_EQ(Localization::Get("Missing key"), "Missing key");
    EXPECT_FALSE(Localization::Exists("Missing key"));

    Localization::setLanguage("Russian");
    EXPECT_EQ(Localization::Get("Start"), "\xD0\x9D\xD0\xB0\xD1\x87\xD0\xB0\xD1\x82\xD1\x8C");
    EXPECT_EQ(Localization::Get("Lines"), "Three\r\nFour");
    EXPECT_EQ(Localization::Get("Quote"), "Say \"hi\", then, go");  // empty in Russian: the first language's
}

TEST_F(WidgetKitLocalizationTest, RemembersTheChosenLanguageInThePreferenceStore) {
    ASSERT_TRUE(Localization::LoadCSV(kCsv));
    int notified = 0;
    EventDelegate::Add(Localization::onLocalize(), [&] { ++notified; });
    Localization::setLanguage("Russian");
    EXPECT_EQ(PlayerPrefs::GetString(Localization::kLanguageKey), "Russian");
    EXPECT_EQ(notified, 1);

    // A language the dictionary does not have is current by name but neither stored nor applied.
    Localization::setLanguage("Klingon");
    EXPECT_EQ(Localization::language(), "Klingon");
    EXPECT_EQ(PlayerPrefs::GetString(Localization::kLanguageKey), "Russian");
    EXPECT_EQ(notified, 1);

    // Saved, then read back by the next run.
    Localization::setLanguage("Russian");
    ASSERT_TRUE(PlayerPrefs::Save());
    Runtime::reset();
    PlayerPrefs::setDataFolder(dataFolder());
    ASSERT_TRUE(Localization::LoadCSV(kCsv));
    EXPECT_EQ(Localization::language(), "Russian");
    EXPECT_EQ(Localization::Get("Start"), "\xD0\x9D\xD0\xB0\xD1\x87\xD0\xB0\xD1\x82\xD1\x8C");
}

TEST_F(WidgetKitLocalizationTest, StoredValueTheKitDoesNotKnowAndOtherSources) {
    // The game writes a dialogue language code under the same key: the kit falls back to its first
    // language with a warning.
    PlayerPrefs::SetString(Localization::kLanguageKey, "ru");
    ASSERT_TRUE(Localization::LoadCSV(kCsv));
    LogCapture log;
    EXPECT_EQ(Localization::Get("Start"), "Start game");
    EXPECT_TRUE(log.contains(LogType::Warning, "Language not found: ru"));
    EXPECT_EQ(Localization::language(), "English");

    // A dictionary found in the resources when none was loaded.
    Runtime::reset();
    PlayerPrefs::setDataFolder(dataFolder());
    Resources::RegisterText(Localization::kResourceName, "KEY,English\nHello,Hello there\n");
    EXPECT_EQ(Localization::Get("Hello"), "Hello there");

    // A one-language dictionary set directly.
    Localization::Set("Pirate", {{"Hello", "Ahoy"}});
    EXPECT_EQ(Localization::language(), "Pirate");
    EXPECT_EQ(Localization::Get("Hello"), "Ahoy");
    EXPECT_EQ(Localization::Get("Bye"), "Bye");
    EXPECT_EQ(PlayerPrefs::GetString(Localization::kLanguageKey), "Pirate");
}

TEST_F(WidgetKitLocalizationTest, BadDictionariesAreRefusedWithAReason) {
    LogCapture log;
    EXPECT_FALSE(Localization::LoadCSV(""));
    EXPECT_FALSE(Localization::LoadCSV("KEY\nA\n"));
    EXPECT_FALSE(Localization::LoadCSV("KEY,English\nA,\"never closed\n"));
    EXPECT_TRUE(log.contains(LogType::Error, "line 2"));
    EXPECT_FALSE(Localization::dictionaryLoaded());

    // Without any data the keys show, and the problem is logged once.
    log.clear();
    EXPECT_EQ(Localization::Get("Title"), "Title");
    EXPECT_EQ(Localization::Get("Title"), "Title");
    EXPECT_EQ(log.count(LogType::Error), 1);

    // Merging adds keys and languages to what is there.
    ASSERT_TRUE(Localization::LoadCSV("KEY,English\nA,a\n"));
    ASSERT_TRUE(Localization::LoadCSV("KEY,German,English\nB,b-de,b\n", true));
    EXPECT_EQ(Localization::knownLanguages(), (std::vector<std::string>{"English", "German"}));
    EXPECT_EQ(Localization::Get("A"), "a");
    EXPECT_EQ(Localization::Get("B"), "b");
    Localization::setLanguage("German");
    EXPECT_EQ(Localization::Get("B"), "b-de");
    EXPECT_EQ(Localization::Get("A"), "a");
}

}  // namespace
}  // namespace engine::testing
