/*
 * Keeps the current language code and the fallback switch in one process-wide state shared by the
 * accessors, and maps engine language numbers to codes. The state is created on first use, which
 * also registers Reset with the engine's frame hooks.
 */
#include "dialogue/core/database/Localization.h"

#include <array>

#include "engine/runtime/FrameHooks.h"

namespace dialogue {
namespace {

struct State {
    std::optional<std::string> language;
    bool useDefaultIfUndefined = true;
};

State& state() {
    static State s;
    // A function static, so Reset is registered once however often state() runs.
    static const bool registered = (engine::detail::FrameHooks::AddReset(&Localization::Reset), true);
    (void)registered;
    return s;
}

// Afrikaans to Vietnamese, in the engine's order.
constexpr std::array<std::string_view, 40> kLanguageCodes = {
    "af", "ar", "eu", "be", "bg", "ca", "zh", "cs", "da", "nl", "en", "et", "fo", "fi",
    "fr", "de", "el", "he", "hu", "is", "id", "it", "ja", "ko", "lv", "lt", "no", "pl",
    "pt", "ro", "ru", "sh", "sk", "sl", "es", "sv", "th", "tr", "uk", "vi"};

}  // namespace

const std::optional<std::string>& Localization::Language() { return state().language; }

void Localization::SetLanguage(std::optional<std::string> code) { state().language = std::move(code); }

bool Localization::IsDefaultLanguage() {
    const auto& language = state().language;
    // No code and an empty code count alike here, though Language() returns them as they were set.
    return !language || language->empty();
}

bool Localization::UseDefaultIfUndefined() { return state().useDefaultIfUndefined; }

void Localization::SetUseDefaultIfUndefined(bool value) { state().useDefaultIfUndefined = value; }

std::optional<std::string> Localization::GetLanguage(engine::SystemLanguage language) {
    const int index = static_cast<int>(language);
    // The number is a position in kLanguageCodes, so that table's order matters: 10 gives "en",
    // while -1 and 40 give none.
    if (index < 0 || index >= static_cast<int>(kLanguageCodes.size())) return std::nullopt;
    return std::string(kLanguageCodes[static_cast<std::size_t>(index)]);
}

void Localization::Reset() {
    State& s = state();
    s.language.reset();
    s.useDefaultIfUndefined = true;
}

}  // namespace dialogue
