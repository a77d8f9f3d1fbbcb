#pragma once
// A compiled regular expression in the class library's syntax (PCRE2, UTF-8), compiled once and
// used for matching and replacing. Each text is checked as UTF-8 once, so matching stays linear
// in it; text that is not valid UTF-8 is matched as bytes. A bad pattern throws
// std::invalid_argument naming the pattern, the offset and the reason.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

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

    // A match's byte offset and length in the text searched.
    struct Match {
        std::size_t index = 0;
        std::size_t length = 0;
    };
    // The non-overlapping matches from `start` on, in text order.
    std::vector<Match> Matches(std::string_view text, std::size_t start = 0) const;
    // Every match from `start` on replaced by what the evaluator gives for its text.
    template <class Evaluator>
    std::string Replace(std::string_view text, std::size_t start, Evaluator&& evaluate) const {
        std::string out(text.substr(0, start));
        std::size_t at = start;
        for (const Match& m : Matches(text, start)) {
            out.append(text.substr(at, m.index - at));
            out.append(evaluate(text.substr(m.index, m.length)));
            at = m.index + m.length;
        }
        out.append(text.substr(at));
        return out;
    }

private:
    struct Code;
    struct Subject;
    // True for valid UTF-8; otherwise makes sure the byte form of the pattern is there.
    bool Prepare(std::string_view text) const;
    std::unique_ptr<Code> code_;
    std::string pattern_;
};

}  // namespace dialogue
