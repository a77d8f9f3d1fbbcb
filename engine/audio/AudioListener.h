#pragma once
// AudioListener: the ears of the scene, usually on the main camera. The global volume and pause
// are static, as in the engine: pausing holds every source that does not ignore it.

#include <span>

#include "engine/core/Behaviour.h"

namespace engine {

enum class AudioVelocityUpdateMode { Auto = 0, Fixed = 1, Dynamic = 2 };

class AudioListener final : public Behaviour {
public:
    AudioListener() = default;
    AudioListener(const AudioListener&) = default;

    // 0 to 1.
    static float volume();
    static void setVolume(float value);
    static bool pause();
    static void setPause(bool value);

    AudioVelocityUpdateMode velocityUpdateMode() const noexcept { return velocityUpdateMode_; }
    void setVelocityUpdateMode(AudioVelocityUpdateMode value) noexcept { velocityUpdateMode_ = value; }

    // Nothing is mixed: the output is silence.
    static void GetOutputData(std::span<float> samples, int channel);
    static void GetSpectrumData(std::span<float> samples, int channel);

protected:
    void onEnabled() override;

private:
    AudioVelocityUpdateMode velocityUpdateMode_ = AudioVelocityUpdateMode::Auto;
};

}  // namespace engine
