/*
 * Runs one frame as a fixed sequence of clock, world and FrameHooks calls, and puts the whole
 * engine state back on reset. step and runFor only repeat stepFrame with the current frame length.
 * The order inside stepFrame is what scripts observe, so moving a call changes which time and
 * which objects they see.
 */
#include "engine/runtime/Runtime.h"

#include <cmath>

#include "engine/core/World.h"
#include "engine/device/Application.h"
#include "engine/device/Device.h"
#include "engine/device/QualitySettings.h"
#include "engine/device/Screen.h"
#include "engine/device/SystemInfo.h"
#include "engine/log/Debug.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Random.h"
#include "engine/runtime/GC.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"
#include "engine/text/Culture.h"

namespace engine {
namespace {

float frameDeltaSeconds = 1.0f / 60.0f;

}  // namespace

void Runtime::stepFrame(float realDelta) {
    detail::FrameHooks::RunStartupOnce();
    detail::World& world = detail::World::get();
    Time::BeginFrame(realDelta);
    world.setGameTime(Time::timeAsDouble());
    detail::FrameHooks::Run(detail::FramePhase::FrameStart);
    // Pending Starts are run here, before each fixed step and before Update, so an object made by
    // a hook or an earlier step is started before its first FixedUpdate or Update.
    world.runStarts();
    while (Time::NextFixedStep()) {
        world.runStarts();
        world.fixedUpdate();
        detail::FrameHooks::Run(detail::FramePhase::FixedStep);
    }
    // Until this call Time::time and deltaTime give the fixed step's values; Update must see the
    // frame's.
    Time::EndFixedSteps();
    world.runStarts();
    world.update();
    detail::FrameHooks::Run(detail::FramePhase::AfterUpdate);
    world.lateUpdate();
    detail::FrameHooks::Run(detail::FramePhase::AfterLateUpdate);
    detail::FrameHooks::Run(detail::FramePhase::Render);
    detail::FrameHooks::Run(detail::FramePhase::GUI);
    if (Application::TakeQuitRequest()) world.applicationQuit();
    detail::FrameHooks::Run(detail::FramePhase::EndOfFrame);
    world.endOfFrame();
}

void Runtime::step(int frames) {
    for (int i = 0; i < frames; ++i) stepFrame(frameDeltaSeconds);
}

void Runtime::runFor(float seconds) {
    // Rounds up to whole frames, with a small allowance for float error: at 1/60, 0.5 s is 30
    // frames even if the division gives 30.00001, and 0.51 s (30.6) is 31.
    const int frames = static_cast<int>(std::ceil(seconds / frameDeltaSeconds - 1e-4));
    step(frames);
}

float Runtime::frameDelta() { return frameDeltaSeconds; }

void Runtime::setFrameDelta(float seconds) {
    // Zero and negative lengths are ignored, which keeps the divisor in runFor positive.
    if (seconds > 0.0f) frameDeltaSeconds = seconds;
}

void Runtime::reset() {
    // Objects go first, so that they are gone before the areas and settings they used are reset.
    detail::World::get().clear();
    detail::FrameHooks::RunResets();
    Time::Reset();
    frameDeltaSeconds = 1.0f / 60.0f;
    Debug::Reset();
    Application::Reset();
    Screen::Reset();
    QualitySettings::Reset();
    SystemInfo::Reset();
    Device::Reset();
    Random::Reset();
    GC::Reset();
    LayerMask::ResetNames();
    CultureInfo::Reset();
    // Must stay last: what the start-up handlers create would otherwise be built on state that is
    // still to be reset.
    detail::FrameHooks::RunStartups();
}

}  // namespace engine
