#include "engine/device/Device.h"

namespace engine {
namespace {
int deviceGeneration = Device::kUnknownGeneration;
}  // namespace

int Device::generation() { return deviceGeneration; }
void Device::setGeneration(int value) { deviceGeneration = value; }
void Device::Reset() { deviceGeneration = kUnknownGeneration; }

}  // namespace engine
