#pragma once
// LayerMask: a bit set of the 32 layers, converting implicitly to and from its int value.
// Layer names come from one process-wide table (the project's layer settings): built-in 0
// "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI"; scenes and tests name the
// others with SetLayerName, and ResetNames restores the built-ins.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    int value = 0;

    static constexpr int kLayerCount = 32;

    constexpr LayerMask() = default;
    constexpr LayerMask(int mask) : value(mask) {}
    constexpr operator int() const { return value; }

    // The mask of the named layers; unknown names add nothing.
    static int GetMask(std::initializer_list<std::string_view> layerNames) {
        return GetMask(std::span(layerNames.begin(), layerNames.size()));
    }
    static int GetMask(std::span<const std::string_view> layerNames);
    static int GetMask(std::span<const std::string> layerNames);
    // The layer's index, or -1 when no layer has that name (the empty name included).
    static int NameToLayer(std::string_view layerName);
    // The layer's name; "" for an unnamed layer or an index outside 0..31.
    static std::string LayerToName(int layer);

    // Names layer 0..31 ("" unnames it); other indexes are ignored.
    static void SetLayerName(int layer, std::string name);
    static void ResetNames();
};

}  // namespace engine
