#pragma once
// Scope analysis of a parsed chunk, once, for the resolved evaluator. Scoping is lexical: a use
// of a name is the innermost local of that name declared before it in an enclosing block, or
// else the root's name. Each declaration gets a slot in its construct's frame (a function's
// parameters, `...` and body locals; a for loop's control variables and body locals; the locals
// of a block that declares any). The top level of a chunk is the root itself: its locals stay
// entries of the root table. `...` in a function without extra arguments is a syntax error.

namespace lua {

class Chunk;

class Resolver {
public:
    // Resolves every node of a chunk run directly in a root table.
    static void ResolveChunk(const Chunk& chunk);
};

}  // namespace lua
