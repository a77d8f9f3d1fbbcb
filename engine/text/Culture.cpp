/*
 * Builds culture objects from a constant table and holds the one culture that is current for the
 * whole program. A lookup starts with the default values of the class and lays the matching table
 * entry over them, so the table needs to name only what differs; an unknown name keeps the
 * defaults. The invariant culture is made once by the same lookup and is the first current culture
 * as well as the one a reset goes back to.
 */
#include "engine/text/Culture.h"

#include <array>
#include <cstddef>

namespace engine {
namespace {

// Created on first use, so it does not depend on the order in which static objects of other
// sources are set up. The setter and the reset assign into this same object.
CultureInfo& current() {
    static CultureInfo c = CultureInfo::InvariantCulture();
    return c;
}

// The table fills these by position, so the order of the members matters. Apply copies all six
// without a null test, so each table entry must give them all.
struct DatePatterns {
    const char* shortDate;
    const char* longDate;
    const char* shortTime;
    const char* longTime;
    const char* monthDay;
    const char* yearMonth;
};

// Where a known culture differs from the invariant one. A null text, or a name list whose first
// entry is null, keeps the invariant value.
struct CultureData {
    const char* name = "";
    // Shared by the number, percent and currency formats.
    const char* decimalSeparator = nullptr;
    // Read only when decimalSeparator is set, so an entry gives both or neither.
    const char* groupSeparator = nullptr;
    // Numbers have no "keep" mark like the null texts: a pattern left out of an entry is applied
    // as 0.
    int percentPositivePattern = 0;
    int percentNegativePattern = 0;
    // Copied without a null test, so each entry in the table has to give a symbol.
    const char* currencySymbol = nullptr;
    int currencyPositivePattern = 0;
    int currencyNegativePattern = 0;
    // January comes first. A list is given whole or left out, since only its first entry is tested
    // for null.
    std::array<const char*, 12> monthNames{};
    std::array<const char*, 12> abbreviatedMonthNames{};
    // Sunday comes first, in the short list too.
    std::array<const char*, 7> dayNames{};
    std::array<const char*, 7> abbreviatedDayNames{};
    const char* amDesignator = nullptr;
    const char* pmDesignator = nullptr;
    const char* dateSeparator = nullptr;
    const char* eraName = nullptr;
    DatePatterns patterns{};
    bool turkicCasing = false;
};

// Designated initializers must follow the order of the members in CultureData. The search compares
// names exactly and stops at the first match, so a second entry with the same name would never be
// used.
constexpr CultureData kCultures[] = {
    {.name = "en-US",
     .percentPositivePattern = 1,
     .percentNegativePattern = 1,
     .currencySymbol = "$",
     .patterns = {"M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm tt", "h:mm:ss tt", "MMMM d", "MMMM yyyy"}},
    {.name = "en-GB",
     .percentPositivePattern = 1,
     .percentNegativePattern = 1,
     .currencySymbol = "\u00a3",
     .currencyNegativePattern = 1,
     .patterns = {"dd/MM/yyyy", "dd MMMM yyyy", "HH:mm", "HH:mm:ss", "dd MMMM", "MMMM yyyy"}},
    {.name = "de-DE",
     .decimalSeparator = ",",
     .groupSeparator = ".",
     .currencySymbol = "\u20ac",
     .currencyPositivePattern = 3,
     .currencyNegativePattern = 8,
     .monthNames = {"Januar", "Februar", "M\u00e4rz", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober",
                    "November", "Dezember"},
     .abbreviatedMonthNames = {"Jan", "Feb", "M\u00e4r", "Apr", "Mai", "Jun", "Jul", "Aug", "Sep", "Okt", "Nov", "Dez"},
     .dayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"},
     .abbreviatedDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"},
     .amDesignator = "",
     .pmDesignator = "",
     .dateSeparator = ".",
     .eraName = "n. Chr.",
     .patterns = {"dd.MM.yyyy", "dddd, d. MMMM yyyy", "HH:mm", "HH:mm:ss", "d. MMMM", "MMMM yyyy"}},
    {.name = "fr-FR",
     .decimalSeparator = ",",
     .groupSeparator = "\u00a0",
     .currencySymbol = "\u20ac",
     .currencyPositivePattern = 3,
     .currencyNegativePattern = 8,
     .monthNames = {"janvier", "f\u00e9vrier", "mars", "avril", "mai", "juin", "juillet", "ao\u00fbt", "septembre",
                    "octobre", "novembre", "d\u00e9cembre"},
     .abbreviatedMonthNames = {"janv.", "f\u00e9vr.", "mars", "avr.", "mai", "juin", "juil.", "ao\u00fbt", "sept.",
                               "oct.", "nov.", "d\u00e9c."},
     .dayNames = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"},
     .abbreviatedDayNames = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."},
     .amDesignator = "",
     .pmDesignator = "",
     .eraName = "ap. J.-C.",
     .patterns = {"dd/MM/yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss", "d MMMM", "MMMM yyyy"}},
    {.name = "es-ES",
     .decimalSeparator = ",",
     .groupSeparator = ".",
     .currencySymbol = "\u20ac",
     .currencyPositivePattern = 3,
     .currencyNegativePattern = 8,
     .monthNames = {"enero", "febrero", "marzo", "abril", "mayo", "junio", "julio", "agosto", "septiembre", "octubre",
                    "noviembre", "diciembre"},
     .abbreviatedMonthNames = {"ene.", "feb.", "mar.", "abr.", "may.", "jun.", "jul.", "ago.", "sep.", "oct.", "nov.",
                               "dic."},
     .dayNames = {"domingo", "lunes", "martes", "mi\u00e9rcoles", "jueves", "viernes", "s\u00e1bado"},
     .abbreviatedDayNames = {"dom.", "lun.", "mar.", "mi\u00e9.", "jue.", "vie.", "s\u00e1b."},
     .amDesignator = "",
     .pmDesignator = "",
     .eraName = "d. C.",
     .patterns = {"dd/MM/yyyy", "dddd, d' de 'MMMM' de 'yyyy", "H:mm", "H:mm:ss", "d' de 'MMMM", "MMMM' de 'yyyy"}},
    {.name = "it-IT",
     .decimalSeparator = ",",
     .groupSeparator = ".",
     .currencySymbol = "\u20ac",
     .currencyPositivePattern = 2,
     .currencyNegativePattern = 9,
     .monthNames = {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio", "agosto", "settembre",
                    "ottobre", "novembre", "dicembre"},
     .abbreviatedMonthNames = {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"},
     .dayNames = {"domenica", "luned\u00ec", "marted\u00ec", "mercoled\u00ec", "gioved\u00ec", "venerd\u00ec",
                  "sabato"},
     .abbreviatedDayNames = {"dom", "lun", "mar", "mer", "gio", "ven", "sab"},
     .amDesignator = "",
     .pmDesignator = "",
     .eraName = "d.C.",
     .patterns = {"dd/MM/yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss", "d MMMM", "MMMM yyyy"}},
    {.name = "tr-TR",
     .decimalSeparator = ",",
     .groupSeparator = ".",
     .percentPositivePattern = 2,
     .percentNegativePattern = 2,
     .currencySymbol = "\u20ba",
     .currencyPositivePattern = 3,
     .currencyNegativePattern = 8,
     .monthNames = {"Ocak", "\u015eubat", "Mart", "Nisan", "May\u0131s", "Haziran", "Temmuz", "A\u011fustos",
                    "Eyl\u00fcl", "Ekim", "Kas\u0131m", "Aral\u0131k"},
     .abbreviatedMonthNames = {"Oca", "\u015eub", "Mar", "Nis", "May", "Haz", "Tem", "A\u011fu", "Eyl", "Eki", "Kas",
                               "Ara"},
     .dayNames = {"Pazar", "Pazartesi", "Sal\u0131", "\u00c7ar\u015famba", "Per\u015fembe", "Cuma", "Cumartesi"},
     .abbreviatedDayNames = {"Paz", "Pzt", "Sal", "\u00c7ar", "Per", "Cum", "Cmt"},
     .amDesignator = "\u00d6\u00d6",
     .pmDesignator = "\u00d6S",
     .dateSeparator = ".",
     .eraName = "MS",
     .patterns = {"d.MM.yyyy", "d MMMM yyyy dddd", "HH:mm", "HH:mm:ss", "d MMMM", "MMMM yyyy"},
     .turkicCasing = true},
};

void SetText(std::string& to, const char* from) {
    // The test is on the pointer and not on the length, so an entry can replace a text with an
    // empty one.
    if (from) to = from;
}

template <std::size_t N>
void SetNames(std::array<std::string, N>& to, const std::array<const char*, N>& from) {
    // A null first entry stands for the whole list being absent. After this test the other entries
    // are copied unchecked, and a null among them must not reach the string assignment.
    if (!from[0]) return;
    for (std::size_t i = 0; i < N; ++i) to[i] = from[i];
}

// Writes one table entry over formats that already hold the default values. Texts and name lists
// may be left as they are, while the number patterns, the currency symbol and the date patterns
// are always replaced.
void Apply(const CultureData& data, NumberFormatInfo& n, DateTimeFormatInfo& d) {
    if (data.decimalSeparator) {
        // One separator serves plain numbers, percentages and currency alike; the table has no way
        // to give them different ones.
        n.decimalSeparator = n.percentDecimalSeparator = n.currencyDecimalSeparator = data.decimalSeparator;
        n.groupSeparator = n.percentGroupSeparator = n.currencyGroupSeparator = data.groupSeparator;
    }
    n.percentPositivePattern = data.percentPositivePattern;
    n.percentNegativePattern = data.percentNegativePattern;
    n.currencySymbol = data.currencySymbol;
    n.currencyPositivePattern = data.currencyPositivePattern;
    n.currencyNegativePattern = data.currencyNegativePattern;
    SetNames(d.monthNames, data.monthNames);
    SetNames(d.abbreviatedMonthNames, data.abbreviatedMonthNames);
    SetNames(d.dayNames, data.dayNames);
    SetNames(d.abbreviatedDayNames, data.abbreviatedDayNames);
    SetText(d.amDesignator, data.amDesignator);
    SetText(d.pmDesignator, data.pmDesignator);
    SetText(d.dateSeparator, data.dateSeparator);
    SetText(d.eraName, data.eraName);
    const DatePatterns& p = data.patterns;
    d.shortDatePattern = p.shortDate;
    d.longDatePattern = p.longDate;
    d.shortTimePattern = p.shortTime;
    d.longTimePattern = p.longTime;
    // Has no column in the table but is joined from two others: for de-DE it becomes "dddd, d.
    // MMMM yyyy HH:mm:ss".
    d.fullDateTimePattern = std::string(p.longDate) + " " + p.longTime;
    d.monthDayPattern = p.monthDay;
    d.yearMonthPattern = p.yearMonth;
}

}  // namespace

CultureInfo CultureInfo::GetCultureInfo(std::string_view name) {
    CultureInfo c;
    // Set before the search, so a culture that is not in the table still carries the name it was
    // asked for.
    c.name_ = std::string(name);
    for (const CultureData& data : kCultures) {
        // The comparison is exact, including case: "de-DE" finds its entry, but "de-de" does not
        // and gets the default formats.
        if (name != data.name) continue;
        Apply(data, c.numberFormat_, c.dateTimeFormat_);
        c.turkicCasing_ = data.turkicCasing;
        break;
    }
    return c;
}

const CultureInfo& CultureInfo::InvariantCulture() {
    // Built on the first call and then shared, so the returned reference stays valid for the rest
    // of the program.
    static const CultureInfo invariant = GetCultureInfo("");
    return invariant;
}

// Refers to the live object and not to a snapshot: a reference kept across SetCurrentCulture shows
// the new culture. Copy it to hold on to the old one.
const CultureInfo& CultureInfo::CurrentCulture() { return current(); }

// Assigns the value, so the caller's object need not outlive the call.
void CultureInfo::SetCurrentCulture(const CultureInfo& culture) { current() = culture; }

// Undoes any SetCurrentCulture by assigning the invariant culture again, the same state as on
// first use.
void CultureInfo::Reset() { current() = InvariantCulture(); }

}  // namespace engine
