/*
 * Tests the sequencer itself: when queued commands start, what Stop and Close do with the rest,
 * how messages pass between sequencers, and when the finished handler is called. The small game
 * commands of the fixture act on TestCommands::target while they are being added, which changes
 * the queue in the middle of a walk over it. Time moves only through At, which sets the dialogue
 * clock and runs one frame. An ended command is collected in a later frame, so several tests run a
 * frame more than the times alone would ask for. The last tests cover the lookup tools and the
 * choice of camera.
 */
#include <gtest/gtest.h>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/conversation/CharacterInfo.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "dialogue/sequencer/SequencerTools.h"
#include "dialogue/sequencer/commands/SequencerCommandDelay.h"
#include "dialogue/sequencer/tests/SequencerFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/text/Culture.h"

namespace dialogue {
namespace {

using game::TestCommands;
using SequencerCore = testing::SequencerFixture;

// Answers the continue broadcast the way a conversation view does: stop, play the next line.
class ContinueAll : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<ContinueAll, engine::MonoBehaviour>& c) {
        c.method(SequencerTexts::ContinueAllMessage, &ContinueAll::OnContinueAll);
    }
    // Runs while the Continue command is still being started. Stop comes first so that the rest of
    // the old sequence is gone before the next line is queued.
    void OnContinueAll() {
        TestCommands::target->Stop();
        TestCommands::target->PlaySequence("Count()");
    }
};

TEST_F(SequencerCore, EmptyTextAndNoneFinishAFrameLater) {
    for (const char* text : {"", "None()"}) {
        SCOPED_TRACE(text);
        finished = 0;
        sequencer->PlaySequence(text);
        EXPECT_TRUE(sequencer->IsPlaying());
        EXPECT_EQ(finished, 0);  // never inside the play call
        // The finish waits for a frame even when there is nothing to play, so a caller can rely on
        // PlaySequence returning before its handler is called. The second frame below shows that
        // it is not called again.
        engine::Runtime::step();
        EXPECT_FALSE(sequencer->IsPlaying());
        EXPECT_EQ(finished, 1);
        engine::Runtime::step();
        EXPECT_EQ(finished, 1);
    }
}

TEST_F(SequencerCore, StartTimesAndThePausedClock) {
    // Commands due within 0.001 s start inside the play call, the limit included. The one at 0.002
    // stays queued until the clock reaches it.
    sequencer->PlaySequence("Count()@0; Count()@0.001; Count()@0.002");
    EXPECT_EQ(TestCommands::count, 2);
    EXPECT_EQ(sequencer->QueuedCommands().size(), 1u);
    At(0.002f);
    EXPECT_EQ(TestCommands::count, 3);

    DialogueTime::setIsPaused(true);
    // While the clock is paused even a command at time 0 goes to the queue, so the count stays at
    // 3.
    sequencer->PlaySequence("Count(); Count()@Message(Go); Count()@Message(Later)");
    EXPECT_EQ(TestCommands::count, 3);
    Sequencer::Message("Go");  // kept while paused
    At(1.0f);
    EXPECT_EQ(TestCommands::count, 3);
    DialogueTime::setIsPaused(false);
    At(1.0f);
    // Of the three queued commands the one for Later is still waiting, so 3 + 2 gives 5.
    EXPECT_EQ(TestCommands::count, 5) << "the time-0 one and the one the message came for";
    Sequencer::Message("Go");
    EXPECT_EQ(TestCommands::count, 5) << "started once";
    Sequencer::Message("Later");
    EXPECT_EQ(TestCommands::count, 6);
}

// A delay of NaN seconds would never come to its end, nor would its sequence.
TEST_F(SequencerCore, ADelayOfNaNSecondsEnds) {
    sequencer->PlaySequence("Delay(NaN)");
    // This frame lets the delay start and end, and the next one lets the sequencer collect it and
    // finish.
    At(0.1f);
    engine::Runtime::step();
    EXPECT_FALSE(sequencer->IsPlaying());
    EXPECT_EQ(finished, 1);
}

TEST_F(SequencerCore, StopStartsRequiredCommandsOnly) {
    sequencer->PlaySequence("required Count()@Message(Never); Count()@Message(Never); Count()@5");
    // Stop empties the queue: the required command is started although its message never came, and
    // the other two are dropped.
    sequencer->Stop();
    EXPECT_EQ(TestCommands::count, 1);
    EXPECT_TRUE(sequencer->QueuedCommands().empty());
    // The command just started has not been collected yet, so the sequence is over only in a later
    // frame.
    EXPECT_TRUE(sequencer->IsPlaying());
    Sequencer::Message("Never");
    At(6.0f);
    EXPECT_EQ(TestCommands::count, 1);
    EXPECT_EQ(finished, 1);
}

TEST_F(SequencerCore, OneSequencersEndMessageStartsAnothersCommand) {
    Sequencer* other = manager->CreateSequencer();
    // The waiting sequence has to be queued first, so that the message finds it. Messages go to
    // every sequencer, not just to the one that sends them.
    other->PlaySequence("Count()@Message(Done)");
    sequencer->PlaySequence("Delay(0.5)->Message(Done)");
    // The delay counts from its Start in this frame, so 0.5 s is up at 0.6 and not at 0.5.
    At(0.1f);
    EXPECT_EQ(TestCommands::count, 0);
    At(0.6f);  // the delay ends
    At(0.6f);  // its end message goes when it is collected
    EXPECT_EQ(TestCommands::count, 1);
}

TEST_F(SequencerCore, CommandClassesAreFoundByKeywordAndCached) {
    // The keyword is joined to the prefix SequencerCommand to get the class name. A second lookup
    // must give the same class again.
    const engine::reflection::ClassInfo* delay = Sequencer::FindCommandClass("Delay");
    ASSERT_NE(delay, nullptr);
    EXPECT_EQ(delay->name(), "SequencerCommandDelay");
    EXPECT_EQ(Sequencer::FindCommandClass("Delay"), delay);
    EXPECT_EQ(Sequencer::FindCommandClass("Count")->name(), "SequencerCommandCount");  // the game's own
    EXPECT_EQ(Sequencer::FindCommandClass("Camera"), nullptr);                         // not a command

    engine::LogCapture log;
    sequencer->PlaySequence("NoSuchThing()");
    sequencer->PlaySequence("NoSuchThing()");
    // The name is played twice and warned about twice: a failed lookup does not silence the next
    // one.
    EXPECT_EQ(log.count(engine::LogType::Warning), 2);

    // With the built-in commands switched off, SetActive only brings a warning that names it.
    sequencer->disableBuiltInCommands = true;
    log.clear();
    sequencer->PlaySequence("SetActive(Speaker, false)");
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "SetActive"));
    EXPECT_TRUE(speaker->gameObject()->activeSelf());
}

TEST_F(SequencerCore, QueueWalksDropNothingAndRunNothingTwice) {
    // A command that stops its sequencer as it starts: the required rest still starts, once.
    sequencer->PlaySequence("Halt(); required Count(); Count()");
    // Halt stops the sequencer while the first walk is still going on. Stop starts the required
    // Count and drops the plain one, and the interrupted walk must not start either of them again,
    // so the total stays 1.
    EXPECT_EQ(TestCommands::count, 1);
    At(1.0f);
    At(2.0f);
    EXPECT_EQ(TestCommands::count, 1);

    // One that queues another during the walk: the other due record still starts.
    TestCommands::count = 0;
    // At 5 both records are due. QueueMore adds a Count for half a second later while the queue is
    // being walked, so the count is 1 now and 2 at 5.5.
    sequencer->PlaySequence("QueueMore()@3; Count()@3");  // the clock stands at 2
    At(5.0f);
    EXPECT_EQ(TestCommands::count, 1);
    At(5.5f);
    EXPECT_EQ(TestCommands::count, 2);

    // A message whose command stops the sequencer: the others are out of the queue first.
    TestCommands::count = 0;
    // Both records leave the queue before either of them starts. Were the required Count still
    // queued when Halt calls Stop, it would be started a second time and the count would be 2.
    sequencer->PlaySequence("required Count()@Message(Go); Halt()@Message(Go)");
    Sequencer::Message("Go");
    EXPECT_EQ(TestCommands::count, 1);
    Sequencer::Message("Go");
    EXPECT_EQ(TestCommands::count, 1);
}

TEST_F(SequencerCore, ContinueAtTimeZeroPlaysTheNextLineOnce) {
    // The receiver sits on the manager's object, where the broadcast of Continue reaches it.
    manager->gameObject()->AddComponent<ContinueAll>();
    sequencer->PlaySequence("Continue(); Count()@0.5");
    EXPECT_EQ(TestCommands::count, 1);  // the next line's command, not the dropped rest
    // The dropped Count was due at 0.5. Had it survived the Stop, the count would now be 2.
    At(1.0f);
    EXPECT_EQ(TestCommands::count, 1);
}

TEST_F(SequencerCore, ACloseInsideAPlayCallInvokesTheHandlerNextFrame) {
    // Shut closes the sequencer before Count gets its turn, so Count is never started. The handler
    // is held back to the next frame, because the caller is still inside PlaySequence.
    sequencer->PlaySequence("Shut(); Count()");
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(TestCommands::count, 0);
    engine::Runtime::step();
    EXPECT_EQ(finished, 1);
    engine::Runtime::step();
    EXPECT_EQ(finished, 1);

    // Outside a play call Close invokes it at once, and only once.
    Sequencer* other = manager->CreateSequencer();
    int closed = 0;
    other->AddSequenceFinishedHandler(Sequencer::FinishedHandler::Lambda([&] { ++closed; }));
    other->Close();
    other->Close();
    EXPECT_EQ(closed, 1);
}

TEST_F(SequencerCore, DestroyWhenDoneInvokesTheHandlerOnceAndInformsTheParticipants) {
    // Writes down the start and end messages in the order they arrive. The reflection needs the
    // methods registered under the message names for them to be found.
    struct Participant : engine::MonoBehaviour {
        static void Describe(engine::reflection::ClassBuilder<Participant, engine::MonoBehaviour>& c) {
            c.method(SequencerTexts::SequenceStartMessage, &Participant::OnSequenceStart);
            c.method(SequencerTexts::SequenceEndMessage, &Participant::OnSequenceEnd);
        }
        void OnSequenceStart(engine::Transform* who) { events.push_back("start:" + who->gameObject()->name()); }
        void OnSequenceEnd(engine::Transform*) { events.push_back("end"); }
        std::vector<std::string> events;
    };
    // The component is on the listener, yet the recorded start names the speaker: the message
    // carries the speaker whoever receives it.
    auto* heard = listener->gameObject()->AddComponent<Participant>();
    sequencer->PlaySequenceInform("Delay(0.5)", true, true);
    At(0.0f);  // the delay starts counting in its Start
    At(1.0f);  // it ends
    At(1.0f);  // the sequencer collects it and finishes
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(heard->events, (std::vector<std::string>{"start:Speaker", "end"}));
    // Time runs on past the sequencer's destruction to show that this does not call the handler
    // again. The counter belongs to the fixture, so it can still be read.
    engine::Runtime::runFor(2.0f);
    EXPECT_EQ(finished, 1);
}

TEST_F(SequencerCore, ToolsReadParametersInvariantlyInEveryCulture) {
    // The -1 passed below is the default, which marks a refused value. 2,5 is refused even where
    // the culture writes a decimal comma, and so is NaN. As an integer 2.5 is refused rather than
    // cut to 2, and as a truth value 1 is not true. An index past the end or a null list gives the
    // default too.
    const std::vector<std::string> p{"2.5", "2,5", "", "abc", "TRUE", "1", "7", "NaN"};
    for (const char* culture : {"", "de-DE", "fr-FR"}) {
        SCOPED_TRACE(culture);
        engine::CultureInfo::SetCurrentCulture(engine::CultureInfo::GetCultureInfo(culture));
        EXPECT_EQ(SequencerTools::GetParameterAsFloat(&p, 0, -1), 2.5f);
        EXPECT_EQ(SequencerTools::GetParameterAsFloat(&p, 1, -1), -1.0f);
        EXPECT_EQ(SequencerTools::GetParameterAsFloat(&p, 2, -1), -1.0f);
        EXPECT_EQ(SequencerTools::GetParameterAsFloat(&p, 3, -1), -1.0f);
        EXPECT_EQ(SequencerTools::GetParameterAsFloat(&p, 99, -1), -1.0f);
        EXPECT_EQ(SequencerTools::GetParameterAsFloat(&p, 7, -1), -1.0f);
        EXPECT_EQ(SequencerTools::GetParameterAsInt(&p, 0, -1), -1);
        EXPECT_EQ(SequencerTools::GetParameterAsInt(&p, 6, -1), 7);
        EXPECT_TRUE(SequencerTools::GetParameterAsBool(&p, 4, false));
        EXPECT_FALSE(SequencerTools::GetParameterAsBool(&p, 5, false));
        EXPECT_EQ(SequencerTools::GetParameter(nullptr, 0, "d"), "d");
    }
}

TEST_F(SequencerCore, SubjectsAndAudioSources) {
    EXPECT_EQ(SequencerTools::GetSubject("LISTENER", speaker, listener), listener);
    // An empty name means the speaker, unless a fourth argument gives another default.
    EXPECT_EQ(SequencerTools::GetSubject("", speaker, listener), speaker);
    EXPECT_EQ(SequencerTools::GetSubject("", speaker, listener, listener), listener);
    engine::GameObject* hidden = engine::GameObject::Create("Hidden");
    // The inactive object is still found by name. Passing true to FindSpecifier leaves inactive
    // objects out.
    hidden->SetActive(false);
    EXPECT_EQ(SequencerTools::GetSubject("Hidden", speaker, listener), hidden->transform());
    EXPECT_EQ(SequencerTools::FindSpecifier("Hidden", true), nullptr);
    engine::LogCapture quiet;
    CharacterInfo::RegisterActorTransform("Hidden", speaker);  // a registered actor wins
    EXPECT_EQ(SequencerTools::FindSpecifier("Hidden"), speaker->gameObject());
    EXPECT_EQ(SequencerTools::GetDefaultCameraAngle(speaker), SequencerTexts::StandardAngle);

    // The listener has no audio source yet, so the first call adds one and the second must return
    // the same one. Without a subject the source is on the manager's object.
    engine::AudioSource* source = SequencerTools::GetAudioSource(listener);
    EXPECT_EQ(SequencerTools::GetAudioSource(listener), source);
    EXPECT_EQ(listener->gameObject()->GetComponents<engine::AudioSource>().size(), 1u);
    EXPECT_EQ(SequencerTools::GetAudioSource(nullptr)->gameObject(), manager->gameObject());
    EXPECT_FALSE(SequencerTools::IsAudioMuted());
    // Muting is read from this Lua variable, and as long as it is not set audio counts as not
    // muted.
    Lua::Run("Variable['AudioMuted'] = true");
    EXPECT_TRUE(SequencerTools::IsAudioMuted());
}

TEST_F(SequencerCore, WithoutCameraCommandsTheCameraStaysAsItWas) {
    // The position is moved off the origin so that any resetting of the camera on Close would
    // show.
    mainCamera->transform()->setPosition(engine::Vector3(1, 2, 3));
    sequencer->PlaySequence("Delay(0.1)");
    At(1.0f);
    sequencer->Close();
    engine::Runtime::runFor(3.0f);
    EXPECT_TRUE(mainCamera->gameObject()->activeSelf());
    EXPECT_EQ(mainCamera->transform()->position(), engine::Vector3(1, 2, 3));
    EXPECT_EQ(engine::Camera::main(), mainCamera);
}

TEST_F(SequencerCore, WithNoCameraAnywhereAFallbackIsMade) {
    // Destroyed immediately, because the camera must be gone before the next sequencer looks for
    // one. The fixture's own sequencer was made while it still existed and cannot serve here.
    engine::Object::DestroyImmediate(mainCamera->gameObject());
    engine::LogCapture log;
    Sequencer* lonely = manager->CreateSequencer();
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "no camera"));
    ASSERT_NE(lonely->SequencerCamera(), nullptr);
    EXPECT_EQ(lonely->SequencerCamera()->gameObject()->name(), SequencerTexts::FallbackCameraName);
    EXPECT_EQ(engine::Camera::main(), lonely->SequencerCamera());
}

}  // namespace
}  // namespace dialogue
