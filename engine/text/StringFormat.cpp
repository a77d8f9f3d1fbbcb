#include "engine/text/StringFormat.h"

#include "engine/text/FormatException.h"
#include "engine/text/NumberFormat.h"
#include "engine/text/Utf8.h"

namespace engine {
namespace {

constexpr int kLimit = 1000000;  // largest index and width the class library reads

[[noreturn]] void Malformed(std::string_view format, std::size_t at) {
    throw FormatException("Input string was not in a correct format (composite format \"" + std::string(format) +
                          "\", position " + std::to_string(at) + ").");
}

}  // namespace

std::string FormatArg::ToString(std::string_view format, const CultureInfo& culture) const {
    struct Visitor {
        std::string_view format;
        const CultureInfo& culture;
        std::string operator()(std::monostate) const { return {}; }
        std::string operator()(bool v) const { return v ? "True" : "False"; }
        std::string operator()(std::int32_t v) const { return NumberFormat::FormatInt32(v, format, culture); }
        std::string operator()(std::int64_t v) const { return NumberFormat::FormatInt64(v, format, culture); }
        std::string operator()(float v) const { return NumberFormat::FormatSingle(v, format, culture); }
        std::string operator()(double v) const { return NumberFormat::FormatDouble(v, format, culture); }
        std::string operator()(const std::string& v) const { return v; }
        std::string operator()(const Formatter& f) const { return f ? f(format, culture) : std::string(); }
    };
    return std::visit(Visitor{format, culture}, value_);
}

std::string StringFormat::Format(const CultureInfo& culture, std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    const std::size_t len = format.size();
    std::size_t pos = 0;
    char ch = 0;
    while (true) {
        while (pos < len) {
            ch = format[pos++];
            if (ch == '}') {
                if (pos < len && format[pos] == '}')
                    ++pos;
                else
                    Malformed(format, pos - 1);
            } else if (ch == '{') {
                if (pos < len && format[pos] == '{') {
                    ++pos;
                } else {
                    --pos;
                    break;
                }
            }
            out += ch;
        }
        if (pos == len) break;
        const std::size_t itemStart = pos++;
        if (pos == len || (ch = format[pos]) < '0' || ch > '9') Malformed(format, itemStart);
        int index = 0;
        do {
            index = index * 10 + (ch - '0');
            if (++pos == len) Malformed(format, itemStart);
            ch = format[pos];
        } while (ch >= '0' && ch <= '9' && index < kLimit);
        if (index >= static_cast<int>(args.size()))
            throw FormatException(
                "Index (zero based) must be greater than or equal to zero and less than the size of "
                "the argument list (composite format \"" +
                std::string(format) + "\", item {" + std::to_string(index) + "}, " + std::to_string(args.size()) +
                " arguments).");
        while (pos < len && (ch = format[pos]) == ' ') ++pos;
        bool leftJustify = false;
        int width = 0;
        if (ch == ',') {
            ++pos;
            while (pos < len && format[pos] == ' ') ++pos;
            if (pos == len) Malformed(format, itemStart);
            ch = format[pos];
            if (ch == '-') {
                leftJustify = true;
                if (++pos == len) Malformed(format, itemStart);
                ch = format[pos];
            }
            if (ch < '0' || ch > '9') Malformed(format, itemStart);
            do {
                width = width * 10 + (ch - '0');
                if (++pos == len) Malformed(format, itemStart);
                ch = format[pos];
            } while (ch >= '0' && ch <= '9' && width < kLimit);
        }
        while (pos < len && (ch = format[pos]) == ' ') ++pos;
        std::string spec;
        if (ch == ':') {
            ++pos;
            while (true) {
                if (pos == len) Malformed(format, itemStart);
                ch = format[pos++];
                if (ch == '{') {
                    if (pos < len && format[pos] == '{')
                        ++pos;
                    else
                        Malformed(format, pos - 1);
                } else if (ch == '}') {
                    if (pos < len && format[pos] == '}') {
                        ++pos;
                    } else {
                        --pos;
                        break;
                    }
                }
                spec += ch;
            }
        }
        if (ch != '}') Malformed(format, itemStart);
        ++pos;
        const std::string text = args[static_cast<std::size_t>(index)].ToString(spec, culture);
        const int pad = width - static_cast<int>(Utf16Length(text));
        if (!leftJustify && pad > 0) out.append(static_cast<std::size_t>(pad), ' ');
        out += text;
        if (leftJustify && pad > 0) out.append(static_cast<std::size_t>(pad), ' ');
    }
    return out;
}

}  // namespace engine
