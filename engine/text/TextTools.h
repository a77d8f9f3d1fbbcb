#pragma once
// Small byte-wise helpers for texts that programs read and write (names, keys, preset lines,
// save texts). Letter case here is ASCII only; text shown to people goes through TextCase.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class TextTools {
public:
    // Space, tab, line feed, vertical tab, form feed, carriage return.
    static constexpr bool IsBlank(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

    static std::string AsciiLower(std::string_view text);
    static std::string AsciiUpper(std::string_view text);
    static bool EqualsIgnoreAsciiCase(std::string_view a, std::string_view b);

    // Without blanks at either end.
    static std::string_view Trim(std::string_view text);
    // At every separator, empty parts included ("a||b" gives three parts; "" gives one).
    static std::vector<std::string_view> Split(std::string_view text, char separator);
    // At runs of blanks; no empty parts.
    static std::vector<std::string_view> SplitAtBlanks(std::string_view text);
    // At line breaks of any convention: CR LF, LF or a lone CR. A final break ends the last line
    // without adding an empty one.
    static std::vector<std::string_view> SplitLines(std::string_view text);

    static void ReplaceAll(std::string& text, std::string_view from, std::string_view to);
    // Every character of `chars` becomes `with`.
    static void ReplaceChars(std::string& text, std::string_view chars, char with);
};

}  // namespace engine
