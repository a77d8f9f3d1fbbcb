#pragma once
// A data asset of general texts (alert texts, interface labels) in several languages, looked up
// by field name for the current language. Language 0 is the default.

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/ScriptableObject.h"

namespace dialogue {

class LocalizedTextTable : public engine::ScriptableObject {
public:
    struct Field {
        std::string name;
        std::vector<std::string> values;  // one per language index; may be shorter than languages
    };

    std::vector<std::string> languages;
    std::vector<Field> fields;

    LocalizedTextTable() = default;
    explicit LocalizedTextTable(std::string name) { setName(std::move(name)); }

    // The field's text in the current language.
    std::string Item(std::string_view fieldName) const { return GetText(fieldName, GetLanguageIndex()); }
    std::string operator[](std::string_view fieldName) const { return Item(fieldName); }
    // 0 for the default language; else the current code's position; -1 when it is not listed.
    int GetLanguageIndex() const;
    // Never none: the text, the default-language fallback when allowed (also for an unlisted
    // language, index -1), or "".
    std::string GetText(std::string_view fieldName, int languageIndex) const;
    bool ContainsField(std::string_view fieldName) const;
};

}  // namespace dialogue
