#pragma once
// The dialogue engine's current language, read by every localized lookup of record fields and
// localized text tables. None or empty means the default language.

#include <optional>
#include <string>
#include <string_view>

#include "engine/device/Application.h"

namespace dialogue {

class Localization {
public:
    static const std::optional<std::string>& Language();
    static void SetLanguage(std::optional<std::string> code);
    static bool IsDefaultLanguage();
    // Whether tables and localized Lua lookups fall back to the default text; true at start.
    static bool UseDefaultIfUndefined();
    static void SetUseDefaultIfUndefined(bool value);

    // The code of one of the engine's system languages 0 to 39; none for the others.
    static std::optional<std::string> GetLanguage(engine::SystemLanguage language);

    // Default language and fallback on; part of the stand-in's reset.
    static void Reset();
};

}  // namespace dialogue
