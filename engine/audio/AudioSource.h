#pragma once
// AudioSource: plays clips. Nothing is heard; each play is recorded in the AudioLog, and playback
// time runs against the clip's length (on the audio clock, see AudioSettings), so `isPlaying`
// stays true for length / |pitch| seconds after Play, PlayOneShot or the end of a PlayDelayed
// delay. The loop advances sources at the start of each frame.

#include <vector>

#include "engine/audio/AudioLog.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;
class GameObject;

enum class AudioRolloffMode { Logarithmic = 0, Linear = 1, Custom = 2 };

class AudioSource final : public Behaviour {
public:
    // Plays the clip at the point on a new object "One shot audio", destroyed when the clip ends.
    static void PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume = 1.0f);

    AudioSource() = default;
    AudioSource(const AudioSource& other);

    AudioClip* clip() const noexcept { return clip_.get(); }
    // A new clip stops what plays.
    void setClip(AudioClip* value);
    float volume() const noexcept { return volume_; }
    void setVolume(float value);  // clamped to 0..1
    float pitch() const noexcept { return pitch_; }
    void setPitch(float value);  // clamped to -3..3
    bool loop() const noexcept { return loop_; }
    void setLoop(bool value) noexcept { loop_ = value; }
    bool mute() const noexcept { return mute_; }
    void setMute(bool value) noexcept { mute_ = value; }
    bool playOnAwake() const noexcept { return playOnAwake_; }
    void setPlayOnAwake(bool value) noexcept { playOnAwake_ = value; }
    float spatialBlend() const noexcept { return spatialBlend_; }
    void setSpatialBlend(float value);  // 0 (2D) to 1 (3D)
    float panStereo() const noexcept { return panStereo_; }
    void setPanStereo(float value);
    float spread() const noexcept { return spread_; }
    void setSpread(float value) noexcept { spread_ = value; }
    float dopplerLevel() const noexcept { return dopplerLevel_; }
    void setDopplerLevel(float value) noexcept { dopplerLevel_ = value; }
    float reverbZoneMix() const noexcept { return reverbZoneMix_; }
    void setReverbZoneMix(float value) noexcept { reverbZoneMix_ = value; }
    int priority() const noexcept { return priority_; }
    void setPriority(int value) noexcept { priority_ = value < 0 ? 0 : (value > 256 ? 256 : value); }
    float minDistance() const noexcept { return minDistance_; }
    void setMinDistance(float value) noexcept { minDistance_ = value < 0.0f ? 0.0f : value; }
    float maxDistance() const noexcept { return maxDistance_; }
    void setMaxDistance(float value) noexcept { maxDistance_ = value; }
    AudioRolloffMode rolloffMode() const noexcept { return rolloffMode_; }
    void setRolloffMode(AudioRolloffMode value) noexcept { rolloffMode_ = value; }
    bool bypassEffects() const noexcept { return bypassEffects_; }
    void setBypassEffects(bool value) noexcept { bypassEffects_ = value; }
    bool ignoreListenerPause() const noexcept { return ignoreListenerPause_; }
    void setIgnoreListenerPause(bool value) noexcept { ignoreListenerPause_ = value; }
    bool ignoreListenerVolume() const noexcept { return ignoreListenerVolume_; }
    void setIgnoreListenerVolume(bool value) noexcept { ignoreListenerVolume_ = value; }

    // Playing (or waiting out a delay) and not paused, the clip or a one-shot.
    bool isPlaying() const noexcept;
    bool isVirtual() const noexcept { return false; }
    // Playback position of the clip, in seconds and in samples.
    float time() const noexcept { return static_cast<float>(position_); }
    void setTime(float value);
    int timeSamples() const noexcept;
    void setTimeSamples(int value);

    // Starts the clip from the beginning, or resumes it when paused. A disabled source warns and
    // plays nothing.
    void Play();
    void PlayDelayed(float delay);
    // Starts when AudioSettings::dspTime reaches the time.
    void PlayScheduled(double time);
    // Plays the clip once over whatever plays, at volume x volumeScale.
    void PlayOneShot(AudioClip* clip, float volumeScale = 1.0f);
    void Stop();
    void Pause();
    void UnPause();

    // The loop's step: advances playback by the audio clock's delta.
    void Advance(double delta);

protected:
    void onEnabled() override;
    void onDisabled() override;

private:
    struct OneShot {
        Ref<AudioClip> clip;
        double position = 0.0;
    };
    bool canPlay();
    void start(AudioPlayKind kind);
    void record(AudioPlayKind kind, AudioClip* clip, float volumeScale, float delay);

    Ref<AudioClip> clip_;
    std::vector<OneShot> oneShots_;
    double position_ = 0.0;
    double delay_ = 0.0;
    double scheduled_ = -1.0;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    float spatialBlend_ = 0.0f;
    float panStereo_ = 0.0f;
    float spread_ = 0.0f;
    float dopplerLevel_ = 1.0f;
    float reverbZoneMix_ = 1.0f;
    float minDistance_ = 1.0f;
    float maxDistance_ = 500.0f;
    int priority_ = 128;
    AudioRolloffMode rolloffMode_ = AudioRolloffMode::Logarithmic;
    bool loop_ = false;
    bool mute_ = false;
    bool playOnAwake_ = true;
    bool bypassEffects_ = false;
    bool ignoreListenerPause_ = false;
    bool ignoreListenerVolume_ = false;
    bool playing_ = false;  // the clip, or its delay
    bool paused_ = false;
};

}  // namespace engine
