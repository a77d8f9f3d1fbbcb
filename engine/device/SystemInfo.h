#pragma once
// What the device reports about itself. Tests replace the values with Set.

#include <set>
#include <string>

#include "engine/render/RenderTexture.h"

namespace engine {

enum class DeviceType { Unknown = 0, Handheld = 1, Console = 2, Desktop = 3 };

struct SystemInfoValues {
    std::string deviceModel = "iPhone10,1";
    std::string deviceName = "iPhone";
    std::string deviceUniqueIdentifier = "00000000-0000-0000-0000-000000000000";
    DeviceType deviceType = DeviceType::Handheld;
    std::string operatingSystem = "iOS 11.4";
    std::string processorType = "arm64";
    int processorCount = 6;
    int systemMemorySize = 2048;  // MB
    std::string graphicsDeviceName = "Apple A11 GPU";
    int graphicsMemorySize = 1024;  // MB
    int graphicsShaderLevel = 50;
    bool supportsImageEffects = true;
    bool supportsRenderTextures = true;
    bool supportsAccelerometer = true;
    bool supportsComputeShaders = true;
    // Render-texture formats the device cannot make; every other format is supported.
    std::set<RenderTextureFormat> unsupportedRenderTextureFormats;
};

class SystemInfo {
public:
    static const std::string& deviceModel();
    static const std::string& deviceName();
    static const std::string& deviceUniqueIdentifier();
    static DeviceType deviceType();
    static const std::string& operatingSystem();
    static const std::string& processorType();
    static int processorCount();
    static int systemMemorySize();
    static const std::string& graphicsDeviceName();
    static int graphicsMemorySize();
    static int graphicsShaderLevel();
    static bool supportsImageEffects();
    static bool supportsRenderTextures();
    static bool supportsAccelerometer();
    static bool supportsComputeShaders();
    // False for the formats listed as unsupported, and for every format without render textures.
    static bool SupportsRenderTextureFormat(RenderTextureFormat format);

    static const SystemInfoValues& values();
    static void Set(SystemInfoValues values);
    static void Reset();
};

}  // namespace engine
