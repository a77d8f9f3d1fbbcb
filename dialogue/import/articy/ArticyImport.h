#pragma once
// The entry of an articy:draft import: the export's text (or file) loaded into the import model
// by the schema version it names, then converted into a new dialogue database. Keeps no state.

#include <filesystem>
#include <string>
#include <string_view>

namespace dialogue {

class ArticyImportSettings;
class DialogueDatabase;
class Template;

class ArticyImport {
public:
    // A new engine-owned database, or none (with a warning when warnings are on) for a text of no
    // known version or an export without content. No settings means the defaults, no template
    // the standard one. Faults of the export throw an ImportError naming `source` and the line,
    // and leave no database behind; so does a hierarchy deeper than the conversion walks.
    static DialogueDatabase* ConvertToDatabase(std::string_view xml, ArticyImportSettings* settings,
                                               const Template* databaseTemplate, std::string source = "(text)");
    // The same for a file's text, errors naming the file.
    static DialogueDatabase* ConvertFileToDatabase(const std::filesystem::path& file, ArticyImportSettings* settings,
                                                   const Template* databaseTemplate);
};

}  // namespace dialogue
