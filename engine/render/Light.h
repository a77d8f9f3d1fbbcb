/*
 * Stores a light's settings behind simple getters and setters. While enabled, the light is listed
 * in the render registry, where GetLights filters by the current type and culling mask. A change
 * to either therefore shows in the next GetLights call without registering again.
 */
#pragma once
// Light: a light source's settings. Nothing is lit; the values are what the game and tests read.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Texture.h"

namespace engine {

// The numbers are written out so that adding or moving a name doesn't shift the others.
enum class LightType { Spot = 0, Directional = 1, Point = 2, Area = 3 };
enum class LightShadows { None = 0, Hard = 1, Soft = 2 };
enum class LightRenderMode { Auto = 0, ForcePixel = 1, ForceVertex = 2 };

class Light final : public Behaviour {
public:
    Light() = default;
    // Copies the settings, including the reference to the same cookie. The registry isn't touched:
    // the copy is listed only once its own onEnabled runs.
    Light(const Light&) = default;

    // The enabled lights in the order they were enabled.
    static std::vector<Light*> GetLights(LightType type, int layer);

    LightType type() const noexcept { return type_; }
    void setType(LightType value) noexcept { type_ = value; }
    Color color() const noexcept { return color_; }
    void setColor(Color value) noexcept { color_ = value; }
    float intensity() const noexcept { return intensity_; }
    // Negative values become 0, so -2 is stored as 0. The other float setters store what they are
    // given.
    void setIntensity(float value) noexcept { intensity_ = value < 0.0f ? 0.0f : value; }
    float bounceIntensity() const noexcept { return bounceIntensity_; }
    void setBounceIntensity(float value) noexcept { bounceIntensity_ = value; }
    float range() const noexcept { return range_; }
    void setRange(float value) noexcept { range_ = value; }
    float spotAngle() const noexcept { return spotAngle_; }
    void setSpotAngle(float value) noexcept { spotAngle_ = value; }
    LightShadows shadows() const noexcept { return shadows_; }
    void setShadows(LightShadows value) noexcept { shadows_ = value; }
    float shadowStrength() const noexcept { return shadowStrength_; }
    void setShadowStrength(float value) noexcept { shadowStrength_ = value; }
    float shadowBias() const noexcept { return shadowBias_; }
    void setShadowBias(float value) noexcept { shadowBias_ = value; }
    float shadowNormalBias() const noexcept { return shadowNormalBias_; }
    void setShadowNormalBias(float value) noexcept { shadowNormalBias_ = value; }
    float shadowNearPlane() const noexcept { return shadowNearPlane_; }
    void setShadowNearPlane(float value) noexcept { shadowNearPlane_ = value; }
    LightRenderMode renderMode() const noexcept { return renderMode_; }
    void setRenderMode(LightRenderMode value) noexcept { renderMode_ = value; }
    int cullingMask() const noexcept { return cullingMask_; }
    // Bit n stands for layer n: a mask of 5 covers layers 0 and 2.
    void setCullingMask(int value) noexcept { cullingMask_ = value; }
    Texture* cookie() const noexcept { return cookie_.get(); }
    void setCookie(Texture* value) noexcept { cookie_ = Ref<Texture>(value); }
    float cookieSize() const noexcept { return cookieSize_; }
    void setCookieSize(float value) noexcept { cookieSize_ = value; }

protected:
    // The two must stay a pair: one adds this light to the registry, the other removes it.
    void onEnabled() override;
    void onDisabled() override;

private:
    // A new light is a point light, so GetLights finds it under another type only after setType.
    LightType type_ = LightType::Point;
    Color color_ = Color::white;
    float intensity_ = 1.0f;
    float bounceIntensity_ = 1.0f;
    float range_ = 10.0f;
    float spotAngle_ = 30.0f;
    LightShadows shadows_ = LightShadows::None;
    float shadowStrength_ = 1.0f;
    float shadowBias_ = 0.05f;
    float shadowNormalBias_ = 0.4f;
    float shadowNearPlane_ = 0.2f;
    LightRenderMode renderMode_ = LightRenderMode::Auto;
    // -1 has all 32 bits set, so a new light passes the mask test for every layer.
    int cullingMask_ = -1;
    Ref<Texture> cookie_;
    float cookieSize_ = 10.0f;
};

}  // namespace engine
