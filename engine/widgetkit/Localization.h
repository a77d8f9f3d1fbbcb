#pragma once
// Localization: the kit's translated texts. A dictionary maps keys to one text per language,
// read from CSV text (a header row "KEY,<language>,<language>..." then one row per key; quoted
// fields may hold commas, doubled quotes and line breaks; a written \n is a line break). The
// current language name is kept in the preference store under kLanguageKey and read back from
// there (default kDefaultLanguage) the first time it is asked for. Without a loaded dictionary
// the kit looks for a text asset named "Localization" in the resources.

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/widgetkit/EventDelegate.h"

namespace engine {

class Localization {
public:
    static constexpr const char* kLanguageKey = "Language";
    static constexpr const char* kDefaultLanguage = "English";
    static constexpr const char* kResourceName = "Localization";

    // The current language's name.
    static const std::string& language();
    // Selects a language of the dictionary: stored in the preferences, onLocalize run and
    // "OnLocalize" broadcast to every root. A name the dictionary does not know becomes the
    // current name without being stored; the texts stay those of the language selected before.
    static void setLanguage(std::string_view value);
    // The languages of the dictionary, in column order.
    static const std::vector<std::string>& knownLanguages();
    static bool dictionaryLoaded();

    // Reads CSV text into the dictionary (merged into it, or replacing it). False, with a logged
    // error naming the line, when the text is not a dictionary; the dictionary is then unchanged.
    static bool LoadCSV(std::string_view text, bool merge = false);
    // A dictionary of one language, replacing the CSV dictionary's texts; selects that language.
    static void Set(std::string_view languageName, const std::map<std::string, std::string>& dictionary);

    // The text of a key in the current language (the first language's when that one is empty);
    // the key itself when the dictionary has no such key.
    static std::string Get(std::string_view key);
    static bool Exists(std::string_view key);

    // Run after every language change.
    static std::vector<EventDelegate>& onLocalize();
};

}  // namespace engine
