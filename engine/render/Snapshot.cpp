/*
 * Reads the whole screen through the current backend, encodes it as a PNG and passes the bytes to
 * AtomicFile. A step that reports failure logs it and ends Save with false, so a failed read never
 * reaches the target file.
 */
#include "engine/render/Snapshot.h"

#include <string>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/io/AtomicFile.h"
#include "engine/log/Debug.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Texture2D.h"

namespace engine {

namespace {

bool writeWhole(const std::filesystem::path& target, const std::vector<std::uint8_t>& bytes, std::string& why) {
    const auto failure = AtomicFile::Write(
        target, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    // The result of Write tests true on failure, so the return value inverts it and `why` is
    // filled only when the write failed.
    if (failure) why = failure->message();
    return !failure;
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
    // A null target selects the screen rather than a render texture.
    if (!backend->ReadPixels(nullptr, 0, 0, w, h, pixels)) {
        Debug::LogError("Snapshot.Save: the screen could not be read for '" + path.string() + "'.");
        return false;
    }
    std::string why;
    // The false drops the alpha channel, so the picture is opaque whatever alpha the frame held.
    if (!writeWhole(path, Texture2D::EncodePixelsToPNG(pixels, w, h, false), why)) {
        Debug::LogError("Snapshot.Save: cannot write '" + path.string() + "' (" + why + ").");
        return false;
    }
    return true;
}

}  // namespace engine
