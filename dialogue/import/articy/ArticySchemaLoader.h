#pragma once
// Decides which schema version wrote an export from its first five lines (2.4 first, then 2.2,
// then 1.4, so a text marked for two versions goes to the newer) and has that version's loader
// read it. Keeps no state of its own.

#include <memory>
#include <string>
#include <string_view>

namespace dialogue {

struct ArticyModel;
class ArticyImportSettings;
class TextEncoding;

class ArticySchemaLoader {
public:
    // None for a text of no known version, or an export without content. `source` names the
    // text in errors, which pass through: malformed XML, another root or namespace, a repeated
    // or missing id or language code.
    static std::unique_ptr<ArticyModel> Load(std::string_view text, const TextEncoding& encoding, bool enumsAsText,
                                             std::string source = "(text)");
    // The same with the settings' encoding and, for 2.4, their enumeration choice, property
    // modes and reference mode.
    static std::unique_ptr<ArticyModel> LoadWithSettings(std::string_view text, ArticyImportSettings& settings,
                                                         std::string source = "(text)");
};

}  // namespace dialogue
