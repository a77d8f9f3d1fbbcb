#include "engine/render/Snapshot.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

bool writeWhole(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes, std::string& why) {
    std::filesystem::path temp = target;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    bool ok = fd >= 0;
    std::size_t done = 0;
    while (ok && done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += static_cast<std::size_t>(n);
    }
    ok = ok && ::fsync(fd) == 0;
    if (fd >= 0 && ::close(fd) != 0) ok = false;
    ok = ok && ::rename(temp.c_str(), target.c_str()) == 0;
    if (!ok) {
        why = std::strerror(errno);
        std::error_code ignored;
        std::filesystem::remove(temp, ignored);
    }
    return ok;
}

}  // namespace

bool Snapshot::Save(const std::filesystem::path& path) {
    RenderBackend* backend = RenderBackend::current();
    if (!backend) {
        Debug::LogWarning("Snapshot.Save: rendering is off, so there is no frame to write to '" + path.string() + "'.");
        return false;
    }
    const int w = Screen::width(), h = Screen::height();
    std::vector<Color> pixels;
    if (!backend->ReadPixels(nullptr, 0, 0, w, h, pixels)) {
        Debug::LogError("Snapshot.Save: the screen could not be read for '" + path.string() + "'.");
        return false;
    }
    std::string why;
    if (!writeWhole(path, Texture2D::EncodePixelsToPNG(pixels, w, h, false), why)) {
        Debug::LogError("Snapshot.Save: cannot write '" + path.string() + "' (" + why + ").");
        return false;
    }
    return true;
}

}  // namespace engine
