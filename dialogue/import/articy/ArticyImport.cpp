/*
 * Runs an import in two steps, first from text to model and then from model to a new database.
 * Both public calls settle the settings and template through Choices, load with LoadModel and hand
 * the result to ConvertLoaded; they differ in where the text comes from. The same settings object
 * serves both steps. A null model ends the import with a null result, whereas faults travel to the
 * caller as exceptions.
 */
#include "dialogue/import/articy/ArticyImport.h"

#include <memory>
#include <optional>
#include <string>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/Template.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/import/ImportError.h"
#include "dialogue/import/XmlDocument.h"
#include "dialogue/import/articy/ArticyDatabaseConverter.h"
#include "dialogue/import/articy/ArticyImportSettings.h"
#include "dialogue/import/articy/ArticyModel.h"
#include "dialogue/import/articy/ArticySchemaLoader.h"
#include "engine/core/Object.h"
#include "engine/log/Debug.h"
#include "engine/scene/ScriptableObject.h"

namespace dialogue {

namespace {

// The settings and template given, or defaults kept here.
struct Choices {
    // These optionals must stay declared before the two pointers: members are initialised in
    // declaration order, and the pointers' initialisers call emplace on them.
    std::optional<ArticyImportSettings> ownSettings;
    std::optional<Template> ownTemplate;
    // Points at the caller's object or at ownSettings in this same object, so a copied Choices
    // would still point into the first one. It must also outlive the load and the conversion.
    ArticyImportSettings* settings;
    const Template* databaseTemplate;

    Choices(ArticyImportSettings* given, const Template* givenTemplate)
        : settings(given ? given : &ownSettings.emplace()),
          databaseTemplate(givenTemplate ? givenTemplate : &ownTemplate.emplace(Template::WithDefaultFields())) {}
};

// The model loaded before any database is made, so that a fault of the export leaves nothing behind.
std::unique_ptr<ArticyModel> LoadModel(std::string_view xml, ArticyImportSettings& settings, const std::string& source) {
    // Null is the quiet outcome and is only warned about; exceptions from the loader pass straight
    // through.
    std::unique_ptr<ArticyModel> model = ArticySchemaLoader::LoadWithSettings(xml, settings, source);
    if (!model && DialogueDebug::LogWarnings())
        engine::Debug::LogWarning(std::string(LogPrefix) + " articy:draft import: " + source +
                                  " is no articy:draft 1.4, 2.2 or 2.4 export with content; no database was made.");
    return model;
}

DialogueDatabase* ConvertLoaded(const ArticyModel& model, ArticyImportSettings& settings,
                                const Template& databaseTemplate, const std::string& source) {
    // The engine object is held by a plain pointer that frees nothing on its own, so every failure
    // after this line has to go through the catch below.
    DialogueDatabase* database = engine::ScriptableObject::CreateInstance<DialogueDatabase>();
    try {
        ArticyDatabaseConverter converter;
        converter.Convert(&model, &settings, databaseTemplate, database);
        // A database without part of the export is no import of it.
        if (const auto& dropped = converter.FirstTooDeep())
            throw ImportError(source, dropped->line,
                              "the node " + dropped->id + " lies deeper than " +
                                  std::to_string(ArticyDatabaseConverter::MaxHierarchyDepth) +
                                  " levels in the hierarchy, which the conversion does not walk; no database was made");
    } catch (...) {
        engine::Object::DestroyImmediate(database);
        // Rethrows the same exception, so an ImportError keeps its type, source and line.
        throw;
    }
    return database;
}

}  // namespace

DialogueDatabase* ArticyImport::ConvertToDatabase(std::string_view xml, ArticyImportSettings* settings,
                                                  const Template* databaseTemplate, std::string source) {
    Choices choices(settings, databaseTemplate);
    const std::unique_ptr<ArticyModel> model = LoadModel(xml, *choices.settings, source);
    return model ? ConvertLoaded(*model, *choices.settings, *choices.databaseTemplate, source) : nullptr;
}

DialogueDatabase* ArticyImport::ConvertFileToDatabase(const std::filesystem::path& file, ArticyImportSettings* settings,
                                                      const Template* databaseTemplate) {
    Choices choices(settings, databaseTemplate);
    const std::string source = file.string();
    // Declared outside the block so that the model outlives the text, which is freed before the
    // conversion starts.
    std::unique_ptr<ArticyModel> model;
    {
        // The file's text is let go once the model holds what it says.
        const std::string xml = XmlDocument::ReadFile(file);
        model = LoadModel(xml, *choices.settings, source);
    }
    return model ? ConvertLoaded(*model, *choices.settings, *choices.databaseTemplate, source) : nullptr;
}

}  // namespace dialogue
