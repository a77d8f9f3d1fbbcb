// PlayAudioOnce: each clip at most once per saved game (a Lua flag), muted waits, unknown clips
// passed over, and the sequencer's pause and unpause.

#include <string>

#include <gtest/gtest.h>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/integration/GameSequencerCommands.h"
#include "dialogue/integration/SequencerCommandPlayAudioOnce.h"
#include "dialogue/sequencer/SequencerTexts.h"
#include "dialogue/sequencer/tests/SequencerFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Resources.h"

namespace dialogue {
namespace {

// Clips "a" (2 s) and "b" (3 s); the dialogue clock and the frames advance a tenth at a time.
class PlayAudioOnce : public testing::SequencerFixture {
protected:
    void SetUp() override {
        SequencerFixture::SetUp();
        RegisterGameSequencerCommands();
        for (auto [name, seconds] : {std::pair{"a", 2.0f}, std::pair{"b", 3.0f}}) {
            std::string clip = name;
            engine::Resources::RegisterAsset(clip, [clip, seconds] {
                return std::make_unique<engine::AudioClip>(clip, static_cast<int>(seconds * 44100), 1, 44100, false);
            });
        }
        engine::AudioLog::Clear();
    }
    // Runs tenths until the sequence ends (or `limit` seconds); the time it ended.
    float RunToEnd(float limit = 20.0f) {
        while (now < limit) {
            now += 0.1f;
            At(now);
            if (finished) return now;
        }
        return -1.0f;
    }
    static int Plays(const std::string& clip) { return static_cast<int>(engine::AudioLog::ForClip(clip).size()); }
    static bool Heard(const std::string& clip) { return SequencerCommandPlayAudioOnce::IsPlayed(clip); }

    float now = 0.0f;
    engine::LogCapture log;
};

TEST_F(PlayAudioOnce, AClipHeardEarlierInTheSavedGameIsPassedOver) {
    DialogueLua::SetVariable("PlayedAudio_a", true);
    sequencer->PlaySequence("PlayAudioOnce(a, speaker, b)");
    const float end = RunToEnd();
    EXPECT_EQ(Plays("a"), 0);
    ASSERT_EQ(Plays("b"), 1);
    EXPECT_EQ(engine::AudioLog::ForClip("b")[0].sourceName, "Speaker");
    EXPECT_TRUE(Heard("b"));
    // b starts on the third frame (0.3 s), lasts 3 s, and the sequencer notices a frame later.
    EXPECT_GE(end, 3.3f - 0.01f);
    EXPECT_LE(end, 3.5f + 0.01f);

    // Heard both: the next run is silent and over within a few frames.
    engine::AudioLog::Clear();
    finished = 0;
    const float start = now;
    sequencer->PlaySequence("PlayAudioOnce(a, speaker, b)");
    const float again = RunToEnd();
    EXPECT_EQ(engine::AudioLog::count(), 0);
    EXPECT_GT(again, 0.0f);
    EXPECT_LE(again - start, 0.55f);
}

TEST_F(PlayAudioOnce, MutedItStillWaitsEachClipsLengthAndMarksNothing) {
    DialogueLua::SetVariable(SequencerTexts::AudioMutedVariable, true);
    sequencer->PlaySequence("PlayAudioOnce(a, speaker, b)");
    const float end = RunToEnd();
    EXPECT_EQ(engine::AudioLog::count(), 0);
    // a from the second frame (0.2 s) for 2 s, then b for 3 s, then the sequencer's frame.
    EXPECT_GE(end, 5.2f - 0.01f);
    EXPECT_LE(end, 5.4f + 0.01f);
    EXPECT_FALSE(Heard("a"));
    EXPECT_FALSE(Heard("b"));
}

TEST_F(PlayAudioOnce, AnUnknownClipIsSkippedAfterTheCurrentWait) {
    sequencer->PlaySequence("PlayAudioOnce(a, speaker, nothing, b)");
    float bStarted = -1.0f;
    while (now < 10.0f && !finished) {
        now += 0.1f;
        At(now);
        if (bStarted < 0 && Plays("b") == 1) bStarted = now;
    }
    EXPECT_EQ(Plays("a"), 1);
    EXPECT_NEAR(bStarted, 2.2f, 0.25f) << "right after a's 2 s";
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "clip not found: nothing"));
    EXPECT_TRUE(finished);
}

TEST_F(PlayAudioOnce, PauseAndUnpauseFollowTheSequencer) {
    sequencer->PlaySequence("PlayAudioOnce(a, speaker)");
    now = 0.1f;
    At(now);
    now = 0.2f;
    At(now);
    auto* source = speaker->gameObject()->GetComponent<engine::AudioSource>();
    ASSERT_NE(source, nullptr);
    ASSERT_TRUE(source->isPlaying());
    sequencer->gameObject()->SendMessage(SequencerTexts::DialoguePauseMessage);
    EXPECT_FALSE(source->isPlaying());
    sequencer->gameObject()->SendMessage(SequencerTexts::DialogueUnpauseMessage);
    EXPECT_TRUE(source->isPlaying());
    // Ended early, the command stops its own clip.
    sequencer->Stop();
    engine::Runtime::runFor(0.3f);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(PlayAudioOnce, NoClipNamedAndNothingMoreEndsAtOnce) {
    sequencer->PlaySequence("PlayAudioOnce()");
    const float end = RunToEnd(2.0f);
    EXPECT_GT(end, 0.0f);
    EXPECT_LE(end, 0.25f);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "no audio clip named"));
}

}  // namespace
}  // namespace dialogue
