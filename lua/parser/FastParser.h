#pragma once
// A single pass over the text for the usual case: a lexer straight over the UTF-8 source, one token
// of look-ahead, operators grouped as they are read, no memo and no error recording. It builds the
// very tree LuaParser builds (the same node classes, fields and simplifications). For any text it
// is not sure of (any syntax error, a semicolon or spacing the grammar treats specially, escapes
// and number forms outside the usual ones, text that is not plain UTF-8, nesting near the bound)
// it gives no tree, and LuaParser reads the text as ever: acceptance and every error report stay
// exactly LuaParser's.

#include <memory>
#include <string>
#include <string_view>

#include "lua/syntax/Chunk.h"

namespace lua {

class FastParser {
public:
    // The tree of the whole text, or null when LuaParser must decide.
    static std::shared_ptr<Chunk> Parse(std::string_view utf8);

    // Off: every text goes to LuaParser alone (tests compare the two roads).
    static void SetEnabled(bool on) noexcept;
    static bool Enabled() noexcept;
    // On: every parse of the interpreter also asks LuaParser and stops the program at the first
    // difference. Starts on when COLDQUEST_LUA_PARSER_CHECK is set; the Lua tests turn it on.
    static void SetChecked(bool on) noexcept;
    static bool Checked() noexcept;

    // Empty when this parser agrees with LuaParser on the text (it gives no tree, or LuaParser
    // accepts the text with the same tree); else both sides told.
    static std::string Disagreement(std::string_view utf8);
};

}  // namespace lua
