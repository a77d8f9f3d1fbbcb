/*
 * Routes an export text to the loader for its schema version. Both public entry points end in
 * LoadVersion and differ in where the encoding and enumeration choice come from and in whether
 * settings are passed on.
 */
#include "dialogue/import/articy/ArticySchemaLoader.h"

#include "dialogue/import/XmlDocument.h"
#include "dialogue/import/articy/Articy14Loader.h"
#include "dialogue/import/articy/Articy22Loader.h"
#include "dialogue/import/articy/Articy24Loader.h"
#include "dialogue/import/articy/ArticyImportSettings.h"
#include "dialogue/import/articy/ArticyModel.h"

namespace dialogue {
namespace {

std::unique_ptr<ArticyModel> LoadVersion(std::string_view text, const TextEncoding& encoding, bool enumsAsText,
                                         ArticyImportSettings* settings, std::string source) {
    // The version markers are searched in the characters, whatever encoding wrote them.
    std::string decoded;
    // The returned view may point into decoded, so decoded has to live until the chosen loader
    // returns.
    text = XmlDocument::Utf8Text(text, source, decoded);
    // Each branch returns at once, so source is moved from only once.
    if (Articy24Loader::IsSchema(text))
        return Articy24Loader::Load(text, encoding, enumsAsText, settings, std::move(source));
    // The 2.2 and 1.4 loaders receive neither enumsAsText nor settings, so those choices have no
    // effect on such exports.
    if (Articy22Loader::IsSchema(text)) return Articy22Loader::Load(text, encoding, std::move(source));
    if (Articy14Loader::IsSchema(text)) return Articy14Loader::Load(text, encoding, std::move(source));
    return nullptr;
}

}  // namespace

std::unique_ptr<ArticyModel> ArticySchemaLoader::Load(std::string_view text, const TextEncoding& encoding,
                                                      bool enumsAsText, std::string source) {
    return LoadVersion(text, encoding, enumsAsText, nullptr, std::move(source));
}

std::unique_ptr<ArticyModel> ArticySchemaLoader::LoadWithSettings(std::string_view text, ArticyImportSettings& settings,
                                                                  std::string source) {
    // Settings are passed as a mutable pointer, so the 2.4 loader is able to change the caller's
    // object.
    return LoadVersion(text, settings.Encoding(), settings.EnumsAsText(), &settings, std::move(source));
}

}  // namespace dialogue
