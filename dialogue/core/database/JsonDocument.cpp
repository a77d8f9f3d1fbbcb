/*
 * Parses a JSON text strictly into one flat list of values and answers member lookups on it.
 * Parser gathers the values of containers still open in pending_, with one Frame for each; Close
 * copies a finished container's values side by side into the document's list, so a container needs
 * only a first index and a count, and the root comes last. Strings without escapes point into the
 * source text, which therefore has to outlive the document; the others live in the document's
 * deque. The first error throws SyntaxError with a byte offset, which LineAndColumn can turn into
 * a readable position.
 */
#include "dialogue/core/database/JsonDocument.h"

#include "dialogue/core/database/EncodingType.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <memory>
#include <unordered_set>
#include <algorithm>

namespace dialogue::json {
namespace {

// Below this size comparing names one by one needs no allocation; above it the scan's quadratic
// cost would tell.
constexpr std::size_t kHashedMembers = 16;  // objects this large check repeated keys by hash

std::string Shown(unsigned char c) {
    if (c >= 0x20 && c < 0x7f) return std::string("'") + static_cast<char>(c) + "'";
    static const char digits[] = "0123456789ABCDEF";
    return std::string("byte 0x") + digits[c >> 4] + digits[c & 15];
}

// Works without recursion, so deep nesting uses heap memory and not the call stack. It serves one
// Run: at_ moves forward only, and on an error the partly filled lists are left as they are.
class Parser {
public:
    Parser(std::string_view text, std::vector<Value>& values, std::deque<std::string>& unescaped)
        : text_(text), values_(values), unescaped_(unescaped) {}

    void Run() {
        // Values hold indices and lengths in 32 bits, and a text below this size cannot exceed
        // them.
        if (text_.size() >= std::numeric_limits<std::uint32_t>::max()) Fail(0, "the text is larger than 4 GB");
        if (text_.starts_with("\xEF\xBB\xBF")) at_ = 3;
        values_.reserve(text_.size() / 12 + 16);
        ParseValue();
        while (true) {
            if (frames_.empty()) break;
            Frame& top = frames_.back();
            SkipSpace();
            const char c = Peek();
            if (c == ',') {
                ++at_;
                // After a comma a key or value must follow, so a trailing comma as in [1,] is
                // rejected here.
                if (top.object) ParseKey();
                ParseValue();
            } else if (c == (top.object ? '}' : ']')) {
                ++at_;
                Close();
            } else {
                Fail(at_, std::string("expected ',' or '") + (top.object ? '}' : ']') + "', found " + Found());
            }
        }
        SkipSpace();
        if (at_ != text_.size()) Fail(at_, "expected the end of the text, found " + Found());
        // With no frame open, pending_ holds just the root; added now, it is the last value of the
        // list.
        values_.push_back(pending_.back());
    }

private:
    struct Frame {
        bool object;
        std::size_t start;  // of its values in pending_
        // Entries begun in this container. In an object keys and values count separately, so
        // {"a":1,"b":2} reaches 4.
        std::uint32_t count = 0;
        // Names seen so far, created once the object grows to kHashedMembers; the views point into
        // the text or the deque, whose strings keep their address.
        std::unique_ptr<std::unordered_set<std::string_view>> keys;
    };

    [[noreturn]] void Fail(std::size_t offset, std::string reason) const {
        throw SyntaxError{offset, std::move(reason), std::nullopt};
    }
    // The '\0' at the end matches no token, so callers need no bounds check of their own.
    char Peek() const { return at_ < text_.size() ? text_[at_] : '\0'; }
    std::string Found() const { return at_ < text_.size() ? Shown(static_cast<unsigned char>(text_[at_])) : "the end"; }

    void SkipSpace() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (c != ' ' && c != '\n' && c != '\r' && c != '\t') return;
            ++at_;
        }
    }

    void Push(const Value& value) {
        pending_.push_back(value);
        if (!frames_.empty()) ++frames_.back().count;
    }

    // A value, or the opening of a container whose contents the caller's loop goes on with.
    void ParseValue() {
        // Containers opened here are left open; a scalar is pushed and the loop continues.
        while (true) {
            SkipSpace();
            const char c = Peek();
            if (c == '{' || c == '[') {
                ++at_;
                const bool object = c == '{';
                // Counting at the opening and not at the closing lets Repeated find the entry
                // being read in each outer frame.
                if (!frames_.empty()) ++frames_.back().count;  // the container, pushed on closing
                frames_.push_back({object, pending_.size(), 0, nullptr});
                SkipSpace();
                if (Peek() == (object ? '}' : ']')) {
                    ++at_;
                    Close();
                    return;
                }
                if (object) ParseKey();
                // Goes round again for the first element, which may itself open a container: [[1
                // passes here twice before the scalar returns.
                continue;
            }
            if (c == '"') {
                ++at_;
                Push(ParseString());
            } else if (c == '-' || (c >= '0' && c <= '9')) {
                Push(ParseNumber());
            } else if (c == 't') {
                Literal("true");
                Value v;
                v.kind = Kind::Boolean;
                v.boolean = true;
                Push(v);
            } else if (c == 'f') {
                Literal("false");
                Value v;
                v.kind = Kind::Boolean;
                Push(v);
            } else if (c == 'n') {
                Literal("null");
                Push(Value{});
            } else {
                Fail(at_, "expected a value, found " + Found());
            }
            return;
        }
    }

    void Literal(std::string_view word) {
        for (char expected : word) {
            if (Peek() != expected) Fail(at_, "invalid literal, expected \"" + std::string(word) + "\"");
            ++at_;
        }
    }

    // Moves the innermost container's values out of the pending list into their final place.
    void Close() {
        Frame& top = frames_.back();
        Value container;
        container.kind = top.object ? Kind::Object : Kind::Array;
        container.count = top.object ? top.count / 2 : top.count;
        // Taken before the insertion, which starts at this index. Inner containers were closed
        // earlier, so pending_ from top.start on holds exactly this container's own entries:
        // [[1],2] stores 1 first, then the inner array and 2, and the root gets first 1 and count
        // 2.
        container.first = static_cast<std::uint32_t>(values_.size());
        values_.insert(values_.end(), pending_.begin() + static_cast<std::ptrdiff_t>(top.start), pending_.end());
        pending_.resize(top.start);
        frames_.pop_back();
        pending_.push_back(container);  // already counted in its parent
    }

    void ParseKey() {
        SkipSpace();
        if (Peek() != '"') Fail(at_, "expected a member name in double quotes, found " + Found());
        ++at_;
        const Value key = ParseString();
        Frame& top = frames_.back();
        const std::string_view name = key.String();
        if (top.keys) {
            if (!top.keys->insert(name).second) Repeated(name);
        } else {
            // All earlier members are complete here, so the keys sit at every second place from
            // top.start.
            for (std::size_t i = top.start; i < pending_.size(); i += 2)
                if (pending_[i].String() == name) Repeated(name);
            // The 16th name triggers the set: 15 members give a count of 30, and 30 / 2 + 1 is 16.
            // The set takes in the names so far and this one; later names need only the insert.
            if (top.count / 2 + 1 >= kHashedMembers) {
                top.keys = std::make_unique<std::unordered_set<std::string_view>>();
                for (std::size_t i = top.start; i < pending_.size(); i += 2) top.keys->insert(pending_[i].String());
                top.keys->insert(name);
            }
        }
        Push(key);
        SkipSpace();
        if (Peek() != ':') Fail(at_, "expected ':' after a member name, found " + Found());
        ++at_;
    }

    // Builds a path to the repeated member from the outer frames: a second "b" in
    // {"a":[{"b":1,"b":2}]} is reported as /a/0/b. The innermost frame is left out of the loop,
    // since the name itself is its step.
    [[noreturn]] void Repeated(std::string_view name) const {
        std::string pointer;
        for (std::size_t f = 0; f + 1 < frames_.size(); ++f) {
            const Frame& frame = frames_[f];
            // The element being read in this frame is the last one it counted.
            if (frame.object)
                pointer += "/" + std::string(pending_[frame.start + frame.count - 2].String());
            else
                pointer += "/" + std::to_string(frame.count - 1);
        }
        pointer += "/" + std::string(name);
        throw SyntaxError{at_, "the member is given twice", pointer};
    }

    // After the opening quote.
    Value ParseString() {
        // Without a backslash the value is just a pointer and a length into the text, and nothing
        // is copied. Raw control characters are refused and UTF-8 is checked on both paths.
        const std::size_t start = at_;
        const char* data = text_.data();
        const std::size_t size = text_.size();
        std::size_t i = start;
        while (true) {
            while (i < size) {
                const auto c = static_cast<unsigned char>(data[i]);
                if (c < 0x20 || c == '"' || c == '\\' || c >= 0x80) break;
                ++i;
            }
            if (i >= size) Fail(size, "the text ends inside a string");
            const auto c = static_cast<unsigned char>(data[i]);
            if (c == '"') {
                at_ = i + 1;
                return StringValue(data + start, i - start);
            }
            if (c == '\\') break;
            if (c < 0x20) Fail(i, "a control character (" + Shown(c) + ") must be escaped in a string");
            i = Utf8(i);
        }
        // Escapes: decoded into a string of its own.
        std::string& out = unescaped_.emplace_back(data + start, i - start);
        // The text before the first backslash is already in out. A deque keeps its elements in
        // place when it grows at the end, so the pointers of earlier values stay good.
        while (true) {
            if (i >= size) Fail(size, "the text ends inside a string");
            const auto c = static_cast<unsigned char>(data[i]);
            if (c == '"') {
                at_ = i + 1;
                return StringValue(out.data(), out.size());
            }
            if (c < 0x20) Fail(i, "a control character (" + Shown(c) + ") must be escaped in a string");
            if (c >= 0x80) {
                const std::size_t end = Utf8(i);
                out.append(data + i, end - i);
                i = end;
                continue;
            }
            if (c != '\\') {
                out.push_back(static_cast<char>(c));
                ++i;
                continue;
            }
            if (++i >= size) Fail(size, "the text ends inside a string");
            switch (data[i]) {
                case '"': out.push_back('"'); break;
                case '\\': out.push_back('\\'); break;
                case '/': out.push_back('/'); break;
                case 'b': out.push_back('\b'); break;
                case 'f': out.push_back('\f'); break;
                case 'n': out.push_back('\n'); break;
                case 'r': out.push_back('\r'); break;
                case 't': out.push_back('\t'); break;
                case 'u': {
                    // With i on the 'u', the digits start one further on. Adding 4 leaves i on the
                    // last digit, because the step after the switch moves past it.
                    std::uint32_t code = Hex4(i + 1);
                    i += 4;
                    // AppendUtf8 does not check for surrogates, so lone ones have to be stopped
                    // here to keep the strings valid UTF-8.
                    if (code >= 0xDC00 && code <= 0xDFFF) Fail(i, "a low surrogate \\u escape without a high one");
                    if (code >= 0xD800 && code <= 0xDBFF) {
                        if (i + 2 >= size || data[i + 1] != '\\' || data[i + 2] != 'u')
                            Fail(std::min(i + 1, size), "a high surrogate \\u escape without a low one");
                        const std::uint32_t low = Hex4(i + 3);
                        i += 6;
                        if (low < 0xDC00 || low > 0xDFFF) Fail(i, "a high surrogate \\u escape without a low one");
                        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                    }
                    AppendUtf8(out, static_cast<char32_t>(code));
                    break;
                }
                default:
                    Fail(i, "invalid escape \\" + std::string(1, data[i]) + " in a string");
            }
            ++i;
        }
    }

    static Value StringValue(const char* text, std::size_t length) {
        Value v;
        v.kind = Kind::String;
        v.count = static_cast<std::uint32_t>(length);
        v.text = text;
        return v;
    }

    std::uint32_t Hex4(std::size_t from) const {
        std::uint32_t code = 0;
        for (std::size_t k = from; k < from + 4; ++k) {
            if (k >= text_.size()) Fail(text_.size(), "the text ends inside a \\u escape");
            const char c = text_[k];
            const int digit = c >= '0' && c <= '9'   ? c - '0'
                              : c >= 'a' && c <= 'f' ? c - 'a' + 10
                              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                                     : -1;
            if (digit < 0) Fail(k, "a \\u escape needs four hexadecimal digits");
            code = code * 16 + static_cast<std::uint32_t>(digit);
        }
        return code;
    }

    // One well-formed UTF-8 sequence at `i`; the offset after it.
    std::size_t Utf8(std::size_t i) const {
        const auto byte = [&](std::size_t k) { return k < text_.size() ? static_cast<unsigned char>(text_[k]) : 0u; };
        const unsigned lead = byte(i);
        // Bounds for the second byte; later ones take 0x80 to 0xBF. The raised lower bounds refuse
        // overlong forms: E0 must be followed by A0 or more, as E0 80 80 would encode U+0000. C0
        // and C1 are no valid lead bytes for the same reason.
        unsigned low = 0x80, high = 0xBF;
        std::size_t length = 0;
        if (lead >= 0xC2 && lead <= 0xDF) {
            length = 2;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            if (lead == 0xE0) low = 0xA0;
            if (lead == 0xED) high = 0x9F;  // no UTF-16 surrogates
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            if (lead == 0xF0) low = 0x90;
            if (lead == 0xF4) high = 0x8F;  // nothing past U+10FFFF
        } else {
            Fail(i, "invalid UTF-8 (" + Shown(static_cast<unsigned char>(lead)) + ") in a string");
        }
        for (std::size_t k = 1; k < length; ++k) {
            if (i + k >= text_.size()) Fail(text_.size(), "the text ends inside a string");
            const unsigned c = byte(i + k);
            if (c < (k == 1 ? low : 0x80) || c > (k == 1 ? high : 0xBF))
                Fail(i + k, "invalid UTF-8 (" + Shown(static_cast<unsigned char>(c)) + ") in a string");
        }
        return i + length;
    }

    Value ParseNumber() {
        const std::size_t start = at_;
        const std::size_t size = text_.size();
        auto digits = [&] {
            const std::size_t from = at_;
            while (at_ < size && text_[at_] >= '0' && text_[at_] <= '9') ++at_;
            return at_ - from;
        };
        const bool negative = Peek() == '-';
        if (negative) ++at_;
        // A leading zero ends the whole part, so in 01 the 1 is left over and the caller rejects
        // it.
        if (Peek() == '0') {
            ++at_;
        } else if (digits() == 0) {
            Fail(at_, "expected a digit, found " + Found());
        }
        bool whole = true;
        if (Peek() == '.') {
            ++at_;
            whole = false;
            if (digits() == 0) Fail(at_, "expected a digit after the decimal point, found " + Found());
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++at_;
            whole = false;
            if (Peek() == '+' || Peek() == '-') ++at_;
            if (digits() == 0) Fail(at_, "expected a digit in the exponent, found " + Found());
        }
        const char* first = text_.data() + start;
        const char* last = text_.data() + at_;
        Value v;
        // Whole numbers get an integer kind chosen by sign; one that does not fit its type falls
        // through and becomes a Float. So -0 is an Integer 0, while -0.0 is a Float and keeps its
        // sign.
        if (whole) {
            if (negative) {
                if (std::from_chars(first, last, v.integer).ec == std::errc()) {
                    v.kind = Kind::Integer;
                    return v;
                }
            } else if (std::from_chars(first, last, v.whole).ec == std::errc()) {
                v.kind = Kind::Unsigned;
                return v;
            }
        }
        v.kind = Kind::Float;
        const auto result = std::from_chars(first, last, v.number);
        // Out of range covers both ends and leaves v.number unchanged, so the text itself has to
        // tell too large from too small.
        if (result.ec == std::errc::result_out_of_range) {
            if (Overflows(std::string_view(first, static_cast<std::size_t>(last - first))))
                Fail(at_ - 1, "number overflow parsing '" + std::string(first, last) + "'");
            v.number = negative ? -0.0 : 0.0;  // too small for a double: zero, as a C library reads it
        }
        return v;
    }

    // Whether a number that a double cannot hold is too large (not too small): the decimal
    // exponent of its first significant digit decides.
    static bool Overflows(std::string_view number) {
        std::int64_t magnitude = 0;
        bool significant = false;
        bool afterPoint = false;
        std::size_t k = number.starts_with('-') ? 1 : 0;
        for (; k < number.size() && number[k] != 'e' && number[k] != 'E'; ++k) {
            if (number[k] == '.') {
                afterPoint = true;
            } else if (!significant) {
                // Zeros after the point lower the exponent, up to and including the first non-zero
                // digit: 0.001 ends at -3, while 123 ends at 2.
                if (afterPoint) --magnitude;
                if (number[k] != '0') significant = true;
            } else if (!afterPoint) {
                ++magnitude;
            }
        }
        std::int64_t exponent = 0;
        if (k < number.size()) {
            ++k;
            const bool minus = k < number.size() && number[k] == '-';
            if (k < number.size() && (number[k] == '+' || number[k] == '-')) ++k;
            // Capped at 2^40 so that long exponents cannot overflow; with the text below 4 GB,
            // magnitude stays too small to outweigh the cap.
            for (; k < number.size(); ++k)
                exponent = std::min<std::int64_t>(exponent * 10 + (number[k] - '0'), std::int64_t{1} << 40);
            if (minus) exponent = -exponent;
        }
        // Only numbers outside a double's range get here, far from 1 on either side, so the sign
        // is enough: 123e400 gives 402 and 0.001e-400 gives -403.
        return magnitude + exponent > 0;
    }

    std::string_view text_;
    std::vector<Value>& values_;
    std::deque<std::string>& unescaped_;
    std::vector<Value> pending_;
    std::vector<Frame> frames_;
    std::size_t at_ = 0;
};

}  // namespace

Document::Document(std::string_view text) { Parser(text, values_, unescaped_).Run(); }

// Scans the names one by one and returns the member's position, not an index into values_: member
// i has its name at first + 2 * i and its value right after it. -1 means no such member.
std::ptrdiff_t Document::Find(const Value& object, std::string_view key) const {
    for (std::size_t i = 0; i < object.count; ++i)
        if (values_[object.first + 2 * i].String() == key) return static_cast<std::ptrdiff_t>(i);
    return -1;
}

std::string LineAndColumn(std::string_view text, std::size_t offset) {
    const std::size_t end = std::min(offset, text.size());
    std::size_t line = 1;
    std::size_t lineStart = 0;
    for (std::size_t i = 0; i < end; ++i)
        if (text[i] == '\n') {
            ++line;
            lineStart = i + 1;
        }
    return "line " + std::to_string(line) + ", column " + std::to_string(end - lineStart + 1);
}

}  // namespace dialogue::json
