#pragma once
// Reads an articy:draft 2.2 full-project export into the import model: entities, locations,
// flow objects, connections, variable sets and the object tree. Feature properties become
// database fields; enumeration values stay numbers (quest states aside) and named references
// stay ids. Positions stay zero and variables have no description.

#include <memory>
#include <string>
#include <string_view>

#include "dialogue/import/articy/Articy22Schema.h"

namespace dialogue {

struct ArticyModel;
class TextEncoding;

class Articy22Loader {
public:
    // One of the text's first five lines holds the 2.2 marker.
    static bool IsSchema(std::string_view text);
    // Deserialize, then Convert. The encoding is not used: the text is decoded already.
    static std::unique_ptr<ArticyModel> Load(std::string_view text, const TextEncoding& encoding,
                                             std::string source = "(text)");
    // Malformed XML, or a root other than the 2.2 "Export", throws an ImportError naming the source.
    static Articy22Export Deserialize(std::string_view text, std::string source = "(text)");
    static bool HasContent(const Articy22Export* exported);
    // None without content; an export without its hierarchy, or a repeated or missing id or
    // language code, throws an ImportError.
    static std::unique_ptr<ArticyModel> Convert(const Articy22Export* exported);
};

}  // namespace dialogue
