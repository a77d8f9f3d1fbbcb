#pragma once
// WindZone: a source of wind for trees and particles. Nothing is blown; the settings are what the
// game and tests read.

#include "engine/core/Behaviour.h"

namespace engine {

enum class WindZoneMode { Directional = 0, Spherical = 1 };

class WindZone final : public Behaviour {
public:
    WindZone() = default;
    WindZone(const WindZone&) = default;

    WindZoneMode mode() const noexcept { return mode_; }
    void setMode(WindZoneMode value) noexcept { mode_ = value; }
    float radius() const noexcept { return radius_; }
    void setRadius(float value) noexcept { radius_ = value; }
    // The main strength of the wind.
    float windMain() const noexcept { return windMain_; }
    void setWindMain(float value) noexcept { windMain_ = value; }
    float windTurbulence() const noexcept { return windTurbulence_; }
    void setWindTurbulence(float value) noexcept { windTurbulence_ = value; }
    float windPulseMagnitude() const noexcept { return windPulseMagnitude_; }
    void setWindPulseMagnitude(float value) noexcept { windPulseMagnitude_ = value; }
    float windPulseFrequency() const noexcept { return windPulseFrequency_; }
    void setWindPulseFrequency(float value) noexcept { windPulseFrequency_ = value; }

private:
    WindZoneMode mode_ = WindZoneMode::Directional;
    float radius_ = 20.0f;
    float windMain_ = 1.0f;
    float windTurbulence_ = 1.0f;
    float windPulseMagnitude_ = 0.5f;
    float windPulseFrequency_ = 0.01f;
};

}  // namespace engine
