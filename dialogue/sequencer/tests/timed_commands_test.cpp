/*
 * Runs the commands that last: camera moves, turns, animation, audio, downloads, waits, fades,
 * quick time events and text input. The usual pattern is to play a text, run a frame so that the
 * command's Start notes the current clock, then set the clock to just before and at the expected
 * end. Stopping early is tested as well: the command is destroyed within the following frames, and
 * moves, turns and blends then jump to their goal, so those tests run on for 0.2 s before they
 * look. Tests that play several sequences go on from the clock the last one left.
 */
#include <gtest/gtest.h>

#include "dialogue/core/database/Template.h"
#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/lua/Lua.h"
#include "dialogue/core/tests/TestDialogueUI.h"
#include "dialogue/core/ui/ITextFieldUI.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "dialogue/sequencer/commands/SequencerCommandDelay.h"
#include "dialogue/sequencer/commands/SequencerCommandPlayAudioClips.h"
#include "dialogue/sequencer/tests/SequencerFixture.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/RuntimeAnimatorController.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/networking/DownloadRequest.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace dialogue {
namespace {

using engine::Vector3;
using TimedCommands = testing::SequencerFixture;

// A clip resource of that length, loaded by name.
void RegisterClip(const std::string& name, float seconds) {
    // The clip is made by the lambda when the resource is loaded, so the name and length are
    // captured by copy. The length is given in samples: 2 s at 44100 a second makes 88200.
    engine::Resources::RegisterAsset(name, [name, seconds] {
        return std::make_unique<engine::AudioClip>(name, static_cast<int>(seconds * 44100), 1, 44100, false);
    });
}

bool Near(Vector3 a, Vector3 b) { return Vector3::Distance(a, b) < 1e-3f; }

// The command component of the sequence's first command, after its Start.
template <class T>
engine::Ref<T> Started(Sequencer* s) {
    // The frame lets Start run at the present clock, so durations count from here. The result is
    // null if no command is active or the first one is of another type. It is a Ref, which turns
    // false once the component is destroyed, so it can be asked about afterwards.
    engine::Runtime::step();
    return s->ActiveCommands().empty() ? nullptr : dynamic_cast<T*>(s->ActiveCommands().front().get());
}

TEST_F(TimedCommands, MoveCameraGlidesAndAStopCompletesTheMove) {
    engine::GameObject* angles = engine::GameObject::Create("Angles");
    engine::GameObject* standard = engine::GameObject::Create(std::string(SequencerTexts::StandardAngle));
    standard->transform()->SetParent(angles->transform(), false);
    standard->transform()->setLocalPosition(Vector3(0, 0, -4));
    sequencer->UseCamera(nullptr, angles);
    speaker->setPosition(Vector3(2, 0, 0));

    // The goal is the speaker (2, 0, 0) plus the angle's offset (0, 0, -4). The camera starts at
    // the origin, so after 0.03 of 0.06 s it is at (1, 0, -2).
    sequencer->PlaySequence("MoveCamera(, speaker, 0.06)");  // empty angle: Standard
    At(0.0f);
    At(0.03f);
    EXPECT_TRUE(Near(mainCamera->transform()->position(), Vector3(1, 0, -2)));  // half-way
    At(0.06f);
    EXPECT_TRUE(Near(mainCamera->transform()->position(), Vector3(2, 0, -4)));

    mainCamera->transform()->setPosition(Vector3(0, 0, 0));
    sequencer->PlaySequence("MoveCamera(Standard, listener, 2)");
    // The listener moves after the play call but before the command's Start, and the goal still
    // follows it: (-6, 0, 0) plus the offset gives (-6, 0, -4).
    listener->setPosition(Vector3(-6, 0, 0));
    At(1.0f);
    At(2.0f);
    // Stopped one second into a move of two. The camera reaches its goal when the command is
    // destroyed, which takes a few frames more.
    sequencer->Stop();
    engine::Runtime::runFor(0.2f);
    EXPECT_TRUE(Near(mainCamera->transform()->position(), Vector3(-6, 0, -4)));
}

TEST_F(TimedCommands, TrackCameraFollowsAWalkingSubject) {
    engine::GameObject* angles = engine::GameObject::Create("Angles");
    // This angle has no offset, so the camera's goal is the subject's own position.
    engine::GameObject::Create("Close")->transform()->SetParent(angles->transform(), false);
    sequencer->UseCamera(nullptr, angles);
    sequencer->PlaySequence("TrackCamera(Close, speaker, 1)");
    At(0.0f);
    speaker->setPosition(Vector3(0, 0, 5));
    At(0.5f);
    // The subject moves again during the track. A goal fixed at the start or at 0.5 would leave
    // the camera short of 8 at the end.
    speaker->setPosition(Vector3(0, 0, 8));
    At(1.0f);
    EXPECT_TRUE(Near(mainCamera->transform()->position(), Vector3(0, 0, 8)));
}

TEST_F(TimedCommands, Zoom2DKeepsDepthAndGoesHome) {
    mainCamera->transform()->setPosition(Vector3(0, 0, -10));
    mainCamera->setOrthographicSize(5);
    // The depth of 99 must not reach the camera: only x and y are taken over, and z stays at -10.
    speaker->setPosition(Vector3(3, 4, 99));
    sequencer->PlaySequence("Zoom2D(speaker, 2)");
    At(0.0f);
    EXPECT_EQ(mainCamera->transform()->position(), Vector3(3, 4, -10));
    EXPECT_EQ(mainCamera->orthographicSize(), 2.0f);
    // Home brings back both the position and the orthographic size from before the zoom.
    sequencer->PlaySequence("Zoom2D(home)");
    At(0.0f);
    EXPECT_EQ(mainCamera->transform()->position(), Vector3(0, 0, -10));
    EXPECT_EQ(mainCamera->orthographicSize(), 5.0f);
}

TEST_F(TimedCommands, UseSceneCameraNeedsACamera) {
    engine::LogCapture log;
    // The listener exists but has no camera on it, so the command warns and the sequencer keeps
    // the camera it had.
    sequencer->PlaySequence("UseSceneCamera(Listener)");
    At(0.0f);
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
    EXPECT_EQ(sequencer->SequencerCamera(), mainCamera);

    engine::GameObject::Create("Other Camera")->AddComponent<engine::Camera>();
    sequencer->PlaySequence("UseSceneCamera(Other Camera)");
    At(0.0f);
    ASSERT_NE(sequencer->SequencerCamera(), nullptr);
    EXPECT_NE(sequencer->SequencerCamera(), mainCamera);
    EXPECT_TRUE(sequencer->SequencerCamera()->gameObject()->name().starts_with("Other Camera"));
    EXPECT_TRUE(sequencer->SequencerCamera()->gameObject()->activeSelf());
}

TEST_F(TimedCommands, TurningStaysUprightUnlessFull) {
    // The target is as high as it is far, so a full turn points along (0, 1, 1) with y near 0.71.
    // An upright turn leaves the height out and gives (0, 0, 1).
    listener->setPosition(Vector3(0, 10, 10));
    sequencer->PlaySequence("TurnToFace(listener, speaker, 2)");
    At(0.0f);
    At(1.0f);
    sequencer->Stop();  // the destroy step finishes the turn
    engine::Runtime::runFor(0.2f);
    EXPECT_TRUE(Near(speaker->forward(), Vector3(0, 0, 1)));
    sequencer->PlaySequence("TurnToFace(listener, speaker, 0, full)");
    At(1.0f);
    engine::Runtime::step();
    EXPECT_GT(speaker->forward().y, 0.5f);  // tilted up

    // The target comes first and the object to move second. Stopped half-way through its second,
    // the speaker is still put exactly on the listener.
    sequencer->PlaySequence("MoveToTarget(listener, speaker, 1)");
    At(1.0f);
    At(1.5f);
    sequencer->Stop();
    engine::Runtime::runFor(0.2f);
    EXPECT_TRUE(Near(speaker->position(), listener->position()));
}

TEST_F(TimedCommands, PlayClipsTakesTheNextClipBeforeTheLastEnds) {
    auto* animation = speaker->gameObject()->AddComponent<engine::Animation>();
    animation->AddClip(engine::AnimationClip::Create("a", 1.0f), "a");
    animation->AddClip(engine::AnimationClip::Create("b", 1.0f), "b");
    // Both clips last one second, and the next clip is due 0.3 s before the last one ends. The
    // command is over at 0.7, without waiting for b to play out.
    sequencer->PlaySequence("PlayClips(a, speaker, b)");
    auto command = Started<SequencerCommand>(sequencer);
    ASSERT_NE(command, nullptr);
    At(0.6f);
    EXPECT_TRUE(command->IsPlaying);
    At(0.7f);  // max(0.1, 1 - 0.3)
    EXPECT_FALSE(command->IsPlaying);

    engine::LogCapture log;
    sequencer->PlaySequence("PlayClips(, speaker, b)");  // warns, then goes on with b
    engine::Runtime::step();
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
}

TEST_F(TimedCommands, AnimatorStatesAndBlends) {
    engine::RuntimeAnimatorController* controller = engine::RuntimeAnimatorController::Create("Body");
    controller->baseLayer().AddState("Wave", 2.0f);
    // The added layer gets index 1, after the base layer at 0, and the weight commands below rely
    // on that.
    controller->AddLayer("Upper");
    controller->AddParameter("Speed", engine::AnimatorControllerParameterType::Float);
    auto* animator = speaker->gameObject()->AddComponent<engine::Animator>();
    animator->setRuntimeAnimatorController(controller);

    sequencer->PlaySequence("PlayAnimatorState(Wave, speaker)");
    // Wave lasts 2 s and starts at clock 0, so the command still runs at 1.5 and is over by 2.5.
    auto state = Started<SequencerCommand>(sequencer);
    ASSERT_NE(state, nullptr);
    At(1.5f);
    EXPECT_TRUE(state->IsPlaying);
    At(2.5f);
    EXPECT_FALSE(state->IsPlaying);

    sequencer->PlaySequence("PlayAnimatorState(Never, speaker)");  // never current: ends after 1 s
    // Start runs with the clock at 2.5, so at 3.6 the limit of one second has passed.
    state = Started<SequencerCommand>(sequencer);
    At(3.0f);
    At(3.6f);
    EXPECT_FALSE(state->IsPlaying);

    // A blend of 0.04 s is too short to be spread out, and the value is set by the first frame.
    // The one of 0.05 s below is a real blend.
    sequencer->PlaySequence("BlendAnimatorFloat(Speed, 4, speaker, 0.04)");
    engine::Runtime::step();
    EXPECT_EQ(animator->GetFloat("Speed"), 4.0f);
    sequencer->PlaySequence("BlendAnimatorFloat(Speed, 8, speaker, 0.05)");
    At(10.0f);
    At(10.025f);
    // Half of 0.05 s has passed, so the value is half-way from 4 to 8. The tolerance allows for
    // rounding in a clock that stands at 10.
    EXPECT_NEAR(animator->GetFloat("Speed"), 6.0f, 0.01f);
    sequencer->Stop();
    engine::Runtime::runFor(0.2f);
    EXPECT_EQ(animator->GetFloat("Speed"), 8.0f);

    engine::LogCapture log;
    // Neither layer can be blended: 0 is the base layer, and 2 is past the last one, which is 1.
    // Each brings its own warning.
    sequencer->PlaySequence("BlendLayerWeight(0, 1, speaker, 1); BlendLayerWeight(2, 1, speaker, 1)");
    engine::Runtime::step();
    EXPECT_EQ(log.count(engine::LogType::Warning), 2);
    sequencer->PlaySequence("BlendLayerWeight(1, 0.5, speaker, 1)");
    At(11.0f);
    // Stopped in the frame after its start, the blend still leaves the full target weight behind.
    sequencer->Stop();
    engine::Runtime::runFor(0.2f);
    EXPECT_EQ(animator->GetLayerWeight(1), 0.5f);
}

TEST_F(TimedCommands, AudioClipsPlayInTurnPauseAndMute) {
    RegisterClip("a", 2.0f);
    RegisterClip("b", 1.0f);
    sequencer->PlaySequence("PlayAudioClips(a, speaker, b)");
    auto command = Started<SequencerCommand>(sequencer);
    auto* source = speaker->gameObject()->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_FALSE(source->isPlaying());  // a starts a frame after Start
    // The clock need not move for the first clip to begin: a second frame is enough.
    At(0.0f);
    ASSERT_NE(source->clip(), nullptr);
    EXPECT_EQ(source->clip()->name(), "a");
    // The pause and unpause messages are broadcast from the manager's object, and the command
    // passes them on to the audio source.
    manager->gameObject()->BroadcastMessage(SequencerTexts::DialoguePauseMessage);
    EXPECT_FALSE(source->isPlaying());
    manager->gameObject()->BroadcastMessage(SequencerTexts::DialogueUnpauseMessage);
    EXPECT_TRUE(source->isPlaying());
    // Clip a lasts 2 s from clock 0, then b takes over for one second more, so the command ends at
    // 3.
    At(2.0f);
    EXPECT_EQ(source->clip()->name(), "b");
    At(3.0f);
    EXPECT_FALSE(command->IsPlaying);

    Lua::Run("Variable['AudioMuted'] = true");
    // The source is emptied first, so that a null clip later on proves the muted command never
    // gave it one.
    source->Stop();
    source->setClip(nullptr);
    sequencer->PlaySequence("PlayAudioClips(a, speaker)");
    // Start runs with the clock at 3, so the two silent seconds of clip a end at 5.
    command = Started<SequencerCommand>(sequencer);
    At(3.0f);
    EXPECT_EQ(source->clip(), nullptr);
    At(4.9f);
    EXPECT_TRUE(command->IsPlaying);  // the timing stays
    At(5.0f);
    EXPECT_FALSE(command->IsPlaying);
}

TEST_F(TimedCommands, SpeakLineLastsTheLongerOfVoiceAndTalk) {
    auto* animation = speaker->gameObject()->AddComponent<engine::Animation>();
    engine::AnimationClip* idle = engine::AnimationClip::Create("idle", 1.0f);
    animation->AddClip(idle, "idle");
    // The default clip is what the Animation returns to after an early stop, as checked at the
    // end.
    animation->setClip(idle);
    animation->AddClip(engine::AnimationClip::Create("talk1", 1.0f), "talk1");
    animation->AddClip(engine::AnimationClip::Create("talk3", 3.0f), "talk3");
    RegisterClip("voice3", 3.0f);
    RegisterClip("voice1", 1.0f);
    struct Case {
        const char* text;
        float lasts;
    };
    float now = 0.0f;
    // The voice counts with its full length, the talk clip with 0.3 s less. In the first case 3.0
    // beats 0.7, and in the second 2.7 beats 1.0.
    for (const Case c : {Case{"SpeakLine(voice3, talk1)", 3.0f}, Case{"SpeakLine(voice1, talk3)", 2.7f}}) {
        SCOPED_TRACE(c.text);
        sequencer->PlaySequence(c.text);
        At(now);
        engine::Ref<SequencerCommand> command = sequencer->ActiveCommands().front();
        At(now + c.lasts - 0.05f);
        EXPECT_TRUE(command->IsPlaying);
        At(now + c.lasts);
        EXPECT_FALSE(command->IsPlaying);
        // Ten seconds put the clock well past the end of this command, and the frame after it lets
        // the sequencer collect it before the next case takes the first active command.
        now += 10.0f;
        At(now);
    }
    // Stopped early, the Animation goes back to its default clip.
    sequencer->PlaySequence("SpeakLine(voice3, talk3)");
    At(now);
    sequencer->Stop();
    engine::Runtime::runFor(0.2f);
    EXPECT_FALSE(speaker->gameObject()->GetComponent<engine::AudioSource>()->isPlaying());
    EXPECT_TRUE(animation->IsPlaying("idle"));
}

TEST_F(TimedCommands, DownloadsComeOnlyFromAllowedHttpsHosts) {
    // Static, so it holds for every command of this class and not only for one sequence.
    SequencerCommandPlayDownloadedAudio::allowedHosts = {"audio.example.org"};
    engine::DownloadRequest::RegisterAudio("https://audio.example.org/line.ogg", 1.0f);
    engine::DownloadRequest::RegisterAudio("http://audio.example.org/line.ogg", 1.0f);
    engine::DownloadRequest::RegisterAudio("https://elsewhere.example.com/line.ogg", 1.0f);
    EXPECT_TRUE(SequencerCommandPlayDownloadedAudio::IsAllowedAddress("https://audio.example.org/line.ogg"));
    EXPECT_FALSE(SequencerCommandPlayDownloadedAudio::IsAllowedAddress("http://audio.example.org/line.ogg"));
    EXPECT_FALSE(SequencerCommandPlayDownloadedAudio::IsAllowedAddress("https://elsewhere.example.com/line.ogg"));
    // In an address the host is what follows the @, and the part before it is only user
    // information. The allowed name in front must therefore not count.
    EXPECT_FALSE(SequencerCommandPlayDownloadedAudio::IsAllowedAddress("https://audio.example.org@evil.example/x.ogg"));

    engine::LogCapture log;
    // The last parameter names no object, so it is an item too, played by the speaker.
    sequencer->PlaySequence(
        "PlayDownloadedAudio(http://audio.example.org/line.ogg, https://elsewhere.example.com/line.ogg, "
        "https://audio.example.org/line.ogg)");
    auto command = Started<SequencerCommand>(sequencer);
    ASSERT_NE(command, nullptr);
    // Eight frames give the request time to finish and the command time to pass over the two
    // refused items.
    engine::Runtime::step(8);
    auto* source = speaker->gameObject()->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_TRUE(source->isPlaying());  // the one allowed address
    EXPECT_EQ(log.count(engine::LogType::Warning), 2);  // the other two are passed over
    // The clip lasts one second, so by 5 it has long ended. The frames after this are for ending,
    // collecting and destroying the command.
    At(5.0f);
    engine::Runtime::step(3);
    EXPECT_FALSE(command);  // done, collected and destroyed
}

TEST_F(TimedCommands, DelayAndWaitForMessage) {
    sequencer->PlaySequence("Delay(2)");
    auto delay = Started<SequencerCommand>(sequencer);
    // The clock stands at 1 during the pause. The delay neither ends early nor gains time from it:
    // the end stays at 2.
    DialogueTime::setTime(1.0f);
    DialogueTime::setIsPaused(true);
    engine::Runtime::step();
    DialogueTime::setIsPaused(false);
    At(1.99f);
    EXPECT_TRUE(delay->IsPlaying);
    At(2.0f);
    EXPECT_FALSE(delay->IsPlaying);

    sequencer->PlaySequence("WaitForMessage(Ready)");
    auto wait = Started<SequencerCommand>(sequencer);
    ASSERT_NE(wait, nullptr);
    // Message names are compared with regard to case, so this one must not end the wait. The right
    // one ends it inside the Message call, with no frame between.
    Sequencer::Message("ready");
    EXPECT_TRUE(wait->IsPlaying);
    Sequencer::Message("Ready");
    EXPECT_FALSE(wait->IsPlaying);
}

TEST_F(TimedCommands, ScreenFadesCoverAndUncover) {
    // A fade in starts with the screen fully covered and takes the colour away: alpha is 1 at the
    // start and 0.5 after half of the second.
    sequencer->PlaySequence("ScreenFade(in, 1, #ff0000)");
    At(0.0f);
    auto* image = engine::Object::FindObjectOfType<engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->color().a, 1.0f);
    EXPECT_EQ(image->color().r, 1.0f);
    At(0.5f);
    EXPECT_NEAR(image->color().a, 0.5f, 1e-4f);
    At(1.0f);  // ends, and the overlay goes at the end of this frame
    EXPECT_EQ(engine::Object::FindObjectOfType<engine::Canvas>(), nullptr);

    // A fade out goes the other way, so three quarters of the second give an alpha of 0.75.
    sequencer->PlaySequence("ScreenFade(out, 1)");
    At(2.0f);
    At(2.75f);
    EXPECT_NEAR(engine::Object::FindObjectOfType<engine::Image>()->color().a, 0.75f, 1e-4f);

    // The fade out is stopped and given time to be destroyed, so that no overlay of its own
    // remains when the next check looks for a canvas.
    sequencer->Stop();
    engine::Runtime::runFor(0.2f);
    sequencer->PlaySequence("ScreenFade(in, 0)");
    engine::Runtime::step();
    EXPECT_EQ(engine::Object::FindObjectOfType<engine::Canvas>(), nullptr);
}

TEST_F(TimedCommands, QuickTimeEventsStoreTypedValuesWithoutInjection) {
    auto* ui = engine::GameObject::Create("UI")->AddComponent<dialogue::testing::TestDialogueUI>();
    manager->setDialogueUI(ui);
    // Pairs the text of a value with the check on the Lua result that must hold once it is stored.
    struct Case {
        const char* value;
        bool (Lua::Result::*is)() const;
    };
    float now = 0.0f;
    for (const Case c : {Case{"true", &Lua::Result::IsBool}, Case{"3", &Lua::Result::IsNumber},
                         Case{"x", &Lua::Result::IsString}}) {
        SCOPED_TRACE(c.value);
        // An old value is put in first, so that nil after Start shows the variable was really
        // cleared.
        Lua::Run("Variable['Hit'] = 'old'");
        sequencer->PlaySequence(std::string("QuickTimeEvent(0, 1, Hit, ") + c.value + ")");
        At(now);
        EXPECT_EQ(ui->qte.shown.back(), 0);
        EXPECT_TRUE(DialogueLua::GetVariable("Hit").luaValue.IsNil());  // cleared at Start
        // Pressed between two frames, so the frame at half a second sees it while the event's one
        // second is still running.
        engine::InputInjection::PressButton(std::string(DefaultQTEButtons[0]));
        At(now + 0.5f);
        engine::InputInjection::ReleaseAll();
        EXPECT_TRUE((DialogueLua::GetVariable("Hit").*c.is)());
        engine::Runtime::step(2);
        EXPECT_FALSE(ui->qte.active);  // hidden again
        now += 10.0f;
    }
    // A late press stores nothing.
    sequencer->PlaySequence("QuickTimeEvent(0, 1, Late, yes)");
    At(now);
    // The event's single second is over here, before the button goes down.
    At(now + 1.5f);
    engine::InputInjection::PressButton(std::string(DefaultQTEButtons[0]));
    engine::Runtime::step(2);
    engine::InputInjection::ReleaseAll();
    EXPECT_TRUE(DialogueLua::GetVariable("Late").luaValue.IsNil());
    EXPECT_FALSE(ui->qte.active);

    // A name holding quote marks and brackets is a name, not Lua.
    Lua::Run("Variable['Safe'] = 1");
    // Everything up to the next comma is the variable's name, semicolon included. If it were
    // pasted into Lua text instead, Safe would become 2.
    sequencer->PlaySequence("QuickTimeEvent(0, 1, x'] = nil; Variable['Safe'] = 2 --, true)");
    At(now + 10.0f);
    engine::InputInjection::PressButton(std::string(DefaultQTEButtons[0]));
    At(now + 10.5f);
    engine::InputInjection::ReleaseAll();
    EXPECT_EQ(DialogueLua::GetVariable("Safe").AsInt(), 1);
}

// Stands in for the text field and the player: it keeps what it is asked to show and the callback,
// so a test can accept a text by calling that callback itself.
class TestTextField : public engine::MonoBehaviour, public ITextFieldUI {
public:
    void StartTextInput(const std::string& label, const std::string& text, int maxLength,
                        const AcceptedTextDelegate& accepted) override {
        shownLabel = label;
        shownText = text;
        callback = accepted;
    }
    void CancelTextInput() override { ++cancels; }
    std::string shownLabel, shownText;
    AcceptedTextDelegate callback;
    int cancels = 0;
};

TEST_F(TimedCommands, TextInputStoresWhatThePlayerAccepts) {
    auto* field = listener->gameObject()->AddComponent<TestTextField>();
    DialogueDatabase database("Vars");
    auto gold = Template::WithDefaultFields().CreateVariable(1, "Gold", "5");
    // The type in the database decides how accepted text is stored, so Gold has to be a number
    // here.
    gold->SetType(FieldType::Number);
    database.variables = {gold};
    manager->AddDatabase(&database);
    Lua::Run("Variable['Prompt'] = 'How much?'; Variable['Gold'] = 5");

    // The prefix var= takes the label from the variable Prompt, while a label without it is shown
    // as written. The field starts with the present value of Gold.
    sequencer->PlaySequence("TextInput(listener, var=Prompt, Gold, 4)");
    At(0.0f);
    EXPECT_EQ(field->shownLabel, "How much?");
    EXPECT_EQ(field->shownText, "5");
    // The text is no number, so 0 is stored, and the variable stays a number instead of turning
    // into a string.
    field->callback("lots");
    EXPECT_EQ(DialogueLua::GetVariable("Gold").AsFloat(), 0.0f);
    EXPECT_TRUE(DialogueLua::GetVariable("Gold").IsNumber());

    // The last parameter makes the field start empty.
    sequencer->PlaySequence("TextInput(listener, Name?, Who, 10, clear)");
    At(1.0f);
    EXPECT_EQ(field->shownText, "");
    // Stopped before any text was accepted: the field is told to cancel exactly once, and Who is
    // never written.
    sequencer->Stop();
    engine::Runtime::runFor(0.2f);
    EXPECT_EQ(field->cancels, 1);
    EXPECT_TRUE(DialogueLua::GetVariable("Who").luaValue.IsNil());
}

}  // namespace
}  // namespace dialogue
