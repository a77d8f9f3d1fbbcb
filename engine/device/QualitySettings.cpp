#include "engine/device/QualitySettings.h"

#include <algorithm>

namespace engine {
namespace {

struct QualityState {
    std::vector<std::string> names{"Very Low", "Low", "Medium", "High", "Very High", "Ultra"};
    int level = 2;
    int antiAliasing = 0;
    int vSyncCount = 0;
    float shadowDistance = 40.0f;
    float lodBias = 1.0f;
    int pixelLightCount = 1;
    int masterTextureLimit = 0;
};

QualityState& quality() {
    static QualityState s;
    return s;
}

}  // namespace

const std::vector<std::string>& QualitySettings::names() { return quality().names; }

void QualitySettings::setNames(std::vector<std::string> names) {
    QualityState& q = quality();
    q.names = std::move(names);
    q.level = std::clamp(q.level, 0, std::max(0, static_cast<int>(q.names.size()) - 1));
}

int QualitySettings::GetQualityLevel() { return quality().level; }

void QualitySettings::SetQualityLevel(int index, bool) {
    QualityState& q = quality();
    q.level = std::clamp(index, 0, std::max(0, static_cast<int>(q.names.size()) - 1));
}

void QualitySettings::IncreaseLevel(bool apply) { SetQualityLevel(GetQualityLevel() + 1, apply); }
void QualitySettings::DecreaseLevel(bool apply) { SetQualityLevel(GetQualityLevel() - 1, apply); }

int QualitySettings::antiAliasing() { return quality().antiAliasing; }

void QualitySettings::setAntiAliasing(int value) {
    int samples = 0;
    for (int allowed : {2, 4, 8})
        if (value >= allowed) samples = allowed;
    quality().antiAliasing = samples;
}

int QualitySettings::vSyncCount() { return quality().vSyncCount; }
void QualitySettings::setVSyncCount(int value) { quality().vSyncCount = std::clamp(value, 0, 4); }
float QualitySettings::shadowDistance() { return quality().shadowDistance; }
void QualitySettings::setShadowDistance(float value) { quality().shadowDistance = std::max(0.0f, value); }
float QualitySettings::lodBias() { return quality().lodBias; }
void QualitySettings::setLodBias(float value) { quality().lodBias = value; }
int QualitySettings::pixelLightCount() { return quality().pixelLightCount; }
void QualitySettings::setPixelLightCount(int value) { quality().pixelLightCount = std::max(0, value); }
int QualitySettings::masterTextureLimit() { return quality().masterTextureLimit; }
void QualitySettings::setMasterTextureLimit(int value) { quality().masterTextureLimit = std::max(0, value); }

void QualitySettings::Reset() { quality() = QualityState(); }

}  // namespace engine
