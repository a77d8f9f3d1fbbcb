/*
 * Reads live particles into reusable buffers and drives other effects from them: decals emitted
 * where particles hit the ground, velocities pushed toward a target, and line objects that each
 * follow one particle. The two trail scripts find a particle's line by its random seed, because
 * its place in the buffer can change as others die. New velocities count only once SetParticles
 * has written them back. At load, a step is also registered that recolours the materials held by
 * trail scripts.
 */
#include "effects/packs/ParticleEffects.h"

#include <algorithm>
#include <string>

#include "effects/controller/EffectTexts.h"
#include "effects/packs/ColorHueUtility.h"
#include "effects/packs/CurveAnimators.h"
#include "effects/packs/TextureSheetAnimator.h"
#include "effects/packs/TrailLines.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Random.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/runtime/Time.h"

namespace effects {

using engine::Color;
using engine::ParticleSystemSimulationSpace;
using engine::Vector3;

namespace {

// The live particles of the system, read into the reused buffer (grown to the system's maximum).
int readParticles(engine::ParticleSystem& ps, std::vector<engine::Particle>& buffer) {
    // The lower bound of 0 matters because a negative maximum cast to size_t would become a huge
    // size. The buffer never shrinks, so only the returned count tells how many entries are
    // current.
    const std::size_t wanted = static_cast<std::size_t>(std::max(ps.main().maxParticles, 0));
    if (buffer.size() < wanted) buffer.resize(wanted);
    return ps.GetParticles(std::span<engine::Particle>(buffer.data(), buffer.size()));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// ParticleCollisionDecals

void ParticleCollisionDecals::Describe(
    engine::reflection::ClassBuilder<ParticleCollisionDecals, engine::MonoBehaviour>& c) {
    using C = ParticleCollisionDecals;
    c.field("decalParticles", &C::decalParticles);
    c.field("waitForRest", &C::waitForRest);
    c.field("maxGroundAngle", &C::maxGroundAngle);
    c.field("minDecalDistance", &C::minDecalDistance);
    c.field("surfaceOffset", &C::surfaceOffset);
    // InvokeRepeating and CancelInvoke refer to this method by the same string, so a rename has to
    // change all three places.
    c.method("CheckResting", &C::CheckResting);
}

void ParticleCollisionDecals::OnEnable() {
    events_.clear();
    collided_.clear();
    system_ = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    // Sized for the decal system, not for this object's own one, since the buffer holds the
    // existing decals for the spacing test.
    if (engine::ParticleSystem* decals = decalParticles.get())
        buffer_.resize(static_cast<std::size_t>(std::max(decals->main().maxParticles, 0)));
    // Runs at once and then ten times a second.
    if (waitForRest) InvokeRepeating("CheckResting", 0.0f, 0.1f);
}

void ParticleCollisionDecals::OnDisable() {
    // Pairs with the start in OnEnable only if waitForRest still has the value it had there.
    if (waitForRest) CancelInvoke("CheckResting");
}

void ParticleCollisionDecals::OnParticleCollision(engine::GameObject* other) {
    if (!other) return;
    if (!waitForRest) {
        // The -1 is a placeholder: process reads the count only when waitForRest is set.
        process(other, -1);
        return;
    }
    // Each object is kept once, since a second entry would have its collision events processed
    // twice in every check.
    const auto known = std::find_if(collided_.begin(), collided_.end(),
                                    [other](const engine::Ref<engine::GameObject>& g) { return g.get() == other; });
    if (known == collided_.end()) collided_.emplace_back(other);
}

void ParticleCollisionDecals::CheckResting() {
    engine::ParticleSystem* decals = decalParticles.get();
    if (!decals) return;
    // Read once per check, so the spacing test compares against the decals that existed before
    // this pass.
    const int alive = decals->GetParticles(std::span<engine::Particle>(buffer_.data(), buffer_.size()));
    // Looping over a copy keeps the iteration valid if a collision adds to collided_ meanwhile.
    const std::vector<engine::Ref<engine::GameObject>> objects = collided_;
    for (const engine::Ref<engine::GameObject>& g : objects)
        if (engine::GameObject* go = g.get()) process(go, alive);
}

void ParticleCollisionDecals::process(engine::GameObject* other, int alive) {
    engine::ParticleSystem* self = system_.value.get();
    engine::ParticleSystem* decals = decalParticles.get();
    if (!self || !decals) return;
    self->GetCollisionEvents(other, events_);
    for (const engine::ParticleCollisionEvent& e : events_) {
        // The angle is 0 for a flat floor, 90 for a wall and 180 for a ceiling, so a limit of 45
        // keeps the floor and gentle slopes and drops the others.
        if (Vector3::Angle(e.normal, Vector3::up) > maxGroundAngle) continue;
        if (waitForRest) {
            // Compares the squared speed, so a particle counts as resting up to a speed of about
            // 0.32.
            if (e.velocity.sqrMagnitude() > 0.1f) continue;
            bool near = false;
            // Stops at the first decal that is too close. With no decals alive the loop does not
            // run and the spot is free.
            for (int i = 0; i < alive && !near; ++i)
                near = (e.intersection - buffer_[static_cast<std::size_t>(i)].position).magnitude() < minDecalDistance;
            if (near) continue;
        }
        // The decal's forward axis points into the surface. The x and y angles keep that
        // direction, while the random z angle turns the decal about it so that repeated marks look
        // different.
        const Vector3 euler = engine::Quaternion::LookRotation(-e.normal).eulerAngles();
        engine::EmitParams params;
        // Lifted along the normal so that the decal does not lie in the same plane as the surface
        // and flicker.
        params.setPosition(e.intersection + e.normal * surfaceOffset);
        params.setRotation3D(Vector3(euler.x, euler.y, static_cast<float>(engine::Random::Range(0, 360))));
        decals->Emit(params, 1);
    }
}

// ---------------------------------------------------------------------------------------------
// ParticleAttractor

void ParticleAttractor::Describe(engine::reflection::ClassBuilder<ParticleAttractor, engine::MonoBehaviour>& c) {
    c.field("target", &ParticleAttractor::target);
    c.field("force", &ParticleAttractor::force);
    c.field("followTargetMotion", &ParticleAttractor::followTargetMotion);
}

void ParticleAttractor::Start() { system_ = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>()); }

void ParticleAttractor::LateUpdate() {
    engine::ParticleSystem* ps = system_.value.get();
    if (!ps) return;
    const int alive = readParticles(*ps, buffer_);
    Vector3 point;
    // The target has to be in the space the particle positions are kept in, or the subtractions
    // below would mix local and world coordinates.
    switch (ps->main().simulationSpace) {
        case ParticleSystemSimulationSpace::Local:
            if (engine::Transform* t = target.get()) point = transform()->InverseTransformPoint(t->position());
            break;
        case ParticleSystemSimulationSpace::World:
            if (engine::Transform* t = target.get()) point = t->position();
            break;
        default: break;
    }
    // The velocity change for this frame: a force of 10 over 0.02 seconds gives 0.2.
    float step = engine::Time::deltaTime() * force;
    // In this mode the push grows with the distance the target moved since the last frame, and all
    // particles share its direction. A move of 0.5 turns a step of 0.2 into 0.1, and a target at
    // rest adds nothing.
    if (followTargetMotion) step *= (point - previousTarget_).magnitude();
    const Vector3 along = (point - previousTarget_).normalized();
    for (int i = 0; i < alive; ++i) {
        engine::Particle& p = buffer_[static_cast<std::size_t>(i)];
        const Vector3 direction = followTargetMotion ? along : (point - p.position).normalized();
        p.velocity = p.velocity + direction * step;
    }
    ps->SetParticles(std::span<const engine::Particle>(buffer_.data(), buffer_.size()), alive);
    // Stored in both modes, so turning followTargetMotion on during play starts from the last
    // frame's point and not from an old one.
    previousTarget_ = point;
}

// ---------------------------------------------------------------------------------------------
// ParticleTrailSpawner

void ParticleTrailSpawner::Describe(engine::reflection::ClassBuilder<ParticleTrailSpawner, engine::MonoBehaviour>& c) {
    c.field("trailPrefab", &ParticleTrailSpawner::trailPrefab);
    c.method("CleanUpTrails", &ParticleTrailSpawner::CleanUpTrails);
}

void ParticleTrailSpawner::Start() {
    system_ = engine::Ref<engine::ParticleSystem>(GetComponent<engine::ParticleSystem>());
    if (engine::ParticleSystem* ps = system_.value.get())
        buffer_.resize(static_cast<std::size_t>(std::max(ps->main().maxParticles, 0)));
}

void ParticleTrailSpawner::OnEnable() { InvokeRepeating("CleanUpTrails", 1.0f, 1.0f); }

void ParticleTrailSpawner::OnDisable() { CancelInvoke("CleanUpTrails"); }

void ParticleTrailSpawner::CleanUpTrails() {
    // Forgets entries whose object is gone and destroys nothing itself. Until this runs, Update
    // finds the dead entry and spawns no replacement for that seed.
    std::erase_if(trails_.value, [](const auto& entry) { return !entry.second.object; });
}

// Null means either that the seed is unknown or that its trail has been destroyed.
engine::GameObject* ParticleTrailSpawner::trailOf(std::uint32_t seed) const {
    const auto it = trails_->find(seed);
    return it == trails_->end() ? nullptr : it->second.object.get();
}

void ParticleTrailSpawner::Update() {
    engine::ParticleSystem* ps = system_.value.get();
    if (!ps) return;
    const int alive = readParticles(*ps, buffer_);
    const ParticleSystemSimulationSpace space = ps->main().simulationSpace;
    for (int i = 0; i < alive; ++i) {
        const engine::Particle& p = buffer_[static_cast<std::size_t>(i)];
        const auto it = trails_->find(p.randomSeed);
        if (it != trails_->end()) {
            engine::GameObject* trail = it->second.object.get();
            if (!trail) continue;
            if (auto* line = trail->GetComponent<engine::LineRenderer>()) {
                // From the spawned colours, not the last frame's: a tint below white stays that tint.
                const Color c = static_cast<Color>(p.GetCurrentColor(ps));
                // Colours multiply channel by channel: a spawned alpha of 0.5 and a particle alpha
                // of 0.5 give 0.25.
                line->setStartColor(it->second.start * c);
                line->setEndColor(it->second.end * c);
            }
            // World positions are used as they are and local ones go through the system's
            // transform. In any other space the trail stays where it was.
            if (space == ParticleSystemSimulationSpace::World)
                trail->transform()->setPosition(p.position);
            else if (space == ParticleSystemSimulationSpace::Local)
                trail->transform()->setPosition(ps->transform()->TransformPoint(p.position));
            continue;
        }
        engine::GameObject* prefab = trailPrefab.get();
        if (!prefab) continue;
        // Starts at the spawner's position. The branch above moves it to its particle from the
        // next Update on.
        engine::GameObject* trail = engine::Object::Instantiate(prefab, transform()->position(), engine::Quaternion::identity);
        trail->setHideFlags(engine::HideFlags::HideInHierarchy);
        Trail& entry = trails_.value[p.randomSeed];
        entry = Trail{engine::Ref<engine::GameObject>(trail)};
        if (auto* line = trail->GetComponent<engine::LineRenderer>()) {
            // Scaled once at spawning: a prefab multiplier of 0.5 and a start size of 2 give 1.
            // Later size changes of the particle do not reach the line.
            line->setWidthMultiplier(line->widthMultiplier() * p.startSize);
            // Kept as the base for the tint above, which would otherwise multiply its own result
            // every frame and fade toward black.
            entry.start = line->startColor();
            entry.end = line->endColor();
        }
    }
}

// ---------------------------------------------------------------------------------------------
// ParticleTrails

void ParticleTrails::Describe(engine::reflection::ClassBuilder<ParticleTrails, engine::MonoBehaviour>& c) {
    using C = ParticleTrails;
    c.field("target", &C::target);
    c.field("width", &C::width);
    c.field("trailPointLifetime", &C::trailPointLifetime);
    c.field("trailObjectLifetime", &C::trailObjectLifetime);
    c.field("trailMaterial", &C::trailMaterial);
    c.field("useColorGradient", &C::useColorGradient);
    c.field("colorGradient", &C::colorGradient);
    c.field("colorGradientDuration", &C::colorGradientDuration);
    c.field("useTextureSheet", &C::useTextureSheet);
    c.field("sheetColumns", &C::sheetColumns);
    c.field("sheetRows", &C::sheetRows);
    c.field("sheetFramesPerSecond", &C::sheetFramesPerSecond);
    c.field("sheetLoop", &C::sheetLoop);
    DescribeSettings(c);
}

// Does not take over the line map, whose references point at the original's children. It notes
// instead where those children sit, so that Awake can find their duplicates under the copied
// object: a trail named 123 that is the third child becomes index 2 with that name.
ParticleTrails::Trails::Trails(const Trails& original) : copied(original.copied) {
    // A copy of a copy that has not woken yet takes the children that one still has to remove.
    const engine::Transform* from = original.holder.get();
    for (const auto& [key, ref] : original.lines) {
        const engine::LineRenderer* line = ref.get();
        // A destroyed or reparented line is left out, since its sibling index would say nothing
        // about this holder's children.
        if (!line || !from || line->transform()->parent() != from) continue;
        copied.push_back({line->transform()->GetSiblingIndex(), line->gameObject()->name()});
    }
}

void ParticleTrails::Awake() {
    // The copies of the original's trails follow none of this script's particles and have no timer.
    engine::Transform* own = transform();
    // Index, name and LineRenderer all have to match before a child is destroyed, so another child
    // that has taken the place survives. The loop relies on Destroy not removing the child at
    // once: with 2 and 3 noted, an immediate removal of 2 would move 3 down to index 2.
    for (const Trails::CopiedChild& child : trails_.copied) {
        if (child.index >= own->childCount()) continue;
        engine::GameObject* go = own->GetChild(child.index)->gameObject();
        if (go->name() == child.name && go->GetComponent<engine::LineRenderer>()) engine::Object::Destroy(go);
    }
    // Copying this object later copies the list too, so entries already dealt with must not remain
    // in it.
    trails_.copied.clear();
}

void ParticleTrails::Start() {
    engine::ParticleSystem* ps = GetComponent<engine::ParticleSystem>();
    system_ = engine::Ref<engine::ParticleSystem>(ps);
    if (ps) {
        local_ = ps->main().simulationSpace == ParticleSystemSimulationSpace::Local;
        buffer_.resize(static_cast<std::size_t>(std::max(ps->main().maxParticles, 0)));
    }
    if (engine::Material* m = trailMaterial.get()) {
        const std::string_view first = EffectTexts::ColorProperties[0], second = EffectTexts::ColorProperties[1];
        // Read once, from the first colour property if the material has it and otherwise from the
        // second. step multiplies it into each line colour.
        tint_ = m->GetColor(m->HasProperty(first) ? first : second);
    }
    layer_ = gameObject()->layer();
    // Gives particles that are already alive their lines without waiting for the first Update.
    step();
}

void ParticleTrails::Update() { step(); }

// Clearing the map along with the objects means that, once enabled again, step finds no entries
// and builds new lines for the living particles.
void ParticleTrails::OnDisable() {
    for (auto& [key, line] : trails_.lines)
        if (engine::LineRenderer* l = line.get()) engine::Object::Destroy(l->gameObject());
    trails_.lines.clear();
}

engine::LineRenderer* ParticleTrails::trailOf(std::uint32_t seed) const {
    const auto it = trails_.lines.find(seed);
    return it == trails_.lines.end() ? nullptr : it->second.get();
}

// Called from step, which has already checked that the system exists and that the key has no
// entry.
void ParticleTrails::create(std::uint32_t key) {
    engine::ParticleSystem* ps = system_.value.get();
    engine::GameObject* go = engine::GameObject::Create(std::to_string(key));
    go->transform()->SetParent(transform());
    go->transform()->setPosition(ps->transform()->position());
    // The extra point lifetime lets the last points run out: 2 seconds for the object and 0.5 for
    // its points destroy it after 2.5. A lifetime of practically zero sets no timer.
    if (trailObjectLifetime > 0.00001f) engine::Object::Destroy(go, trailObjectLifetime + trailPointLifetime);
    go->setLayer(layer_);
    auto* line = go->AddComponent<engine::LineRenderer>();
    // Zero widths keep the new line invisible until step has given it a position and a size.
    line->setStartWidth(0.0f);
    line->setEndWidth(0.0f);
    line->setSharedMaterial(trailMaterial.get());
    // Doubles as a mark for step that this line has not been set up yet.
    line->setUseWorldSpace(false);
    if (useColorGradient) {
        auto* g = go->AddComponent<ShaderColorGradient>();
        g->gradient = colorGradient;
        g->duration = colorGradientDuration;
    }
    if (useTextureSheet) {
        auto* sheet = go->AddComponent<TextureSheetAnimator>();
        sheet->columns = sheetColumns;
        sheet->rows = sheetRows;
        sheet->framesPerSecond = sheetFramesPerSecond;
        sheet->loop = sheetLoop;
    }
    // The copy constructor of Trails needs the parent to tell which lines are still its children.
    trails_.holder = engine::Ref<engine::Transform>(transform());
    trails_.lines[key] = engine::Ref<engine::LineRenderer>(line);
}

void ParticleTrails::step() {
    engine::ParticleSystem* ps = system_.value.get();
    if (!ps) return;
    // Small maps are not swept. The loop below skips their dead entries through its null check.
    if (trails_.lines.size() > 10) std::erase_if(trails_.lines, [](const auto& entry) { return !entry.second; });
    const int alive = readParticles(*ps, buffer_);
    engine::Transform* targetTransform = target ? target->transform() : nullptr;
    const float dt = engine::Time::deltaTime();
    for (int i = 0; i < alive; ++i) {
        const engine::Particle& p = buffer_[static_cast<std::size_t>(i)];
        // Keyed by the particle's seed: particles without rotation still get a trail each.
        const std::uint32_t key = p.randomSeed;
        const auto it = trails_.lines.find(key);
        if (it == trails_.lines.end()) {
            create(key);
            continue;
        }
        engine::LineRenderer* line = it->second.get();
        if (!line) continue;
        engine::GameObject* trail = line->gameObject();
        // True only on the first pass after create, so the physics component is added once per
        // line.
        if (!line->useWorldSpace()) {
            line->setUseWorldSpace(true);
            auto* physics = trail->AddComponent<PhysicsTrailLine>();
            physics->pointLifetime = trailPointLifetime;
            // The cast selects the settings base that both classes share, so one assignment copies
            // that part and leaves the component's other fields alone.
            static_cast<TrailLineSettings&>(*physics) = *this;
        }
        const float size = p.GetCurrentSize(ps);
        // The y component is the start width and x the end width: a width of (0.1, 0.5) and a size
        // of 2 give 1 at the start and 0.2 at the end.
        line->setStartWidth(width.y * size);
        line->setEndWidth(width.x * size);
        Vector3 head;
        if (targetTransform) {
            const Vector3 goal = targetTransform->position();
            // The share of life already spent: 1 second left of 4 gives 0.75. A start lifetime of
            // zero counts as fully aged, which avoids the division.
            const float t = p.startLifetime > 0.0f ? 1.0f - p.remainingLifetime / p.startLifetime : 1.0f;
            // Age pulls the head toward the target so that it arrives as the particle dies. With
            // the particle at 0, the goal at 10 and t at 0.75 this gives 7.5, and the second
            // blend, by 0.75 times a frame of 0.02, moves it on to 7.5375.
            head = Vector3::Lerp(p.position, goal, t);
            head = Vector3::Lerp(head, goal, t * dt);
        } else {
            head = local_ ? ps->transform()->TransformPoint(p.position) : p.position;
        }
        trail->transform()->setPosition(head);
        trail->transform()->setRotation(transform()->rotation());
        const Color c = tint_ * static_cast<Color>(p.GetCurrentColor(ps));
        line->setStartColor(c);
        line->setEndColor(c);
    }
    ps->SetParticles(std::span<const engine::Particle>(buffer_.data(), buffer_.size()), alive);
}

namespace {

// Recolouring a tree gives each particle trail script its own copy of its trail material, once.
void recolourTrailMaterials(engine::GameObject& root, float hue) {
    // The argument true includes inactive objects, so trails that are switched on later already
    // have the new hue.
    for (ParticleTrails* trails : root.GetComponentsInChildren<ParticleTrails>(true)) {
        engine::Material* m = trails->trailMaterial.get();
        if (!m) continue;
        // Changing the shared material directly would recolour everything else that uses it.
        engine::Material* own = ColorHueUtility::GetPrivateCopy(*trails, m);
        ColorHueUtility::SetAllMaterialHues(own, hue);
        // create reads this field, so lines made from now on take the recoloured copy.
        trails->trailMaterial = engine::Ref<engine::Material>(own);
    }
}
// Initialising this constant is what registers the step; its value is not used. It runs during
// static initialisation, so AddTreeStep must not depend on statics of other source files being
// ready.
[[maybe_unused]] const bool trailStepAdded = (ColorHueUtility::AddTreeStep(&recolourTrailMaterials), true);

}  // namespace
}  // namespace effects
