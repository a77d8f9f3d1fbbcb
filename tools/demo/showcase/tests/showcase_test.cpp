// The showcase played headless, read as a visitor would: each family on its own build list, the
// walkthroughs and the fracture demos loading one another by build index, every scene played to
// its end, the summaries, and the same log on a second run.

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "tools/demo/showcase/ShowcaseScript.h"
#include "tools/demo/showcase/tests/ShowcaseFixture.h"

namespace demo::showcase {
namespace {

TEST_F(ShowcaseTest, EveryFamilyPlaysOnItsOwnBuildListToTheEnd) {
    const ShowcasePlayed p = Play();
    ASSERT_EQ(p.status, 0) << (p.errors.empty() ? p.lines.back() : p.errors.front());
    EXPECT_TRUE(HasLine(p, "showcase family \"utilities demo scenes\": build list 0 \"FeatureTour\", 1 \"PhysicsTour\", "
                           "2 \"FreePlay\", 3 \"LodDemo\", 4 \"LightningDemo\", 5 \"ModelShowcase\""));
    EXPECT_TRUE(HasLine(p, "showcase family \"fracture demos\": build list 0 \"Fracture\", 1 \"MouseTools\", 2 \"Triangulator\""));
    EXPECT_TRUE(HasLine(p, "showcase family \"Courtyard\": build list 0 \"Courtyard\""));

    // The walkthroughs' own arrows load build indexes 0 to 2 among themselves, and so does the
    // fracture demos' scene toolbar.
    const std::vector<std::string> chain = {
        "level \"FeatureTour\" loaded (build index 0)", "level \"FreePlay\" loaded (build index 2)",
        "the next arrow loads \"FreePlay\"",          "level \"PhysicsTour\" loaded (build index 1)",
        "the next arrow loads \"PhysicsTour\"",       "level \"FeatureTour\" loaded (build index 0)",
        "the next arrow loads \"FeatureTour\"",       "level \"Fracture\" loaded (build index 0)",
        "level \"MouseTools\" loaded (build index 1)", "the scene toolbar loads \"MouseTools\" (build index 1)",
        "level \"Triangulator\" loaded (build index 2)", "the scene toolbar loads \"Triangulator\" (build index 2)",
        "level \"Fracture\" loaded (build index 0)",  "the scene toolbar loads \"Fracture\" (build index 0)",
        "level \"Courtyard\" loaded (build index 0)"};
    long at = 0;
    for (const std::string& fact : chain) {
        const long found = IndexOf(p.events, fact, at);
        ASSERT_GE(found, at) << "missing or out of order: " << fact;
        at = found + 1;
    }
    for (const char* scene : {"FeatureTour", "FreePlay", "PhysicsTour", "LodDemo", "LightningDemo", "ModelShowcase",
                              "Fracture", "MouseTools", "Triangulator", "Courtyard"})
        EXPECT_NE(IndexOf(p.events, std::string("scene \"") + scene + "\" played"), -1) << scene;
    for (const char* fact : {"page 6: the weapon camera draws the weapon", "play page: the statue shows, the player is free",
                             "every switcher is forced to level 2; the statistics say so",
                             "the same seed makes the same batch again", "past the last model the first shows again",
                             "the tower shatters where the ball hits it", "the stroke splits the right crate in two",
                             "the loop is cut into 2 triangles", "the statues carry the baked lighting lookup, clamped",
                             "the cut-away view clips above the pool's plane", "the runner walks to the touched point and stops"})
        EXPECT_NE(IndexOf(p.events, fact), -1) << fact;
    EXPECT_TRUE(HasLine(p, "  scenes played: 6 of 6"));
    EXPECT_TRUE(HasLine(p, "  scenes played: 3 of 3"));
    EXPECT_TRUE(HasLine(p, "  families: 3, scenes played: 10 of 10"));
    EXPECT_TRUE(HasLine(p, "  completed: every scene played"));

    // Seeded random and simulated time: a second run prints the same log.
    const ShowcasePlayed again = Play();
    EXPECT_EQ(again.lines, p.lines);
}

// A scene whose script arrives, then checks `ok`; `error` is logged on the way.
ShowcaseScene Probe(const char* name, bool ok, const char* error = nullptr) {
    return {name, [] { engine::GameObject::Create("Prop"); },
            [name, ok, error](ShowcaseScript& s) {
                if (!s.Arrive(name)) return false;
                if (error) engine::Debug::LogError(error);
                return s.Check(ok, std::string(name) + " looks right");
            }};
}

TEST_F(ShowcaseTest, AFailedCheckOrALoggedErrorKeepsItsSceneFromCountingAndFailsTheRun) {
    engine::Runtime::reset();
    log_ = std::make_unique<DemoLog>(false);
    const ShowcaseFamily first{"first", {Probe("A", true), Probe("B", true, "a subsystem broke"), Probe("C", false),
                                         Probe("D", true)}, {}};
    const ShowcaseFamily second{"second", {Probe("E", true)}, {}};
    EXPECT_EQ(Showcase::Play({first, second}, {}, *log_), 1);
    ShowcasePlayed p;
    p.lines = log_->lines();
    for (const char* line : {"  scenes played: 2 of 4", "  not played to the end: B, C",
                             "  levels: A > B > C > D", "  scenes played: 1 of 1", "  families: 2, scenes played: 3 of 5",
                             "  errors: 1", "showcase: failed"})
        EXPECT_TRUE(HasLine(p, line)) << line;
    // The error is an event of its moment, stamped like the others.
    EXPECT_TRUE(std::any_of(p.lines.begin(), p.lines.end(), [](const std::string& l) {
        return l.ends_with("s  ERROR a subsystem broke") && l.find_first_not_of(" 0123456789.") == l.find('s');
    }));
    long failed = -1;
    for (std::size_t i = 0; i < p.lines.size(); ++i)
        if (p.lines[i].find("FAILED C looks right") != std::string::npos) failed = static_cast<long>(i);
    ASSERT_NE(failed, -1);
    // The next scene still plays, and the second family starts its own build list at 0.
    bool dPlayed = false, eFirst = false;
    for (const std::string& line : p.lines) {
        dPlayed = dPlayed || line.find("scene \"D\" played") != std::string::npos;
        eFirst = eFirst || line.find("level \"E\" loaded (build index 0)") != std::string::npos;
    }
    EXPECT_TRUE(dPlayed);
    EXPECT_TRUE(eFirst);
}

// In a window every frame the showcase steps is paced, and a stop request ends the run where it
// stands: the scene cut short neither plays nor fails, and nothing after it starts.
TEST_F(ShowcaseTest, EveryFrameIsPacedAndAStopRequestEndsTheRunWhereItStands) {
    engine::Runtime::reset();
    log_ = std::make_unique<DemoLog>(false);
    const auto waits = [](const char* name) {
        return ShowcaseScene{name, [] { engine::GameObject::Create("Prop"); }, [name](ShowcaseScript& s) {
                                 if (!s.Arrive(name)) return false;
                                 ShowcaseScript::Frames(100);
                                 return s.Check(true, std::string(name) + " waited");
                             }};
    };
    const ShowcaseFamily first{"first", {waits("A"), waits("B")}, {}};
    const ShowcaseFamily second{"second", {waits("C")}, {}};
    int paced = 0;
    ShowcaseOptions options;
    options.onFrame = [&] { ++paced; };
    options.stopRequested = [&] { return paced >= 150; };
    EXPECT_EQ(Showcase::Play({first, second}, options, *log_), 0);
    ShowcasePlayed p;
    p.lines = log_->lines();
    EXPECT_EQ(paced, 150) << "no frame steps unpaced, none after the stop";
    for (const char* line : {"  scenes played: 1 of 1", "  families: 1, scenes played: 1 of 1",
                             "showcase: stopped as asked, every scene before played"})
        EXPECT_TRUE(HasLine(p, line)) << line;
    bool cut = false, failed = false, third = false;
    for (const std::string& line : p.lines) {
        cut = cut || line.ends_with("scene \"B\" stopped, as asked");
        failed = failed || line.find("FAILED") != std::string::npos;
        third = third || line.find("\"C\"") != std::string::npos;
    }
    EXPECT_TRUE(cut);
    EXPECT_FALSE(failed);
    EXPECT_FALSE(third);
}

}  // namespace
}  // namespace demo::showcase
