#pragma once
// A timeline of what a level script did, for tests: the shows and hides of watched objects, the
// enables and disables of watched components, animation clips started, sounds played and
// occlusion portals opened or closed, each with the game time of the frame it happened in.
// The trace steps the loop itself (fixed frames, 0.1 s by default) and looks after each frame;
// an entry sent through `send` is looked at as soon as it returns, at the current time.
//
//     LevelTrace trace;
//     trace.object(door, "door");
//     trace.send(switcher, "Operate");
//     trace.runFor(5.0f);
//     ExpectTimeline(trace, {{0.0f, "show door"}, {2.0f, "hide door"}});
//
// A row of a timeline matches an entry of the same action no earlier than its time and at most
// one frame later, each entry matching one row. An entry called between frames is seen when
// `record` runs (`send` does it); a clip played again while it plays does not rewind, so only
// its first start is seen.

#include <cmath>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/AnimationState.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/physics/Collider.h"
#include "engine/render/OcclusionPortal.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace game::testing {

struct TraceEntry {
    float time = 0.0f;
    std::string action;  // "show door", "disable camera", "play OpenClip", "sound Creak", "open portal"
    float volume = 0.0f;  // of a sound
};

using Timeline = std::vector<std::pair<float, std::string>>;

class LevelTrace {
public:
    explicit LevelTrace(float frame = 0.1f) : frame_(frame) {
        engine::Runtime::setFrameDelta(frame);
        audioSeen_ = engine::AudioLog::entries().size();
        portalSeen_ = engine::OcclusionPortal::log().size();
    }

    float frame() const noexcept { return frame_; }

    // "show <label>" / "hide <label>" as the object's own active flag changes.
    void object(engine::GameObject* go, const std::string& label) {
        engine::Ref<engine::GameObject> ref(go);
        watch([ref] { return ref && ref->activeSelf(); }, "show " + label, "hide " + label);
    }
    // "enable <label>" / "disable <label>".
    void behaviour(engine::Behaviour* b, const std::string& label) {
        engine::Ref<engine::Behaviour> ref(b);
        watch([ref] { return ref && ref->enabled(); }, "enable " + label, "disable " + label);
    }
    void collider(engine::Collider* c, const std::string& label) {
        engine::Ref<engine::Collider> ref(c);
        watch([ref] { return ref && ref->enabled(); }, "enable " + label, "disable " + label);
    }
    // "play <clip name>" whenever the animation starts a state afresh.
    void animation(engine::Animation* a) { animations_.emplace_back(a); }
    // Any state: `onText` when `state` turns true, `offText` when it turns false.
    void watch(std::function<bool()> state, std::string onText, std::string offText) {
        const bool now = state();
        watches_.push_back({std::move(state), std::move(onText), std::move(offText), now});
    }

    // Looks for changes now, at the current game time.
    void record() {
        const float now = engine::Time::time();
        for (Watch& w : watches_) {
            const bool value = w.state();
            if (value != w.last) add(now, value ? w.onText : w.offText);
            w.last = value;
        }
        for (const engine::Ref<engine::Animation>& ref : animations_)
            if (engine::Animation* a = ref.get())
                for (engine::AnimationState* s : a->states())
                    if (s->enabled() && s->time() == 0.0f && s->clip()) {
                        // Looked at twice in one frame, a start is one entry.
                        auto& last = playFrames_[s];
                        if (last == engine::Time::frameCount() + 1) continue;
                        last = engine::Time::frameCount() + 1;
                        add(now, "play " + s->clip()->name());
                    }
        const auto& sounds = engine::AudioLog::entries();
        for (; audioSeen_ < sounds.size(); ++audioSeen_)
            add(sounds[audioSeen_].time, "sound " + sounds[audioSeen_].clipName, sounds[audioSeen_].volume);
        const auto& portals = engine::OcclusionPortal::log();
        for (; portalSeen_ < portals.size(); ++portalSeen_)
            add(portals[portalSeen_].time, (portals[portalSeen_].open ? "open " : "close ") +
                                               portals[portalSeen_].objectName);
    }

    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine::Runtime::step();
            record();
        }
    }
    // Steps until the game time has passed `seconds` more.
    void runFor(float seconds) { step(static_cast<int>(std::ceil(seconds / frame_ - 1e-4f))); }
    void runUntil(float time) {
        while (engine::Time::time() < time - 1e-4f) step();
    }

    // Sends an entry by name, as a message trigger, a sequence or an animation event does.
    void send(engine::GameObject* target, std::string_view entry) {
        target->SendMessage(entry);
        record();
    }

    const std::vector<TraceEntry>& entries() const noexcept { return entries_; }
    std::vector<float> timesOf(const std::string& action) const {
        std::vector<float> out;
        for (const TraceEntry& e : entries_)
            if (e.action == action) out.push_back(e.time);
        return out;
    }
    int count(const std::string& action) const { return static_cast<int>(timesOf(action).size()); }

    // Whether the time lies within a frame after `expected`: a wait ends in the first frame at
    // or after its end, and float clocks summed frame by frame can put that a frame later.
    bool inFrame(float time, float expected) const {
        return time >= expected - 1e-3f && time <= expected + frame_ + 1e-3f;
    }

    std::string dump() const {
        std::ostringstream out;
        for (const TraceEntry& e : entries_) out << "  " << e.time << "  " << e.action << "\n";
        return out.str();
    }

private:
    struct Watch {
        std::function<bool()> state;
        std::string onText;
        std::string offText;
        bool last;
    };
    void add(float time, std::string action, float volume = 0.0f) {
        entries_.push_back({time, std::move(action), volume});
    }

    float frame_;
    std::vector<Watch> watches_;
    std::vector<engine::Ref<engine::Animation>> animations_;
    std::map<const engine::AnimationState*, int> playFrames_;  // frame + 1 of the last start seen
    std::size_t audioSeen_ = 0;
    std::size_t portalSeen_ = 0;
    std::vector<TraceEntry> entries_;
};

// Every row happened, each in its frame; rows are matched to distinct entries.
inline ::testing::AssertionResult MatchesTimeline(const LevelTrace& trace, const Timeline& rows) {
    std::vector<bool> used(trace.entries().size(), false);
    std::string missing;
    for (const auto& [time, action] : rows) {
        bool found = false;
        for (std::size_t i = 0; i < used.size() && !found; ++i) {
            const TraceEntry& e = trace.entries()[i];
            if (!used[i] && e.action == action && trace.inFrame(e.time, time)) used[i] = found = true;
        }
        if (!found) missing += "  " + std::to_string(time) + "  " + action + "\n";
    }
    if (missing.empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "missing from the trace:\n" << missing << "the trace:\n" << trace.dump();
}

#define EXPECT_TIMELINE(trace, ...) EXPECT_TRUE(::game::testing::MatchesTimeline(trace, __VA_ARGS__))

}  // namespace game::testing
