// Any document handed to an importer ends in what it read or in an ImportError naming the
// document (and, where the fault has one, a line): never a crash, a hang or another exception.
// The first byte picks the reader: a Chat Mapper project (read, converted, and written out and
// read again to the same text), an articy:draft export of any version, or the articy:draft import
// settings (whose refusals are logged naming the document and a line, and which written out and
// read again give the same text).

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "dialogue/core/database/DialogueDatabase.h"
#include "dialogue/core/database/EncodingType.h"
#include "dialogue/import/ImportError.h"
#include "dialogue/import/articy/ArticyImportSettings.h"
#include "dialogue/import/articy/ArticyModel.h"
#include "dialogue/import/articy/ArticySchemaLoader.h"
#include "dialogue/import/chatmapper/ChatMapperProject.h"
#include "engine/core/Object.h"
#include "engine/log/Debug.h"

namespace {

using dialogue::ImportError;

constexpr std::string_view kFile = "fuzzed.xml";

[[noreturn]] void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s\n%.*s\n", what, static_cast<int>(detail.size()), detail.data());
    std::abort();
}

void CheckNamed(const ImportError& error) {
    const std::string what = error.what();
    if (error.file() != kFile || !what.starts_with(std::string(kFile) + ": ")) Fail("An error naming no file:", what);
    if (error.line() < 0) Fail("An error at a line before the first:", what);
}

void ChatMapper(std::string_view text) {
    std::string written;
    try {
        const dialogue::ChatMapperProject project = dialogue::ChatMapperProject::Parse(text, std::string(kFile));
        written = project.ToXml();
        if (dialogue::DialogueDatabase* database = project.ToDialogueDatabase())
            engine::Object::DestroyImmediate(database);
    } catch (const ImportError& error) {
        CheckNamed(error);
        return;
    }
    try {
        const std::string again = dialogue::ChatMapperProject::Parse(written, std::string(kFile)).ToXml();
        if (again != written) Fail("Written and read again, the project differs:", written + "\n--\n" + again);
    } catch (const ImportError& error) {
        Fail("The project written out does not read:", std::string(error.what()) + "\n--\n" + written);
    }
}

void Articy(std::string_view text) {
    static const dialogue::TextEncoding utf8 =
        dialogue::EncodingTypeTools::GetEncoding(dialogue::EncodingType::UTF8);
    for (bool enumsAsText : {false, true}) {
        try {
            (void)dialogue::ArticySchemaLoader::Load(text, utf8, enumsAsText, std::string(kFile));
        } catch (const ImportError& error) {
            CheckNamed(error);
        }
    }
}

void Settings(std::string_view text) {
    engine::LogCapture log;
    const auto settings = dialogue::ArticyObjectSettings::Load(text, std::string(kFile));
    if (!settings) {
        const auto errors = log.messages(engine::LogType::Error);
        if (errors.empty()) Fail("Settings refused with no error:", text);
        for (const std::string& e : errors)
            if (e.find(kFile) == std::string::npos || e.find("line ") == std::string::npos)
                Fail("A settings error naming no place:", e);
        return;
    }
    const std::string written = settings->Save();
    log.clear();
    const auto again = dialogue::ArticyObjectSettings::Load(written, std::string(kFile));
    if (!again) Fail("The settings written out do not read:", written);
    if (again->Save() != written) Fail("Written and read again, the settings differ:", written);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Debug::setConsoleEnabled(false);
        return true;
    }();
    (void)ready;
    if (size == 0) return 0;
    const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);
    engine::LogCapture quiet;
    switch (data[0] % 3) {
        case 0: ChatMapper(text); break;
        case 1: Articy(text); break;
        default: Settings(text); break;
    }
    return 0;
}
