/*
 * Drives the flash from a single value, the alpha of FlashColor. Flash raises it to 0.5, and
 * Update lowers it, writes it to the material, scales the light by it and switches mesh and light
 * off once it is nearly zero. ForceShow holds it at the top instead. Light, renderer and material
 * are each optional.
 */
#include "combat/weapons/fp_MuzzleFlash.h"

#include "combat/weapons/fp_WeaponNames.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"
#include "framework/utility/fp_3DUtility.h"

namespace fp {

namespace wn = weapon_names;

void fp_MuzzleFlash::Describe(engine::reflection::ClassBuilder<fp_MuzzleFlash, engine::MonoBehaviour>& c) {
    using C = fp_MuzzleFlash;
    c.field("FadeSpeed", &C::FadeSpeed);
    c.field("ForceShow", &C::ForceShow);
    c.method("Shoot", &C::Shoot);
    c.method("ShootLightOnly", &C::ShootLightOnly);
    c.method("SetFadeSpeed", &C::SetFadeSpeed);
}

void fp_MuzzleFlash::Awake() {
    ForceShow = false;
    light_ = GetComponent<engine::Light>();
    if (engine::Light* light = light_.get()) {
        // The authored intensity has to be read before it is zeroed, as each flash returns to it.
        LightIntensity = light->intensity();
        light->setIntensity(0.0f);
    }
    renderer_ = GetComponent<engine::Renderer>();
    if (engine::Renderer* r = renderer_.get()) {
        material_ = fp_3DUtility::OwnMaterial(r);
        if (engine::Material* m = material_.get()) {
            FlashColor = m->GetColor(wn::kTintColor);
            FlashColor.a = 0.0f;
        }
    }
}

// Puts the flash on the weapon layer when it shares a parent with the weapon camera. Awake would
// be too early, since fp_Shooter sets the parent after instantiating.
void fp_MuzzleFlash::Start() {
    engine::GameObject* camera = engine::GameObject::Find(wn::kWeaponCameraName);
    if (camera && camera->transform()->parent() == transform()->parent()) gameObject()->setLayer(wn::kWeaponLayer);
}

void fp_MuzzleFlash::Flash(bool withMesh) {
    FlashColor.a = 0.5f;
    if (withMesh) {
        transform()->Rotate(0, 0, static_cast<float>(engine::Random::Range(0, 360)));
        if (engine::Renderer* r = renderer_.get()) r->setEnabled(true);
    }
    if (engine::Light* light = light_.get()) {
        light->setEnabled(true);
        light->setIntensity(LightIntensity);
    }
}

void fp_MuzzleFlash::Update() {
    engine::Light* light = light_.get();
    engine::Renderer* r = renderer_.get();
    if (ForceShow) {
        if (r) r->setEnabled(true);
        if (light) {
            light->setEnabled(true);
            light->setIntensity(LightIntensity);
        }
        FlashColor.a = 0.5f;
    } else if (FlashColor.a > 0.0f) {
        // With 0.075 the alpha drops 4.5 a second, so 0.5 is gone in about 0.11 s at any frame
        // rate.
        FlashColor.a -= FadeSpeed * engine::Time::deltaTime() * 60.0f;
        // Doubled because alpha starts at 0.5: 0.5 * 2 gives full intensity.
        if (light) light->setIntensity(LightIntensity * FlashColor.a * 2.0f);
    }
    if (engine::Material* m = material_.get()) m->SetColor(wn::kTintColor, FlashColor);
    // Also catches an alpha that the last step took below zero.
    if (FlashColor.a < 0.01f) {
        if (r) r->setEnabled(false);
        if (light) light->setEnabled(false);
    }
}

}  // namespace fp
