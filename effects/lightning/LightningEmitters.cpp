/*
 * Fires batches of lightning bolts on a random timer, while subclasses decide where the bolts run.
 * Update counts down the lifetime and the wait; when the wait is over, EmitBatch fills one record
 * per bolt and passes it to the virtual CreateLightningBolt. A shape's override sets Start and End
 * and then calls the base version, which adds the record to batch_. An override that returns early
 * leaves its record out. EmitBatch finally submits the whole batch in one call and empties it.
 */
#include "effects/lightning/LightningEmitters.h"

#include <algorithm>
#include <cfloat>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Random.h"
#include "engine/render/Light.h"
#include "engine/runtime/Time.h"

namespace effects {

using engine::Vector3;

void LightningBoltEmitter::Describe(engine::reflection::ClassBuilder<LightningBoltEmitter, LightningBoltScript>& c) {
    c.field("LifeTime", &LightningBoltEmitter::LifeTime);
    c.field("Generations", &LightningBoltEmitter::Generations);
    c.field("ChaosFactor", &LightningBoltEmitter::ChaosFactor);
    c.field("MaximumLightsPerBatch", &LightningBoltEmitter::MaximumLightsPerBatch);
}

// The table is built on the first call, and later calls return the same one. EmitBatch draws from
// the ranges without consulting these limits.
const std::vector<FieldAttribute>& LightningBoltEmitter::Attributes() {
    static const std::vector<FieldAttribute> table = {
        {"IntervalRange", ClampedRangeAttribute{"Seconds between batches of bolts.", 0.001, DBL_MAX}},
        {"CountRange", ClampedRangeAttribute{"Bolts per batch, both ends included.", 0.0, 100.0}},
        {"DelayRange", ClampedRangeAttribute{"Seconds each bolt waits before it shows.", 0.0, 30.0}},
        {"DurationRange", ClampedRangeAttribute{"Seconds each bolt lasts.", 0.01, 10.0}},
        {"TrunkWidthRange", ClampedRangeAttribute{"Width of each bolt's trunk.", 0.0001, 100.0}},
    };
    return table;
}

const std::vector<FieldAttribute>& LightningPathEmitter::Attributes() {
    static const std::vector<FieldAttribute> table = {
        {"SpeedIntervalRange", ClampedRangeAttribute{"Records between steps along the path.", 1.0, 500.0}},
        {"LightningPath", ObjectListAttribute{"The objects the bolts run along, in order."}},
    };
    return table;
}

void LightningBoltEmitter::Start() {
    LightningBoltScript::Start();
    CalculateNextInterval(0.0f);
    // FLT_MAX marks an emitter without an end: Update skips the countdown for it, so a LifeTime of
    // zero or less never expires.
    remaining_ = LifeTime <= 0.0f ? FLT_MAX : LifeTime;
}

// Draws a wait between the range's ends and adds the carry. Update passes its negative overshoot,
// so a late frame shortens the wait that follows: -0.01 and a drawn 0.08 give 0.07.
void LightningBoltEmitter::CalculateNextInterval(float carry) {
    engine::SystemRandom& random = *LightningState::EmitterRandom();
    nextBatch_ = IntervalRange.Minimum +
                 (IntervalRange.Maximum - IntervalRange.Minimum) * static_cast<float>(random.NextDouble()) + carry;
}

void LightningBoltEmitter::Update() {
    LightningBoltScript::Update();
    const float dt = engine::Time::deltaTime();
    if (remaining_ != FLT_MAX) {
        remaining_ -= dt;
        if (remaining_ < 0.0f) {
            engine::Object::Destroy(gameObject());
            // Returning here keeps an expired emitter from firing one more batch in the same
            // frame.
            return;
        }
    }
    nextBatch_ -= dt;
    if (nextBatch_ < 0.0f) {
        CalculateNextInterval(nextBatch_);
        EmitBatch();
    }
}

void LightningBoltEmitter::EmitBatch() {
    const std::shared_ptr<engine::SystemRandom>& random = LightningState::EmitterRandom();
    // An inverted range counts from its lower end.
    const int low = std::min(CountRange.Minimum, CountRange.Maximum), high = std::max(CountRange.Minimum, CountRange.Maximum);
    // The upper bound of Next is exclusive, hence the + 1: a range of 1 to 3 calls Next(1, 4) and
    // yields 1, 2 or 3.
    const int count = random->Next(low, high + 1);
    // From the maximum up by the range's span: the lifetimes and widths the effects were tuned with.
    auto fromMaximum = [&](const RangeOfFloats& r) {
        // NextDouble stays below 1, so the default duration range of 0.06 to 0.12 gives lifetimes
        // from 0.12 to about 0.18.
        return r.Maximum + (r.Maximum - r.Minimum) * static_cast<float>(random->NextDouble());
    };
    for (int i = 0; i < count; ++i) {
        LightningBoltParameters p;
        p.Generations = Generations;
        p.ChaosFactor = ChaosFactor;
        p.GlowIntensity = GlowIntensity;
        p.GlowWidthMultiplier = GlowWidthMultiplier;
        p.Forkedness = Forkedness;
        p.FadePercent = FadePercent;
        p.GrowthMultiplier = GrowthMultiplier;
        p.EndWidthMultiplier = EndWidthMultiplier;
        p.LightParameters = LightParameters;
        p.Random = random;
        p.LifeTime = fromMaximum(DurationRange);
        p.TrunkWidth = fromMaximum(TrunkWidthRange);
        p.Delay = engine::Random::Range(DelayRange.Minimum, DelayRange.Maximum);
        CreateLightningBolt(&p);
    }
    // The light limit is shared state. This emitter's value is in place just for the call and the
    // previous one is put back, or other scripts would work with this emitter's limit.
    const int shared = LightningState::MaximumLightsPerBatch;
    LightningState::MaximumLightsPerBatch = MaximumLightsPerBatch;
    CreateLightningBolts(&batch_);
    LightningState::MaximumLightsPerBatch = shared;
    batch_.clear();
}

void LightningBoltEmitter::CreateLightningBolt(LightningBoltParameters* parameters) {
    // The copy is needed because EmitBatch's record is a local that ends with each pass of its
    // loop.
    if (parameters) batch_.push_back(*parameters);
}

void LightningLinkEmitter::CreateLightningBolt(LightningBoltParameters* parameters) {
    engine::GameObject* source = Source.get();
    engine::GameObject* destination = Destination.get();
    // Both objects are looked up again for each record, so later bolts follow them when they move;
    // if either is gone, the record is dropped.
    if (!parameters || !source || !destination) return;
    parameters->Start = source->transform()->position();
    parameters->End = destination->transform()->position();
    LightningBoltEmitter::CreateLightningBolt(parameters);
}

void LightningPathEmitter::Reset() {
    nextIndex_ = 0;
    hasLastPoint_ = false;
    intervalCounter_ = 1.0f;
}

// Places the record on the current stretch of the path and steps on when intervalCounter_ runs
// out. With Speed 0.25 and an interval of 1 the counter goes 0.75, 0.5, 0.25, 0, so four records
// share a stretch.
void LightningPathEmitter::CreateLightningBolt(LightningBoltParameters* parameters) {
    if (!parameters || !Path || Path->List.size() < 2) return;
    const auto& list = Path->List;
    const int length = static_cast<int>(list.size());
    if (nextIndex_ >= length) {
        if (!Repeat) return;
        // For A, B, C, A the last point is already A, so the next stretch is A to B at index 1.
        // For A, B, C the walk starts again at A, with no bolt from C to A.
        if (list.back().get() == list.front().get()) {
            nextIndex_ = 1;  // the loop closes: the last point stays
        } else {
            nextIndex_ = 0;
            hasLastPoint_ = false;
        }
    }
    // A missing entry or an index past the end ends this record; the state reached stays.
    auto positionAt = [&](int index, Vector3& out) {
        if (index < 0 || index >= length) return false;
        engine::GameObject* entry = list[static_cast<std::size_t>(index)].get();
        if (!entry) return false;
        out = entry->transform()->position();
        return true;
    };
    // Taking the first point also advances the index, so the same call can already place a bolt
    // from entry 0 to entry 1.
    if (!hasLastPoint_) {
        if (!positionAt(nextIndex_, lastPoint_)) return;
        hasLastPoint_ = true;
        ++nextIndex_;
    }
    Vector3 current;
    if (!positionAt(nextIndex_, current)) return;
    parameters->Start = lastPoint_;
    parameters->End = current;
    LightningBoltEmitter::CreateLightningBolt(parameters);
    intervalCounter_ -= Speed;
    if (intervalCounter_ <= 0.0f) {
        intervalCounter_ += engine::Random::Range(SpeedIntervalRange.Minimum, SpeedIntervalRange.Maximum);
        lastPoint_ = current;
        ++nextIndex_;
    }
}

void LightningConeEmitter::CreateLightningBolt(LightningBoltParameters* parameters) {
    if (!parameters) return;
    // Start lies in a disc of InnerRadius across the forward axis, End in a disc of OuterRadius
    // set Length further along it. The rotation turns the flat x and y offsets into that plane.
    const engine::Quaternion rotation = transform()->rotation();
    const engine::Vector2 from = engine::Random::insideUnitCircle() * InnerRadius;
    const engine::Vector2 to = engine::Random::insideUnitCircle() * OuterRadius;
    parameters->Start = rotation * Vector3(from.x, from.y, 0.0f);
    parameters->End = rotation * Vector3(to.x, to.y, 0.0f) + transform()->forward() * Length;
    LightningBoltEmitter::CreateLightningBolt(parameters);
}

void LightningSphereEmitter::CreateLightningBolt(LightningBoltParameters* parameters) {
    if (!parameters) return;
    // With the default radii of 0.1 and 4, the two points are between 3.9 and 4.1 apart.
    parameters->Start = engine::Random::insideUnitSphere() * InnerRadius;
    parameters->End = engine::Random::onUnitSphere() * Radius;
    LightningBoltEmitter::CreateLightningBolt(parameters);
}

void LightningFieldEmitter::CreateLightningBolt(LightningBoltParameters* parameters) {
    if (!parameters) return;
    const Vector3 min = Bounds.min(), max = Bounds.max();
    auto point = [&] {
        return Vector3(engine::Random::Range(min.x, max.x), engine::Random::Range(min.y, max.y),
                       engine::Random::Range(min.z, max.z));
    };
    parameters->Start = point();
    parameters->End = point();
    // Start switches the light off, so it comes on with the first record placed.
    if (engine::Light* light = Light.get()) light->setEnabled(true);
    LightningBoltEmitter::CreateLightningBolt(parameters);
}

void LightningFieldEmitter::Start() {
    LightningBoltEmitter::Start();
    if (engine::Light* light = Light.get()) light->setEnabled(false);
}

void LightningFieldEmitter::Update() {
    LightningBoltEmitter::Update();
    engine::Light* light = Light.get();
    // The base Update may just have destroyed this object at the end of its lifetime, and then the
    // light is left alone.
    if (!light || isDestroyed()) return;
    light->transform()->setPosition(Bounds.center);
    light->setIntensity(engine::Random::Range(2.8f, 3.2f));
}

}  // namespace effects
