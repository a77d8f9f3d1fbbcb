/*
 * Keeps the playback state of a source and moves it forward in time without producing sound. The
 * source's own clip runs on a position with an optional delay or scheduled start, and one-shots
 * run beside it in a list; a single paused flag holds both. The play methods set this state and
 * write a record to the AudioLog. Enabling a source puts it in the shared list that the frame hook
 * walks to call Advance, and disabling takes it out and stops it.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {
// Playback counts as over within this much of the clip's end (float steps add up unevenly).
constexpr double kEndSlack = 1e-6;
}  // namespace

// A copy has the settings, not the playback.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      spatialBlend_(other.spatialBlend_),
      panStereo_(other.panStereo_),
      spread_(other.spread_),
      dopplerLevel_(other.dopplerLevel_),
      reverbZoneMix_(other.reverbZoneMix_),
      minDistance_(other.minDistance_),
      maxDistance_(other.maxDistance_),
      priority_(other.priority_),
      rolloffMode_(other.rolloffMode_),
      loop_(other.loop_),
      mute_(other.mute_),
      playOnAwake_(other.playOnAwake_),
      bypassEffects_(other.bypassEffects_),
      ignoreListenerPause_(other.ignoreListenerPause_),
      ignoreListenerVolume_(other.ignoreListenerVolume_) {}

void AudioSource::PlayClipAtPoint(AudioClip* clip, Vector3 position, float volume) {
    if (!clip) {
        Debug::LogError("AudioSource.PlayClipAtPoint: the clip is null.");
        return;
    }
    GameObject* go = GameObject::Create("One shot audio");
    go->transform()->setPosition(position);
    AudioSource* source = go->AddComponent<AudioSource>();
    // Set after AddComponent, so an onEnabled raised during that call finds no clip and plays
    // nothing. The play comes from start below, which logs it under its own kind.
    source->setClip(clip);
    source->setSpatialBlend(1.0f);
    source->setVolume(volume);
    source->start(AudioPlayKind::PlayClipAtPoint);
    // On a scaled audio clock the clip ends after its length of game time; on the device's
    // clock the engine stretches the delay by the time scale.
    const float scale = AudioSettings::useScaledTime() ? 1.0f : std::max(Time::timeScale(), 0.01f);
    // On the unscaled clock a 2 s clip at time scale 0.5 gets 1 s of game time, which lasts 2 s of
    // real time. The floor of 0.01 keeps the delay above zero when the time scale is 0.
    Object::Destroy(go, clip->length() * scale);
}

void AudioSource::setClip(AudioClip* value) {
    // Setting the same clip again leaves its playback running. A different clip resets the clip's
    // state below but keeps the one-shots in the list.
    if (clip_.get() == value) return;
    clip_ = Ref<AudioClip>(value);
    playing_ = false;
    paused_ = false;
    position_ = 0.0;
    delay_ = 0.0;
    scheduled_ = -1.0;
}

void AudioSource::setVolume(float value) { volume_ = Mathf::Clamp01(value); }
void AudioSource::setPitch(float value) { pitch_ = std::clamp(value, -3.0f, 3.0f); }
void AudioSource::setSpatialBlend(float value) { spatialBlend_ = Mathf::Clamp01(value); }
void AudioSource::setPanStereo(float value) { panStereo_ = std::clamp(value, -1.0f, 1.0f); }

// True during a delay or a scheduled wait as well, since playing_ is set when the play is
// requested. The listener's pause is not looked at, so a source held by it still counts as
// playing.
bool AudioSource::isPlaying() const noexcept {
    if (paused_) return false;
    if (playing_ && clip_) return true;
    for (const OneShot& s : oneShots_)
        if (s.clip) return true;
    return false;
}

// Moves the position without starting or stopping anything. With no clip the length is 0, so the
// position becomes 0.
void AudioSource::setTime(float value) {
    const AudioClip* c = clip_.get();
    const double length = c ? static_cast<double>(c->length()) : 0.0;
    position_ = std::clamp(static_cast<double>(value), 0.0, length);
}

int AudioSource::timeSamples() const noexcept {
    const AudioClip* c = clip_.get();
    return c ? static_cast<int>(position_ * c->frequency()) : 0;
}

void AudioSource::setTimeSamples(int value) {
    const AudioClip* c = clip_.get();
    if (c) setTime(static_cast<float>(static_cast<double>(value) / c->frequency()));
}

bool AudioSource::canPlay() {
    // Registered before the check, so the frame step that calls Advance is in place before
    // anything plays.
    detail::EnsureAudioHooks();
    if (!isActiveAndEnabled()) {
        Debug::LogWarning("Can not play a disabled audio source", this);
        return false;
    }
    return true;
}

// Takes a snapshot at the moment of the request; later changes to the source do not alter it.
// Callers pass canPlay first, which requires a game object, so transform() has one to ask.
void AudioSource::record(AudioPlayKind kind, AudioClip* clip, float volumeScale, float delay) {
    AudioPlayRecord r;
    r.kind = kind;
    r.frame = Time::frameCount();
    r.time = Time::time();
    r.clip = Ref<AudioClip>(clip);
    if (clip) {
        r.clipName = clip->name();
        r.clipLength = clip->length();
    }
    r.source = Ref<AudioSource>(this);
    r.sourceName = name();
    // Source volume 0.5 with scale 0.5 logs 0.25. Mute and the listener's volume are not factored
    // in.
    r.volume = volume_ * volumeScale;
    r.volumeScale = volumeScale;
    r.pitch = pitch_;
    r.position = transform()->position();
    r.spatialBlend = spatialBlend_;
    r.delay = delay;
    r.loop = loop_;
    r.mute = mute_;
    AudioLog::Record(std::move(r));
}

void AudioSource::Play() { start(AudioPlayKind::Play); }

void AudioSource::start(AudioPlayKind kind) {
    if (!canPlay()) return;
    // Resuming keeps the position and any remaining wait, and adds no log record. If only
    // one-shots were paused, playing_ is false and the clip starts from the beginning instead.
    if (paused_ && playing_) {
        paused_ = false;
        return;
    }
    paused_ = false;
    if (!clip_) return;
    playing_ = true;
    position_ = 0.0;
    delay_ = 0.0;
    scheduled_ = -1.0;
    record(kind, clip_.get(), 1.0f, 0.0f);
}

void AudioSource::PlayDelayed(float delay) {
    if (!canPlay() || !clip_) return;
    paused_ = false;
    playing_ = true;
    position_ = 0.0;
    // A negative delay starts at once, though the record keeps the value as passed. Unlike Play, a
    // paused clip restarts here rather than resumes.
    delay_ = std::max(0.0, static_cast<double>(delay));
    scheduled_ = -1.0;
    record(AudioPlayKind::PlayDelayed, clip_.get(), 1.0f, delay);
}

void AudioSource::PlayScheduled(double time) {
    if (!canPlay() || !clip_) return;
    paused_ = false;
    playing_ = true;
    position_ = 0.0;
    delay_ = 0.0;
    // Advance reads values below zero as no schedule, so a negative time starts at once. The
    // logged delay is negative when the time has already passed.
    scheduled_ = time;
    record(AudioPlayKind::PlayScheduled, clip_.get(), 1.0f, static_cast<float>(time - AudioSettings::dspTime()));
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (!clip) {
        Debug::LogError("PlayOneShot was called with a null audio clip.", this);
        return;
    }
    if (!canPlay()) return;
    // Leaves paused_ alone, so a one-shot added to a paused source waits for the pause to lift.
    // The same clip can be in the list several times.
    oneShots_.push_back({Ref<AudioClip>(clip), 0.0});
    record(AudioPlayKind::PlayOneShot, clip, volumeScale, 0.0f);
}

void AudioSource::Stop() {
    playing_ = false;
    paused_ = false;
    position_ = 0.0;
    delay_ = 0.0;
    scheduled_ = -1.0;
    oneShots_.clear();
}

void AudioSource::Pause() {
    if (isPlaying()) paused_ = true;
}

void AudioSource::UnPause() { paused_ = false; }

void AudioSource::Advance(double delta) {
    if (paused_ || delta <= 0.0) return;
    if (AudioListener::pause() && !ignoreListenerPause_) return;
    // Negative pitch moves forward at the same speed as positive. At pitch 0 the position stands
    // still and the clip never ends by itself.
    const double rate = std::fabs(static_cast<double>(pitch_));
    if (playing_) {
        const AudioClip* c = clip_.get();
        if (!c) {
            playing_ = false;
        } else {
            double step = delta;
            if (scheduled_ >= 0.0) {
                // Waiting for the audio clock; the part of this step after the start plays.
                const double late = AudioSettings::dspTime() - scheduled_;
                if (late < 0.0)
                    step = 0.0;
                else {
                    // Only the time since the scheduled start counts: with a start at 10.0, a
                    // clock at 10.005 and a delta of 0.02, the clip moves by 0.005.
                    step = std::min(delta, late);
                    scheduled_ = -1.0;
                }
            } else if (delay_ > 0.0) {
                // A delay of 0.005 in a step of 0.02 is used up and leaves 0.015 to play. Pitch
                // does not shorten the delay.
                const double used = std::min(delay_, step);
                delay_ -= used;
                step -= used;
            }
            position_ += step * rate;
            const double length = static_cast<double>(c->length());
            if (position_ >= length - kEndSlack) {
                if (loop_ && length > 0.0) {
                    position_ = std::fmod(position_, length);
                    // A position just short of the end, such as 0.9999995 of 1 s, passes the slack
                    // test but fmod returns it unchanged; it goes to 0 here so the loop starts
                    // over.
                    if (position_ >= length - kEndSlack) position_ = 0.0;
                } else {
                    playing_ = false;
                    position_ = 0.0;
                }
            }
        }
    }
    // One-shots take the full delta, whatever delay or schedule the clip is waiting on, and share
    // the source's current pitch. Finished ones are only emptied here and erased after the loop,
    // which keeps the iteration valid.
    for (OneShot& s : oneShots_) {
        const AudioClip* c = s.clip.get();
        if (!c) continue;
        s.position += delta * rate;
        if (s.position >= static_cast<double>(c->length()) - kEndSlack) s.clip.reset();
    }
    std::erase_if(oneShots_, [](const OneShot& s) { return !s.clip; });
}

void AudioSource::onEnabled() {
    detail::EnsureAudioHooks();
    detail::audioSources().emplace_back(this);
    // Runs on every enable, not just the first. Since onDisabled calls Stop, the clip then starts
    // from the beginning.
    if (playOnAwake_ && clip_) Play();
}

void AudioSource::onDisabled() {
    // Also drops entries whose source is gone.
    std::erase_if(detail::audioSources(), [this](const Ref<AudioSource>& s) { return !s || s.get() == this; });
    Stop();
}

}  // namespace engine
