/*
 * Gives scripts stream operations on a handle, a userdata whose host object holds a shared reader
 * or writer. A call first unwraps its handle and then asks for the stream kind it needs, raising a
 * LuaError when the handle holds another kind or nothing. Reading moves the position of the shared
 * stream, so copies of a handle and line iterators over it all advance together.
 */
#include "lua/libraries/FileLibrary.h"

#include <cmath>
#include <string>

#include "lua/LuaTexts.h"
#include "lua/values/LuaError.h"
#include "lua/values/LuaMultiValue.h"
#include "lua/values/LuaString.h"
#include "lua/values/LuaUserdata.h"

namespace lua {
namespace {

// The reference belongs to the userdata, so it holds only while that userdata lives. What the
// object contains is not checked here.
const HostObject& handleObject(LuaArgs args) {
    if (args.empty()) throw LuaError(texts::kMissingArgumentMessage, LuaErrorKind::Index);
    LuaUserdata* u = args[0].AsUserdata();
    if (!u) throw LuaError(texts::kHandleExpectedMessage);
    return u->Value();
}

// The pointer form of any_cast yields null on a type mismatch where the reference form would throw
// std::bad_any_cast. The second test rejects an empty shared pointer, so the dereference is valid.
std::istream& reader(const HostObject& o) {
    if (auto* r = std::any_cast<HostTextReader>(&o); r && *r) return **r;
    throw LuaError(texts::kNoReaderMessage);
}

std::ostream& writer(const HostObject& o) {
    if (auto* w = std::any_cast<HostTextWriter>(&o); w && *w) return **w;
    throw LuaError(texts::kNoWriterMessage);
}

LuaValue readLine(std::istream& in) {
    // Peeking first separates the end of the stream, nil, from an empty line, which is "". The
    // text "a\r\n\r\nb" gives "a", "", "b", then nil.
    if (in.peek() == std::char_traits<char>::eof()) return LuaNil::Nil;
    std::string line;
    std::getline(in, line);
    if (!line.empty() && line.back() == '\r') line.pop_back();
    return LuaValue::FromString(line);
}

}  // namespace

// Only validates the handle; the stream beneath stays as it is.
LuaValue FileLibrary::Close(LuaArgs args) {
    handleObject(args);
    return LuaValue::Absent();
}

LuaValue FileLibrary::Read(LuaArgs args) {
    const HostObject& o = handleObject(args);
    if (args.size() > 1 && args[1].IsNumber()) {
        double n = std::trunc(args[1].Number());
        // Answered before the reader is looked up, so a zero count gives "" even at the end of the
        // stream or on a writer handle.
        if (n == 0) return LuaValue::FromString("");
        std::istream& in = reader(o);
        if (in.peek() == std::char_traits<char>::eof()) return LuaNil::Nil;
        // Also catches NaN. Since the end is tested first, a negative count gives nil there and
        // raises elsewhere.
        if (!(n > 0)) throw LuaError(texts::kArgumentRangeMessage, LuaErrorKind::ArgumentOutOfRange);
        // The cap of 1e8 characters limits the buffer, which is allocated in full before reading.
        std::string buffer(static_cast<std::size_t>(std::min(n, 1e8)), '\0');
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        buffer.resize(static_cast<std::size_t>(in.gcount()));
        // A short read sets both bits and would block later reads. Asking for 10 characters with 4
        // left returns those 4, and the next call finds the end by peeking. A badbit is kept.
        in.clear(in.rdstate() & ~std::ios::failbit & ~std::ios::eofbit);
        return LuaValue::FromString(buffer);
    }
    std::string format = args.size() > 1 && args[1].IsString() ? args[1].Text() : kReadLineFormat;
    if (format == kReadLineFormat) return readLine(reader(o));
    if (format == kReadAllFormat) {
        std::istream& in = reader(o);
        // At the end of the stream this gives an empty string, not the nil of a line read.
        std::string rest((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        return LuaValue::FromString(rest);
    }
    if (format == kReadNumberFormat) {
        std::istream& in = reader(o);
        std::string digits;
        while (true) {
            int c = in.peek();
            // The end of the stream peeks as a negative value and stops here too. No blanks or
            // sign are skipped: "42abc" gives 42 and leaves "abc", while "-5" raises a format
            // error.
            if (c < '0' || c > '9') break;
            digits.push_back(static_cast<char>(in.get()));
        }
        if (digits.empty()) throw LuaError(texts::kReadNumberMessage, LuaErrorKind::Format);
        long long value = 0;
        for (char c : digits) {
            value = value * 10 + (c - '0');
            // Checking after each digit keeps value small enough that the next multiplication
            // cannot overflow. The digits are already consumed when this raises.
            if (value > 2147483647LL) throw LuaError(texts::kReadNumberOverflowMessage, LuaErrorKind::Overflow);
        }
        return LuaValue::FromNumber(static_cast<double>(value));
    }
    return LuaValue::Absent();
}

// Accepts anything without raising; a missing or unsuitable handle fails on the iterator's first
// call. The iterator ignores its arguments and reads through the handle it captured.
LuaValue FileLibrary::Lines(LuaArgs args) {
    LuaValue handle = !args.empty() && args[0].IsUserdata() ? args[0] : LuaValue::Absent();
    auto iterator = LuaFunction::Make(Callback([handle](LuaArgs) -> LuaValue {
        if (!handle.IsUserdata()) throw LuaError(texts::kNoReaderMessage);
        return readLine(reader(handle.AsUserdata()->Value()));
    }));
    return LuaValue::From(LuaMultiValue::Make({LuaValue::From(iterator), handle, LuaNil::Nil}));
}

LuaValue FileLibrary::Seek(LuaArgs args) {
    const HostObject& o = handleObject(args);
    std::string whence = args.size() > 1 && args[1].IsString() ? args[1].Text() : kSeekCurrentName;
    std::int64_t offset = 0;
    if (args.size() > 2 && !args[1].IsNumber() && args[2].IsNumber()) {
        double d = std::trunc(args[2].Number());
        // The limits lie just inside the 64-bit range, so the cast is defined. NaN and larger
        // values leave the offset at 0.
        if (d > -9.2e18 && d < 9.2e18) offset = static_cast<std::int64_t>(d);
    }
    // An unknown whence counts as the current position.
    std::ios::seekdir dir = whence == kSeekSetName ? std::ios::beg : whence == "end" ? std::ios::end : std::ios::cur;
    // The reader's state is cleared first because seekg does nothing while failbit is set. A
    // handle with no stream is left alone without an error.
    if (auto* r = std::any_cast<HostTextReader>(&o); r && *r) {
        (*r)->clear();
        (*r)->seekg(offset, dir);
    } else if (auto* w = std::any_cast<HostTextWriter>(&o); w && *w) {
        (*w)->seekp(offset, dir);
    }
    return LuaValue::Absent();
}

LuaValue FileLibrary::Write(LuaArgs args) {
    const HostObject& o = handleObject(args);
    for (std::size_t i = 1; i < args.size(); ++i) {
        // Looked up per value, so a call with nothing to write needs no writer, while a lone nil
        // still does.
        std::ostream& out = writer(o);
        const LuaValue& v = args[i];
        if (v.IsNil()) continue;
        if (v.IsBoolean())
            out << (v.BoolValue() ? "True" : "False");
        else
            out << v.ToString();
    }
    return LuaValue::Absent();
}

LuaValue FileLibrary::Flush(LuaArgs args) {
    writer(handleObject(args)).flush();
    return LuaValue::Absent();
}

void FileLibrary::RegisterFunctions(LuaTable& table) {
    table.RegisterFunction("close", &Close);
    table.RegisterFunction("read", &Read);
    table.RegisterFunction("lines", &Lines);
    table.RegisterFunction("seek", &Seek);
    table.RegisterFunction("write", &Write);
    table.RegisterFunction("flush", &Flush);
}

}  // namespace lua
