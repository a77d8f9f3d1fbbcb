#pragma once
// A compiled regular expression in the class library's syntax (PCRE2, UTF-8, invalid UTF-8
// tolerated), compiled once and used for matching and replacing. A bad pattern throws
// std::invalid_argument naming the pattern, the offset and the reason.

#include <memory>
#include <string>
#include <string_view>

namespace dialogue {

class Regex {
public:
    explicit Regex(std::string_view pattern);
    ~Regex();
    Regex(const Regex&) = delete;
    Regex& operator=(const Regex&) = delete;

    bool IsMatch(std::string_view text) const;
    // Every match replaced by the replacement text, taken literally.
    std::string Replace(std::string_view text, std::string_view replacement) const;

private:
    struct Code;
    std::unique_ptr<Code> code_;
    std::string pattern_;
};

}  // namespace dialogue
