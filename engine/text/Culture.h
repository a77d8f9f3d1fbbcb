#pragma once
// The current culture: how numbers, dates and texts are shown to the player. Invariant by default.
// Texts a program reads back (saves, generated Lua, presets, sequences) always use the
// invariant culture, whatever the current one is.
//
// The data of the known cultures follows the class library the game was written against; the
// helpers that use it are in NumberFormat.h, NumberParse.h, StringFormat.h, TextCase.h,
// StringCompare.h and DateTime.h.

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct NumberFormatInfo {
    std::string decimalSeparator = ".";
    std::string groupSeparator = ",";
    std::vector<int> groupSizes{3};
    std::string negativeSign = "-";
    std::string positiveSign = "+";
    std::string nanSymbol = "NaN";
    std::string positiveInfinitySymbol = "Infinity";
    std::string negativeInfinitySymbol = "-Infinity";
    std::string percentSymbol = "%";
    std::string perMilleSymbol = "\u2030";

    // "N" and "F": default decimals; negative pattern 0 "(n)", 1 "-n", 2 "- n", 3 "n-", 4 "n -".
    int numberDecimalDigits = 2;
    int numberNegativePattern = 1;

    // "P": the class library's pattern numbers (positive 0 "n %", 1 "n%", 2 "%n", 3 "% n").
    std::string percentDecimalSeparator = ".";
    std::string percentGroupSeparator = ",";
    std::vector<int> percentGroupSizes{3};
    int percentDecimalDigits = 2;
    int percentPositivePattern = 0;
    int percentNegativePattern = 0;

    // "C": positive 0 "$n", 1 "n$", 2 "$ n", 3 "n $"; negative patterns 0 to 15 as the class library numbers them.
    std::string currencySymbol = "\u00a4";
    std::string currencyDecimalSeparator = ".";
    std::string currencyGroupSeparator = ",";
    std::vector<int> currencyGroupSizes{3};
    int currencyDecimalDigits = 2;
    int currencyPositivePattern = 0;
    int currencyNegativePattern = 0;
};

struct DateTimeFormatInfo {
    std::array<std::string, 12> monthNames{"January", "February", "March",     "April",   "May",      "June",
                                           "July",    "August",   "September", "October", "November", "December"};
    std::array<std::string, 12> abbreviatedMonthNames{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Sunday first.
    std::array<std::string, 7> dayNames{"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
    std::array<std::string, 7> abbreviatedDayNames{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    std::string amDesignator = "AM";
    std::string pmDesignator = "PM";
    std::string dateSeparator = "/";
    std::string timeSeparator = ":";
    std::string eraName = "A.D.";
    std::string shortDatePattern = "MM/dd/yyyy";
    std::string longDatePattern = "dddd, dd MMMM yyyy";
    std::string shortTimePattern = "HH:mm";
    std::string longTimePattern = "HH:mm:ss";
    std::string fullDateTimePattern = "dddd, dd MMMM yyyy HH:mm:ss";
    std::string monthDayPattern = "MMMM dd";
    std::string yearMonthPattern = "yyyy MMMM";
};

class CultureInfo {
public:
    // "" is the invariant culture; "en-US", "en-GB", "de-DE", "fr-FR", "es-ES", "it-IT" and "tr-TR"
    // are known besides it. An unknown name gives the invariant culture's conventions under that name.
    static CultureInfo GetCultureInfo(std::string_view name);
    static const CultureInfo& InvariantCulture();
    static const CultureInfo& CurrentCulture();
    static void SetCurrentCulture(const CultureInfo& culture);
    // Back to the invariant culture; part of the stand-in's reset.
    static void Reset();

    const std::string& name() const noexcept { return name_; }
    const NumberFormatInfo& numberFormat() const noexcept { return numberFormat_; }
    NumberFormatInfo& numberFormat() noexcept { return numberFormat_; }
    const DateTimeFormatInfo& dateTimeFormat() const noexcept { return dateTimeFormat_; }
    DateTimeFormatInfo& dateTimeFormat() noexcept { return dateTimeFormat_; }
    // Turkic case rules: i and dotted capital I, dotless i and I pair up.
    bool turkicCasing() const noexcept { return turkicCasing_; }
    bool isInvariant() const noexcept { return name_.empty(); }

private:
    std::string name_;
    NumberFormatInfo numberFormat_;
    DateTimeFormatInfo dateTimeFormat_;
    bool turkicCasing_ = false;
};

}  // namespace engine
