// One-shot switches, narrated exchanges, sound switches and the random flasher.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/BoxCollider.h"
#include "engine/runtime/Runtime.h"
#include "levels/sequences/OneShotSwitches.h"
#include "levels/sequences/SoundSequences.h"
#include "levels/tests/LevelFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using engine::Vector3;
using testing::LevelTrace;

// Holds a prefab, a rotated point and a lever collider, with Copies to count what a switch
// spawned. The fixture leaves the switch to each test, which wires only the fields its case needs.
class SwitchTest : public testing::LevelTest {
protected:
    void SetUp() override {
        LevelTest::SetUp();
        prefab_ = Make("Crate");
        point_ = Make("Point")->transform();
        point_->setPosition(Vector3(1.0f, 2.0f, 3.0f));
        // The quarter turn makes the point's rotation differ from identity, so a copy that took
        // over the point's rotation would be noticed.
        point_->setRotation(engine::Quaternion::Euler(0.0f, 90.0f, 0.0f));
        collider_ = Make("Lever")->AddComponent<engine::BoxCollider>();
    }
    std::vector<GameObject*> Copies() const { return CopiesOf("Crate(Clone)"); }
    // Matches the whole name, so the prefab "Crate" is not counted, only objects named
    // "Crate(Clone)". The list is a snapshot and has to be fetched again after another spawn or a
    // step.
    static std::vector<GameObject*> CopiesOf(const std::string& name) {
        std::vector<GameObject*> out;
        for (GameObject* go : engine::Object::FindObjectsOfType<GameObject>())
            if (go->name() == name) out.push_back(go);
        return out;
    }

    GameObject* prefab_ = nullptr;
    engine::Transform* point_ = nullptr;
    engine::BoxCollider* collider_ = nullptr;
};

// Two messages must give two copies, so this switch neither removes itself nor remembers that it
// has run. The collider is checked once at the end, since disabling it again changes nothing.
TEST_F(SwitchTest, SpawnSwitchSpawnsAnUnrotatedCopyAtThePointEachTime) {
    auto* s = Make("Switch")->AddComponent<SpawnSwitch>();
    s->spawnPoint = point_;
    s->prefab = prefab_;
    s->colliderObject = collider_->gameObject();
    s->gameObject()->SendMessage("Operate");
    s->gameObject()->SendMessage("Operate");
    const std::vector<GameObject*> copies = Copies();
    ASSERT_EQ(copies.size(), 2u);
    for (GameObject* copy : copies) {
        EXPECT_EQ(copy->transform()->position(), Vector3(1.0f, 2.0f, 3.0f));
        EXPECT_EQ(copy->transform()->rotation(), engine::Quaternion::identity);
        EXPECT_EQ(copy->transform()->parent(), nullptr);
    }
    EXPECT_FALSE(collider_->enabled());
}

// Operated again in the same frame, while its object is still there, it replaces only once.
TEST_F(SwitchTest, ReplaceSwitchLeavesOneCopyAndIsGoneNextFrame) {
    auto* s = Make("Switch")->AddComponent<ReplaceSwitch>();
    s->spawnPoint = point_;
    s->prefab = prefab_;
    s->colliderObject = collider_->gameObject();
    // The Ref turns false once the object is destroyed. The raw pointer s gives no such sign and
    // must not be used after the step below.
    engine::Ref<GameObject> self(s->gameObject());
    s->gameObject()->SendMessage("Operate");
    EXPECT_TRUE(self);
    // The object is destroyed at the frame step and not inside Operate, so a second message still
    // reaches the component. The count staying at 1 shows that the component itself refuses the
    // repeat.
    s->gameObject()->SendMessage("Operate");
    EXPECT_EQ(Copies().size(), 1u);
    engine::Runtime::step();
    EXPECT_FALSE(self);
    // Counted again after the step, because a copy could also appear while the frame runs. ASSERT
    // stops the test here, before an empty list is indexed.
    ASSERT_EQ(Copies().size(), 1u);
    EXPECT_EQ(Copies()[0]->transform()->position(), Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_FALSE(collider_->enabled());
}

TEST_F(SwitchTest, RevealSwitchesShowTheirObject) {
    GameObject* hidden = Make("Hidden", false);
    auto* reveal = Make("Reveal")->AddComponent<RevealSwitch>();
    reveal->colliderObject = collider_->gameObject();
    reveal->revealObject = hidden;
    reveal->Operate();
    EXPECT_TRUE(hidden->activeSelf());
    reveal->Operate();  // already shown: nothing changes
    EXPECT_TRUE(hidden->activeSelf());
    // Reuses the lever that the first switch has already worked on, so this half checks only the
    // spawn and the reveal. One copy in total also shows that RevealSwitch spawned nothing.
    auto* both = Make("Both")->AddComponent<SpawnRevealSwitch>();
    GameObject* second = Make("Second", false);
    both->spawnPoint = point_;
    both->prefab = prefab_;
    both->colliderObject = collider_->gameObject();
    both->revealObject = second;
    both->Operate();
    EXPECT_TRUE(second->activeSelf());
    EXPECT_EQ(Copies().size(), 1u);
}

// Fixes the order of work in SpawnRevealSwitch: spawn, then collider, then reveal. The copy exists
// and the hidden object stays inactive, so the exception at the collider cuts the call off between
// them.
TEST_F(SwitchTest, AnUnsetColliderEndsTheCallAfterTheSpawn) {
    LogCapture log;
    auto* s = Make("Switch")->AddComponent<SpawnRevealSwitch>();
    GameObject* hidden = Make("Hidden", false);
    s->spawnPoint = point_;
    s->prefab = prefab_;
    s->revealObject = hidden;
    // Sent as a message because the exception then ends up in the log, where it can be counted,
    // and the test carries on after the call.
    s->gameObject()->SendMessage("Operate");
    EXPECT_EQ(log.count(LogType::Exception), 1);
    EXPECT_TRUE(log.contains(LogType::Exception, "colliderObject"));
    EXPECT_EQ(Copies().size(), 1u);
    EXPECT_FALSE(hidden->activeSelf());
}

class SoundTest : public testing::LevelTest {};

TEST_F(SoundTest, NarratedExchangeLastsItsLinesAndPausesAndEndsOnTheFirstReply) {
    LevelTrace trace(0.05f);
    auto* n = Make("Narration")->AddComponent<NarratedExchange>();
    n->speakerA = Speaker("Narrator");
    n->speakerB = Speaker("Listener");
    NarratedExchange& e = *n;
    float total = 0.0f;
    // Pointers to the twelve fields let one loop fill them in playing order. The order matters, as
    // the position decides both the name and the length of a clip.
    const std::vector<engine::Ref<engine::AudioClip>*> lines = {&e.line1, &e.line2, &e.line3, &e.line4,
                                                                 &e.line5, &e.line6, &e.line7, &e.line8,
                                                                 &e.line9, &e.line10, &e.line11, &e.line12};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Lengths run from 0.5 s to 6 s and add up to 39 s. As no two are equal, lines played in
        // the wrong order would shift the times checked below.
        const float length = 0.5f * static_cast<float>(k + 1);
        *lines[k] = Sound("Line" + std::to_string(k + 1), length);
        total += length;
    }
    e.replyClip1 = Sound("Yes", 0.4f);
    e.replyClip2 = Sound("No", 0.4f);
    e.volumeA = 1.0f;
    e.volumeB = 1.0f;
    trace.send(n->gameObject(), "Operate");
    // Runs to 64 s, 3.8 s past the expected last reply at 60.2 s, so that a sound played after it
    // would become the last entry and fail the check.
    trace.runUntil(total + 25.0f);
    ASSERT_FALSE(trace.entries().empty());
    const testing::TraceEntry& last = trace.entries().back();
    EXPECT_EQ(last.action, "sound Yes");
    // The 21.2 s are the pauses between the lines. Replies add nothing of their own: Yes starts at
    // 0.5 s and lasts 0.4 s, yet Line2 comes at 2.5 s, so a pause counts from the start of its
    // reply.
    EXPECT_TRUE(trace.inFrame(last.time, total + 21.2f)) << last.time;
    // Seven and five make twelve, one reply for each line. The split is uneven, so the replies do
    // not simply alternate.
    EXPECT_EQ(trace.count("sound Yes"), 7);
    EXPECT_EQ(trace.count("sound No"), 5);
    // Line 2 follows the first reply's pause of 2 s; line 3 the second's of 1.5 s.
    EXPECT_TIMELINE(trace, {{0.0f, "sound Line1"},
                            {0.5f, "sound Yes"},
                            {2.5f, "sound Line2"},
                            {3.5f, "sound No"},
                            {5.0f, "sound Line3"}});
    // Works because this trace watches no objects: entries other than sounds carry volume 0 and
    // would fail here.
    for (const testing::TraceEntry& entry : trace.entries()) EXPECT_FLOAT_EQ(entry.volume, 1.0f);
}

// A switch starts with isOff true, so the first toggle turns things on. The second half takes the
// sound holder away to show which steps come before the sound and which after it.
TEST_F(SoundTest, ToggleSwitchesStartOffAndAFailingStepKeepsTheFlag) {
    LogCapture log;
    GameObject* holder = Speaker("Box");
    GameObject* lamp = Make("Lamp", false);
    GameObject* on = Make("On", false);
    GameObject* off = Make("Off");
    auto* full = Make("Switch")->AddComponent<SoundToggleSwitch>();
    full->switchedObject = lamp;
    full->onObject = on;
    full->offObject = off;
    full->audioHolder = holder->transform();
    full->onSound = Sound("Click", 0.1f);
    full->offSound = Sound("Clack", 0.1f);
    full->gameObject()->SendMessage("Toggle");
    EXPECT_FALSE(full->isOff);
    EXPECT_TRUE(lamp->activeSelf() && on->activeSelf());
    EXPECT_FALSE(off->activeSelf());
    // Exactly one sound per toggle; the assertion also guards the index on the next line.
    ASSERT_EQ(engine::AudioLog::count(), 1);
    EXPECT_EQ(engine::AudioLog::entries()[0].clipName, "Click");
    full->Toggle();
    EXPECT_TRUE(full->isOff);
    EXPECT_EQ(engine::AudioLog::entries().back().clipName, "Clack");
    EXPECT_FALSE(lamp->activeSelf());

    // Without its sound holder each class fails at the sound, after what comes before it.
    auto* compact = Make("Compact")->AddComponent<SoundToggleSwitchCompact>();
    // Shares the lamp that the full switch has just hidden, so finding it active later proves that
    // the compact switch got as far as showing it. Its audioHolder stays unset.
    compact->switchedObject = lamp;
    compact->onSound = full->onSound;
    compact->gameObject()->SendMessage("Toggle");
    // The full switch is off again at this point, so this toggle also tries to turn things on and
    // stops at the sound.
    full->audioHolder = nullptr;
    full->gameObject()->SendMessage("Toggle");
    EXPECT_EQ(log.count(LogType::Exception), 2);
    // Both flags still say off although the lamp is lit: the flag changes only after the sound has
    // played, so a failed toggle is tried again in the same direction next time.
    EXPECT_TRUE(compact->isOff);
    EXPECT_TRUE(full->isOff);
    EXPECT_TRUE(lamp->activeSelf());  // shown by the compact switch before its sound
    EXPECT_TRUE(on->activeSelf());
}

TEST_F(SoundTest, SoundSwapPlaysAndSwaps) {
    GameObject* shown = Make("Shown", false);
    GameObject* hidden = Make("Hidden");
    auto* swap = Make("Swap")->AddComponent<SoundSwap>();
    swap->hiddenObject = hidden;
    swap->shownObject = shown;
    // This class takes the AudioSource itself, whereas SoundToggleSwitch takes the holder's
    // transform.
    swap->audioHolder = Speaker("Box")->GetComponent<engine::AudioSource>();
    swap->sound = Sound("Thud", 0.3f);
    swap->Operate();
    EXPECT_TRUE(shown->activeSelf());
    EXPECT_FALSE(hidden->activeSelf());
    ASSERT_EQ(engine::AudioLog::count(), 1);
    EXPECT_FLOAT_EQ(engine::AudioLog::entries()[0].volume, 1.0f);
}

TEST_F(SoundTest, RandomFlasherWithEqualPausesWaitsExactlyThat) {
    LevelTrace trace(0.01f);
    GameObject* flash = Make("Flash", false);
    trace.object(flash, "flash");
    GameObject* sky = Speaker("Sky");
    auto* f = sky->AddComponent<RandomFlasher>();
    // Equal bounds leave a random pause only one value, 3 s. The flash bounds keep their defaults,
    // so flash lengths still vary and are checked as a range.
    f->minPause = f->maxPause = 3.0f;
    f->flashObject = flash;
    f->thunderClips = {Sound("Rumble", 1.0f), Sound("Crack", 1.0f)};
    trace.send(sky, "Operate");
    trace.runUntil(40.0f);
    const std::vector<float> shows = trace.timesOf("show flash");
    const std::vector<float> hides = trace.timesOf("hide flash");
    // A cycle is a 3 s pause and a flash of up to 1 s, so about ten flashes fit in 40 s; asking
    // for eight leaves room for frame rounding.
    ASSERT_GE(shows.size(), 8u);
    EXPECT_TRUE(trace.inFrame(shows[0], 3.0f)) << shows[0];
    // The run may stop in the middle of a flash, leaving one show without its hide, so both lists
    // bound the loop. Each pause is measured from the previous hide, not from the previous show.
    for (std::size_t i = 0; i + 1 < shows.size() && i < hides.size(); ++i) {
        EXPECT_TRUE(trace.inFrame(shows[i + 1], hides[i] + 3.0f)) << i;
        const float flashed = hides[i] - shows[i];
        EXPECT_GE(flashed, 0.1f - 1e-3f);
        // A flash ends on a frame, so one drawn close to 1 s can be seen to last up to a frame
        // longer.
        EXPECT_LT(flashed, 1.0f + trace.frame());
    }
    const std::size_t thunders = trace.count("sound Rumble") + trace.count("sound Crack");
    EXPECT_GE(thunders + 1, shows.size());  // the last flash's thunder may still wait
    EXPECT_LE(thunders, shows.size());
}

TEST_F(SoundTest, RandomFlasherWithoutThunderClipsFailsEachThunderAndFlashesOn) {
    LogCapture log;
    LevelTrace trace(0.05f);
    GameObject* flash = Make("Flash", false);
    trace.object(flash, "flash");
    auto* f = Speaker("Sky")->AddComponent<RandomFlasher>();
    f->minPause = f->maxPause = 1.0f;
    // With the flash fixed as well, a cycle is exactly 1.5 s and the number of flashes can be
    // predicted.
    f->minFlash = f->maxFlash = 0.5f;
    f->flashObject = flash;
    trace.send(f->gameObject(), "Operate");
    trace.runUntil(12.5f);  // flashes at 1, 2.5, ... 11.5; each thunder is due within 2 s
    // Even if each of the fifteen waits before the eighth flash ran one 0.05 s frame over, it
    // would come at 12.25 s, still inside the run. The ninth is not due before 13 s.
    EXPECT_EQ(trace.count("show flash"), 8);
    EXPECT_GE(log.count(LogType::Exception), 7);
    // The thunder of the flash at 11.5 s may be due as late as 13.5 s, after the run has ended, so
    // its exception may or may not have been logged.
    EXPECT_LE(log.count(LogType::Exception), 8);
    EXPECT_TRUE(log.contains(LogType::Exception, "thunderClips"));
    EXPECT_EQ(engine::AudioLog::count(), 0);
}

}  // namespace
}  // namespace game
