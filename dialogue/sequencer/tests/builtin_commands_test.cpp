/*
 * Plays short sequence texts and checks what they leave behind: camera position, active flags, Lua
 * variables, settings, or a component on the sequencer. The recurring question is whether a
 * command did its work inside the play call or handed it to a command component that needs frames.
 * The manager, camera, speaker and listener come from the fixture, which builds them for each
 * test, so state carries over only between the play calls of one test. A LogCapture has to be in
 * place before the call whose warnings it counts.
 */
#include <gtest/gtest.h>

#include "dialogue/core/DialogueTexts.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/tests/TestDialogueUI.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "dialogue/sequencer/commands/SequencerCommandMoveCamera.h"
#include "dialogue/sequencer/commands/SequencerCommandPlayClips.h"
#include "dialogue/sequencer/tests/SequencerFixture.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"

namespace dialogue {
namespace {

using BuiltIns = testing::SequencerFixture;

// The child is parented without keeping its world position and then given the offset as its local
// position, so the offset counts from the parent. Callers get the parent, because UseCamera takes
// the object holding the angles and sequences pick a child by name.
engine::GameObject* Angles(const char* child, engine::Vector3 offset) {
    engine::GameObject* angles = engine::GameObject::Create("Angles");
    engine::GameObject* angle = engine::GameObject::Create(child);
    angle->transform()->SetParent(angles->transform(), false);
    angle->transform()->setLocalPosition(offset);
    return angles;
}

TEST_F(BuiltIns, MoveCameraCutsBelowAMillisecondAndLeavesLongerMovesToTheComponent) {
    Sequencer* s = manager->CreateSequencer();
    s->UseCamera(nullptr, Angles("Wide", engine::Vector3(0, 2, -5)));
    s->SetParticipants(speaker, listener);
    speaker->setPosition(engine::Vector3(10, 0, 0));
    // Half a millisecond is cut inside the play call: no command stays active, and the camera
    // already stands at the speaker (10, 0, 0) plus the offset (0, 2, -5), which is (10, 2, -5).
    s->PlaySequence("MoveCamera(Wide, speaker, 0.0005)");
    EXPECT_TRUE(s->HasCameraControl());
    EXPECT_TRUE(s->ActiveCommands().empty());
    EXPECT_EQ(mainCamera->transform()->position(), engine::Vector3(10, 2, -5));

    // Exactly 0.001 s is no longer below the limit, so a command component takes the move and a
    // frame must run before the position is checked. The listener stands at the origin, so the
    // goal equals the offset.
    s->PlaySequence("MoveCamera(Wide, listener, 0.001)");
    ASSERT_EQ(s->ActiveCommands().size(), 1u);
    EXPECT_NE(dynamic_cast<SequencerCommandMoveCamera*>(s->ActiveCommands()[0].get()), nullptr);
    engine::Runtime::step();  // an instant move through the component
    EXPECT_EQ(mainCamera->transform()->position(), engine::Vector3(0, 2, -5));

    // An angle that is no child but a scene object places the camera on it exactly.
    engine::GameObject* spot = engine::GameObject::Create("Spot");
    // The speaker at (10, 0, 0) is named as the subject below but adds nothing: the camera lands
    // on (7, 7, 7) itself.
    spot->transform()->setPosition(engine::Vector3(7, 7, 7));
    s->PlaySequence("MoveCamera(Spot, speaker)");
    EXPECT_EQ(mainCamera->transform()->position(), engine::Vector3(7, 7, 7));

    engine::LogCapture log;
    s->PlaySequence("MoveCamera(Nowhere)");
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
    // The camera goes back to the origin, where it stood before the first of these moves.
    s->PlaySequence("MoveCamera(home)");
    EXPECT_EQ(mainCamera->transform()->position(), engine::Vector3(0, 0, 0));
}

TEST_F(BuiltIns, SetActiveTogglesObjectsButNotParticipants) {
    engine::GameObject* door = engine::GameObject::Create("Door");
    // The truth word is matched without regard to case, as is the word flip further down.
    sequencer->PlaySequence("SetActive(Door, FALSE)");
    EXPECT_FALSE(door->activeSelf());
    sequencer->PlaySequence("SetActive(Door, Flip)");
    EXPECT_TRUE(door->activeSelf());
    // The first command hides the door and the second leaves it active again, so the word no does
    // not count as false.
    sequencer->PlaySequence("SetActive(Door, false); SetActive(Door, no)");
    EXPECT_TRUE(door->activeSelf());
    engine::LogCapture log;
    sequencer->PlaySequence("SetActive(Listener, false)");
    EXPECT_TRUE(listener->gameObject()->activeSelf());
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "participant"));
}

// Home is the mode from before the first change, however many changes came after it.
TEST_F(BuiltIns, SetContinueModeRestoresTheModeFromBeforeTheFirstChange) {
    // A reference to the live setting: the loop writes the starting mode through it and reads back
    // what the commands made of it.
    int& mode = manager->displaySettings->subtitleSettings->continueButton;
    const struct {
        const char* sequence;
        int before, after;
    } cases[] = {
        {"SetContinueMode(true); SetContinueMode(TRUE); SetContinueMode(home)", 0, 0},
        {"SetContinueMode(false); SetContinueMode(true); SetContinueMode(Home)", 2, 2},
        {"SetContinueMode(true); SetContinueMode(home); SetContinueMode(home)", 0, 0},
        {"SetContinueMode(home)", 2, 2},  // nothing saved: nothing changes
        {"SetContinueMode(false); SetContinueMode(home); SetContinueMode(true); SetContinueMode(home)", 3, 3},
        {"SetContinueMode(false)", 3, 0},
        {"SetContinueMode(home)", 1, 3},  // the mode saved by the last case
    };
    // The order of the cases matters. The saved mode belongs to the sequencer, not to one play
    // call, and home uses it up. The fourth case therefore finds nothing saved, while the sixth
    // saves 3 and never goes home, so the seventh starts at 1 and ends at 3. A case put between
    // those two could change the result.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sequence);
        mode = c.before;
        sequencer->PlaySequence(c.sequence);
        EXPECT_EQ(mode, c.after);
    }
    engine::LogCapture log;
    // An unknown word is reported and leaves the mode at the 3 from the last case.
    sequencer->PlaySequence("SetContinueMode(maybe)");
    EXPECT_EQ(mode, 3);
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
}

TEST_F(BuiltIns, SetVariableStoresTruthValuesNumbersAndTexts) {
    // The type follows from the whole text: 3 is a number, but 3x is only partly one and stays a
    // string.
    sequencer->PlaySequence("SetVariable(Count, 3); SetVariable(Flag, True); SetVariable(Name, 3x); SetVariable(Half, 2.5)");
    EXPECT_TRUE(DialogueLua::GetVariable("Count").IsNumber());
    EXPECT_EQ(DialogueLua::GetVariable("Count").AsInt(), 3);
    EXPECT_TRUE(DialogueLua::GetVariable("Flag").IsBool());
    EXPECT_TRUE(DialogueLua::GetVariable("Name").IsString());
    EXPECT_EQ(DialogueLua::GetVariable("Half").AsFloat(), 2.5f);
}

TEST_F(BuiltIns, ShowAlertShowsAndClearsTheAlertVariable) {
    auto* ui = engine::GameObject::Create("UI")->AddComponent<dialogue::testing::TestDialogueUI>();
    manager->setDialogueUI(ui);
    engine::Runtime::step();
    // An alert of blanks counts as no alert, so the UI gets no message and the variable keeps its
    // three spaces.
    Lua::Run("Variable['Alert'] = '   '");
    sequencer->PlaySequence("ShowAlert()");
    EXPECT_EQ(ui->alert.message, "");
    EXPECT_EQ(Lua::Run("return Variable['Alert']").AsString(), "   ");  // left untouched

    Lua::Run("Variable['Alert'] = 'Door open'");
    // A real text is shown and the variable then emptied, so the same alert does not come up
    // again. The 5 reaches the UI as doneTime.
    sequencer->PlaySequence("ShowAlert(5)");
    EXPECT_EQ(ui->alert.message, "Door open");
    EXPECT_EQ(ui->alert.doneTime, 5.0f);
    EXPECT_EQ(Lua::Run("return Variable['Alert']").AsString(), "");
}

TEST_F(BuiltIns, PlayClipsEndsAfterTheClipsLength) {
    auto* animation = speaker->gameObject()->AddComponent<engine::Animation>();
    animation->AddClip(engine::AnimationClip::Create("wave", 1.5f), "wave");
    game::TestCommands::count = 0;
    // Count waits for the end message of PlayClips. With a single clip no component is added, yet
    // the message still comes after the clip's 1.5 s: not by 1.0, but by 1.6.
    sequencer->PlaySequence("Count()@Message(Waved); PlayClips(wave)->Message(Waved)");
    EXPECT_TRUE(sequencer->ActiveCommands().empty());
    At(1.0f);
    EXPECT_EQ(game::TestCommands::count, 0);
    At(1.6f);
    EXPECT_EQ(game::TestCommands::count, 1);
    // Three parameters go to the command component.
    sequencer->PlaySequence("PlayClips(wave, speaker, wave)");
    ASSERT_FALSE(sequencer->ActiveCommands().empty());
    EXPECT_NE(dynamic_cast<SequencerCommandPlayClips*>(sequencer->ActiveCommands().back().get()), nullptr);
}

TEST_F(BuiltIns, TurnToFaceWithoutParametersTurnsBothParticipants) {
    speaker->setPosition(engine::Vector3(0, 0, 0));
    listener->setPosition(engine::Vector3(0, 5, 10));
    // The parser gives no parameter for the first text and one empty parameter for the second, and
    // both have to mean the default.
    for (const char* text : {"TurnToFace()", "TurnToFace( )"}) {
        // Both rotations are reset so that the second text cannot pass on what the first one did.
        speaker->setRotation(engine::Quaternion::identity);
        listener->setRotation(engine::Quaternion::identity);
        sequencer->PlaySequence(text);
        // The listener stands 5 higher, but height is left out of the turn: (0, 5, 10) becomes the
        // direction (0, 0, 1).
        EXPECT_LT(engine::Vector3::Distance(speaker->forward(), engine::Vector3(0, 0, 1)), 1e-4f);  // upright
        EXPECT_LT(engine::Vector3::Distance(listener->forward(), engine::Vector3(0, 0, -1)), 1e-4f);
    }
}

TEST_F(BuiltIns, SendMessageReachesTheSubjectWithItsTextArgument) {
    struct Receiver : engine::MonoBehaviour {
        static void Describe(engine::reflection::ClassBuilder<Receiver, engine::MonoBehaviour>& c) {
            // The message finds the method by this registered text, so it must match the first
            // parameter of SendMessage below.
            c.method("Hear", &Receiver::Hear);
        }
        void Hear(std::string text) { heard.push_back(text); }
        std::vector<std::string> heard;
    };
    auto* receiver = listener->gameObject()->AddComponent<Receiver>();
    sequencer->PlaySequence("SendMessage(Hear, hello, listener)");
    EXPECT_EQ(receiver->heard, std::vector<std::string>{"hello"});
}

}  // namespace
}  // namespace dialogue
