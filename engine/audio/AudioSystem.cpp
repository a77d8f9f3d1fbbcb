// The audio step and the audio side's per-run state: the log, the listener, the clock.

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

// Everything that must start fresh with a run lives here, because reset replaces the whole struct.
// State that has to outlive a run, such as the hook registration flag, is kept outside it.
struct AudioState {
    std::vector<AudioPlayRecord> log;
    std::vector<Ref<AudioSource>> sources;
    double dspTime = 0.0;
    float listenerVolume = 1.0f;
    bool listenerPause = false;
    bool scaledTime = true;
};

AudioState& state() {
    static AudioState s;
    return s;
}

// At the start of a frame, before any script runs: playback catches up with the frame's time.
void advance() {
    AudioState& s = state();
    const double delta = static_cast<double>(s.scaledTime ? Time::deltaTime() : Time::unscaledDeltaTime());
    // The clock moves before the sources do, so a scheduled start inside this frame is seen by
    // Advance in the same frame. It follows unscaled time in both modes; scaledTime only selects
    // the delta for playback.
    s.dspTime += static_cast<double>(Time::unscaledDeltaTime());
    // Iterates over a copy, so a source enabled or disabled during the loop cannot invalidate it.
    // Empty references are skipped.
    const std::vector<Ref<AudioSource>> sources = s.sources;
    for (const Ref<AudioSource>& ref : sources)
        if (AudioSource* a = ref.get()) detail::World::call(a, [a, delta] { a->Advance(delta); });
}

void reset() { state() = AudioState(); }

}  // namespace

namespace detail {

void EnsureAudioHooks() {
    // Stays set across resets, so the hooks are added once per process. A second registration of
    // advance would move playback twice per frame.
    static bool registered = false;
    if (registered) return;
    registered = true;
    FrameHooks::Add(FramePhase::FrameStart, &advance, 10);
    FrameHooks::AddReset(&reset);
}

std::vector<Ref<AudioSource>>& audioSources() { return state().sources; }

}  // namespace detail

// Returns the live log. A later Record may reallocate it, so do not hold references to its
// elements; ForClip returns copies.
const std::vector<AudioPlayRecord>& AudioLog::entries() { return state().log; }

std::vector<AudioPlayRecord> AudioLog::ForClip(std::string_view clipName) {
    std::vector<AudioPlayRecord> out;
    for (const AudioPlayRecord& r : state().log)
        if (r.clipName == clipName) out.push_back(r);
    return out;
}

void AudioLog::Clear() { state().log.clear(); }

void AudioLog::Record(AudioPlayRecord record) {
    // Registers the reset as well, so the log is emptied between runs even if no source was ever
    // enabled.
    detail::EnsureAudioHooks();
    state().log.push_back(std::move(record));
}

double AudioSettings::dspTime() { return state().dspTime; }
int AudioSettings::outputSampleRate() { return 48000; }
AudioSpeakerMode AudioSettings::speakerMode() { return AudioSpeakerMode::Stereo; }
bool AudioSettings::useScaledTime() { return state().scaledTime; }
// Takes effect from the next advance; a reset brings back scaled time.
void AudioSettings::setUseScaledTime(bool value) {
    detail::EnsureAudioHooks();
    state().scaledTime = value;
}

float AudioListener::volume() { return state().listenerVolume; }
void AudioListener::setVolume(float value) {
    detail::EnsureAudioHooks();
    state().listenerVolume = std::clamp(value, 0.0f, 1.0f);
}
bool AudioListener::pause() { return state().listenerPause; }
// Sources stay in their playing state and Advance returns early for those that do not ignore the
// pause, so they continue where they were once it lifts.
void AudioListener::setPause(bool value) {
    detail::EnsureAudioHooks();
    state().listenerPause = value;
}

void AudioListener::onEnabled() { detail::EnsureAudioHooks(); }

void AudioListener::GetOutputData(std::span<float> samples, int) { std::fill(samples.begin(), samples.end(), 0.0f); }
void AudioListener::GetSpectrumData(std::span<float> samples, int) { std::fill(samples.begin(), samples.end(), 0.0f); }

}  // namespace engine
