// The math library: results at the edges, argument errors and the shared seeded generator.

#include <string>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "lua/tests/LuaTestSupport.h"

namespace lua {
namespace {

using testing::ErrorOf;
using testing::RunShown;
using MathLibraryTest = engine::testing::EngineTest;

// Checks the math functions by running chunks and comparing their results as text, in which NaN
// and Infinity are spelled out. Where that text could hide a difference, such as the sign of a
// zero or a rounding error, the chunk does the comparison in Lua and returns a boolean. Random
// draws are tested by their range and by repeating a seed, because the generator is shared between
// environments and keeps its state from one chunk to the next.
struct Case {
    const char* code;
    const char* result;
};

TEST_F(MathLibraryTest, Results) {
    // Here math.huge is the largest finite double, so doubling it overflows to infinity, and max
    // or min of a lone infinity stops at that finite bound. A negative zero shows only through its
    // reciprocal, hence 1/x < 0. The fraction of -3.7 is not exactly -0.7 in binary, so it is
    // checked within a margin. The upper bound of random may lie one below the lower: random(5, 4)
    // gives 5 and random(-1) gives 0.
    const Case cases[] = {
        {"return math.huge == 1.7976931348623157e308", "true"},
        {"return math.huge + math.huge == 1/0", "true"},
        {"return 1/math.abs(-0) > 0", "true"},
        // fmod: the remainder with the dividend's sign; modf: the parts toward zero.
        {"return math.fmod(5, 3), math.fmod(-5, 3), math.fmod(5, -3), math.fmod(7, 2)", "(2, -2, 2, 1)"},
        {"return math.fmod(5.5, 2), math.fmod(-5.5, 2), math.fmod(5, 0), math.fmod(5, 1/0)", "(1.5, -1.5, NaN, 5)"},
        {"return 1/math.fmod(-6, 3) < 0", "true"},
        {"return math.modf(2.25)", "(2, 0.25)"},
        {"return math.modf(-3.5)", "(-3, -0.5)"},
        {"local w, f = math.modf(-3.7) return w, f > -0.71 and f < -0.69", "(-3, true)"},
        {"return math.modf(1/0)", "(Infinity, 0)"},
        {"return math.max(3, 7, 5)", "7"},
        {"return math.min(3, 7, 5)", "3"},
        {"return math.max(-1/0) == 0 - math.huge", "true"},
        {"return math.min(1/0) == math.huge", "true"},
        {"return math.max(1, 0/0, 2)", "NaN"},
        {"return math.atan2(1, -1) == 3 * math.pi / 4", "true"},
        {"return math.random(5, 5)", "5"},
        {"return math.random(5, 4)", "5"},
        {"return math.random(-1)", "0"},
        {"return math.sqrt(-1)", "NaN"},
        {"return math.log(0) == -1/0", "true"},
        {"return math.floor(-2.5), math.ceil(-2.5)", "(-3, -2)"},
        {"return math.deg(math.pi), math.pow(2, 10)", "(180, 1024)"},
        {"return math.randomseed(7)", "7"},
        {"return math.frexp == nil and math.ldexp == nil", "true"},
    };
    for (const Case& c : cases) EXPECT_EQ(RunShown(c.code), c.result) << c.code;
}

TEST_F(MathLibraryTest, RandomStaysInRange) {
    // Each loop returns the first draw that breaks its rule, so a failure shows the offending
    // value instead of 'ok'. With one argument the draws start at 0, so random(1) may give 0 or 1;
    // without arguments 1 itself is excluded.
    EXPECT_EQ(RunShown("for i = 1, 200 do local r = math.random(1) if r ~= 0 and r ~= 1 then return r end end "
                       "for i = 1, 200 do local r = math.random(-3, 3) if r < -3 or r > 3 or r % 1 ~= 0 then "
                       "return r end end "
                       "for i = 1, 200 do local r = math.random() if r < 0 or r >= 1 then return r end end "
                       "return 'ok'"),
              "'ok'");
}

TEST_F(MathLibraryTest, SeedRepeatsSequenceAcrossEnvironments) {
    const char* draw = "return math.random(1000), math.random(1000), math.random()";
    // The seed is set in the same chunk as the draws, so every evaluation starts from it;
    // otherwise the numbers would depend on earlier draws.
    std::string first = RunShown(std::string("math.randomseed(42) ") + draw);
    // A new environment shares the generator: seeding it repeats the same run.
    EXPECT_EQ(RunShown(std::string("math.randomseed(42) ") + draw), first);
}

TEST_F(MathLibraryTest, ArgumentErrors) {
    EXPECT_NE(ErrorOf("return math.min()"), "");
    EXPECT_NE(ErrorOf("return math.max(1, 'a')"), "");
    EXPECT_NE(ErrorOf("return math.sin()").find("Missing argument"), std::string::npos);
    EXPECT_NE(ErrorOf("return math.sin('x')").find("string"), std::string::npos);
    // The message gives the position of the bad argument, here the second; leaving that argument
    // out is reported as missing instead.
    EXPECT_NE(ErrorOf("return math.pow(2, {})").find("#2"), std::string::npos);
    EXPECT_NE(ErrorOf("return math.pow(2)").find("Missing argument"), std::string::npos);
    EXPECT_NE(ErrorOf("return math.random(-2)").find("out of range"), std::string::npos);
    // An upper bound two below the lower raises, whereas one below is still accepted in the
    // results above.
    EXPECT_NE(ErrorOf("return math.random(5, 3)").find("out of range"), std::string::npos);
    EXPECT_NE(ErrorOf("return math.random(true)"), "");
}

}  // namespace
}  // namespace lua
