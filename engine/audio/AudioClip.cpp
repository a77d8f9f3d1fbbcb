/*
 * Creates sound clips, hands them to the engine's World, and reads or writes their interleaved
 * samples. Both Create overloads end in the constructor, which refuses bad counts, so a clip that
 * exists has positive length, channels and frequency. Sample memory is allocated on the first
 * successful SetData; until then GetData answers with zeros. Offsets count samples per channel,
 * while spans count single floats across all channels.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "engine/core/World.h"
#include "engine/log/Debug.h"

namespace engine {

AudioClip* AudioClip::Create(std::string name, int lengthSamples, int channels, int frequency, bool stream) {
    auto clip = std::make_unique<AudioClip>(std::move(name), lengthSamples, channels, frequency, stream);
    // Taken before the move, which leaves clip empty. The World owns the object from adoptAsset
    // on, so the caller must not delete the returned pointer.
    AudioClip* raw = clip.get();
    detail::World::get().adoptAsset(std::move(clip));
    return raw;
}

AudioClip* AudioClip::Create(std::string name, float lengthSeconds) {
    constexpr int kRate = 44100;
    // Rounds up so that a very short clip still gets a sample: 0.00001 s is 0.441 samples and
    // becomes 1, while 0.5 s stays at 22050.
    const double samples = std::ceil(static_cast<double>(lengthSeconds) * kRate - 1e-6);
    // Written as a negation so that NaN is refused too. The upper bound keeps the cast to int
    // below in range.
    if (!(samples >= 1.0) || samples > 2147483647.0)
        throw std::invalid_argument("AudioClip.Create: '" + name + "' needs a length above 0 seconds");
    return Create(std::move(name), static_cast<int>(samples), 1, kRate, false);
}

AudioClip::AudioClip(std::string name, int lengthSamples, int channels, int frequency, bool stream)
    : Object(std::move(name)), samples_(lengthSamples), channels_(channels), frequency_(frequency), stream_(stream) {
    cloneFunction_ = [](const Object& o) -> Object* { return new AudioClip(static_cast<const AudioClip&>(o)); };
    // A throw here leaves the constructor, so make_unique frees the memory and Create never
    // reaches adoptAsset.
    if (lengthSamples <= 0)
        throw std::invalid_argument("AudioClip.Create: length of created clip must be larger than 0");
    if (channels <= 0)
        throw std::invalid_argument("AudioClip.Create: number of channels in created clip must be greater than 0");
    if (frequency <= 0)
        throw std::invalid_argument("AudioClip.Create: frequency in created clip must be greater than 0");
}

float AudioClip::length() const noexcept {
    return static_cast<float>(static_cast<double>(samples_) / static_cast<double>(frequency_));
}

bool AudioClip::GetData(std::span<float> data, int offsetSamples) const {
    const long long total = static_cast<long long>(samples_) * channels_;
    const long long start = static_cast<long long>(offsetSamples) * channels_;
    // With 100 stereo samples total is 200; offset 90 gives start 180, so a span of 20 floats fits
    // and 21 is refused. The products are 64-bit because samples times channels can exceed an int.
    if (stream_ || offsetSamples < 0 || start + static_cast<long long>(data.size()) > total) {
        Debug::LogError("AudioClip.GetData: cannot read " + std::to_string(data.size()) + " samples at " +
                            std::to_string(offsetSamples) + " from '" + name() + "'",
                        this);
        return false;
    }
    if (data_.empty()) {
        std::fill(data.begin(), data.end(), 0.0f);
        return true;
    }
    std::copy_n(data_.begin() + start, data.size(), data.begin());
    return true;
}

bool AudioClip::SetData(std::span<const float> data, int offsetSamples) {
    const long long total = static_cast<long long>(samples_) * channels_;
    const long long start = static_cast<long long>(offsetSamples) * channels_;
    if (stream_ || offsetSamples < 0 || start + static_cast<long long>(data.size()) > total) {
        Debug::LogError("AudioClip.SetData: cannot write " + std::to_string(data.size()) + " samples at " +
                            std::to_string(offsetSamples) + " into '" + name() + "'",
                        this);
        return false;
    }
    // Allocates the full clip even for a partial write, so the copy below stays in bounds and the
    // untouched part reads as silence.
    if (data_.empty()) data_.assign(static_cast<std::size_t>(total), 0.0f);
    std::copy(data.begin(), data.end(), data_.begin() + start);
    return true;
}

}  // namespace engine
