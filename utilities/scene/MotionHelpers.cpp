/*
 * Moves, turns and spawns objects from the per-frame callbacks. Rates are multiplied by the
 * frame's delta time, so motion does not depend on the frame rate. Components that need a baseline
 * take it in Start: the respawn position, the bob offset already applied, or the time of the last
 * spawn; Update then works from that stored state. The two timed components differ in their
 * clocks: one counts down by delta time, the other compares against absolute game time.
 */
#include "utilities/scene/MotionHelpers.h"

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Time.h"
#include "utilities/UtilityNames.h"

namespace utilities {

using engine::Mathf;
using engine::Random;
using engine::Vector3;

void ConstantYawRotator::Describe(engine::reflection::ClassBuilder<ConstantYawRotator, engine::MonoBehaviour>& c) {
    c.field("speed", &ConstantYawRotator::speed);
}

void ConstantYawRotator::Update() {
    if (speed > 0.0f) transform()->Rotate(Vector3(0.0f, speed * engine::Time::deltaTime(), 0.0f), engine::Space::Self);
}

void AxisSpinner::Describe(engine::reflection::ClassBuilder<AxisSpinner, engine::MonoBehaviour>& c) {
    c.field("speed", &AxisSpinner::speed);
}

void AxisSpinner::Update() {
    engine::Transform* self = transform();
    // The object's own up axis is passed in world space, so a tilted object spins about its tilted
    // axis and keeps its tilt. A negative speed spins it the other way.
    self->Rotate(self->up(), speed * engine::Time::deltaTime(), engine::Space::World);
}

void RandomYawSpinner::Describe(engine::reflection::ClassBuilder<RandomYawSpinner, engine::MonoBehaviour>& c) {
    c.field("speed", &RandomYawSpinner::speed);
}

void RandomYawSpinner::Start() {
    // A random starting yaw keeps copies of the same object from turning in step, even at equal
    // speed.
    transform()->Rotate(Vector3(0.0f, Random::Range(0.0f, 360.0f), 0.0f), engine::Space::Self);
}

void RandomYawSpinner::Update() {
    transform()->Rotate(Vector3(0.0f, speed * engine::Time::deltaTime(), 0.0f), engine::Space::Self);
}

void AngularVelocitySetter::Describe(
    engine::reflection::ClassBuilder<AngularVelocitySetter, engine::MonoBehaviour>& c) {
    c.field("target", &AngularVelocitySetter::target);
}

void AngularVelocitySetter::Start() {
    engine::GameObject* t = target.get();
    // Applied once. An unset target, or one without a Rigidbody, is skipped.
    if (engine::Rigidbody* body = t ? t->GetComponent<engine::Rigidbody>() : nullptr)
        body->setAngularVelocity(kAngularVelocity);
}

void RespawnBehindCamera::Describe(engine::reflection::ClassBuilder<RespawnBehindCamera, engine::MonoBehaviour>& c) {
    c.field("startPosition", &RespawnBehindCamera::startPosition);
}

// Overwrites whatever value the field held before, so the return point is where the object stands
// when Start runs.
void RespawnBehindCamera::Start() { startPosition = transform()->position(); }

void RespawnBehindCamera::Update() {
    const engine::Camera* camera = engine::Camera::main();
    if (!camera) return;
    // Compares world z only, whichever way the camera looks. With the camera at z = 50 the object
    // goes back once its z drops below 40.
    if (transform()->position().z < camera->transform()->position().z - kBehind) transform()->setPosition(startPosition);
}

void TaggedSpotJumper::Describe(engine::reflection::ClassBuilder<TaggedSpotJumper, engine::MonoBehaviour>& c) {
    using C = TaggedSpotJumper;
    c.field("currentSpot", &C::currentSpot);
    c.field("active", &C::active);
    c.field("chosenTag", &C::chosenTag);
    c.field("choice", &C::choice);
    c.field("interval", &C::interval);
    c.field("countdown", &C::countdown);
}

void TaggedSpotJumper::Awake() { transform_ = transform(); }

void TaggedSpotJumper::Start() {
    // Zero lets the first Update of an active jumper jump at once instead of waiting a full
    // interval.
    countdown = 0.0f;
    if (interval == 0.0f) interval = kDefaultInterval;
}

void TaggedSpotJumper::Update() {
    // The countdown stands still while inactive and resumes from the same value.
    if (!active) return;
    if (countdown > 0.0f) {
        // The second test lets the jump happen in the very frame the time runs out. With 0.01 left
        // and a 0.02 frame, the countdown becomes -0.01 and the code below runs. The overshoot is
        // dropped, so the next wait is a full interval.
        countdown -= engine::Time::deltaTime();
        if (countdown > 0.0f) return;
    }
    countdown = 0.0f;
    // The integer Range leaves out its upper bound, so choice is 1 to 5 and the index below is 0
    // to 4; kSpotTags must hold at least five tags.
    choice = Random::Range(1, 6);
    chosenTag = std::string(names::kSpotTags[choice - 1]);
    const engine::GameObject* spot = engine::GameObject::FindWithTag(chosenTag);
    currentSpot = spot ? spot->transform() : nullptr;
    // No spot of that tag: stay and choose again after the interval.
    if (const engine::Transform* s = currentSpot.get()) transform_->setPosition(s->position());
    countdown = interval;
}

void BobbingSpawner::Describe(engine::reflection::ClassBuilder<BobbingSpawner, engine::MonoBehaviour>& c) {
    using C = BobbingSpawner;
    c.field("prefab", &C::prefab);
    c.field("count", &C::count);
    c.field("areaSize", &C::areaSize);
    c.field("cellSize", &C::cellSize);
    c.field("bobAmplitude", &C::bobAmplitude);
    c.field("bobSpeed", &C::bobSpeed);
    c.field("phase", &C::phase);
    c.field("lastBob", &C::lastBob);
}

// Phase is in degrees. With an amplitude of 2, phase 30 gives a height of 1 and phase 90 the full
// 2.
Vector3 BobbingSpawner::Bob() const { return Vector3(0.0f, Mathf::Sin(phase * Mathf::Deg2Rad) * bobAmplitude, 0.0f); }

void BobbingSpawner::Start() {
    phase = Random::Range(0.0f, 360.0f);
    // Recorded before the first Update, which adds only the change since lastBob; otherwise the
    // object would jump by the random starting offset.
    lastBob = Bob();
    engine::Transform* self = transform();
    const engine::GameObject* original = prefab.get();
    for (int i = 0; i < count && original; ++i) {
        // A cell of no size would put the offsets at 0/0; every child then starts at the centre.
        Vector3 offset;
        if (cellSize > 0.0f) {
            const float cells = areaSize / cellSize;
            // Each axis gets a continuous offset from 0 to areaSize, not snapped to cells. With
            // areaSize 10 and cellSize 2, a draw from 0 to 5 is scaled back to 0 to 10.
            offset = Vector3(Random::Range(0.0f, cells), Random::Range(0.0f, cells), Random::Range(0.0f, cells)) *
                     cellSize;
        }
        engine::GameObject* made = engine::Object::Instantiate(original, self->position() + offset, self->rotation());
        // Keeps the world position just given; as children, the copies then bob along with this
        // object.
        made->transform()->SetParent(self, true);
    }
}

void BobbingSpawner::Update() {
    const Vector3 b = Bob();
    // Adds the difference between two bobs rather than setting an absolute height, so movement
    // from elsewhere is kept.
    transform()->setPosition(transform()->position() + b - lastBob);
    lastBob = b;
    const float step = bobSpeed * engine::Time::deltaTime();
    // The limit must not be negative, hence Abs: a step of -3 then lowers the phase by 3 degrees.
    phase = Mathf::MoveTowardsAngle(phase, phase + step, Mathf::Abs(step));
}

void AreaSpawner::Describe(engine::reflection::ClassBuilder<AreaSpawner, engine::MonoBehaviour>& c) {
    using C = AreaSpawner;
    c.field("prefab", &C::prefab);
    c.field("lastSpawnTime", &C::lastSpawnTime);
    c.field("interval", &C::interval);
    c.field("maxCount", &C::maxCount);
    c.field("range", &C::range);
}

void AreaSpawner::Start() {
    if (engine::Renderer* r = GetComponent<engine::Renderer>()) r->setEnabled(false);
    // Counting from now makes the first spawn wait a full interval.
    lastSpawnTime = engine::Time::time();
}

void AreaSpawner::Update() {
    const engine::GameObject* original = prefab.get();
    // Counts by tag, so objects this spawner did not make also use up the cap. With maxCount at
    // its default of 0 nothing is spawned.
    const int present = original ? static_cast<int>(engine::GameObject::FindGameObjectsWithTag(original->tag()).size()) : 0;
    // Leaves lastSpawnTime alone at the cap, so once a place frees up after the interval has
    // passed, the next spawn comes at once.
    if (present >= maxCount) return;
    const float now = engine::Time::time();
    if (!(now > lastSpawnTime + interval)) return;
    lastSpawnTime = now;
    if (!original) return;
    // Whole-unit offsets on the horizontal plane, with the upper bound left out: a range of 5
    // gives -5 to 4 on x and z.
    const Vector3 offset(static_cast<float>(Random::Range(-range, range)), 0.0f,
                         static_cast<float>(Random::Range(-range, range)));
    engine::Object::Instantiate(original, transform()->position() + offset, engine::Quaternion::identity);
}

}  // namespace utilities
