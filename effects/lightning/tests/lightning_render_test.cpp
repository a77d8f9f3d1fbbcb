// Bolt rendering and lifetime: the quads' vertex streams, growth and fade timing, mesh objects
// that fill up, lights along the trunk with their shadows, the global light cap and the pools.

#include <gtest/gtest.h>

#include "effects/lightning/tests/lightning_fixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/device/QualitySettings.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Time.h"

namespace effects {
namespace {

using engine::Vector2;
using engine::Vector3;
using engine::Vector4;
using testing::LightningTest;

class LightningRenderTest : public LightningTest {
protected:
    // The renderer owns the object. Null means that the bolt has no mesh object; the tests
    // dereference the result unchecked, so pass a bolt with at least one segment.
    static LightningMeshObject* FirstMeshObject(LightningBoltScript& script, const LightningBolt& bolt) {
        const auto* list = script.meshRenderer()->MeshObjectsOf(bolt);
        return list && !list->empty() ? (*list)[0].get() : nullptr;
    }
    // The percent is the share of segments that ask for a light, before the caps apply; the second
    // value is the share of those lights that cast shadows.
    static std::shared_ptr<LightningLightParameters> Lights(float percent, float shadows) {
        auto p = std::make_shared<LightningLightParameters>();
        p->LightRange = 10.0f;
        p->LightPercent = percent;
        p->LightShadowPercent = shadows;
        return p;
    }
};

// One generation halves the line from (0, 0, 0) to (10, 0, 0) into two segments of 5 units, hence
// two quads with 4 vertices and 6 indices each.
TEST_F(LightningRenderTest, EachSegmentIsAQuadWhoseStreamsCarryItsEndsWidthTimesAndGlow) {
    LightningBoltScript* script = MakeScript();
    LightningBoltParameters record = Record(1);
    record.ChaosFactor = 0.0f;  // straight: the segment ends are known
    record.Delay = 0.5f;
    record.GlowIntensity = 0.8f;
    record.GlowWidthMultiplier = 3.0f;
    // Read before the bolt is made, because the vertices carry absolute times: this clock plus the
    // delay, not seconds since the bolt began.
    const float now = engine::Time::timeSinceLevelLoad();
    const LightningBolt* bolt = Generate(*script, record);
    const LightningMeshObject& m = *FirstMeshObject(*script, *bolt);
    const LightningBoltSegmentGroup& g = *bolt->groups[0];
    ASSERT_EQ(m.positions.size(), 8u);
    const float hw = 0.1f;
    const Vector3 dir(5, 0, 0);
    const float t0 = now + 0.5f;
    // PeakStart, PeakEnd and LifeTime count from the group's own start, so t0 is added to each.
    // The four times travel in the channels of the vertex colour.
    const Vector4 times(t0, t0 + g.PeakStart, t0 + g.PeakEnd, t0 + g.LifeTime);
    // Both sides of a quad sit on the centre line: vertices 0 and 2 share the start, 1 and 3 the
    // end. The side shows only in the sign of the tangent's w, whose size is the width to that
    // side.
    const Vector3 positions[4] = {Vector3(0, 0, 0), Vector3(5, 0, 0), Vector3(0, 0, 0), Vector3(5, 0, 0)};
    const Vector2 uv[4] = {Vector2(0, 0), Vector2(1, 0), Vector2(0, 1), Vector2(1, 1)};
    for (int v = 0; v < 4; ++v) {
        EXPECT_EQ(m.positions[v], positions[v]) << v;
        EXPECT_EQ(m.texCoords[v], uv[v]) << v;
        EXPECT_EQ(m.tangents[v], Vector4(5, 0, 0, v < 2 ? hw : -hw)) << v;
        EXPECT_EQ(m.colors[v], engine::Color(times.x, times.y, times.z, times.w)) << v;
        EXPECT_EQ(m.texCoords2[v], Vector2(3.0f, 0.8f)) << v;
        EXPECT_EQ(m.normals[v], dir) << v;
    }
    // The two triangles of a quad share the edge between vertices 1 and 2; the second quad repeats
    // the pattern with 4 added.
    EXPECT_EQ(m.indices, (std::vector<int>{0, 1, 2, 2, 1, 3, 4, 5, 6, 6, 5, 7}));
    // The joint shares the first quad's far edge; the width tapers towards the end.
    EXPECT_EQ(m.tangents[4], m.tangents[1]);
    EXPECT_EQ(m.tangents[6], m.tangents[3]);
    // The first segment keeps its full width at both ends and the narrowing starts with the
    // second: (0.1 - 0.05) / 2 = 0.025, which leaves 0.075 at the far end.
    const float taper = (hw - hw * 0.5f) / 2.0f;
    EXPECT_FLOAT_EQ(m.tangents[5].w, hw - taper);
    EXPECT_FLOAT_EQ(m.tangents[7].w, -(hw - taper));
}

TEST_F(LightningRenderTest, GrowthSpreadsTheAppearanceOverTheLifetimeAndFadeIsClampedToHalf) {
    LightningBoltScript* script = MakeScript();
    for (float growth : {0.0f, 0.999f, 1.5f}) {
        LightningBoltParameters record = Record(3);
        record.GrowthMultiplier = growth;
        record.LifeTime = 2.0f;
        const float now = engine::Time::timeSinceLevelLoad();
        const LightningBolt* bolt = Generate(*script, record);
        const LightningMeshObject& m = *FirstMeshObject(*script, *bolt);
        const float firstAppears = m.colors[0].r, lastAppears = m.colors.back().r;
        EXPECT_FLOAT_EQ(firstAppears, now);
        const float clamped = std::min(growth, 0.999f);
        // The last of the 8 quads has index 7. Growth 0 shows it at once, 0.999 after 7 * 2 / 8 *
        // 0.999 = 1.748 s, and 1.5 is cut to 0.999 and gives the same.
        EXPECT_NEAR(lastAppears - now, 7.0f * 2.0f / 8.0f * clamped, 1e-4f) << growth;
        EXPECT_LT(lastAppears, now + 2.0f);
        EXPECT_FLOAT_EQ(m.colors.back().a, now + 2.0f);  // every quad ends with the group
    }
    LightningBoltParameters record = Record(2);
    record.FadePercent = 0.7f;
    record.LifeTime = 2.0f;
    const LightningBolt* bolt = Generate(*script, record);
    // The clamp is written back into the caller's record. At 0.5 the rise ends where the fade
    // begins, at 2 * 0.5 = 1 s; with 0.7 the peak would start at 1.4 s and end at 0.6 s.
    EXPECT_FLOAT_EQ(record.FadePercent, 0.5f);
    EXPECT_FLOAT_EQ(bolt->groups[0]->PeakStart, 1.0f);
    EXPECT_FLOAT_EQ(bolt->groups[0]->PeakEnd, 1.0f);
}

TEST_F(LightningRenderTest, LaterGroupsStartLaterAndAllEndTogether) {
    LightningBoltScript* script = MakeScript();
    LightningBoltParameters record = Record(8, 1.0f);
    record.Delay = 0.25f;
    const LightningBolt* bolt = Generate(*script, record);
    // The lifetime is shared out by the number of groups. With 4 groups and a lifetime of 1 s, q
    // is 0.25 and each group starts 0.225 to 0.275 s after the one before.
    const float q = record.LifeTime / static_cast<float>(bolt->groups.size());
    float previous = bolt->groups[0]->Delay;
    EXPECT_FLOAT_EQ(previous, 0.25f);
    for (std::size_t i = 1; i < bolt->groups.size(); ++i) {
        const LightningBoltSegmentGroup& g = *bolt->groups[i];
        EXPECT_GE(g.Delay - previous, 0.9f * q - 1e-5f) << i;
        EXPECT_LE(g.Delay - previous, 1.1f * q + 1e-5f) << i;
        // A later start means a shorter life: the common end is 0.25 + 1 = 1.25 s, so a group that
        // starts at 0.5 s lives for 0.75 s.
        EXPECT_FLOAT_EQ(g.Delay + g.LifeTime, 1.25f) << i;
        previous = g.Delay;
    }
}

TEST_F(LightningRenderTest, AGroupThatDoesNotFitStartsANewMeshObjectAndBothShowAfterTheDelay) {
    LightningBoltScript* script = MakeScript();
    // 64 trunks of 256 segments: 65,536 vertices, over one mesh object's limit.
    std::vector<LightningBoltParameters> records;
    for (int i = 0; i < 64; ++i) {
        records.push_back(Record(8, 0.0f, i));
        records.back().Delay = 0.1f;
    }
    // All 64 records make one bolt. A segment takes 4 vertices, so a trunk takes 1,024 and 63
    // trunks take 64,512. The 64th would bring 65,536, and as a group is not split it moves to the
    // second object whole.
    script->CreateLightningBolts(&records);
    const LightningBolt* bolt = script->activeBolts().back();
    const auto& objects = *script->meshRenderer()->MeshObjectsOf(*bolt);
    ASSERT_EQ(objects.size(), 2u);
    EXPECT_EQ(objects[0]->positions.size(), 63u * 1024u);
    EXPECT_EQ(objects[1]->positions.size(), 1024u);
    EXPECT_FALSE(objects[0]->meshRenderer()->enabled());
    // Three frames must stay short of the 0.1 s delay and nine must pass it. The equal vertex
    // counts then show that the streams have reached the engine's mesh.
    engine::Runtime::step(3);
    EXPECT_FALSE(objects[0]->meshRenderer()->enabled());
    engine::Runtime::step(6);
    for (const auto& o : objects) {
        EXPECT_TRUE(o->meshRenderer()->enabled());
        EXPECT_EQ(o->mesh()->vertexCount(), static_cast<int>(o->positions.size()));
    }
}

TEST_F(LightningRenderTest, EightLightsWithAQuarterShadowedCastSoftShadowsAtTheFirstAndSeventh) {
    LightningBoltScript* script = MakeScript();
    LightningBoltParameters record = Record(6);
    // Six generations give 64 segments, and a percent of 1 asks for a light at each; the batch
    // limit brings that down to 8. A quarter of 8 is two shadowed lights.
    record.LightParameters = Lights(1.0f, 0.25f);
    const LightningBolt* bolt = Generate(*script, record);
    const auto& lights = bolt->groups[0]->Lights;
    ASSERT_EQ(lights.size(), 8u);
    for (std::size_t i = 0; i < lights.size(); ++i)
        EXPECT_EQ(lights[i]->shadows(), i == 0 || i == 6 ? engine::LightShadows::Soft : engine::LightShadows::None) << i;
    EXPECT_EQ(LightningState::LightsInUse, 8);
    // Segments 4, 12, … of the 64: the midpoint of every eighth, starting half a step in.
    const LightningBoltSegmentGroup& g = *bolt->groups[0];
    // Segments also holds the coarser lines that were split on the way, beginning with the whole
    // line at index 0. StartIndex is where the finest ones begin, so it must be added to reach a
    // drawn segment.
    const LightningBoltSegment& s = g.Segments[static_cast<std::size_t>(g.StartIndex + 4)];
    EXPECT_EQ(lights[0]->transform()->position(), (s.Start + s.End) * 0.5f);
    // They rise from 0 to the intensity and fade out again.
    EXPECT_EQ(lights[0]->intensity(), 0.0f);
    // 30 frames lead into the middle of the 1 s life and 60 more past its end, where the lights
    // are handed back and switched off.
    engine::Runtime::step(30);
    EXPECT_FLOAT_EQ(lights[3]->intensity(), 0.5f);
    engine::Runtime::step(60);
    EXPECT_EQ(LightningState::LightsInUse, 0);
    EXPECT_FALSE(lights[0]->gameObject()->activeSelf());
}

TEST_F(LightningRenderTest, QualityLevelZeroStillGivesTheTrunkOneLightAtItsMiddle) {
    LightningBoltScript* script = MakeScript();
    script->QualitySetting = LightningQualitySetting::LimitByQualityLevel;
    engine::QualitySettings::SetQualityLevel(0);
    LightningBoltParameters record = Record(6);
    record.LightParameters = Lights(1.0f, 1.0f);
    const LightningBolt* bolt = Generate(*script, record);
    const LightningBoltSegmentGroup& g = *bolt->groups[0];
    ASSERT_EQ(g.Lights.size(), 1u);
    // Index 4 is the middle only if the low level cuts the trunk to 8 segments; among the 64 of
    // six generations it would lie near the start.
    const LightningBoltSegment& middle = g.Segments[static_cast<std::size_t>(g.StartIndex + 4)];
    EXPECT_EQ(g.Lights[0]->transform()->position(), (middle.Start + middle.End) * 0.5f);
}

TEST_F(LightningRenderTest, TheHundredTwentyEighthLightStopsCreationUntilLightsReturn) {
    LightningBoltScript* script = MakeScript();
    // Eight generations give 256 segments, so a percent of 1 runs into this limit: 64 lights for
    // each bolt, and two bolts reach the global cap of 128.
    LightningState::MaximumLightsPerBatch = 64;
    auto bolt = [&](float lifeTime) {
        LightningBoltParameters record = Record(8);
        record.LifeTime = lifeTime;
        record.LightParameters = Lights(1.0f, 0.0f);
        return Generate(*script, record);
    };
    // The short life lets this bolt end while the second keeps its lights. Its light count is read
    // before the step that ends it, since an ended bolt goes back to the pool.
    const LightningBolt* first = bolt(0.05f);
    bolt(5.0f);
    EXPECT_EQ(LightningState::LightsInUse, 128);
    EXPECT_EQ(first->groups[0]->Lights.size(), 64u);
    // At the cap the bolt itself is still made; it just gets no lights and lists no group as
    // having them.
    const LightningBolt* starved = bolt(5.0f);
    EXPECT_TRUE(starved->groupsWithLights.empty());
    EXPECT_TRUE(starved->groups[0]->Lights.empty());
    engine::Runtime::step(6);  // the first bolt ends and gives its 64 back
    EXPECT_EQ(LightningState::LightsInUse, 64);
    EXPECT_EQ(bolt(5.0f)->groups[0]->Lights.size(), 64u);
    // An empty pool shows that the new bolt took all 64 returned lights.
    EXPECT_EQ(LightningState::FreeLights(), 0u);
}

TEST_F(LightningRenderTest, ADestroyedPooledLightIsSkipped) {
    LightningBoltScript* script = MakeScript();
    auto strike = [&] {
        LightningBoltParameters record = Record(4);
        record.LifeTime = 0.05f;
        // A tenth of 16 segments is 1.6, which gives one light, so the pool counts below are 1 and
        // 0.
        record.LightParameters = Lights(0.1f, 0.0f);
        return Generate(*script, record);
    };
    engine::Light* old = strike()->groups[0]->Lights[0].get();
    engine::Runtime::step(6);
    ASSERT_EQ(LightningState::FreeLights(), 1u);
    // This takes effect without a frame, so the pool still lists the light when the next strike
    // asks for one. The final count of 0 shows that the dead entry was dropped as well.
    engine::Object::DestroyImmediate(old->gameObject());
    engine::Light* fresh = strike()->groups[0]->Lights[0].get();
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(fresh->gameObject()->activeSelf());
    EXPECT_EQ(LightningState::FreeLights(), 0u);
}

TEST_F(LightningRenderTest, AfterCleanupASecondIdenticalBoltMakesNothingNew) {
    LightningBoltScript* script = MakeScript();
    auto strike = [&] {
        // The same arguments make both strikes need the same groups, lights and mesh objects. Six
        // frames outlast the 0.05 s life, so a strike is back in the pools before anything is
        // counted.
        LightningBoltParameters record = Record(6, 0.5f, 5);
        record.LifeTime = 0.05f;
        record.LightParameters = Lights(0.1f, 0.0f);
        Generate(*script, record);
        engine::Runtime::step(6);
    };
    strike();
    const std::size_t bolts = LightningState::BoltsMade(), groups = LightningState::GroupsMade();
    // Counting the scene's objects also catches a new light or mesh object that the bolt and group
    // counters would not show.
    const std::size_t objects = engine::Object::FindObjectsOfType<engine::GameObject>().size();
    const std::size_t meshObjects = script->meshRenderer()->PooledMeshObjects();
    strike();
    EXPECT_EQ(LightningState::BoltsMade(), bolts);
    EXPECT_EQ(LightningState::GroupsMade(), groups);
    EXPECT_EQ(engine::Object::FindObjectsOfType<engine::GameObject>().size(), objects);
    EXPECT_EQ(script->meshRenderer()->PooledMeshObjects(), meshObjects);
    EXPECT_EQ(LightningState::FreeBolts(), bolts);
}

}  // namespace
}  // namespace effects
