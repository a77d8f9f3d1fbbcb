#pragma once
// AudioClip: a sound's length, channels and sample rate, and optionally its samples. Nothing is
// decoded or played; the length is what playback time runs against. Make one with
// AudioClip::Create; the engine owns it.

#include <span>
#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

enum class AudioClipLoadType { DecompressOnLoad = 0, CompressedInMemory = 1, Streaming = 2 };
enum class AudioDataLoadState { Unloaded = 0, Loading = 1, Loaded = 2, Failed = 3 };

class AudioClip final : public Object {
public:
    // lengthSamples per channel at `frequency` samples a second. Non-positive counts or rates are
    // refused with std::invalid_argument.
    static AudioClip* Create(std::string name, int lengthSamples, int channels, int frequency, bool stream = false);
    // A clip of the given length in seconds (mono, 44100 Hz).
    static AudioClip* Create(std::string name, float lengthSeconds);

    AudioClip(std::string name, int lengthSamples, int channels, int frequency, bool stream);
    AudioClip(const AudioClip&) = default;

    float length() const noexcept;
    int samples() const noexcept { return samples_; }
    int channels() const noexcept { return channels_; }
    int frequency() const noexcept { return frequency_; }
    bool isStreaming() const noexcept { return stream_; }
    AudioClipLoadType loadType() const noexcept { return loadType_; }
    void setLoadType(AudioClipLoadType value) noexcept { loadType_ = value; }
    bool preloadAudioData() const noexcept { return preloadAudioData_; }
    bool loadInBackground() const noexcept { return false; }
    AudioDataLoadState loadState() const noexcept {
        return loaded_ ? AudioDataLoadState::Loaded : AudioDataLoadState::Unloaded;
    }
    bool LoadAudioData() noexcept {
        loaded_ = true;
        return true;
    }
    bool UnloadAudioData() noexcept {
        loaded_ = false;
        return true;
    }

    // Interleaved samples from offsetSamples (per channel) on; false when the span reaches past
    // the end or the clip streams. Samples never set read 0.
    bool GetData(std::span<float> data, int offsetSamples) const;
    bool SetData(std::span<const float> data, int offsetSamples);

private:
    std::vector<float> data_;  // allocated on the first SetData
    int samples_ = 0;
    int channels_ = 1;
    int frequency_ = 44100;
    AudioClipLoadType loadType_ = AudioClipLoadType::DecompressOnLoad;
    bool stream_ = false;
    bool preloadAudioData_ = true;
    bool loaded_ = true;
};

}  // namespace engine
