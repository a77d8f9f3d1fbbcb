// Audio: playback time against clip lengths, and the play log.

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioLog.h"
#include "engine/audio/AudioSettings.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// Each test starts with one active speaker at (1, 2, 3) carrying an AudioSource and a one-second
// mono clip. Playback moves on only when a test steps the runtime, so every expected time below is
// a count of frames times 0.1 s.
class AudioTest : public testing::EngineTest {
protected:
    void SetUp() override {
        testing::EngineTest::SetUp();
        Runtime::setFrameDelta(0.1f);  // whole tenths: lengths land on frame boundaries
        go = GameObject::Create("Speaker");
        go->transform()->setPosition({1.0f, 2.0f, 3.0f});
        source = go->AddComponent<AudioSource>();
        clip = AudioClip::Create("shot", 44100, 1, 44100);  // 1 s
    }
    GameObject* go = nullptr;
    AudioSource* source = nullptr;
    AudioClip* clip = nullptr;
};

TEST_F(AudioTest, AOneShotPlaysForItsLengthOfGameTimeAndIsLogged) {
    EXPECT_FLOAT_EQ(clip->length(), 1.0f);
    source->setVolume(0.8f);
    source->setPitch(1.0f);
    // The one-shot's own scale multiplies the source's volume: 0.8 * 0.5 gives the 0.4 found in
    // the record.
    source->PlayOneShot(clip, 0.5f);
    EXPECT_TRUE(source->isPlaying());
    Runtime::step(9);  // 0.9 s
    EXPECT_TRUE(source->isPlaying());
    Runtime::step(1);  // 1.0 s
    EXPECT_FALSE(source->isPlaying());

    ASSERT_EQ(AudioLog::count(), 1);
    // The record holds the values as they were when the sound started. No frame had been stepped
    // by then, so its time is 0 although the test has now run a full second.
    const AudioPlayRecord& r = AudioLog::entries()[0];
    EXPECT_EQ(r.kind, AudioPlayKind::PlayOneShot);
    EXPECT_EQ(r.clipName, "shot");
    EXPECT_FLOAT_EQ(r.volume, 0.4f);
    EXPECT_FLOAT_EQ(r.pitch, 1.0f);
    EXPECT_EQ(r.position, Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(r.source.get(), source);
    EXPECT_FLOAT_EQ(r.time, 0.0f);
}

TEST_F(AudioTest, PlaybackFollowsPitchTimeScaleLoopAndPause) {
    struct Case {
        float pitch;
        float timeScale;
        bool loop;
        int frames;
        bool playing;
    };
    // The playback position grows by frames * 0.1 * timeScale * pitch, and a clip that does not
    // loop ends when it reaches 1 s. At pitch 2, four frames give 0.8 s and five give 1.0 s. At
    // time scale 0.5, nineteen frames give 0.95 s and twenty give 1.0 s.
    const std::vector<Case> cases = {
        {2.0f, 1.0f, false, 4, true},  {2.0f, 1.0f, false, 5, false},   // twice as fast: 0.5 s
        {1.0f, 0.5f, false, 19, true}, {1.0f, 0.5f, false, 20, false},  // game time at half speed
        {1.0f, 0.0f, false, 50, true},                                  // paused game holds the sound
        {1.0f, 1.0f, true, 35, true},                                   // a loop goes on
    };
    for (const Case& c : cases) {
        Runtime::reset();
        // The frame delta is set again after the reset, so that no case depends on what the reset
        // leaves in place.
        Runtime::setFrameDelta(0.1f);
        AudioSource* s = GameObject::Create("S")->AddComponent<AudioSource>();
        s->setClip(AudioClip::Create("c", 1.0f));
        s->setPitch(c.pitch);
        s->setLoop(c.loop);
        Time::setTimeScale(c.timeScale);
        s->Play();
        Runtime::step(c.frames);
        EXPECT_EQ(s->isPlaying(), c.playing) << c.pitch << " " << c.timeScale << " " << c.frames;
        if (c.loop) {
            // 35 frames are 3.5 s, which is three full rounds of the one-second clip and 0.5 s
            // into the fourth. The tolerance allows for rounding in the summed float steps.
            EXPECT_NEAR(s->time(), 0.5f, 1e-4f);
        }
    }
}

TEST_F(AudioTest, PauseStopAndDelays) {
    source->setClip(clip);
    source->Play();
    Runtime::step(5);
    source->Pause();
    EXPECT_FALSE(source->isPlaying());
    Runtime::step(20);
    // The 20 paused frames last twice as long as the clip, yet the position stays where five
    // frames had brought it.
    EXPECT_NEAR(source->time(), 0.5f, 1e-5f);
    source->Play();  // resumes a paused source
    EXPECT_TRUE(source->isPlaying());
    // Playback goes on from 0.5 s: four more frames reach 0.9 s, and the fifth reaches the end.
    Runtime::step(4);
    EXPECT_TRUE(source->isPlaying());
    Runtime::step(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioLog::count(), 1);  // the resume is not a new play

    source->PlayDelayed(0.5f);
    EXPECT_TRUE(source->isPlaying());
    // The delay comes before the clip, so the sound ends after 0.5 + 1.0 s, or 15 frames. The
    // source counts as playing during the delay too.
    Runtime::step(14);
    EXPECT_TRUE(source->isPlaying());
    Runtime::step(1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(AudioLog::entries().back().kind, AudioPlayKind::PlayDelayed);
    EXPECT_FLOAT_EQ(AudioLog::entries().back().delay, 0.5f);

    source->Play();
    source->PlayOneShot(clip);
    // Stop ends both the source's own clip and the one-shot layered on it.
    source->Stop();
    EXPECT_FALSE(source->isPlaying());

    // The listener's pause holds every source that does not ignore it.
    source->Play();
    AudioListener::setPause(true);
    Runtime::step(20);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->time(), 0.0f);
    AudioListener::setPause(false);
}

TEST_F(AudioTest, DisabledSourcesDoNotPlay) {
    LogCapture log;
    source->setClip(clip);
    source->setEnabled(false);
    source->Play();
    source->PlayOneShot(clip);
    EXPECT_FALSE(source->isPlaying());
    // Play and PlayOneShot each give one warning on a disabled source, and neither adds to the
    // play log.
    EXPECT_EQ(log.count(LogType::Warning), 2);
    source->PlayOneShot(nullptr);
    EXPECT_EQ(log.count(LogType::Error), 1);
    EXPECT_EQ(AudioLog::count(), 0);

    // Play on awake plays when the source is enabled; disabling stops it.
    source->setEnabled(true);
    EXPECT_TRUE(source->isPlaying());
    go->SetActive(false);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, PlayClipAtPointPlaysOnAnObjectThatGoesWhenTheClipEnds) {
    AudioSource::PlayClipAtPoint(clip, {5.0f, 0.0f, 0.0f}, 0.7f);
    GameObject* shot = GameObject::Find("One shot audio");
    ASSERT_NE(shot, nullptr);
    // The Ref turns false once the object is destroyed, so it can be tested after the clip ends,
    // when the raw pointer must no longer be used.
    Ref<GameObject> alive(shot);
    const AudioPlayRecord& r = AudioLog::entries().at(0);
    EXPECT_EQ(r.kind, AudioPlayKind::PlayClipAtPoint);
    EXPECT_EQ(r.position, Vector3(5.0f, 0.0f, 0.0f));
    EXPECT_FLOAT_EQ(r.volume, 0.7f);
    EXPECT_FLOAT_EQ(r.spatialBlend, 1.0f);
    Runtime::step(9);
    EXPECT_TRUE(alive);
    // Two frames rather than one bring the time to 1.1 s, which leaves a frame past the clip's end
    // for the object to go.
    Runtime::step(2);
    EXPECT_FALSE(alive);
}

TEST_F(AudioTest, ClipsHoldTheirSamplesAndRefuseBadSizes) {
    // The length counts samples per channel: 4 / 8000 is 0.0005 s, while the buffer holds 4 * 2 =
    // 8 floats.
    AudioClip* stereo = AudioClip::Create("tone", 4, 2, 8000);
    EXPECT_FLOAT_EQ(stereo->length(), 0.0005f);
    std::vector<float> data = {0.1f, 0.2f, 0.3f, 0.4f};
    // The offset also counts samples per channel, so offset 2 in a stereo clip starts at float 2 *
    // 2 = 4. The floats before it stay zero.
    EXPECT_TRUE(stereo->SetData(data, 2));
    std::vector<float> read(8);
    EXPECT_TRUE(stereo->GetData(read, 0));
    EXPECT_FLOAT_EQ(read[4], 0.1f);
    EXPECT_FLOAT_EQ(read[0], 0.0f);
    LogCapture log;
    // Four floats are two stereo samples, and 3 + 2 is more than the clip's 4. SetData reports
    // this with false and a logged error, while Create throws on a bad size.
    EXPECT_FALSE(stereo->SetData(data, 3));  // reaches past the end
    EXPECT_EQ(log.count(LogType::Error), 1);
    EXPECT_THROW(AudioClip::Create("bad", 0, 1, 44100), std::invalid_argument);
    EXPECT_THROW(AudioClip::Create("bad", 0.0f), std::invalid_argument);
}

}  // namespace
}  // namespace engine
