/*
 * Turns the running CameraShake activity into a new offset every frame. Starting the activity
 * stores its strength and end time, and Update draws from those two until the activity stops, then
 * zeroes the force. The explosion message takes the same path by trying to start the activity
 * itself.
 */
#include "player/fp_FirstPersonShake.h"

#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/runtime/Time.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/motion/fp_SmoothRandom.h"

namespace fp {

using engine::Time;
using engine::Vector3;

void fp_FirstPersonShake::Describe(engine::reflection::ClassBuilder<fp_FirstPersonShake, engine::MonoBehaviour>& c) {
    using C = fp_FirstPersonShake;
    c.method("Started_CameraShake", &C::Started_CameraShake);
    c.method("Receive_CameraExplosionShake", &C::Receive_CameraExplosionShake);
    c.method("get_Value_CameraShakeForce", &C::get_Value_CameraShakeForce);
    c.method("set_Value_CameraShakeForce", &C::set_Value_CameraShakeForce);
}

fp_FirstPersonEventHandler* fp_FirstPersonShake::Player() {
    if (fp_FirstPersonEventHandler* cached = player_.value.get()) return cached;
    player_.value = engine::Object::FindObjectOfType<fp_FirstPersonEventHandler>();
    return player_.value.get();
}

void fp_FirstPersonShake::OnEnable() {
    if (fp_FirstPersonEventHandler* player = Player()) player->Register(this);
}

void fp_FirstPersonShake::OnDisable() {
    if (fp_FirstPersonEventHandler* player = Player()) player->Unregister(this);
}

void fp_FirstPersonShake::Update() {
    const float scale = Time::timeScale();
    // A paused frame leaves the last force standing instead of clearing it.
    if (scale == 0.0f) return;
    fp_FirstPersonEventHandler* player = Player();
    if (!player || !player->CameraShake->Active()) {
        ShakeForce = Vector3::zero;
        return;
    }
    // With 0.4 seconds left the fade is 0.4; with more than a second left it stays 1.
    const float fade = engine::Mathf::Min(EndTime - Time::time(), 1.0f);
    const Vector3 r = fp_SmoothRandom::GetVector3Centered(1.0f);
    // Right plus forward has no y part, so Strength.x drives both horizontal axes.
    ShakeForce = Vector3::Scale(r, (Vector3::right + Vector3::forward) * Strength.x * fade * scale);
    ShakeForce.y = 0.0f;
    // At normal speed about 30 percent of frames get a bump, at half speed 15. With Strength.y 2
    // and fade 0.5 it reaches at most 0.35.
    if (engine::Random::value() < scale * 0.3f) ShakeForce.y = engine::Random::Range(0.0f, Strength.y * 0.35f) * fade;
}

void fp_FirstPersonShake::Started_CameraShake() {
    fp_FirstPersonEventHandler* player = Player();
    if (!player) return;
    // A start without an argument gives zero strength and an end time of now.
    const Vector3 a = player->CameraShake->ArgumentAs().value_or(Vector3::zero);
    Strength = engine::Vector2(a.x, a.y);
    EndTime = Time::time() + a.z;
    player->CameraShake->setAutoDuration(a.z);
}

void fp_FirstPersonShake::Receive_CameraExplosionShake(float magnitude) {
    if (fp_FirstPersonEventHandler* player = Player())
        player->CameraShake->TryStart(Vector3(magnitude * 0.5f, magnitude * 0.5f, 1.0f));
}

}  // namespace fp
