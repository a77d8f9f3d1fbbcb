// The dialogue clips and the four mixers: firing once per activation over the 0.001 threshold,
// what each kind asks of the dialogue engine in the running game, and the preview lines shown
// instead when the timeline is previewed without the game running.

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/integration/IntegrationTexts.h"
#include "dialogue/integration/timeline/AlertTrack.h"
#include "dialogue/integration/timeline/BarkTrack.h"
#include "dialogue/integration/timeline/ConversationTrack.h"
#include "dialogue/integration/timeline/PreviewMessageCanvas.h"
#include "dialogue/integration/timeline/QuestStateTrack.h"
#include "dialogue/quests/IBarkUI.h"
#include "dialogue/quests/QuestLog.h"
#include "engine/device/Application.h"
#include "engine/runtime/Time.h"
#include "engine/timeline/PlayableDirector.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace dialogue {
namespace {

using testing::DatabaseBuilder;

class AlertUI : public testing::TestDialogueUI {
public:
    void ShowAlert(const std::string& message, float duration) override {
        alerts.push_back(message + "@" + std::to_string(static_cast<int>(duration)));
    }
    std::vector<std::string> alerts;
};

// A bark UI that keeps the text of each bark in order and displays nothing. It reports that it is
// not playing, even just after a bark.
class BarkProbe : public engine::MonoBehaviour, public IBarkUI {
public:
    void Bark(const Subtitle& subtitle) override { shown.push_back(subtitle.formattedText.text); }
    void Hide() override {}
    bool IsPlaying() const override { return false; }
    std::vector<std::string> shown;
};

// Finds the live preview canvases in the whole scene, whichever mixer made them. Canvases from
// earlier calls count until they are destroyed, so callers compare against an earlier count or
// start from none.
std::vector<engine::GameObject*> PreviewCanvases() {
    std::vector<engine::GameObject*> found;
    for (PreviewMessageCanvas* preview : engine::Object::FindObjectsOfType<PreviewMessageCanvas>())
        if (preview->gameObject()->name() == timeline_texts::kPreviewCanvasName) found.push_back(preview->gameObject());
    return found;
}

// The preview texts shown, with each one's line (its text's height over the centre / 20).
std::vector<std::pair<std::string, float>> PreviewLines() {
    // Dividing by the line height turns the anchored position back into the offset given to
    // ShowMessage: -40 units read as line -2. The lines come in the order in which the object
    // search returns the canvases.
    std::vector<std::pair<std::string, float>> lines;
    for (engine::GameObject* canvas : PreviewCanvases()) {
        auto* text = canvas->GetComponentInChildren<engine::Text>();
        if (!text) continue;
        auto* rect = text->gameObject()->GetComponent<engine::RectTransform>();
        lines.emplace_back(text->text(), rect->anchoredPosition().y / 20.0f);
    }
    return lines;
}

// The dialogue manager, the test UI, a database ("Talk": START -> "First", and entry 2 "Second";
// "Barks": one line) and a free graph; a frame is the mixer's ProcessFrame with weights set.
class Mixers : public testing::ConversationFixture {
protected:
    // The base fixture goes first because the manager used below comes from it. Only entry 1 is
    // linked from START; no link leads to entry 2, so seeing \"Second\" proves a jump to that
    // entry.
    void SetUp() override {
        ConversationFixture::SetUp();
        alertUI = engine::GameObject::Create("Alert UI")->AddComponent<AlertUI>();
        manager->setDialogueUI(alertUI);
        graph = engine::PlayableGraph::Create("test");
        Conversation* talk = b.Conv(1, "Talk");
        DatabaseBuilder::Link(b.Entry(talk, 0, 1, ""), b.Entry(talk, 1, 2, "First"));
        b.Entry(talk, 2, 2, "Second");
        b.Lines(2, "Barks", 1);
        manager->AddDatabase(b.Finish());
        // The probe sits on the conversant, so a bark track must be bound to that object for its
        // barks to be recorded here.
        barks = conversant->gameObject()->AddComponent<BarkProbe>();
    }
    // Several tests switch playing off, so it is switched on again even if one of them stopped
    // early. The graph is checked first because a setup that failed may not have created it.
    void TearDown() override {
        engine::Application::setIsPlaying(true);
        if (graph.IsValid()) graph.Destroy();
        ConversationFixture::TearDown();
    }

    // Connects clip i to input i, so weights and fired indices follow the order of the list. The 3
    // second duration is where the \"@3\" in the expected alerts comes from; the clips are made
    // without an owner.
    template <class Mixer, class Clip>
    engine::ScriptPlayable<Mixer> MixerOf(const std::vector<Clip*>& clips) {
        auto mixer = engine::ScriptPlayable<Mixer>::Create(graph, static_cast<int>(clips.size()));
        for (std::size_t i = 0; i < clips.size(); ++i) {
            engine::Playable input = clips[i]->CreatePlayable(graph, nullptr);
            input.SetDuration(3.0);
            graph.Connect(input, 0, mixer, static_cast<int>(i));
        }
        return mixer;
    }
    // Plays one frame by hand: the weights are set, then the mixer is called directly, without
    // evaluating the graph. Inputs past the end of the weight list keep the weight they had.
    // `bound` takes the place of the object a director would have bound to the track.
    template <class Mixer>
    static void Frame(engine::ScriptPlayable<Mixer> mixer, const std::vector<float>& weights,
                      engine::Object* bound = nullptr) {
        for (std::size_t i = 0; i < weights.size(); ++i) mixer.SetInputWeight(static_cast<int>(i), weights[i]);
        mixer.GetBehaviour()->ProcessFrame(mixer, engine::FrameData{}, bound);
    }
    template <class T>
    static T* New() {
        return engine::ScriptableObject::CreateInstance<T>();
    }

    // One clip of each kind, each set to do something visible.
    AlertClip* Alert(std::string message = "Look out") {
        auto* clip = New<AlertClip>();
        clip->template_.message = std::move(message);
        return clip;
    }
    BarkClip* TextBark() {
        auto* clip = New<BarkClip>();
        // A new bark clip barks a conversation, so this flag must be cleared for the text to be
        // used.
        clip->template_.useConversation = false;
        clip->template_.text = "Halt";
        return clip;
    }
    // Only the entry number is set, and jumpToSpecificEntry stays false, so the tests that use
    // this clip depend on entryID alone.
    StartConversationClip* Talk(int entry = 0) {
        auto* clip = New<StartConversationClip>();
        clip->template_.conversation = "Talk";
        clip->template_.entryID = entry;
        return clip;
    }
    // The states and the entry number are filled in whatever the flags say. A clip with both flags
    // false therefore still carries values, and a mixer that ignored the flags would be caught
    // applying them.
    static QuestStateClip* Quest(bool main, bool entry) {
        auto* clip = New<QuestStateClip>();
        clip->template_.questName = "Gate";
        clip->template_.setQuestState = main;
        clip->template_.questState = QuestState::Active;
        clip->template_.setQuestEntryState = entry;
        clip->template_.questEntryNumber = 2;
        clip->template_.questEntryState = QuestState::Success;
        return clip;
    }

    DatabaseBuilder b;
    AlertUI* alertUI = nullptr;
    BarkProbe* barks = nullptr;
    engine::PlayableGraph graph;
};

// ---- firing: a table of weight runs, for each kind (counted by its preview canvases) ----

class MixerFiring : public Mixers, public ::testing::WithParamInterface<int> {
protected:
    // Runs the weights through a new mixer of the kind; how often it fired.
    int Fires(const std::vector<float>& weights) {
        // With the game not running, each firing leaves one preview canvas behind, which gives all
        // four kinds the same way to be counted. Canvases of earlier runs in the same test are
        // still there, hence the difference from `before`. A new mixer for each run starts with
        // nothing marked as fired.
        engine::Application::setIsPlaying(false);
        const std::size_t before = PreviewCanvases().size();
        engine::GameObject* bound = actor->gameObject();
        // Bark and conversation mixers do nothing without a bound game object, so those two get
        // the actor; the alert and quest mixers run unbound.
        switch (GetParam()) {
            case 0: {
                auto m = MixerOf<AlertMixerBehaviour, AlertClip>({Alert()});
                for (float w : weights) Frame(m, {w});
                break;
            }
            case 1: {
                auto m = MixerOf<BarkMixerBehaviour, BarkClip>({TextBark()});
                for (float w : weights) Frame(m, {w}, bound);
                break;
            }
            case 2: {
                auto m = MixerOf<ConversationMixerBehaviour, StartConversationClip>({Talk()});
                for (float w : weights) Frame(m, {w}, bound);
                break;
            }
            default: {
                auto m = MixerOf<QuestStateMixerBehaviour, QuestStateClip>({Quest(true, false)});
                for (float w : weights) Frame(m, {w});
            }
        }
        return static_cast<int>(PreviewCanvases().size() - before);
    }
};

TEST_P(MixerFiring, EachActivationFiresOnceOverTheThreshold) {
    // NaN compares false both ways: it is neither above the threshold nor at or below it. In {1,
    // NaN, 1} the first frame fires and the second must leave the clip marked, so the third stays
    // silent. A mixer that re-armed in a plain else branch would fire twice.
    constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        std::vector<float> weights;
        int fires;
        const char* why;
    };
    // In {0, 1, 1, 0, 1} the second frame fires, the third is held, the fourth re-arms and the
    // fifth fires again, which makes 2. The threshold value itself belongs to the inactive side:
    // it does not fire, and dropping to it re-arms, while 0.002 still counts as active.
    const std::vector<Case> cases = {
        {{0, 1, 1, 0, 1}, 2, "once per activation"},
        {{0.001f, 0.001f, 0.001f}, 0, "exactly the threshold never fires"},
        {{0.0011f}, 1, "just above it fires"},
        {{nan, nan}, 0, "NaN does not fire"},
        {{1, nan, 1}, 1, "NaN does not re-arm"},
        {{1, 0.5f, 0.002f, 1}, 1, "scrubbing back while above the threshold does not re-fire"},
        {{1, 0.001f, 1}, 2, "dropping to the threshold re-arms"},
    };
    for (const Case& c : cases) EXPECT_EQ(Fires(c.weights), c.fires) << "kind " << GetParam() << ": " << c.why;
}

// The values follow the order of the kinds in the suite's name: 0 alert, 1 bark, 2 conversation, 3
// quest state.
INSTANTIATE_TEST_SUITE_P(AlertBarkConversationQuest, MixerFiring, ::testing::Values(0, 1, 2, 3));

TEST_F(Mixers, GraphStartAndStopEmptyTheFiredSetAndOverlappingClipsFireApart) {
    // The first frame fires A; in the second A is still active, so only B is new. The clips are
    // tracked by index, and one staying active does not hold back the other.
    auto mixer = MixerOf<AlertMixerBehaviour, AlertClip>({Alert("A"), Alert("B")});
    Frame(mixer, {1, 0});
    Frame(mixer, {1, 1});
    EXPECT_EQ(alertUI->alerts, (std::vector<std::string>{"A@3", "B@3"}));
    // Clip A never dropped its weight, so only emptying the set lets it fire again. The stop and
    // the later start each do that once, which accounts for the last two \"A@3\" entries.
    mixer.GetBehaviour()->OnGraphStop(mixer);
    EXPECT_TRUE(mixer.GetBehaviour()->played.empty());
    Frame(mixer, {1, 0});
    mixer.GetBehaviour()->OnGraphStart(mixer);
    Frame(mixer, {1, 0});
    EXPECT_EQ(alertUI->alerts, (std::vector<std::string>{"A@3", "B@3", "A@3", "A@3"}));
}

TEST_F(Mixers, ALongTrackFiresEachClipAcrossTheWeightRunsAndTheSetsInlineBits) {
    std::vector<AlertClip*> clips;
    for (int i = 0; i < 300; ++i) clips.push_back(Alert("Clip " + std::to_string(i)));
    auto mixer = MixerOf<AlertMixerBehaviour, AlertClip>(clips);
    std::vector<float> weights(300, 0.0f);
    // The active clips are the first and the last of the 300 and the neighbours on both sides of
    // 128 and 256, where an error in splitting the indices into blocks would show.
    for (int i : {0, 127, 128, 255, 256, 299}) weights[static_cast<std::size_t>(i)] = 1.0f;
    Frame(mixer, weights);
    // The same weights again must add nothing, so each of the six clips appears once, in index
    // order.
    Frame(mixer, weights);
    EXPECT_EQ(alertUI->alerts, (std::vector<std::string>{"Clip 0@3", "Clip 127@3", "Clip 128@3", "Clip 255@3",
                                                          "Clip 256@3", "Clip 299@3"}));
}

TEST_F(Mixers, TheFiredSetHoldsIndicesBeyondItsInlineBits) {
    FiredClipSet set;
    // 63 and 64 as well as 255 and 256 lie on either side of a block edge, and 1000 is far past
    // them.
    for (int i : {0, 63, 64, 255, 256, 1000}) set.insert(i);
    for (int i : {0, 63, 64, 255, 256, 1000}) EXPECT_TRUE(set.contains(i)) << i;
    // Asking for an index that was never stored must answer false, even for 5000, which is larger
    // than any stored one, and for -1.
    for (int i : {1, 62, 257, 999, 5000, -1}) EXPECT_FALSE(set.contains(i)) << i;
    // Removes one high and one low index, while 63, 64, 255 and 256 stay in, so that clear still
    // has something on both sides to empty.
    set.erase(1000);
    set.erase(0);
    EXPECT_FALSE(set.contains(1000));
    EXPECT_FALSE(set.contains(0));
    set.clear();
    EXPECT_TRUE(set.empty());
}

// ---- in the running game ----

TEST_F(Mixers, AnAlertShowsForTheClipOrWithItsFlagForDurationZero) {
    AlertClip* sized = Alert("Text length");
    // With this flag the mixer passes a duration of 0 instead of the clip's 3 seconds, which
    // leaves the length to the dialogue UI. The recorded \"@0\" shows it.
    sized->template_.useTextLengthDuration = true;
    auto mixer = MixerOf<AlertMixerBehaviour, AlertClip>({Alert("Clip length"), sized});
    Frame(mixer, {1, 1}, actor->gameObject());
    EXPECT_EQ(alertUI->alerts, (std::vector<std::string>{"Clip length@3", "Text length@0"}));
    // In the running game the alert goes to the dialogue UI alone, without a preview canvas.
    EXPECT_TRUE(PreviewCanvases().empty());
}

TEST_F(Mixers, AConversationStartsAtItsBeginningBelowEntryOneElseAtTheEntry) {
    struct Case {
        int entry;
        const char* line;
    };
    // 0 and -3 both fall below the first usable entry and start at START, which leads to
    // \"First\"; 2 goes straight to \"Second\".
    for (const Case& c : {Case{0, "First"}, Case{-3, "First"}, Case{2, "Second"}}) {
        auto mixer = MixerOf<ConversationMixerBehaviour, StartConversationClip>({Talk(c.entry)});
        Frame(mixer, {1}, actor->gameObject());
        ASSERT_TRUE(DialogueManager::IsConversationActive()) << c.entry;
        EXPECT_EQ(DialogueManager::CurrentActor(), actor);
        // The conversation is active at once, but its line needs a little time to reach the UI.
        Run(0.3f);
        EXPECT_EQ(alertUI->dialogue.npc.text, c.line) << "entry " << c.entry;
        // Stopped before the next case, or IsConversationActive could be answered by the
        // conversation of the last one.
        DialogueManager::StopConversation();
        Run(0.2f);
    }
}

TEST_F(Mixers, ABarkBarksTheConversationOrElseTheText) {
    BarkClip* line = New<BarkClip>();
    // useConversation is left at its starting value of true, so naming the conversation is enough.
    line->template_.conversation = "Barks";
    auto mixer = MixerOf<BarkMixerBehaviour, BarkClip>({line, TextBark()});
    Frame(mixer, {1, 0}, conversant->gameObject());
    // The first clip stays active and must not bark again, so \"Halt\" is the only addition.
    Frame(mixer, {1, 1}, conversant->gameObject());
    Run(0.2f);
    EXPECT_EQ(barks->shown, (std::vector<std::string>{"Line 1", "Halt"}));
}

TEST_F(Mixers, WithoutABoundGameObjectBarkAndConversationTracksDoNothing) {
    auto bark = MixerOf<BarkMixerBehaviour, BarkClip>({TextBark()});
    auto talk = MixerOf<ConversationMixerBehaviour, StartConversationClip>({Talk()});
    // The second binding is a transform, not a game object: a component of the right object is
    // still not accepted as a binding.
    for (engine::Object* bound : {static_cast<engine::Object*>(nullptr), static_cast<engine::Object*>(conversant)}) {
        Frame(bark, {1}, bound);
        Frame(talk, {1}, bound);
    }
    EXPECT_TRUE(barks->shown.empty());
    EXPECT_FALSE(DialogueManager::IsConversationActive());
    // Nothing was marked either: a binding that arrives later still fires.
    Frame(bark, {1}, conversant->gameObject());
    // The weight stayed at 1 throughout, so had the unbound frames marked the clip as fired, this
    // frame would have been silent.
    EXPECT_EQ(barks->shown.size(), 1u);
}

TEST_F(Mixers, AQuestClipSetsTheQuestThenTheEntryAndWithoutFlagsNothing) {
    {
        // The order shows in the quest log's refusals for a quest it does not know.
        engine::LogCapture refusals;
        // \"Gate\" is not in the quest log yet, so both changes are refused with a warning each.
        // The order of the warnings is the order in which the mixer made its two calls.
        Frame(MixerOf<QuestStateMixerBehaviour, QuestStateClip>({Quest(true, true)}), {1});
        ASSERT_EQ(refusals.count(engine::LogType::Warning), 2);
        EXPECT_NE(refusals.entries()[0].message.find("can't set its state to 'active'"), std::string::npos);
        EXPECT_NE(refusals.entries()[1].message.find("its entry 2 to 'success'"), std::string::npos);
    }
    QuestLog::AddQuest("Gate", "Open the gate", QuestState::Unassigned);
    // The clip carries Active and Success, yet the quest must stay Unassigned because neither flag
    // is set.
    auto none = MixerOf<QuestStateMixerBehaviour, QuestStateClip>({Quest(false, false)});
    Frame(none, {1});
    EXPECT_EQ(QuestLog::GetQuestState("Gate"), QuestState::Unassigned);
    auto both = MixerOf<QuestStateMixerBehaviour, QuestStateClip>({Quest(true, true)});
    Frame(both, {1});
    EXPECT_EQ(QuestLog::GetQuestState("Gate"), QuestState::Active);
    EXPECT_EQ(QuestLog::GetQuestEntryState("Gate", 2), QuestState::Success);
    auto entryOnly = MixerOf<QuestStateMixerBehaviour, QuestStateClip>({Quest(false, true)});
    // Puts the entry back to Active first, so that the Success read below can only come from the
    // clip that sets the entry alone.
    QuestLog::SetQuestEntryState("Gate", 2, QuestState::Active);
    Frame(entryOnly, {1});
    EXPECT_EQ(QuestLog::GetQuestState("Gate"), QuestState::Active);
    EXPECT_EQ(QuestLog::GetQuestEntryState("Gate", 2), QuestState::Success);
}

TEST_F(Mixers, APlayedTimelineFiresItsClipsThroughTheTracksMixersAndBindings) {
    auto* timeline = New<engine::TimelineAsset>();
    engine::TimelineClip* alert = timeline->CreateTrack<AlertTrack>("Alerts")->CreateClip(Alert("Arrived"));
    // The alert is active from 0.5 to 2.5 seconds, and its duration of 2 gives the \"@2\" expected
    // below. The conversation starts at 1.0.
    alert->start = 0.5;
    alert->duration = 2.0;
    ConversationTrack* talkTrack = timeline->CreateTrack<ConversationTrack>("Talk");
    StartConversationClip* talk = Talk();
    // The clip holds only a name; the director's reference table below gives the object for it.
    // The table must be filled before Play, because the reference is resolved when the playable is
    // made.
    talk->conversant.exposedName = "npc";
    talkTrack->CreateClip(talk)->start = 1.0;
    auto* director = engine::GameObject::Create("Cutscene")->AddComponent<engine::PlayableDirector>();
    director->setPlayableAsset(timeline);
    director->SetGenericBinding(talkTrack, actor->gameObject());
    director->SetReferenceValue("npc", conversant);
    // 0.125 is exact in binary, so the steps add up without rounding. Six steps reach 0.75
    // seconds, past the alert's start but before the conversation's; sixteen more reach 2.75, past
    // both.
    engine::Runtime::setFrameDelta(0.125f);
    director->Play();
    engine::Runtime::step(6);
    EXPECT_EQ(alertUI->alerts, std::vector<std::string>{"Arrived@2"});
    EXPECT_FALSE(DialogueManager::IsConversationActive());
    engine::Runtime::step(16);
    EXPECT_EQ(alertUI->alerts.size(), 1u) << "once while the clip stays active";
    ASSERT_TRUE(DialogueManager::IsConversationActive());
    EXPECT_EQ(DialogueManager::CurrentActor(), actor);
    EXPECT_EQ(DialogueManager::CurrentConversant(), conversant);
}

// ---- editor preview ----

TEST_F(Mixers, APreviewCallsNoDialogueEngineAndShowsEachKindOnItsLine) {
    engine::Application::setIsPlaying(false);
    QuestLog::AddQuest("Gate", "Open the gate", QuestState::Unassigned);
    StartConversationClip* talk = Talk();
    talk->conversant.exposedName = "npc";
    engine::PlayableDirector* director = engine::GameObject::Create("Director")->AddComponent<engine::PlayableDirector>();
    director->SetReferenceValue("npc", conversant);
    // The graph has no playing director here, so this one is set as its resolver. That has to
    // happen before MixerOf creates the playables, or \"npc\" would resolve to nothing.
    graph.SetResolver(director);
    BarkClip* bark = New<BarkClip>();
    bark->template_.conversation = "Barks";
    Frame(MixerOf<AlertMixerBehaviour, AlertClip>({Alert()}), {1});
    Frame(MixerOf<ConversationMixerBehaviour, StartConversationClip>({talk}), {1}, actor->gameObject());
    Frame(MixerOf<BarkMixerBehaviour, BarkClip>({bark, TextBark()}), {1, 1}, conversant->gameObject());
    // The third clip sets nothing, so its preview text is empty and no canvas is made for it:
    // seven clips in this test give six lines.
    Frame(MixerOf<QuestStateMixerBehaviour, QuestStateClip>({Quest(true, true), Quest(false, true), Quest(false, false)}),
          {1, 1, 1});

    EXPECT_TRUE(alertUI->alerts.empty());
    EXPECT_FALSE(DialogueManager::IsConversationActive());
    EXPECT_TRUE(barks->shown.empty());
    EXPECT_EQ(QuestLog::GetQuestState("Gate"), QuestState::Unassigned);
    // The comparison includes the order, which is that of the Frame calls above and, within a
    // mixer, of its inputs. A bark conversation appears in square brackets, a plain bark text
    // without them.
    const std::vector<std::pair<std::string, float>> expected = {
        {"Look out", -1.0f},
        {"Player: NPC (Transform)", 0.0f},
        {"NPC: [Barks]", 1.0f},
        {"NPC: Halt", 1.0f},
        {"Quest: Gate = active entry 2 = success", -2.0f},
        {"Quest: Gate entry 2 = success", -2.0f},
    };
    EXPECT_EQ(PreviewLines(), expected);
}

TEST_F(Mixers, PreviewCanvasDrawsOnTopOutOfSavedScenesForTwoRealSecondsByDefault) {
    engine::Application::setIsPlaying(false);
    // An editor that is not playing is the case in which the canvas is destroyed at once instead
    // of through Destroy.
    engine::Application::setIsEditor(true);
    // Stops the game's clock, so a wait measured in scaled time would never end.
    engine::Time::setTimeScale(0.0f);
    engine::GameObject* shortOne = PreviewMessageCanvas::ShowMessage("Default", 0, 0.0f);
    engine::GameObject* longOne = PreviewMessageCanvas::ShowMessage("Longer", 1, 3.0f);
    auto* canvas = shortOne->GetComponent<engine::Canvas>();
    EXPECT_EQ(canvas->renderMode(), engine::RenderMode::ScreenSpaceOverlay);
    EXPECT_EQ(canvas->sortingOrder(), 9999);
    EXPECT_EQ(static_cast<unsigned>(shortOne->hideFlags()), 52u);
    EXPECT_EQ(shortOne->tag(), timeline_texts::kPreviewCanvasTag);
    auto* text = shortOne->GetComponentInChildren<engine::Text>();
    EXPECT_EQ(text->alignment(), engine::TextAnchor::MiddleCenter);
    auto* rect = text->gameObject()->GetComponent<engine::RectTransform>();
    EXPECT_EQ(rect->anchorMin(), engine::Vector2(0, 0));
    EXPECT_EQ(rect->anchorMax(), engine::Vector2(1, 1));

    // These references turn false once their object is destroyed, which the raw pointers cannot
    // show.
    const engine::Ref<engine::GameObject> first(shortOne), second(longOne);
    // Real time runs on while the game's clock stands still.
    for (int i = 0; i < 19; ++i) engine::Runtime::stepFrame(0.1f);
    // 19 steps of 0.1 make 1.9 seconds, just short of the default 2. Three more make 2.2, which
    // ends the first canvas but not the one of 3 seconds, and the last ten make 3.2, which ends
    // that one too.
    EXPECT_TRUE(first) << "gone before 2 s";
    for (int i = 0; i < 3; ++i) engine::Runtime::stepFrame(0.1f);
    EXPECT_FALSE(first) << "still there after 2 s";
    EXPECT_TRUE(second);
    for (int i = 0; i < 10; ++i) engine::Runtime::stepFrame(0.1f);
    EXPECT_FALSE(second);
    // The time scale is shared by the whole engine, so it is set back to normal.
    engine::Time::setTimeScale(1.0f);
}

// ---- clips ----

TEST_F(Mixers, ClipsGiveEachPlayableItsOwnCopyAndResolveTheirReferences) {
    auto* clip = Alert("Template");
    auto one = engine::ScriptPlayable<AlertBehaviour>(clip->CreatePlayable(graph, nullptr));
    auto two = engine::ScriptPlayable<AlertBehaviour>(clip->CreatePlayable(graph, nullptr));
    // Changing one playable's behaviour must reach neither the other playable nor the clip's own
    // template, or one running timeline could alter the asset.
    one.GetBehaviour()->message = "Changed";
    EXPECT_EQ(two.GetBehaviour()->message, "Template");
    EXPECT_EQ(clip->template_.message, "Template");
    EXPECT_EQ(clip->clipCaps(), engine::ClipCaps::None);

    StartConversationClip* talk = Talk();
    BarkClip* bark = TextBark();
    // Made while the clip has no exposed name and the graph no resolver, so the conversant comes
    // out null, without an error.
    auto unset = engine::ScriptPlayable<StartConversationBehaviour>(talk->CreatePlayable(graph, nullptr));
    EXPECT_EQ(unset.GetBehaviour()->conversant.get(), nullptr);
    engine::PlayableDirector* director = engine::GameObject::Create("Director")->AddComponent<engine::PlayableDirector>();
    director->SetReferenceValue("npc", conversant);
    director->SetReferenceValue("player", actor);
    graph.SetResolver(director);
    talk->conversant.exposedName = "npc";
    bark->listener.exposedName = "player";
    // Both references are looked up while the playables are made, so the names and the resolver
    // had to be set first.
    auto resolved = engine::ScriptPlayable<StartConversationBehaviour>(talk->CreatePlayable(graph, nullptr));
    auto barkPlayable = engine::ScriptPlayable<BarkBehaviour>(bark->CreatePlayable(graph, nullptr));
    EXPECT_EQ(resolved.GetBehaviour()->conversant.get(), conversant);
    EXPECT_EQ(barkPlayable.GetBehaviour()->listener.get(), actor);
}

TEST_F(Mixers, NewClipBehavioursStartEmpty) {
    const AlertBehaviour alert;
    EXPECT_TRUE(alert.message.empty());
    EXPECT_FALSE(alert.useTextLengthDuration);
    const StartConversationBehaviour talk;
    EXPECT_TRUE(talk.conversation.empty());
    EXPECT_FALSE(talk.jumpToSpecificEntry);
    EXPECT_EQ(talk.entryID, 0);
    EXPECT_EQ(talk.conversant.get(), nullptr);
    const QuestStateBehaviour quest;
    EXPECT_TRUE(quest.questName.empty());
    EXPECT_FALSE(quest.setQuestState);
    EXPECT_FALSE(quest.setQuestEntryState);
    EXPECT_EQ(quest.questEntryNumber, 0);
    const BarkBehaviour bark;
    EXPECT_TRUE(bark.useConversation);
    // The brackets are those of a bark conversation: useConversation starts true and the
    // conversation's name is still empty, so nothing stands between them.
    EXPECT_EQ(bark.GetEditorBarkText(), "[]");
}

}  // namespace
}  // namespace dialogue
