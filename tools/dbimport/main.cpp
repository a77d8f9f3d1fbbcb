// dbimport: converts a project from an outside dialogue tool into a dialogue database file.
//   dbimport chatmapper IN.xml OUT.json
// Success exits 0 with OUT.json written (atomically). A file that cannot be read, malformed XML or
// a project that does not convert prints the error on standard error, exits 1 and writes nothing;
// a wrong command line prints the usage and exits 2. Warnings go to standard error as well.

#include <filesystem>
#include <iostream>
#include <string>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "dialogue/import/ImportError.h"
#include "dialogue/import/chatmapper/ChatMapperImporter.h"
#include "engine/core/Object.h"
#include "engine/log/Debug.h"

namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;

int Usage() {
    std::cerr << "usage: dbimport chatmapper IN.xml OUT.json\n";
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

int ImportChatMapper(const std::filesystem::path& in, const std::filesystem::path& out) {
    const dialogue::ChatMapperProject project = dialogue::ChatMapperProject::Load(in);
    dialogue::DialogueDatabase* database = dialogue::ChatMapperImporter::ConvertToDatabase(project);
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

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4) return Usage();
    const std::string format = argv[1];
    if (format != "chatmapper") return Usage();
    RouteLog();
    try {
        return ImportChatMapper(argv[2], argv[3]);
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return kFailed;
    }
}
