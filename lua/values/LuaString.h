#pragma once
// A string value: immutable UTF-8 text with its hash computed once, when first needed. Lengths and positions seen by
// Lua count UTF-16 code units, as the language's strings are defined; pure ASCII text (the usual
// case) needs no conversion for that. Lone surrogates are kept as their three-byte forms, so any
// UTF-16 text survives the trip through UTF-8.

#include <cstddef>
#include <string>
#include <string_view>

#include "lua/values/LuaValue.h"

namespace lua {

std::size_t HashText(std::string_view text) noexcept;

class LuaString final : public GcObject {
public:
    static constexpr LuaType kType = LuaType::String;
    // Longer texts raise a LuaError: a few doubling concatenations must not exhaust memory.
    static constexpr std::size_t kMaxBytes = 64u << 20;
    // Raises the too-long error for a text of that many bytes; builders call it as they grow,
    // so that a text past the limit fails before it takes the memory.
    static void CheckLength(std::size_t bytes) {
        if (bytes > kMaxBytes) RaiseTooLong(bytes);
    }

    // Invalid UTF-8 in the text is replaced by U+FFFD.
    static GcPtr<LuaString> Make(std::string_view utf8);
    static GcPtr<LuaString> FromUtf16(std::u16string_view utf16);
    // The one live string object with this text, made if need be: names share key objects, so
    // table lookups by name mostly compare pointers.
    static GcPtr<LuaString> Intern(std::string_view utf8);
    // Intern for a caller that has already worked out HashText(utf8).
    static GcPtr<LuaString> Intern(std::string_view utf8, std::size_t hash);
    // The shared empty string.
    static const LuaValue& Empty();

    const std::string& Text() const noexcept { return text_; }
    // Worked out on first use: strings built in loops are mostly never hashed.
    std::size_t Hash() const noexcept {
        if (!hashed_) {
            hash_ = HashText(text_);
            hashed_ = true;
        }
        return hash_;
    }
    bool IsAscii() const noexcept { return ascii_; }
    // Number of UTF-16 code units.
    int Utf16Length() const noexcept { return utf16Length_; }
    std::u16string ToUtf16() const;

    // Ordinal order by UTF-16 code units: negative, zero or positive.
    static int CompareOrdinal(const LuaString& a, const LuaString& b) noexcept;

    explicit LuaString(std::string text, bool ascii, int utf16Length);
    ~LuaString() override;

private:
    [[noreturn]] static void RaiseTooLong(std::size_t bytes);
    // The small members last, packed: a string takes one heap block size less.
    std::string text_;
    mutable std::size_t hash_ = 0;
    int utf16Length_;
    bool ascii_;
    mutable bool hashed_ = false;
    bool interned_ = false;
};

// Conversions between UTF-8 (with lone surrogates in their three-byte forms) and UTF-16.
std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);

}  // namespace lua
