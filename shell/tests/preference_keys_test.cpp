// The preference keys: one distinct text per key, and a fresh store that reads every integer
// key as 0.

#include <set>
#include <string>

#include "engine/prefs/PlayerPrefs.h"
#include "engine/widgetkit/Localization.h"
#include "shell/settings/PreferenceKeys.h"
#include "shell/tests/ShellFixture.h"

namespace game {
namespace {

using namespace engine;
namespace keys = PreferenceKeys;

class PreferenceKeysTest : public testing::ShellTest {};

TEST_F(PreferenceKeysTest, EveryKeyIsDistinctAndAFreshStoreReadsThemAsAbsent) {
    std::set<std::string> texts;
    for (const keys::KeyInfo& k : keys::All) {
        SCOPED_TRACE(std::string(k.name));
        EXPECT_FALSE(k.name.empty());
        EXPECT_TRUE(texts.insert(std::string(k.name)).second);
        EXPECT_FALSE(PlayerPrefs::HasKey(k.name));
        if (k.type == keys::KeyType::Int) {
            EXPECT_EQ(PlayerPrefs::GetInt(k.name), 0);
        }
    }
    EXPECT_EQ(texts.size(), keys::All.size());
}

TEST_F(PreferenceKeysTest, TheLanguageIsTheWidgetKitsOwnKey) {
    PlayerPrefs::SetString(keys::Language, "Russian");
    EXPECT_EQ(Localization::language(), "Russian");
}

}  // namespace
}  // namespace game
