/*
 * Plays fade transitions from tables: the member picks a plan, and one coroutine goes through its
 * steps in order, pausing at the waits. Start and OnClick are the two ways in, and the plan's flag
 * lets just one of them begin a run. The counted transition has its cases written out in code and
 * chooses by a count its instances share. A fade step just sets the fader's static direction and
 * speed and moves on, so a wait must follow wherever a switch needs the screen darkened first.
 */
#include "shell/flow/FadeTransition.h"

#include <array>

#include "engine/core/Object.h"
#include "engine/coroutines/Waits.h"
#include "shell/flow/ClickSound.h"
#include "shell/flow/FadeScreen.h"

namespace game {

using namespace engine;

namespace {

using K = FadeStep::Kind;

constexpr FadeStep click{K::PlayClick};
// The fader adds 0.5 times the frame's time at each GUI call, so the darkness reached in a
// one-second wait depends on the calls per frame: from clear, one call gives about 0.5 and two
// give full cover.
constexpr FadeStep out{K::FadeOut};
constexpr FadeStep in{K::FadeIn};
constexpr FadeStep wait(float seconds) { return {K::Wait, 0, seconds}; }
constexpr FadeStep on(int slot) { return {K::On, slot}; }
constexpr FadeStep off(int slot) { return {K::Off, slot}; }

// The sound members: click, fade out, the darkening wait, their switches, fade in.
constexpr std::array<FadeStep, 7> stepsA{click, out, wait(1.0f), off(1), on(3), off(2), in};
constexpr std::array<FadeStep, 7> stepsB{click, out, wait(1.0f), on(1), off(3), off(2), in};
constexpr std::array<FadeStep, 7> stepsC{click, out, wait(1.0f), off(1), off(3), on(2), in};
// D, E and F each leave two objects on, one from slots 4 to 6 and one from slots 1 to 3: 4 with 1,
// 5 with 2, 6 with 2.
constexpr std::array<FadeStep, 10> stepsD{click, out, wait(1.0f), on(4), off(5), off(6), on(1), off(3), off(2), in};
constexpr std::array<FadeStep, 10> stepsE{click, out, wait(1.0f), off(4), on(5), off(6), off(1), off(3), on(2), in};
constexpr std::array<FadeStep, 10> stepsF{click, out, wait(1.0f), off(4), off(5), on(6), off(1), off(3), on(2), in};
// The timed members.
constexpr std::array<FadeStep, 14> stepsG{wait(4.0f), out,   wait(1.0f), on(1), wait(0.5f), in,    wait(3.0f),
                                          out,        wait(1.0f), on(2), in,    wait(2.0f), on(3), on(4)};
constexpr std::array<FadeStep, 10> stepsH{on(1), wait(2.0f), out, wait(1.0f), off(1), on(3), wait(0.5f), off(3), on(2), in};

// Rows must stay in the order of FadeMember, since PlanOf uses the enum's value as the index: D is
// 3 and gets the fourth row. The spans point into the tables above, which live as long as the
// program.
const std::array<FadeMemberPlan, 8> plans{{
    {3, false, stepsA},
    {3, false, stepsB},
    {3, false, stepsC},
    {6, false, stepsD},
    {6, false, stepsE},
    {6, false, stepsF},
    {4, true, stepsG},
    {3, true, stepsH},
}};

}  // namespace

const FadeMemberPlan& FadeTransition::PlanOf(FadeMember member) { return plans.at(static_cast<std::size_t>(member)); }

void FadeTransition::Describe(reflection::ClassBuilder<FadeTransition, MonoBehaviour>& c) {
    c.field("Member", &FadeTransition::Member);
    c.field("Slots", &FadeTransition::Slots);
    c.field("Clip", &FadeTransition::Clip);
    c.field("SoundSource", &FadeTransition::SoundSource);
    c.method("RunTransition", &FadeTransition::RunTransition);
    c.method("OnClick", &FadeTransition::OnClick);
}

// Slot 1 is index 0. A number of 0 wraps to a huge index and fails the bounds test like one past
// the end; both give an empty reference, so a missing slot and an unset one end in the same
// null-reference error.
GameObject& FadeTransition::slot(int number) const {
    const auto index = static_cast<std::size_t>(number - 1);
    const Ref<GameObject> object = index < Slots.size() ? Slots[index] : Ref<GameObject>();
    return *object;
}

IEnumerator FadeTransition::RunTransition() {
    // A copy of the plan's view: the member may be changed while a run waits.
    const std::span<const FadeStep> steps = PlanOf(Member).steps;
    // Steps between two waits run in one go, so a group of switches shows no half-changed scene.
    // Slots, Clip and SoundSource are read at their step, so a change made during a wait takes
    // effect.
    for (const FadeStep& step : steps) {
        switch (step.kind) {
        case K::PlayClick: PlayClickOnce(SoundSource->gameObject(), Clip.get(), kClickVolume); break;
        case K::FadeOut: FadeScreen::FadeOutNow(); break;
        case K::FadeIn: FadeScreen::FadeInNow(); break;
        case K::Wait: co_await WaitForSeconds(step.seconds); break;
        case K::On: slot(step.slot).SetActive(true); break;
        case K::Off: slot(step.slot).SetActive(false); break;
        }
    }
}

void FadeTransition::Start() {
    if (PlanOf(Member).runsAtStart) StartCoroutine(RunTransition());
}

void FadeTransition::OnClick() {
    if (!PlanOf(Member).runsAtStart) StartCoroutine(RunTransition());
}

// ---------------------------------------------------------------------------------------------

void CountedFadeTransition::Describe(reflection::ClassBuilder<CountedFadeTransition, MonoBehaviour>& c) {
    c.staticField("RemainingCount", &CountedFadeTransition::RemainingCount);
    c.field("HideOnUse", &CountedFadeTransition::HideOnUse);
    c.field("Armed", &CountedFadeTransition::Armed);
    c.field("SoundSource", &CountedFadeTransition::SoundSource);
    c.field("Clip", &CountedFadeTransition::Clip);
    c.field("FinalObject", &CountedFadeTransition::FinalObject);
    c.field("FirstObject", &CountedFadeTransition::FirstObject);
    c.method("ResetCount", &CountedFadeTransition::ResetCount);
    c.method("RunTransition", &CountedFadeTransition::RunTransition);
    c.method("OnClick", &CountedFadeTransition::OnClick);
}

void CountedFadeTransition::ResetCount() { RemainingCount = kInitialCount; }

// The count is static, so the start of one such component puts it back to 3 for the others as
// well.
void CountedFadeTransition::Start() { ResetCount(); }

void CountedFadeTransition::OnClick() { StartCoroutine(RunTransition()); }

void CountedFadeTransition::playClick() { PlayClickOnce(SoundSource->gameObject(), Clip.get(), kVolume); }

IEnumerator CountedFadeTransition::RunTransition() {
    if (!Armed) co_return;
    // The count is read here but not lowered; values outside 1 to 3 do nothing. The objects switch
    // before the sound plays, so a missing sound source still leaves them switched.
    if (RemainingCount == 3) {
        HideOnUse->SetActive(false);
        FirstObject->SetActive(true);
        playClick();
    } else if (RemainingCount == 2) {
        HideOnUse->SetActive(false);
        playClick();
    } else if (RemainingCount == 1) {
        HideOnUse->SetActive(false);
        FadeScreen::FadeOutNow();
        // The tables above spell out their own 1.0f, so changing this constant affects this wait
        // and not members A to H.
        co_await WaitForSeconds(FadeTransition::kDarkeningWait);
        FinalObject->SetActive(true);
    }
}

// ---------------------------------------------------------------------------------------------

void FadeOutTrigger::Describe(reflection::ClassBuilder<FadeOutTrigger, MonoBehaviour>& c) {
    c.method("RunTransition", &FadeOutTrigger::RunTransition);
    c.method("OnClick", &FadeOutTrigger::OnClick);
}

void FadeOutTrigger::RunTransition() { FadeScreen::FadeOutNow(); }

void FadeOutTrigger::OnClick() { RunTransition(); }

}  // namespace game
