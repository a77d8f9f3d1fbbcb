/*
 * Turns raw values from an export into values the import model can hold, falling back to a default
 * where a value is absent or unknown. PinSemantic and BooleanText serve the header's Pins and
 * CommonProperty templates, and NodeTypeFromText fits the function pointer that Hierarchy takes.
 * No state is kept, so calls may come in any order.
 */
#include "dialogue/import/articy/ArticyLoaderTools.h"

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "engine/log/Debug.h"

namespace dialogue {

void ArticyLoaderTools::Warn(std::string_view message) {
    std::string line(LogPrefix);
    line.append(" articy:draft import: ").append(message);
    engine::Debug::LogWarning(line);
}

// An absent text still adds an empty entry under "", whereas LocalizedStrings returns no entries
// when it has no list.
ArticyLocalizedText ArticyLoaderTools::PlainText(const std::optional<std::string>& text) {
    ArticyLocalizedText converted;
    converted.Add("", text ? ArticyTextTools::CleanText(*text) : std::string());
    return converted;
}

ArticyPinSemantic ArticyLoaderTools::PinSemantic(std::int32_t value) {
    // Checked before the cast, because casting 2, say, would yield a value matching neither
    // enumerator.
    if (value == 0 || value == 1) return static_cast<ArticyPinSemantic>(value);
    Warn("a pin semantic of " + std::to_string(value) + " is neither input nor output; the pin is an input.");
    return ArticyPinSemantic::Input;
}

ArticyNodeType ArticyLoaderTools::NodeTypeFromText(std::string_view text) {
    static constexpr std::pair<std::string_view, ArticyNodeType> kTypes[] = {
        {"FlowFragment", ArticyNodeType::FlowFragment},
        {"Dialogue", ArticyNodeType::Dialogue},
        {"DialogueFragment", ArticyNodeType::DialogueFragment},
        {"Hub", ArticyNodeType::Hub},
        {"Jump", ArticyNodeType::Jump},
        {"Connection", ArticyNodeType::Connection},
        {"Condition", ArticyNodeType::Condition},
        {"Instruction", ArticyNodeType::Instruction}};
    // Case matters: "Hub" gives Hub, but "hub" falls through to Other.
    for (const auto& [name, type] : kTypes)
        if (text == name) return type;
    return ArticyNodeType::Other;
}

std::string_view ArticyLoaderTools::BooleanText(const std::optional<std::string>& value) {
    return value && *value == "1" ? TrueWord : FalseWord;
}

}  // namespace dialogue
