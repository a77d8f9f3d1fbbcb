#pragma once
// Lightning emitters: bolt scripts that fire by themselves. At random intervals an emitter makes a
// batch of records, lets its shape place each record's start and end, and turns the batch into one
// bolt; it can destroy its own object after a lifetime. Shapes: between two objects, along a path
// of objects, inside a cone, inside a sphere, inside a box with a flickering light.
//
// The inspector attributes act in the editor only; here they are plain records in a table beside
// each emitter class (Attributes()), naming the field they describe.

#include <string>
#include <variant>
#include <vector>

#include "effects/lightning/LightningBoltScript.h"
#include "engine/math/Bounds.h"

namespace engine {
class Light;
class Object;
}  // namespace engine

namespace effects {

struct RangeOfFloats {
    float Minimum = 0.0f;
    float Maximum = 0.0f;
};

struct RangeOfIntegers {
    int Minimum = 0;
    int Maximum = 0;
};

struct ClampedRangeAttribute {
    std::string Tooltip;
    double Minimum = 0.0;
    double Maximum = 0.0;
};

struct ObjectListAttribute {
    std::string Tooltip;
};

struct SingleValueAttribute {
    double Value = 0.0;
};

struct FieldAttribute {
    std::string field;
    std::variant<ClampedRangeAttribute, ObjectListAttribute, SingleValueAttribute> attribute;
};

// Lists the engine fills when a scene is loaded.
class TypedHolderBase {
public:
    virtual ~TypedHolderBase() = default;
};

template <class T>
class TypedHolder : public TypedHolderBase {
public:
    std::vector<T> List;
};

class LightningPath : public TypedHolder<engine::Ref<engine::GameObject>> {};
class ListOfObjects : public TypedHolder<engine::Ref<engine::Object>> {};
class ListOfIntegers : public TypedHolder<int> {};
class ListOfFloats : public TypedHolder<float> {};
class ListOfDoubles : public TypedHolder<double> {};
class ListOfStrings : public TypedHolder<std::string> {};
class ListOfVectors : public TypedHolder<engine::Vector3> {};
class ListOfColors : public TypedHolder<engine::Color> {};

class LightningBoltEmitter : public LightningBoltScript {
public:
    static void Describe(engine::reflection::ClassBuilder<LightningBoltEmitter, LightningBoltScript>& c);
    static const std::vector<FieldAttribute>& Attributes();

    RangeOfFloats IntervalRange{0.05f, 0.1f};
    RangeOfIntegers CountRange{1, 1};
    RangeOfFloats DelayRange{0.0f, 0.0f};
    RangeOfFloats DurationRange{0.06f, 0.12f};
    RangeOfFloats TrunkWidthRange{0.1f, 0.2f};
    float LifeTime = 0.0f;
    int Generations = 6;
    float ChaosFactor = 0.075f;
    float GlowIntensity = 0.1f;
    float GlowWidthMultiplier = 4.0f;
    float Forkedness = 0.25f;
    float FadePercent = 0.15f;
    float GrowthMultiplier = 0.0f;
    float EndWidthMultiplier = 0.5f;
    std::shared_ptr<LightningLightParameters> LightParameters;
    int MaximumLightsPerBatch = 8;

    // Adds the record to the batch; the shapes place it first.
    void CreateLightningBolt(LightningBoltParameters* parameters) override;

    void Start() override;
    void Update() override;

    float timeToNextBatch() const noexcept { return nextBatch_; }
    float remainingLifeTime() const noexcept { return remaining_; }

protected:
    void CalculateNextInterval(float carry);
    void EmitBatch();

private:
    std::vector<LightningBoltParameters> batch_;
    float nextBatch_ = 0.0f;
    float remaining_ = 0.0f;
};

class LightningLinkEmitter : public LightningBoltEmitter {
public:
    static void Describe(engine::reflection::ClassBuilder<LightningLinkEmitter, LightningBoltEmitter>& c) {}
    engine::Ref<engine::GameObject> Source;
    engine::Ref<engine::GameObject> Destination;
    void CreateLightningBolt(LightningBoltParameters* parameters) override;
};

class LightningPathEmitter : public LightningBoltEmitter {
public:
    static void Describe(engine::reflection::ClassBuilder<LightningPathEmitter, LightningBoltEmitter>& c) {}
    static const std::vector<FieldAttribute>& Attributes();

    float Speed = 1.0f;
    RangeOfFloats SpeedIntervalRange{1.0f, 1.0f};
    bool Repeat = true;
    std::shared_ptr<LightningPath> Path = std::make_shared<LightningPath>();

    void CreateLightningBolt(LightningBoltParameters* parameters) override;
    void Reset();

    int nextIndex() const noexcept { return nextIndex_; }

private:
    int nextIndex_ = 0;
    bool hasLastPoint_ = false;
    engine::Vector3 lastPoint_;
    float intervalCounter_ = 1.0f;
};

class LightningConeEmitter : public LightningBoltEmitter {
public:
    static void Describe(engine::reflection::ClassBuilder<LightningConeEmitter, LightningBoltEmitter>& c) {}
    float InnerRadius = 0.1f;
    float OuterRadius = 4.0f;
    float Length = 4.0f;
    void CreateLightningBolt(LightningBoltParameters* parameters) override;
};

class LightningSphereEmitter : public LightningBoltEmitter {
public:
    static void Describe(engine::reflection::ClassBuilder<LightningSphereEmitter, LightningBoltEmitter>& c) {}
    float InnerRadius = 0.1f;
    float Radius = 4.0f;
    void CreateLightningBolt(LightningBoltParameters* parameters) override;
};

class LightningFieldEmitter : public LightningBoltEmitter {
public:
    static void Describe(engine::reflection::ClassBuilder<LightningFieldEmitter, LightningBoltEmitter>& c) {}
    engine::Bounds Bounds;
    engine::Ref<engine::Light> Light;
    void CreateLightningBolt(LightningBoltParameters* parameters) override;
    void Start() override;
    void Update() override;
};

}  // namespace effects
