#pragma once
// A read-only JSON document parsed in one pass into a flat array of values, for reading large
// database files quickly. Strings without escapes point into the parsed text, which must outlive
// the document. It accepts exactly strict JSON (RFC 8259) in UTF-8, with an optional byte-order
// mark: no comments, no trailing commas, no NaN, no invalid UTF-8 or lone surrogates, no member
// named twice in one object, no number beyond the double range.

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dialogue::json {

enum class Kind : std::uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

struct Value {
    Kind kind = Kind::Null;
    bool boolean = false;
    // A string's length in bytes, an array's elements or an object's members.
    std::uint32_t count = 0;
    // Negative whole numbers are Integer, the others Unsigned; a whole number beyond 64 bits,
    // or one with a fraction or an exponent, is Float.
    union {
        std::int64_t integer = 0;
        std::uint64_t whole;
        double number;
        const char* text;
        // Where an array's elements, or an object's keys and values in turn, begin.
        std::uint32_t first;
    };

    std::string_view String() const { return {text, count}; }
};

// Thrown for text that is not such a document: `offset` is the byte at fault (the text's size
// when it ends too soon); a repeated member names its JSON pointer instead.
struct SyntaxError {
    std::size_t offset = 0;
    std::string reason;
    std::optional<std::string> repeatedMember;
};

class Document {
public:
    explicit Document(std::string_view text);
    Document(const Document&) = delete;
    Document& operator=(const Document&) = delete;

    const Value& Root() const { return values_.back(); }
    const Value& Element(const Value& array, std::size_t i) const { return values_[array.first + i]; }
    std::string_view Key(const Value& object, std::size_t i) const { return values_[object.first + 2 * i].String(); }
    const Value& Member(const Value& object, std::size_t i) const { return values_[object.first + 2 * i + 1]; }
    // The member's index, or -1.
    std::ptrdiff_t Find(const Value& object, std::string_view key) const;

private:
    std::vector<Value> values_;
    std::deque<std::string> unescaped_;  // strings with escapes, decoded; a deque never moves them
};

// "line L, column C" of a byte offset, both counted from 1 (columns in bytes).
std::string LineAndColumn(std::string_view text, std::size_t offset);

}  // namespace dialogue::json
