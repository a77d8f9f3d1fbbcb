/*
 * Keeps one process-wide log level, starting at Warning, and answers whether a kind of message may
 * be logged.
 */
#include "dialogue/core/manager/DialogueDebug.h"

#include "engine/log/Debug.h"
#include "engine/runtime/FrameHooks.h"

namespace dialogue {
namespace {

DebugLevel& level() {
    static DebugLevel value = DebugLevel::Warning;
    // A static initialiser runs once, so the reset hook is added on the first use of the level and
    // not again.
    static const bool registered = (engine::detail::FrameHooks::AddReset(&DialogueDebug::Reset), true);
    (void)registered;
    return value;
}

bool Allows(DebugLevel needed) {
    // At Warning (2), errors (1) and warnings pass while info (3) does not.
    return static_cast<int>(level()) >= static_cast<int>(needed) && engine::Debug::isDebugBuild();
}

}  // namespace

DebugLevel DialogueDebug::Level() { return level(); }

void DialogueDebug::setLevel(DebugLevel value) { level() = value; }

bool DialogueDebug::LogErrors() { return Allows(DebugLevel::Error); }

bool DialogueDebug::LogWarnings() { return Allows(DebugLevel::Warning); }

bool DialogueDebug::LogInfo() { return Allows(DebugLevel::Info); }

void DialogueDebug::Reset() { level() = DebugLevel::Warning; }

}  // namespace dialogue
