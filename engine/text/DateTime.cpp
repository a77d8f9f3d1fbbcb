/*
 * Turns 100 ns tick counts into calendar fields, clock readings, zone conversions and text. Date
 * fields are worked out from the ticks on request by SplitDays, while the constructor goes the
 * other way through DaysToYear and the month table. ToString picks a pattern by its letter and
 * hands it to Custom, which walks the pattern and appends to one string. The zone methods ask the
 * C library for the device's rules through LocalInfo and UtcToLocalOffset. The one shared state is
 * the optional fixed time, which Now and UtcNow consult before the system clock.
 */
#include "engine/text/DateTime.h"

#include <chrono>
#include <cmath>
#include <ctime>
#include <stdexcept>

#include "engine/runtime/FrameHooks.h"
#include "engine/text/FormatException.h"

namespace engine {
namespace {

// Row 1 is for leap years. Entry m - 1 holds the days before month m, and the thirteenth entry,
// the year's length, gives December its end in DaysInMonth and stops the month search in
// SplitDays.
constexpr int kDaysBeforeMonth[2][13] = {
    {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365},
    {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366},
};
// Days from 1 January of the year 1 to 1 January 1970.
constexpr std::int64_t kUnixEpochDays = 719162;
// The last tick of 31 December 9999: 3652059 days of 864000000000 ticks, less one.
constexpr std::int64_t kMaxTicks = 3155378975999999999;

// The static lives inside the function, so it is built on first use and does not depend on the
// order in which source files are initialised.
std::optional<DateTime>& fixedNow() {
    static std::optional<DateTime> now;
    return now;
}

void ResetClock() { fixedNow().reset(); }

// Days before 1 January of the given year, with a leap day for each fourth year, less centuries,
// plus each 400th year. For 1970: 1969 * 365 + 492 - 19 + 4 = 719162.
std::int64_t DaysToYear(int year) {
    const std::int64_t y = year - 1;
    return y * 365 + y / 4 - y / 100 + y / 400;
}

// Year, month, day of a day number counted from 1 January of the year 1.
void SplitDays(std::int64_t days, int& year, int& month, int& day, int& dayOfYear) {
    std::int64_t n = days;
    // The day number is peeled into cycles of 400 years (146097 days), 100 years (36524), 4 years
    // (1461) and single years (365), each step working on the remainder of the one before, so the
    // order matters.
    const std::int64_t y400 = n / 146097;
    n -= y400 * 146097;
    std::int64_t y100 = n / 36524;
    // The last day of a 400-year cycle would count as a fifth century, since 146096 / 36524 is 4.
    // Holding it at 3 keeps 31 December 400 in the year 400 instead of the next one.
    if (y100 == 4) y100 = 3;
    n -= y100 * 36524;
    const std::int64_t y4 = n / 1461;
    n -= y4 * 1461;
    std::int64_t y1 = n / 365;
    // The same for the 366th day of a leap year: remainder 1460 / 365 is 4, and without the limit
    // 31 December would become a day of the following year.
    if (y1 == 4) y1 = 3;
    n -= y1 * 365;
    year = static_cast<int>(y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1);
    dayOfYear = static_cast<int>(n) + 1;
    const int* before = kDaysBeforeMonth[DateTime::IsLeapYear(year) ? 1 : 0];
    // n is now the zero-based day of the year. In a leap year n = 59 passes 31 but not 60, so m
    // stops at 2 and the day is 59 - 31 + 1 = 29 February.
    int m = 1;
    while (n >= before[m]) ++m;
    month = m;
    day = static_cast<int>(n - before[m - 1]) + 1;
}

struct CivilDate {
    int year, month, day, dayOfYear;
};

CivilDate DateOfTicks(std::int64_t ticks) {
    CivilDate date{};
    SplitDays(ticks / DateTime::kTicksPerDay, date.year, date.month, date.day, date.dayOfYear);
    return date;
}

// Whole seconds from 1 January 1970, negative for earlier times. The fraction is cut off before
// the subtraction, while the count is still positive, so times before 1970 round down too.
std::int64_t SecondsSinceEpoch(std::int64_t ticks) {
    return ticks / DateTime::kTicksPerSecond - kUnixEpochDays * 86400;
}

// The device zone's offset and daylight flag for a local wall-clock time.
std::tm LocalInfo(std::int64_t localTicks) {
    std::tm tm{};
    const std::int64_t days = localTicks / DateTime::kTicksPerDay;
    int year, month, day, dayOfYear;
    SplitDays(days, year, month, day, dayOfYear);
    tm.tm_year = year - 1900;
    tm.tm_mon = month - 1;
    tm.tm_mday = day;
    const std::int64_t secondOfDay = localTicks % DateTime::kTicksPerDay / DateTime::kTicksPerSecond;
    tm.tm_hour = static_cast<int>(secondOfDay / 3600);
    tm.tm_min = static_cast<int>(secondOfDay / 60 % 60);
    tm.tm_sec = static_cast<int>(secondOfDay % 60);
    // A negative flag tells mktime to find out itself whether daylight saving applies; 0 or 1
    // would impose an answer.
    tm.tm_isdst = -1;
    // Called for what it writes back into tm: the daylight flag and the zone offset its callers
    // read. The returned time is not used.
    std::mktime(&tm);
    return tm;
}

// The reverse lookup of LocalInfo: the input is a UTC instant, so localtime_r can find the offset
// without the ambiguity a wall-clock time has when clocks change.
std::int64_t UtcToLocalOffset(std::int64_t utcTicks) {
    const std::time_t t = static_cast<std::time_t>(SecondsSinceEpoch(utcTicks));
    std::tm tm{};
    localtime_r(&t, &tm);
    return static_cast<std::int64_t>(tm.tm_gmtoff) * DateTime::kTicksPerSecond;
}

// ---------------------------------------------------------------------------------------------
// Text

[[noreturn]] void BadFormat(std::string_view format, const char* why) {
    throw FormatException(std::string("Input string was not in a correct format (date pattern \"") +
                          std::string(format) + "\": " + why + ").");
}

// The width is a minimum and never cuts digits: 7 at width 2 gives "07", 2024 at width 3 stays
// "2024".
void AppendPadded(std::string& out, std::int64_t value, int width) {
    std::string digits = std::to_string(value);
    if (static_cast<int>(digits.size()) < width) out.append(static_cast<std::size_t>(width) - digits.size(), '0');
    out += digits;
}

// Length of the run of equal characters starting at the given place, which must lie inside the
// pattern. In "yyyy-MM" it is 4 at position 0.
std::size_t RepeatCount(std::string_view format, std::size_t at) {
    std::size_t n = 1;
    while (at + n < format.size() && format[at + n] == format[at]) ++n;
    return n;
}

// An offset of 330 minutes gives "+5" for count 1, "+05" for 2 and "+05:30" for 3 or more. The
// sign is taken off first so that the division and remainder work on a positive number.
void AppendOffset(std::string& out, std::int64_t offsetTicks, std::size_t count) {
    const bool negative = offsetTicks < 0;
    const std::int64_t minutes = (negative ? -offsetTicks : offsetTicks) / (60 * DateTime::kTicksPerSecond);
    out += negative ? '-' : '+';
    if (count == 1) {
        out += std::to_string(minutes / 60);
    } else {
        AppendPadded(out, minutes / 60, 2);
        if (count >= 3) {
            out += ':';
            AppendPadded(out, minutes % 60, 2);
        }
    }
}

std::string Custom(const DateTime& t, std::string_view format, const DateTimeFormatInfo& info) {
    std::string out;
    // The loop has no step of its own: each case must advance i past what it consumed, the whole
    // run for most letters.
    for (std::size_t i = 0; i < format.size();) {
        const char ch = format[i];
        const std::size_t count = RepeatCount(format, i);
        switch (ch) {
            case 'd':
                if (count <= 2)
                    AppendPadded(out, t.day(), static_cast<int>(count));
                else
                    out += count == 3 ? info.abbreviatedDayNames[static_cast<int>(t.dayOfWeek())]
                                      : info.dayNames[static_cast<int>(t.dayOfWeek())];
                i += count;
                break;
            case 'M':
                if (count <= 2)
                    AppendPadded(out, t.month(), static_cast<int>(count));
                else
                    out += count == 3 ? info.abbreviatedMonthNames[t.month() - 1] : info.monthNames[t.month() - 1];
                i += count;
                break;
            case 'y': {
                const int year = t.year();
                if (count <= 2)
                    AppendPadded(out, year % 100, static_cast<int>(count));
                else
                    AppendPadded(out, year, static_cast<int>(count));
                i += count;
                break;
            }
            case 'h': {
                // The 12-hour clock has no hour 0: midnight and noon both show 12, and 13 shows 1.
                const int hour = t.hour() % 12;
                AppendPadded(out, hour == 0 ? 12 : hour, count >= 2 ? 2 : 1);
                i += count;
                break;
            }
            case 'H':
                AppendPadded(out, t.hour(), count >= 2 ? 2 : 1);
                i += count;
                break;
            case 'm':
                AppendPadded(out, t.minute(), count >= 2 ? 2 : 1);
                i += count;
                break;
            case 's':
                AppendPadded(out, t.second(), count >= 2 ? 2 : 1);
                i += count;
                break;
            case 'f':
            case 'F': {
                if (count > 7) BadFormat(format, "more than seven fraction digits");
                std::int64_t fraction = t.ticks() % DateTime::kTicksPerSecond;
                // Drops the digits beyond those asked for, without rounding: a fraction of 1234567
                // ticks under "fff" is divided four times and gives 123. The padding below
                // restores leading zeros, so 50 ms is "050".
                for (std::size_t k = count; k < 7; ++k) fraction /= 10;
                std::string digits;
                AppendPadded(digits, fraction, static_cast<int>(count));
                if (ch == 'F') {
                    while (!digits.empty() && digits.back() == '0') digits.pop_back();
                    // An empty fraction takes its decimal point with it.
                    if (digits.empty() && !out.empty() && out.back() == '.') out.pop_back();
                }
                out += digits;
                i += count;
                break;
            }
            case 't': {
                const std::string& designator = t.hour() < 12 ? info.amDesignator : info.pmDesignator;
                if (count == 1) {
                    // The first character, which may take several bytes.
                    std::size_t length = designator.empty() ? 0 : 1;
                    // Takes in the UTF-8 continuation bytes (10xxxxxx) after the first byte, so
                    // that a character of several bytes is not split.
                    while (length < designator.size() &&
                           (static_cast<unsigned char>(designator[length]) & 0xC0) == 0x80)
                        ++length;
                    out += designator.substr(0, length);
                } else {
                    out += designator;
                }
                i += count;
                break;
            }
            case 'g':
                out += info.eraName;
                i += count;
                break;
            case 'z':
                AppendOffset(out, t.UtcOffset(), count);
                i += count;
                break;
            case 'K':
                // The suffix depends on the kind: "Z" for UTC, an offset such as "+02:00" for
                // local, nothing for an unspecified time. Each K stands alone, so only one
                // character is consumed.
                if (t.kind() == DateTimeKind::Utc)
                    out += 'Z';
                else if (t.kind() == DateTimeKind::Local)
                    AppendOffset(out, t.UtcOffset(), 3);
                i += 1;
                break;
            case ':':
                out += info.timeSeparator;
                ++i;
                break;
            case '/':
                out += info.dateSeparator;
                ++i;
                break;
            case '\'':
            case '"': {
                // Copies up to the matching quote; the other quote character is plain text inside.
                // A backslash makes the next character literal, so an escaped quote does not end
                // the run.
                std::size_t j = i + 1;
                while (j < format.size() && format[j] != ch) {
                    if (format[j] == '\\' && j + 1 < format.size()) ++j;
                    out += format[j++];
                }
                if (j >= format.size()) BadFormat(format, "a quote is not closed");
                i = j + 1;
                break;
            }
            case '%':
                // "%x" is the custom specifier x alone.
                if (i + 1 >= format.size() || format[i + 1] == '%') BadFormat(format, "'%' stands alone");
                // The one-character view goes to Custom directly, because ToString would read a
                // single letter as a standard format. Any further letters start a new run: "%dd"
                // writes the day twice.
                out += Custom(t, format.substr(i + 1, 1), info);
                i += 2;
                break;
            case '\\':
                if (i + 1 >= format.size()) BadFormat(format, "'\\' ends the pattern");
                out += format[i + 1];
                i += 2;
                break;
            default:
                out += ch;
                ++i;
                break;
        }
    }
    return out;
}

}  // namespace

DateTime::DateTime(std::int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {
    if (ticks < 0 || ticks > kMaxTicks) throw std::out_of_range("DateTime: ticks out of range.");
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : kind_(kind) {
    // The order of the tests matters: the month is known to be 1 to 12 before DaysInMonth, which
    // raises its own error for others, is asked.
    if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
        throw std::out_of_range("DateTime: the year, month and day do not make a date.");
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
        millisecond > 999)
        throw std::out_of_range("DateTime: the hour, minute, second and millisecond do not make a time.");
    // 1 March 2024 gives 738885 days before the year, 60 before the month and 0 within it: day
    // number 738945.
    const std::int64_t days = DaysToYear(year) + kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0][month - 1] + day - 1;
    ticks_ = days * kTicksPerDay + ((hour * 60 + minute) * 60 + second) * kTicksPerSecond +
             millisecond * kTicksPerMillisecond;
}

DateTime DateTime::UtcNow() {
    // A fixed time whose kind is unspecified is converted as local time.
    if (const auto& fixed = fixedNow()) return fixed->ToUniversalTime();
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    // The system clock counts from 1970 and a tick is 100 ns, hence the division; the next line
    // moves the count to the year 1.
    const std::int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
    return DateTime(ticks + kUnixEpochDays * kTicksPerDay, DateTimeKind::Utc);
}

DateTime DateTime::Now() {
    // The ticks are taken as they stand and only labelled local, so the fixed value must already
    // hold local time.
    if (const auto& fixed = fixedNow()) return DateTime(fixed->ticks(), DateTimeKind::Local);
    return UtcNow().ToLocalTime();
}

DateTime DateTime::Today() { return Now().date(); }

void DateTime::SetFixedNow(std::optional<DateTime> now) {
    // Registers ResetClock with the frame hooks, so that their reset can drop the fixed time.
    detail::FrameHooks::AddReset(&ResetClock);
    fixedNow() = now;
}

bool DateTime::IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) throw std::out_of_range("DateTime: month out of range.");
    const int* before = kDaysBeforeMonth[IsLeapYear(year) ? 1 : 0];
    return before[month] - before[month - 1];
}

int DateTime::year() const { return DateOfTicks(ticks_).year; }

int DateTime::month() const { return DateOfTicks(ticks_).month; }

int DateTime::day() const { return DateOfTicks(ticks_).day; }

int DateTime::dayOfYear() const { return DateOfTicks(ticks_).dayOfYear; }

// Keeps the kind. The constructor checks the result, so leaving the years 1 to 9999 raises
// std::out_of_range.
DateTime DateTime::AddTicks(std::int64_t ticks) const { return DateTime(ticks_ + ticks, kind_); }

DateTime DateTime::AddSeconds(double seconds) const {
    // Rounds to whole milliseconds before converting: 1.2346 seconds adds 1235 ms, or 12350000
    // ticks, and anything under half a millisecond adds nothing.
    return AddTicks(static_cast<std::int64_t>(std::llround(seconds * 1000.0)) * kTicksPerMillisecond);
}

// A day is a fixed 24 hours of ticks, so adding 1 to a local time keeps its wall-clock time even
// across a daylight-saving change.
DateTime DateTime::AddDays(double days) const { return AddSeconds(days * 86400.0); }

bool DateTime::IsDaylightSavingTime() const {
    if (kind_ == DateTimeKind::Utc) return false;
    return LocalInfo(ticks_).tm_isdst > 0;
}

std::int64_t DateTime::UtcOffset() const {
    if (kind_ == DateTimeKind::Utc) return 0;
    return static_cast<std::int64_t>(LocalInfo(ticks_).tm_gmtoff) * kTicksPerSecond;
}

DateTime DateTime::ToUniversalTime() const {
    if (kind_ == DateTimeKind::Utc) return *this;
    // An unspecified time is taken as local here, whereas ToLocalTime takes it as UTC.
    return DateTime(ticks_ - UtcOffset(), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    return DateTime(ticks_ + UtcToLocalOffset(ticks_), DateTimeKind::Local);
}

std::string DateTime::ToString(std::string_view format, const CultureInfo& culture) const {
    const DateTimeFormatInfo& info = culture.dateTimeFormat();
    const DateTimeFormatInfo& invariant = CultureInfo::InvariantCulture().dateTimeFormat();
    if (format.empty()) format = "G";
    // Only a format of exactly one character is a standard one. The culture's patterns below go
    // straight to Custom and are never looked up as standard letters.
    if (format.size() != 1) return Custom(*this, format, info);
    switch (format[0]) {
        case 'd':
            return Custom(*this, info.shortDatePattern, info);
        case 'D':
            return Custom(*this, info.longDatePattern, info);
        case 'f':
            return Custom(*this, info.longDatePattern + " " + info.shortTimePattern, info);
        case 'F':
            return Custom(*this, info.fullDateTimePattern, info);
        case 'g':
            return Custom(*this, info.shortDatePattern + " " + info.shortTimePattern, info);
        case 'G':
            return Custom(*this, info.shortDatePattern + " " + info.longTimePattern, info);
        case 'm':
        case 'M':
            return Custom(*this, info.monthDayPattern, info);
        case 'o':
        case 'O':
            // The separators are quoted and the culture is invariant, so the text is the same
            // under any current culture.
            return Custom(*this, "yyyy'-'MM'-'dd'T'HH':'mm':'ss'.'fffffffK", invariant);
        case 'r':
        case 'R':
            return Custom(ToUniversalTime(), "ddd, dd MMM yyyy HH':'mm':'ss 'GMT'", invariant);
        case 's':
            return Custom(*this, "yyyy'-'MM'-'dd'T'HH':'mm':'ss", invariant);
        case 't':
            return Custom(*this, info.shortTimePattern, info);
        case 'T':
            return Custom(*this, info.longTimePattern, info);
        case 'u':
            // The "Z" is quoted text and the time is written unconverted, unlike "r" and "U",
            // which go through ToUniversalTime first.
            return Custom(*this, "yyyy'-'MM'-'dd HH':'mm':'ss'Z'", invariant);
        case 'U':
            return Custom(ToUniversalTime(), info.fullDateTimePattern, info);
        case 'y':
        case 'Y':
            return Custom(*this, info.yearMonthPattern, info);
        default:
            BadFormat(format, "not a standard date format");
    }
}

std::string DateTime::ToString(std::string_view format) const {
    return ToString(format, CultureInfo::CurrentCulture());
}

std::string DateTime::ToString() const { return ToString("G", CultureInfo::CurrentCulture()); }

}  // namespace engine
