#include "dialogue/core/database/LocalizedTextTable.h"

#include "dialogue/core/database/Localization.h"

namespace dialogue {

int LocalizedTextTable::GetLanguageIndex() const {
    if (Localization::IsDefaultLanguage()) return 0;
    const std::string& code = *Localization::Language();
    for (std::size_t i = 0; i < languages.size(); ++i)
        if (languages[i] == code) return static_cast<int>(i);
    return -1;
}

// A language the table does not list (-1) has no text of its own: with the fallback on it reads
// the default language's, like a listed language missing a text.
std::string LocalizedTextTable::GetText(std::string_view fieldName, int languageIndex) const {
    for (const Field& field : fields) {
        if (field.name != fieldName) continue;
        if (languageIndex >= 0 && static_cast<std::size_t>(languageIndex) < field.values.size() &&
            !field.values[static_cast<std::size_t>(languageIndex)].empty())
            return field.values[static_cast<std::size_t>(languageIndex)];
        if (Localization::UseDefaultIfUndefined() && !field.values.empty()) return field.values[0];
        return {};
    }
    return {};
}

bool LocalizedTextTable::ContainsField(std::string_view fieldName) const {
    for (const Field& field : fields)
        if (field.name == fieldName) return true;
    return false;
}

}  // namespace dialogue
