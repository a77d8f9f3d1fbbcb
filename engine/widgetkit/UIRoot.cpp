/*
 * Computes the layout height from the screen and keeps a kit-wide list of enabled roots. onEnabled
 * and onDisabled maintain that list. Callers such as Broadcast get a pruned copy of it from
 * list().
 */
#include "engine/widgetkit/UIRoot.h"

#include <algorithm>

#include "engine/device/Screen.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/widgetkit/WidgetKitState.h"

namespace engine {

void UIRoot::Describe(reflection::ClassBuilder<UIRoot, MonoBehaviour>& c) {
    c.field("manualHeight", &UIRoot::manualHeight);
    c.field("minimumHeight", &UIRoot::minimumHeight);
    c.field("maximumHeight", &UIRoot::maximumHeight);
}

int UIRoot::activeHeight() const {
    if (scalingStyle == Scaling::Constrained) return manualHeight;
    // The stand-in is not a phone: constrained-on-mobiles scales as flexible.
    const int h = std::max(Screen::height(), 1);
    // The inner max keeps the upper limit from falling below the lower, which std::clamp requires.
    // With the default limits, screen heights of 200, 1080 and 2160 give 320, 1080 and 1536.
    return std::clamp(h, minimumHeight, std::max(minimumHeight, maximumHeight));
}

float UIRoot::pixelSizeAdjustment() const {
    const int h = std::max(Screen::height(), 1);
    return static_cast<float>(activeHeight()) / static_cast<float>(h);
}

std::vector<UIRoot*> UIRoot::list() {
    auto& roots = detail::KitState().roots;
    detail::Prune(roots);
    std::vector<UIRoot*> out;
    for (const auto& r : roots) out.push_back(r.get());
    return out;
}

void UIRoot::Broadcast(std::string_view funcName) {
    // Walks a copy, so a receiver that enables or disables a root does not upset the loop.
    for (UIRoot* root : list()) root->BroadcastMessage(funcName, SendMessageOptions::DontRequireReceiver);
}

void UIRoot::onEnabled() {
    detail::KitState().roots.emplace_back(this);
    MonoBehaviour::onEnabled();
}

void UIRoot::onDisabled() {
    detail::Unregister(detail::KitState().roots, this);
    MonoBehaviour::onDisabled();
}

}  // namespace engine
