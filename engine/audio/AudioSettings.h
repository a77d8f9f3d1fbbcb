#pragma once
// AudioSettings: the audio clock and output settings. Playback time is game time by default
// (scaled by Time.timeScale, so a paused game holds its sounds); setUseScaledTime(false) runs it
// on real frame time as the device's mixer does. Per run.

namespace engine {

enum class AudioSpeakerMode { Raw = 0, Mono = 1, Stereo = 2, Quad = 3, Surround = 4, Mode5point1 = 5, Mode7point1 = 6 };

class AudioSettings {
public:
    // Seconds of audio time since the start of the run.
    static double dspTime();
    static int outputSampleRate();
    static AudioSpeakerMode speakerMode();
    static bool useScaledTime();
    static void setUseScaledTime(bool value);
};

}  // namespace engine
