#pragma once
// The text encodings of the project files the importers read and write.

#include <cstdint>
#include <string>
#include <string_view>

namespace dialogue {

enum class EncodingType : std::int32_t {
    Default = 0,
    ASCII = 1,
    Unicode = 2,
    UTF16 = 3,
    UTF7 = 4,
    UTF16LittleEndian = 5,
    ISO_8859_1 = 6,
    UTF8 = 7,
};

// The code page looked up by name for EncodingType 6.
inline constexpr std::string_view EncodingCodePageName = "iso-8859-1";

// A text encoding between the engine's UTF-8 strings and file bytes.
class TextEncoding {
public:
    enum class Kind { UTF8, UTF16LE, Latin1 };

    TextEncoding(Kind kind, bool emitsByteOrderMark) : kind_(kind), bom_(emitsByteOrderMark) {}

    Kind kind() const noexcept { return kind_; }
    bool emitsByteOrderMark() const noexcept { return bom_; }
    const char* name() const noexcept;

    // What a writer emits: the byte-order mark when the encoding has one, then the text.
    // Characters a code page lacks become '?'.
    std::string GetPreamble() const;
    std::string GetBytes(std::string_view utf8) const;
    // Bytes to UTF-8; a leading byte-order mark of this encoding is skipped. Malformed input
    // becomes U+FFFD, never an error.
    std::string GetString(std::string_view bytes) const;

    // The encoding the platform's registry returns for a code-page name; UTF-8 for names it lacks.
    static TextEncoding GetEncoding(std::string_view codePageName);

private:
    Kind kind_;
    bool bom_;
};

class EncodingTypeTools {
public:
    // 2, 3 and 5: UTF-16 little-endian with a byte-order mark; 6: the EncodingCodePageName code
    // page; every other value: UTF-8 with a byte-order mark.
    static TextEncoding GetEncoding(EncodingType encodingType);
};

// Appends one code point as UTF-8.
void AppendUtf8(std::string& out, char32_t codePoint);

}  // namespace dialogue
