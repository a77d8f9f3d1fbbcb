// Light flickers, the delayed emitter stop, the tagged spawner and the texture scroller.

#include <cmath>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/particles/ParticleEmitter.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Primitives.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"
#include "engine/runtime/Time.h"
#include "levels/LevelNames.h"
#include "levels/sequences/AmbientEvents.h"
#include "levels/tests/LevelFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;
using testing::LevelTrace;

// Checks components that act by themselves as frames pass, so these tests build objects, set
// fields and step the clock without sending a message. Fields are set before the first step that
// follows, since the components use them from then on. Random ranges are narrowed to one value
// where exact times matter. Light changes are read from a trace, while emitter, material offsets
// and spawned copies are inspected directly. The tests share the engine's global clock, including
// its frame length and time scale.
class AmbientTest : public testing::LevelTest {
protected:
    // A flickering light, switched off to begin with so that its first phase shows.
    template <class F>
    F* Flicker(float period, GameObject* companion) {
        GameObject* go = Make("Lamp");
        go->AddComponent<engine::Light>()->setEnabled(false);
        F* f = go->AddComponent<F>();
        // Equal bounds leave a random draw one possible result: a range of 0.2 to 0.2 gives phases
        // of 0.2 s, which makes the switch times predictable.
        f->minTime = f->maxTime = period;
        f->minIntensity = f->maxIntensity = 0.5f;
        f->companion = companion;
        return f;
    }
};

TEST_F(AmbientTest, EqualFlickerTimesBlinkRegularlyAtOneIntensity) {
    LevelTrace trace(0.05f);
    GameObject* glow = Make("Glow", false);
    GameObject* dark = Make("Dark");
    auto* f = Flicker<LightFlickerSwap>(0.2f, glow);
    f->offObject = dark;
    engine::Light* light = f->GetComponent<engine::Light>();
    trace.behaviour(light, "light");
    trace.object(glow, "glow");
    trace.object(dark, "dark");
    trace.runUntil(3.0f);
    const std::vector<float> on = trace.timesOf("enable light");
    const std::vector<float> off = trace.timesOf("disable light");
    ASSERT_GE(on.size(), 6u);
    ASSERT_GE(off.size(), 6u);
    // The light starts off, so the first record is an enable and off[i] ends the phase that on[i]
    // began. The run may stop while the light is lit, leaving one more enable than disables, hence
    // the bound check before on[i + 1].
    for (std::size_t i = 0; i < off.size(); ++i) {
        EXPECT_NEAR(off[i] - on[i], 0.2f, 1e-3f) << i;
        if (i + 1 < on.size()) {
            EXPECT_NEAR(on[i + 1] - off[i], 0.2f, 1e-3f) << i;
        }
    }
    // Compared exactly, because the objects must switch in the very frame of the light: the
    // companion along with it, the off object the opposite way.
    EXPECT_EQ(trace.timesOf("show glow"), on);
    EXPECT_EQ(trace.timesOf("hide dark"), on);
    EXPECT_EQ(trace.timesOf("show dark"), off);
    EXPECT_FLOAT_EQ(light->intensity(), 0.5f);
}

TEST_F(AmbientTest, ADisabledFlickerGoesOnAndADeactivatedOneStops) {
    LevelTrace trace(0.05f);
    auto* f = Flicker<LightFlicker>(0.1f, Make("Glow", false));
    engine::Light* light = f->GetComponent<engine::Light>();
    trace.behaviour(light, "light");
    trace.runUntil(1.0f);
    // Disabling the component doesn't end its running flicker. Phases of 0.1 s give about ten
    // light changes in the next second, and the limit of 8 leaves some slack at the edges.
    f->setEnabled(false);
    const int before = static_cast<int>(trace.entries().size());
    trace.runUntil(2.0f);
    EXPECT_GE(static_cast<int>(trace.entries().size()) - before, 8);
    // Deactivating the whole object does end the flicker. The light's own enabled flag then stays
    // as the last phase left it, on or off, so it is read here and compared later.
    f->gameObject()->SetActive(false);
    const bool left = light->enabled();
    const std::size_t stopped = trace.entries().size();
    trace.runUntil(3.0f);
    EXPECT_EQ(trace.entries().size(), stopped);
    EXPECT_EQ(light->enabled(), left);
}

TEST_F(AmbientTest, TimeScaleZeroHoldsScrollerFlickerAndDelayedStop) {
    LevelTrace trace(0.05f);
    auto* f = Flicker<LightFlicker>(0.1f, Make("Glow", false));
    trace.behaviour(f->GetComponent<engine::Light>(), "light");
    GameObject* smoke = Make("Smoke");
    auto* emitter = smoke->AddComponent<engine::ParticleEmitter>();
    smoke->AddComponent<DelayedEmitterStop>()->delay = 1.5f;
    GameObject* belt = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    auto* scroller = belt->AddComponent<TextureScroller>();
    scroller->speed = 0.5f;
    trace.runUntil(1.0f);
    engine::Time::setTimeScale(0.0f);
    const std::size_t changes = trace.entries().size();
    const Vector2 offset = belt->GetComponent<engine::Renderer>()->material()->GetTextureOffset(
        std::string(level_names::kScrollTextureA));
    // Steps are counted in frames because game time stands still at scale 0. At normal scale 60
    // frames of 0.05 s would be 3 s, well past the 1.5 s delay of the emitter stop, of which 1 s
    // has been used up.
    trace.step(60);
    EXPECT_EQ(trace.entries().size(), changes);
    EXPECT_TRUE(emitter->emit());
    EXPECT_EQ(belt->GetComponent<engine::Renderer>()->material()->GetTextureOffset(
                  std::string(level_names::kScrollTextureA)),
              offset);
    engine::Time::setTimeScale(1.0f);
    trace.runFor(0.6f);  // 1.5 s of game time have passed
    EXPECT_FALSE(emitter->emit());
    EXPECT_GT(emitter->particleCount(), 0);  // the live ones age out
}

TEST_F(AmbientTest, ScrollerOffsetsFollowTheGameTime) {
    engine::Runtime::setFrameDelta(0.1f);
    GameObject* belt = engine::CreatePrimitive(engine::PrimitiveType::Cube);
    belt->AddComponent<TextureScroller>()->speed = 0.2f;
    // Taken before the first frame, so that it is the material the belt started with; the scroller
    // must then write to a different one, or other users of the shared material would scroll too.
    engine::Material* shared = belt->GetComponent<engine::Renderer>()->sharedMaterial();
    engine::Runtime::step(25);
    // Read from the engine clock instead of computing 25 × 0.1, so that rounding in the clock
    // enters both sides. At 2.5 s, t is 0.5, giving (0.25, 0.5) for the first two textures and
    // (0.125, 0.5) for the third.
    const float t = engine::Time::time() * 0.2f;
    engine::Material* m = belt->GetComponent<engine::Renderer>()->material();
    EXPECT_NE(m, shared);  // its own instance
    EXPECT_EQ(m->GetTextureOffset(std::string(level_names::kScrollTextureA)), Vector2(0.5f * t, t));
    EXPECT_EQ(m->GetTextureOffset(std::string(level_names::kScrollTextureB)), Vector2(0.5f * t, t));
    EXPECT_EQ(m->GetTextureOffset(std::string(level_names::kScrollTextureC)), Vector2(0.25f * t, t));
}

// Builds spawners around one prefab whose copies are found by their tag. The tag is also what
// fills a spawner's maxCount, so any active object tagged Respawn counts, spawned or not.
class SpawnerTest : public testing::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        // Set after the base SetUp so that nothing done there can replace it. These tests use no
        // trace, which elsewhere is given the frame length.
        engine::Runtime::setFrameDelta(0.05f);
        prefab_ = engine::Prefab::Create("Bat", [](GameObject& root) { root.setTag("Respawn"); });
    }
    TaggedPrefabSpawner* Spawner(int maxCount, float interval, int range) {
        // A cube brings a renderer, which serves as the marker that the spawner hides when it
        // runs.
        GameObject* go = engine::CreatePrimitive(engine::PrimitiveType::Cube);
        go->transform()->setPosition(Vector3(10.0f, 0.0f, 20.0f));
        auto* s = go->AddComponent<TaggedPrefabSpawner>();
        s->prefab = prefab_;
        s->maxCount = maxCount;
        s->interval = interval;
        s->range = range;
        return s;
    }
    static std::vector<GameObject*> Copies() { return GameObject::FindGameObjectsWithTag("Respawn"); }
    // Steps until the copies grow past `count`; answers the time.
    static float NextSpawn(std::size_t count, float limit) {
        while (engine::Time::time() < limit) {
            engine::Runtime::step();
            if (Copies().size() > count) return engine::Time::time();
        }
        // No run has a negative time, so a spawn that fails to come before the limit makes the
        // caller's comparison fail instead of looping for ever.
        return -1.0f;
    }

    GameObject* prefab_ = nullptr;
};

TEST_F(SpawnerTest, NoSpawnWithMaxCountZeroAndItsMarkerIsHidden) {
    TaggedPrefabSpawner* s = Spawner(0, 0.1f, 0);
    engine::Runtime::runFor(10.0f);
    EXPECT_TRUE(Copies().empty());
    EXPECT_FALSE(s->GetComponent<engine::Renderer>()->enabled());
}

TEST_F(SpawnerTest, RangeOneOffsetsByMinusOneOrZero) {
    // 20 s at 0.05 s are 400 frames, so even a copy in each frame stays below the cap of 1000.
    // Range 1 draws whole offsets from -1 up to but not including 1.
    Spawner(1000, 0.0f, 1);
    engine::Runtime::runFor(20.0f);
    std::set<std::pair<float, float>> offsets;
    for (GameObject* copy : Copies()) {
        const Vector3 p = copy->transform()->position();
        offsets.insert({p.x - 10.0f, p.z - 20.0f});
        EXPECT_EQ(p.y, 0.0f);
        EXPECT_EQ(copy->transform()->rotation(), engine::Quaternion::identity);
    }
    ASSERT_GE(Copies().size(), 19u);
    for (const auto& [dx, dz] : offsets) {
        EXPECT_TRUE(dx == -1.0f || dx == 0.0f) << dx;
        EXPECT_TRUE(dz == -1.0f || dz == 0.0f) << dz;
    }
    // Four pairs appear only if x and z are drawn separately; one draw used for both would give
    // just (-1, -1) and (0, 0).
    EXPECT_EQ(offsets.size(), 4u);
}

TEST_F(SpawnerTest, SpawnTimesKeepWholeSeconds) {
    // Started at 0.9 s it keeps 0: with an interval of 0.5 it spawns in its first frame.
    engine::Runtime::runFor(0.85f);
    // Created at 0.85 s, it first runs at 0.9 s. Keeping 0 makes it due after 0.5 s, so it spawns
    // at once; keeping the exact time would delay the copy to about 1.4 s.
    TaggedPrefabSpawner* s = Spawner(10, 0.5f, 0);
    engine::Runtime::step();
    EXPECT_EQ(Copies().size(), 1u);
    EXPECT_NEAR(engine::Time::time(), 0.9f, 1e-4f);
    // Spawner and copies are removed immediately so that the second half counts from zero under
    // the same tag.
    engine::Object::DestroyImmediate(s->gameObject());
    for (GameObject* copy : Copies()) engine::Object::DestroyImmediate(copy);

    // A spawn at 10.7 s keeps 10: the next comes in the first frame after 13 s.
    std::vector<GameObject*> blockers;
    // Three tagged blockers fill the maxCount of 3, holding back a spawner whose interval has long
    // passed. Switching two off later picks the exact frame of its spawn.
    for (int i = 0; i < 3; ++i) {
        blockers.push_back(Make("Blocker"));
        blockers.back()->setTag("Respawn");
    }
    Spawner(3, 3.0f, 0);
    engine::Runtime::runFor(10.65f - engine::Time::time());
    EXPECT_EQ(Copies().size(), 3u);
    blockers[0]->SetActive(false);
    blockers[1]->SetActive(false);
    // One active blocker remains, so the first copy raises the count to 2. The kept 10 plus the
    // interval of 3 makes 13, and 13.0 itself is not past it, so the second copy comes at 13.05;
    // from 10.7 it would have come after 13.7.
    EXPECT_NEAR(NextSpawn(1, 11.0f), 10.7f, 1e-3f);
    EXPECT_NEAR(NextSpawn(2, 20.0f), 13.05f, 1e-3f);
}

TEST_F(SpawnerTest, ADestroyedPrefabOnlySuppressesTheCopiesAndAnUnsetOneFailsEachFrame) {
    engine::LogCapture log;
    TaggedPrefabSpawner* s = Spawner(10, 3.0f, 0);
    engine::Runtime::runFor(3.5f);
    EXPECT_EQ(Copies().size(), 1u);
    engine::Object::DestroyImmediate(prefab_);
    // The helper copies this raw pointer into each new spawner, so it is cleared once its object
    // is gone.
    prefab_ = nullptr;
    // Takes the clock from 3.5 to 7.5 s, past the second spawn due after 6 s. A destroyed prefab
    // yields no copy and no exception there.
    engine::Runtime::runFor(4.0f);
    EXPECT_EQ(Copies().size(), 1u);
    EXPECT_EQ(log.count(engine::LogType::Exception), 0);
    s->prefab = nullptr;
    auto* unset = Spawner(10, 0.5f, 0);
    unset->prefab = nullptr;
    // The new spawner starts near 7.5 s, keeps 7 and is due in its first frame. A failed attempt
    // doesn't renew the kept time, so it fails again in each of the three frames. The older
    // spawner adds nothing to the count, as its next turn comes only after 9 s.
    engine::Runtime::step(3);
    EXPECT_EQ(log.count(engine::LogType::Exception), 3);
}

}  // namespace
}  // namespace game
