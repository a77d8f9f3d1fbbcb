#pragma once
// A syntax tree as text: every node's class and every field the parser fills, in order, so that
// two parsers' trees of one text can be compared. Texts are written with their lengths, so no
// content can pass for structure.

#include <string>

#include "lua/syntax/Chunk.h"

namespace lua {

class TreeDump {
public:
    static std::string Of(const Chunk& chunk);
};

}  // namespace lua
