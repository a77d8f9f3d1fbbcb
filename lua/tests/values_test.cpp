// Values: shared instances, truthiness, equality and hashing, number text, multi-values, the
// absent value, errors and host conversion.

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/testing/EngineTest.h"
#include "engine/text/Culture.h"
#include "lua/LuaInterpreter.h"
#include "lua/LuaTexts.h"
#include "lua/tests/LuaTestSupport.h"
#include "lua/values/LuaFunction.h"
#include "lua/values/LuaMultiValue.h"
#include "lua/values/LuaString.h"
#include "lua/values/LuaTable.h"
#include "lua/values/LuaUserdata.h"

namespace lua {
namespace {

using testing::Show;
using ValuesTest = engine::testing::EngineTest;

LuaValue num(double d) { return LuaValue::FromNumber(d); }
LuaValue str(const char* s) { return LuaValue::FromString(s); }
// Wraps the list as it is, even when it holds no value or just one. LuaMultiValue::FromValues
// differs: it gives back a single plain value itself and turns an empty list into the absent
// value.
LuaValue multi(std::vector<LuaValue> v) { return LuaValue::From(LuaMultiValue::Make(std::move(v))); }

TEST_F(ValuesTest, NumberTextFollowsTheGeneralFormatWithFifteenDigits) {
    struct Case {
        double number;
        const char* text;
    };
    // Rounding to fifteen significant digits comes before the choice of form: 999999999999999.9
    // rounds up to 1E+15 and so gets an exponent, while 100000000000000 has exactly fifteen digits
    // and stays plain. On the small side 0.0001 is still plain and 0.00001 is not. Exponents have
    // a sign and at least two digits, and negative zero loses its sign.
    const Case cases[] = {
        {3, "3"},
        {0.5, "0.5"},
        {1e15, "1E+15"},
        {100000000000000, "100000000000000"},
        {0.00001, "1E-05"},
        {0.0001, "0.0001"},
        {123456789.123456789, "123456789.123457"},
        {-2.5, "-2.5"},
        {1.0 / 3, "0.333333333333333"},
        {1e100, "1E+100"},
        {-1.5e-7, "-1.5E-07"},
        {999999999999999.9, "1E+15"},
        {-0.0, "0"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
        {std::nan(""), "NaN"},
    };
    for (const Case& c : cases) EXPECT_EQ(NumberToText(c.number), c.text) << c.number;
}

TEST_F(ValuesTest, NumberTextUsesTheCurrentCulture) {
    // German number format has a decimal comma, which must show up in the plain form, in the
    // exponent form and in text made by concatenation.
    engine::CultureInfo::SetCurrentCulture(engine::CultureInfo::GetCultureInfo("de-DE"));
    EXPECT_EQ(NumberToText(0.5), "0,5");
    EXPECT_EQ(NumberToText(1.5e20), "1,5E+20");
    EXPECT_EQ(Show(LuaInterpreter::Interpret("return 2.5 .. ''")), "'2,5'");  // the literal itself reads with a point
}

TEST_F(ValuesTest, SharedInstancesTruthinessAndTypeNames) {
    EXPECT_TRUE(LuaBoolean::FromBool(true).RawEquals(LuaBoolean::True));
    EXPECT_TRUE(LuaNil::Nil.IsNil());
    EXPECT_FALSE(LuaNil::Nil.IsTrue());
    EXPECT_FALSE(LuaBoolean::False.IsTrue());
    // Only nil and false count as false. Zero and the empty string are true, and so is a
    // multi-value, even an empty one or one whose single value is false: its truth is not taken
    // from its contents.
    for (const LuaValue& v :
         {num(0), LuaString::Empty(), multi({}), multi({LuaBoolean::False}), LuaValue::From(LuaTable::Make())})
        EXPECT_TRUE(v.IsTrue()) << Show(v);
    EXPECT_STREQ(num(1).TypeName(), "number");
    EXPECT_STREQ(LuaString::Empty().TypeName(), "string");
    EXPECT_STREQ(LuaValue::From(LuaTable::Make()).TypeName(), "table");
    // A multi-value is not a Lua type, so asking for its type name raises instead of returning a
    // text.
    EXPECT_THROW(multi({}).TypeName(), LuaError);
}

TEST_F(ValuesTest, EqualityAndHashing) {
    // Equals differs here from == on doubles, where NaN is unequal to itself.
    EXPECT_TRUE(num(std::nan("")).Equals(num(std::nan(""))));
    EXPECT_TRUE(num(2).Equals(num(2)));
    EXPECT_EQ(num(2).Hash(), num(2).Hash());
    EXPECT_TRUE(num(0.0).Equals(num(-0.0)));
    // The two zeros are equal but differ in their bits. A hash taken from the raw bits would break
    // the rule that equal values hash alike, and lookups by hash would miss.
    EXPECT_EQ(num(0.0).Hash(), num(-0.0).Hash());
    EXPECT_TRUE(str("ab").Equals(str("ab")));
    EXPECT_EQ(str("ab").Hash(), str("ab").Hash());
    EXPECT_FALSE(num(1).Equals(str("1")));
    auto a = LuaValue::From(LuaTable::Make());
    auto b = LuaValue::From(LuaTable::Make());
    EXPECT_TRUE(a.Equals(a));
    EXPECT_FALSE(a.Equals(b));
    // An absent value on the right is simply unequal. On the left, as the object asked, it raises,
    // which ReadingTheAbsentValueRaises checks.
    EXPECT_FALSE(num(1).Equals(LuaValue::Absent()));
    // Function values sharing a callable are equal; two closures of one expression are not.
    auto cb = std::make_shared<const Callback>([](LuaArgs) { return LuaNil::Nil; });
    // Two separate function objects are made here. They compare equal because both hold the same
    // shared pointer cb.
    EXPECT_TRUE(LuaValue::From(LuaFunction::Make(cb)).Equals(LuaValue::From(LuaFunction::Make(cb))));
    EXPECT_EQ(Show(LuaInterpreter::Interpret("local function mk() return function() end end return mk() == mk()")),
              "false");
}

TEST_F(ValuesTest, MultiValuesAreMadeAndExpandedByPosition) {
    LuaValue one = num(7);
    EXPECT_TRUE(LuaMultiValue::FromValues({one}).RawEquals(one));
    EXPECT_TRUE(LuaMultiValue::FromValues({}).IsAbsent());  // no values
    EXPECT_EQ(Show(LuaMultiValue::FromValues({LuaValue::Absent()})), "(<absent>)");  // one value that raises
    // A multi-value in last place is merged into the new one, so the result is flat and not
    // nested.
    EXPECT_EQ(Show(LuaMultiValue::FromValues({num(1), multi({num(2), num(3)})})), "(1, 2, 3)");

    std::vector<LuaValue> list{num(1), multi({num(2), num(3), num(4)}), multi({num(5), num(6)})};
    // Each multi-value before the last is cut to its first value, so (2, 3, 4) gives 2, and the
    // last one, (5, 6), is taken whole.
    EXPECT_EQ(Show(multi(LuaMultiValue::Expand(list))), "(1, 2, 5, 6)");
    EXPECT_TRUE(LuaMultiValue::ContainsMulti(list));
    std::vector<LuaValue> plain{num(1), num(2)};
    EXPECT_EQ(LuaMultiValue::Expand(plain).size(), 2u);
    // The only element is also the last, so all its values are kept.
    EXPECT_EQ(Show(multi(LuaMultiValue::Expand({multi({num(8), num(9)})}))), "(8, 9)");
    // No values cut to one is nil.
    EXPECT_EQ(Show(multi(LuaMultiValue::Expand({multi({}), num(1)}))), "(nil, 1)");
}

TEST_F(ValuesTest, ReadingTheAbsentValueRaises) {
    LuaValue absent = LuaValue::Absent();
    EXPECT_THROW(absent.TypeName(), LuaError);
    EXPECT_THROW(absent.IsTrue(), LuaError);
    EXPECT_THROW(absent.ToString(), LuaError);
    EXPECT_THROW(absent.Value(), LuaError);
    EXPECT_THROW(absent.Equals(LuaNil::Nil), LuaError);
    EXPECT_THROW(LuaValue::Index(absent, str("k")), LuaError);
    // ...but it can be stored and passed on.
    auto t = LuaTable::Make();
    // A list entry can hold the absent value. GetValueAt hands it back as absent and does not turn
    // it into nil.
    t->Append(absent);
    EXPECT_TRUE(t->GetValueAt(1).IsAbsent());
}

TEST_F(ValuesTest, IndexingAValueThatIsNoTableNamesTheKey) {
    try {
        LuaValue::Index(num(5), str("missingKey"));
        FAIL();
    } catch (const LuaError& e) {
        // Only the key's name is looked for, so the rest of the wording may change.
        EXPECT_NE(std::string(e.what()).find("missingKey"), std::string::npos) << e.what();
    }
    // A userdata reads through its metatable's __index, a table or a function.
    auto meta = LuaTable::Make();
    auto fields = LuaTable::Make();
    fields->SetValue("hp", num(10));
    meta->SetValue("__index", LuaValue::From(fields));
    auto u = LuaValue::From(LuaUserdata::Make(std::string("host"), meta));
    EXPECT_EQ(Show(LuaValue::Index(u, str("hp"))), "10");
    // This replaces the table stored under __index. The function gets the userdata first and the
    // key second, so a[1] is the key and x becomes x!.
    meta->RegisterFunction("__index", [](LuaArgs a) { return LuaValue::FromString(a[1].Text() + "!"); });
    EXPECT_EQ(Show(LuaValue::Index(u, str("x"))), "'x!'");
    // Without a metatable there is no __index to ask, so the read raises.
    EXPECT_THROW(LuaValue::Index(LuaValue::From(LuaUserdata::Make(1)), str("x")), LuaError);
}

TEST_F(ValuesTest, ErrorsFormatTheirArguments) {
    std::vector<LuaValue> args{num(3), str("x")};
    // Placeholders count from zero and may come in any order. Doubled braces give literal ones,
    // and {5} stays as written because there are only two arguments.
    LuaError e("{1} is {0}, {{0}} {5}", args);
    EXPECT_STREQ(e.what(), "x is 3, {0} {5}");
}

TEST_F(ValuesTest, HostConversionByExactType) {
    // The exact C++ type decides: a 64-bit integer becomes a string, while a 32-bit one with the
    // same value becomes a number.
    EXPECT_EQ(Show(LuaInterpreter::ToLuaValue(std::int64_t{5})), "'5'");
    EXPECT_EQ(Show(LuaInterpreter::ToLuaValue(std::int32_t{5})), "5");
    EXPECT_EQ(Show(LuaInterpreter::ToLuaValue(2.5f)), "2.5");
    EXPECT_EQ(Show(LuaInterpreter::ToLuaValue(std::string("hi"))), "'hi'");
    EXPECT_EQ(Show(LuaInterpreter::ToLuaValue(true)), "true");
    EXPECT_TRUE(LuaInterpreter::ToLuaValue(HostObject{}).IsNil());
    LuaValue t = LuaValue::From(LuaTable::Make());
    EXPECT_TRUE(LuaInterpreter::ToLuaValue(t).RawEquals(t));

    // Numbers leave Lua as float and not double. std::any_cast needs the exact type, so host code
    // that asks for a double would get an exception.
    EXPECT_EQ(std::any_cast<float>(LuaInterpreter::ToHostObject(num(0.1))), 0.1f);
    // 16777217 is 2^24 + 1, the first whole number a float cannot hold, so it rounds to 16777216.
    EXPECT_EQ(std::any_cast<float>(LuaInterpreter::ToHostObject(num(16777217))), 16777216.0f);
    EXPECT_FALSE(LuaInterpreter::ToHostObject(LuaNil::Nil).has_value());
    // The pointers are compared to show that the host gets the same table and not a copy.
    EXPECT_EQ(std::any_cast<GcPtr<LuaTable>>(LuaInterpreter::ToHostObject(t)).get(), t.AsTable());
}

TEST_F(ValuesTest, HostMethodsGetFloatsAndGiveLuaValues) {
    auto env = LuaInterpreter::CreateGlobalEnvironment();
    // The target is stored with the function and handed to the callback on each call, apart from
    // the Lua arguments.
    env->RegisterMethod("scale", std::string("target"),
                        [](HostObject& target, std::vector<HostObject>& args) -> HostObject {
                            EXPECT_EQ(std::any_cast<std::string>(target), "target");
                            return std::any_cast<float>(args.at(0)) * 2.0f;
                        });
    // The argument is already rounded to the float 16777216 when the callback doubles it, giving
    // 33554432. Had it arrived as a double, the result would be 33554434.
    EXPECT_EQ(Show(LuaInterpreter::Interpret("return scale(16777217)", env)), "33554432");
    EXPECT_EQ(LuaValue::From(env).AsTable()->GetValue("scale").ToString(), texts::kMethodFunctionText);
}

TEST_F(ValuesTest, StringsCountUtf16CodeUnits) {
    auto s = LuaString::Make("h\xC3\xA9llo \xF0\x9F\x98\x80");  // é and an emoji outside the BMP
    // Six characters up to and including the space take one unit each, and the emoji takes two,
    // which makes 8. The UTF-8 form has 11 bytes, so a byte count would fail here.
    EXPECT_EQ(s->Utf16Length(), 8);
    EXPECT_EQ(Show(LuaInterpreter::Interpret("return #'h\xC3\xA9llo \xF0\x9F\x98\x80'")), "8");
    EXPECT_EQ(LuaString::Make("a\xFF")->Text(), "a\xEF\xBF\xBD");  // invalid bytes become U+FFFD
    // Ordinal order is by UTF-16 code units: a surrogate pair sorts below U+FFFD.
    EXPECT_LT(LuaString::CompareOrdinal(*LuaString::Make("\xF0\x9F\x98\x80"), *LuaString::Make("\xEF\xBF\xBD")), 0);
}

}  // namespace
}  // namespace lua
