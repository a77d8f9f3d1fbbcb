// Soldiers against soldiers, seeded at 60 fps on the benchmark's floor: two teams of five sight
// each other, choose among several known enemies, some hidden behind tall walls, fire, hit and
// die; two reinforcements join mid-fight and one soldier changes sides. The log of every target
// chosen, hit taken and death, and the rounds each fired, is compared line by line with the fight
// as it was first recorded, so a change to the roster or the senses that alters any choice shows here.

#include <string>

#include <gtest/gtest.h>

#include "ai/tests/SquadFight.h"
#include "engine/testing/EngineTest.h"

namespace ai::testing {
namespace {

class SquadFightTest : public engine::testing::EngineTest {};

const char* const kRecorded = R"(
4 B1 targets A1
4 B2 targets A2
4 B3 targets A3
4 B4 targets A5
4 B5 targets A5
7 A1 targets B1
7 A1 hit, health 84
7 A2 targets B2
7 A3 targets B3
7 A4 targets B5
7 A5 targets B5
10 B3 hit, health 84
67 A2 hit, health 84
70 B5 hit, health 84
97 A4 targets B4
124 B4 hit, health 84
126 A3 hit, health 84
154 A5 hit, health 84
184 B2 targets A3
231 A1 hit, health 68
245 B1 hit, health 84
247 A4 targets B5
275 B1 hit, health 68
300 B3 targets A4
joined
307 A4 targets B3
307 A6 targets B3
308 A3 targets B2
308 B4 targets A4
308 B6 targets A5
321 A1 hit, health 52
330 B1 targets A2
335 B1 hit, health 52
347 A1 targets B2
355 B6 targets A4
365 B2 hit, health 84
369 B3 hit, health 68
371 B5 targets A4
383 A4 hit, health 84
395 B2 hit, health 68
401 B5 targets A2
417 A4 hit, health 68
431 A4 hit, health 52
431 A5 targets B4
431 A5 hit, health 68
439 A2 targets B3
445 B6 targets A5
453 A2 hit, health 68
471 B4 targets A5
477 A5 hit, health 52
B2 switched
483 A2 hit, health 52
491 B2 targets B1
491 B2 hit, health 52
500 A5 hit, health 36
507 A5 hit, health 20
513 A2 hit, health 36
521 B2 hit, health 36
525 B3 targets A2
525 B3 hit, health 52
530 A5 hit, health 4
551 B2 hit, health 20
574 A2 hit, health 20
581 B2 hit, health 4
611 B2 dies
639 B3 hit, health 36
664 A2 hit, health 4
669 B3 hit, health 20
678 A5 dies
690 A2 dies
699 B3 hit, health 4
724 A3 targets B5
729 B3 dies
744 B6 targets A6
755 A6 targets B1
810 B5 hit, health 68
840 B5 hit, health 52
848 A4 targets B5
850 B1 targets A1
851 A1 targets B1
852 B5 targets A4
891 B4 targets A6
900 B5 hit, health 36
971 B5 hit, health 20
986 A4 hit, health 36
1001 B5 hit, health 4
1016 A4 hit, health 20
1031 B5 dies
1144 A3 targets B1
1164 B6 targets A1
1175 A6 targets B4
1200 B1 hit, health 36
1264 B4 hit, health 68
1268 A4 targets B1
1270 B1 targets A3
1271 A1 targets B6
1311 B4 targets A1
1319 B6 hit, health 84
1363 A1 hit, health 36
1365 A1 hit, health 20
1381 A6 hit, health 84
1395 A1 hit, health 4
1453 A1 dies
1466 B1 hit, health 20
1497 B4 hit, health 52
A1 fired 24
B1 fired 27
A2 fired 14
B2 fired 8
A3 fired 23
B3 fired 14
A4 fired 18
B4 fired 28
A5 fired 14
B5 fired 18
A6 fired 24
B6 fired 21
)";

TEST_F(SquadFightTest, TwoTeamsWithLateJoinersAndATurncoatFightTheRecordedFight) {
    squad::Fight fight(true);
    fight.Add(10);
    fight.Wake();
    while (fight.Frame() < 5 * 60) fight.Step();
    fight.Add(2);
    fight.Wake();
    fight.log += "joined\n";
    while (fight.Frame() < 8 * 60) fight.Step();
    // B2 goes over: it fights its old side from now on, which the registry learns at the switch.
    AgentPerception* turncoat = fight.members[3].perception.get();
    turncoat->enemyTeams = {2};
    turncoat->allyTeams = {1};
    turncoat->SetTeam(1);
    fight.log += "B2 switched\n";
    while (fight.Frame() < 25 * 60) fight.Step();
    EXPECT_EQ(fight.log + fight.Rounds(), std::string(kRecorded + 1));
    EXPECT_LT(fight.Alive(), 12) << "someone fell";
}

}  // namespace
}  // namespace ai::testing
