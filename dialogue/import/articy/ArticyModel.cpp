/*
 * Lookups and text joins on the import model that answer with a neutral value when nothing
 * matches; only Add refuses input, by throwing.
 */
#include "dialogue/import/articy/ArticyModel.h"

#include "dialogue/import/articy/ArticyTexts.h"

namespace dialogue {

std::string ArticyLocalizedText::DefaultText() const {
    for (const auto& [code, text] : Texts)
        if (code.empty()) return text;
    return {};
}

void ArticyLocalizedText::Add(std::string code, std::string text) {
    // Searched before appending, so a refused code leaves Texts unchanged.
    for (const auto& entry : Texts)
        if (entry.first == code) throw std::invalid_argument("the language code '" + code + "' is used twice");
    Texts.emplace_back(std::move(code), std::move(text));
}

std::string ArticyModel::ExportToolText() const {
    return Field::LocalizedTitle(Project.ExportTool, Project.ExportToolVersion);
}

std::string ArticyModel::FullVariableName(const ArticyVariableSet* set, const ArticyVariable* variable) {
    if (!set || !variable) return {};
    return set->TechnicalName + std::string(ArticyTexts::VariableNameSeparator) + variable->TechnicalName;
}

int ArticyModel::PriorityFromColor(std::string_view color) {
    // Paired by position with PriorityColors: a match at index 1 gives 3. Reordering or extending
    // the colours needs the same change here, or the index picks a wrong priority or runs past the
    // array.
    constexpr int priorities[] = {4, 3, 1, 0};
    for (std::size_t i = 0; i < ArticyTexts::PriorityColors.size(); ++i)
        if (color == ArticyTexts::PriorityColors[i]) return priorities[i];
    return 2;
}

}  // namespace dialogue
