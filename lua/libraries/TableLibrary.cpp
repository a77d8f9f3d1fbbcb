/*
 * Implements the script's table functions on top of LuaTable, which does the actual inserting,
 * removing and sorting. Each function fetches its table through tableArg or tests the type itself,
 * turns script numbers into 1-based positions and checks them before changing anything. Functions
 * with nothing to report return the absent value.
 */
#include "lua/libraries/TableLibrary.h"

#include <cmath>
#include <limits>
#include <string>

#include "lua/LuaTexts.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaString.h"

namespace lua {
namespace {

LuaTable& tableArg(LuaArgs args, std::size_t i) {
    if (i >= args.size()) throw LuaError(texts::kMissingArgumentMessage);
    LuaTable* t = args[i].AsTable();
    if (!t) throw LuaError(std::string(texts::kTableExpectedMessage) + args[i].TypeName());
    return *t;
}

// Truncates and saturates instead of failing, with NaN as 0, so callers must check the range
// themselves.
int position(const LuaValue& v) {
    if (!v.IsNumber()) throw LuaError(std::string(texts::kPositionExpectedMessage) + v.TypeName());
    double d = std::trunc(v.Number());
    if (std::isnan(d)) return 0;
    if (d <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    if (d >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    return static_cast<int>(d);
}

// An optional number holding another kind counts as missing.
int optionalPosition(LuaArgs args, std::size_t i, int fallback) {
    return i < args.size() && args[i].IsNumber() ? position(args[i]) : fallback;
}

LuaValue concatFn(LuaArgs args) {
    LuaTable& t = tableArg(args, 0);
    int i = optionalPosition(args, 2, 1);
    int j = optionalPosition(args, 3, t.Length());
    if (j < i) return LuaValue::FromString("");
    const std::string* sep = nullptr;
    static const std::string empty;
    if (args.size() >= 2) {
        // The separator's type matters only when two or more items are joined; for a single item
        // any kind is accepted.
        if (i < j && !args[1].IsString()) throw LuaError(texts::kSeparatorMessage);
        if (args[1].IsString()) sep = &args[1].Text();
    }
    if (!sep) sep = &empty;
    std::string out;
    // A 64-bit counter, because stepping past an end of 2147483647 would overflow an int.
    for (std::int64_t p = i; p <= j; ++p) {
        out += t.GetValueAt(static_cast<std::int32_t>(p)).ToString();
        if (p < j) out += *sep;
        // Checked after each item, so an oversized result stops early instead of being built
        // whole.
        LuaString::CheckLength(out.size());
    }
    return LuaValue::FromString(out);
}

// Any count of arguments other than two or three changes nothing and raises no error.
LuaValue insertFn(LuaArgs args) {
    LuaTable& t = tableArg(args, 0);
    if (args.size() == 3) {
        int p = position(args[1]);
        // Length + 1 is allowed and appends; for three items the valid positions are 1 to 4.
        if (p < 1 || p > t.Length() + 1) throw LuaError(texts::kInsertRangeMessage);
        t.InsertAt(p, args[2]);
    } else if (args.size() == 2) {
        t.InsertAt(t.Length() + 1, args[1]);  // t[#t + 1] = v
    }
    return LuaValue::Absent();
}

LuaValue removeFn(LuaArgs args) {
    LuaTable& t = tableArg(args, 0);
    // Without a position the last item goes. On an empty list that is position 0, which the next
    // check rejects.
    int p = args.size() == 2 ? position(args[1]) : t.Length();
    if (p < 1 || p > t.Length()) throw LuaError(texts::kRemoveRangeMessage);
    // Copied out first, since the slot holds something else or nothing after the removal.
    LuaValue v = t.GetValueAt(p);
    t.RemoveAt(p);
    return v;
}

LuaValue removeValueFn(LuaArgs args) {
    if (args.size() < 2) throw LuaError(texts::kMissingArgumentMessage);
    return LuaValue::FromBool(tableArg(args, 0).RemoveValue(args[1]));
}

LuaValue maxnFn(LuaArgs args) {
    LuaTable& t = tableArg(args, 0);
    // Also the result when no key is a positive number. Fractional keys count, so keys 1 and 2.5
    // give 2.5.
    double r = -std::numeric_limits<double>::max();
    for (const LuaValue& k : t.KeyList())
        if (k.IsNumber() && k.Number() > 0 && k.Number() > r) r = k.Number();
    return LuaValue::FromNumber(r);
}

LuaValue sortFn(LuaArgs args) {
    LuaTable& t = tableArg(args, 0);
    if (args.size() == 2) {
        // Returns before the type check, so a short list accepts an order argument of any kind.
        if (t.Length() < 2) return LuaValue::Absent();
        if (!args[1].IsFunction()) throw LuaError(texts::kOrderFunctionMessage);
        t.Sort(args[1]);
    } else {
        t.Sort();
    }
    return LuaValue::Absent();
}

LuaValue getnFn(LuaArgs args) {
    if (args.empty() || !args[0].IsTable()) return LuaValue::FromNumber(0);
    LuaTable& t = *args[0].AsTable();
    // With a zero Count the list part is counted up to its first nil; otherwise the hash part is
    // walked.
    if (t.Count() == 0) {
        int n = 0;
        for (const LuaValue& v : t.ListPart()) {
            if (v.IsNil()) break;
            ++n;
        }
        return LuaValue::FromNumber(n);
    }
    int n = 0;
    for (const auto& [key, value] : t.HashPart()) {
        if (key.IsString() && key.Text() == "n") {
            // A numeric "n" is returned as the size at once; one of another kind is left out of
            // the count.
            if (value.IsNumber()) return value;
            continue;
        }
        if (value.IsNil()) break;
        ++n;
    }
    return LuaValue::FromNumber(n);
}

}  // namespace

// sort is registered under two names that share one function.
void TableLibrary::RegisterFunctions(LuaTable& table) {
    table.RegisterFunction("concat", &concatFn);
    table.RegisterFunction("insert", &insertFn);
    table.RegisterFunction("remove", &removeFn);
    table.RegisterFunction("removevalue", &removeValueFn);
    table.RegisterFunction("maxn", &maxnFn);
    table.RegisterFunction("sort", &sortFn);
    table.RegisterFunction(kSortByOrderName, &sortFn);
    table.RegisterFunction("getn", &getnFn);
}

}  // namespace lua
