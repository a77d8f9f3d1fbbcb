/*
 * Declares a purely static front to settings that live in the .cpp, so no instance is needed and
 * all callers see the same values. Colours are passed and returned by value: changing a returned
 * Color alters nothing until it is handed back to the setter. The skybox and sun are plain
 * pointers, which lets forward declarations stand in for their headers.
 */
#pragma once
// RenderSettings: the scene's ambient light, fog and skybox. Per run; the reset restores the
// engine's defaults.

#include "engine/math/Color.h"

namespace engine {

class Light;
class Material;

// The numbers are explicit and have a gap: 2 names no mode, so the values cannot serve as a dense
// array index.
enum class AmbientMode { Skybox = 0, Trilight = 1, Flat = 3, Custom = 4 };
// Numbering starts at 1, so a zero-initialised FogMode matches no enumerator.
enum class FogMode { Linear = 1, Exponential = 2, ExponentialSquared = 3 };
enum class DefaultReflectionMode { Skybox = 0, Custom = 1 };

class RenderSettings {
public:
    static Color ambientLight();  // the sky colour of the ambient
    static void setAmbientLight(Color value);
    // The sky colour and the ambient light are one stored value under two names, so setting either
    // changes both.
    static Color ambientSkyColor() { return ambientLight(); }
    static void setAmbientSkyColor(Color value) { setAmbientLight(value); }
    static Color ambientEquatorColor();
    static void setAmbientEquatorColor(Color value);
    static Color ambientGroundColor();
    static void setAmbientGroundColor(Color value);
    static float ambientIntensity();
    static void setAmbientIntensity(float value);
    static AmbientMode ambientMode();
    static void setAmbientMode(AmbientMode value);
    static float reflectionIntensity();
    static void setReflectionIntensity(float value);
    static int reflectionBounces();
    static void setReflectionBounces(int value);
    static DefaultReflectionMode defaultReflectionMode();
    static void setDefaultReflectionMode(DefaultReflectionMode value);

    static bool fog();
    static void setFog(bool value);
    static Color fogColor();
    static void setFogColor(Color value);
    static FogMode fogMode();
    static void setFogMode(FogMode value);
    static float fogDensity();
    static void setFogDensity(float value);
    static float fogStartDistance();
    static void setFogStartDistance(float value);
    static float fogEndDistance();
    static void setFogEndDistance(float value);

    static Material* skybox();
    static void setSkybox(Material* value);
    static Light* sun();
    static void setSun(Light* value);
    static float haloStrength();
    static void setHaloStrength(float value);
    static float flareStrength();
    static void setFlareStrength(float value);
};

}  // namespace engine
