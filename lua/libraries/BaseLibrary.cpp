/*
 * Implements the Lua global functions as static callbacks that take an argument list and give back
 * one LuaValue, where several results travel packed in a LuaMultiValue. Arguments pass through two
 * small accessors that throw a LuaError for a missing or wrong one, so the bodies can index the
 * list directly afterwards. Iteration works in two parts: pairs and ipairs hand out a step
 * function with its starting state, and the step is then called with the table and the last key.
 * Number texts go through two readers, one for ordinary Lua numerals and one for whole numbers in
 * another base.
 */
#include "lua/libraries/BaseLibrary.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "engine/log/Debug.h"
#include "lua/LuaInterpreter.h"
#include "lua/LuaTexts.h"
#include "lua/syntax/Chunk.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaMultiValue.h"

namespace lua {
namespace {

// The index counts from 0 but the message counts from 1: with one argument given, i = 1 reports
// "Missing argument 2". The reference points into args and lives no longer than they do. Several
// callers rely on the throw as their bounds check before they use args[i] themselves.
const LuaValue& argument(LuaArgs args, std::size_t i) {
    if (i >= args.size()) throw LuaError("Missing argument " + std::to_string(i + 1), LuaErrorKind::Index);
    return args[i];
}

LuaTable& tableArgument(LuaArgs args, std::size_t i) {
    LuaTable* t = argument(args, i).AsTable();
    if (!t) throw LuaError("Argument " + std::to_string(i + 1) + " must be a table");
    return *t;
}

LuaValue multi(std::vector<LuaValue> values) { return LuaValue::From(LuaMultiValue::Make(std::move(values))); }

// Allocated once and never freed, so it stays valid during static destruction, and every pairs
// call shares the same callback.
const std::shared_ptr<const Callback>& nextCallback() {
    static auto* cb = new std::shared_ptr<const Callback>(std::make_shared<const Callback>(&BaseLibrary::Next));
    return *cb;
}

// One step of ipairs: takes the table and the last index given out, returns the next index and its
// value, or nil to stop.
const std::shared_ptr<const Callback>& ipairsStep() {
    static auto* cb =
        new std::shared_ptr<const Callback>(std::make_shared<const Callback>([](LuaArgs args) -> LuaValue {
            LuaTable& t = tableArgument(args, 0);
            const LuaValue& i = argument(args, 1);
            if (!i.IsNumber()) throw LuaError("Argument 2 must be a number");
            double d = std::trunc(i.Number());
            // The upper bound is strict so that index + 1 below still fits in 32 bits. NaN fails
            // both comparisons and ends the loop too.
            if (!(d >= -2147483648.0 && d < 2147483647.0)) return LuaNil::Nil;
            auto index = static_cast<std::int32_t>(d);
            // Up to the first nil: the list ends before one, and a hole inside it is one too.
            if (index < 0 || t.Length() < index + 1) return LuaNil::Nil;
            // The list part is indexed from 0 while Lua counts from 1, so the previous Lua index
            // is already the position of the next element. With three elements, control 2 reads
            // position 2 and returns 3 with its value; control 3 fails the length check, as 3 < 4,
            // and gives nil.
            const LuaValue& v = t.ListPart()[static_cast<std::size_t>(index)];
            if (v.IsNil()) return LuaNil::Nil;
            return multi({LuaValue::FromNumber(index + 1), v});
        }));
    return *cb;
}

bool isBlank(char c) noexcept { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view trimBlanks(std::string_view s) noexcept {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

}  // namespace

// Peels off blanks, sign and 0x prefix by hand, since from_chars accepts no leading blanks, plus
// sign or prefix, then requires the remainder to be consumed entirely. " -0x1F " becomes "1F" with
// negative set, is read as 31 and stored as -31. The output is written only on success.
bool BaseLibrary::ReadNumber(std::string_view text, double& out) {
    std::string_view s = trimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    auto format = std::chars_format::general;
    if (s.size() > 1 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        format = std::chars_format::hex;
        s.remove_prefix(2);
    }
    // from_chars would take a second sign; the texts here hold one at most.
    auto hexDigit = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0 || c == '.'; };
    if (s.empty() || s.front() == '-' || s.front() == '+') return false;
    // Keeps words such as "inf" and "nan", which from_chars also reads in hex format, from
    // following a 0x prefix.
    if (format == std::chars_format::hex && !hexDigit(s.front())) return false;
    double d = 0;
    auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), d, format);
    // Comes before the range check, so trailing characters reject even an overflowing text:
    // "1e999x" is no number, while "1e999" goes on to strtod.
    if (end != s.data() + s.size()) return false;
    if (error == std::errc::result_out_of_range) {
        // Beyond the range of doubles: an infinity or a zero, as the C library reads it.
        std::string copy(format == std::chars_format::hex ? "0x" : "");
        copy.append(s);
        d = std::strtod(copy.c_str(), nullptr);
    } else if (error != std::errc()) {
        return false;
    }
    out = negative ? -d : d;
    return true;
}

// Accumulates digits from the left: "ff" in base 16 goes 15, then 15 * 16 + 15 = 255. The base
// must already be between 2 and 36, which ToNumber checks; a zero base would divide by zero in the
// overflow test.
bool BaseLibrary::ReadWholeNumber(std::string_view text, int base, double& out) {
    std::string_view s = trimBlanks(text);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    // The prefix is dropped only when something follows it. A bare "0x" keeps its x, which counts
    // as digit 33 and is refused in base 16.
    if (base == 16 && s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) s.remove_prefix(2);
    if (s.empty()) return false;
    std::uint64_t value = 0;
    bool saturated = false;
    for (char c : s) {
        int digit = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'z' ? c - 'a' + 10
                    : c >= 'A' && c <= 'Z' ? c - 'A' + 10
                                           : 99;
        if (digit >= base) return false;
        // Tests by division because the multiplication itself could wrap. Once saturated, the
        // value stays at the 64-bit maximum, yet the loop goes on so that a bad digit further
        // along still rejects the text.
        if (value > (UINT64_MAX - static_cast<std::uint64_t>(digit)) / static_cast<std::uint64_t>(base)) saturated = true;
        value = saturated ? UINT64_MAX : value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
    }
    double d = static_cast<double>(value);
    out = negative ? -d : d;
    return true;
}

// The second argument must be present, even as nil. Anything but a table removes the current
// metatable.
LuaValue BaseLibrary::SetMetatable(LuaArgs args) {
    LuaTable& t = tableArgument(args, 0);
    const LuaValue& mt = argument(args, 1);
    t.SetMetaTable(mt.IsTable() ? GcPtr<LuaTable>(mt.AsTable()) : nullptr);
    return args[0];
}

LuaValue BaseLibrary::GetMetatable(LuaArgs args) {
    GcPtr<LuaTable> mt = tableArgument(args, 0).MetaTable();
    return mt ? LuaValue::From(mt) : LuaNil::Nil;
}

// A missing key counts as nil, the same starting key that pairs hands out, so next(t) gives the
// first entry.
LuaValue BaseLibrary::Next(LuaArgs args) {
    LuaTable& t = tableArgument(args, 0);
    auto [key, value] = t.Next(args.size() > 1 ? args[1] : LuaNil::Nil);
    if (key.IsNil()) return LuaNil::Nil;  // the end: one nil
    return multi({key, value});
}

// Raises only when the argument is missing. A value that is no table is replaced by an absent one
// here, and the table check is left to the step function.
LuaValue BaseLibrary::Pairs(LuaArgs args) {
    const LuaValue& t = argument(args, 0);
    return multi(
        {LuaValue::From(LuaFunction::Make(nextCallback())), t.IsTable() ? t : LuaValue::Absent(), LuaNil::Nil});
}

LuaValue BaseLibrary::Ipairs(LuaArgs args) {
    const LuaValue& t = argument(args, 0);
    return multi({LuaValue::From(LuaFunction::Make(ipairsStep())), t.IsTable() ? t : LuaValue::Absent(),
                  LuaValue::FromNumber(0)});
}

LuaValue BaseLibrary::Print(LuaArgs args) {
    for (const LuaValue& v : args) engine::Debug::Log(v.ToString());
    return LuaValue::Absent();
}

LuaValue BaseLibrary::Type(LuaArgs args) {
    if (args.empty()) throw LuaError(texts::kTypeNoArgumentMessage);
    return LuaValue::FromString(args[0].TypeName());
}

LuaValue BaseLibrary::ToString(LuaArgs args) { return LuaValue::FromString(argument(args, 0).ToString()); }

// The two branches differ for number input: in base 10 a number is returned unchanged, while in
// another base its text is read again digit by digit, so a number written "10" gives 2 in base 2.
LuaValue BaseLibrary::ToNumber(LuaArgs args) {
    const LuaValue& v = argument(args, 0);
    int base = 10;
    if (args.size() > 1 && !args[1].IsNil() && !args[1].IsAbsent()) {
        // A base that is no number becomes 0 and fails the range test with the same message; a
        // fraction is cut, so 16.9 means 16.
        double b = args[1].IsNumber() ? std::trunc(args[1].Number()) : 0;
        if (!(b >= 2 && b <= 36)) throw LuaError(texts::kBaseRangeMessage);
        base = static_cast<int>(b);
    }
    if (base == 10) {
        if (v.IsNumber()) return v;
        double d = 0;
        if (v.IsString() && ReadNumber(v.AsString()->Text(), d)) return LuaValue::FromNumber(d);
        return LuaNil::Nil;
    }
    if (!v.IsString() && !v.IsNumber()) throw LuaError(texts::kStringExpectedMessage + std::string(v.TypeName()));
    double d = 0;
    if (ReadWholeNumber(v.IsString() ? v.AsString()->Text() : v.ToString(), base, d)) return LuaValue::FromNumber(d);
    return LuaNil::Nil;
}

LuaValue BaseLibrary::RawGet(LuaArgs args) {
    LuaTable& t = tableArgument(args, 0);
    return t.RawGet(argument(args, 1));
}

LuaValue BaseLibrary::RawSet(LuaArgs args) {
    LuaTable& t = tableArgument(args, 0);
    // Called only for its throw: with a third argument present, args[1] and args[2] are both in
    // range.
    argument(args, 2);
    t.SetEntry(args[1], args[2]);
    return LuaValue::Absent();
}

// The message is the second argument; the first is not looked at.
LuaValue BaseLibrary::RaiseWithMessage(LuaArgs args) {
    if (args.size() >= 2 && args[1].IsString()) throw LuaError(args[1].Text());
    throw LuaError(texts::kRaiseDefaultMessage);
}

// Only a string reaches the error as its text; any other value is replaced by the default message.
LuaValue BaseLibrary::Error(LuaArgs args) {
    const LuaValue& v = argument(args, 0);
    throw LuaError(v.IsString() ? v.Text() : std::string(texts::kErrorDefaultMessage));
}

LuaValue BaseLibrary::Select(LuaArgs args) {
    const LuaValue& selector = argument(args, 0);
    std::size_t after = args.size() - 1;
    if (selector.IsNumber()) {
        double n = std::trunc(selector.Number());
        // One past the last argument is allowed and selects nothing. For select(2, "a", "b", "c"),
        // after is 3 and copying from position 2 gives "b", "c"; 4 gives an empty list and 5
        // raises.
        if (!(n >= 0 && n <= static_cast<double>(after) + 1)) throw LuaError(texts::kSelectRangeMessage);
        auto start = static_cast<std::size_t>(n);
        return multi(std::vector<LuaValue>(args.begin() + static_cast<std::ptrdiff_t>(std::min(start, args.size())),
                                           args.end()));
    }
    if (selector.IsString()) {
        if (selector.Text() == "#") return LuaValue::FromNumber(static_cast<double>(after));
        return LuaNil::Nil;
    }
    throw LuaError(texts::kSelectRangeMessage);
}

LuaValue BaseLibrary::RunFile(LuaArgs args) {
    const LuaValue& path = argument(args, 0);
    const LuaValue& env = argument(args, 1);
    if (!path.IsString()) throw LuaError("Argument 1 must be a string");
    if (env.IsTable())
        LuaInterpreter::RunFile(path.Text(), GcPtr<LuaTable>(env.AsTable()));
    else
        LuaInterpreter::RunFile(path.Text());
    return LuaNil::Nil;
}

// Parsing happens here, so an error from Parse surfaces at this call and not when the function
// runs. A non-table environment is noticed only on that later call. The lambda shares ownership of
// the chunk, and arguments passed to the function are ignored.
LuaValue BaseLibrary::LoadString(LuaArgs args) {
    const LuaValue& source = argument(args, 0);
    const LuaValue& env = argument(args, 1);
    if (!source.IsString()) throw LuaError("Argument 1 must be a string");
    std::shared_ptr<Chunk> chunk = LuaInterpreter::Parse(source.Text());
    GcPtr<LuaTable> scope = env.IsTable() ? GcPtr<LuaTable>(env.AsTable()) : nullptr;
    // One parsed chunk serves every call; it runs straight in the retained table.
    return LuaValue::From(LuaFunction::Make(Callback([chunk, scope](LuaArgs) -> LuaValue {
        if (!scope) throw LuaError(texts::kLoadedChunkScopeMessage);
        bool breakFlag = false;
        ExecResult r = chunk->ExecuteIn(*scope, breakFlag);
        return r ? *r : LuaValue::Absent();
    })));
}

LuaValue BaseLibrary::Unpack(LuaArgs args) {
    LuaTable& t = tableArgument(args, 0);
    double first = args.size() > 1 && args[1].IsNumber() ? std::trunc(args[1].Number()) : 1;
    double last = args.size() > 2 && args[2].IsNumber() ? std::trunc(args[2].Number()) : t.Length();
    // NaN must be caught first, because it would slip through the comparison last < first.
    if (std::isnan(first) || std::isnan(last) || last < first) return multi({});
    // Bounds the allocation and the 32-bit casts below. Positions 1 to 1000000 differ by 999999
    // and pass; one more element raises.
    if (last - first >= 1e6 || !(first >= -2147483648.0 && last <= 2147483647.0))
        throw LuaError(texts::kUnpackCountMessage);
    std::vector<LuaValue> values;
    values.reserve(static_cast<std::size_t>(last - first + 1));
    // The counter is a double so that it can step past 2147483647 and end the loop without integer
    // overflow.
    for (double i = first; i <= last; ++i) values.push_back(t.GetValueAt(static_cast<std::int32_t>(i)));
    return multi(std::move(values));
}

// The lookup of f stands outside the try, so calling pcall with no argument raises in the caller,
// and it guarantees that begin() + 1 is valid. A value that is no function throws inside the try
// and comes back as false and a message.
LuaValue BaseLibrary::PCall(LuaArgs args) {
    const LuaValue& f = argument(args, 0);
    std::vector<LuaValue> rest(args.begin() + 1, args.end());
    try {
        LuaFunction* fn = f.AsFunction();
        if (!fn) throw LuaError(texts::kNotAFunctionMessage);
        LuaValue r = fn->Invoke(rest);
        // True, then every result of the call (none when it gave none).
        if (r.IsAbsent()) return multi({LuaBoolean::True});
        return multi(LuaMultiValue::Expand({LuaBoolean::True, r}));
    } catch (const std::exception& e) {
        return multi({LuaBoolean::False, LuaValue::FromString(e.what())});
    }
}

// The step function of ipairs gets no global name; scripts obtain it only as the first result of
// ipairs.
void BaseLibrary::RegisterFunctions(LuaTable& environment) {
    environment.RegisterFunction("print", &Print);
    environment.RegisterFunction("type", &Type);
    environment.RegisterFunction("tostring", &ToString);
    environment.RegisterFunction("tonumber", &ToNumber);
    environment.RegisterFunction("setmetatable", &SetMetatable);
    environment.RegisterFunction("getmetatable", &GetMetatable);
    environment.RegisterFunction("rawget", &RawGet);
    environment.RegisterFunction("rawset", &RawSet);
    environment.RegisterFunction("ipairs", &Ipairs);
    environment.RegisterFunction("pairs", &Pairs);
    environment.RegisterFunction("next", &Next);
    environment.RegisterFunction("raise_with_message", &RaiseWithMessage);
    environment.RegisterFunction("error", &Error);
    environment.RegisterFunction("select", &Select);
    environment.RegisterFunction("run_file", &RunFile);
    environment.RegisterFunction("loadstring", &LoadString);
    environment.RegisterFunction("unpack", &Unpack);
    environment.RegisterFunction("pcall", &PCall);
}

}  // namespace lua
