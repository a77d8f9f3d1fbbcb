#pragma once
// A stand-in of the navigation-marker kit (markers on a radar, a compass bar, on-screen
// indicators and a minimap), with only what scene scripts touch: the element component with its
// preset and its indicator look, four per-view icon sizes and colours and two display switches;
// the kit's refresh of an element, two display settings and three features. Nothing is drawn:
// the kit's state is read back by tests.

#include <array>
#include <string>
#include <utility>

#include "engine/core/MonoBehaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"

namespace engine {

// The kit's views, in its order; per-view arrays are indexed by them.
enum class NavigationView { Radar = 0, CompassBar = 1, Indicator = 2, Minimap = 3 };
inline constexpr int kNavigationViewCount = 4;

// A saved set of element settings an element can take whole.
class NavigationElementPreset final : public Object {
public:
    static NavigationElementPreset* Create(std::string name);
    explicit NavigationElementPreset(std::string name) : Object(std::move(name)) {}
};

// The look of an element's on-screen indicator.
class NavigationIndicatorStyle final : public Object {
public:
    static NavigationIndicatorStyle* Create(std::string name);
    explicit NavigationIndicatorStyle(std::string name) : Object(std::move(name)) {}
};

class NavigationElement final : public MonoBehaviour {
public:
    Ref<NavigationElementPreset> preset;
    Ref<NavigationIndicatorStyle> indicatorStyle;
    std::array<float, kNavigationViewCount> iconSizes{16.0f, 16.0f, 16.0f, 16.0f};
    std::array<Color, kNavigationViewCount> iconColours{Color::white, Color::white, Color::white, Color::white};
    bool showIndicator = false;
    bool showDistance = false;
    // Times the kit refreshed this element.
    int refreshCount = 0;
};

// What the kit shows, for the whole scene; back to these values at the stand-in's reset.
struct NavigationSettings {
    float radarZoom = 1.0f;       // world units per radar pixel
    float indicatorScale = 0.5f;  // on-screen indicators' scale
    bool radarEnabled = true;
    bool compassBarEnabled = true;
    bool indicatorsEnabled = true;
};

class NavigationKit {
public:
    // Rebuilds the element's markers from its fields.
    static void Refresh(NavigationElement& element) { ++element.refreshCount; }
    static NavigationSettings& settings();
};

}  // namespace engine
