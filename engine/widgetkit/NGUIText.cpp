/*
 * Recognises inline markup one symbol at a time and removes it from texts. Stripping calls the
 * parser at each position it reaches, and a length of 0 tells it to keep that byte.
 */
#include "engine/widgetkit/NGUIText.h"

#include <algorithm>
#include <iterator>

namespace engine {

namespace {

bool IsHex(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
    });
}

}  // namespace

NGUIText::Symbol NGUIText::ParseSymbol(std::string_view text, std::size_t offset) {
    static constexpr std::string_view kPlain[] = {"b",   "/b",   "i",   "/i",   "u", "/u", "s", "/s",
                                                  "sub", "/sub", "sup", "/sup", "c", "/c", "-"};
    Symbol symbol;
    if (offset >= text.size() || text[offset] != '[') return symbol;
    // The first closing bracket ends the symbol, so a link address cannot contain one.
    const std::size_t close = text.find(']', offset + 1);
    if (close == std::string_view::npos) return symbol;
    const std::string_view inner = text.substr(offset + 1, close - offset - 1);
    if (inner.starts_with("url=")) {
        symbol.opensUrl = true;
        // A view into the caller's text, valid only as long as that text.
        symbol.url = inner.substr(4);
    } else if (inner == "/url") {
        symbol.closesUrl = true;
    } else if (std::find(std::begin(kPlain), std::end(kPlain), inner) == std::end(kPlain) &&
               !((inner.size() == 6 || inner.size() == 8) && IsHex(inner))) {
        return symbol;
    }
    symbol.length = close - offset + 1;
    return symbol;
}

std::string NGUIText::StripSymbols(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const Symbol s = ParseSymbol(text, i);
        if (s.length > 0) {
            i += s.length;
            continue;
        }
        // Advances a single byte so that a symbol inside rejected brackets is still found: "[[b]x"
        // becomes "[x".
        out += text[i++];
    }
    return out;
}

}  // namespace engine
