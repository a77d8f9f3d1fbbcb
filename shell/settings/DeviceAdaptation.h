#pragma once
// What follows the device: the start scene and render resolution by the engine's device
// generation, a render resolution by the screen's native resolution, and the notch layout.
// Each acts once, when it starts; a device no table knows keeps the defaults.

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

struct RenderSize {
    int width = 0;
    int height = 0;
    bool operator==(const RenderSize&) const = default;
};

namespace device {

inline constexpr int kNotchGeneration = 39;
inline constexpr int kRefreshRate = 60;

enum class Route { None, Legacy, Standard, StandardKeepObject };
Route RouteOf(int generation);
// The render size a generation is lowered to; none for the generations that keep the default.
std::optional<RenderSize> RenderSizeOf(int generation);

}  // namespace device

// Sends the oldest devices to one scene and the newer known ones to another.
class DeviceSceneRouter : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kLegacyDeviceScene = "LegacyDeviceMenu";

    static void Describe(engine::reflection::ClassBuilder<DeviceSceneRouter, engine::MonoBehaviour>& c);

    engine::Ref<engine::GameObject> ObjectToRemove;

    void Start() override;
};

class RenderResolutionChooser : public engine::MonoBehaviour {
public:
    void Start() override;
};

// A render size by the screen's current resolution, keyed "<width>x<height>".
class NativeResolutionOverride : public engine::MonoBehaviour {
public:
    static constexpr std::string_view kSeparator = "x";
    struct Entry {
        std::string_view key;
        RenderSize size;
    };
    static constexpr std::array<Entry, 9> kEntries{{
        {"2436x1125", {1342, 620}},
        {"2688x1242", {1472, 680}},
        {"1792x828", {1300, 600}},
        {"2340x1080", {1280, 591}},
        {"2048x1536", {1400, 1050}},
        {"2224x1668", {1400, 1050}},
        {"2388x1668", {1400, 1050}},
        {"2732x2048", {1400, 1050}},
        {"2160x1620", {1400, 1050}},
    }};

    static std::string KeyOf(int width, int height);
    static std::optional<RenderSize> SizeOf(std::string_view key);

    void Start() override;
};

// Shows the notch layout on the device with the notch, the standard one elsewhere.
class NotchLayoutSwitch : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<NotchLayoutSwitch, engine::MonoBehaviour>& c);

    engine::Ref<engine::GameObject> standardObject;
    engine::Ref<engine::GameObject> notchObject;

    void Start() override;
};

}  // namespace game
