// Wraps PCRE2 for matching and replacing in text that may or may not be valid UTF-8. The
// constructor compiles the pattern for UTF-8; a byte version is added when the first invalid text
// arrives. Each operation first builds a Subject, which validates the text and pairs the right
// compiled pattern with the right options. All positions and lengths are in bytes, in both modes.
// The width macro must be defined before pcre2.h is included, as it selects the 8-bit functions.
#define PCRE2_CODE_UNIT_WIDTH 8
#include "dialogue/core/tools/Regex.h"

#include <pcre2.h>

#include <cstdint>
#include <stdexcept>

namespace dialogue {

struct Regex::Code {
    pcre2_code* code = nullptr;
    // The same pattern over bytes, made on first need, for text that is not valid UTF-8.
    pcre2_code* bytes = nullptr;
    // Either pointer may still be null here, after a failed compile or when no byte version was
    // needed; pcre2_code_free accepts null.
    ~Code() {
        pcre2_code_free(code);
        pcre2_code_free(bytes);
    }
};

namespace {

// A negative length means that the library has no message for the code or that it did not fit, so
// the bare number is given.
std::string ErrorText(int error) {
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(error, buffer, sizeof buffer);
    return length > 0 ? std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length))
                      : "error " + std::to_string(error);
}

// Never returns null: a bad pattern throws, with its offset in bytes. The caller owns the result
// and must free it.
pcre2_code* Compile(const std::string& pattern, std::uint32_t options) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_code* code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(), options, &error,
                                     &offset, nullptr);
    if (!code)
        throw std::invalid_argument("Regex: bad pattern '" + pattern + "' at offset " + std::to_string(offset) + ": " +
                                    ErrorText(error));
    return code;
}

// Well-formed UTF-8 as the library defines it: shortest forms, no surrogates, nothing past U+10FFFF.
bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t n = text.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        std::size_t length = 0;
        char32_t cp = 0;
        // C0 and C1 could only start an overlong two-byte form, so they are refused here and the
        // range check below needs no case for length 2.
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
            cp = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            cp = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            cp = lead & 0x07;
        } else {
            return false;
        }
        // Written as a subtraction because i is below n, so it cannot wrap; it catches a character
        // cut off at the end of the text.
        if (n - i < length) return false;
        for (std::size_t k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            // Each following byte adds six bits: E2 82 AC goes from 0x02 to 0x82 to 0x20AC.
            cp = (cp << 6) | (p[i + k] & 0x3F);
        }
        // Refuses what the lead byte alone cannot: E0 80 80 is an overlong 0, ED A0 80 is the
        // surrogate D800, and F4 90 80 80 is 0x110000.
        if ((length == 3 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) ||
            (length == 4 && (cp < 0x10000 || cp > 0x10FFFF)))
            return false;
        i += length;
    }
    return true;
}

}  // namespace

// The compiled pattern that suits a text, and the match options with it.
struct Regex::Subject {
    Subject(const Regex& regex, std::string_view text);
    // Borrowed from the Regex, which must outlive the Subject.
    pcre2_code* code;
    std::uint32_t options;
};

// The pattern text is kept for the later byte version and for error messages.
Regex::Regex(std::string_view pattern) : code_(std::make_unique<Code>()), pattern_(pattern) {
    code_->code = Compile(pattern_, PCRE2_UTF);
}

// Defaulted here, where Code is a complete type, because unique_ptr needs that to delete it.
Regex::~Regex() = default;

// Valid text is matched as code points without the library's own check, which would rescan the
// whole text at every match; other text is matched byte by byte.
bool Regex::Prepare(std::string_view text) const {
    if (IsValidUtf8(text)) return true;
    // This can throw although the constructor succeeded: \x{100} is a valid pattern for UTF-8 but
    // too large for single bytes.
    if (!code_->bytes) code_->bytes = Compile(pattern_, 0);
    return false;
}

Regex::Subject::Subject(const Regex& regex, std::string_view text) {
    const bool utf = regex.Prepare(text);
    code = utf ? regex.code_->code : regex.code_->bytes;
    // Skipping the library's check is allowed only because Prepare has just validated this very
    // text, so the two choices must stay together.
    options = utf ? PCRE2_NO_UTF_CHECK : 0;
}

bool Regex::IsMatch(std::string_view text) const {
    const Subject subject(*this, text);
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(subject.code, nullptr);
    const int rc = pcre2_match(subject.code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                               subject.options, data, nullptr);
    pcre2_match_data_free(data);
    // Any negative code counts as no match, including a match that the library gave up on.
    return rc >= 0;
}

// Finds matches from left to right without overlap. The start is a byte offset; in UTF-8 mode it
// must lie on a character boundary, since the library's check is off. A start past the end gives
// an empty list.
std::vector<Regex::Match> Regex::Matches(std::string_view text, std::size_t start) const {
    std::vector<Match> found;
    const Subject prepared(*this, text);
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(prepared.code, nullptr);
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    const bool utf = prepared.code == code_->code;
    std::size_t at = start;
    // Includes the end position, where an empty match is still possible: x* on "abc" matches at 0,
    // 1, 2 and 3.
    while (at <= text.size()) {
        const int rc = pcre2_match(prepared.code, subject, text.size(), at, prepared.options, data, nullptr);
        if (rc < 0) break;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        found.push_back({ovector[0], ovector[1] - ovector[0]});
        at = ovector[1];
        if (ovector[1] == ovector[0]) {
            // An empty match moves on by one character (one byte outside UTF-8) so the walk ends
            // and never starts inside a letter.
            ++at;
            while (utf && at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80) ++at;
        }
    }
    pcre2_match_data_free(data);
    return found;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    const Subject subject(*this, text);
    // Without the check the replacement must be valid UTF-8 as well.
    const std::uint32_t options = subject.options != 0 && !IsValidUtf8(replacement) ? 0 : subject.options;
    // A first guess at the size. If it is too small, the library reports the length it needs,
    // closing zero included, and the second attempt uses that.
    std::string out(text.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = out.size();
        const int rc = pcre2_substitute(
            subject.code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
            PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_LITERAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH | options, nullptr,
            nullptr, reinterpret_cast<PCRE2_SPTR>(replacement.data()), replacement.size(),
            reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
        if (rc == PCRE2_ERROR_NOMEMORY) {
            out.assign(length, '\0');
            continue;
        }
        if (rc < 0) throw std::runtime_error("Regex: replacing with '" + pattern_ + "' failed: " + ErrorText(rc));
        // On success the length no longer counts the closing zero, so this trims the buffer to the
        // text itself.
        out.resize(length);
        return out;
    }
    throw std::runtime_error("Regex: replacing with '" + pattern_ + "' failed.");
}

}  // namespace dialogue
