#define PCRE2_CODE_UNIT_WIDTH 8
#include "dialogue/core/tools/Regex.h"

#include <pcre2.h>

#include <stdexcept>

namespace dialogue {

struct Regex::Code {
    pcre2_code* code = nullptr;
    ~Code() { pcre2_code_free(code); }
};

namespace {

std::string ErrorText(int error) {
    PCRE2_UCHAR buffer[256];
    const int length = pcre2_get_error_message(error, buffer, sizeof buffer);
    return length > 0 ? std::string(reinterpret_cast<const char*>(buffer), static_cast<std::size_t>(length))
                      : "error " + std::to_string(error);
}

}  // namespace

Regex::Regex(std::string_view pattern) : code_(std::make_unique<Code>()), pattern_(pattern) {
    int error = 0;
    PCRE2_SIZE offset = 0;
    code_->code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                                PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &offset, nullptr);
    if (!code_->code)
        throw std::invalid_argument("Regex: bad pattern '" + pattern_ + "' at offset " + std::to_string(offset) + ": " +
                                    ErrorText(error));
}

Regex::~Regex() = default;

bool Regex::IsMatch(std::string_view text) const {
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_->code, nullptr);
    const int rc =
        pcre2_match(code_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0, 0, data, nullptr);
    pcre2_match_data_free(data);
    return rc >= 0;
}

std::vector<Regex::Match> Regex::Matches(std::string_view text, std::size_t start) const {
    std::vector<Match> found;
    pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_->code, nullptr);
    const auto* subject = reinterpret_cast<PCRE2_SPTR>(text.data());
    std::size_t at = start;
    while (at <= text.size()) {
        const int rc = pcre2_match(code_->code, subject, text.size(), at, 0, data, nullptr);
        if (rc < 0) break;
        const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(data);
        found.push_back({ovector[0], ovector[1] - ovector[0]});
        // An empty match moves on by one byte so the walk always ends.
        at = ovector[1] > ovector[0] ? ovector[1] : ovector[1] + 1;
    }
    pcre2_match_data_free(data);
    return found;
}

std::string Regex::Replace(std::string_view text, std::string_view replacement) const {
    std::string out(text.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        PCRE2_SIZE length = out.size();
        const int rc =
            pcre2_substitute(code_->code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), 0,
                             PCRE2_SUBSTITUTE_GLOBAL | PCRE2_SUBSTITUTE_LITERAL | PCRE2_SUBSTITUTE_OVERFLOW_LENGTH,
                             nullptr, nullptr, reinterpret_cast<PCRE2_SPTR>(replacement.data()), replacement.size(),
                             reinterpret_cast<PCRE2_UCHAR*>(out.data()), &length);
        if (rc == PCRE2_ERROR_NOMEMORY) {
            out.assign(length, '\0');
            continue;
        }
        if (rc < 0) throw std::runtime_error("Regex: replacing with '" + pattern_ + "' failed: " + ErrorText(rc));
        out.resize(length);
        return out;
    }
    throw std::runtime_error("Regex: replacing with '" + pattern_ + "' failed.");
}

}  // namespace dialogue
