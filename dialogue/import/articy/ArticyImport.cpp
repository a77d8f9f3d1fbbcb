#include "dialogue/import/articy/ArticyImport.h"

#include <memory>
#include <optional>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/Template.h"
#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/import/XmlDocument.h"
#include "dialogue/import/articy/ArticyDatabaseConverter.h"
#include "dialogue/import/articy/ArticyImportSettings.h"
#include "dialogue/import/articy/ArticyModel.h"
#include "dialogue/import/articy/ArticySchemaLoader.h"
#include "engine/core/Object.h"
#include "engine/log/Debug.h"
#include "engine/scene/ScriptableObject.h"

namespace dialogue {

DialogueDatabase* ArticyImport::ConvertToDatabase(std::string_view xml, ArticyImportSettings* settings,
                                                  const Template* databaseTemplate, std::string source) {
    std::optional<ArticyImportSettings> defaultSettings;
    if (!settings) settings = &defaultSettings.emplace();
    std::optional<Template> defaultTemplate;
    if (!databaseTemplate) databaseTemplate = &defaultTemplate.emplace(Template::WithDefaultFields());

    // Loaded before the database is made, so that a fault of the export leaves nothing behind.
    const std::unique_ptr<ArticyModel> model = ArticySchemaLoader::LoadWithSettings(xml, *settings, source);
    if (!model) {
        if (DialogueDebug::LogWarnings())
            engine::Debug::LogWarning(std::string(LogPrefix) + " articy:draft import: " + source +
                                      " is no articy:draft 1.4, 2.2 or 2.4 export with content; no database was made.");
        return nullptr;
    }
    DialogueDatabase* database = engine::ScriptableObject::CreateInstance<DialogueDatabase>();
    try {
        ArticyDatabaseConverter::ConvertModel(model.get(), settings, *databaseTemplate, database);
    } catch (...) {
        engine::Object::DestroyImmediate(database);
        throw;
    }
    return database;
}

DialogueDatabase* ArticyImport::ConvertFileToDatabase(const std::filesystem::path& file, ArticyImportSettings* settings,
                                                      const Template* databaseTemplate) {
    return ConvertToDatabase(XmlDocument::ReadFile(file), settings, databaseTemplate, file.string());
}

}  // namespace dialogue
