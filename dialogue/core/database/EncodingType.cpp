/*
 * Converts text between the engine's UTF-8 strings and file bytes in three encodings, and picks
 * the encoding from an EncodingType value or a code-page name. Writing and reading both pass
 * through code points: DecodeUtf8 turns UTF-8 into code points, replacing what is malformed, and
 * AppendUtf8 or AppendUnit turns code points back into bytes. GetBytes leaves the byte-order mark
 * out, so a writer emits GetPreamble first; GetString takes a leading mark off again.
 */
#include "dialogue/core/database/EncodingType.h"

#include <cctype>
#include <vector>

namespace dialogue {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

// UTF-8 to code points; a malformed sequence yields one replacement character per bad byte.
std::vector<char32_t> DecodeUtf8(std::string_view text) {
    std::vector<char32_t> out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // Continuation bytes still expected. The lead byte's prefix gives their number and its
        // remaining bits start the code point: E2 82 AC goes 0x2, 0x82, 0x20AC.
        int extra = 0;
        char32_t cp = 0;
        if (lead < 0x80) {
            cp = lead;
        } else if ((lead & 0xE0) == 0xC0) {
            extra = 1;
            cp = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            extra = 2;
            cp = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            extra = 3;
            cp = lead & 0x07;
        } else {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        bool ok = true;
        for (int k = 1; ok && k <= extra; ++k) {
            if (i + static_cast<std::size_t>(k) >= text.size()) {
                ok = false;
                break;
            }
            const unsigned char next = static_cast<unsigned char>(text[i + static_cast<std::size_t>(k)]);
            if ((next & 0xC0) != 0x80) ok = false;
            cp = (cp << 6) | (next & 0x3F);
        }
        const bool overlong = (extra == 1 && cp < 0x80) || (extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000);
        // Only the lead byte is skipped on failure, so decoding picks up again at the very next
        // byte: E2 41 gives U+FFFD and then 'A', and the overlong C0 80 gives two replacements.
        if (!ok || overlong || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
            out.push_back(kReplacement);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(extra) + 1;
    }
    return out;
}


// Low byte first: U+20AC becomes AC 20.
void AppendUnit(std::string& out, char16_t unit) {
    out.push_back(static_cast<char>(unit & 0xFF));
    out.push_back(static_cast<char>(unit >> 8));
}

}  // namespace

// Picks the shortest form for the code point but does not check for surrogates or values above
// 0x10FFFF, so callers replace or combine those beforehand.
void AppendUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

const char* TextEncoding::name() const noexcept {
    switch (kind_) {
        case Kind::UTF16LE:
            return "utf-16";
        case Kind::Latin1:
            return "iso-8859-1";
        default:
            return "utf-8";
    }
}

// Depends on the flag and the kind together: Latin1 has no mark even when the flag is set.
std::string TextEncoding::GetPreamble() const {
    if (!bom_) return {};
    switch (kind_) {
        case Kind::UTF8:
            return "\xEF\xBB\xBF";
        case Kind::UTF16LE:
            return "\xFF\xFE";
        default:
            return {};
    }
}

std::string TextEncoding::GetBytes(std::string_view utf8) const {
    std::string out;
    switch (kind_) {
        case Kind::UTF8:
            // Decoding and encoding again is no plain copy: malformed input leaves as U+FFFD, so
            // the bytes written are well-formed.
            for (char32_t cp : DecodeUtf8(utf8)) AppendUtf8(out, cp);
            break;
        case Kind::UTF16LE:
            for (char32_t cp : DecodeUtf8(utf8)) {
                if (cp >= 0x10000) {
                    // Above the 16-bit range a surrogate pair carries the 20 bits left after the
                    // subtraction: U+1F600 leaves 0xF600, which splits into 0xD83D and 0xDE00.
                    cp -= 0x10000;
                    AppendUnit(out, static_cast<char16_t>(0xD800 + (cp >> 10)));
                    AppendUnit(out, static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
                } else {
                    AppendUnit(out, static_cast<char16_t>(cp));
                }
            }
            break;
        case Kind::Latin1:
            // The first 256 code points equal their Latin-1 bytes; U+FFFD from malformed input
            // lies above them and so also becomes '?'.
            for (char32_t cp : DecodeUtf8(utf8)) out.push_back(cp <= 0xFF ? static_cast<char>(cp) : '?');
            break;
    }
    return out;
}

std::string TextEncoding::GetString(std::string_view bytes) const {
    std::string out;
    switch (kind_) {
        case Kind::UTF8:
            if (bytes.substr(0, 3) == "\xEF\xBB\xBF") bytes.remove_prefix(3);
            for (char32_t cp : DecodeUtf8(bytes)) AppendUtf8(out, cp);
            break;
        case Kind::UTF16LE: {
            if (bytes.substr(0, 2) == "\xFF\xFE") bytes.remove_prefix(2);
            std::size_t i = 0;
            while (i + 1 < bytes.size()) {
                const char16_t unit = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                            (static_cast<unsigned char>(bytes[i + 1]) << 8));
                i += 2;
                // A high surrogate takes the next unit only when that is a low one. Otherwise it
                // is replaced alone, and the next unit is decoded on its own in the following
                // round.
                if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < bytes.size()) {
                    const char16_t low = static_cast<char16_t>(static_cast<unsigned char>(bytes[i]) |
                                                               (static_cast<unsigned char>(bytes[i + 1]) << 8));
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        i += 2;
                        AppendUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) + (low - 0xDC00));
                        continue;
                    }
                }
                AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? kReplacement : unit);
            }
            if (i < bytes.size()) AppendUtf8(out, kReplacement);
            break;
        }
        case Kind::Latin1:
            for (char c : bytes) AppendUtf8(out, static_cast<unsigned char>(c));
            break;
    }
    return out;
}

TextEncoding TextEncoding::GetEncoding(std::string_view codePageName) {
    std::string lowered;
    // The cast matters: std::tolower is undefined for negative char values other than EOF, such as
    // bytes above 0x7F where char is signed.
    for (char c : codePageName) lowered.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    if (lowered == "iso-8859-1" || lowered == "latin1" || lowered == "l1") return TextEncoding(Kind::Latin1, false);
    if (lowered == "utf-16" || lowered == "utf-16le" || lowered == "unicode") return TextEncoding(Kind::UTF16LE, true);
    return TextEncoding(Kind::UTF8, true);
}

TextEncoding EncodingTypeTools::GetEncoding(EncodingType encodingType) {
    // Switching on the number also takes values that match no enumerator; they end in the default,
    // as do ASCII (1) and UTF7 (4).
    switch (static_cast<int>(encodingType)) {
        case 2:
        case 3:
        case 5:
            return TextEncoding(TextEncoding::Kind::UTF16LE, true);
        case 6:
            return TextEncoding::GetEncoding(EncodingCodePageName);
        default:
            return TextEncoding(TextEncoding::Kind::UTF8, true);
    }
}

}  // namespace dialogue
