#pragma once
// Reads an articy:draft 2.4 full-project export into the import model: assets, entities,
// locations, flow objects with their positions, connections, variable sets and the object tree.
// Feature properties become database fields; enumeration values become their display names or
// numbers as the settings say, and named references the referenced object's display name or
// its id. The look-ups over the content list are indexed once per conversion.

#include <memory>
#include <string>
#include <string_view>

#include "dialogue/import/articy/Articy24Schema.h"

namespace dialogue {

struct ArticyModel;
class ArticyImportSettings;
class TextEncoding;

class Articy24Loader {
public:
    // One of the text's first five lines holds the 2.4 marker.
    static bool IsSchema(std::string_view text);
    // Deserialize, then Convert. The encoding is not used: the text is decoded already.
    static std::unique_ptr<ArticyModel> Load(std::string_view text, const TextEncoding& encoding, bool enumsAsText,
                                             ArticyImportSettings* settings, std::string source = "(text)");
    // Malformed XML, or a root other than the 2.4 "Export", throws an ImportError naming the source.
    static Articy24Export Deserialize(std::string_view text, std::string source = "(text)");
    // None without content or without a content list; a repeated or missing id or language code
    // throws an ImportError with the record's line.
    static std::unique_ptr<ArticyModel> Convert(const Articy24Export* exported, bool enumsAsText,
                                                ArticyImportSettings* settings);

    // The state of the conversion that runs, set at its start: the global choice for
    // enumerations (true before the first), the settings' reference mode (0 without settings),
    // and the export and settings (none outside a conversion).
    static bool EnumsAsText();
    static int ReferenceMode();
    static const Articy24Export* CurrentExport();
    static ArticyImportSettings* CurrentSettings();
    // Back to the state before the first conversion.
    static void Reset();
};

}  // namespace dialogue
