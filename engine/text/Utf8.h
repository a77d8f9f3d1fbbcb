#pragma once
// UTF-8 helpers of the text area: code points in and out, and lengths in UTF-16 code units
// (the unit the class library counts widths and positions in).

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

// The code point at `at`, advancing `at` past it. A malformed byte reads as U+FFFD and is skipped alone.
char32_t DecodeUtf8(std::string_view text, std::size_t& at);
void AppendUtf8(std::string& out, char32_t codePoint);
// Code units the text takes in UTF-16.
std::size_t Utf16Length(std::string_view text);
// Between UTF-8 and UTF-16; a malformed byte or a lone surrogate becomes U+FFFD.
std::u16string Utf8ToUtf16(std::string_view text);
std::string Utf16ToUtf8(std::u16string_view text);

}  // namespace engine
