#include "engine/text/Culture.h"

namespace engine {
namespace {

CultureInfo& current() {
    static CultureInfo c = CultureInfo::InvariantCulture();
    return c;
}

// Separators shared by the number, percent and currency formats of a culture.
void SetSeparators(NumberFormatInfo& n, const char* decimal, const char* group) {
    n.decimalSeparator = n.percentDecimalSeparator = n.currencyDecimalSeparator = decimal;
    n.groupSeparator = n.percentGroupSeparator = n.currencyGroupSeparator = group;
}

void SetCurrency(NumberFormatInfo& n, const char* symbol, int positivePattern, int negativePattern) {
    n.currencySymbol = symbol;
    n.currencyPositivePattern = positivePattern;
    n.currencyNegativePattern = negativePattern;
}

void SetPercent(NumberFormatInfo& n, int positivePattern, int negativePattern) {
    n.percentPositivePattern = positivePattern;
    n.percentNegativePattern = negativePattern;
}

struct DatePatterns {
    const char* shortDate;
    const char* longDate;
    const char* shortTime;
    const char* longTime;
    const char* monthDay;
    const char* yearMonth;
};

void SetPatterns(DateTimeFormatInfo& d, const DatePatterns& p) {
    d.shortDatePattern = p.shortDate;
    d.longDatePattern = p.longDate;
    d.shortTimePattern = p.shortTime;
    d.longTimePattern = p.longTime;
    d.fullDateTimePattern = std::string(p.longDate) + " " + p.longTime;
    d.monthDayPattern = p.monthDay;
    d.yearMonthPattern = p.yearMonth;
}

}  // namespace

CultureInfo CultureInfo::GetCultureInfo(std::string_view name) {
    CultureInfo c;
    c.name_ = std::string(name);
    NumberFormatInfo& n = c.numberFormat_;
    DateTimeFormatInfo& d = c.dateTimeFormat_;
    if (name == "en-US") {
        SetPercent(n, 1, 1);
        SetCurrency(n, "$", 0, 0);
        SetPatterns(d, {"M/d/yyyy", "dddd, MMMM d, yyyy", "h:mm tt", "h:mm:ss tt", "MMMM d", "MMMM yyyy"});
    } else if (name == "en-GB") {
        SetPercent(n, 1, 1);
        SetCurrency(n, "\u00a3", 0, 1);
        SetPatterns(d, {"dd/MM/yyyy", "dd MMMM yyyy", "HH:mm", "HH:mm:ss", "dd MMMM", "MMMM yyyy"});
    } else if (name == "de-DE") {
        SetSeparators(n, ",", ".");
        SetCurrency(n, "\u20ac", 3, 8);
        d.monthNames = {"Januar", "Februar", "M\u00e4rz", "April",   "Mai",      "Juni",
                        "Juli",   "August",  "September", "Oktober", "November", "Dezember"};
        d.abbreviatedMonthNames = {"Jan", "Feb", "M\u00e4r", "Apr", "Mai", "Jun",
                                   "Jul", "Aug", "Sep",      "Okt", "Nov", "Dez"};
        d.dayNames = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
        d.abbreviatedDayNames = {"So", "Mo", "Di", "Mi", "Do", "Fr", "Sa"};
        d.amDesignator = d.pmDesignator = "";
        d.dateSeparator = ".";
        d.eraName = "n. Chr.";
        SetPatterns(d, {"dd.MM.yyyy", "dddd, d. MMMM yyyy", "HH:mm", "HH:mm:ss", "d. MMMM", "MMMM yyyy"});
    } else if (name == "fr-FR") {
        SetSeparators(n, ",", "\u00a0");
        SetCurrency(n, "\u20ac", 3, 8);
        d.monthNames = {"janvier", "f\u00e9vrier", "mars",      "avril",   "mai",      "juin",
                        "juillet", "ao\u00fbt",    "septembre", "octobre", "novembre", "d\u00e9cembre"};
        d.abbreviatedMonthNames = {"janv.", "f\u00e9vr.", "mars",  "avr.", "mai",  "juin",
                                   "juil.", "ao\u00fbt",  "sept.", "oct.", "nov.", "d\u00e9c."};
        d.dayNames = {"dimanche", "lundi", "mardi", "mercredi", "jeudi", "vendredi", "samedi"};
        d.abbreviatedDayNames = {"dim.", "lun.", "mar.", "mer.", "jeu.", "ven.", "sam."};
        d.amDesignator = d.pmDesignator = "";
        d.eraName = "ap. J.-C.";
        SetPatterns(d, {"dd/MM/yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss", "d MMMM", "MMMM yyyy"});
    } else if (name == "es-ES") {
        SetSeparators(n, ",", ".");
        SetCurrency(n, "\u20ac", 3, 8);
        d.monthNames = {"enero", "febrero", "marzo",      "abril",   "mayo",      "junio",
                        "julio", "agosto",  "septiembre", "octubre", "noviembre", "diciembre"};
        d.abbreviatedMonthNames = {"ene.", "feb.", "mar.", "abr.", "may.", "jun.",
                                   "jul.", "ago.", "sep.", "oct.", "nov.", "dic."};
        d.dayNames = {"domingo", "lunes", "martes", "mi\u00e9rcoles", "jueves", "viernes", "s\u00e1bado"};
        d.abbreviatedDayNames = {"dom.", "lun.", "mar.", "mi\u00e9.", "jue.", "vie.", "s\u00e1b."};
        d.amDesignator = d.pmDesignator = "";
        d.eraName = "d. C.";
        SetPatterns(d,
                    {"dd/MM/yyyy", "dddd, d' de 'MMMM' de 'yyyy", "H:mm", "H:mm:ss", "d' de 'MMMM", "MMMM' de 'yyyy"});
    } else if (name == "it-IT") {
        SetSeparators(n, ",", ".");
        SetCurrency(n, "\u20ac", 2, 9);
        d.monthNames = {"gennaio", "febbraio", "marzo",     "aprile",  "maggio",   "giugno",
                        "luglio",  "agosto",   "settembre", "ottobre", "novembre", "dicembre"};
        d.abbreviatedMonthNames = {"gen", "feb", "mar", "apr", "mag", "giu", "lug", "ago", "set", "ott", "nov", "dic"};
        d.dayNames = {"domenica",     "luned\u00ec",  "marted\u00ec", "mercoled\u00ec",
                      "gioved\u00ec", "venerd\u00ec", "sabato"};
        d.abbreviatedDayNames = {"dom", "lun", "mar", "mer", "gio", "ven", "sab"};
        d.amDesignator = d.pmDesignator = "";
        d.eraName = "d.C.";
        SetPatterns(d, {"dd/MM/yyyy", "dddd d MMMM yyyy", "HH:mm", "HH:mm:ss", "d MMMM", "MMMM yyyy"});
    } else if (name == "tr-TR") {
        SetSeparators(n, ",", ".");
        SetPercent(n, 2, 2);
        SetCurrency(n, "\u20ba", 3, 8);
        d.monthNames = {"Ocak",   "\u015eubat",   "Mart",       "Nisan", "May\u0131s", "Haziran",
                        "Temmuz", "A\u011fustos", "Eyl\u00fcl", "Ekim",  "Kas\u0131m", "Aral\u0131k"};
        d.abbreviatedMonthNames = {"Oca", "\u015eub", "Mar", "Nis", "May", "Haz",
                                   "Tem", "A\u011fu", "Eyl", "Eki", "Kas", "Ara"};
        d.dayNames = {"Pazar", "Pazartesi", "Sal\u0131", "\u00c7ar\u015famba", "Per\u015fembe", "Cuma", "Cumartesi"};
        d.abbreviatedDayNames = {"Paz", "Pzt", "Sal", "\u00c7ar", "Per", "Cum", "Cmt"};
        d.amDesignator = "\u00d6\u00d6";
        d.pmDesignator = "\u00d6S";
        d.dateSeparator = ".";
        d.eraName = "MS";
        SetPatterns(d, {"d.MM.yyyy", "d MMMM yyyy dddd", "HH:mm", "HH:mm:ss", "d MMMM", "MMMM yyyy"});
        c.turkicCasing_ = true;
    }
    return c;
}

const CultureInfo& CultureInfo::InvariantCulture() {
    static const CultureInfo invariant = GetCultureInfo("");
    return invariant;
}

const CultureInfo& CultureInfo::CurrentCulture() { return current(); }

void CultureInfo::SetCurrentCulture(const CultureInfo& culture) { current() = culture; }

void CultureInfo::Reset() { current() = InvariantCulture(); }

}  // namespace engine
