/*
 * Gives scripts the clock, the date and the time, plus fixed answers for the services that act on
 * the host. Each function takes the script's arguments and returns one value, and they share no
 * state. RegisterFunctions puts them into the table that becomes the script's os library.
 */
#include "lua/libraries/OsLibrary.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <string>

#include "engine/text/Culture.h"
#include "engine/text/DateTime.h"
#include "lua/LuaTexts.h"
#include "lua/values/LuaError.h"

namespace lua {
namespace {

LuaValue clockFn(LuaArgs) {
    // The device's millisecond tick count as a 32-bit signed counter, so it wraps as that one does.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
                  .count();
    // Keeps the low 32 bits and reads them as signed: 2147483648 ms becomes -2147483648, which the
    // division below turns into -2147483 seconds.
    auto ticks = static_cast<std::int32_t>(static_cast<std::uint32_t>(static_cast<std::uint64_t>(ms)));
    // Integer division drops the fraction before widening, so 1999 ms gives 1.
    return LuaValue::FromNumber(static_cast<double>(ticks / 1000));
}

// A format that is not a string is accepted and treated as the general format "G"; only a missing
// argument is an error.
LuaValue dateFn(LuaArgs args) {
    if (args.empty()) throw LuaError(texts::kMissingArgumentMessage, LuaErrorKind::Index);
    engine::DateTime now = engine::DateTime::Now();
    const LuaValue& format = args[0];
    // Must be tested before formatting, which would otherwise take "*t" as a date pattern.
    if (format.IsString() && format.Text() == "*t") {
        GcPtr<LuaTable> t = LuaTable::Make();
        t->SetValue("day", LuaValue::FromNumber(now.day()));
        t->SetValue("month", LuaValue::FromNumber(now.month()));
        t->SetValue("year", LuaValue::FromNumber(now.year()));
        t->SetValue("hour", LuaValue::FromNumber(now.hour()));
        t->SetValue("min", LuaValue::FromNumber(now.minute()));
        t->SetValue("sec", LuaValue::FromNumber(now.second()));
        t->SetValue("wday", LuaValue::FromNumber(static_cast<int>(now.dayOfWeek())));
        t->SetValue("yday", LuaValue::FromNumber(now.dayOfYear()));
        t->SetValue("isdst", LuaValue::FromBool(now.IsDaylightSavingTime()));
        return LuaValue::From(t);
    }
    // A bad pattern reaches the script as a LuaError carrying the formatter's own message.
    try {
        const engine::CultureInfo& culture = engine::CultureInfo::CurrentCulture();
        return LuaValue::FromString(format.IsString() ? now.ToString(format.Text(), culture)
                                                      : now.ToString("G", culture));
    } catch (const std::exception& e) {
        throw LuaError(std::string(texts::kDateFormatMessage) + e.what());
    }
}

// Dividing as doubles keeps the fraction of a second; the count starts wherever DateTime's ticks
// do.
LuaValue timeFn(LuaArgs) {
    return LuaValue::FromNumber(static_cast<double>(engine::DateTime::Now().ticks()) /
                                static_cast<double>(engine::DateTime::kTicksPerSecond));
}

// The operating-system services that a sandboxed script may name but never use.
LuaValue one(LuaArgs) { return LuaValue::FromNumber(1); }
LuaValue zero(LuaArgs) { return LuaValue::FromNumber(0); }
LuaValue nothing(LuaArgs) { return LuaNil::Nil; }

}  // namespace

// The names execute, exit, getenv, remove, rename and tmpname touch nothing on the host, yet
// calling them still works.
void OsLibrary::RegisterFunctions(LuaTable& table) {
    table.RegisterFunction("clock", &clockFn);
    table.RegisterFunction("date", &dateFn);
    table.RegisterFunction("time", &timeFn);
    table.RegisterFunction("execute", &one);
    table.RegisterFunction("exit", &zero);
    table.RegisterFunction("getenv", &nothing);
    table.RegisterFunction("remove", &nothing);
    table.RegisterFunction("rename", &nothing);
    table.RegisterFunction("tmpname", &nothing);
}

}  // namespace lua
