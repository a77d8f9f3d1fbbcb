#pragma once
// Reads an articy:draft 1.4 full-project export into the import model: entities, locations,
// flow fragments, dialogs with their fragments, hubs, jumps, connections and the object tree.
// Assets only resolve preview images; features, positions, colours, conditions, instructions
// and variables stay empty.

#include <memory>
#include <string>
#include <string_view>

#include "dialogue/import/articy/Articy14Schema.h"
#include "dialogue/import/articy/ArticyModel.h"

namespace dialogue {

class TextEncoding;

class Articy14Loader {
public:
    // One of the text's first five lines holds the 1.4 marker.
    static bool IsSchema(std::string_view text);
    // Deserialize, then ConvertExport. The encoding is not used: the text is decoded already.
    static std::unique_ptr<ArticyModel> Load(std::string_view text, const TextEncoding& encoding,
                                             std::string source = "(text)");
    // Malformed XML, or a root other than the 1.4 "Export", throws an ImportError naming the source.
    static Articy14Export Deserialize(std::string_view text, std::string source = "(text)");
    static bool HasContent(const Articy14Export* exported);
    // None without content; an export without its hierarchy, or a repeated or missing id or
    // language code, throws an ImportError.
    static std::unique_ptr<ArticyModel> ConvertExport(const Articy14Export* exported);
    // "Dialog", "DialogFragment", "Hub", "Jump", "Connection" by exact comparison; else Other.
    static ArticyNodeType NodeTypeFromText(std::string_view text);
};

}  // namespace dialogue
