/*
 * Translates between layer names and bit masks through one table shared by the whole process. The
 * table is filled with the built-in names on first use, and renaming or resetting it changes what
 * later lookups return; masks already computed keep their bits.
 */
#include "engine/math/LayerMask.h"

#include <array>
#include <cstdint>
#include <utility>

namespace engine {

namespace {

using NameTable = std::array<std::string, LayerMask::kLayerCount>;

NameTable BuiltInNames() {
    NameTable names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

NameTable& Names() {
    static NameTable names = BuiltInNames();
    return names;
}

// Shifts an unsigned one so that layer 31 can reach the sign bit; its mask is a negative int. The
// layer must be 0..31.
int Bit(int layer) { return static_cast<int>(std::uint32_t{1} << layer); }

}  // namespace

// With the built-in names, "Water" and "UI" give 16 | 32 = 48.
int LayerMask::GetMask(std::span<const std::string_view> layerNames) {
    int mask = 0;
    for (std::string_view name : layerNames) {
        int layer = NameToLayer(name);
        if (layer != -1) mask |= Bit(layer);
    }
    return mask;
}

int LayerMask::GetMask(std::span<const std::string> layerNames) {
    int mask = 0;
    for (const std::string& name : layerNames) {
        int layer = NameToLayer(name);
        if (layer != -1) mask |= Bit(layer);
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view layerName) {
    // Unnamed slots hold empty strings, so without this test an empty name would match the first
    // of them.
    if (layerName.empty()) return -1;
    const NameTable& names = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        // Names need not be unique; the lowest index wins.
        if (names[static_cast<size_t>(i)] == layerName) return i;
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[static_cast<size_t>(layer)];
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) return;
    Names()[static_cast<size_t>(layer)] = std::move(name);
}

void LayerMask::ResetNames() { Names() = BuiltInNames(); }

}  // namespace engine
