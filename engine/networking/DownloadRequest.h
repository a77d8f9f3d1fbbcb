#pragma once
// A download by address, the way the engine's download object is used for audio files and
// images. There is no network here: a request is done one frame after it was made, and yields
// what a test registered for its address: an audio clip (its length and size), bytes (decoded as
// an image on request), a failure with its error text, or nothing ever (a stalled download that
// is never done). Every other address fails as an unreachable host does.

#include <memory>
#include <string>
#include <span>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"

namespace engine {

class AudioClip;
class Texture2D;

class DownloadRequest {
public:
    static std::shared_ptr<DownloadRequest> Get(std::string url);

    const std::string& url() const noexcept { return url_; }
    // Done from the frame after the request.
    bool isDone() const;
    // The clip, once done; null for an address that yields none.
    AudioClip* audioClip() const;
    // Bytes the download brought (0 for none).
    std::size_t bytesDownloaded() const;
    // The body, once done; empty for a failure or an audio address.
    std::span<const std::uint8_t> bytes() const;
    // Empty while not done and on success; else why the download failed.
    std::string error() const;
    // The body decoded as a PNG image: a new texture the caller owns, or null when the request is
    // not done, failed, or its bytes are no image.
    Texture2D* texture() const;

    // Addresses that yield these bytes, fail with this error, or never finish.
    static void RegisterBytes(std::string url, std::vector<std::uint8_t> bytes);
    static void RegisterFailure(std::string url, std::string error);
    static void RegisterStalled(std::string url);

    // Addresses that yield a clip of that length and size; kept until the stand-in's reset.
    static void RegisterAudio(std::string url, float lengthSeconds, std::size_t bytes = 1024);
    static void Reset();

private:
    std::string url_;
    int startFrame_ = 0;
    mutable Ref<AudioClip> clip_;
    mutable bool made_ = false;
};

}  // namespace engine
