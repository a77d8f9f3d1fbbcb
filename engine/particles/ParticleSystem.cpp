/*
 * Simulates particle systems: a frame hook calls Advance on each enabled system, which scales the
 * time and hands it to step. A step ages, accelerates, moves and collides the live particles
 * first, then emits new ones for the time passed, and raises collision messages last. Play, Stop,
 * Pause and Simulate steer this through the playing, emitting and paused flags. Randomness comes
 * from two sources: the system's own running generator, used at emission, and values derived from
 * each particle's seed, which stay the same for its whole life.
 */
#include "engine/particles/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/log/Debug.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/MeshFilter.h"
#include "engine/runtime/FrameHooks.h"
#include "engine/runtime/Time.h"

namespace engine {
namespace {

// State shared by the systems: those now enabled, added in onEnabled and removed in onDisabled,
// and the next automatic seed.
struct ParticleState {
    std::vector<Ref<ParticleSystem>> systems;
    std::uint32_t nextSeed = 1;
};

ParticleState& state() {
    static ParticleState s;
    return s;
}

void advanceAll() {
    // A copy, because a step can run script handlers that enable, disable or destroy systems and
    // so change the shared list.
    const std::vector<Ref<ParticleSystem>> systems = state().systems;
    for (const Ref<ParticleSystem>& ref : systems)
        if (ParticleSystem* ps = ref.get())
            if (ps->gameObject()->activeInHierarchy()) {
                // Unscaled time lets a system keep running while the game's time scale is changed,
                // for example in a paused menu.
                const float dt = ps->main().useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
                detail::World::call(ps, [ps, dt] { ps->Advance(dt); });
            }
}

// Empties the list and restarts the seeds at 1, so systems created in the same order get the same
// seeds again. The hooks stay registered.
void resetAll() { state() = ParticleState(); }

void ensureHooks() {
    static bool registered = false;
    if (registered) return;
    registered = true;
    // After LateUpdate, before the render step draws the particles.
    detail::FrameHooks::Add(detail::FramePhase::AfterLateUpdate, &advanceAll, 10);
    detail::FrameHooks::AddReset(&resetAll);
}

// Advances the state it is given and returns a mixed 64-bit value, so a caller that keeps the
// state gets a sequence and one that rebuilds it gets the same value again.
std::uint64_t splitmix(std::uint64_t& s) {
    std::uint64_t z = (s += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

// Lifetimes are counted down in float steps; this much left is none.
constexpr float kLifeLeft = 1e-5f;

// A repeatable value in 0..1 from a particle's seed and a channel.
float seeded(std::uint32_t seed, std::uint32_t channel) {
    // The seed fills the upper half and the channel the lower, so each pair starts from a
    // different state. A property that picks between two curves thus keeps its pick from step to
    // step. Channels 1 to 8 serve motion, 11 and 12 colour and size, 21 to 23 collisions; a new
    // property needs a number of its own, or it will vary in step with another.
    std::uint64_t s = (static_cast<std::uint64_t>(seed) << 32) | channel;
    // 24 bits divided by 2^24 give a value from 0 up to but not including 1.
    return static_cast<float>(splitmix(s) >> 40) / static_cast<float>(1u << 24);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Module helpers

void EmissionModule::SetBurst(int index, const ParticleBurst& burst) {
    // Replaces an existing burst; an index equal to the count is refused as well, so this cannot
    // append one.
    if (index < 0 || index >= burstCount()) {
        Debug::LogError("EmissionModule.SetBurst: index out of range");
        return;
    }
    bursts[static_cast<std::size_t>(index)] = burst;
}

ParticleBurst EmissionModule::GetBurst(int index) const {
    if (index < 0 || index >= burstCount()) {
        Debug::LogError("EmissionModule.GetBurst: index out of range");
        return {};
    }
    return bursts[static_cast<std::size_t>(index)];
}

void CollisionModule::SetPlane(int index, Transform* plane) {
    if (index < 0 || index >= kMaxPlaneCount) {
        Debug::LogError("CollisionModule.SetPlane: index out of range");
        return;
    }
    // Setting index 3 in an empty list makes four entries, the first three of them empty; collide
    // skips empty entries.
    if (planes.size() <= static_cast<std::size_t>(index)) planes.resize(static_cast<std::size_t>(index) + 1);
    planes[static_cast<std::size_t>(index)] = Ref<Transform>(plane);
}

Transform* CollisionModule::GetPlane(int index) const {
    // An unset slot is an ordinary case for a reader, so unlike SetPlane this answers null without
    // logging.
    if (index < 0 || index >= static_cast<int>(planes.size())) return nullptr;
    return planes[static_cast<std::size_t>(index)].get();
}

void SubEmittersModule::AddSubEmitter(ParticleSystem* system, ParticleSystemSubEmitterType type,
                                      ParticleSystemSubEmitterProperties properties) {
    subEmitters.push_back({Ref<ParticleSystem>(system), type, properties});
}

void SubEmittersModule::RemoveSubEmitter(int index) {
    // Later entries move down by one, so indices held by a caller go stale after a removal.
    if (index >= 0 && index < subEmittersCount()) subEmitters.erase(subEmitters.begin() + index);
}

ParticleSystem* SubEmittersModule::GetSubEmitterSystem(int index) const {
    if (index < 0 || index >= subEmittersCount()) return nullptr;
    return subEmitters[static_cast<std::size_t>(index)].system.get();
}

Color32 Particle::GetCurrentColor(const ParticleSystem* system) const {
    // The product is formed in floating point and converted back once. The fixed channel makes
    // repeated calls at the same age return the same colour; without a system the start colour
    // comes back unchanged.
    Color c = static_cast<Color>(startColor);
    if (system && system->colorOverLifetime().enabled)
        c = c * system->colorOverLifetime().color.Evaluate(normalizedAge(), seeded(randomSeed, 11));
    return Color32(c);
}

float Particle::GetCurrentSize(const ParticleSystem* system) const {
    float s = startSize;
    if (system && system->sizeOverLifetime().enabled)
        s *= system->sizeOverLifetime().size.Evaluate(normalizedAge(), seeded(randomSeed, 12));
    return s;
}

Vector3 Particle::GetCurrentSize3D(const ParticleSystem* system) const {
    // The growth since birth: a start size of 2 that is now 3 gives 1.5, so a 3D start size of (2,
    // 2, 2) becomes (3, 3, 3). A start size of 0 has no ratio and gives 0.
    const float scale = startSize != 0.0f ? GetCurrentSize(system) / startSize : 0.0f;
    // A 3D start size of exactly one counts as unset and takes the whole current size instead of
    // the ratio.
    return startSize3D * (startSize3D == Vector3::one ? GetCurrentSize(system) : scale);
}

// ---------------------------------------------------------------------------------------------
// The system

ParticleSystem::ParticleSystem() {
    ensureHooks();
    // Each new system gets the next number, so two systems with equal settings still look
    // different.
    seed_ = state().nextSeed++;
    rng_ = seed_;
}

// A copy has the modules, not the particles.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Component(other),
      main_(other.main_),
      emission_(other.emission_),
      shape_(other.shape_),
      velocityOverLifetime_(other.velocityOverLifetime_),
      limitVelocity_(other.limitVelocity_),
      inheritVelocity_(other.inheritVelocity_),
      forceOverLifetime_(other.forceOverLifetime_),
      colorOverLifetime_(other.colorOverLifetime_),
      sizeOverLifetime_(other.sizeOverLifetime_),
      rotationOverLifetime_(other.rotationOverLifetime_),
      noise_(other.noise_),
      collision_(other.collision_),
      trails_(other.trails_),
      subEmitters_(other.subEmitters_),
      textureSheetAnimation_(other.textureSheetAnimation_),
      autoSeed_(other.autoSeed_) {
    ensureHooks();
    // An automatically seeded original gives its copy a fresh seed, while a fixed seed is shared.
    // The generator below restarts from the seed and not from where the original had got to, so a
    // fixed-seed copy repeats the original's sequence from the beginning.
    seed_ = other.autoSeed_ ? state().nextSeed++ : other.seed_;
    rng_ = seed_;
}

// Starts just this system; child systems do the same through their own onEnabled and their own
// playOnAwake setting.
void ParticleSystem::onEnabled() {
    ensureHooks();
    state().systems.emplace_back(this);
    if (main_.playOnAwake) Play(false);
}

void ParticleSystem::onDisabled() {
    // Also sweeps out entries whose system no longer exists.
    std::erase_if(state().systems, [this](const Ref<ParticleSystem>& s) { return !s || s.get() == this; });
    Stop(false, ParticleSystemStopBehavior::StopEmittingAndClear);
}

// Every draw moves the generator on, so adding, removing or reordering draws changes all later
// results for a given seed.
float ParticleSystem::random01() { return static_cast<float>(splitmix(rng_) >> 40) / static_cast<float>(1u << 24); }

// Restarts the sequence for particles still to come; live ones keep the seed they were born with.
void ParticleSystem::setRandomSeed(std::uint32_t value) {
    seed_ = value;
    rng_ = value;
}

// Moves the emission clock alone. Live particles keep their age, and the counts of bursts already
// fired are not touched.
void ParticleSystem::setTime(float value) {
    time_ = std::clamp(static_cast<double>(value), 0.0, static_cast<double>(main_.duration));
}

// The callers act on what this returns and nothing else, so the list has to include this system
// itself.
std::vector<ParticleSystem*> ParticleSystem::family(bool withChildren) {
    if (!withChildren) return {this};
    return gameObject()->GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
    for (ParticleSystem* ps : family(withChildren)) {
        // A paused system resumes where it was: clock, carried fractions and burst counts are left
        // alone.
        if (ps->paused_) {
            ps->paused_ = false;
            continue;
        }
        // Calling Play on a running system neither restarts it nor resets its clock.
        if (ps->playing_) continue;
        ps->playing_ = true;
        ps->emitting_ = true;
        ps->time_ = 0.0;
        ps->rateCarry_ = 0.0;
        ps->distanceCarry_ = 0.0;
        // One counter per burst, matched by index, of the repeats already fired in this cycle.
        ps->burstCycles_.assign(ps->emission_.bursts.size(), 0);
        // The delay is drawn once per start; step then uses it up.
        ps->delayLeft_ = ps->main_.startDelay.Evaluate(0.0f, ps->random01());
        // Distance covered before the start must not count towards emission over distance.
        ps->lastPosition_ = ps->transform()->position();
        ps->collisionFrame_ = -1;
        // Lets Advance recognise a system started in this very frame and give it no time yet.
        ps->playFrame_ = Time::frameCount();
        // Runs one whole cycle up front so that a loop appears already under way; a 2 second loop
        // takes about 60 steps. Systems that do not loop have no earlier cycle to show. A start
        // delay is used up out of this time too.
        if (ps->main_.prewarm && ps->main_.loop && ps->main_.duration > 0.0f) {
            const double step = 1.0 / 30.0;
            for (double t = 0.0; t < ps->main_.duration; t += step) ps->step(step);
        }
    }
}

// Without clearing, the live particles stay, and Advance goes on stepping them until they have
// aged out.
void ParticleSystem::Stop(bool withChildren, ParticleSystemStopBehavior stopBehavior) {
    for (ParticleSystem* ps : family(withChildren)) {
        ps->playing_ = false;
        ps->emitting_ = false;
        ps->paused_ = false;
        ps->time_ = 0.0;
        if (stopBehavior == ParticleSystemStopBehavior::StopEmittingAndClear) ps->particles_.clear();
    }
}

void ParticleSystem::Pause(bool withChildren) {
    // Only the flag changes. Advance returns at once while it is set, so everything else waits in
    // place.
    for (ParticleSystem* ps : family(withChildren)) ps->paused_ = true;
}

// Leaves clock and flags alone, so a playing system keeps emitting afterwards.
void ParticleSystem::Clear(bool withChildren) {
    for (ParticleSystem* ps : family(withChildren)) ps->particles_.clear();
}

// Works on a stopped system as well. A count of zero or less makes nothing, and emitOne drops
// particles beyond maxParticles.
void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) emitOne(nullptr);
}

void ParticleSystem::Emit(const EmitParams& emitParams, int count) {
    for (int i = 0; i < count; ++i) emitOne(&emitParams);
}

// Moves the system by a chosen time outside the frame loop and leaves it paused, so the next frame
// does not add to the result. Without restart it continues from the present state, starting the
// system first if it is not playing.
void ParticleSystem::Simulate(float t, bool withChildren, bool restart, bool fixedTimeStep) {
    for (ParticleSystem* ps : family(withChildren)) {
        if (restart) {
            // With particles and both flags cleared, Play takes its full start path instead of
            // resuming or returning early.
            ps->particles_.clear();
            ps->playing_ = false;
            ps->paused_ = false;
            ps->Play(false);
        } else if (!ps->playing_) {
            ps->Play(false);
        }
        ps->paused_ = false;
        // step does not apply the simulation speed, so it is applied here, as Advance does for
        // normal frames. Negative times count as 0.
        const double total = std::max(0.0, static_cast<double>(t)) * ps->main_.simulationSpeed;
        const double step = fixedTimeStep ? static_cast<double>(Time::fixedDeltaTime()) : total;
        double done = 0.0;
        // Simulating 0.05 s in fixed steps of 0.02 takes 0.02, 0.02 and 0.01. The small tolerance
        // keeps rounding from adding one more tiny step, and the test on step ends the loop when
        // there is no step length to advance by.
        while (done < total - 1e-9 && step > 0.0) {
            const double dt = std::min(step, total - done);
            ps->step(dt);
            done += dt;
        }
        ps->paused_ = true;
    }
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    // A system that has stopped emitting still counts as alive until its last particle is gone.
    auto alive = [](const ParticleSystem* ps) { return (ps->playing_ && ps->emitting_) || !ps->particles_.empty(); };
    if (!withChildren) return alive(this);
    for (const ParticleSystem* ps : gameObject()->GetComponentsInChildren<ParticleSystem>(true))
        if (alive(ps)) return true;
    return false;
}

int ParticleSystem::GetParticles(std::span<Particle> out) const {
    // Copies as many as fit and returns that number; elements of out beyond it are not touched.
    const std::size_t n = std::min(out.size(), particles_.size());
    std::copy_n(particles_.begin(), n, out.begin());
    return static_cast<int>(n);
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    // The vector grows but does not shrink, so it can be reused without allocating again; go by
    // the returned count and not by its size.
    if (out.size() < particles_.size()) out.resize(particles_.size());
    return GetParticles(std::span<Particle>(out));
}

void ParticleSystem::SetParticles(std::span<const Particle> in, int size) {
    const std::size_t n = std::min(in.size(), static_cast<std::size_t>(std::max(size, 0)));
    // Cleared before the input is read, so the input must not be a view of this system's own
    // particles.
    particles_.clear();
    // Particles with no life left are skipped and do not use up room under maxParticles.
    for (std::size_t i = 0; i < n && static_cast<int>(particles_.size()) < main_.maxParticles; ++i)
        if (in[i].remainingLifetime > 0.0f) particles_.push_back(in[i]);
}

// Matches by the object that carries the component that was hit. Events whose component has since
// been destroyed are left out.
int ParticleSystem::GetCollisionEvents(GameObject* other, std::vector<ParticleCollisionEvent>& events) const {
    events.clear();
    for (const ParticleCollisionEvent& e : collisions_)
        if (const Component* c = e.colliderComponent.get())
            if (c->gameObject() == other) events.push_back(e);
    return static_cast<int>(events.size());
}

void ParticleSystem::ReportCollision(const ParticleCollisionEvent& event) {
    // The first collision of a new frame drops the events of the older one. step makes the same
    // test on the same field, so whichever runs first clears and the other adds.
    if (collisionFrame_ != Time::frameCount()) {
        collisions_.clear();
        collisionFrame_ = Time::frameCount();
    }
    collisions_.push_back(event);
    // The event is recorded either way; these settings decide about the messages alone.
    if (!collision_.enabled || !collision_.sendCollisionMessages) return;
    if (const Component* c = event.colliderComponent.get()) raiseCollisionMessages(c->gameObject());
}

// Tells the behaviours on both objects, each side receiving the other object.
void ParticleSystem::raiseCollisionMessages(GameObject* otherObject) {
    Ref<GameObject> other(otherObject);
    Ref<GameObject> self(gameObject());
    // Both lists are taken before the first handler runs, since a handler may add or destroy
    // behaviours, the other object or this system. From then on the function relies on local Refs
    // and not on its members.
    std::vector<Ref<MonoBehaviour>> own, theirs;
    for (MonoBehaviour* b : gameObject()->GetComponents<MonoBehaviour>()) own.emplace_back(b);
    if (other)
        for (MonoBehaviour* b : other->GetComponents<MonoBehaviour>()) theirs.emplace_back(b);
    for (const Ref<MonoBehaviour>& ref : own)
        if (MonoBehaviour* b = ref.get())
            if (other && b->gameObject()->activeInHierarchy())
                detail::World::call(b, [b, &other] { b->OnParticleCollision(other.get()); });
    for (const Ref<MonoBehaviour>& ref : theirs)
        if (MonoBehaviour* b = ref.get())
            if (self && b->gameObject()->activeInHierarchy())
                detail::World::call(b, [b, &self] { b->OnParticleCollision(self.get()); });
}

Bounds ParticleSystem::particleBounds() const {
    // With nothing to enclose, the box is a point at the object's position.
    if (particles_.empty()) return Bounds(transform()->position(), Vector3::zero);
    Bounds b(toWorld(particles_.front().position), Vector3::zero);
    float largest = 0.0f;
    for (const Particle& p : particles_) {
        b.Encapsulate(toWorld(p.position));
        largest = std::max(largest, p.GetCurrentSize(this));
    }
    // So far the box encloses the particles' centres; the largest current size makes room for
    // their extent.
    b.Expand(largest);
    return b;
}

// ---------------------------------------------------------------------------------------------
// Spaces

Vector3 ParticleSystem::toWorld(Vector3 p) const {
    switch (main_.simulationSpace) {
        case ParticleSystemSimulationSpace::World:
            return p;
        case ParticleSystemSimulationSpace::Custom:
            if (const Transform* t = main_.customSimulationSpace.get()) return t->TransformPoint(p);
            return p;
        case ParticleSystemSimulationSpace::Local:
        default:
            return transform()->TransformPoint(p);
    }
}

// The inverse of toWorld; a new space has to be added to both and to directionToSimulation, or
// positions will not survive the round trip.
Vector3 ParticleSystem::toSimulation(Vector3 w) const {
    switch (main_.simulationSpace) {
        case ParticleSystemSimulationSpace::World:
            return w;
        case ParticleSystemSimulationSpace::Custom:
            if (const Transform* t = main_.customSimulationSpace.get()) return t->InverseTransformPoint(w);
            return w;
        case ParticleSystemSimulationSpace::Local:
        default:
            return transform()->InverseTransformPoint(w);
    }
}

// For velocities, forces and gravity: uses the vector transform, so the position of the space
// plays no part.
Vector3 ParticleSystem::directionToSimulation(Vector3 w) const {
    switch (main_.simulationSpace) {
        case ParticleSystemSimulationSpace::World:
            return w;
        case ParticleSystemSimulationSpace::Custom:
            if (const Transform* t = main_.customSimulationSpace.get()) return t->InverseTransformVector(w);
            return w;
        case ParticleSystemSimulationSpace::Local:
        default:
            return transform()->InverseTransformVector(w);
    }
}

// ---------------------------------------------------------------------------------------------
// Emission

void ParticleSystem::shapePoint(Vector3& position, Vector3& direction) {
    position = Vector3::zero;
    direction = Vector3::forward;
    // Without a shape every particle starts at the origin and heads forward.
    if (!shape_.enabled) return;
    const float radius = shape_.radius;
    auto onSphere = [this] {
        // An even height and an even angle give points spread evenly over the sphere's surface.
        // The clamp below keeps a tiny negative from rounding out of the square root.
        const float z = random01() * 2.0f - 1.0f, a = random01() * 2.0f * Mathf::PI;
        const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
        return Vector3(r * std::cos(a), r * std::sin(a), z);
    };
    auto inDisc = [this](float r, float thickness, float arcDegrees) {
        const float a = random01() * arcDegrees * Mathf::Deg2Rad;
        // Thickness 0 keeps points on the rim and 1 fills the disc; the square root then spreads
        // them evenly by area instead of crowding the centre. With thickness 0.5 and a draw of
        // 0.25 the distance is 0.75 of the radius.
        const float d = r * (1.0f - thickness * (1.0f - std::sqrt(random01())));
        return Vector3(std::cos(a) * d, std::sin(a) * d, 0.0f);
    };
    const bool shell = shape_.shapeType == ParticleSystemShapeType::SphereShell ||
                       shape_.shapeType == ParticleSystemShapeType::HemisphereShell;
    switch (shape_.shapeType) {
        case ParticleSystemShapeType::Sphere:
        case ParticleSystemShapeType::SphereShell:
        case ParticleSystemShapeType::Hemisphere:
        case ParticleSystemShapeType::HemisphereShell: {
            Vector3 d = onSphere();
            // Points in the back half are mirrored to the front, which keeps the spread even
            // without drawing again.
            if ((shape_.shapeType == ParticleSystemShapeType::Hemisphere ||
                 shape_.shapeType == ParticleSystemShapeType::HemisphereShell) &&
                d.z < 0.0f)
                d.z = -d.z;
            // Thickness is the share of the radius, measured inwards from the surface, in which
            // particles may start; shells ignore it.
            const float distance = shell ? radius : radius * (1.0f - shape_.radiusThickness * random01());
            position = d * distance;
            direction = d;
            break;
        }
        case ParticleSystemShapeType::Cone:
        case ParticleSystemShapeType::ConeShell:
        case ParticleSystemShapeType::ConeVolume:
        case ParticleSystemShapeType::ConeVolumeShell: {
            const float thickness = shape_.shapeType == ParticleSystemShapeType::ConeShell ||
                                            shape_.shapeType == ParticleSystemShapeType::ConeVolumeShell
                                        ? 0.0f
                                        : shape_.radiusThickness;
            const Vector3 p = inDisc(radius, thickness, shape_.arc);
            const float tilt = std::sin(shape_.angle * Mathf::Deg2Rad);
            // The lean grows with the distance from the axis: at an angle of 30 degrees a particle
            // on the rim leaves at the full 30, one halfway out at about 16 and one in the centre
            // straight ahead. A radius of 0 has no outward side, so all go straight ahead.
            const Vector3 radial = radius > 0.0f ? p / radius : Vector3::zero;
            direction = Vector3(radial.x * tilt, radial.y * tilt, std::cos(shape_.angle * Mathf::Deg2Rad)).normalized();
            position = p;
            if (shape_.shapeType == ParticleSystemShapeType::ConeVolume ||
                shape_.shapeType == ParticleSystemShapeType::ConeVolumeShell)
                position += direction * (shape_.length * random01());
            break;
        }
        case ParticleSystemShapeType::Box:
        case ParticleSystemShapeType::BoxShell:
        case ParticleSystemShapeType::BoxEdge:
            // Centred on the origin: a scale of 2 along an axis gives starts from -1 to 1.
            position = Vector3((random01() - 0.5f) * shape_.scale.x, (random01() - 0.5f) * shape_.scale.y,
                               (random01() - 0.5f) * shape_.scale.z);
            direction = Vector3::forward;
            break;
        case ParticleSystemShapeType::Circle:
        case ParticleSystemShapeType::CircleEdge:
        case ParticleSystemShapeType::Donut: {
            const float thickness =
                shape_.shapeType == ParticleSystemShapeType::CircleEdge ? 0.0f : shape_.radiusThickness;
            position = inDisc(radius, thickness, shape_.arc);
            // Heads outwards from the centre; a point exactly at the centre has no outward
            // direction and goes right.
            direction = position.sqrMagnitude() > 0.0f ? position.normalized() : Vector3::right;
            break;
        }
        case ParticleSystemShapeType::SingleSidedEdge:
            // The radius is half the length of the edge, so a radius of 3 spans -3 to 3.
            position = Vector3((random01() * 2.0f - 1.0f) * radius, 0.0f, 0.0f);
            direction = Vector3::up;
            break;
        case ParticleSystemShapeType::Mesh:
        case ParticleSystemShapeType::MeshRenderer:
        case ParticleSystemShapeType::SkinnedMeshRenderer: {
            const Mesh* mesh = shape_.mesh.get();
            const Transform* from = nullptr;
            if (shape_.shapeType == ParticleSystemShapeType::MeshRenderer)
                if (const MeshRenderer* r = shape_.meshRenderer.get()) {
                    const MeshFilter* f = r->GetComponent<MeshFilter>();
                    // A renderer takes its mesh from the filter beside it and replaces the shape's
                    // own mesh, even when there is no filter.
                    mesh = f ? f->sharedMesh() : nullptr;
                    from = r->transform();
                }
            if (shape_.shapeType == ParticleSystemShapeType::SkinnedMeshRenderer)
                if (const SkinnedMeshRenderer* r = shape_.skinnedMeshRenderer.get()) {
                    mesh = r->sharedMesh();
                    from = r->transform();
                }
            // Without a readable mesh that has vertices, the particle falls back to the origin and
            // forward, still subject to the shape's rotation and offset below.
            if (!mesh || mesh->vertexCount() == 0 || !mesh->isReadable()) break;
            const auto& vertices = mesh->vertices();
            const auto& normals = mesh->normals();
            // With 10 vertices a draw of 0.57 picks index 5. The upper limit catches a product
            // that rounds up to the full count.
            const std::size_t i = std::min(vertices.size() - 1,
                                           static_cast<std::size_t>(random01() * static_cast<float>(vertices.size())));
            position = vertices[i];
            // A mesh may have fewer normals than vertices, or none; those vertices send particles
            // up.
            direction = i < normals.size() ? normals[i] : Vector3::up;
            if (from) {
                // The renderer's vertex in the system's own space.
                position = transform()->InverseTransformPoint(from->TransformPoint(position));
                direction = transform()->InverseTransformDirection(from->TransformDirection(direction));
            }
            // Mesh points leave here, so the shape's rotation, offset and random direction do not
            // apply to them.
            return;
        }
    }
    const Quaternion rot = Quaternion::Euler(shape_.rotation);
    // Rotated about the shape's own origin first and moved afterwards; the other order would swing
    // the offset round as well.
    position = rot * position + shape_.position;
    direction = rot * direction;
    if (shape_.randomDirectionAmount > 0.0f)
        direction = Vector3::Slerp(direction, onSphere(), Mathf::Clamp01(shape_.randomDirectionAmount)).normalized();
}

// Each property comes from the parameters if set there, else from the main module. A draw is made
// just for values that are evaluated, so overriding one changes the random values used by the
// later ones.
void ParticleSystem::emitOne(const EmitParams* params) {
    // At the limit the request is dropped without notice, and no birth sub-emitter fires.
    if (static_cast<int>(particles_.size()) >= main_.maxParticles) return;
    // Start values follow the system's clock and not the particle's age: 1 second into a 4 second
    // cycle they are read at 0.25.
    const float systemT = main_.duration > 0.0f ? static_cast<float>(time_) / main_.duration : 0.0f;
    Particle p;
    p.randomSeed = params && params->randomSeedSet ? params->randomSeed : static_cast<std::uint32_t>(splitmix(rng_));
    p.startLifetime =
        params && params->startLifetimeSet ? params->startLifetime : main_.startLifetime.Evaluate(systemT, random01());
    // The countdown starts at the full lifetime, which normalizedAge reads as age 0.
    p.remainingLifetime = p.startLifetime;
    p.startSize = params && params->startSizeSet ? params->startSize : main_.startSize.Evaluate(systemT, random01());
    p.startSize3D = params && params->startSize3DSet ? params->startSize3D : Vector3::one * p.startSize;
    p.startColor =
        params && params->startColorSet ? params->startColor : Color32(main_.startColor.Evaluate(systemT, random01()));
    p.rotation = params && params->rotationSet ? params->rotation : main_.startRotation.Evaluate(systemT, random01());
    // The z part repeats the plain rotation, and step keeps the two equal.
    p.rotation3D = params && params->rotation3DSet ? params->rotation3D : Vector3(0.0f, 0.0f, p.rotation);
    Vector3 localPosition, localDirection;
    // Worked out even when a position is given, because applyShapeToPosition adds the shape's
    // point to that position.
    shapePoint(localPosition, localDirection);
    const float speed = main_.startSpeed.Evaluate(systemT, random01());
    // The shape is in the system's own space; World keeps particles in world space.
    Vector3 position = main_.simulationSpace == ParticleSystemSimulationSpace::Local
                           ? localPosition
                           : toSimulation(transform()->TransformPoint(localPosition));
    Vector3 direction = main_.simulationSpace == ParticleSystemSimulationSpace::Local
                            ? localDirection
                            : directionToSimulation(transform()->TransformDirection(localDirection));
    // A given position is already in simulation space, so it is not converted.
    if (params && params->positionSet)
        position = params->applyShapeToPosition ? params->position + position : params->position;
    p.position = position;
    p.velocity = params && params->velocitySet ? params->velocity : direction * speed;
    // Stored before the birth is announced, so the count checked against maxParticles already
    // includes it when sub-emitters run.
    particles_.push_back(p);
    triggerSubEmitters(ParticleSystemSubEmitterType::Birth, toWorld(p.position));
}

// Emits into each matching sub-system at a world position. The amount is the sum of that system's
// burst counts, whatever their times: bursts of 10 and 5 give 15.
void ParticleSystem::triggerSubEmitters(ParticleSystemSubEmitterType type, Vector3 worldPosition) {
    if (!subEmitters_.enabled) return;
    for (const SubEmitter& s : subEmitters_.subEmitters) {
        ParticleSystem* sub = s.system.get();
        // A system listed as its own sub-emitter is skipped, as its births would otherwise trigger
        // further births.
        if (!sub || s.type != type || sub == this) continue;
        int count = 0;
        for (const ParticleBurst& b : sub->emission_.bursts) {
            const float wanted = b.count.Evaluate(0.0f, sub->random01());
            // Infinite or undefined counts are left out, and the rest are limited before the
            // conversion, since turning a float too large for an int into one is undefined.
            if (std::isfinite(wanted))
                count += static_cast<int>(
                    std::clamp(std::nearbyint(wanted), 0.0f, static_cast<float>(std::max(sub->main_.maxParticles, 0))));
        }
        // A sub-system without bursts, or whose bursts come to nothing, still emits one particle.
        if (count == 0) count = 1;
        EmitParams at;
        // The two systems may use different spaces, so the position passes through world space
        // into the sub-system's own.
        at.setPosition(sub->toSimulation(worldPosition));
        sub->Emit(at, count);
    }
}

// Emits for the stretch from one time to another within a single cycle: first by rate, then by
// distance moved, then bursts. step splits a longer stretch at the end of the cycle.
void ParticleSystem::emitOverTime(double from, double to, double dt) {
    if (!emission_.enabled) return;
    const float systemT = main_.duration > 0.0f ? static_cast<float>(from / main_.duration) : 0.0f;
    // Emitted particles take the part of the step after their birth.
    auto emitAt = [&](double at, int count) {
        // Emit appends, so the new particles are those from this index on; it may add fewer than
        // asked for when the system is full.
        const std::size_t before = particles_.size();
        Emit(count);
        // A particle born 0.01 s before the end of the stretch has that much life taken off and is
        // moved on by that much of its velocity, so a long step does not release everything from
        // one spot.
        const float age = static_cast<float>(std::max(0.0, to - at));
        for (std::size_t i = before; i < particles_.size(); ++i) {
            Particle& p = particles_[i];
            p.remainingLifetime -= age;
            p.position += p.velocity * age;
        }
    };
    // The fraction is carried over: a rate of 10 over 0.16 s owes 1.6, so one particle is made now
    // and 0.6 waits for the next step.
    rateCarry_ += emission_.rateOverTime.Evaluate(systemT, random01()) * (to - from);
    // Never more in one step than the system can hold (and nothing for a rate that is not a number).
    if (!(rateCarry_ >= 0.0)) rateCarry_ = 0.0;
    // Without this limit an enormous rate would overflow the conversion to int below.
    rateCarry_ = std::min(rateCarry_, static_cast<double>(std::max(main_.maxParticles, 0)) + 1.0);
    const int byRate = static_cast<int>(std::floor(rateCarry_));
    rateCarry_ -= byRate;
    // Spreads the births evenly inside the stretch and off its ends: three over 0 to 0.1 s come at
    // 0.025, 0.05 and 0.075.
    for (int i = 0; i < byRate; ++i) emitAt(from + (to - from) * (i + 1) / (byRate + 1), 1);
    const double rateDistance = emission_.rateOverDistance.Evaluate(systemT, random01());
    if (rateDistance > 0.0 && dt > 0.0) {
        const Vector3 here = transform()->position();
        // The rate counts particles per unit moved: 2 per unit over 1.5 units makes 3.
        distanceCarry_ += Vector3::Distance(here, lastPosition_) * rateDistance;
        if (!(distanceCarry_ >= 0.0)) distanceCarry_ = 0.0;
        distanceCarry_ = std::min(distanceCarry_, static_cast<double>(std::max(main_.maxParticles, 0)) + 1.0);
        const int byDistance = static_cast<int>(std::floor(distanceCarry_));
        distanceCarry_ -= byDistance;
        if (byDistance > 0) emitAt(to, byDistance);
    }
    // Bursts may be added or removed while playing; counters that remain keep their values and new
    // ones start at 0.
    if (burstCycles_.size() != emission_.bursts.size()) burstCycles_.resize(emission_.bursts.size(), 0);
    for (std::size_t b = 0; b < emission_.bursts.size(); ++b) {
        const ParticleBurst& burst = emission_.bursts[b];
        int& done = burstCycles_[b];
        // One step can contain several repeats of a burst, so it loops until the next one is not
        // due. The bound ends it for bursts that repeat without a limit.
        for (int guard = 0; guard < 10000; ++guard) {
            // A cycle count of 0 or less means that repeats are not limited.
            if (burst.cycleCount > 0 && done >= burst.cycleCount) break;
            // With time 0.5 and interval 0.25 the third firing (two done) is due at 1.0. The
            // smallest interval keeps the repeats from all falling on the same instant.
            const double at = static_cast<double>(burst.time) + done * std::max(burst.repeatInterval, 0.0001f);
            // Due within this step; at the very start of a cycle a step of no length takes time 0.
            const bool due = (from <= at && at < to) || (at == from && from == 0.0 && to == from);
            // The stretch includes its start but not its end, so a burst on the border of two
            // steps belongs to the second and fires once.
            if (!due) break;
            // Counted before the probability is tried, so a failed try uses up its repeat and is
            // not tried again in this cycle.
            ++done;
            if (burst.probability < 1.0f && random01() > burst.probability) continue;
            const float wanted =
                burst.count.Evaluate(static_cast<float>(at / std::max(main_.duration, 1e-6f)), random01());
            const int count = std::isfinite(wanted)
                                  ? static_cast<int>(std::clamp(std::nearbyint(wanted), 0.0f,
                                                                static_cast<float>(std::max(main_.maxParticles, 0))))
                                  : 0;
            emitAt(at, count);
        }
    }
}

// Tests the path from the old position to the new one, and on a hit bounces the particle, takes
// its losses and records the event. The caller removes a particle that this leaves without life.
void ParticleSystem::collide(Particle& p, Vector3 from, std::vector<ParticleCollisionEvent>& raised,
                             std::vector<Ref<Component>>& hitComponents) {
    const Vector3 w0 = toWorld(from), w1 = toWorld(p.position);
    // Half the current size, so a particle that grows over its lifetime also collides at a greater
    // distance.
    const float radius = p.GetCurrentSize(this) * 0.5f * collision_.radiusScale;
    Vector3 hitPoint, normal;
    Ref<Component> hit;
    bool found = false;
    if (collision_.type == ParticleSystemCollisionType::Planes) {
        for (const Ref<Transform>& ref : collision_.planes) {
            const Transform* plane = ref.get();
            if (!plane) continue;
            const Vector3 n = plane->up(), at = plane->position();
            // Signed distances of the particle's edge from the plane before and after the move;
            // positive is the side the plane's up axis points to.
            const float d0 = Vector3::Dot(n, w0 - at) - radius, d1 = Vector3::Dot(n, w1 - at) - radius;
            // Counts just a crossing from front to back. Particles that began behind the plane
            // pass freely.
            if (d0 < 0.0f || d1 >= 0.0f) continue;
            // Distances of 3 before and -1 after give 0.75 of the way. The first is at least 0 and
            // the second below 0, so the divisor is positive.
            const float t = d0 / (d0 - d1);
            hitPoint = w0 + (w1 - w0) * t;
            normal = n;
            hit = Ref<Component>(const_cast<Transform*>(plane));
            found = true;
            // The first plane crossed in list order wins, even when a later one was reached
            // sooner.
            break;
        }
    } else {
        const Vector3 move = w1 - w0;
        const float length = move.magnitude();
        RaycastHit info;
        // The ray is longer than the move by the radius, so a surface is noticed when the edge
        // reaches it and not the centre. A particle that did not move has no direction to cast
        // along and is not tested.
        if (length > 0.0f && Physics::Raycast(w0, move / length, info, length + radius, collision_.collidesWith,
                                              QueryTriggerInteraction::Ignore)) {
            hitPoint = info.point;
            normal = info.normal;
            hit = Ref<Component>(info.collider.get());
            found = true;
        }
    }
    if (!found) return;
    // Velocity in world space: the normal part bounces, all of it loses the dampening.
    const Vector3 worldVelocity =
        main_.simulationSpace == ParticleSystemSimulationSpace::World
            ? p.velocity
            : (main_.simulationSpace == ParticleSystemSimulationSpace::Local ? transform()->TransformVector(p.velocity)
                                                                             : p.velocity);
    const float age = p.normalizedAge();
    // Splits the velocity at the surface. With velocity (3, -4, 0), an upward normal and bounce
    // 0.5, the part across stays (3, 0, 0) and the part along turns into (0, 2, 0); dampening of
    // 0.5 then halves both to (1.5, 1, 0).
    const Vector3 along = normal * Vector3::Dot(worldVelocity, normal);
    const Vector3 across = worldVelocity - along;
    const float bounce = collision_.bounce.Evaluate(age, seeded(p.randomSeed, 21));
    const float dampen = collision_.dampen.Evaluate(age, seeded(p.randomSeed, 22));
    const Vector3 bounced = (across - along * bounce) * (1.0f - Mathf::Clamp01(dampen));
    p.velocity =
        main_.simulationSpace == ParticleSystemSimulationSpace::Local ? directionToSimulation(bounced) : bounced;
    // The extra 1e-4 leaves the particle just in front of the surface, so the next step starts
    // from the outer side.
    p.position = toSimulation(hitPoint + normal * (radius + 1e-4f));
    // The loss is a share of the starting lifetime and not of what remains: 0.25 of a 4 second
    // life costs 1 second per hit.
    p.remainingLifetime -= collision_.lifetimeLoss.Evaluate(age, seeded(p.randomSeed, 23)) * p.startLifetime;
    const float speed = bounced.magnitude();
    // Judged by the speed after the bounce. Setting the life to 0 leaves the removal to step,
    // which also reports the death.
    if (speed < collision_.minKillSpeed || speed > collision_.maxKillSpeed) p.remainingLifetime = 0.0f;
    // Carries the velocity before the bounce, so a handler can judge the force of the impact.
    raised.push_back({hitPoint, normal, worldVelocity, hit});
    // Each component is noted once, so a hundred particles hitting one collider in a step cause
    // one round of messages.
    if (hit && std::find(hitComponents.begin(), hitComponents.end(), hit) == hitComponents.end())
        hitComponents.push_back(hit);
    triggerSubEmitters(ParticleSystemSubEmitterType::Collision, hitPoint);
}

// Moves the system on by one stretch of time that is already scaled by the simulation speed.
void ParticleSystem::step(double dt) {
    // Several steps can run in one frame, as in Simulate or a prewarm; their events add up until
    // the first step of a later frame.
    if (collisionFrame_ != Time::frameCount()) {
        collisions_.clear();
        collisionFrame_ = Time::frameCount();
    }
    const float fdt = static_cast<float>(dt);
    // Converted once, as it is the same for all particles; the modifier is applied to each one
    // below.
    const Vector3 gravity = directionToSimulation(Physics::gravity());
    std::vector<ParticleCollisionEvent> raised;
    std::vector<Ref<Component>> hitComponents;
    // Death sub-emitters wait until the loop is over, so whatever they set off does not alter the
    // list while it is walked.
    std::vector<Vector3> deaths;
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.remainingLifetime -= fdt;
        if (p.remainingLifetime <= kLifeLeft) {
            deaths.push_back(toWorld(p.position));
            // The next particle slides into this index, so the loop goes on without advancing i.
            // The reference p must not be used after this.
            particles_.erase(particles_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        const float age = p.normalizedAge();
        // Velocity changes before position, so this step's acceleration already shows in this
        // step's movement.
        p.velocity += gravity * (main_.gravityModifier.Evaluate(age, seeded(p.randomSeed, 1)) * fdt);
        if (forceOverLifetime_.enabled) {
            Vector3 f(forceOverLifetime_.x.Evaluate(age, seeded(p.randomSeed, 2)),
                      forceOverLifetime_.y.Evaluate(age, seeded(p.randomSeed, 3)),
                      forceOverLifetime_.z.Evaluate(age, seeded(p.randomSeed, 4)));
            // A world-space force is turned into simulation space; with another setting the values
            // are added as they stand.
            if (forceOverLifetime_.space == ParticleSystemSimulationSpace::World) f = directionToSimulation(f);
            p.velocity += f * fdt;
        }
        // Set anew each step and kept apart from the lasting velocity. Added into that, it would
        // build up step by step and go on after the module is switched off.
        p.animatedVelocity = Vector3::zero;
        if (velocityOverLifetime_.enabled) {
            Vector3 v(velocityOverLifetime_.x.Evaluate(age, seeded(p.randomSeed, 5)),
                      velocityOverLifetime_.y.Evaluate(age, seeded(p.randomSeed, 6)),
                      velocityOverLifetime_.z.Evaluate(age, seeded(p.randomSeed, 7)));
            if (velocityOverLifetime_.space == ParticleSystemSimulationSpace::World) v = directionToSimulation(v);
            p.animatedVelocity = v;
        }
        if (rotationOverLifetime_.enabled)
            p.angularVelocity = rotationOverLifetime_.z.Evaluate(age, seeded(p.randomSeed, 8));
        p.rotation += p.angularVelocity * fdt;
        p.rotation3D.z = p.rotation;
        // collide needs where the particle came from to find what it passed on the way.
        const Vector3 from = p.position;
        p.position += p.totalVelocity() * fdt;
        if (collision_.enabled) collide(p, from, raised, hitComponents);
        // A collision can use up the remaining life, so the test is repeated here instead of
        // leaving a dead particle until the next step.
        if (p.remainingLifetime <= kLifeLeft) {
            deaths.push_back(toWorld(p.position));
            particles_.erase(particles_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        ++i;
    }
    for (const Vector3& at : deaths) triggerSubEmitters(ParticleSystemSubEmitterType::Death, at);

    // Emission follows movement, because emitOverTime has already given new particles their share
    // of the step; the loop above would age them twice.
    if (playing_ && emitting_) {
        double left = dt;
        // With 0.01 s of delay left in a step of 0.03 s, emission gets the remaining 0.02 s.
        if (delayLeft_ > 0.0) {
            const double used = std::min(delayLeft_, left);
            delayLeft_ -= used;
            left -= used;
        }
        if (delayLeft_ <= 0.0) {
            // A lower limit on the cycle length, so that each turn of the loop below takes some
            // time off.
            const double duration = std::max(static_cast<double>(main_.duration), 1e-4);
            double from = time_;
            double to = time_ + left;
            // Splits the step at cycle ends. At 4.9 s of a 5 s loop, a step of 0.3 s emits for 4.9
            // to 5 and then for 0 to 0.2 of the next cycle. The bound limits how many cycles one
            // step can pass through.
            for (int guard = 0; guard < 1000; ++guard) {
                if (to < duration) {
                    emitOverTime(from, to, left);
                    time_ = to;
                    break;
                }
                emitOverTime(from, duration, left);
                if (!main_.loop) {
                    // The clock rests at the end while the last particles live out their time.
                    time_ = duration;
                    emitting_ = false;
                    break;
                }
                // The next cycle.
                to -= duration;
                from = 0.0;
                time_ = 0.0;
                // Lets each burst fire again in the new cycle.
                burstCycles_.assign(emission_.bursts.size(), 0);
            }
        }
    }
    lastPosition_ = transform()->position();
    // A system that does not loop ends here, once its last particle has gone, and not when
    // emission stops.
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
        time_ = 0.0;
    }

    // Collision events of this step, then the messages (which may change anything).
    for (const ParticleCollisionEvent& e : raised) collisions_.push_back(e);
    if (collision_.sendCollisionMessages) {
        // A handler may destroy this system, so it is held by a Ref and checked before each
        // further round.
        Ref<ParticleSystem> alive(this);
        for (const Ref<Component>& c : hitComponents)
            if (alive && c) raiseCollisionMessages(c->gameObject());
    }
}

void ParticleSystem::Advance(float deltaTime) {
    if (paused_) return;
    // A stopped system is still stepped while it has particles; that is how they age out after
    // Stop.
    if (!playing_ && particles_.empty()) return;
    // Started during this frame: it plays from this frame's time on.
    const double dt = playFrame_ == Time::frameCount() ? 0.0 : static_cast<double>(deltaTime);
    // Only the first call after Play gets a step of no length. That step still runs, so a burst at
    // time 0 shows in the frame the system was started.
    playFrame_ = -1;
    step(dt * main_.simulationSpeed);
}

}  // namespace engine
