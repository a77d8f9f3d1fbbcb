/*
 * Keeps one process-wide set of ambient, reflection, fog, skybox, sun, halo and flare values
 * behind static getters and setters. The accessors go through s(), which makes sure the render
 * hooks are in place before it hands out the shared Settings object. Setters store the value as
 * given, and getters return the stored value. ResetRenderSettings overwrites the whole object, so
 * the member initialisers below double as the state each reset returns to.
 */
#include "engine/render/RenderSettings.h"

#include "engine/core/Ref.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {

// A new setting needs its default written here as an initialiser, because the reset has no list of
// its own and simply assigns a fresh Settings.
struct Settings {
    Color ambientSky{0.212f, 0.227f, 0.259f, 1.0f};
    Color ambientEquator{0.114f, 0.125f, 0.133f, 1.0f};
    Color ambientGround{0.047f, 0.043f, 0.035f, 1.0f};
    float ambientIntensity = 1.0f;
    AmbientMode ambientMode = AmbientMode::Skybox;
    float reflectionIntensity = 1.0f;
    int reflectionBounces = 1;
    DefaultReflectionMode reflectionMode = DefaultReflectionMode::Skybox;
    bool fog = false;
    Color fogColor{0.5f, 0.5f, 0.5f, 1.0f};
    FogMode fogMode = FogMode::ExponentialSquared;
    // Density and the start and end distances are stored side by side whatever fogMode is, so
    // switching the mode and back loses none of them.
    float fogDensity = 0.01f;
    float fogStart = 0.0f;
    float fogEnd = 300.0f;
    Ref<Material> skybox;
    Ref<Light> sun;
    float halo = 0.5f;
    float flare = 1.0f;
};

// The function-local static is built on first use, so a call during another file's static
// initialisation still finds a constructed object. The returned reference is to the live state,
// and writes through it are seen by the next getter.
Settings& s() {
    detail::EnsureRenderHooks();
    static Settings settings;
    return settings;
}

}  // namespace

namespace detail {
// Whole-object assignment also replaces the skybox and sun references with empty ones, so neither
// carries over into the next run.
void ResetRenderSettings() { s() = Settings(); }
}  // namespace detail

Color RenderSettings::ambientLight() { return s().ambientSky; }
void RenderSettings::setAmbientLight(Color value) { s().ambientSky = value; }
Color RenderSettings::ambientEquatorColor() { return s().ambientEquator; }
void RenderSettings::setAmbientEquatorColor(Color value) { s().ambientEquator = value; }
Color RenderSettings::ambientGroundColor() { return s().ambientGround; }
void RenderSettings::setAmbientGroundColor(Color value) { s().ambientGround = value; }
float RenderSettings::ambientIntensity() { return s().ambientIntensity; }
void RenderSettings::setAmbientIntensity(float value) { s().ambientIntensity = value; }
AmbientMode RenderSettings::ambientMode() { return s().ambientMode; }
void RenderSettings::setAmbientMode(AmbientMode value) { s().ambientMode = value; }
float RenderSettings::reflectionIntensity() { return s().reflectionIntensity; }
void RenderSettings::setReflectionIntensity(float value) { s().reflectionIntensity = value; }
int RenderSettings::reflectionBounces() { return s().reflectionBounces; }
void RenderSettings::setReflectionBounces(int value) { s().reflectionBounces = value; }
DefaultReflectionMode RenderSettings::defaultReflectionMode() { return s().reflectionMode; }
void RenderSettings::setDefaultReflectionMode(DefaultReflectionMode value) { s().reflectionMode = value; }
bool RenderSettings::fog() { return s().fog; }
void RenderSettings::setFog(bool value) { s().fog = value; }
Color RenderSettings::fogColor() { return s().fogColor; }
void RenderSettings::setFogColor(Color value) { s().fogColor = value; }
FogMode RenderSettings::fogMode() { return s().fogMode; }
void RenderSettings::setFogMode(FogMode value) { s().fogMode = value; }
float RenderSettings::fogDensity() { return s().fogDensity; }
void RenderSettings::setFogDensity(float value) { s().fogDensity = value; }
float RenderSettings::fogStartDistance() { return s().fogStart; }
void RenderSettings::setFogStartDistance(float value) { s().fogStart = value; }
float RenderSettings::fogEndDistance() { return s().fogEnd; }
void RenderSettings::setFogEndDistance(float value) { s().fogEnd = value; }
Material* RenderSettings::skybox() { return s().skybox.get(); }
void RenderSettings::setSkybox(Material* value) { s().skybox = Ref<Material>(value); }
Light* RenderSettings::sun() { return s().sun.get(); }
void RenderSettings::setSun(Light* value) { s().sun = Ref<Light>(value); }
float RenderSettings::haloStrength() { return s().halo; }
void RenderSettings::setHaloStrength(float value) { s().halo = value; }
float RenderSettings::flareStrength() { return s().flare; }
void RenderSettings::setFlareStrength(float value) { s().flare = value; }

}  // namespace engine
