#pragma once
// The audio log: every sound asked to play, in order, for tests and the demo to read. Per run.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"

namespace engine {

class AudioClip;
class AudioSource;

enum class AudioPlayKind { Play = 0, PlayDelayed = 1, PlayScheduled = 2, PlayOneShot = 3, PlayClipAtPoint = 4 };

struct AudioPlayRecord {
    AudioPlayKind kind = AudioPlayKind::Play;
    int frame = 0;
    float time = 0.0f;  // Time.time when asked
    Ref<AudioClip> clip;
    std::string clipName;
    float clipLength = 0.0f;
    Ref<AudioSource> source;
    std::string sourceName;    // the source's object
    float volume = 1.0f;       // the source's volume times the one-shot's scale
    float volumeScale = 1.0f;  // one-shots
    float pitch = 1.0f;
    Vector3 position;  // the source's world position
    float spatialBlend = 0.0f;
    float delay = 0.0f;  // PlayDelayed, in seconds
    bool loop = false;
    bool mute = false;
};

class AudioLog {
public:
    static const std::vector<AudioPlayRecord>& entries();
    static int count() { return static_cast<int>(entries().size()); }
    // Records of one clip name, in order.
    static std::vector<AudioPlayRecord> ForClip(std::string_view clipName);
    static void Clear();

    static void Record(AudioPlayRecord record);
};

}  // namespace engine
