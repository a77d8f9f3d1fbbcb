#pragma once
// Named quality levels and the rendering settings the game adjusts.

#include <string>
#include <vector>

namespace engine {

class QualitySettings {
public:
    static const std::vector<std::string>& names();
    static void setNames(std::vector<std::string> names);  // for tests; keeps the level in range
    static int GetQualityLevel();
    // Out-of-range levels are clamped, as the engine does.
    static void SetQualityLevel(int index, bool applyExpensiveChanges = true);
    static void IncreaseLevel(bool applyExpensiveChanges = false);
    static void DecreaseLevel(bool applyExpensiveChanges = false);

    // 0, 2, 4 or 8 samples; other values fall to the next lower of these.
    static int antiAliasing();
    static void setAntiAliasing(int value);
    static int vSyncCount();  // 0 to 4
    static void setVSyncCount(int value);
    static float shadowDistance();
    static void setShadowDistance(float value);
    static float lodBias();
    static void setLodBias(float value);
    static int pixelLightCount();
    static void setPixelLightCount(int value);
    static int masterTextureLimit();
    static void setMasterTextureLimit(int value);

    static void Reset();
};

}  // namespace engine
