// Any text read as a database file ends in a database or in a DatabaseFileError naming the file
// (and, for a fault of the text, its place): never a crash, a hang or another exception. A
// database read is written out, and that text read and written again gives the same text, byte
// for byte: nothing read is lost or changed on the way back.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "dialogue/core/database/DialogueDatabaseFile.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"

namespace {

using dialogue::DatabaseFileError;
using dialogue::DialogueDatabaseFile;

constexpr std::string_view kFile = "fuzzed.json";

[[noreturn]] void Fail(const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s\n", what);
    std::fwrite(detail.data(), 1, detail.size(), stderr);
    std::fputc('\n', stderr);
    std::abort();
}

void CheckNamed(const DatabaseFileError& error) {
    const std::string what = error.what();
    if (error.file() != kFile || !what.starts_with(std::string(kFile) + ": ")) Fail("An error naming no file:", what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const bool ready = [] {
        engine::Debug::setConsoleEnabled(false);
        engine::Runtime::reset();
        return true;
    }();
    (void)ready;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    engine::LogCapture quiet;
    std::string written;
    try {
        const std::unique_ptr<dialogue::DialogueDatabase> database = DialogueDatabaseFile::Parse(text, kFile);
        if (!database) Fail("Neither a database nor an error for:", text);
        written = DialogueDatabaseFile::Serialize(*database, kFile);
    } catch (const DatabaseFileError& error) {
        CheckNamed(error);
        return 0;
    }
    try {
        const std::unique_ptr<dialogue::DialogueDatabase> again = DialogueDatabaseFile::Parse(written, kFile);
        const std::string twice = DialogueDatabaseFile::Serialize(*again, kFile);
        if (twice != written) Fail("Written, read and written again, the file differs:", written + "\n--\n" + twice);
    } catch (const DatabaseFileError& error) {
        Fail("The file written out does not read:", std::string(error.what()) + "\n--\n" + written);
    }
    return 0;
}
