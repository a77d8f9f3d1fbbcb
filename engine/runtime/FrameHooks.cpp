/*
 * Keeps plain function pointers in one list per frame phase, plus one for resets and one for
 * start-ups, and calls them when the main loop or a reset asks. Entries are added once and not
 * removed, so a second registration of the same handler changes nothing.
 */
#include "engine/runtime/FrameHooks.h"

#include <algorithm>
#include <array>
#include <vector>

namespace engine::detail {
namespace {

struct Entry {
    int order;
    FrameHandler handler;
};

struct Hooks {
    std::array<std::vector<Entry>, static_cast<std::size_t>(FramePhase::Count)> phases;
    std::vector<FrameHandler> resets;
    std::vector<FrameHandler> startups;
};

// Built on first use, so a registration made during another file's static initialisation finds the
// lists ready.
Hooks& hooks() {
    static Hooks h;
    return h;
}

}  // namespace

void FrameHooks::Add(FramePhase phase, FrameHandler handler, int order) {
    auto& list = hooks().phases[static_cast<std::size_t>(phase)];
    // A duplicate is recognised by the handler alone: adding it again with another order keeps the
    // first order.
    for (const Entry& e : list)
        if (e.handler == handler) return;
    // upper_bound finds the place after equal orders, which keeps registration order among them: a
    // new 0 in -90, 0, 300 goes between 0 and 300.
    auto at = std::upper_bound(list.begin(), list.end(), order, [](int o, const Entry& e) { return o < e.order; });
    list.insert(at, {order, handler});
}

void FrameHooks::AddReset(FrameHandler handler) {
    auto& resets = hooks().resets;
    if (std::find(resets.begin(), resets.end(), handler) == resets.end()) resets.push_back(handler);
}

void FrameHooks::AddStartup(FrameHandler handler) {
    auto& startups = hooks().startups;
    if (std::find(startups.begin(), startups.end(), handler) != startups.end()) return;
    startups.push_back(handler);
    if (startedUp_) handler();
}

void FrameHooks::RunStartups() {
    // Set first: a handler's own objects wake inside it.
    startedUp_ = true;
    auto& startups = hooks().startups;
    for (std::size_t i = 0; i < startups.size(); ++i) startups[i]();
}

void FrameHooks::Run(FramePhase phase) {
    // By index: a handler may register another one.
    auto& list = hooks().phases[static_cast<std::size_t>(phase)];
    for (std::size_t i = 0; i < list.size(); ++i) list[i].handler();
}

void FrameHooks::RunResets() {
    auto& resets = hooks().resets;
    for (std::size_t i = 0; i < resets.size(); ++i) resets[i]();
}

}  // namespace engine::detail
