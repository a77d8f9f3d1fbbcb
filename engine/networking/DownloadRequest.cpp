#include "engine/networking/DownloadRequest.h"

#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {

struct Registered {
    float length = 0.0f;
    std::size_t bytes = 0;
};

std::map<std::string, Registered, std::less<>>& Addresses() {
    static std::map<std::string, Registered, std::less<>> addresses;
    static const bool registered = (detail::FrameHooks::AddReset(&DownloadRequest::Reset), true);
    (void)registered;
    return addresses;
}

}  // namespace

std::shared_ptr<DownloadRequest> DownloadRequest::Get(std::string url) {
    auto request = std::make_shared<DownloadRequest>();
    request->url_ = std::move(url);
    request->startFrame_ = Time::frameCount();
    return request;
}

bool DownloadRequest::isDone() const { return Time::frameCount() > startFrame_; }

AudioClip* DownloadRequest::audioClip() const {
    if (!isDone()) return nullptr;
    if (!made_) {
        made_ = true;
        auto& addresses = Addresses();
        if (auto found = addresses.find(url_); found != addresses.end())
            clip_ = AudioClip::Create(url_.substr(url_.find_last_of('/') + 1), found->second.length);
    }
    return clip_.get();
}

std::size_t DownloadRequest::bytesDownloaded() const {
    if (!isDone()) return 0;
    auto& addresses = Addresses();
    auto found = addresses.find(url_);
    return found == addresses.end() ? 0 : found->second.bytes;
}

void DownloadRequest::RegisterAudio(std::string url, float lengthSeconds, std::size_t bytes) {
    Addresses().insert_or_assign(std::move(url), Registered{lengthSeconds, bytes});
}

void DownloadRequest::Reset() { Addresses().clear(); }

}  // namespace engine
