// The whole game played headless from the main menu back to it, read as a player would: the
// menu's New Game, the fade from black, the cold and its damage, the hut's door, the flicker
// door, the tally, the pause menu's save, the level change and the caves.

#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/Mathf.h"
#include "tools/demo/CavesLevel.h"
#include "tools/demo/LevelParts.h"
#include "tools/demo/OutpostFight.h"
#include "tools/demo/OutpostLevel.h"
#include "tools/demo/tests/DemoFixture.h"

namespace demo {
namespace {

int Count(const std::vector<std::string>& events, const std::string& text) {
    return static_cast<int>(std::count(events.begin(), events.end(), text));
}

TEST_F(DemoTest, ANewGamePlaysBothLevelsAndEndsAtTheMenu) {
    const Played p = Play(true);
    ExpectPassed(p);
    const std::vector<std::string> events = Events(p);
    ExpectInOrder(events, {
        "level \"MainMenu\" loaded (build index 0)",
        "fade: \"MainMenu\" is black",  // the first fade names its scene
        "click on the button \"New Game\"",
        "new game: the item tally is forgotten and the dialogue database reset",
        "level \"Loading\" loaded (build index 1)",
        "level \"Outpost\" loaded (build index 2)",
        "fade: \"Outpost\" is black",
        "fade: \"Outpost\" is clear",
        "quest \"Clear the Range\" is active",
        "game saved: slot 0 in " + PrefsFile().string(),
        "pause menu closed: time scale 1",
        "tally: Relic 1",
        "tally: Relic 2",
        "the player enters the hut door's trigger",
        "door \"Hut Door\" opens",
        "tally label: \"2\"",
        "the player leaves the hut door's trigger",
        "door \"Hut Door\" closes",
        "door \"Store Door\" opens",
        "door \"Store Door\" flickered",
        "supply count: 3",
        "supply count: 2",
        "supply count: 1",
        "the player enters the way out to the caves",
        "level \"Caves\" loaded (build index 3)",
        "tally stored: {\"Relic\":2}",
        "fade: \"Caves\" is clear",
        "door \"Cave Door\" opens",
        "the player enters the plate \"Release Plate\"",
        "\"Rockfall\" shows at 0.00 of black",
        "door \"Cave Door\" closes",
        "sound \"Miner Line 12\" from Old Miner",
        "the player enters the finale",
        "level completed: back at the menu",
    });
    EXPECT_EQ(Count(events, "level \"MainMenu\" loaded (build index 0)"), 2);
    // The level opens black and clears.
    float alpha = 0.0f;
    ASSERT_EQ(std::sscanf(Starting(events, "fade: the level opens at ").c_str(), "fade: the level opens at %f", &alpha), 1);
    EXPECT_GT(alpha, 0.95f);
    EXPECT_EQ(Count(events, "door \"Store Door\" flickered"), 1) << "the flicker comes with the first opening only";
    EXPECT_EQ(Count(events, "door \"Store Door\" opens"), 1);
    // The trigger door opens as the player walks in and starts closing a second after the player leaves.
    EXPECT_NEAR(TimeOf(p, "door \"Hut Door\" opens") - TimeOf(p, "the player enters the hut door's trigger"), 0.0f, 0.02f);
    EXPECT_NEAR(TimeOf(p, "door \"Hut Door\" closes") - TimeOf(p, "the player leaves the hut door's trigger"), 1.0f, 0.02f);
    // The creature comes hunting as the player reaches the miners, and falls to the pistol.
    const long caves = IndexOf(events, "level \"Caves\" loaded (build index 3)");
    ExpectInOrder(std::vector<std::string>(events.begin() + caves, events.end()),
                  {"the creature sees the player and hunts", "the player aims at \"the creature\"",
                   "hit 1 on the creature: 1 damage, health 1 of 2", "hit 2 on the creature: 1 damage, health 0 of 2",
                   "the creature dies after 2 hits", "sound \"Miner Line 12\" from Old Miner"});
    // The prologue plays from the level's opening for its 55.5 s and its end unlocks the chain,
    // which starts at once.
    EXPECT_NEAR(TimeOf(p, "prologue ends: the chain's lock is 0") - TimeOf(p, "prologue starts"), 55.5f, 0.03f);
    EXPECT_LT(IndexOf(events, "level \"Outpost\" loaded (build index 2)"), IndexOf(events, "prologue starts"));
    EXPECT_EQ(IndexOf(events, "cutscene chain starts"), IndexOf(events, "prologue ends: the chain's lock is 0") + 1);
    // The beacon swaps at its sound's end, while the screen is dark; the smoke shows at once.
    const float swapAt = TimeOf(p, "the player enters the plate \"Swap Plate\"");
    EXPECT_NEAR(TimeOf(p, "\"Lit Beacon\" shows at ") - swapAt, OutpostLevel::SwapSoundSeconds, 0.03f);
    EXPECT_NEAR(TimeOf(p, "\"Beacon Smoke\" shows at ") - swapAt, 0.0f, 0.02f);
    float dark = 0.0f;
    ASSERT_EQ(std::sscanf(Starting(events, "\"Lit Beacon\" shows at ").c_str(), "\"Lit Beacon\" shows at %f", &dark), 1);
    EXPECT_GT(dark, 0.5f) << "the swap is meant to happen behind the fade";
    EXPECT_EQ(Count(events, "fade: \"Outpost\" is clear"), 2) << "the screen clears again after the swap";
    // The lookout plate opens its gate and shows the sign as the player steps on it.
    EXPECT_NEAR(TimeOf(p, "\"Lookout Sign\" shows at ") - TimeOf(p, "the player enters the plate \"Lookout Plate\""), 0.0f, 0.02f);
    // The third supply crate opens the way out; the first two leave it shut.
    EXPECT_NEAR(TimeOf(p, "\"Way Out\" shows at ") - TimeOf(p, "supply count: 1"), 0.0f, 0.02f);
    EXPECT_GT(TimeOf(p, "\"Way Out\" shows at "), TimeOf(p, "supply count: 2"));
    // The caves' five relics count down as the player walks by; the fifth removes the barrier.
    ExpectInOrder(events, {"level \"Caves\" loaded (build index 3)", "cave relics left: 4", "cave relics left: 3",
                           "cave relics left: 2", "cave relics left: 1", "cave relics left: 0",
                           "level completed: back at the menu"});
    EXPECT_NEAR(TimeOf(p, "\"CollectBarrier\" is removed") - TimeOf(p, "cave relics left: 0"), 0.0f, 0.02f);
    EXPECT_LT(TimeOf(p, "\"CollectBarrier\" is removed"), TimeOf(p, "the player enters the finale"));
    // The lantern countdown lights one mark per plate from 6 down to 2, then its finale, and
    // rings a second after it.
    ExpectInOrder(events, {"\"Countdown Intro\" shows at 0.00 of black", "lantern count: 6", "lantern count: 5",
                           "lantern count: 4", "lantern count: 3", "lantern count: 2", "lantern count: 1",
                           "level completed: back at the menu"});
    for (int step = 6; step >= 2; --step)
        EXPECT_NEAR(TimeOf(p, "\"Countdown Mark " + std::to_string(step) + "\" shows at "),
                    TimeOf(p, "lantern count: " + std::to_string(step)), 0.02f) << step;
    EXPECT_NEAR(TimeOf(p, "\"Countdown Finale\" shows at "), TimeOf(p, "lantern count: 1"), 0.02f);
    EXPECT_NEAR(TimeOf(p, "\"Countdown Bell\" shows at ") - TimeOf(p, "\"Countdown Finale\" shows at "), 1.0f, 0.02f);
    // The chain plays 93.8 s from its start before it lowers its successor's lock, within the Outpost.
    EXPECT_NEAR(TimeOf(p, "cutscene chain lowers its successor's lock to 0") - TimeOf(p, "cutscene chain starts"), 93.8f, 0.03f);
    EXPECT_LT(IndexOf(events, "cutscene chain lowers its successor's lock to 0"), IndexOf(events, "level \"Caves\" loaded (build index 3)"));
    // After the countdown's finale the closing cutscene plays its three parts from the finale's
    // plate; its end shows the dawn and the loader, which takes the game back to the menu.
    ExpectInOrder(events, {"lantern count: 1", "the player enters the finale", "closing cutscene: \"Old Map\" shows",
                           "closing cutscene: \"Old Map\" hides", "closing cutscene: \"Lantern Bearer\" plays \"Lantern Raise\"",
                           "closing cutscene: \"Rope Coil\" hides", "closing cutscene: \"Far Tunnel\" shows",
                           "closing cutscene: \"Surface Shaft\" shows", "closing cutscene: \"Surface Shaft\" hides",
                           "closing cutscene: \"Old Guide\" plays \"Guide Bow\"", "closing cutscene: \"Rope Keeper\" plays \"Rope Pull\"",
                           "closing cutscene: \"Dawn\" shows", "closing cutscene: \"Back To The Menu\" shows",
                           "closing cutscene: \"Old Guide\" plays \"Guide Wave\"", "level completed: back at the menu"});
    const float entered = TimeOf(p, "the player enters the finale");
    EXPECT_NEAR(TimeOf(p, "closing cutscene: \"Old Map\" shows") - entered, 2.0f, 0.03f);
    // Part one 2 + 15 + the rope's 2 + 1, part two 2 + 4 + 14, part three 1 + the bow's 1.5 + the rope's 2 + 2.
    EXPECT_NEAR(TimeOf(p, "closing cutscene: \"Dawn\" shows") - entered, 46.5f, 0.05f);
    const float menu = TimeOf(p, "level completed: back at the menu") - TimeOf(p, "closing cutscene: \"Back To The Menu\" shows");
    EXPECT_GT(menu, 3.0f);
    EXPECT_LT(menu, 3.5f);
    // The cave door closes after its release (0.7 s, then the closing starts).
    EXPECT_NEAR(TimeOf(p, "door \"Cave Door\" closes") - TimeOf(p, "the player enters the plate \"Release Plate\""), 0.7f, 0.02f);
}

// The level exit records the player into Lua and the next level's player takes it back: the
// Caves start with the health the cold left and the rounds the fight left, not afresh.
TEST_F(DemoTest, TheCavesStartWithTheHealthAndRoundsTheOutpostEndedWith) {
    const Played p = Play(true);
    ExpectPassed(p);
    const std::vector<std::string> events = Events(p);
    const std::string left = Starting(events, "the Outpost ends with ");
    const std::string arrived = Starting(events, "the Caves start with ");
    ASSERT_NE(left, "");
    ASSERT_NE(arrived, "");
    EXPECT_EQ(left.substr(std::string("the Outpost ends with ").size()), arrived.substr(std::string("the Caves start with ").size()));
    float health = 0.0f;
    int clip = 0, reserve = 0;
    ASSERT_EQ(std::sscanf(arrived.c_str(), "the Caves start with health %f, %d in the clip, %d in reserve", &health, &clip, &reserve), 3);
    EXPECT_LT(health, parts::kPlayerHealth) << "the cold's damage is carried";
    EXPECT_LT(reserve, OutpostLevel::StartReserve) << "the rounds fired are carried";
    // Taking the carried health is not a hit: a hit in the Caves comes only from the creature's bite.
    const auto caves = events.begin() + IndexOf(events, "level \"Caves\" loaded (build index 3)");
    const auto hit = std::find_if(caves, events.end(), [](const std::string& e) { return e.rfind("the player is hit: ", 0) == 0; });
    EXPECT_GE(hit, std::find(caves, events.end(), "the creature lunges"));
}

// The hound hunts and bites and falls to the pistol; the alarm wakes the two soldiers: each takes
// cover before it fires, fires only from cover,
// and loses the pistol's damage with every hit, dying at the hit that takes it to 0; the fight
// comes after the conversation and before the pause menu's save, and the kit heals the player.
TEST_F(DemoTest, TheHoundBitesAndTheSoldiersTakeCoverBeforeFiringAndAllFallToThePistol) {
    const Played p = Play(true);
    ExpectPassed(p);
    const std::vector<std::string> events = Events(p);
    ExpectInOrder(events, {"quest \"Clear the Range\" is active", "the target dies after 4 hits",
                           "the player enters the range's alarm", "soldier \"Soldier A\" dies after 3 hits",
                           "soldier \"Soldier B\" dies after 3 hits", "game saved: slot 0 in " + PrefsFile().string()});
    const int hits = static_cast<int>(OutpostFight::SoldierHealth / OutpostLevel::BulletDamage);
    for (const std::string name : {"Soldier A", "Soldier B"}) {
        SCOPED_TRACE(name);
        const std::string soldier = "soldier \"" + name + "\" ";
        const long cover = IndexOf(events, soldier + "takes cover");
        const long fired = IndexOf(events, soldier + "fires from cover");
        ASSERT_NE(cover, -1);
        ASSERT_NE(fired, -1);
        EXPECT_LT(cover, fired) << "in cover before the first round";
        EXPECT_EQ(IndexOf(events, soldier + "fires in the open"), -1);
        float health = OutpostFight::SoldierHealth;
        for (int hit = 1; hit <= hits; ++hit) {
            health -= OutpostLevel::BulletDamage;
            char line[128];
            std::snprintf(line, sizeof line, "hit %d on soldier \"%s\": %g damage, health %g of %g", hit, name.c_str(),
                          static_cast<double>(OutpostLevel::BulletDamage), static_cast<double>(health),
                          static_cast<double>(OutpostFight::SoldierHealth));
            EXPECT_NE(IndexOf(events, line), -1) << line;
        }
        const std::string death = soldier + "dies after " + std::to_string(hits) + " hits";
        EXPECT_EQ(IndexOf(events, death), IndexOf(events, "hit " + std::to_string(hits) + " on soldier \"" + name + "\": 1 damage, health 0 of 3") + 1);
        EXPECT_EQ(Starting(events, "hit " + std::to_string(hits + 1) + " on soldier \"" + name), "") << "the dead take no more";
        EXPECT_GT(TimeOf(p, death), TimeOf(p, soldier + "fires from cover"));
    }
    // The hound from its den beside the walk hunts the player during the talk, bites after its
    // wind-up, and falls to two hits before the range.
    const long lunge = IndexOf(events, "the creature lunges");
    ASSERT_NE(lunge, -1);
    EXPECT_LT(lunge, IndexOf(events, "conversation \"Warden\" ends"));
    EXPECT_NEAR(TimeOf(p, "the player is hit: ", lunge) - TimeOf(p, "the creature lunges"), 0.2f, 0.02f);
    ExpectInOrder(events, {"the player aims at \"the hound\"", "hit 1 on the creature: 1 damage, health 1 of 2",
                           "hit 2 on the creature: 1 damage, health 0 of 2", "the creature dies after 2 hits",
                           "mouse button down: firing"});
    // Their rounds hurt the player, whom the kit then heals to full before the save.
    const long alarm = IndexOf(events, "the player enters the range's alarm");
    const long saved = IndexOf(events, "key Escape: the pause menu");
    bool hurt = false;
    std::string health;
    for (long i = alarm; i < saved; ++i) {
        const std::string& e = events[static_cast<std::size_t>(i)];
        hurt = hurt || e.rfind("the player is hit: ", 0) == 0;
        if (e.rfind("the medical kit is taken: ", 0) == 0) health = e;
    }
    EXPECT_TRUE(hurt);
    EXPECT_EQ(health, "the medical kit is taken: health 10.00");
    // The hound's part as the README tells it: it sees the player, leaves its den hunting, lunges.
    ExpectInOrder(events, {"the creature sees the player and hunts", "the creature leaves its den", "the creature lunges",
                           "the player aims at \"the hound\""});
}

// 600 frames at -10 take 36.6 down by the approach, and the health falls by the damage curve's
// sum over those frames; in the hut the temperature climbs past 30 and the health stays.
TEST_F(DemoTest, TheColdTakesTheTemperatureAndTheHealthAsTheirCurvesSay) {
    const Played p = Play(true);
    ExpectPassed(p);
    const std::vector<std::string> events = Events(p);
    float temperature = 36.6f, damage = 0.0f;
    const engine::AnimationCurve curve = parts::ColdDamage();
    for (int frame = 0; frame < 600; ++frame) {
        temperature = engine::Mathf::Lerp(temperature, OutpostLevel::YardTemperature, 0.1f / 60.0f);
        damage += curve.Evaluate(temperature) / 60.0f;
    }
    EXPECT_NEAR(temperature, 7.1f, 0.05f);
    float shown = 0.0f, health = 0.0f;
    ASSERT_EQ(std::sscanf(Starting(events, "10 s in the cold: ").c_str(), "10 s in the cold: temperature %f, health %f",
                          &shown, &health),
              2);
    EXPECT_NEAR(shown, temperature, 0.05f);
    EXPECT_NEAR(health, parts::kPlayerHealth - damage, 0.011f);

    // In the hut: above 30 within about 15 s, and the health no longer falls.
    const float inHut = TimeOf(p, "the player is in the zone \"Warm Hut\"");
    const float warm = TimeOf(p, "temperature back above 30");
    ASSERT_GT(inHut, 0.0f);
    EXPECT_NEAR(warm - inHut, 15.0f, 2.0f);
    float atWarm = 0.0f, later = 0.0f, t = 0.0f;
    ASSERT_EQ(std::sscanf(Starting(events, "temperature back above 30: ").c_str(), "temperature back above 30: %f, health %f",
                          &t, &atWarm),
              2);
    ASSERT_EQ(std::sscanf(Starting(events, "2 s later in the hut: ").c_str(), "2 s later in the hut: temperature %f, health %f",
                          &t, &later),
              2);
    EXPECT_FLOAT_EQ(later, atWarm);
    // The hot drink adds its degrees at once.
    float before = 0.0f, after = 0.0f;
    ASSERT_EQ(std::sscanf(Starting(events, "warmth: ").c_str(), "warmth: temperature %f -> %f", &before, &after), 2);
    EXPECT_NEAR(after - before, OutpostLevel::WarmthDegrees, 0.15f);
}

}  // namespace
}  // namespace demo
