/*
 * Implements the script's string functions over values stored as UTF-8, while positions and
 * lengths seen by scripts count UTF-16 units from 1. Most functions that work by position widen
 * their argument through stringArg and narrow the result through text; find stays on the UTF-8
 * bytes and converts only offsets. Arguments are checked by the small helpers at the top, which
 * throw LuaError. Positions out of range are errors here, not clamped to the string.
 */
#include "lua/libraries/StringLibrary.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/text/Culture.h"
#include "engine/text/StringCompare.h"
#include "engine/text/StringFormat.h"
#include "engine/text/TextCase.h"
#include "engine/text/Utf8.h"
#include "lua/LuaTexts.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaMultiValue.h"
#include "lua/values/LuaString.h"

namespace lua {
namespace {

// Returns a reference into the caller's arguments, so it lasts no longer than they do.
const LuaValue& arg(LuaArgs args, std::size_t i) {
    if (i >= args.size()) throw LuaError(texts::kMissingArgumentMessage, LuaErrorKind::Index);
    return args[i];
}

// Numbers are not converted to text: anything but a string is refused, with its type named in the
// message.
std::u16string stringArg(LuaArgs args, std::size_t i) {
    const LuaValue& v = arg(args, i);
    if (!v.IsString()) throw LuaError(std::string(texts::kStringExpectedMessage) + v.TypeName());
    return engine::Utf8ToUtf16(v.Text());
}

// Truncates toward zero and saturates: 3.9 gives 3, -3.9 gives -3, 1e10 gives 2147483647. The
// limits are tested before the cast because casting a double outside the range is undefined.
std::int32_t toInt32(double d) {
    if (std::isnan(d)) return 0;
    d = std::trunc(d);
    if (d <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    if (d >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(d);
}

// The value fits 32 bits but is returned as 64, so sums such as n + i + 1 in the callers can't
// overflow.
std::int64_t numberArg(LuaArgs args, std::size_t i) {
    const LuaValue& v = arg(args, i);
    if (!v.IsNumber()) throw LuaError(std::string(texts::kNumberArgumentMessage) + v.TypeName());
    return toInt32(v.Number());
}

// An argument of another kind counts as missing and gives the fallback, without an error.
std::int64_t optionalNumber(LuaArgs args, std::size_t i, std::int64_t fallback) {
    return i < args.size() && args[i].IsNumber() ? toInt32(args[i].Number()) : fallback;
}

LuaValue text(const std::u16string& s) { return LuaValue::FromString(engine::Utf16ToUtf8(s)); }

bool isHigh(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLow(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Returns the codes of positions i to j as one multiple value; j defaults to i, and i to 1.
LuaValue byteFn(LuaArgs args) {
    std::u16string s = stringArg(args, 0);
    std::int64_t i = optionalNumber(args, 1, 1);
    std::int64_t j = optionalNumber(args, 2, i);
    // j may be i - 1, which yields no values: 3 to 2 is empty, 3 to 1 is an error.
    if (j - i + 1 < 0) throw LuaError(texts::kStringRangeMessage, LuaErrorKind::ArgumentOutOfRange);
    std::vector<LuaValue> codes;
    auto n = static_cast<std::int64_t>(s.size());
    for (std::int64_t p = i; p <= j; ++p) {
        // Checked per position, so an empty range passes whatever the string's length, while
        // byte("") fails at position 1.
        if (p < 1 || p > n) throw LuaError(texts::kStringRangeMessage, LuaErrorKind::ArgumentOutOfRange);
        char16_t c = s[static_cast<std::size_t>(p - 1)];
        if (isHigh(c) && p < n && isLow(s[static_cast<std::size_t>(p)])) {
            char16_t low = s[static_cast<std::size_t>(p)];
            // Joins a surrogate pair into its code point: 0xD83D, 0xDE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600.
            codes.push_back(LuaValue::FromNumber(0x10000 + ((c - 0xD800) << 10) + (low - 0xDC00)));
        } else if (isHigh(c) || isLow(c)) {
            throw LuaError(texts::kLoneSurrogateMessage);
        } else {
            codes.push_back(LuaValue::FromNumber(c));
        }
    }
    return LuaValue::From(LuaMultiValue::Make(std::move(codes)));
}

// Each number becomes one UTF-16 unit, so a character above 0xFFFF has to be given as its two
// surrogates.
LuaValue charFn(LuaArgs args) {
    std::u16string s;
    for (const LuaValue& v : args) {
        if (!v.IsNumber()) throw LuaError(std::string(texts::kNumberArgumentMessage) + v.TypeName());
        double d = std::trunc(v.Number());
        // Infinity and NaN must stop here: fmod would give NaN, which has no defined cast to a
        // character.
        if (!std::isfinite(d)) throw LuaError(texts::kStringRangeMessage, LuaErrorKind::ArgumentOutOfRange);
        double m = std::fmod(d, 65536.0);
        // fmod keeps the sign of its first operand, so -1 is lifted to 65535; 65601 has already
        // wrapped to 65.
        if (m < 0) m += 65536.0;
        s.push_back(static_cast<char16_t>(m));
    }
    return text(s);
}

// The script's second argument becomes values[0], and the placeholder syntax is that of
// StringFormat.
LuaValue formatFn(LuaArgs args) {
    const LuaValue& fmt = arg(args, 0);
    if (!fmt.IsString()) throw LuaError(std::string(texts::kStringExpectedMessage) + fmt.TypeName());
    std::vector<engine::FormatArg> values;
    for (std::size_t i = 1; i < args.size(); ++i) {
        const LuaValue& v = args[i];
        if (v.IsAbsent()) throw LuaError(texts::kAbsentValueMessage);
        if (v.IsNumber()) {
            double d = v.Number();
            std::string plain = v.ToString();
            // How a number prints depends on its placeholder: without a spec it uses Lua's own
            // text, with one it is formatted by the culture. Both forms are captured by copy.
            values.push_back(engine::FormatArg::Custom(
                [d, plain](std::string_view spec, const engine::CultureInfo& culture) -> std::string {
                    return spec.empty() ? plain : engine::FormatArg(d).ToString(spec, culture);
                }));
        } else if (v.IsString()) {
            values.emplace_back(v.Text());
        } else if (v.IsBoolean()) {
            values.emplace_back(std::string(v.BoolValue() ? "True" : "False"));
        } else if (v.IsNil()) {
            values.emplace_back(nullptr);
        } else {
            values.emplace_back(v.ToString());
        }
    }
    try {
        return LuaValue::FromString(
            engine::StringFormat::Format(engine::CultureInfo::CurrentCulture(), fmt.Text(), values));
    } catch (const LuaError&) {
        // Passes a LuaError on as it is, without the prefix added below.
        throw;
    } catch (const std::exception& e) {
        throw LuaError(std::string(texts::kFormatTextMessage) + e.what());
    }
}

// Negative positions count from the end: in "hello", -3 to -1 becomes 3 to 5 and gives "llo".
LuaValue subFn(LuaArgs args) {
    std::u16string s = stringArg(args, 0);
    auto n = static_cast<std::int64_t>(s.size());
    std::int64_t i = numberArg(args, 1);
    std::int64_t j = optionalNumber(args, 2, -1);
    if (i < 0) i = n + i + 1;
    if (j < 0) j = n + j + 1;
    // j equal to i - 1 is a valid empty piece, so sub("hello", 6) gives "" and sub("hello", 7)
    // throws.
    if (i < 1 || j < i - 1 || j > n) throw LuaError(texts::kStringRangeMessage, LuaErrorKind::ArgumentOutOfRange);
    return text(s.substr(static_cast<std::size_t>(i - 1), static_cast<std::size_t>(j - i + 1)));
}

LuaValue repFn(LuaArgs args) {
    const LuaValue& s = arg(args, 0);
    const LuaValue& n = arg(args, 1);
    if (!n.IsNumber()) throw LuaError(std::string(texts::kNumberArgumentMessage) + n.TypeName());
    std::string out;
    // Written as a negation so that NaN also ends here. It comes before the string check, so a
    // count of zero accepts a first argument of any kind.
    if (!(n.Number() > 0)) return LuaValue::FromString(out);
    if (!s.IsString()) throw LuaError(std::string(texts::kStringExpectedMessage) + s.TypeName());
    // Any count of nothing is nothing, however large the count (huge included).
    if (s.Text().empty()) return LuaString::Empty();
    // A result past the string limit fails before anything is built.
    if (std::ceil(n.Number()) * static_cast<double>(s.Text().size()) > static_cast<double>(LuaString::kMaxBytes))
        throw LuaError(texts::kStringTooLongMessage);
    // A fractional count rounds up, 2.1 to 3. The cast relies on the limit check above, which
    // compares as doubles and so also stops infinity.
    auto count = static_cast<std::size_t>(std::ceil(n.Number()));
    out.reserve(count * s.Text().size());
    for (std::size_t made = 0; made < count; ++made) out += s.Text();
    return LuaValue::FromString(out);
}

// Reverses by UTF-16 unit, not by character.
LuaValue reverseFn(LuaArgs args) {
    std::u16string s = stringArg(args, 0);
    return text(std::u16string(s.rbegin(), s.rend()));
}

// Counts UTF-16 units: "é" is 1, a character outside the basic plane is 2.
LuaValue lenFn(LuaArgs args) { return LuaValue::FromNumber(static_cast<double>(stringArg(args, 0).size())); }

LuaValue lowerFn(LuaArgs args) {
    // Called only for its argument checks; the widened copy is dropped and the UTF-8 text is
    // converted directly.
    stringArg(args, 0);
    return LuaValue::FromString(engine::TextCase::ToLower(args[0].Text(), engine::CultureInfo::CurrentCulture()));
}

LuaValue upperFn(LuaArgs args) {
    stringArg(args, 0);
    return LuaValue::FromString(engine::TextCase::ToUpper(args[0].Text(), engine::CultureInfo::CurrentCulture()));
}

// Like stringArg but without a copy; the reference depends on the argument keeping its string.
const LuaString& stringRef(LuaArgs args, std::size_t i) {
    const LuaValue& v = arg(args, i);
    if (!v.IsString()) throw LuaError(std::string(texts::kStringExpectedMessage) + v.TypeName());
    return *v.AsString();
}

// The byte offset of a UTF-16 position; a position inside a pair counts the pair's first
// unit as the three bytes a lone surrogate takes.
std::size_t byteOffsetOf(const LuaString& s, std::int64_t units) {
    if (s.IsAscii()) return static_cast<std::size_t>(units);
    std::string_view text = s.Text();
    std::size_t at = 0;
    while (units > 0 && at < text.size()) {
        std::size_t next = at;
        engine::DecodeUtf8(text, next);
        // Four bytes mean a surrogate pair, two units. With one ASCII letter before such a
        // character, unit 3 is byte 5, and unit 2, inside the pair, is byte 1 + 3 = 4.
        if (next - at == 4) {
            if (units == 1) return at + 3;
            units -= 2;
        } else {
            --units;
        }
        at = next;
    }
    return at;
}

// Works on the UTF-8 texts as they are: a long source is neither copied nor widened.
LuaValue findFn(LuaArgs args) {
    const LuaString& s = stringRef(args, 0);
    const LuaString& t = stringRef(args, 1);
    std::int64_t start = optionalNumber(args, 2, 1) - 1;
    // A start just past the last unit is allowed; a negative one is an error rather than a count
    // from the end.
    if (start < 0 || start > s.Utf16Length())
        throw LuaError(texts::kStringRangeMessage, LuaErrorKind::ArgumentOutOfRange);
    std::string_view source = s.Text();
    std::size_t at = engine::StringCompare::IndexOf(source, t.Text(), engine::CultureInfo::CurrentCulture(),
                                                    byteOffsetOf(s, start));
    if (at == engine::StringCompare::npos) return LuaNil::Nil;
    // The match offset is in bytes, so the units before it are counted to get a script position.
    auto o = static_cast<double>(s.IsAscii() ? at : engine::Utf16Length(source.substr(0, at)));
    GcPtr<LuaTable> result = LuaTable::Make();
    result->Append(LuaValue::FromNumber(o + 1));
    // The end is inclusive: "lo" in "hello" has o = 3 and gives 4 and 5, returned in one table
    // rather than as two values.
    result->Append(LuaValue::FromNumber(o + static_cast<double>(t.Utf16Length())));
    return LuaValue::From(result);
}

}  // namespace

void StringLibrary::RegisterFunctions(LuaTable& table) {
    table.RegisterFunction("byte", &byteFn);
    table.RegisterFunction("char", &charFn);
    table.RegisterFunction("format", &formatFn);
    table.RegisterFunction("sub", &subFn);
    table.RegisterFunction("rep", &repFn);
    table.RegisterFunction("reverse", &reverseFn);
    table.RegisterFunction("len", &lenFn);
    table.RegisterFunction("lower", &lowerFn);
    table.RegisterFunction("upper", &upperFn);
    table.RegisterFunction("find", &findFn);
}

}  // namespace lua
