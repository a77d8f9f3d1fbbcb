#pragma once
// The current culture: how numbers and texts are shown to the player. Invariant by default.
// Texts a program reads back (saves, generated Lua, presets, sequences) always use the
// invariant culture, whatever the current one is.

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
};

class CultureInfo {
public:
    // "" is the invariant culture; "en-US", "de-DE" and "fr-FR" are known besides it.
    // An unknown name gives the invariant culture's conventions under that name.
    static CultureInfo GetCultureInfo(std::string_view name);
    static const CultureInfo& InvariantCulture();
    static const CultureInfo& CurrentCulture();
    static void SetCurrentCulture(const CultureInfo& culture);
    // Back to the invariant culture; part of the stand-in's reset.
    static void Reset();

    const std::string& name() const noexcept { return name_; }
    const NumberFormatInfo& numberFormat() const noexcept { return numberFormat_; }
    NumberFormatInfo& numberFormat() noexcept { return numberFormat_; }

private:
    std::string name_;
    NumberFormatInfo numberFormat_;
};

}  // namespace engine
