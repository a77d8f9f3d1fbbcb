#pragma once
// Fixed texts of the shell's flow: the link buttons' addresses and the menu's log lines.

#include <array>
#include <string_view>

namespace game::flow_texts {

// OpenLink1 to OpenLink9; the fifth and the sixth open the same page.
inline constexpr std::array<std::string_view, 9> kLinks{
    "https://example.com/game/news",    "https://example.com/game/community", "https://example.com/game/support",
    "https://example.com/game/credits", "https://example.com/game/store",     "https://example.com/game/store",
    "https://example.com/game/privacy", "https://example.com/game/terms",     "https://example.com/game/more",
};

// ContinueGame members 1 and 3, before the save text.
inline constexpr std::string_view kContinueLogPrefix = "Main menu: continuing the saved game: ";

}  // namespace game::flow_texts
