/*
 * Creates the marker kit's named assets, handing their ownership to the world, and holds its
 * scene-wide settings.
 */
#include "engine/widgetkit/NavigationMarkers.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/runtime/FrameHooks.h"

namespace engine {

namespace {
template <class T>
T* Adopt(std::string name) {
    auto asset = std::make_unique<T>(std::move(name));
    // Taken before the move, which leaves the unique pointer empty.
    T* raw = asset.get();
    detail::World::get().adoptAsset(std::move(asset));
    return raw;
}
}  // namespace

NavigationElementPreset* NavigationElementPreset::Create(std::string name) {
    return Adopt<NavigationElementPreset>(std::move(name));
}

NavigationIndicatorStyle* NavigationIndicatorStyle::Create(std::string name) {
    return Adopt<NavigationIndicatorStyle>(std::move(name));
}

NavigationSettings& NavigationKit::settings() {
    static NavigationSettings current;
    // Registers the reset once, on the first call. It assigns into the same object, so references
    // to the settings stay valid.
    static const bool registered = (detail::FrameHooks::AddReset([] { current = NavigationSettings{}; }), true);
    (void)registered;
    return current;
}

}  // namespace engine
