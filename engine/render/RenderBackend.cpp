/*
 * Owns the one installed backend and passes the frame phases on to it. The hooked functions look
 * the backend up at each call, so one registration serves whichever is installed, and they do
 * nothing when there is none.
 */
#include "engine/render/RenderBackend.h"

#include "engine/runtime/FrameHooks.h"

namespace engine {
namespace {

std::unique_ptr<RenderBackend>& installed() {
    static std::unique_ptr<RenderBackend> backend;
    return backend;
}

void beginFrame() {
    if (RenderBackend* b = RenderBackend::current()) b->BeginFrame();
}
void drawOverlays() {
    if (RenderBackend* b = RenderBackend::current()) b->DrawOverlays();
}
void endFrame() {
    if (RenderBackend* b = RenderBackend::current()) b->EndFrame();
}
void reset() {
    if (RenderBackend* b = RenderBackend::current()) b->OnReset();
}

}  // namespace

void RenderBackend::Install(std::unique_ptr<RenderBackend> backend) {
    // Hooking again for a second backend would make each frame begin, draw its overlays and end
    // twice.
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        using detail::FrameHooks;
        using detail::FramePhase;
        // Before the frame's own bookkeeping; overlays after the GUI passes; the frame ends after
        // the end-of-frame waits have read it.
        FrameHooks::Add(FramePhase::FrameStart, &beginFrame, -1000);
        FrameHooks::Add(FramePhase::GUI, &drawOverlays, 1000);
        FrameHooks::Add(FramePhase::EndOfFrame, &endFrame, 1000);
        FrameHooks::AddReset(&reset);
    }
    // Destroys the backend that was installed, so a pointer taken from current() must not be kept
    // across this call.
    installed() = std::move(backend);
}

RenderBackend* RenderBackend::current() noexcept { return installed().get(); }

}  // namespace engine
