// Any bytes end in a document or a SyntaxError: never a crash, a hang or another exception. The
// reader must accept exactly what a standard strict reader accepts, except that it also refuses
// a member named twice, and a NUL byte anywhere (which the other takes for the end of the text,
// ignoring what follows); the first text on which they differ stops the fuzzer.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string_view>

#include "dialogue/core/database/JsonDocument.h"

namespace {

// Reads every value, so that a string or an index out of bounds is found by the sanitizer.
std::size_t Walk(const dialogue::json::Document& document, const dialogue::json::Value& value) {
    using dialogue::json::Kind;
    std::size_t total = 1;
    if (value.kind == Kind::String) {
        for (char c : value.String()) total += static_cast<unsigned char>(c) & 1u;
    } else if (value.kind == Kind::Array) {
        for (std::size_t i = 0; i < value.count; ++i) total += Walk(document, document.Element(value, i));
    } else if (value.kind == Kind::Object) {
        for (std::size_t i = 0; i < value.count; ++i)
            total += document.Key(value, i).size() + Walk(document, document.Member(value, i));
    }
    return total;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    bool accepted = false;
    bool repeated = false;
    try {
        const dialogue::json::Document document(text);
        accepted = Walk(document, document.Root()) > 0;
    } catch (const dialogue::json::SyntaxError& error) {
        repeated = error.repeatedMember.has_value();
        if (error.offset > size) {
            std::fprintf(stderr, "An error beyond the text: offset %zu of %zu.\n", error.offset, size);
            std::abort();
        }
    }
    const bool nul = text.find('\0') != std::string_view::npos;
    if (nul ? accepted : !repeated && accepted != nlohmann::json::accept(text)) {
        std::fprintf(stderr, "The readers disagree: ours %s the text.\n", accepted ? "accepts" : "refuses");
        std::abort();
    }
    return 0;
}
