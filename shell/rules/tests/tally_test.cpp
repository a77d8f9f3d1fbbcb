// The item tally: collectibles counted by asset name, the JSON kept under ItemCounts only at a
// level change, strict reading of what is stored, using items on the player, and the labels.

#include <limits>
#include <string>
#include <vector>

#include "dialogue/integration/ChangeLevelTrigger.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/core/Transform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Utf8.h"
#include "engine/widgetkit/UILabel.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "shell/rules/InventoryTally.h"
#include "shell/rules/tests/RulesFixture.h"

namespace game::testing {
namespace {

using namespace engine;
namespace keys = PreferenceKeys;

// Runs the tally against stored preferences: a test writes the text first, then creates the tally,
// which loads it as it starts. Counts change through AddItem, collected objects or used items, and
// go back to the preferences at Save() or a level exit. Reset() between cases also wipes the
// preferences, so whatever the next tally should find is written again after it.
class TallyTest : public RulesTest {
protected:
    // Makes a new asset at each call. Two with the same name share one count, so tests may ask for
    // the same item again.
    static TallyItem* Item(const std::string& name, GameObject* prefab = nullptr) {
        auto* item = ScriptableObject::CreateInstance<TallyItem>();
        item->setName(name);
        item->Prefab = prefab;
        return item;
    }
    // The step lets the tally start and load, so stored text and any listener for the load must be
    // in place before the call.
    static InventoryTally* Tally() {
        auto* tally = GameObject::Create("Tally")->AddComponent<InventoryTally>();
        Runtime::step();
        return tally;
    }
    static Collectible* Lying(TallyItem* item, int amount = 1) {
        GameObject* go = GameObject::Create("Collectible");
        go->AddComponent<BoxCollider>();
        auto* c = go->AddComponent<Collectible>();
        c->InteractType = fp::fp_Interactable::Trigger;
        c->Item = item;
        c->Amount = amount;
        return c;
    }
    // The player walking into each collectible.
    static void Collect(std::initializer_list<Collectible*> collectibles) {
        // Made here at each call, so a test calls Collect once with all its collectibles.
        Collider* player = Body("Player");
        player->gameObject()->AddComponent<fp::fp_FirstPersonEventHandler>();
        Runtime::step();
        // Called directly instead of through physics, so they are collected exactly in the order
        // listed.
        for (Collectible* c : collectibles) c->OnTriggerEnter(player);
        // Removal of a collected object is deferred; the frame carries it out.
        Runtime::step();
    }
};

TEST_F(TallyTest, CollectiblesAddTheirAmountsUnderTheAssetName) {
    InventoryTally* tally = Tally();
    TallyItem* medkit = Item("Medkit");
    TallyItem* sameName = Item("Medkit");
    TallyItem* battery = Item("Battery");
    std::vector<std::pair<std::string, int>> changes;
    InventoryTally::AddCountChangedHandler(InventoryTally::CountChangedHandler::Lambda(
        [&](TallyItem* item, int count) { changes.emplace_back(item->name(), count); }));
    // A Ref turns false once its object is destroyed, where a plain pointer would dangle.
    Ref<Collectible> first = Lying(medkit);
    Collect({first.get(), Lying(sameName, 3), Lying(battery, -2)});

    // 1 from the first and 3 from the other asset of the same name make 4; the battery's -2 shows
    // that a count may go below zero.
    EXPECT_EQ(tally->GetCount(medkit), 4);
    EXPECT_EQ(tally->GetCount(sameName), 4);
    EXPECT_EQ(tally->GetCount(battery), -2);
    EXPECT_EQ(tally->GetCount(Item("Key")), 0);
    // Handlers get the new total, not the amount added: 1, then 1 + 3 = 4.
    EXPECT_EQ(changes, (std::vector<std::pair<std::string, int>>{{"Medkit", 1}, {"Medkit", 4}, {"Battery", -2}}));
    EXPECT_FALSE(first);  // removed when collected
}

TEST_F(TallyTest, ACollectibleLeavesItsEffectAndOneWithoutItemIsIgnored) {
    InventoryTally* tally = Tally();
    GameObject* sparkle = Prefab::Create("Sparkle", [](GameObject&) {});
    Collectible* c = Lying(nullptr);
    c->CollectEffect = sparkle;
    c->transform()->setPosition(Vector3(3, 0, 1));
    Collect({c});
    // Without an item nothing is counted, not even an entry of zero, yet the effect below still
    // appears.
    EXPECT_TRUE(tally->Counts.empty());
    // An instance carries the prefab's name with (Clone) added, so the search cannot return the
    // prefab itself.
    GameObject* spawned = GameObject::Find("Sparkle(Clone)");
    ASSERT_TRUE(spawned);
    EXPECT_EQ(spawned->transform()->position(), Vector3(3, 0, 1));
}

TEST_F(TallyTest, TheStoredFormIsCompactJsonInFirstInsertionOrderAndReadsBack) {
    struct Case {
        std::vector<std::pair<std::string, int>> adds;
        std::string json;
    };
    const std::vector<Case> cases{
        {{}, "{}"},
        {{{"Medkit", 2}, {"Battery", 0}}, R"({"Medkit":2,"Battery":0})"},
        {{{"Ключ", 1}}, R"({"Ключ":1})"},
        {{{"Say \"hi\"", -1}}, R"({"Say \"hi\"":-1})"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        Reset();
        InventoryTally* tally = Tally();
        // An amount of 0 still makes an entry, which is why the battery appears in the expected
        // JSON.
        for (const auto& [name, amount] : c.adds) tally->AddItem(Item(name), amount);
        tally->Save();
        // Compares the whole text, so spacing and the order of the entries are part of the stored
        // form.
        EXPECT_EQ(PlayerPrefs::GetString(keys::ItemCounts), c.json);

        Reset();
        PlayerPrefs::SetString(keys::ItemCounts, c.json);
        // Counts is an ordered list and is compared as one: the same entries in another order
        // would fail.
        EXPECT_EQ(Tally()->Counts, c.adds);
    }
}

TEST_F(TallyTest, AStoredTextThatIsNotAnObjectOfIntegersIsKeptAsideAndToldOnce) {
    const std::string aside = std::string(keys::ItemCounts) + std::string(keys::UnreadableSuffix);
    for (const char* text : {"[1]", R"({"A":"x"})", R"({"A":1.5})", R"({"A":1)", "", R"({"A":4294967296})", "null",
                             R"({"\ud800":1})", R"({"\udc7f":1})", "{\"\xE9\":1}", "{\"\x01\":1}"}) {
        SCOPED_TRACE(text);
        Reset();
        PlayerPrefs::SetString(keys::ItemCounts, text);
        int loaded = 0;
        InventoryTally::AddLoadedHandler(InventoryTally::LoadedHandler::Lambda([&](InventoryTally*) { ++loaded; }));
        // Opened before the tally is made, since the load and its error happen in Tally()'s step.
        LogCapture log;
        InventoryTally* tally = Tally();
        EXPECT_TRUE(tally->Counts.empty());
        EXPECT_EQ(log.count(LogType::Error), 1);
        EXPECT_TRUE(log.contains(LogType::Error, aside));
        // Listeners still hear of the load, so a label can show its zero after an unreadable text
        // as well.
        EXPECT_EQ(loaded, 1);
        EXPECT_EQ(PlayerPrefs::GetString(aside), text);
        // The key is removed once its text has been put aside; otherwise the next tally would read
        // it and report it again.
        EXPECT_FALSE(PlayerPrefs::HasKey(keys::ItemCounts));
        // The next level's tally starts empty without a word, and its save leaves the text kept.
        LogCapture next;
        Tally()->Save();
        EXPECT_EQ(next.count(LogType::Error), 0);
        EXPECT_EQ(PlayerPrefs::GetString(aside), text);
    }
    // A second unreadable text never takes the place of the first.
    Reset();
    // No Reset() between the two, so the second text finds the first one's place taken and goes
    // under the suffix -2.
    for (const char* text : {"[1]", "[2]"}) {
        PlayerPrefs::SetString(keys::ItemCounts, text);
        Tally();
    }
    EXPECT_EQ(PlayerPrefs::GetString(aside), "[1]");
    EXPECT_EQ(PlayerPrefs::GetString(aside + "-2"), "[2]");
}

TEST_F(TallyTest, CountsStopAtTheIntRangeInsteadOfWrapping) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    // The first three would pass an end of the range: 2147483600 + 100 is 53 too many and stops at
    // 2147483647. The last shows that a count at the limit can still come down.
    const struct {
        const char* stored;
        int amount;
        int count;
        const char* json;
    } cases[] = {
        {R"({"Relic":2147483647})", 1, kMax, R"({"Relic":2147483647})"},
        {R"({"Relic":2147483600})", 100, kMax, R"({"Relic":2147483647})"},
        {R"({"Relic":-2147483648})", -1, kMin, R"({"Relic":-2147483648})"},
        {R"({"Relic":2147483647})", -1, kMax - 1, R"({"Relic":2147483646})"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        Reset();
        PlayerPrefs::SetString(keys::ItemCounts, c.stored);
        InventoryTally* tally = Tally();
        // No case expects 0, so an event that failed to come would show. It comes even where the
        // limit leaves the count as it was, as with the first case.
        int announced = 0;
        InventoryTally::AddCountChangedHandler(
            InventoryTally::CountChangedHandler::Lambda([&](TallyItem*, int count) { announced = count; }));
        tally->AddItem(Item("Relic"), c.amount);
        EXPECT_EQ(announced, c.count);
        tally->Save();
        EXPECT_EQ(PlayerPrefs::GetString(keys::ItemCounts), c.json);
    }
}

TEST_F(TallyTest, NamesThatAreNotUtf8ComeBackExactlyAndStayApart) {
    // Latin-1 text, lone and cut-short lead bytes, a stray continuation, an encoded surrogate, an
    // overlong form, and bytes beside characters the JSON writer escapes.
    const std::vector<std::pair<std::string, int>> adds{
        {"R\xE9lic", 1},      {"\xFF", 2},         {"Ключ\x80", 3},  {"ok\xC3", 4},
        {"\xED\xA0\x80", 5}, {"\xC0\xAF", 6},     {"\xE9", 7},      {"a\"\\\x01\xFE\n", 8},
    };
    InventoryTally* tally = Tally();
    // Were bad bytes replaced by U+FFFD, "\xFF" and "\xE9" would become one name with a count of 2
    // + 7 = 9.
    for (const auto& [name, amount] : adds) tally->AddItem(Item(name), amount);
    tally->Save();
    const std::string stored = PlayerPrefs::GetString(keys::ItemCounts);
    for (std::size_t at = 0; at < stored.size();) {
        const std::size_t from = at;
        // DecodeUtf8 moves `at` along and gives U+FFFD after a single byte for a bad one. A
        // genuine U+FFFD takes three bytes, so the length tells the two apart.
        ASSERT_FALSE(DecodeUtf8(stored, at) == U'\uFFFD' && at - from == 1) << "the stored text is UTF-8: " << stored;
    }
    EXPECT_NE(stored.find(R"("\udcff":2)"), std::string::npos) << stored;

    Reset();
    PlayerPrefs::SetString(keys::ItemCounts, stored);
    EXPECT_EQ(Tally()->Counts, adds);
}

TEST_F(TallyTest, TalliesStoredBeforeReadAsTheyDid) {
    // Escapes a writer of another kind may use, the replacement character that names which were
    // not UTF-8 were stored with, and a name given twice (its first place, its last count).
    const struct {
        const char* json;
        std::vector<std::pair<std::string, int>> counts;
    } cases[] = {
        {R"({"R\u00e9lic":1,"\ud83d\ude00":2,"\/":3})", {{"Rélic", 1}, {"\xF0\x9F\x98\x80", 2}, {"/", 3}}},
        {"{\"R\xEF\xBF\xBDlic\":1}", {{"R\xEF\xBF\xBDlic", 1}}},
        {R"({ "A" : 1 , "B":2,"A":3 })", {{"A", 3}, {"B", 2}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.json);
        Reset();
        PlayerPrefs::SetString(keys::ItemCounts, c.json);
        // For the repeated name, A keeps its place before B but has the later count, 3.
        EXPECT_EQ(Tally()->Counts, c.counts);
    }
}

TEST_F(TallyTest, TheTallyIsStoredOnlyWhenALevelExitAnnouncesTheChange) {
    SceneManager::RegisterScene("Next", [] {});
    InventoryTally* tally = Tally();
    tally->AddItem(Item("Medkit"), 2);
    // Frames going by store nothing; the count of 2 lives in the tally alone until the level exit.
    Runtime::step(5);
    EXPECT_FALSE(PlayerPrefs::HasKey(keys::ItemCounts));

    auto* exit = GameObject::Create("Exit")->AddComponent<dialogue::ChangeLevelTrigger>();
    exit->levelName = "Next";
    exit->OnTriggerEnter(Body("Player"));
    // Read with no step in between: the tally saves inside the trigger call, before the scene can
    // change.
    EXPECT_EQ(PlayerPrefs::GetString(keys::ItemCounts), R"({"Medkit":2})");

    // A destroyed tally leaves no handler behind.
    Object::Destroy(tally->gameObject());
    // Destroy is deferred, so the handlers are gone after the frame, not at the call.
    Runtime::step();
    EXPECT_EQ(dialogue::ChangeLevelTrigger::LevelChangingHandlerCount(), 0);
    EXPECT_EQ(Collectible::CollectedHandlerCount(), 0);
}

TEST_F(TallyTest, UsingAnItemSpawnsItOnThePlayerAndSpendsOneWhileThereIsOne) {
    GameObject* torch = Prefab::Create("Torch", [](GameObject&) {});
    TallyItem* item = Item("Torch", torch);
    InventoryTally* tally = Tally();
    tally->ItemA = item;
    GameObject* player = Body("Player")->gameObject();
    player->transform()->setPosition(Vector3(1, 2, 3));
    tally->AddItem(item, 1);

    // The count goes from 1 to 0, and the instance becomes a child of the player at the player's
    // position.
    tally->UseItemA();
    EXPECT_EQ(tally->GetCount(item), 0);
    ASSERT_EQ(player->transform()->childCount(), 1);
    EXPECT_EQ(player->transform()->GetChild(0)->position(), Vector3(1, 2, 3));
    // With the count at 0 the use does nothing: no second child appears, and the count does not go
    // to -1.
    tally->UseItemA();
    EXPECT_EQ(player->transform()->childCount(), 1);

    // A negative count is nothing to use either.
    tally->AddItem(item, -2);
    tally->UseItemA();
    EXPECT_EQ(tally->GetCount(item), -2);
}

TEST_F(TallyTest, WithoutAPlayerNothingIsSpent) {
    TallyItem* item = Item("Torch", Prefab::Create("Torch", [](GameObject&) {}));
    InventoryTally* tally = Tally();
    tally->AddItem(item, 1);
    LogCapture log;
    // The player is needed before anything is spent, so a failed use costs no item.
    tally->UseItem(item);
    EXPECT_EQ(tally->GetCount(item), 1);
    EXPECT_TRUE(log.contains(LogType::Warning, "Player"));
}

TEST_F(TallyTest, ALabelFormatsTheCountAsAnIntegerAfterALoadAndAfterAChange) {
    PlayerPrefs::SetString(keys::ItemCounts, R"({"Medkit":3})");
    TallyItem* medkit = Item("Medkit");
    // Puts the ItemCountLabel on a parent and the UILabel it writes to on a child. The child is
    // returned, so the test reaches the ItemCountLabel through parent().
    auto label = [&](TallyItem* item) {
        GameObject* go = GameObject::Create("Label");
        auto* shown = go->AddComponent<ItemCountLabel>();
        shown->Item = item;
        // D2 pads to at least two digits: 3 gives 03 and 10 stays 10.
        shown->CountFormat = "{0:D2}";
        GameObject* text = GameObject::Create("Text");
        text->transform()->SetParent(go->transform());
        return text->AddComponent<UILabel>();
    };
    UILabel* medkits = label(medkit);
    UILabel* keysLabel = label(Item("Key"));
    // Comes after the labels, so that they are there to hear the load.
    InventoryTally* tally = Tally();
    EXPECT_EQ(medkits->text(), "03");
    EXPECT_EQ(keysLabel->text(), "00");  // never collected
    tally->AddItem(medkit, 0);
    EXPECT_EQ(medkits->text(), "03");
    tally->AddItem(medkit, 7);
    EXPECT_EQ(medkits->text(), "10");
    EXPECT_EQ(keysLabel->text(), "00");  // another item's change

    // A malformed format is an error naming it, not a crash.
    medkits->transform()->parent()->GetComponent<ItemCountLabel>()->CountFormat = "{0";
    LogCapture log;
    // The format is applied when a count changes, so the bad one shows up here and not when it was
    // set.
    tally->AddItem(medkit, 1);
    EXPECT_TRUE(log.contains(LogType::Error, "CountFormat"));

    // Each label's two subscriptions go with it.
    EXPECT_EQ(InventoryTally::HandlerCount(), 4);
    Object::Destroy(medkits->transform()->parent()->gameObject());
    Object::Destroy(keysLabel->transform()->parent()->gameObject());
    Runtime::step();
    EXPECT_EQ(InventoryTally::HandlerCount(), 0);
}

// A save carries the tally as it was when saved: continuing it starts from that tally, not from
// the one a later level change stored. A save from before saves carried it leaves the stored one.
TEST_F(TallyTest, ASavedGameBringsBackTheTallyItWasSavedWith) {
    InventoryTally* tally = Tally();
    tally->AddItem(Item("Medkit"), 1);
    // Taken while the count is 1. The tally then goes on to 1 + 2 = 3 and stores that, so save and
    // preferences disagree.
    const std::string save = dialogue::PersistentDataManager::GetSaveData();
    tally->AddItem(Item("Medkit"), 2);
    tally->Save();  // the level exit after the save
    const std::string stored = PlayerPrefs::GetString(keys::ItemCounts);

    // The first text carries the tally and brings back 1; the second has none and leaves the
    // stored 3.
    for (const auto& [text, count] : {std::pair{save, 1}, {std::string("Variable={Agreed=true}"), 3}}) {
        SCOPED_TRACE(text);
        Reset();
        PlayerPrefs::SetString(keys::ItemCounts, stored);
        TallyItem* medkit = Item("Medkit");
        GameObject* shown = GameObject::Create("Label");
        shown->AddComponent<ItemCountLabel>()->Item = medkit;
        UILabel* label = shown->AddComponent<UILabel>();
        InventoryTally* continued = Tally();
        // Shows that the tally began from the stored 3, so a 1 afterwards can come only from the
        // save.
        ASSERT_EQ(continued->GetCount(medkit), 3);
        ASSERT_TRUE(dialogue::PersistentDataManager::ApplySaveData(text));
        EXPECT_EQ(continued->GetCount(medkit), count);
        // The label follows within ApplySaveData, with no frame in between.
        EXPECT_EQ(label->text(), std::to_string(count));
    }
}

}  // namespace
}  // namespace game::testing
