#include "engine/device/SystemInfo.h"

namespace engine {
namespace {

SystemInfoValues& info() {
    static SystemInfoValues v;
    return v;
}

}  // namespace

const std::string& SystemInfo::deviceModel() { return info().deviceModel; }
const std::string& SystemInfo::deviceName() { return info().deviceName; }
const std::string& SystemInfo::deviceUniqueIdentifier() { return info().deviceUniqueIdentifier; }
DeviceType SystemInfo::deviceType() { return info().deviceType; }
const std::string& SystemInfo::operatingSystem() { return info().operatingSystem; }
const std::string& SystemInfo::processorType() { return info().processorType; }
int SystemInfo::processorCount() { return info().processorCount; }
int SystemInfo::systemMemorySize() { return info().systemMemorySize; }
const std::string& SystemInfo::graphicsDeviceName() { return info().graphicsDeviceName; }
int SystemInfo::graphicsMemorySize() { return info().graphicsMemorySize; }
int SystemInfo::graphicsShaderLevel() { return info().graphicsShaderLevel; }
bool SystemInfo::supportsImageEffects() { return info().supportsImageEffects; }
bool SystemInfo::supportsRenderTextures() { return info().supportsRenderTextures; }
bool SystemInfo::supportsAccelerometer() { return info().supportsAccelerometer; }
bool SystemInfo::supportsComputeShaders() { return info().supportsComputeShaders; }
bool SystemInfo::SupportsRenderTextureFormat(RenderTextureFormat format) {
    return info().supportsRenderTextures && info().unsupportedRenderTextureFormats.count(format) == 0;
}
const SystemInfoValues& SystemInfo::values() { return info(); }
void SystemInfo::Set(SystemInfoValues values) { info() = std::move(values); }
void SystemInfo::Reset() { info() = SystemInfoValues(); }

}  // namespace engine
