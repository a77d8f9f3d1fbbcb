/*
 * Switches shadows and antialiasing, stores the choice as 1 or 0, and keeps pairs of on and off
 * markers in step with it. The button components and the start-up applier share the two Apply
 * functions, so a pressed button and a stored value lead to the same quality settings. Both sets
 * of antialiasing buttons write the same preference key.
 */
#include "shell/settings/GraphicsOptions.h"

#include "engine/device/QualitySettings.h"
#include "engine/prefs/PlayerPrefs.h"
#include "shell/settings/PreferenceKeys.h"

namespace game {

using namespace engine;
namespace keys = PreferenceKeys;

namespace graphics {

// Shadows have no switch of their own here: a distance of 0 turns them off.
void ApplyShadows(bool on) { QualitySettings::setShadowDistance(on ? kShadowDistanceOn : 0.0f); }
void ApplyAntialiasing(bool on) { QualitySettings::setAntiAliasing(on ? kAntialiasingSamplesOn : 0); }

// Only a stored 1 turns a feature on. Any other value actively turns it off, replacing whatever
// the quality settings held.
void ApplyStoredSwitches() {
    ApplyShadows(PlayerPrefs::GetInt(keys::Shadows) == 1);
    ApplyAntialiasing(PlayerPrefs::GetInt(keys::Antialiasing) == 1);
}

}  // namespace graphics

void GraphicsOptionButtons::Describe(reflection::ClassBuilder<GraphicsOptionButtons, MonoBehaviour>& c) {
    c.field("shadowsOffMarker", &GraphicsOptionButtons::shadowsOffMarker);
    c.field("shadowsOnMarker", &GraphicsOptionButtons::shadowsOnMarker);
    c.field("antialiasingOffMarker", &GraphicsOptionButtons::antialiasingOffMarker);
    c.field("antialiasingOnMarker", &GraphicsOptionButtons::antialiasingOnMarker);
    c.method("ShadowsOn", &GraphicsOptionButtons::ShadowsOn);
    c.method("ShadowsOff", &GraphicsOptionButtons::ShadowsOff);
    c.method("AntialiasingOn", &GraphicsOptionButtons::AntialiasingOn);
    c.method("AntialiasingOff", &GraphicsOptionButtons::AntialiasingOff);
}

// Brings the markers in line with the stored values but leaves the quality settings alone;
// applying those is the job of StoredGraphicsApplier.
void GraphicsOptionButtons::Start() {
    const bool shadows = PlayerPrefs::GetInt(keys::Shadows) != 0;
    shadowsOffMarker->SetActive(!shadows);
    shadowsOnMarker->SetActive(shadows);
    const bool antialiasing = PlayerPrefs::GetInt(keys::Antialiasing) != 0;
    antialiasingOffMarker->SetActive(!antialiasing);
    antialiasingOnMarker->SetActive(antialiasing);
}

// Applies, stores, then moves the markers; the stored 1 is what Start and ApplyStoredSwitches read
// later.
void GraphicsOptionButtons::ShadowsOn() {
    graphics::ApplyShadows(true);
    PlayerPrefs::SetInt(keys::Shadows, 1);
    shadowsOffMarker->SetActive(false);
    shadowsOnMarker->SetActive(true);
}

// Stores an explicit 0 rather than deleting the key.
void GraphicsOptionButtons::ShadowsOff() {
    graphics::ApplyShadows(false);
    PlayerPrefs::SetInt(keys::Shadows, 0);
    shadowsOffMarker->SetActive(true);
    shadowsOnMarker->SetActive(false);
}

void GraphicsOptionButtons::AntialiasingOn() {
    graphics::ApplyAntialiasing(true);
    PlayerPrefs::SetInt(keys::Antialiasing, 1);
    antialiasingOffMarker->SetActive(false);
    antialiasingOnMarker->SetActive(true);
}

void GraphicsOptionButtons::AntialiasingOff() {
    graphics::ApplyAntialiasing(false);
    PlayerPrefs::SetInt(keys::Antialiasing, 0);
    antialiasingOffMarker->SetActive(true);
    antialiasingOnMarker->SetActive(false);
}

// The method names registered here are the same as in GraphicsOptionButtons, but the markers are
// separate fields, so a press on one component does not move the other's markers.
void AntialiasingSwitchButtons::Describe(reflection::ClassBuilder<AntialiasingSwitchButtons, MonoBehaviour>& c) {
    c.field("onMarker", &AntialiasingSwitchButtons::onMarker);
    c.field("offMarker", &AntialiasingSwitchButtons::offMarker);
    c.method("AntialiasingOn", &AntialiasingSwitchButtons::AntialiasingOn);
    c.method("AntialiasingOff", &AntialiasingSwitchButtons::AntialiasingOff);
}

// The markers change before the setting is applied and stored, the reverse of the order in
// GraphicsOptionButtons.
void AntialiasingSwitchButtons::AntialiasingOn() {
    offMarker->SetActive(false);
    onMarker->SetActive(true);
    graphics::ApplyAntialiasing(true);
    PlayerPrefs::SetInt(keys::Antialiasing, 1);
}

void AntialiasingSwitchButtons::AntialiasingOff() {
    offMarker->SetActive(true);
    onMarker->SetActive(false);
    graphics::ApplyAntialiasing(false);
    PlayerPrefs::SetInt(keys::Antialiasing, 0);
}

void StoredGraphicsApplier::Start() { graphics::ApplyStoredSwitches(); }

}  // namespace game
