// dbimport: converts a project from an outside dialogue tool into a dialogue database file.
//   dbimport chatmapper IN.xml OUT.json
//   dbimport articy IN.xml OUT.json [SETTINGS.xml]   (SETTINGS: the per-object and per-property table)
// Success exits 0 with OUT.json written (atomically, as it is made). A file that cannot be read,
// malformed XML or a project that does not convert (whole) prints the error on standard error,
// exits 1 and writes nothing; a wrong command line prints the usage and exits 2, and so does an
// OUT.json that is the input or the settings file. Warnings go to standard error as well.

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/import/ImportError.h"
#include "dialogue/import/XmlDocument.h"
#include "dialogue/import/articy/ArticyImport.h"
#include "dialogue/import/articy/ArticyImportSettings.h"
#include "dialogue/import/chatmapper/ChatMapperImporter.h"
#include "engine/core/Object.h"
#include "engine/log/Debug.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

int Usage() {
    std::cerr << "usage: dbimport chatmapper IN.xml OUT.json\n"
                 "       dbimport articy IN.xml OUT.json [SETTINGS.xml]\n";
    return kUsage;
}

void RouteLog() {
    engine::Debug::setConsoleEnabled(false);
    engine::Debug::AddSink([](const engine::LogEntry& entry) {
        std::ostream& out = entry.type == engine::LogType::Log ? std::cout : std::cerr;
        out << entry.message << '\n';
        out.flush();
    });
}

// Names the database after the output file and writes it; the database is gone either way.
int Save(dialogue::DialogueDatabase* database, const std::filesystem::path& out) {
    if (!database) return kFailed;  // the importer has said why
    database->setName(out.stem().string());
    try {
        dialogue::DialogueDatabaseFile::Save(*database, out);
    } catch (...) {
        engine::Object::DestroyImmediate(database);
        throw;
    }
    engine::Object::DestroyImmediate(database);
    return 0;
}

int ImportChatMapper(const std::filesystem::path& in, const std::filesystem::path& out) {
    const dialogue::ChatMapperProject project = dialogue::ChatMapperProject::Load(in);
    return Save(dialogue::ChatMapperImporter::ConvertToDatabase(project), out);
}

int ImportArticy(const std::filesystem::path& in, const std::filesystem::path& out, const char* settingsFile) {
    dialogue::ArticyImportSettings settings;
    if (settingsFile) {
        std::shared_ptr<dialogue::ArticyObjectSettings> table =
            dialogue::ArticyObjectSettings::Load(dialogue::XmlDocument::ReadFile(settingsFile), settingsFile);
        if (!table) return kFailed;  // the settings have said why
        settings.ObjectSettings = std::move(table);
    }
    return Save(dialogue::ArticyImport::ConvertFileToDatabase(in, &settings, nullptr), out);
}

// Writing the output over a file the import reads would lose that file.
bool SameFile(const std::filesystem::path& a, const std::filesystem::path& b) {
    std::error_code error;
    return std::filesystem::equivalent(a, b, error);
}

int RefuseOutput(const char* out, const char* what) {
    std::cerr << "dbimport: " << out << " is the " << what << "; the output must be another file\n";
    return kUsage;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) return Usage();
    const std::string format = argv[1];
    const bool articy = format == "articy";
    if (!(format == "chatmapper" && argc == 4) && !(articy && argc <= 5)) return Usage();
    for (int input = 2; input < argc; ++input)
        if (input != 3 && SameFile(argv[3], argv[input]))
            return RefuseOutput(argv[3], input == 2 ? "input" : "settings file");
    RouteLog();
    try {
        if (articy) return ImportArticy(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
        return ImportChatMapper(argv[2], argv[3]);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return kFailed;
    }
}
