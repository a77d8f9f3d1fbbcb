/*
 * Holds independent components that share no state with each other. Wanderer and TiltRoller run
 * every frame from values they carry over: the wanderer a waypoint and a countdown in frames, the
 * roller its last position, which must be set before the first roll is measured. CrosshairRemover
 * draws in OnGUI and acts on a mouse press in Update; both work from the centre of the screen, so
 * the picture and the ray agree.
 */
#include "levels/characters/MotionScripts.h"

#include "engine/core/GameObject.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/math/Rect.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Time.h"

namespace game {

using engine::Quaternion;
using engine::Random;
using engine::Vector3;

void Wanderer::Describe(engine::reflection::ClassBuilder<Wanderer, engine::MonoBehaviour>& c) {
    c.field("target", &Wanderer::target);
    c.field("targetTag", &Wanderer::targetTag);
    c.field("wayPoint", &Wanderer::wayPoint);
    c.field("speed", &Wanderer::speed);
    c.field("wanderRange", &Wanderer::wanderRange);
    c.field("countdown", &Wanderer::countdown);
    c.method("Wander", &Wanderer::Wander);
    c.method("ChooseDestination", &Wanderer::ChooseDestination);
}

void Wanderer::Start() {
    // A random waypoint comes first so that there is one even when no target is found. A target
    // that is already set wins over the search by tag.
    Wander();
    if (!target)
        if (engine::GameObject* found = engine::GameObject::FindGameObjectWithTag(targetTag)) target = found->transform();
    if (target) wayPoint = target->position();
}

void Wanderer::Wander() {
    // The upper end of an integer Range is left out: with a wanderRange of 300 each offset runs
    // from -300 to 299.
    const int a = Random::Range(-wanderRange, wanderRange);
    const int b = Random::Range(-wanderRange, wanderRange);
    wayPoint = transform()->position() + Vector3(static_cast<float>(a), 0.0f, static_cast<float>(b));
}

void Wanderer::ChooseDestination() {
    // The countdown is in frames, not seconds, so choices come faster at a higher frame rate. It
    // starts at 0, so the first Update already chooses.
    countdown -= 1;
    if (countdown > 0) return;
    // Range gives 0 to 9, and 6, 7, 8 and 9 pick the target. Its position is copied once, so a
    // target that moves on is not followed until the next choice.
    if (target && Random::Range(0, 10) >= 6)
        wayPoint = target->position();
    else
        Wander();
    countdown = Random::Range(50, 300);
}

void Wanderer::Update() {
    ChooseDestination();
    engine::Transform* t = transform();
    const Vector3 position = t->position();
    // Levelling the waypoint with the wanderer keeps the heading horizontal and makes the distance
    // below a purely horizontal one.
    wayPoint.y = position.y;
    const Vector3 toward = wayPoint - position;
    // Standing on the waypoint leaves no direction to turn to.
    if (toward != Vector3::zero)
        t->setRotation(Quaternion::Slerp(t->rotation(), Quaternion::LookRotation(toward), engine::Time::deltaTime() * 20.0f));
    // Walking stops within 20 units of the waypoint, while turning goes on. The step follows the
    // facing just set, not the straight line to the waypoint, so the path bends while it is still
    // turning.
    if (Vector3::Distance(position, wayPoint) > 20.0f)
        t->setPosition(position + t->forward() * static_cast<float>(speed) * engine::Time::deltaTime());
}

void TiltRoller::Describe(engine::reflection::ClassBuilder<TiltRoller, engine::MonoBehaviour>& c) {
    c.requireComponent<engine::Rigidbody>();
    c.field("forceDirection", &TiltRoller::forceDirection);
    c.field("forceScale", &TiltRoller::forceScale);
    c.field("circumference", &TiltRoller::circumference);
    c.field("lastPosition", &TiltRoller::lastPosition);
    c.method("Roll", &TiltRoller::Roll);
}

void TiltRoller::Start() {
    const engine::Ref<engine::Collider> collider(GetComponent<engine::Collider>());
    // Measured once, so a later change of the collider's size does not reach the roll.
    circumference = collider->bounds().extents.x * 6.2831855f;
    // Without this the first Roll would measure its movement from the default position and spin
    // the ball by that much.
    lastPosition = transform()->position();
}

void TiltRoller::Update() {
    const Vector3 tilt = engine::Input::acceleration();
    // The device's x drives world z and its negated y drives world x. The y of forceDirection is
    // left as it was set.
    forceDirection.x = -tilt.y;
    forceDirection.z = tilt.x;
    engine::Ref<engine::Rigidbody>(GetComponent<engine::Rigidbody>())->AddForce(forceDirection * forceScale *
                                                                            engine::Time::deltaTime());
    Roll();
}

void TiltRoller::Roll() {
    const Vector3 position = transform()->position();
    // With a circumference of 3, moving 0.75 along z is a quarter of it and turns the ball 90
    // degrees about world x. The turn is made in world space because the movement is measured
    // there, while the ball's own axes roll with it.
    const Vector3 moved = position - lastPosition;
    if (circumference != 0.0f)
        transform()->Rotate(Vector3(moved.z, 0.0f, -moved.x) / circumference * 360.0f, engine::Space::World);
    lastPosition = position;
}

void CrosshairRemover::Describe(engine::reflection::ClassBuilder<CrosshairRemover, engine::MonoBehaviour>& c) {
    c.field("crosshair", &CrosshairRemover::crosshair);
    c.field("removableTag", &CrosshairRemover::removableTag);
    c.method("RemoveAtCrosshair", &CrosshairRemover::RemoveAtCrosshair);
}

void CrosshairRemover::OnGUI() {
    if (!crosshair) return;
    const int w = crosshair->width();
    const int h = crosshair->height();
    // Halves are whole pixels: a screen 800 wide and a crosshair 32 wide give 400 - 16 = 384.
    const int x = engine::Screen::width() / 2 - w / 2;
    const int y = engine::Screen::height() / 2 - h / 2;
    engine::GUI::DrawTexture(engine::Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w),
                                          static_cast<float>(h)),
                             crosshair.get());
}

void CrosshairRemover::Update() {
    if (engine::Input::GetMouseButtonDown(0)) RemoveAtCrosshair();
}

void CrosshairRemover::RemoveAtCrosshair() {
    engine::Screen::setLockCursor(true);
    const engine::Ref<engine::Camera> camera(engine::Camera::main());
    const Vector3 centre(static_cast<float>(engine::Screen::width() / 2), static_cast<float>(engine::Screen::height() / 2),
                         0.0f);
    engine::RaycastHit hit;
    // The hit is read only after the ray has struck something. Only that one hit is tested, so an
    // untagged object in front shields a tagged one behind it.
    if (engine::Physics::Raycast(camera->ScreenPointToRay(centre), hit, kReach) && hit.collider &&
        hit.collider->CompareTag(removableTag))
        Destroy(hit.collider->gameObject());
}

void DistanceProbe::Describe(engine::reflection::ClassBuilder<DistanceProbe, engine::MonoBehaviour>& c) {
    c.field("probeEnabled", &DistanceProbe::probeEnabled);
    c.field("target", &DistanceProbe::target);
}

}  // namespace game
