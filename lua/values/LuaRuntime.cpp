/*
 * Keeps the counters behind the per-run limits and raises the errors when one is passed. Whichever
 * comes first, an Entry or a direct Call, finds both depths at zero, resets the counters and notes
 * the stack base from which CheckStack measures.
 */
#include "lua/values/LuaRuntime.h"

#include <cstddef>

#include "lua/values/LuaError.h"

namespace lua {
namespace {

const char* currentFrame() noexcept { return static_cast<const char*>(__builtin_frame_address(0)); }

}  // namespace

void LuaRuntime::SetStepLimit(std::int64_t steps) noexcept { stepLimit_ = steps < 0 ? 0 : steps; }
std::int64_t LuaRuntime::StepLimit() noexcept { return stepLimit_; }
std::int64_t LuaRuntime::StepsTaken() noexcept { return steps_; }
int LuaRuntime::CallDepth() noexcept { return callDepth_; }
void LuaRuntime::SetStringByteLimit(std::int64_t bytes) noexcept { stringByteLimit_ = bytes < 0 ? 0 : bytes; }
std::int64_t LuaRuntime::StringByteLimit() noexcept { return stringByteLimit_; }
std::int64_t LuaRuntime::StringBytesMade() noexcept { return stringBytes_; }

void LuaRuntime::StringBudgetExceeded() {
    throw LuaError("Script stopped: its strings ran past their budget of " + std::to_string(stringByteLimit_) +
                   " bytes");
}

void LuaRuntime::StepBudgetExceeded() {
    throw LuaError("Script stopped: it ran past its budget of " + std::to_string(stepLimit_) + " steps");
}

void LuaRuntime::StackExhausted() { throw LuaError("Script stopped: nesting too deep for the stack"); }

LuaRuntime::Entry::Entry() noexcept {
    if (entryDepth_++ == 0 && callDepth_ == 0) {
        steps_ = 0;
        stringBytes_ = 0;
        stackBase_ = currentFrame();
    }
}

LuaRuntime::Entry::~Entry() {
    // The base is dropped only when no call is active, as the calls still running go on measuring
    // from it.
    if (--entryDepth_ == 0 && callDepth_ == 0) stackBase_ = nullptr;
}

void LuaRuntime::Call::Enter() {
    // A throw from here leaves callDepth_ as it was: the Call object is not yet constructed, so
    // its destructor, which would count down, does not run.
    if (callDepth_ >= kMaxCallDepth)
        throw LuaError("Script stopped: calls nested deeper than " + std::to_string(kMaxCallDepth));
    CheckStack();
    if (callDepth_ == 0 && entryDepth_ == 0) {
        // A host calling a Lua function directly starts a run too.
        startsRun_ = true;
        steps_ = 0;
        stringBytes_ = 0;
        stackBase_ = currentFrame();
    }
    ++callDepth_;
}

}  // namespace lua
