// The bolt script and the emitters: material instances and renderers across texture and mode
// changes, empty bolts, destruction; batches, intervals, paths, lifetimes and light budgets.

#include <set>

#include <gtest/gtest.h>

#include "effects/lightning/LightningEmitters.h"
#include "effects/lightning/tests/lightning_fixture.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Light.h"
#include "engine/render/Texture2D.h"
#include "engine/runtime/Time.h"

namespace effects {
namespace {

using engine::Runtime;
using engine::Vector3;
using testing::LightningTest;

class LightningScriptTest : public LightningTest {
protected:
    // Asks the renderer the bolt was made with, not the script's current one, since the script may
    // have switched in between. The list is used unchecked, so the bolt must have a mesh object.
    static LightningMeshObject* MeshObjectOf(const LightningBolt& bolt) {
        const auto* list = bolt.meshRenderer->MeshObjectsOf(bolt);
        return (*list)[0].get();
    }
    // An emitter that starts with the first frame after the test has set it up.
    template <class T>
    static T* Emitter() {
        return MakeScript<T>("Emitter", false);
    }
    static engine::GameObject* Point(Vector3 at) {
        engine::GameObject* go = engine::GameObject::Create("Point");
        go->transform()->setPosition(at);
        return go;
    }
    // Start and end of the newest bolt's first record.
    static std::pair<Vector3, Vector3> NewestLine(const LightningBoltScript& s) {
        // Segment 0 is the record's whole line, before it is split. at() throws for a bolt without
        // groups or segments, but back() is unchecked, so the script must have an active bolt.
        const LightningBoltSegment& line = s.activeBolts().back()->groups.at(0)->Segments.at(0);
        return {line.Start, line.End};
    }
};

TEST_F(LightningScriptTest, ANewTextureMakesNewInstancesAndRendererWhileRunningBoltsKeepTheirs) {
    LightningBoltScript* script = MakeScript();
    LightningBoltParameters record = Record(3);
    // Long enough to keep this bolt running through all the changes below, during which a single
    // frame passes.
    record.LifeTime = 5.0f;
    record.GlowIntensity = 0.5f;
    record.GlowWidthMultiplier = 2.0f;
    script->CreateLightningBolt(&record);
    const LightningBolt* first = script->activeBolts().back();
    LightningMeshRenderer* oldRenderer = script->meshRenderer();
    engine::Material* oldGlow = script->glowInstance();
    EXPECT_TRUE(oldGlow->IsKeywordEnabled(LightningShaders::SoftCoreKeyword));
    EXPECT_EQ(MeshObjectOf(*first)->Material(), oldGlow);

    engine::Texture2D* texture = engine::Texture2D::Create(4, 4);
    // The next CreateLightningBolt() picks up both changes and builds the new renderer and
    // material instances.
    script->LightningTexture = engine::Ref<engine::Texture>(texture);
    script->RenderingMode = 0;
    LightningBoltParameters again = Record(3);
    again.LifeTime = 5.0f;
    script->CreateLightningBolt(&again);
    const LightningBolt* second = script->activeBolts().back();
    EXPECT_NE(script->meshRenderer(), oldRenderer);
    EXPECT_NE(script->glowInstance(), oldGlow);
    EXPECT_EQ(script->glowInstance()->GetTexture(LightningShaders::TextureProperty), texture);
    EXPECT_EQ(script->plainInstance()->GetTexture(LightningShaders::TextureProperty), texture);
    EXPECT_FALSE(script->glowInstance()->IsKeywordEnabled(LightningShaders::SoftCoreKeyword));
    // The old renderer and its glow material must outlive the switch, because the first bolt is
    // still drawn with them.
    EXPECT_EQ(first->meshRenderer, oldRenderer);
    EXPECT_EQ(MeshObjectOf(*first)->Material(), oldGlow);
    EXPECT_EQ(MeshObjectOf(*second)->Material(), script->plainInstance());  // no glow in this record

    // Every frame the instances take the script's shader values.
    script->TintColor = engine::Color(1, 0, 0, 1);
    // Tint and turbulence reach the existing instances with the frame update and need no new bolt,
    // unlike the texture and the mode.
    script->Turbulence = 0.5f;
    Runtime::step();
    EXPECT_EQ(script->plainInstance()->GetColor(LightningShaders::TintProperty), engine::Color(1, 0, 0, 1));
    EXPECT_EQ(script->glowInstance()->GetFloat(LightningShaders::TurbulenceProperty), 0.5f);
    // A mode change alone builds a new renderer at the next creation; the old one lives while its bolts do.
    script->RenderingMode = 1;
    // Read after the step and after the mode was set, so the difference checked below comes from
    // the creation that follows.
    LightningMeshRenderer* beforeMode = script->meshRenderer();
    script->CreateLightningBolt(&again);
    EXPECT_NE(script->meshRenderer(), beforeMode);
    EXPECT_TRUE(script->glowInstance()->IsKeywordEnabled(LightningShaders::SoftCoreKeyword));
    // The first bolt has used one frame of its 5 s, so two renderer changes later its own renderer
    // must still hold it.
    EXPECT_TRUE(oldRenderer->HasBolts());
}

TEST_F(LightningScriptTest, AnEmptyListsBoltIsGoneNextFrameAndNullsDoNothing) {
    LightningBoltScript* script = MakeScript();
    std::vector<LightningBoltParameters> none;
    // An empty list still makes a bolt, which has nothing to wait for and returns to the pool in
    // the next frame. A null pointer makes none, so the count stays at 1.
    script->CreateLightningBolts(&none);
    EXPECT_EQ(script->activeBolts().size(), 1u);
    script->CreateLightningBolts(nullptr);
    script->CreateLightningBolt(nullptr);
    EXPECT_EQ(script->activeBolts().size(), 1u);
    Runtime::step();
    EXPECT_TRUE(script->activeBolts().empty());
    EXPECT_EQ(LightningState::FreeBolts(), 1u);
}

TEST_F(LightningScriptTest, AMissingMaterialLogsAtStartAndBoltsAreStillMade) {
    // The capture must exist before the first step, because the error is logged when the script
    // starts.
    engine::LogCapture log;
    // Added directly instead of through MakeScript(), and no material is set on it.
    auto* script = engine::GameObject::Create("Bare")->AddComponent<LightningBoltScript>();
    Runtime::step();
    EXPECT_TRUE(log.contains(engine::LogType::Error, LightningShaders::MissingMaterialError));
    LightningBoltParameters record = Record(2);
    script->CreateLightningBolt(&record);
    EXPECT_EQ(script->activeBolts().back()->groups.size(), 1u);
    // 70 frames outlast the record's delay and life, so the bolt is also cleaned up without a
    // material.
    Runtime::step(70);
    EXPECT_TRUE(script->activeBolts().empty());
}

TEST_F(LightningScriptTest, DestroyingTheScriptReturnsItsBoltsAndLights) {
    LightningBoltScript* script = MakeScript();
    for (int i = 0; i < 3; ++i) {
        LightningBoltParameters record = Record(4);
        // With 10 s to live, the bolts cannot end by themselves in the one frame below, so their
        // return is the work of the destruction. Each has one light, which makes three.
        record.LifeTime = 10.0f;
        record.LightParameters = std::make_shared<LightningLightParameters>();
        record.LightParameters->LightRange = 5.0f;
        script->CreateLightningBolt(&record);
    }
    EXPECT_EQ(LightningState::LightsInUse, 3);
    engine::Object::Destroy(script->gameObject());
    Runtime::step();
    EXPECT_EQ(LightningState::LightsInUse, 0);
    EXPECT_EQ(LightningState::FreeBolts(), 3u);
}

TEST_F(LightningScriptTest, ABatchHoldsCountRangeRecordsBothEndsIncluded) {
    auto* emitter = Emitter<LightningLinkEmitter>();
    emitter->Source = engine::Ref<engine::GameObject>(Point(Vector3(0, 0, 0)));
    emitter->Destination = engine::Ref<engine::GameObject>(Point(Vector3(0, 5, 0)));
    // Without forks a record makes exactly one group, so the number of groups is the number of
    // records.
    emitter->Forkedness = 0.0f;
    // Shorter than a frame, so each step makes a new batch and back() is the one just made.
    emitter->IntervalRange = {0.001f, 0.001f};
    emitter->CountRange = {2, 4};
    std::set<std::size_t> counts;
    // The counts are random. If 2, 3 and 4 are equally likely, 60 batches miss one of them with a
    // chance of about 1 in 10 billion.
    for (int frame = 0; frame < 60; ++frame) {
        Runtime::step();
        counts.insert(emitter->activeBolts().back()->groups.size());
    }
    EXPECT_EQ(counts, (std::set<std::size_t>{2, 3, 4}));
    // Zero records still make a bolt, just one without groups, so back() stays valid.
    emitter->CountRange = {0, 0};
    Runtime::step();
    EXPECT_TRUE(emitter->activeBolts().back()->groups.empty());
    // A missing end drops every record.
    emitter->CountRange = {1, 1};
    emitter->Destination = {};
    Runtime::step();
    EXPECT_TRUE(emitter->activeBolts().back()->groups.empty());
}

TEST_F(LightningScriptTest, AnIntervalOvershootIsCarriedIntoTheNextInterval) {
    auto* emitter = Emitter<LightningSphereEmitter>();
    emitter->IntervalRange = {0.1f, 0.1f};
    // Five frames make 0.125 s, which is 0.025 s past the first interval. That overshoot is taken
    // off the second one, leaving 0.1 - 0.025 = 0.075 s; starting afresh on the fifth frame would
    // leave 0.1 s.
    for (int i = 0; i < 5; ++i) Runtime::stepFrame(0.025f);
    EXPECT_NEAR(emitter->timeToNextBatch(), 0.075f, 1e-4f);
    EXPECT_EQ(emitter->activeBolts().size(), 1u);
}

TEST_F(LightningScriptTest, APathWhoseLastIsItsFirstLoopsWithoutAJumpAndADistinctOneRestarts) {
    for (bool closed : {true, false}) {
        // The second pass must not inherit the first pass's emitter or pooled bolts. Both resets
        // come before the new emitter is made.
        Runtime::reset();
        LightningState::Reset();
        auto* emitter = Emitter<LightningPathEmitter>();
        engine::GameObject* a = Point(Vector3(0, 0, 0));
        engine::GameObject* b = Point(Vector3(10, 0, 0));
        engine::GameObject* c = closed ? a : Point(Vector3(0, 10, 0));
        emitter->Path->List = {engine::Ref<engine::GameObject>(a), engine::Ref<engine::GameObject>(b),
                               engine::Ref<engine::GameObject>(c)};
        emitter->IntervalRange = {0.001f, 0.001f};
        emitter->Forkedness = 0.0f;
        const Vector3 pa = a->transform()->position(), pb = b->transform()->position(),
                      pc = c->transform()->position();
        // One leg for each step. In the closed list a, b, a the return leg ends where the next
        // round begins. In the open list a, b, c the emitter goes back to a after reaching c, and
        // no leg from c to a is drawn.
        const std::vector<std::pair<Vector3, Vector3>> expected =
            closed ? std::vector<std::pair<Vector3, Vector3>>{{pa, pb}, {pb, pa}, {pa, pb}, {pb, pa}}
                   : std::vector<std::pair<Vector3, Vector3>>{{pa, pb}, {pb, pc}, {pa, pb}, {pb, pc}};
        for (std::size_t i = 0; i < expected.size(); ++i) {
            Runtime::step();
            EXPECT_EQ(NewestLine(*emitter), expected[i]) << closed << " " << i;
        }
    }
}

TEST_F(LightningScriptTest, AnEmitterWithALifeTimeDestroysItselfAndItsBolts) {
    auto* emitter = Emitter<LightningSphereEmitter>();
    emitter->LifeTime = 5.0f;
    // With lives of 2 s, bolts are still running when the emitter goes at 5 s, so the last check
    // covers bolts that were cut short and not just finished ones.
    emitter->DurationRange = {2.0f, 2.0f};
    // The Ref turns null once the emitter is destroyed, while the raw pointer does not, so emitter
    // must not be used after the second run.
    engine::Ref<LightningSphereEmitter> alive(emitter);
    Runtime::runFor(4.9f);
    ASSERT_TRUE(alive.get());
    EXPECT_FALSE(emitter->activeBolts().empty());
    Runtime::runFor(0.2f);
    EXPECT_FALSE(alive.get());
    EXPECT_EQ(LightningState::FreeBolts(), LightningState::BoltsMade());
}

TEST_F(LightningScriptTest, ThreeRecordsShareABudgetOfEightLightsTwoEachAndTheSharedValueIsRestored) {
    // Shared by three records, 5 would give one light each, while the emitter's own budget of 8
    // gives 8 / 3 = 2 with two left over. Finding 2 shows that the budget was used, and finding 5
    // at the end that the shared value was put back.
    LightningState::MaximumLightsPerBatch = 5;
    auto* emitter = Emitter<LightningSphereEmitter>();
    emitter->CountRange = {3, 3};
    emitter->Forkedness = 0.0f;
    emitter->IntervalRange = {0.001f, 0.001f};
    emitter->LightParameters = std::make_shared<LightningLightParameters>();
    emitter->LightParameters->LightRange = 5.0f;
    emitter->LightParameters->LightPercent = 1.0f;
    Runtime::step();
    const LightningBolt* bolt = emitter->activeBolts().back();
    ASSERT_EQ(bolt->groups.size(), 3u);
    for (const LightningBoltSegmentGroup* g : bolt->groups) EXPECT_EQ(g->Lights.size(), 2u);
    EXPECT_EQ(LightningState::MaximumLightsPerBatch, 5);
}

// Lifetimes and widths run from the maximum to twice the maximum less the minimum.
TEST_F(LightningScriptTest, EmitterRecordsTakeLifetimesAndWidthsFromTheirRangesMaximumUp) {
    auto* emitter = Emitter<LightningConeEmitter>();
    emitter->IntervalRange = {0.001f, 0.001f};
    emitter->Forkedness = 0.0f;
    // The random part is added to the maximum: lifetimes run from 0.6 to 2 * 0.6 - 0.5 = 0.7 s,
    // and the widths below from 0.2 to 2 * 0.2 - 0.1 = 0.3.
    emitter->DurationRange = {0.5f, 0.6f};
    emitter->TrunkWidthRange = {0.1f, 0.2f};
    for (int i = 0; i < 30; ++i) {
        Runtime::step();
        // The first group is the record's trunk, which takes the drawn lifetime and width
        // directly. The values are random, so 30 batches are checked against the bounds, with a
        // small allowance for float rounding at the top.
        const LightningBoltSegmentGroup& trunk = *emitter->activeBolts().back()->groups[0];
        EXPECT_GE(trunk.LifeTime, 0.6f);
        EXPECT_LE(trunk.LifeTime, 0.7f + 1e-6f);
        EXPECT_GE(trunk.LineWidth, 0.2f);
        EXPECT_LE(trunk.LineWidth, 0.3f + 1e-6f);
    }
    // The cone's ends are offsets from its object, the far one about its length ahead.
    const auto [start, end] = NewestLine(*emitter);
    EXPECT_LE(start.magnitude(), 0.1f + 1e-5f);
    EXPECT_NEAR(end.z, 4.0f, 1e-4f);
}

TEST_F(LightningScriptTest, ParticleBurstsFireAtTheStartAfterTheDelayAndAtTheEndSlightlyLater) {
    LightningBoltScript* script = MakeScript();
    auto* origin = engine::GameObject::Create("Sparks")->AddComponent<engine::ParticleSystem>();
    // The rate multiplier sets the size of the burst, so 7 here means 7 particles at once.
    origin->emission().setRateOverTimeMultiplier(7.0f);
    // A stopped system emits nothing by itself, so the particles counted below are the burst's
    // alone.
    origin->Stop();
    script->OriginParticleSystem = engine::Ref<engine::ParticleSystem>(origin);
    LightningBoltParameters record = Record(2);
    record.Start = Vector3(3, 4, 5);
    record.Delay = 0.5f;
    script->CreateLightningBolt(&record);
    // 0.4 s is still short of the 0.5 s delay, and 0.6 s is past it. By then the system has also
    // been moved to the record's start.
    Runtime::runFor(0.4f);
    EXPECT_EQ(origin->particleCount(), 0);
    Runtime::runFor(0.2f);
    EXPECT_EQ(origin->transform()->position(), Vector3(3, 4, 5));
    EXPECT_EQ(origin->particleCount(), 7);
}

TEST_F(LightningScriptTest, TheFieldEmittersLightIsOffUntilABoltThenFlickersAtTheBoxCentre) {
    auto* field = Emitter<LightningFieldEmitter>();
    field->Bounds = engine::Bounds(Vector3(1, 2, 3), Vector3(4, 4, 4));
    field->IntervalRange = {0.5f, 0.5f};
    auto* light = engine::GameObject::Create("Flash")->AddComponent<engine::Light>();
    field->Light = engine::Ref<engine::Light>(light);
    // The first frame starts the emitter, which must switch off a light that was enabled when it
    // was handed over.
    Runtime::step();
    EXPECT_FALSE(light->enabled());
    // Runs past the 0.5 s interval, so a batch has been made and the light is on.
    Runtime::runFor(0.6f);
    EXPECT_TRUE(light->enabled());
    EXPECT_EQ(light->transform()->position(), Vector3(1, 2, 3));
    // The flicker changes the intensity by up to 0.2 around 3, so a range is checked and not one
    // value.
    EXPECT_GE(light->intensity(), 2.8f);
    EXPECT_LE(light->intensity(), 3.2f);
    // The record's undivided line: both of its ends must be picked inside the box, whatever path
    // the finer segments take between them.
    const LightningBoltSegment& line = field->activeBolts().back()->groups[0]->Segments[0];
    for (const Vector3 p : {line.Start, line.End}) EXPECT_TRUE(field->Bounds.Contains(p));
}

}  // namespace
}  // namespace effects
