/*
 * Simulates the keyboard around one function-local state: the keyboard showing and a log of opens
 * and closes. Open and setActive change that state, while visible and the two counts are worked
 * out from it on request.
 */
#include "engine/input/TouchScreenKeyboard.h"

#include "engine/runtime/FrameHooks.h"

namespace engine {
namespace {

struct KeyboardState {
    // Weak, so a keyboard that its holders have dropped stops being visible, without a Closed
    // record.
    std::weak_ptr<TouchScreenKeyboard> showing;
    std::vector<TouchScreenKeyboard::Record> log;
};

KeyboardState& state() {
    static KeyboardState s;
    static bool registered = false;
    if (!registered) {
        registered = true;
        // Added once, on first use: the flag is separate from s and so outlives the reset.
        detail::FrameHooks::AddReset([] { s = KeyboardState(); });
    }
    return s;
}

int Count(TouchScreenKeyboard::Record::Kind kind) {
    int n = 0;
    for (const auto& r : state().log) n += r.kind == kind ? 1 : 0;
    return n;
}

}  // namespace

std::shared_ptr<TouchScreenKeyboard> TouchScreenKeyboard::Open(std::string_view text) {
    KeyboardState& s = state();
    // The old keyboard must close while s.showing still points at it; otherwise setActive would
    // return before logging its Closed record.
    if (auto previous = s.showing.lock()) previous->setActive(false);
    auto keyboard = std::make_shared<TouchScreenKeyboard>(text);
    s.showing = keyboard;
    s.log.push_back({Record::Kind::Opened, std::string(text)});
    return keyboard;
}

bool TouchScreenKeyboard::visible() {
    auto showing = state().showing.lock();
    return showing && showing->active_;
}

const std::vector<TouchScreenKeyboard::Record>& TouchScreenKeyboard::Log() { return state().log; }
int TouchScreenKeyboard::OpenCount() { return Count(Record::Kind::Opened); }
int TouchScreenKeyboard::CloseCount() { return Count(Record::Kind::Closed); }

void TouchScreenKeyboard::setActive(bool value) {
    if (value || !active_) return;
    active_ = false;
    KeyboardState& s = state();
    // A keyboard from before a reset closes without entering the new run's log.
    if (s.showing.lock().get() != this) return;
    s.showing.reset();
    s.log.push_back({Record::Kind::Closed, text_});
}

void TouchScreenKeyboard::Finish() {
    done_ = true;
    setActive(false);
}

}  // namespace engine
