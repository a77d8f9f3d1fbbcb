#pragma once
// A download by address, the way the engine's download object is used for audio files. There is
// no network here: a request is done one frame after it was made, and yields an audio clip only
// for an address a test registered (with the clip's length and size); every other address
// yields none, as a failed download does.

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Ref.h"

namespace engine {

class AudioClip;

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
