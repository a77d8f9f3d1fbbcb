#pragma once
// Scope analysis of a parsed chunk, once, for the resolved evaluator. Only the root table is
// ever observable, and assignment never adds a name to a private scope, so a private scope can
// only hold the names declared directly in its construct: the parameters, `...` and the body's
// locals of a function; the control variables and the body's locals of a for loop; the locals
// of a block that declares any. Each gets a slot in the construct's frame. Each use of a name
// gets the list of enclosing constructs that declare it, innermost first; the root's by-name
// rules apply when none of them holds it at run time. The top level of a chunk is the root
// itself: its locals stay entries of the root table.

namespace lua {

class Chunk;

class Resolver {
public:
    // Resolves every node of a chunk run directly in a root table.
    static void ResolveChunk(const Chunk& chunk);
};

}  // namespace lua
