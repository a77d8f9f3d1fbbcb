/*
 * Answers downloads from an in-memory table keyed by URL. The Register functions fill the table,
 * while a request keeps its URL and start frame and looks the entry up again on each query.
 * Results therefore follow the table as it stands at the time of the call, except the audio clip,
 * which is settled once.
 */
#include "engine/networking/DownloadRequest.h"

#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/core/Object.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"

namespace engine {

namespace {

struct Registered {
    enum class Kind { Audio, Bytes, Failure, Stalled };
    Kind kind = Kind::Audio;
    float length = 0.0f;
    std::size_t bytes = 0;
    std::vector<std::uint8_t> body;
    std::string error;
};


// The static flag makes the reset hook register once, on the first use of the table.
std::map<std::string, Registered, std::less<>>& Addresses() {
    static std::map<std::string, Registered, std::less<>> addresses;
    static const bool registered = (detail::FrameHooks::AddReset(&DownloadRequest::Reset), true);
    (void)registered;
    return addresses;
}

const Registered* Find(const std::string& url) {
    auto& addresses = Addresses();
    auto found = addresses.find(url);
    return found == addresses.end() ? nullptr : &found->second;
}

}  // namespace

std::shared_ptr<DownloadRequest> DownloadRequest::Get(std::string url) {
    auto request = std::make_shared<DownloadRequest>();
    request->url_ = std::move(url);
    request->startFrame_ = Time::frameCount();
    return request;
}

// A request made in frame 10 is unfinished until frame 11, even for an unknown URL, which then
// reports an error. A stalled entry holds it back for as long as it is registered.
bool DownloadRequest::isDone() const {
    const Registered* r = Find(url_);
    if (r && r->kind == Registered::Kind::Stalled) return false;
    return Time::frameCount() > startFrame_;
}

AudioClip* DownloadRequest::audioClip() const {
    if (!isDone()) return nullptr;
    if (!made_) {
        // Set before the lookup, so a miss is remembered too: registering audio for this URL later
        // still gives null here.
        made_ = true;
        if (const Registered* r = Find(url_); r && r->kind == Registered::Kind::Audio)
            clip_ = AudioClip::Create(url_.substr(url_.find_last_of('/') + 1), r->length);
    }
    return clip_.get();
}

std::size_t DownloadRequest::bytesDownloaded() const {
    if (!isDone()) return 0;
    const Registered* r = Find(url_);
    if (!r) return 0;
    return r->kind == Registered::Kind::Bytes ? r->body.size() : r->bytes;
}

// The span views the table's own storage, so it must not be used after the URL is registered again
// or the table is reset.
std::span<const std::uint8_t> DownloadRequest::bytes() const {
    if (!isDone()) return {};
    const Registered* r = Find(url_);
    if (!r || r->kind != Registered::Kind::Bytes) return {};
    return r->body;
}

// An empty result means success or not finished yet; isDone tells them apart.
std::string DownloadRequest::error() const {
    if (!isDone()) return {};
    const Registered* r = Find(url_);
    if (!r) return "Could not resolve host: " + url_;
    return r->kind == Registered::Kind::Failure ? r->error : std::string();
}

// Each successful call creates another texture; one that fails to decode is destroyed before
// returning null.
Texture2D* DownloadRequest::texture() const {
    std::span<const std::uint8_t> body = bytes();
    if (body.empty()) return nullptr;
    Texture2D* t = Texture2D::Create(2, 2, TextureFormat::RGBA32, false);
    if (t->LoadImage(body)) return t;
    Object::DestroyImmediate(t);
    return nullptr;
}

// The kind stays at its default, Audio. An earlier entry for the same URL is replaced.
void DownloadRequest::RegisterAudio(std::string url, float lengthSeconds, std::size_t bytes) {
    Registered r;
    r.length = lengthSeconds;
    r.bytes = bytes;
    Addresses().insert_or_assign(std::move(url), std::move(r));
}

void DownloadRequest::RegisterBytes(std::string url, std::vector<std::uint8_t> bytes) {
    Registered r;
    r.kind = Registered::Kind::Bytes;
    r.body = std::move(bytes);
    Addresses().insert_or_assign(std::move(url), std::move(r));
}

void DownloadRequest::RegisterFailure(std::string url, std::string error) {
    Registered r;
    r.kind = Registered::Kind::Failure;
    r.error = std::move(error);
    Addresses().insert_or_assign(std::move(url), std::move(r));
}

void DownloadRequest::RegisterStalled(std::string url) {
    Registered r;
    r.kind = Registered::Kind::Stalled;
    Addresses().insert_or_assign(std::move(url), std::move(r));
}

void DownloadRequest::Reset() { Addresses().clear(); }

}  // namespace engine
