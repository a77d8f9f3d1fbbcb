#pragma once
// A date and time as the class library keeps it: ticks of 100 ns since midnight, 1 January of the
// year 1, and whether it is local, UTC or unspecified. Its text uses the culture's patterns:
//
// Standard formats (one letter): "d" short date, "D" long date, "f" long date and short time, "F"
// full date and time, "g" short date and short time, "G" short date and long time (the default),
// "m"/"M" month and day, "o"/"O" round trip, "r"/"R" RFC 1123, "s" sortable, "t" short time, "T"
// long time, "u" universal sortable, "U" full date and time in UTC, "y"/"Y" year and month.
// Custom patterns: d dd ddd dddd, M MM MMM MMMM, y yy yyy yyyy, h hh H HH, m mm, s ss, f..fffffff,
// F..FFFFFFF, t tt, z zz zzz, K, g, ':' and '/' (the culture's separators), quoted literals,
// '\' escapes, and '%' before a lone letter ("%d" is the day, not the short date).
//
// Now() reads the device's local clock unless a test fixed it (SetFixedNow); the stand-in's reset
// clears that.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/Culture.h"

namespace engine {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };
enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerDay = 864'000'000'000;

    DateTime() = default;  // midnight, 1 January of the year 1
    explicit DateTime(std::int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    // Raises std::out_of_range for a date or time that does not exist.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);

    static DateTime Now();
    static DateTime UtcNow();
    static DateTime Today();
    // Fixes what Now() answers (a local time); nullopt goes back to the device clock.
    static void SetFixedNow(std::optional<DateTime> now);

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    std::int64_t ticks() const noexcept { return ticks_; }
    DateTimeKind kind() const noexcept { return kind_; }
    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>(ticks_ / (3600 * kTicksPerSecond) % 24); }
    int minute() const { return static_cast<int>(ticks_ / (60 * kTicksPerSecond) % 60); }
    int second() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
    int millisecond() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }
    DayOfWeek dayOfWeek() const { return static_cast<DayOfWeek>((ticks_ / kTicksPerDay + 1) % 7); }
    int dayOfYear() const;
    DateTime date() const { return DateTime(ticks_ - ticks_ % kTicksPerDay, kind_); }

    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;

    // Whether daylight-saving time is in force at this local time (the device's time zone).
    bool IsDaylightSavingTime() const;
    // Offset of this time from UTC in ticks: 0 for UTC, the device's zone otherwise.
    std::int64_t UtcOffset() const;
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // Raises FormatException for a format the class library rejects.
    std::string ToString(std::string_view format, const CultureInfo& culture) const;
    std::string ToString(std::string_view format) const;
    std::string ToString() const;

    friend bool operator==(const DateTime& a, const DateTime& b) noexcept { return a.ticks_ == b.ticks_; }
    friend auto operator<=>(const DateTime& a, const DateTime& b) noexcept { return a.ticks_ <=> b.ticks_; }

private:
    std::int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

}  // namespace engine
