/*
 * Translates between key codes, their enumerator names and the names used by the input set-up, all
 * from one constant table. Enumerator names are matched exactly, input names without regard to
 * case. Code-to-name lookups walk the table, while lookups by input name go first through a
 * lower-cased map built from it on first use and fall back to a walk with a wider case comparison.
 * A failed lookup is told to the caller by an empty optional or an empty view, or by a number in
 * ToString; nothing is logged here.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <deque>
#include <string>
#include <unordered_map>

#include "engine/text/StringCompare.h"

namespace engine {
namespace {

// Lower-cases an ASCII name into `buffer`; false when the name holds other characters or is
// longer than the buffer.
template <std::size_t N>
bool AsciiLower(std::string_view text, std::array<char, N>& buffer, std::string_view& out) {
    // Checked before anything is written, since the loop below has no bound of its own on
    // `buffer`. A text of exactly N characters still fits, because no terminating zero is stored.
    if (text.size() > N) return false;
    // Works byte by byte, which is enough because the first byte outside ASCII ends the attempt.
    // The buffer may then be partly filled while `out` is untouched, so a caller may use neither
    // after a false result.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // The cast matters where char is signed: the byte 0xC3 would be -61 there and pass as
        // ASCII, while as unsigned it is 195 and is refused.
        if (static_cast<unsigned char>(c) >= 0x80) return false;
        // Moves a capital by the distance between the two alphabets: 'K' is 75, 75 - 65 + 97 =
        // 107, which is 'k'. Digits, spaces and signs such as '[' (91, just past 'Z' at 90) stay
        // as they are, so "[0]" and "page up" come through unchanged. The locale plays no part,
        // unlike with std::tolower.
        buffer[i] = c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    }
    // The length comes from the text and not from N, so unused room at the end of the buffer is
    // not part of the name. The view points into the caller's buffer and is valid only as long as
    // that buffer lives and is not rewritten.
    out = std::string_view(buffer.data(), text.size());
    return true;
}

// One row of the key table: a code with its two spellings. The left control key, for example, is
// "LeftControl" as an enumerator and "left ctrl" in the input set-up. The views refer to string
// literals, so copies of them stay valid for the whole run.
struct KeyName {
    KeyCode code;
    // The enumerator's spelling, written by ToString and matched case-sensitively by
    // KeyCodeFromName.
    std::string_view name;
    // The spelling used in axis definitions and in key queries by name. An empty one means that
    // the key can't be found by input name.
    std::string_view input;
};

// The single source for all lookups in this file. Mouse and joystick buttons share the code space
// with keyboard keys, so "mouse 0" resolves in the same way as "space". The joystick rows come in
// two forms: "joystick button 3" and, for joysticks 1 to 8, "joystick 2 button 3", each with a
// code constant of its own and buttons 0 to 19. Being constexpr, the table is complete before any
// code runs, so even another file's static initialiser may look up a key. A new row needs a code,
// a name and an input name that no earlier row has, since the first match wins.
constexpr KeyName kKeys[] = {
    {KeyCode::None, "None", ""},
    {KeyCode::Backspace, "Backspace", "backspace"},
    {KeyCode::Tab, "Tab", "tab"},
    {KeyCode::Clear, "Clear", "clear"},
    {KeyCode::Return, "Return", "return"},
    {KeyCode::Pause, "Pause", "pause"},
    {KeyCode::Escape, "Escape", "escape"},
    {KeyCode::Space, "Space", "space"},
    {KeyCode::Exclaim, "Exclaim", "!"},
    {KeyCode::DoubleQuote, "DoubleQuote", "\""},
    {KeyCode::Hash, "Hash", "#"},
    {KeyCode::Dollar, "Dollar", "$"},
    {KeyCode::Ampersand, "Ampersand", "&"},
    {KeyCode::Quote, "Quote", "'"},
    {KeyCode::LeftParen, "LeftParen", "("},
    {KeyCode::RightParen, "RightParen", ")"},
    {KeyCode::Asterisk, "Asterisk", "*"},
    {KeyCode::Plus, "Plus", "+"},
    {KeyCode::Comma, "Comma", ","},
    {KeyCode::Minus, "Minus", "-"},
    {KeyCode::Period, "Period", "."},
    {KeyCode::Slash, "Slash", "/"},
    {KeyCode::Alpha0, "Alpha0", "0"},
    {KeyCode::Alpha1, "Alpha1", "1"},
    {KeyCode::Alpha2, "Alpha2", "2"},
    {KeyCode::Alpha3, "Alpha3", "3"},
    {KeyCode::Alpha4, "Alpha4", "4"},
    {KeyCode::Alpha5, "Alpha5", "5"},
    {KeyCode::Alpha6, "Alpha6", "6"},
    {KeyCode::Alpha7, "Alpha7", "7"},
    {KeyCode::Alpha8, "Alpha8", "8"},
    {KeyCode::Alpha9, "Alpha9", "9"},
    {KeyCode::Colon, "Colon", ":"},
    {KeyCode::Semicolon, "Semicolon", ";"},
    {KeyCode::Less, "Less", "<"},
    {KeyCode::Equals, "Equals", "="},
    {KeyCode::Greater, "Greater", ">"},
    {KeyCode::Question, "Question", "?"},
    {KeyCode::At, "At", "@"},
    {KeyCode::LeftBracket, "LeftBracket", "["},
    {KeyCode::Backslash, "Backslash", "\\"},
    {KeyCode::RightBracket, "RightBracket", "]"},
    {KeyCode::Caret, "Caret", "^"},
    {KeyCode::Underscore, "Underscore", "_"},
    {KeyCode::BackQuote, "BackQuote", "`"},
    {KeyCode::A, "A", "a"},
    {KeyCode::B, "B", "b"},
    {KeyCode::C, "C", "c"},
    {KeyCode::D, "D", "d"},
    {KeyCode::E, "E", "e"},
    {KeyCode::F, "F", "f"},
    {KeyCode::G, "G", "g"},
    {KeyCode::H, "H", "h"},
    {KeyCode::I, "I", "i"},
    {KeyCode::J, "J", "j"},
    {KeyCode::K, "K", "k"},
    {KeyCode::L, "L", "l"},
    {KeyCode::M, "M", "m"},
    {KeyCode::N, "N", "n"},
    {KeyCode::O, "O", "o"},
    {KeyCode::P, "P", "p"},
    {KeyCode::Q, "Q", "q"},
    {KeyCode::R, "R", "r"},
    {KeyCode::S, "S", "s"},
    {KeyCode::T, "T", "t"},
    {KeyCode::U, "U", "u"},
    {KeyCode::V, "V", "v"},
    {KeyCode::W, "W", "w"},
    {KeyCode::X, "X", "x"},
    {KeyCode::Y, "Y", "y"},
    {KeyCode::Z, "Z", "z"},
    {KeyCode::Delete, "Delete", "delete"},
    {KeyCode::Keypad0, "Keypad0", "[0]"},
    {KeyCode::Keypad1, "Keypad1", "[1]"},
    {KeyCode::Keypad2, "Keypad2", "[2]"},
    {KeyCode::Keypad3, "Keypad3", "[3]"},
    {KeyCode::Keypad4, "Keypad4", "[4]"},
    {KeyCode::Keypad5, "Keypad5", "[5]"},
    {KeyCode::Keypad6, "Keypad6", "[6]"},
    {KeyCode::Keypad7, "Keypad7", "[7]"},
    {KeyCode::Keypad8, "Keypad8", "[8]"},
    {KeyCode::Keypad9, "Keypad9", "[9]"},
    {KeyCode::KeypadPeriod, "KeypadPeriod", "[.]"},
    {KeyCode::KeypadDivide, "KeypadDivide", "[/]"},
    {KeyCode::KeypadMultiply, "KeypadMultiply", "[*]"},
    {KeyCode::KeypadMinus, "KeypadMinus", "[-]"},
    {KeyCode::KeypadPlus, "KeypadPlus", "[+]"},
    {KeyCode::KeypadEnter, "KeypadEnter", "enter"},
    {KeyCode::KeypadEquals, "KeypadEquals", "equals"},
    {KeyCode::UpArrow, "UpArrow", "up"},
    {KeyCode::DownArrow, "DownArrow", "down"},
    {KeyCode::RightArrow, "RightArrow", "right"},
    {KeyCode::LeftArrow, "LeftArrow", "left"},
    {KeyCode::Insert, "Insert", "insert"},
    {KeyCode::Home, "Home", "home"},
    {KeyCode::End, "End", "end"},
    {KeyCode::PageUp, "PageUp", "page up"},
    {KeyCode::PageDown, "PageDown", "page down"},
    {KeyCode::F1, "F1", "f1"},
    {KeyCode::F2, "F2", "f2"},
    {KeyCode::F3, "F3", "f3"},
    {KeyCode::F4, "F4", "f4"},
    {KeyCode::F5, "F5", "f5"},
    {KeyCode::F6, "F6", "f6"},
    {KeyCode::F7, "F7", "f7"},
    {KeyCode::F8, "F8", "f8"},
    {KeyCode::F9, "F9", "f9"},
    {KeyCode::F10, "F10", "f10"},
    {KeyCode::F11, "F11", "f11"},
    {KeyCode::F12, "F12", "f12"},
    {KeyCode::F13, "F13", "f13"},
    {KeyCode::F14, "F14", "f14"},
    {KeyCode::F15, "F15", "f15"},
    {KeyCode::Numlock, "Numlock", "numlock"},
    {KeyCode::CapsLock, "CapsLock", "caps lock"},
    {KeyCode::ScrollLock, "ScrollLock", "scroll lock"},
    {KeyCode::RightShift, "RightShift", "right shift"},
    {KeyCode::LeftShift, "LeftShift", "left shift"},
    {KeyCode::RightControl, "RightControl", "right ctrl"},
    {KeyCode::LeftControl, "LeftControl", "left ctrl"},
    {KeyCode::RightAlt, "RightAlt", "right alt"},
    {KeyCode::LeftAlt, "LeftAlt", "left alt"},
    {KeyCode::RightCommand, "RightCommand", "right cmd"},
    {KeyCode::LeftCommand, "LeftCommand", "left cmd"},
    {KeyCode::LeftWindows, "LeftWindows", "left super"},
    {KeyCode::RightWindows, "RightWindows", "right super"},
    {KeyCode::AltGr, "AltGr", "alt gr"},
    {KeyCode::Help, "Help", "help"},
    {KeyCode::Print, "Print", "print screen"},
    {KeyCode::SysReq, "SysReq", "sys req"},
    {KeyCode::Break, "Break", "break"},
    {KeyCode::Menu, "Menu", "menu"},
    {KeyCode::Mouse0, "Mouse0", "mouse 0"},
    {KeyCode::Mouse1, "Mouse1", "mouse 1"},
    {KeyCode::Mouse2, "Mouse2", "mouse 2"},
    {KeyCode::Mouse3, "Mouse3", "mouse 3"},
    {KeyCode::Mouse4, "Mouse4", "mouse 4"},
    {KeyCode::Mouse5, "Mouse5", "mouse 5"},
    {KeyCode::Mouse6, "Mouse6", "mouse 6"},
    {KeyCode::JoystickButton0, "JoystickButton0", "joystick button 0"},
    {KeyCode::JoystickButton1, "JoystickButton1", "joystick button 1"},
    {KeyCode::JoystickButton2, "JoystickButton2", "joystick button 2"},
    {KeyCode::JoystickButton3, "JoystickButton3", "joystick button 3"},
    {KeyCode::JoystickButton4, "JoystickButton4", "joystick button 4"},
    {KeyCode::JoystickButton5, "JoystickButton5", "joystick button 5"},
    {KeyCode::JoystickButton6, "JoystickButton6", "joystick button 6"},
    {KeyCode::JoystickButton7, "JoystickButton7", "joystick button 7"},
    {KeyCode::JoystickButton8, "JoystickButton8", "joystick button 8"},
    {KeyCode::JoystickButton9, "JoystickButton9", "joystick button 9"},
    {KeyCode::JoystickButton10, "JoystickButton10", "joystick button 10"},
    {KeyCode::JoystickButton11, "JoystickButton11", "joystick button 11"},
    {KeyCode::JoystickButton12, "JoystickButton12", "joystick button 12"},
    {KeyCode::JoystickButton13, "JoystickButton13", "joystick button 13"},
    {KeyCode::JoystickButton14, "JoystickButton14", "joystick button 14"},
    {KeyCode::JoystickButton15, "JoystickButton15", "joystick button 15"},
    {KeyCode::JoystickButton16, "JoystickButton16", "joystick button 16"},
    {KeyCode::JoystickButton17, "JoystickButton17", "joystick button 17"},
    {KeyCode::JoystickButton18, "JoystickButton18", "joystick button 18"},
    {KeyCode::JoystickButton19, "JoystickButton19", "joystick button 19"},
    {KeyCode::Joystick1Button0, "Joystick1Button0", "joystick 1 button 0"},
    {KeyCode::Joystick1Button1, "Joystick1Button1", "joystick 1 button 1"},
    {KeyCode::Joystick1Button2, "Joystick1Button2", "joystick 1 button 2"},
    {KeyCode::Joystick1Button3, "Joystick1Button3", "joystick 1 button 3"},
    {KeyCode::Joystick1Button4, "Joystick1Button4", "joystick 1 button 4"},
    {KeyCode::Joystick1Button5, "Joystick1Button5", "joystick 1 button 5"},
    {KeyCode::Joystick1Button6, "Joystick1Button6", "joystick 1 button 6"},
    {KeyCode::Joystick1Button7, "Joystick1Button7", "joystick 1 button 7"},
    {KeyCode::Joystick1Button8, "Joystick1Button8", "joystick 1 button 8"},
    {KeyCode::Joystick1Button9, "Joystick1Button9", "joystick 1 button 9"},
    {KeyCode::Joystick1Button10, "Joystick1Button10", "joystick 1 button 10"},
    {KeyCode::Joystick1Button11, "Joystick1Button11", "joystick 1 button 11"},
    {KeyCode::Joystick1Button12, "Joystick1Button12", "joystick 1 button 12"},
    {KeyCode::Joystick1Button13, "Joystick1Button13", "joystick 1 button 13"},
    {KeyCode::Joystick1Button14, "Joystick1Button14", "joystick 1 button 14"},
    {KeyCode::Joystick1Button15, "Joystick1Button15", "joystick 1 button 15"},
    {KeyCode::Joystick1Button16, "Joystick1Button16", "joystick 1 button 16"},
    {KeyCode::Joystick1Button17, "Joystick1Button17", "joystick 1 button 17"},
    {KeyCode::Joystick1Button18, "Joystick1Button18", "joystick 1 button 18"},
    {KeyCode::Joystick1Button19, "Joystick1Button19", "joystick 1 button 19"},
    {KeyCode::Joystick2Button0, "Joystick2Button0", "joystick 2 button 0"},
    {KeyCode::Joystick2Button1, "Joystick2Button1", "joystick 2 button 1"},
    {KeyCode::Joystick2Button2, "Joystick2Button2", "joystick 2 button 2"},
    {KeyCode::Joystick2Button3, "Joystick2Button3", "joystick 2 button 3"},
    {KeyCode::Joystick2Button4, "Joystick2Button4", "joystick 2 button 4"},
    {KeyCode::Joystick2Button5, "Joystick2Button5", "joystick 2 button 5"},
    {KeyCode::Joystick2Button6, "Joystick2Button6", "joystick 2 button 6"},
    {KeyCode::Joystick2Button7, "Joystick2Button7", "joystick 2 button 7"},
    {KeyCode::Joystick2Button8, "Joystick2Button8", "joystick 2 button 8"},
    {KeyCode::Joystick2Button9, "Joystick2Button9", "joystick 2 button 9"},
    {KeyCode::Joystick2Button10, "Joystick2Button10", "joystick 2 button 10"},
    {KeyCode::Joystick2Button11, "Joystick2Button11", "joystick 2 button 11"},
    {KeyCode::Joystick2Button12, "Joystick2Button12", "joystick 2 button 12"},
    {KeyCode::Joystick2Button13, "Joystick2Button13", "joystick 2 button 13"},
    {KeyCode::Joystick2Button14, "Joystick2Button14", "joystick 2 button 14"},
    {KeyCode::Joystick2Button15, "Joystick2Button15", "joystick 2 button 15"},
    {KeyCode::Joystick2Button16, "Joystick2Button16", "joystick 2 button 16"},
    {KeyCode::Joystick2Button17, "Joystick2Button17", "joystick 2 button 17"},
    {KeyCode::Joystick2Button18, "Joystick2Button18", "joystick 2 button 18"},
    {KeyCode::Joystick2Button19, "Joystick2Button19", "joystick 2 button 19"},
    {KeyCode::Joystick3Button0, "Joystick3Button0", "joystick 3 button 0"},
    {KeyCode::Joystick3Button1, "Joystick3Button1", "joystick 3 button 1"},
    {KeyCode::Joystick3Button2, "Joystick3Button2", "joystick 3 button 2"},
    {KeyCode::Joystick3Button3, "Joystick3Button3", "joystick 3 button 3"},
    {KeyCode::Joystick3Button4, "Joystick3Button4", "joystick 3 button 4"},
    {KeyCode::Joystick3Button5, "Joystick3Button5", "joystick 3 button 5"},
    {KeyCode::Joystick3Button6, "Joystick3Button6", "joystick 3 button 6"},
    {KeyCode::Joystick3Button7, "Joystick3Button7", "joystick 3 button 7"},
    {KeyCode::Joystick3Button8, "Joystick3Button8", "joystick 3 button 8"},
    {KeyCode::Joystick3Button9, "Joystick3Button9", "joystick 3 button 9"},
    {KeyCode::Joystick3Button10, "Joystick3Button10", "joystick 3 button 10"},
    {KeyCode::Joystick3Button11, "Joystick3Button11", "joystick 3 button 11"},
    {KeyCode::Joystick3Button12, "Joystick3Button12", "joystick 3 button 12"},
    {KeyCode::Joystick3Button13, "Joystick3Button13", "joystick 3 button 13"},
    {KeyCode::Joystick3Button14, "Joystick3Button14", "joystick 3 button 14"},
    {KeyCode::Joystick3Button15, "Joystick3Button15", "joystick 3 button 15"},
    {KeyCode::Joystick3Button16, "Joystick3Button16", "joystick 3 button 16"},
    {KeyCode::Joystick3Button17, "Joystick3Button17", "joystick 3 button 17"},
    {KeyCode::Joystick3Button18, "Joystick3Button18", "joystick 3 button 18"},
    {KeyCode::Joystick3Button19, "Joystick3Button19", "joystick 3 button 19"},
    {KeyCode::Joystick4Button0, "Joystick4Button0", "joystick 4 button 0"},
    {KeyCode::Joystick4Button1, "Joystick4Button1", "joystick 4 button 1"},
    {KeyCode::Joystick4Button2, "Joystick4Button2", "joystick 4 button 2"},
    {KeyCode::Joystick4Button3, "Joystick4Button3", "joystick 4 button 3"},
    {KeyCode::Joystick4Button4, "Joystick4Button4", "joystick 4 button 4"},
    {KeyCode::Joystick4Button5, "Joystick4Button5", "joystick 4 button 5"},
    {KeyCode::Joystick4Button6, "Joystick4Button6", "joystick 4 button 6"},
    {KeyCode::Joystick4Button7, "Joystick4Button7", "joystick 4 button 7"},
    {KeyCode::Joystick4Button8, "Joystick4Button8", "joystick 4 button 8"},
    {KeyCode::Joystick4Button9, "Joystick4Button9", "joystick 4 button 9"},
    {KeyCode::Joystick4Button10, "Joystick4Button10", "joystick 4 button 10"},
    {KeyCode::Joystick4Button11, "Joystick4Button11", "joystick 4 button 11"},
    {KeyCode::Joystick4Button12, "Joystick4Button12", "joystick 4 button 12"},
    {KeyCode::Joystick4Button13, "Joystick4Button13", "joystick 4 button 13"},
    {KeyCode::Joystick4Button14, "Joystick4Button14", "joystick 4 button 14"},
    {KeyCode::Joystick4Button15, "Joystick4Button15", "joystick 4 button 15"},
    {KeyCode::Joystick4Button16, "Joystick4Button16", "joystick 4 button 16"},
    {KeyCode::Joystick4Button17, "Joystick4Button17", "joystick 4 button 17"},
    {KeyCode::Joystick4Button18, "Joystick4Button18", "joystick 4 button 18"},
    {KeyCode::Joystick4Button19, "Joystick4Button19", "joystick 4 button 19"},
    {KeyCode::Joystick5Button0, "Joystick5Button0", "joystick 5 button 0"},
    {KeyCode::Joystick5Button1, "Joystick5Button1", "joystick 5 button 1"},
    {KeyCode::Joystick5Button2, "Joystick5Button2", "joystick 5 button 2"},
    {KeyCode::Joystick5Button3, "Joystick5Button3", "joystick 5 button 3"},
    {KeyCode::Joystick5Button4, "Joystick5Button4", "joystick 5 button 4"},
    {KeyCode::Joystick5Button5, "Joystick5Button5", "joystick 5 button 5"},
    {KeyCode::Joystick5Button6, "Joystick5Button6", "joystick 5 button 6"},
    {KeyCode::Joystick5Button7, "Joystick5Button7", "joystick 5 button 7"},
    {KeyCode::Joystick5Button8, "Joystick5Button8", "joystick 5 button 8"},
    {KeyCode::Joystick5Button9, "Joystick5Button9", "joystick 5 button 9"},
    {KeyCode::Joystick5Button10, "Joystick5Button10", "joystick 5 button 10"},
    {KeyCode::Joystick5Button11, "Joystick5Button11", "joystick 5 button 11"},
    {KeyCode::Joystick5Button12, "Joystick5Button12", "joystick 5 button 12"},
    {KeyCode::Joystick5Button13, "Joystick5Button13", "joystick 5 button 13"},
    {KeyCode::Joystick5Button14, "Joystick5Button14", "joystick 5 button 14"},
    {KeyCode::Joystick5Button15, "Joystick5Button15", "joystick 5 button 15"},
    {KeyCode::Joystick5Button16, "Joystick5Button16", "joystick 5 button 16"},
    {KeyCode::Joystick5Button17, "Joystick5Button17", "joystick 5 button 17"},
    {KeyCode::Joystick5Button18, "Joystick5Button18", "joystick 5 button 18"},
    {KeyCode::Joystick5Button19, "Joystick5Button19", "joystick 5 button 19"},
    {KeyCode::Joystick6Button0, "Joystick6Button0", "joystick 6 button 0"},
    {KeyCode::Joystick6Button1, "Joystick6Button1", "joystick 6 button 1"},
    {KeyCode::Joystick6Button2, "Joystick6Button2", "joystick 6 button 2"},
    {KeyCode::Joystick6Button3, "Joystick6Button3", "joystick 6 button 3"},
    {KeyCode::Joystick6Button4, "Joystick6Button4", "joystick 6 button 4"},
    {KeyCode::Joystick6Button5, "Joystick6Button5", "joystick 6 button 5"},
    {KeyCode::Joystick6Button6, "Joystick6Button6", "joystick 6 button 6"},
    {KeyCode::Joystick6Button7, "Joystick6Button7", "joystick 6 button 7"},
    {KeyCode::Joystick6Button8, "Joystick6Button8", "joystick 6 button 8"},
    {KeyCode::Joystick6Button9, "Joystick6Button9", "joystick 6 button 9"},
    {KeyCode::Joystick6Button10, "Joystick6Button10", "joystick 6 button 10"},
    {KeyCode::Joystick6Button11, "Joystick6Button11", "joystick 6 button 11"},
    {KeyCode::Joystick6Button12, "Joystick6Button12", "joystick 6 button 12"},
    {KeyCode::Joystick6Button13, "Joystick6Button13", "joystick 6 button 13"},
    {KeyCode::Joystick6Button14, "Joystick6Button14", "joystick 6 button 14"},
    {KeyCode::Joystick6Button15, "Joystick6Button15", "joystick 6 button 15"},
    {KeyCode::Joystick6Button16, "Joystick6Button16", "joystick 6 button 16"},
    {KeyCode::Joystick6Button17, "Joystick6Button17", "joystick 6 button 17"},
    {KeyCode::Joystick6Button18, "Joystick6Button18", "joystick 6 button 18"},
    {KeyCode::Joystick6Button19, "Joystick6Button19", "joystick 6 button 19"},
    {KeyCode::Joystick7Button0, "Joystick7Button0", "joystick 7 button 0"},
    {KeyCode::Joystick7Button1, "Joystick7Button1", "joystick 7 button 1"},
    {KeyCode::Joystick7Button2, "Joystick7Button2", "joystick 7 button 2"},
    {KeyCode::Joystick7Button3, "Joystick7Button3", "joystick 7 button 3"},
    {KeyCode::Joystick7Button4, "Joystick7Button4", "joystick 7 button 4"},
    {KeyCode::Joystick7Button5, "Joystick7Button5", "joystick 7 button 5"},
    {KeyCode::Joystick7Button6, "Joystick7Button6", "joystick 7 button 6"},
    {KeyCode::Joystick7Button7, "Joystick7Button7", "joystick 7 button 7"},
    {KeyCode::Joystick7Button8, "Joystick7Button8", "joystick 7 button 8"},
    {KeyCode::Joystick7Button9, "Joystick7Button9", "joystick 7 button 9"},
    {KeyCode::Joystick7Button10, "Joystick7Button10", "joystick 7 button 10"},
    {KeyCode::Joystick7Button11, "Joystick7Button11", "joystick 7 button 11"},
    {KeyCode::Joystick7Button12, "Joystick7Button12", "joystick 7 button 12"},
    {KeyCode::Joystick7Button13, "Joystick7Button13", "joystick 7 button 13"},
    {KeyCode::Joystick7Button14, "Joystick7Button14", "joystick 7 button 14"},
    {KeyCode::Joystick7Button15, "Joystick7Button15", "joystick 7 button 15"},
    {KeyCode::Joystick7Button16, "Joystick7Button16", "joystick 7 button 16"},
    {KeyCode::Joystick7Button17, "Joystick7Button17", "joystick 7 button 17"},
    {KeyCode::Joystick7Button18, "Joystick7Button18", "joystick 7 button 18"},
    {KeyCode::Joystick7Button19, "Joystick7Button19", "joystick 7 button 19"},
    {KeyCode::Joystick8Button0, "Joystick8Button0", "joystick 8 button 0"},
    {KeyCode::Joystick8Button1, "Joystick8Button1", "joystick 8 button 1"},
    {KeyCode::Joystick8Button2, "Joystick8Button2", "joystick 8 button 2"},
    {KeyCode::Joystick8Button3, "Joystick8Button3", "joystick 8 button 3"},
    {KeyCode::Joystick8Button4, "Joystick8Button4", "joystick 8 button 4"},
    {KeyCode::Joystick8Button5, "Joystick8Button5", "joystick 8 button 5"},
    {KeyCode::Joystick8Button6, "Joystick8Button6", "joystick 8 button 6"},
    {KeyCode::Joystick8Button7, "Joystick8Button7", "joystick 8 button 7"},
    {KeyCode::Joystick8Button8, "Joystick8Button8", "joystick 8 button 8"},
    {KeyCode::Joystick8Button9, "Joystick8Button9", "joystick 8 button 9"},
    {KeyCode::Joystick8Button10, "Joystick8Button10", "joystick 8 button 10"},
    {KeyCode::Joystick8Button11, "Joystick8Button11", "joystick 8 button 11"},
    {KeyCode::Joystick8Button12, "Joystick8Button12", "joystick 8 button 12"},
    {KeyCode::Joystick8Button13, "Joystick8Button13", "joystick 8 button 13"},
    {KeyCode::Joystick8Button14, "Joystick8Button14", "joystick 8 button 14"},
    {KeyCode::Joystick8Button15, "Joystick8Button15", "joystick 8 button 15"},
    {KeyCode::Joystick8Button16, "Joystick8Button16", "joystick 8 button 16"},
    {KeyCode::Joystick8Button17, "Joystick8Button17", "joystick 8 button 17"},
    {KeyCode::Joystick8Button18, "Joystick8Button18", "joystick 8 button 18"},
    {KeyCode::Joystick8Button19, "Joystick8Button19", "joystick 8 button 19"},
};

// Returns the first row with this code, or null if there is none. The pointer leads into the
// constant table, so it never dangles and needs no owner. The walk is linear, and a code without a
// row costs a full pass.
const KeyName* Find(KeyCode key) {
    for (const KeyName& k : kKeys)
        if (k.code == key) return &k;
    return nullptr;
}

}  // namespace

// Gives the enumerator's name and not the input name: Alpha1 becomes "Alpha1", not "1". For a
// listed key KeyCodeFromName turns the text back into the same code. The number printed for an
// unlisted value is not read back by it.
std::string ToString(KeyCode key) {
    // The row holds only a view, so the text is copied into a string that the caller owns.
    if (const KeyName* k = Find(key)) return std::string(k->name);
    // Values outside the list print as their number, as the engine's enum text does.
    return std::to_string(static_cast<int>(key));
}

// The match is exact, so "Space" is found while "space" is not; the latter is an input name and
// belongs to KeyCodeFromInputName. "None" is a valid name and gives an optional that holds
// KeyCode::None, so a caller has to test whether the optional has a value instead of comparing the
// code with None.
std::optional<KeyCode> KeyCodeFromName(std::string_view name) {
    // This name and the next have no row in kKeys, so without these two tests the scan would not
    // find them. They work in this direction only: ToString finds its text by code, and prints
    // whatever row carries that code, or the number.
    if (name == "RightApple") return KeyCode::RightApple;
    if (name == "LeftApple") return KeyCode::LeftApple;
    // Compares whole names, so "F1" does not stop at the row of "F" and "F10" is not taken for
    // "F1".
    for (const KeyName& k : kKeys)
        if (k.name == name) return k.code;
    // Also the result for an empty name, as no row has an empty enumerator name.
    return std::nullopt;
}

// The counterpart of KeyCodeFromInputName: for a row with an input name, passing the result there
// gives the same key again, because no two rows share an input name. The view refers to a literal
// in the table and may be kept without copying.
std::string_view KeyInputName(KeyCode key) {
    const KeyName* k = Find(key);
    // An empty view stands both for a code without a row and for a row without an input name. A
    // caller that must tell the two apart can't do so from this result.
    return k ? k->input : std::string_view();
}

// Finds a key by the spelling of the input set-up, in any mixture of cases. "Left Ctrl" is lowered
// to "left ctrl", found in the map and returned as LeftControl, without a walk through the table
// and without allocating a string. Spaces count: they are neither trimmed nor merged, so
// "leftctrl" is not found.
std::optional<KeyCode> KeyCodeFromInputName(std::string_view name) {
    // Refused at once, so that an empty name can't select a row whose input name is empty as well.
    if (name.empty()) return std::nullopt;
    // Scripts ask for keys by name as often as every frame. The table's names are short and
    // ASCII: such a name is looked up lower-cased in a map, anything else keeps the full scan
    // (Unicode case rules let a few other letters match ASCII ones).
    constexpr std::size_t kLongest = 32;
    // Built by the first call that gets here and only read afterwards. The language lets one
    // thread run the initialiser while others wait for it, so concurrent first calls are fine. The
    // keys are views, which allows a lookup straight from a character buffer; the price is that
    // their text has to live elsewhere for as long as the map does.
    static const std::unordered_map<std::string_view, KeyCode> byLowerName = [] {
        // A vector would not do here: when it grows it moves its strings, and a short string
        // commonly keeps its characters inside the object, so views taken earlier would dangle. A
        // deque leaves its elements where they are when one is added at the end. It is static so
        // that it outlives the lambda, and since its construction finishes before that of the map,
        // it is also destroyed after it.
        static std::deque<std::string> lowered;  // keeps its strings in place for the views
        std::unordered_map<std::string_view, KeyCode> map;
        // Goes in table order, which is what makes the map agree with the scan on which row wins.
        for (const KeyName& k : kKeys) {
            // An empty key would be of no use, as empty names are turned away before the map is
            // asked.
            if (k.input.empty()) continue;
            // Scratch space for one row. `lower` points into it, so the text has to be copied into
            // the deque before the next round.
            std::array<char, kLongest> buffer{};
            std::string_view lower;
            // The longest input names now in the table, such as "joystick 1 button 10", have 20
            // characters and all are ASCII, so every one with text passes. A longer or non-ASCII
            // name added later would still work, only more slowly.
            if (!AsciiLower(k.input, buffer, lower)) continue;  // such a name is found by the scan
            lowered.emplace_back(lower);
            // The key must view the string in the deque and not `lower`, whose buffer ends with
            // this round. emplace leaves an existing entry alone, so for a repeated name the later
            // string would merely stay unused in the deque.
            map.emplace(lowered.back(), k.code);  // the first entry wins, as in the scan
        }
        return map;
    }();
    // A buffer on the stack keeps the frequent lookups free of heap allocation. It must stay alive
    // until the search below is over, because `lower` only points into it.
    std::array<char, kLongest> buffer{};
    std::string_view lower;
    // `lower` has a meaning only when this succeeds. A name over 32 characters or with a byte of
    // 0x80 or above skips the map.
    if (AsciiLower(name, buffer, lower)) {
        // Views are hashed and compared by their characters, so a view into the local buffer
        // matches a key whose text lies in the deque.
        const auto it = byLowerName.find(lower);
        // A miss does not end the search: the scan below still has its say, so the map can only
        // speed up an answer and never turn a name down. An unknown name therefore costs a pass
        // through the whole table on each call.
        if (it != byLowerName.end()) return it->second;
    }
    // Compares the name as it was given, not the lowered copy, which may not have been made. This
    // is the path for names that AsciiLower refuses and for any row that was left out of the map.
    // Rows are tried in table order, as they were when the map was filled.
    for (const KeyName& k : kKeys)
        if (!k.input.empty() && StringCompare::EqualsOrdinalIgnoreCase(k.input, name)) return k.code;
    // The name belongs to no key. The caller decides how to report that.
    return std::nullopt;
}

}  // namespace engine
