#pragma once
// The one way the program writes a file: the whole content goes to a new temporary file beside
// the target (a fresh name, created exclusively, so a planted file or link of any name is never
// opened), is flushed to the disk, and is then renamed over the target, whose folder is flushed
// too. A crash at any point leaves the old file or the new one, never a mix; a target that was a
// link is replaced by a regular file and what the link pointed at is left alone.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace engine {

class AtomicFile {
public:
    enum class Mode {
        Replace,    // the new file takes the target's place, whatever was there
        NoReplace,  // the target must not exist; an existing one is left as it is (error EEXIST)
    };

    // What went wrong: the step ("create", "write", "flush", "rename") and the system's error.
    struct Failure {
        std::string step;
        std::error_code error;
        // "<step>: <system message>"
        std::string message() const;
        bool exists() const { return error == std::errc::file_exists; }
    };

    // Runs between flushing the temporary file and renaming it (tests stand a crash there by
    // throwing; the temporary file is then left behind as a crash would leave it).
    using BeforeRename = std::function<void(const std::filesystem::path& written)>;

    // Writes `content` to `target`; nothing on success, else what failed (the temporary file is
    // removed and the target untouched).
    static std::optional<Failure> Write(const std::filesystem::path& target, std::string_view content,
                                        Mode mode = Mode::Replace, const BeforeRename& beforeRename = {});

    // The same for content made piece by piece, so that it is never whole in memory: `produce`
    // hands each piece to the writer it is given. When `produce` throws, the temporary file is
    // removed, the target is untouched and the exception passes on.
    using Writer = std::function<void(std::string_view piece)>;
    using Producer = std::function<void(const Writer& write)>;
    static std::optional<Failure> Write(const std::filesystem::path& target, const Producer& produce,
                                        Mode mode = Mode::Replace, const BeforeRename& beforeRename = {});
};

}  // namespace engine
