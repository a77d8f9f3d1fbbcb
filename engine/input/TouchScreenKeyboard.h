#pragma once
// The phone's on-screen keyboard: Open shows one with a text, setting `active` false closes it.
// The system shows one keyboard at a time, so opening another closes the one showing. No phone
// here: opens and closes are kept in a log that tests read, and tests play the person typing
// with setText and Finish. Runtime::reset empties the log and forgets the keyboard showing.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TouchScreenKeyboard {
public:
    struct Record {
        enum class Kind { Opened, Closed };
        Kind kind = Kind::Opened;
        std::string text;  // the keyboard's text at that moment
    };

    // Shows a keyboard with the text (closing the one showing, if any).
    static std::shared_ptr<TouchScreenKeyboard> Open(std::string_view text);
    // A keyboard is showing.
    static bool visible();
    static const std::vector<Record>& Log();
    static int OpenCount();
    static int CloseCount();

    const std::string& text() const noexcept { return text_; }
    void setText(std::string_view value) { text_ = value; }
    // The person pressed the keyboard's done key.
    bool done() const noexcept { return done_; }
    bool active() const noexcept { return active_; }
    // False closes the keyboard (once); true on a closed keyboard does nothing.
    void setActive(bool value);
    // Plays the done key: done, and the keyboard closes.
    void Finish();

    explicit TouchScreenKeyboard(std::string_view text) : text_(text) {}

private:
    std::string text_;
    bool done_ = false;
    bool active_ = true;
};

}  // namespace engine
