#include "engine/widgetkit/WidgetKitState.h"

#include "engine/runtime/FrameHooks.h"

namespace engine::detail {

namespace {
WidgetKitState* state = nullptr;

void ResetKit() {
    delete state;
    state = nullptr;
}
}  // namespace

WidgetKitState& KitState() {
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        FrameHooks::AddReset(&ResetKit);
    }
    if (state == nullptr) state = new WidgetKitState();
    return *state;
}

}  // namespace engine::detail
