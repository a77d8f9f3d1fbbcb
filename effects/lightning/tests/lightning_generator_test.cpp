// The bolt generator: subdivision depth and sizes, forks and their random draws, clamps, the
// quality cap and the displacement axis.

#include <gtest/gtest.h>

#include <climits>
#include <limits>

#include "effects/lightning/tests/lightning_fixture.h"
#include "engine/core/Transform.h"
#include "engine/device/QualitySettings.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"

namespace effects {
namespace {

using engine::Vector3;
using testing::LightningTest;

// Adds nothing to LightningTest but a name of its own for these tests. Draws repeat from run to
// run because each record brings a generator with a fixed seed, 7 unless a test passes another.
class LightningGeneratorTest : public LightningTest {};

TEST_F(LightningGeneratorTest, AGroupOfGGenerationsHoldsTwiceTwoToTheGMinusOneEntriesAndDrawsTwoToTheG) {
    LightningBoltScript* script = MakeScript();
    for (int g = 1; g <= 8; ++g) {
        LightningBoltParameters record = Record(g);
        LightningBolt* bolt = Generate(*script, record);
        ASSERT_EQ(bolt->groups.size(), 1u) << g;
        const LightningBoltSegmentGroup& trunk = *bolt->groups[0];
        // A group keeps the segments of every pass, not just the last: for g = 3 that is 1 + 2 + 4
        // + 8 = 15 entries, of which the final 8 are drawn.
        EXPECT_EQ(trunk.Segments.size(), (std::size_t{1} << (g + 1)) - 1) << g;
        EXPECT_EQ(trunk.SegmentCount(), 1 << g) << g;
        EXPECT_EQ(trunk.Generation, g);
        EXPECT_FLOAT_EQ(trunk.LineWidth, 0.2f);
        // The drawn segments join end to end from start to end.
        const auto& s = trunk.Segments;
        EXPECT_EQ(s[static_cast<std::size_t>(trunk.StartIndex)].Start, record.Start);
        EXPECT_EQ(s.back().End, record.End);
        // Starts one past StartIndex because each segment is compared with the one before it, and
        // the entry before StartIndex belongs to a coarser pass.
        for (std::size_t i = static_cast<std::size_t>(trunk.StartIndex) + 1; i < s.size(); ++i)
            ASSERT_EQ(s[i].Start, s[i - 1].End) << g << " " << i;
    }
}

TEST_F(LightningGeneratorTest, NineGenerationsBecomeEightAndZeroGivesAZeroWidthBolt) {
    LightningBoltScript* script = MakeScript();
    LightningBoltParameters nine = Record(9);
    EXPECT_EQ(Generate(*script, nine)->groups[0]->SegmentCount(), 256);
    // The clamped value is written back into the caller's record, so a record used again carries 8
    // and not 9.
    EXPECT_EQ(nine.Generations, 8);
    LightningBoltParameters none = Record(0);
    const LightningBolt* bolt = Generate(*script, none);
    EXPECT_EQ(none.Generations, 1);
    EXPECT_EQ(bolt->groups[0]->SegmentCount(), 2);
    // The width is what still tells a request for zero from a request for one, as both end with
    // two segments. The sky's cloud-only bolts depend on this.
    EXPECT_EQ(bolt->groups[0]->LineWidth, 0.0f);
}

// Values far outside the ranges are clamped into them: the bolt is the one of the nearer end.
TEST_F(LightningGeneratorTest, ExtremeGenerationsAndForkednessAreClampedIntoTheGeneratorsRange) {
    constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
    const struct {
        int generations;
        float forkedness;
        std::size_t groups;  // forkedness 1 forks every segment of the passes 6..3
        int segments;
    } cases[] = {{INT_MIN, 1.0f, 1, 2}, {-1000000, 0.5f, 1, 2}, {INT_MAX, 1.0f, 1, 256},
                 {6, kNaN, 1, 64},      {6, -1e30f, 1, 64},     {6, 1e30f, 41, 64},
                 {6, std::numeric_limits<float>::infinity(), 41, 64}};
    // One script serves all the cases; Generate answers the newest active bolt, so earlier ones do
    // not disturb the counts. A NaN forkedness has to behave like 0. The 41 groups come from the
    // same tree as in the eight-generation test, two generations lower.
    LightningBoltScript* script = MakeScript();
    for (const auto& c : cases) {
        LightningBoltParameters record = Record(c.generations, c.forkedness);
        const LightningBolt* bolt = Generate(*script, record);
        EXPECT_EQ(bolt->groups.size(), c.groups) << c.generations << " " << c.forkedness;
        EXPECT_EQ(bolt->groups[0]->SegmentCount(), c.segments) << c.generations << " " << c.forkedness;
    }
}

TEST_F(LightningGeneratorTest, OneGenerationMakesTheForkDrawsWithoutAFork) {
    LightningBoltScript* script = MakeScript();
    for (float forkedness : {0.0f, 1.0f}) {
        LightningBoltParameters record = Record(1, forkedness, 99);
        const LightningBolt* bolt = Generate(*script, record);
        EXPECT_EQ(bolt->groups.size(), 1u);
        EXPECT_EQ(bolt->groups[0]->SegmentCount(), 2);
        // Displacement (length, angle), then with forkedness 1 the fork test and the fork's reach,
        // then the group's timing step.
        engine::SystemRandom reference(99);
        // The reference starts from the same seed and makes the calls the generator is expected to
        // make. A draw added, dropped or moved there must be matched here.
        reference.NextDouble();
        reference.NextDouble();
        if (forkedness > 0.0f) {
            // The range is empty, so the answer is 0, but the call stays so that the reference
            // uses up whatever the generator's own call does.
            EXPECT_EQ(reference.Next(0, 0), 0);
            reference.NextDouble();
        }
        reference.NextDouble();
        // The next values agree only if both generators have advanced equally far, which checks
        // the number of draws without looking inside the bolt.
        EXPECT_EQ(record.Random->NextDouble(), reference.NextDouble()) << forkedness;
    }
}

// A fork made in pass p is a group of generation p - 1, and a group's successive passes hold 1, 2,
// 4 and 8 segments to split. Counting a group with all its forks gives 1 for generation 4, 2 for
// 5, 5 for 6 and 14 for 7, so the trunk gives 1 + 14 + 2 * 5 + 4 * 2 + 8 * 1 = 41.
TEST_F(LightningGeneratorTest, FullForkednessWithEightGenerationsForksInPassesEightToFiveOnly) {
    LightningBoltScript* script = MakeScript();
    LightningBoltParameters record = Record(8, 1.0f);
    const LightningBolt* bolt = Generate(*script, record);
    // Every segment of the passes 8..5 of every group forks: 41 groups, none finer than 4.
    EXPECT_EQ(bolt->groups.size(), 41u);
    int finest = 8;
    for (const LightningBoltSegmentGroup* g : bolt->groups) finest = std::min(finest, g->Generation);
    EXPECT_EQ(finest, 4);
    // A fork leaves a midpoint and runs on 0.6 to 0.8 of the half segment, drawn narrower.
    const LightningBoltSegmentGroup& fork = *bolt->groups[1];
    EXPECT_EQ(fork.Generation, 7);
    // The factor 7/8 applies twice, giving about 0.153 from the trunk's 0.2.
    EXPECT_FLOAT_EQ(fork.LineWidth, 0.2f * (7.0f / 8.0f) * (7.0f / 8.0f));
    const LightningBoltSegment forkLine = fork.Segments[0];
    // The fork starts at the trunk's displaced midpoint, so its distance from the trunk's start is
    // the real half length, not exactly 5.
    const float half = (forkLine.Start - record.Start).magnitude();
    const float reach = (forkLine.End - forkLine.Start).magnitude() / half;
    EXPECT_GE(reach, 0.6f);
    EXPECT_LT(reach, 0.8f);
}

// A NaN from normalizing the zero direction would fail these comparisons, since NaN equals
// nothing. All passes are checked, not just the drawn one.
TEST_F(LightningGeneratorTest, StartEqualToEndGivesZeroLengthSegments) {
    LightningBoltScript* script = MakeScript();
    LightningBoltParameters record = Record(4);
    record.End = record.Start = Vector3(1, 2, 3);
    for (const LightningBoltSegment& s : Generate(*script, record)->groups[0]->Segments) {
        EXPECT_EQ(s.Start, record.Start);
        EXPECT_EQ(s.End, record.Start);
    }
}

TEST_F(LightningGeneratorTest, DisplacementIsAcrossTheSegmentAndTheViewEvenOnALineThroughTheOrigin) {
    // The two points lie on one line through the origin: their own cross product is zero.
    engine::GameObject* eye = engine::GameObject::Create("Eye");
    eye->setTag("MainCamera");
    eye->AddComponent<engine::Camera>();
    LightningBoltScript* script = MakeScript();
    LightningBoltParameters record = Record(1);
    record.Start = Vector3(1, 0, 5);
    record.End = Vector3(3, 0, 15);
    record.ChaosFactor = 0.3f;
    // Entry 0 is the undivided line and entry 1 its first half, so the end of entry 1 is the
    // midpoint after displacement. The undisplaced midpoint is (2, 0, 10).
    const LightningBoltSegment first = Generate(*script, record)->groups[0]->Segments[1];
    const Vector3 along = (record.End - record.Start).normalized();
    const Vector3 moved = first.End - (record.Start + record.End) * 0.5f;
    // Without this check a bolt that was not displaced at all would pass the right-angle test
    // below.
    EXPECT_GT(moved.magnitude(), 0.01f);
    EXPECT_NEAR(Vector3::Dot(moved, along), 0.0f, 1e-4f);
}

TEST_F(LightningGeneratorTest, QualityLevelZeroCapsAtThreeAndAnUnknownLevelLogsAndStaysUncapped) {
    LightningBoltScript* script = MakeScript();
    script->QualitySetting = LightningQualitySetting::LimitByQualityLevel;
    engine::QualitySettings::SetQualityLevel(0);
    LightningBoltParameters record = Record(6);
    // This bolt must be made before the extra level is added, because it is the first use that
    // fills the table.
    EXPECT_EQ(Generate(*script, record)->groups[0]->Generation, 3);

    // The table has one entry per level name at its first use; a level added later is unknown.
    std::vector<std::string> names = engine::QualitySettings::names();
    names.push_back("Extra");
    engine::QualitySettings::setNames(names);
    engine::QualitySettings::SetQualityLevel(static_cast<int>(names.size()) - 1);
    engine::LogCapture log;
    LightningBoltParameters unknown = Record(6);
    EXPECT_EQ(Generate(*script, unknown)->groups[0]->Generation, 6);
    EXPECT_TRUE(log.contains(engine::LogType::Error, "quality level " + std::to_string(names.size() - 1)));
}

TEST_F(LightningGeneratorTest, WithTheEmitterDefaultsAboutOneBoltInFiveForks) {
    auto random = std::make_shared<engine::SystemRandom>(2024);
    int forked = 0;
    constexpr int kBolts = 10000;
    for (int i = 0; i < kBolts; ++i) {
        LightningBoltParameters record = Record(6, 0.25f);
        // One generator runs through all the bolts. The one from Record restarts at the same seed
        // each time and would repeat a single bolt 10000 times.
        record.Random = random;
        LightningBolt* bolt = LightningBolt::GetOrCreate();
        // Set by hand because the generator is called directly here, without a script to prepare
        // the bolt.
        bolt->generationWhereForksStop = 6 - LightningBolt::kForkStopOffset;
        bolt->GenerateLightningBolt(6, 6, 1, record, record.Start, record.End, 0.0f);
        forked += bolt->groups.size() > 1 ? 1 : 0;
        EXPECT_LE(bolt->groups.size(), 2u);
        bolt->Cleanup();
    }
    // The standard deviation of a 0.2 share over 10000 bolts is 0.004, so the tolerance is nearly
    // four of them: wide enough for another seed, narrow enough to notice a changed fork chance.
    EXPECT_NEAR(static_cast<double>(forked) / kBolts, 0.2, 0.015);
}

}  // namespace
}  // namespace effects
