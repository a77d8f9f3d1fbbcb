/*
 * Holds the process-wide choice of evaluator and applies it when a run enters at a root table.
 */
#include "lua/syntax/Env.h"

#include <cstdlib>
#include <string_view>

namespace lua {
namespace {

Evaluator fromEnvironment() noexcept {
    const char* chosen = std::getenv("COLDQUEST_LUA_EVALUATOR");
    if (chosen && std::string_view(chosen) == "reference") return Evaluator::Reference;
    return Evaluator::Resolved;
}

Evaluator& selected() noexcept {
    // Initialised on first use, so the environment variable is read once; later changes come only
    // through Select.
    static Evaluator evaluator = fromEnvironment();
    return evaluator;
}

}  // namespace

Evaluator Env::Selected() noexcept { return selected(); }
void Env::Select(Evaluator evaluator) noexcept { selected() = evaluator; }

Env Env::AtRoot(LuaTable& root) noexcept {
    // A null frame still counts as resolved, because the root is set.
    return selected() == Evaluator::Resolved ? InFrame(nullptr, root) : InScope(root);
}

}  // namespace lua
