// Random (the engine's global generator) and SystemRandom (the class library's seeded one):
// repeatable sequences and the bounds of every range.

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>
#include <stdexcept>
#include <vector>

#include "engine/math/Random.h"
#include "engine/math/SystemRandom.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

using RandomTest = engine::testing::EngineTest;

// Draws fifty numbers, ten rounds through five kinds of draw, so a change in how much generator
// state one kind uses shifts the draws after it. Callers compare the lists exactly, since a replay
// from the same state repeats the same arithmetic.
std::vector<float> Draw() {
    std::vector<float> out;
    for (int i = 0; i < 10; ++i) {
        out.push_back(Random::value());
        out.push_back(static_cast<float>(Random::Range(0, 1000)));
        out.push_back(Random::Range(-5.0f, 5.0f));
        out.push_back(Random::insideUnitSphere().x);
        out.push_back(Random::rotation().w);
    }
    return out;
}

TEST_F(RandomTest, ASeedFixesTheSequence) {
    Random::InitState(42);
    const std::vector<float> first = Draw();
    Random::InitState(42);
    EXPECT_EQ(Draw(), first);
    Random::InitState(43);
    EXPECT_NE(Draw(), first);

    Random::InitState(7);
    // The state is taken before the two draws. Restoring it must rewind both, in the same order
    // and of the same kinds.
    const Random::State saved = Random::state();
    const float a = Random::value();
    const int b = Random::Range(0, 100);
    Random::setState(saved);
    EXPECT_EQ(Random::value(), a);
    EXPECT_EQ(Random::Range(0, 100), b);

    Random::InitState(Random::kDefaultSeed);
    const std::vector<float> defaults = Draw();
    // Moves the generator to another seed first, so the match below can come from nothing but
    // Reset going back to kDefaultSeed.
    Random::InitState(99);
    Random::Reset();
    EXPECT_EQ(Draw(), defaults);
}

TEST_F(RandomTest, IntRangeNeverReturnsItsMax) {
    Random::InitState(1);
    std::set<int> seen;
    // The loop may return 1 to 5. With 5000 draws over five values, a missing one would mean that
    // the range is cut short, and the fixed seed makes each run give the same answer.
    for (int i = 0; i < 5000; ++i) {
        int v = Random::Range(1, 6);
        ASSERT_GE(v, 1);
        ASSERT_LT(v, 6);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 5u);
    // With equal bounds there is no value below max to pick, so the bound itself comes back.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(0, 0), 0);
    // Reversed bounds give a value in (max, min].
    std::set<int> reversed;
    // Range(10, 5) counts down from the first bound: 10, 9, 8, 7 and 6 can occur and 5 cannot,
    // which makes five values again.
    for (int i = 0; i < 2000; ++i) {
        int v = Random::Range(10, 5);
        ASSERT_GT(v, 5);
        ASSERT_LE(v, 10);
        reversed.insert(v);
    }
    EXPECT_EQ(reversed.size(), 5u);
    // The full int span is handled without overflow.
    for (int i = 0; i < 100; ++i) {
        // The distance between these bounds is 2^32 - 1, more than a signed int can hold.
        EXPECT_NE(Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()),
                  std::numeric_limits<int>::max());
    }
}

TEST_F(RandomTest, ValueAndFloatRangeIncludeBothEnds) {
    // Generator states whose next output has all 23 low bits clear, then all set.
    Random::setState({0, 1, 1, 0});
    EXPECT_EQ(Random::value(), 0.0f);
    // The state is set anew before each draw, since a draw moves the generator on.
    Random::setState({0, 1, 1, 0x007FFFF0u});
    EXPECT_EQ(Random::value(), 1.0f);
    Random::setState({0, 1, 1, 0});
    // The float range runs the opposite way to value(): the state that gave 0 yields the upper
    // bound and the one that gave 1 yields the lower. Both fit 5 - 3 * value. Swapping the
    // direction would keep the bounds but change each seeded sequence.
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 5.0f);
    Random::setState({0, 1, 1, 0x007FFFF0u});
    EXPECT_EQ(Random::Range(2.0f, 5.0f), 2.0f);

    Random::InitState(3);
    double sum = 0;
    for (int i = 0; i < 10000; ++i) {
        float v = Random::value();
        ASSERT_GE(v, 0.0f);
        ASSERT_LE(v, 1.0f);
        sum += v;
        // Reversed bounds are accepted here too, with both ends included.
        float r = Random::Range(3.0f, 2.0f);
        ASSERT_GE(r, 2.0f);
        ASSERT_LE(r, 3.0f);
    }
    // The mean of 10000 even draws strays by about 0.003 as a rule, so 0.02 leaves ample room and
    // still catches a skewed generator.
    EXPECT_NEAR(sum / 10000, 0.5, 0.02);
    EXPECT_GE(Random::Range(0, 1.5f), 0.0f);  // mixed int and float takes the float form
}

TEST_F(RandomTest, GeometricDrawsStayOnTheirShapes) {
    Random::InitState(5);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-5f);
        ASSERT_LE(Random::insideUnitCircle().magnitude(), 1.0f + 1e-5f);
        ASSERT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        Quaternion q = Random::rotation();
        ASSERT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
        // rotation() must return the one of q and -q whose w is not negative. rotationUniform() is
        // held just to unit length.
        ASSERT_GE(q.w, 0.0f);
        Quaternion u = Random::rotationUniform();
        ASSERT_NEAR(Quaternion::Dot(u, u), 1.0f, 1e-5f);
        Color c = Random::ColorHSV();
        ASSERT_EQ(c.a, 1.0f);
        ASSERT_GE(c.r, 0.0f);
        ASSERT_LE(c.r, 1.0f);
    }
    // The arguments are pairs of bounds for hue, saturation, value and alpha. With saturation
    // fixed at 0 the random hue has no effect, so the gray is known exactly.
    Color gray = Random::ColorHSV(0, 1, 0, 0, 0.5f, 0.5f, 0.25f, 0.25f);
    EXPECT_EQ(gray, Color(0.5f, 0.5f, 0.5f, 0.25f));
}

TEST(SystemRandomTest, SeedZeroGivesTheClassLibrarySequence) {
    SystemRandom r(0);
    // Fixed numbers rather than a replay: they catch a change to the algorithm that would still
    // repeat itself for a given seed.
    EXPECT_DOUBLE_EQ(r.NextDouble(), 0.7262432699679598);
    EXPECT_DOUBLE_EQ(r.NextDouble(), 0.8173253595909687);
    EXPECT_DOUBLE_EQ(r.NextDouble(), 0.7680226893946634);
}

TEST(SystemRandomTest, AFixedSeedSourceMakesTheDefaultConstructorRepeat) {
    // The seed source is shared by all default-constructed generators, so it has to be put back
    // before the test ends or later tests would draw from 4242.
    SystemRandom::SetSeedSource([] { return 4242; });
    // Each temporary starts its own sequence, so these are first draws of separate generators and
    // not successive draws of one.
    const int fixed = SystemRandom().Next();
    EXPECT_EQ(SystemRandom().Next(), fixed);
    EXPECT_EQ(SystemRandom(4242).Next(), fixed);
    SystemRandom::SetSeedSource({});  // the tick count again
    EXPECT_GE(SystemRandom().Next(), 0);
}

TEST(SystemRandomTest, ASeedRepeatsAndBoundsHold) {
    SystemRandom a(12345), b(12345), c(54321);
    std::array<int, 20> first{}, second{}, other{};
    // The three generators are drawn in turn, so a and b can agree only if the instances share no
    // state.
    for (int i = 0; i < 20; ++i) {
        first[static_cast<size_t>(i)] = a.Next(1000);
        second[static_cast<size_t>(i)] = b.Next(1000);
        other[static_cast<size_t>(i)] = c.Next(1000);
    }
    EXPECT_EQ(first, second);
    EXPECT_NE(first, other);
    SystemRandom fork = a;  // copying forks the sequence
    EXPECT_EQ(fork.Next(), a.Next());

    // A negative seed runs as its absolute value; the minimum int seed is accepted.
    EXPECT_EQ(SystemRandom(-77).Next(), SystemRandom(77).Next());
    // The minimum int has no positive counterpart in an int, so a plain negation of the seed would
    // overflow.
    EXPECT_GE(SystemRandom(std::numeric_limits<int>::min()).Next(), 0);
    SystemRandom big(std::numeric_limits<int>::max());
    EXPECT_GE(big.Next(), 0);

    SystemRandom r(9);
    for (int i = 0; i < 2000; ++i) {
        int n = r.Next();
        ASSERT_GE(n, 0);
        ASSERT_LT(n, std::numeric_limits<int>::max());
        int m = r.Next(10);
        ASSERT_GE(m, 0);
        ASSERT_LT(m, 10);
        int k = r.Next(-3, 3);
        ASSERT_GE(k, -3);
        ASSERT_LT(k, 3);
        int wide = r.Next(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        ASSERT_LT(wide, std::numeric_limits<int>::max());
        double d = r.NextDouble();
        ASSERT_GE(d, 0.0);
        ASSERT_LT(d, 1.0);
    }
    EXPECT_EQ(r.Next(5, 5), 5);
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_THROW(r.Next(-1), std::out_of_range);
    // Reversed bounds throw here, unlike in Random::Range, which accepts them.
    EXPECT_THROW(r.Next(5, 4), std::out_of_range);
    std::array<std::uint8_t, 64> bytes{};
    r.NextBytes(bytes);
    // The array starts out all zero, so a call that wrote nothing would leave a set of size 1.
    EXPECT_NE(std::set<std::uint8_t>(bytes.begin(), bytes.end()).size(), 1u);
}

}  // namespace
}  // namespace engine
