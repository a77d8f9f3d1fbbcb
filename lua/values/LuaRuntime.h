#pragma once
// Per-run limits of the interpreter: the depth of nested calls (runaway recursion raises a
// LuaError instead of exhausting the host's stack), a guard on the host stack itself for deeply
// nested code, an optional step budget with which a host bounds how long a script may run, and an
// optional budget of string bytes with which it bounds the text a script may make.
// A "run" starts when host code enters the interpreter while no Lua code is running.

#include <cstdint>

namespace lua {

class LuaRuntime {
public:
    static constexpr int kMaxCallDepth = 200;

    // Steps (statements and loop iterations) allowed per run; 0, the default, means no limit.
    static void SetStepLimit(std::int64_t steps) noexcept;
    static std::int64_t StepLimit() noexcept;
    // Steps taken by the current (or last) run.
    static std::int64_t StepsTaken() noexcept;

    static int CallDepth() noexcept;

    // Bytes of the strings a run may make, counted as each string is made; 0, the default, means
    // no limit. Steps alone do not bound memory: a few doubling concatenations take megabytes.
    static void SetStringByteLimit(std::int64_t bytes) noexcept;
    static std::int64_t StringByteLimit() noexcept;
    // Bytes counted by the current (or last) run; counted only inside a run with a limit set,
    // so the host's own strings (parsing, environments) never spend a script's budget.
    static std::int64_t StringBytesMade() noexcept;
    // Counts a string about to be made; raises a LuaError when the budget is spent.
    static void CountStringBytes(std::size_t bytes) {
        if (stringByteLimit_ != 0 && (entryDepth_ | callDepth_) != 0 &&
            (stringBytes_ += static_cast<std::int64_t>(bytes)) > stringByteLimit_)
            StringBudgetExceeded();
    }
    // Raises the same error when a string of that many bytes would spend the budget, so that a
    // builder stops before it takes the memory.
    static void CheckStringBytes(std::size_t bytes) {
        if (stringByteLimit_ != 0 && (entryDepth_ | callDepth_) != 0 &&
            stringBytes_ + static_cast<std::int64_t>(bytes) > stringByteLimit_)
            StringBudgetExceeded();
    }

    // Counts one step; raises a LuaError when the budget is spent.
    static void Step() {
        if (stepLimit_ != 0 && ++steps_ > stepLimit_) StepBudgetExceeded();
    }
    // Raises a LuaError when the host stack is nearly used up.
    static void CheckStack() {
        if (stackBase_ && stackBase_ - static_cast<const char*>(__builtin_frame_address(0)) > kStackBudget)
            StackExhausted();
    }

    // Held while host code has entered the interpreter; the outermost one starts a run.
    class Entry {
    public:
        Entry() noexcept;
        ~Entry();
        Entry(const Entry&) = delete;
        Entry& operator=(const Entry&) = delete;
    };

    // Held around each function call.
    class Call {
    public:
        // Inline for a nested call within a run; the first call of a run and the limits go
        // through the out-of-line path.
        Call() {
            if (callDepth_ >= kMaxCallDepth || (callDepth_ | entryDepth_) == 0) {
                Enter();
                return;
            }
            CheckStack();
            ++callDepth_;
        }
        ~Call() {
            --callDepth_;
            if (startsRun_) stackBase_ = nullptr;
        }
        Call(const Call&) = delete;
        Call& operator=(const Call&) = delete;

    private:
        void Enter();
        bool startsRun_ = false;
    };

private:
    [[noreturn]] static void StepBudgetExceeded();
    [[noreturn]] static void StackExhausted();
    [[noreturn]] static void StringBudgetExceeded();

    // Far below the 8 MiB main-thread stack, leaving room for the host and for sanitizer frames.
    static constexpr long kStackBudget = 3 * 1024 * 1024;

    static inline std::int64_t stepLimit_ = 0;
    static inline std::int64_t steps_ = 0;
    static inline std::int64_t stringByteLimit_ = 0;
    static inline std::int64_t stringBytes_ = 0;
    static inline int callDepth_ = 0;
    static inline int entryDepth_ = 0;
    static inline const char* stackBase_ = nullptr;
};

}  // namespace lua
