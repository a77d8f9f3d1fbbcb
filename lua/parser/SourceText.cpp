/*
 * Widens a script to 16-bit characters and translates positions in it into lines and columns. Both
 * constructors fill the text first and then index its line starts once. Location lookups search
 * that index, and error messages combine a lookup with a clamped cut of the text.
 */
#include "lua/parser/SourceText.h"

#include <algorithm>

#include "lua/values/LuaString.h"

namespace lua {

namespace {

// Scripts are nearly always plain ASCII, which widens byte for byte without decoding.
std::u16string widen(std::string_view utf8) {
    for (char c : utf8)
        if (static_cast<unsigned char>(c) >= 0x80) return Utf8ToUtf16(utf8);
    return std::u16string(utf8.begin(), utf8.end());
}

}  // namespace

SourceText::SourceText(std::string_view utf8) : text_(widen(utf8)) { FindLines(); }
SourceText::SourceText(std::u16string text) : text_(std::move(text)) { FindLines(); }

void SourceText::FindLines() {
    lineStarts_.reserve(text_.size() / 32 + 2);
    lineStarts_.push_back(0);
    for (std::size_t i = 0; i < text_.size(); ++i)
        if (text_[i] == u'\n') lineStarts_.push_back(static_cast<int>(i + 1));
    // The text's length closes the list as an end mark, not as a line: "a\nb" gives 0, 2, 3 and an
    // empty text gives 0, 0.
    lineStarts_.push_back(static_cast<int>(text_.size()));
}

std::u16string SourceText::GetSubSection(int position, int length) const {
    position = std::clamp(position, 0, Length());
    // Needs the position already clamped, which keeps the upper bound from going negative; a
    // position past the end yields an empty string.
    length = std::clamp(length, 0, Length() - position);
    return text_.substr(static_cast<std::size_t>(position), static_cast<std::size_t>(length));
}

std::string SourceText::Substring(int position, int length) const {
    return Utf16ToUtf8(GetSubSection(position, length));
}

std::pair<int, int> SourceText::GetLocation(int position) const {
    position = std::clamp(position, 0, Length());
    // The last line feed before the position ends the line before the position's line.
    auto it = std::upper_bound(lineStarts_.begin(), lineStarts_.end() - 1, position);
    int lineIndex = static_cast<int>(it - lineStarts_.begin()) - 1;
    int lineStart = lineStarts_[static_cast<std::size_t>(lineIndex)];
    int column = 1;
    for (int i = lineStart; i < position; ++i) column += text_[static_cast<std::size_t>(i)] == u'\t' ? 4 : 1;
    return {lineIndex + 1, column};
}

std::string SourceText::FormErrorMessage(int position, std::string_view message) const {
    auto [line, column] = GetLocation(position);
    // At the end of the text or outside it the quotes stay empty, while the location is that of
    // the nearest valid position.
    std::string at = position >= 0 && position < Length() ? Substring(position, 1) : std::string();
    if (at == "\n")
        at = "\\n";
    else if (at == "\r")
        at = "\\r";
    else if (at == "\t")
        at = "\\t";
    std::string out = "Line " + std::to_string(line) + ", column " + std::to_string(column) + ", at '" + at + "': ";
    out.append(message);
    return out;
}

}  // namespace lua
