// The fade transitions: click, darken, wait on the scaled clock, switch, brighten; the timed
// members' timelines; the counted member; the fade-out trigger.

#include <cstdio>
#include <string>
#include <vector>

#include "engine/log/Debug.h"
#include "engine/widgetkit/UICamera.h"
#include "shell/flow/FadeTransition.h"
#include "shell/tests/ShellFixture.h"

namespace game {
namespace {

using namespace engine;
using testing::SwitchRecorder;

class TransitionsTest : public testing::ShellTest {
protected:
    // Takes no frame itself, so the member's start still lies ahead: click tests step once before
    // pressing, and timed members begin inside the first frame of Timeline. One character of
    // slotStates makes one slot, named O1, O2 and so on.
    FadeTransition* Member(FadeMember member, const std::string& slotStates) {
        GameObject* go = GameObject::Create("Transition");
        auto* t = go->AddComponent<FadeTransition>();
        t->Member = member;
        t->Slots = Objects(slotStates, "O");
        t->Clip = Click();
        t->SoundSource = SoundObject()->GetComponent<AudioSource>();
        return t;
    }
    // Goes through the widget kit's own notification, so the member has to answer to the name
    // OnClick, as it would for a real click.
    static void Press(Component* c) { UICamera::Notify(c->gameObject(), "OnClick"); }

    // Steps frames of 0.25 s for `seconds`, keeping a timeline of the switches and of the fader
    // writes ("out" and "in", seen at the end of each frame), timed from the first frame.
    std::vector<std::string> Timeline(float seconds) {
        std::vector<std::string> timeline;
        Runtime::setFrameDelta(0.25f);
        // 0 is neither fading out nor in, so the first write by the member counts as a change and
        // enters the timeline.
        FadeScreen::FadeDirection = 0;
        float origin = -1.0f;
        int direction = 0;
        // The bound is inclusive: 12 s gives frames 0 to 48. The extra 0.01 keeps rounding from
        // dropping the last one.
        for (int frame = 0; frame * 0.25f < seconds + 0.01f; ++frame) {
            Runtime::step();
            // Time zero is the end of the first frame, the one in which the member starts, so a
            // switch made in its start is stamped 0.00 and one 16 frames later 4.00.
            if (origin < 0.0f) origin = Time::time();
            char stamp[16];
            std::snprintf(stamp, sizeof stamp, "%.2f ", Time::time() - origin);
            // Switches are listed before a fader change of the same frame whatever their real
            // order was, so "3.50 O2 on" ahead of "3.50 in" says only that both fell in that
            // frame.
            for (const std::string& s : SwitchRecorder::log) timeline.push_back(stamp + s);
            SwitchRecorder::log.clear();
            if (FadeScreen::FadeDirection != direction) {
                direction = FadeScreen::FadeDirection;
                timeline.push_back(stamp + std::string(direction > 0 ? "out" : "in"));
                EXPECT_FLOAT_EQ(FadeScreen::FadeSpeed, 0.5f);
            }
        }
        return timeline;
    }
};

TEST_F(TransitionsTest, MemberDClicksDarkensAndSwitchesUnderTheDarkScreenAfterASecond) {
    // O1 and O4 start off and the others on, the inverse of what D leaves, so each of the six
    // switches is recorded.
    FadeTransition* d = Member(FadeMember::D, "011011");
    Runtime::setFrameDelta(0.25f);
    Runtime::step();
    SwitchRecorder::log.clear();
    AudioLog::Clear();
    FadeScreen::FadeDirection = 0;

    Press(d);
    ASSERT_EQ(AudioLog::count(), 1);
    EXPECT_EQ(AudioLog::entries()[0].kind, AudioPlayKind::PlayOneShot);
    EXPECT_EQ(AudioLog::entries()[0].clipName, "click");
    EXPECT_FLOAT_EQ(AudioLog::entries()[0].volumeScale, 1.0f);
    EXPECT_EQ(d->SoundSource->GetComponent<AudioSource>()->clip(), d->Clip.get());
    EXPECT_EQ(FadeScreen::FadeDirection, 1);
    EXPECT_FLOAT_EQ(FadeScreen::FadeSpeed, 0.5f);

    // At 0.75 s the screen is still darkening and nothing may have changed; the fourth frame
    // completes the second and brings all the switches and the fade in together.
    Runtime::step(3);
    EXPECT_TRUE(SwitchRecorder::log.empty());
    EXPECT_EQ(FadeScreen::FadeDirection, 1);
    Runtime::step();
    EXPECT_EQ(SwitchRecorder::log,
              (std::vector<std::string>{"O4 on", "O5 off", "O6 off", "O1 on", "O3 off", "O2 off"}));
    EXPECT_EQ(FadeScreen::FadeDirection, -1);
    EXPECT_FLOAT_EQ(FadeScreen::FadeSpeed, 0.5f);
    EXPECT_EQ(AudioLog::count(), 1);
}

// Each row starts from the inverse of its result, so no switch goes unrecorded. O2 comes last in
// every row, which the test of a member that switches itself off builds on.
TEST_F(TransitionsTest, EverySoundMemberSwitchesItsSlotsInItsOwnOrder) {
    struct Case {
        FadeMember member;
        const char* start;
        std::vector<std::string> switches;
    };
    const Case cases[] = {
        {FadeMember::A, "110", {"O1 off", "O3 on", "O2 off"}},
        {FadeMember::B, "011", {"O1 on", "O3 off", "O2 off"}},
        {FadeMember::C, "101", {"O1 off", "O3 off", "O2 on"}},
        {FadeMember::E, "101101", {"O4 off", "O5 on", "O6 off", "O1 off", "O3 off", "O2 on"}},
        {FadeMember::F, "101110", {"O4 off", "O5 off", "O6 on", "O1 off", "O3 off", "O2 on"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.member));
        Reset();
        FadeTransition* t = Member(c.member, c.start);
        // Ties the table to the plan: a plan that gains or loses a slot fails here, not later with
        // an empty or ignored slot.
        EXPECT_EQ(FadeTransition::PlanOf(c.member).slotCount, static_cast<int>(t->Slots.size()));
        Runtime::step();
        SwitchRecorder::log.clear();
        Press(t);
        RunFor(1.0f, 0.25f);
        EXPECT_EQ(SwitchRecorder::log, c.switches);
        EXPECT_EQ(FadeScreen::FadeDirection, -1);
        EXPECT_EQ(AudioLog::count(), 1);
    }
}

TEST_F(TransitionsTest, TimedMembersRunTheirTimelinesFromTheirStart) {
    Member(FadeMember::G, "0000");
    // The waits add up as 4, 1, 0.5, 3, 1 and 2 seconds. In the first fade the screen brightens
    // half a second after the switch, in the second in the same frame as the switch.
    EXPECT_EQ(Timeline(12.0f), (std::vector<std::string>{"4.00 out", "5.00 O1 on", "5.50 in", "8.50 out",
                                                         "9.50 O2 on", "9.50 in", "11.50 O3 on", "11.50 O4 on"}));
    Reset();
    Member(FadeMember::H, "000");
    // O1 is on from the very start. O3 shows only from 3.00 to 3.50, under the dark screen, and
    // gives way to O2 as the fade in begins.
    EXPECT_EQ(Timeline(4.0f), (std::vector<std::string>{"0.00 O1 on", "2.00 out", "3.00 O1 off", "3.00 O3 on",
                                                        "3.50 O3 off", "3.50 O2 on", "3.50 in"}));
}

TEST_F(TransitionsTest, AClickStartsNothingOnATimedMemberAndTimedMembersPlayNoSound) {
    FadeTransition* g = Member(FadeMember::G, "0000");
    Runtime::step();
    Press(g);
    // Long enough to cover the last switches at 11.50, so the log holds the member's whole own
    // timeline.
    RunFor(12.0f, 0.25f);
    EXPECT_EQ(SwitchRecorder::log, (std::vector<std::string>{"O1 on", "O2 on", "O3 on", "O4 on"}));
    EXPECT_EQ(AudioLog::count(), 0);
}

TEST_F(TransitionsTest, AnEmptySlotStopsTheRunWithTheNullReferenceError) {
    FadeTransition* a = Member(FadeMember::A, "110");
    // A switches O1, then O3, then O2. The empty O3 stops it after the first switch, so O2 is
    // never reached and the fade in never comes.
    a->Slots[2] = nullptr;  // O3
    Runtime::step();
    SwitchRecorder::log.clear();
    LogCapture log;
    Press(a);
    RunFor(2.0f, 0.25f);
    EXPECT_EQ(SwitchRecorder::log, std::vector<std::string>{"O1 off"});
    EXPECT_TRUE(log.contains(LogType::Exception, "Object reference not set"));
    EXPECT_EQ(FadeScreen::FadeDirection, 1);  // no fade in

    // Without its sound source the run stops before it darkens anything.
    Reset();
    FadeTransition* b = Member(FadeMember::B, "011");
    b->SoundSource = nullptr;
    Runtime::step();
    FadeScreen::FadeDirection = 0;
    // Drops the exception of the first half; otherwise the check below could pass on that old
    // entry.
    log.clear();
    Press(b);
    RunFor(2.0f, 0.25f);
    EXPECT_TRUE(log.contains(LogType::Exception, "Object reference not set"));
    // The sound comes before the darkening, so a missing source leaves the fader at 0 and the
    // screen visible, unlike the empty slot above, which leaves it dark.
    EXPECT_EQ(FadeScreen::FadeDirection, 0);
    EXPECT_EQ(States(b->Slots), "011");
}

TEST_F(TransitionsTest, SwitchingItsOwnObjectOffStillRunsTheRestOfTheSwitchesAndTheFadeIn) {
    FadeTransition* a = Member(FadeMember::A, "110");
    // Records the member's own object as well, so that its switching off appears in the log under
    // its name, "Transition".
    a->gameObject()->AddComponent<testing::SwitchRecorder>();
    a->gameObject()->SetActive(false);
    a->gameObject()->SetActive(true);
    a->Slots[1] = a->gameObject();  // O2, switched off last
    Runtime::step();
    SwitchRecorder::log.clear();
    Press(a);
    // No wait lies between the last switch and the fade in, so the run finishes its work although
    // its own object has just gone off.
    RunFor(1.0f, 0.25f);
    EXPECT_EQ(SwitchRecorder::log, (std::vector<std::string>{"O1 off", "O3 on", "Transition off"}));
    EXPECT_EQ(FadeScreen::FadeDirection, -1);
    EXPECT_FLOAT_EQ(FadeScreen::FadeSpeed, 0.5f);
}

TEST_F(TransitionsTest, DeactivatingTheMemberDuringItsWaitEndsTheRun) {
    FadeTransition* d = Member(FadeMember::D, "011011");
    Runtime::step();
    SwitchRecorder::log.clear();
    Press(d);
    RunFor(0.5f, 0.25f);
    // Switching the object off ends the waiting run for good, and switching it on again doesn't
    // resume it. The darkening already started is not undone, so the direction stays at 1.
    d->gameObject()->SetActive(false);
    d->gameObject()->SetActive(true);
    RunFor(2.0f, 0.25f);
    EXPECT_TRUE(SwitchRecorder::log.empty());
    EXPECT_EQ(FadeScreen::FadeDirection, 1);
}

TEST_F(TransitionsTest, WithTimeStoppedTheWaitNeverEndsAndTheScreenStaysDark) {
    FadeTransition* d = Member(FadeMember::D, "011011");
    Runtime::step();
    SwitchRecorder::log.clear();
    Press(d);
    RunFor(0.5f, 0.25f);
    // Half of the wait has passed when the clock stops. The wait counts scaled time, so the frames
    // that follow bring it no nearer to its end.
    Time::setTimeScale(0.0f);
    RunFor(10.0f, 0.25f);
    EXPECT_TRUE(SwitchRecorder::log.empty());
    EXPECT_EQ(FadeScreen::FadeDirection, 1);
}

TEST_F(TransitionsTest, TwoClicksWithinASecondRunTwice) {
    FadeTransition* b = Member(FadeMember::B, "011");
    Runtime::step();
    SwitchRecorder::log.clear();
    Press(b);
    RunFor(0.5f, 0.25f);
    Press(b);
    RunFor(0.5f, 0.25f);
    EXPECT_EQ(SwitchRecorder::log, (std::vector<std::string>{"O1 on", "O3 off", "O2 off"}));
    // The second run would find everything already in place and record nothing, as only real
    // changes are logged. With O1 put back by hand, its one visible effect is "O1 on".
    b->Slots[0]->SetActive(false);
    SwitchRecorder::log.clear();
    RunFor(0.5f, 0.25f);
    EXPECT_EQ(SwitchRecorder::log, std::vector<std::string>{"O1 on"});
    EXPECT_EQ(AudioLog::count(), 2);
}

TEST_F(TransitionsTest, TheCountedMemberActsByTheRemainingCount) {
    struct Case {
        int count;
        bool armed;
        const char* after;  // hide-on-use, first object, final object, after 1 s
        int plays;
        bool fadesOut;
    };
    // Counts 3 and 2 hide the used object and play the sound, and only 3 shows the first object.
    // Count 1 darkens without a sound and shows the final object after the wait. Any other count,
    // or an unarmed member, changes nothing.
    const Case cases[] = {
        {3, true, "010", 1, false}, {2, true, "000", 1, false},  {1, true, "001", 0, true},
        {0, true, "100", 0, false}, {-1, true, "100", 0, false}, {3, false, "100", 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + (c.armed ? " armed" : " not armed"));
        Reset();
        auto* t = GameObject::Create("Counted")->AddComponent<CountedFadeTransition>();
        t->HideOnUse = Recorded("Hide", true);
        t->FirstObject = Recorded("First", false);
        t->FinalObject = Recorded("Final", false);
        t->Clip = Click();
        t->SoundSource = SoundObject()->GetComponent<AudioSource>();
        t->Armed = c.armed;
        // Static and shared by all counted members. It is set to a wrong value to make the reset
        // visible, and the row's count is written only after the frame, or the start would replace
        // it with 3.
        CountedFadeTransition::RemainingCount = 0;
        Runtime::step();
        EXPECT_EQ(CountedFadeTransition::RemainingCount, 3);  // reset at its start
        CountedFadeTransition::RemainingCount = c.count;
        FadeScreen::FadeDirection = 0;
        UICamera::Notify(t->gameObject(), "OnClick");
        if (c.count == 1) {
            EXPECT_EQ(FadeScreen::FadeDirection, 1);
            EXPECT_FLOAT_EQ(FadeScreen::FadeSpeed, 0.5f);
            RunFor(0.75f, 0.25f);
            // At 0.75 s the final object must still be off; it may appear only once the full
            // second has passed.
            EXPECT_FALSE(t->FinalObject->activeSelf());
        }
        RunFor(1.0f, 0.25f);
        const std::string after = States({t->HideOnUse, t->FirstObject, t->FinalObject});
        EXPECT_EQ(after, c.after);
        ASSERT_EQ(AudioLog::count(), c.plays);
        if (c.plays) {
            EXPECT_EQ(AudioLog::entries()[0].kind, AudioPlayKind::PlayOneShot);
            // Half volume here, where the click of the FadeTransition members plays at 1.0.
            EXPECT_FLOAT_EQ(AudioLog::entries()[0].volumeScale, 0.5f);
        }
        // No fade in follows the last stage; the others do not touch the fader.
        EXPECT_EQ(FadeScreen::FadeDirection, c.fadesOut ? 1 : 0);
    }
}

TEST_F(TransitionsTest, TheFadeOutTriggerOnlyDarkens) {
    auto* trigger = GameObject::Create("Trigger")->AddComponent<FadeOutTrigger>();
    Runtime::step();
    // Both values differ from what the trigger writes, so the checks after the press can't pass on
    // leftovers. The five seconds afterwards show that no fade in was scheduled.
    FadeScreen::FadeDirection = -1;
    FadeScreen::FadeSpeed = 0.1f;
    Press(trigger);
    EXPECT_EQ(FadeScreen::FadeDirection, 1);
    EXPECT_FLOAT_EQ(FadeScreen::FadeSpeed, 0.5f);
    RunFor(5.0f, 0.25f);
    EXPECT_EQ(FadeScreen::FadeDirection, 1);
}

}  // namespace
}  // namespace game
