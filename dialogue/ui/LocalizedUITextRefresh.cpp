#include "dialogue/ui/LocalizedUITextRefresh.h"

#include <utility>

namespace dialogue {
namespace {

LocalizedUITextRefresh::Hook& hook() {
    static LocalizedUITextRefresh::Hook h;
    return h;
}

}  // namespace

LocalizedUITextRefresh::Hook LocalizedUITextRefresh::SetHook(Hook h) { return std::exchange(hook(), std::move(h)); }

bool LocalizedUITextRefresh::HasHook() { return static_cast<bool>(hook()); }

void LocalizedUITextRefresh::RefreshAll() {
    // A copy: the hook may install another while it runs.
    if (Hook h = hook()) h();
}

}  // namespace dialogue
