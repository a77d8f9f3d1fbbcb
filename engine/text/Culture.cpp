#include "engine/text/Culture.h"

namespace engine {
namespace {

CultureInfo& current() {
    static CultureInfo c = CultureInfo::InvariantCulture();
    return c;
}

}  // namespace

CultureInfo CultureInfo::GetCultureInfo(std::string_view name) {
    CultureInfo c;
    c.name_ = std::string(name);
    NumberFormatInfo& n = c.numberFormat_;
    if (name == "de-DE") {
        n.decimalSeparator = ",";
        n.groupSeparator = ".";
    } else if (name == "fr-FR") {
        n.decimalSeparator = ",";
        n.groupSeparator = "\u00a0";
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
