#pragma once
// Where a statement or an expression runs. Two evaluators walk the same tree:
// - the reference keeps every scope as a table whose parent is the enclosing scope;
// - the resolved one keeps the names of private scopes (blocks, loops, calls) in frames of
//   slots found at parse time, and only the root table (the environment, a loadstring table)
//   is read and written by name. No private scope is ever a value, so both behave alike.
// A run picks its evaluator where host code enters a chunk; closures keep the one they were
// made under.

#include <cstdint>

namespace lua {

class Frame;
class LuaTable;

enum class Evaluator : std::uint8_t { Reference, Resolved };

class Env {
public:
    // The evaluator that runs entered from the host now use: the resolved one, unless the
    // environment variable COLDQUEST_LUA_EVALUATOR says `reference` at start.
    static Evaluator Selected() noexcept;
    static void Select(Evaluator evaluator) noexcept;

    // A chunk entered at a root table (the evaluator as selected).
    static Env AtRoot(LuaTable& root) noexcept;
    // The reference evaluator in a scope table.
    static Env InScope(LuaTable& scope) noexcept { return Env(&scope, nullptr, nullptr); }
    // The resolved evaluator in a frame (null: none, at the root) over a root table.
    static Env InFrame(Frame* frame, LuaTable& root) noexcept { return Env(nullptr, frame, &root); }

    bool resolved() const noexcept { return root_ != nullptr; }
    // Reference: the scope table.
    LuaTable& scope() const noexcept { return *scope_; }
    // Resolved: the innermost frame (null when none) and the root table.
    Frame* frame() const noexcept { return frame_; }
    LuaTable& root() const noexcept { return *root_; }

private:
    Env(LuaTable* scope, Frame* frame, LuaTable* root) noexcept : scope_(scope), frame_(frame), root_(root) {}
    LuaTable* scope_;
    Frame* frame_;
    LuaTable* root_;
};

}  // namespace lua
