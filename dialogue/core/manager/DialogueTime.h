#pragma once
// The dialogue engine's clock. Subtitles, response timers, alerts and sequencer commands measure
// time through it, so dialogue can run on real time while the game is paused, on game time, or on
// a clock the game sets by hand, and can be paused on its own.

namespace dialogue {

enum class TimeMode : int { Realtime = 0, Gameplay = 1, Custom = 2 };

class DialogueTime {
public:
    static TimeMode Mode();
    static void setMode(TimeMode mode);  // keeps the pause flag and the paused spans

    // Gameplay: the engine's scaled time. Custom: the time last set. Realtime (and any other
    // mode): real time since start-up, standing still while paused, minus every paused span.
    static float Time();
    // Sets the custom time whatever the mode.
    static void setTime(float seconds);

    // Gameplay: the engine's time scale is (approximately) zero. Otherwise the pause flag.
    static bool IsPaused();
    // Gameplay: the time scale becomes 0 or 1. Realtime: pausing and resuming keep paused spans
    // out of Time. In every mode the flag takes the value.
    static void setIsPaused(bool paused);

    // A wait for coroutines (co_await DialogueTime::WaitForSeconds(2)) that ends once Time has
    // advanced by `seconds` from its first step; 0 or less ends on the first step. In Custom mode
    // it ends only when the game advances Time; in Realtime mode paused spans do not count.
    class WaitForSeconds {
    public:
        explicit WaitForSeconds(float seconds) : seconds_(seconds) {}
        // One step: true while the wait goes on. The first step records the start.
        bool MoveNext() const;
        // The engine's coroutines step a wait object through this.
        bool keepWaiting() const { return MoveNext(); }

    private:
        float seconds_;
        mutable float start_ = 0.0f;
        mutable bool started_ = false;
    };

    // Realtime, not paused, no paused spans, custom time 0; part of the stand-in's reset.
    static void Reset();
};

}  // namespace dialogue
