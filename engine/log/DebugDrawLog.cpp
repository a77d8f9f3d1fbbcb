/*
 * Keeps the debug drawing calls as records in one function-local list that a frame hook empties on
 * reset. Debug::DrawRay becomes a DrawLine, which fills a record and passes it to Record, the
 * place where the frame is stamped.
 */
#include "engine/log/DebugDrawLog.h"

#include "engine/log/Debug.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

std::vector<DebugDrawRecord>& log() {
    static std::vector<DebugDrawRecord> entries;
    static bool registered = false;
    if (!registered) {
        registered = true;
        detail::FrameHooks::AddReset([] { log().clear(); });
    }
    return entries;
}

}  // namespace

const std::vector<DebugDrawRecord>& DebugDrawLog::entries() { return log(); }

// Returns copies, which stay valid after Clear, unlike references into entries().
std::vector<DebugDrawRecord> DebugDrawLog::OfKind(DebugDrawKind kind) {
    std::vector<DebugDrawRecord> out;
    for (const DebugDrawRecord& r : log())
        if (r.kind == kind) out.push_back(r);
    return out;
}

void DebugDrawLog::Clear() { log().clear(); }

void DebugDrawLog::Record(DebugDrawRecord record) {
    // Replaces whatever frame the caller had set.
    record.frame = Time::frameCount();
    log().push_back(std::move(record));
}

void Debug::DrawLine(Vector3 start, Vector3 end, Color color, float duration, bool depthTest) {
    DebugDrawRecord r;
    r.kind = DebugDrawKind::DebugLine;
    r.from = start;
    r.to = end;
    r.color = color;
    r.duration = duration;
    r.depthTest = depthTest;
    DebugDrawLog::Record(r);
}

void Debug::DrawRay(Vector3 start, Vector3 direction, Color color, float duration, bool depthTest) {
    // The direction carries the length: from (1,0,0) with direction (0,2,0) the line ends at
    // (1,2,0). The record is of kind DebugLine, like any other line.
    DrawLine(start, start + direction, color, duration, depthTest);
}

}  // namespace engine
