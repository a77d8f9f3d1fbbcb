#pragma once
// The kit's inline markup in label texts: [url=...] and [/url] links, [b] [i] [u] [s] [sub] [sup]
// [c] and their closings, [-] (back to the previous colour) and colours [RRGGBB] or [RRGGBBAA].
// Any other bracketed text is ordinary text.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine {

class NGUIText {
public:
    struct Symbol {
        std::size_t length = 0;  // bytes of the symbol, 0 when none starts there
        bool opensUrl = false;
        bool closesUrl = false;
        std::string_view url;  // the address of an opening link
    };

    // The symbol that starts at a byte offset of the text.
    static Symbol ParseSymbol(std::string_view text, std::size_t offset);
    // The text without its symbols.
    static std::string StripSymbols(std::string_view text);
};

}  // namespace engine
