/*
 * Both Write overloads end in the one that takes a producer, which creates the temporary file,
 * gathers pieces into blocks, flushes, closes and renames. The order carries the guarantee: the
 * data reaches the disk before the target's name points at it. The helpers report errors through
 * errno, so each error is read before another system call can overwrite it.
 */
#include "engine/io/AtomicFile.h"

#include <fcntl.h>
#include <stdio.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <random>

namespace engine {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

// A name nobody else is likely to pick; O_EXCL settles the rest.
std::filesystem::path TemporaryName(const std::filesystem::path& target) {
    // The counter separates calls and threads within one process; the process id and the salt
    // separate processes.
    static std::atomic<unsigned> counter{0};
    static const unsigned salt = std::random_device{}();
    std::filesystem::path name = target;
    name += ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(salt % 1000000u) + "-" +
            std::to_string(++counter);
    return name;
}

bool WriteAll(int fd, std::string_view content) {
    std::size_t done = 0;
    while (done < content.size()) {
        // write may accept only part of the data, so the loop goes on from what was taken; a
        // signal that interrupts it just means another try.
        const ssize_t n = ::write(fd, content.data() + done, content.size() - done);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    return true;
}

// Moves `from` to `to` only when `to` does not exist.
int RenameNoReplace(const std::filesystem::path& from, const std::filesystem::path& to) {
    int rc = ::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE);
    if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
        // No such rename on this file system: a hard link refuses an existing name as well.
        rc = ::link(from.c_str(), to.c_str());
        // unlink may change errno, and the caller needs the link's own error, such as EEXIST for a
        // target that is already there.
        const int linkError = errno;
        ::unlink(from.c_str());
        errno = linkError;
    }
    return rc;
}

}  // namespace

std::string AtomicFile::Failure::message() const { return step + ": " + error.message(); }

std::optional<AtomicFile::Failure> AtomicFile::Write(const std::filesystem::path& target, std::string_view content,
                                                     Mode mode, const BeforeRename& beforeRename) {
    return Write(target, [content](const Writer& write) { write(content); }, mode, beforeRename);
}

std::optional<AtomicFile::Failure> AtomicFile::Write(const std::filesystem::path& target, const Producer& produce,
                                                     Mode mode, const BeforeRename& beforeRename) {
    std::filesystem::path temporary;
    int fd = -1;
    // Only a name already in use is worth another try; any other error ends the loop with errno
    // still set for the check below.
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(target);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) return Failure{"create", LastError()};

    // The error arrives as a finished value, so the close and unlink here cannot disturb it.
    auto fail = [&](const char* step, std::error_code error) -> std::optional<Failure> {
        if (fd >= 0) ::close(fd);
        ::unlink(temporary.c_str());
        return Failure{step, error};
    };
    // Small pieces are gathered into blocks; the first failed write ends the writing.
    constexpr std::size_t kBlock = 1 << 20;
    std::string block;
    std::optional<std::error_code> writeError;
    const auto flush = [&](std::string_view piece) {
        // After a failure later pieces are dropped, but the producer still runs to its end and the
        // error is reported afterwards.
        if (!writeError && !WriteAll(fd, piece)) writeError = LastError();
    };
    try {
        produce([&](std::string_view piece) {
            // Gathered bytes go out before the new piece, which keeps the order. With 900000 bytes
            // held and 200000 arriving, the sum passes 1048576, so the 900000 are written and the
            // 200000 start the next block. A piece of a full block or more skips the copy.
            if (block.size() + piece.size() > kBlock) {
                flush(block);
                block.clear();
            }
            if (piece.size() >= kBlock)
                flush(piece);
            else
                block.append(piece);
        });
        flush(block);
    } catch (...) {
        ::close(fd);
        ::unlink(temporary.c_str());
        throw;
    }
    if (writeError) return fail("write", *writeError);
    if (::fsync(fd) != 0) return fail("flush", LastError());
    const int closed = ::close(fd);
    // The descriptor is given up even when close fails, and fail must not close it a second time.
    fd = -1;
    if (closed != 0) return fail("write", LastError());

    if (beforeRename) beforeRename(temporary);
    const int renamed = mode == Mode::NoReplace ? RenameNoReplace(temporary, target)
                                                : ::rename(temporary.c_str(), target.c_str());
    if (renamed != 0) return fail("rename", LastError());

    // The rename itself is made durable by flushing the folder.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    // The new file is already in place here, so a folder that cannot be opened does not turn the
    // result into a failure.
    if (const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC); dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
    return std::nullopt;
}

}  // namespace engine
