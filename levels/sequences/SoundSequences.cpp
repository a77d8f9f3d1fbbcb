/*
 * Plays sounds alone or together with objects being shown and hidden. The exchange and the flasher
 * do their work in coroutines started by Operate, which does not wait for them to finish; the
 * toggle and the swap are done when their call returns. The toggle remembers its state in isOff,
 * which both of its directions write as their last step.
 */
#include "levels/sequences/SoundSequences.h"

#include <array>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "engine/math/Random.h"
#include "levels/LevelSteps.h"

namespace game {

using engine::IEnumerator;
using engine::WaitForSeconds;

void NarratedExchange::Describe(engine::reflection::ClassBuilder<NarratedExchange, engine::MonoBehaviour>& c) {
    using S = NarratedExchange;
    c.field("speakerA", &S::speakerA);
    c.field("speakerB", &S::speakerB);
    const std::array lines = {&S::line1, &S::line2, &S::line3, &S::line4,  &S::line5,  &S::line6,
                              &S::line7, &S::line8, &S::line9, &S::line10, &S::line11, &S::line12};
    // The position in the array makes the name: index 0 is registered as line1, index 11 as
    // line12.
    for (std::size_t i = 0; i < lines.size(); ++i) c.field("line" + std::to_string(i + 1), lines[i]);
    c.field("replyClip1", &S::replyClip1);
    c.field("replyClip2", &S::replyClip2);
    c.field("volumeA", &S::volumeA);
    c.field("volumeB", &S::volumeB);
    c.method("Operate", &S::Operate);
    c.method("Play", &S::Play);
}

// Nothing looks for an exchange already running: a second call starts another from the first line,
// on the same two speakers.
void NarratedExchange::Operate() { StartCoroutine(Play()); }

IEnumerator NarratedExchange::Play() {
    struct Reply {
        ClipRef NarratedExchange::*clip;
        float pause;  // none after the last line: the exchange ends as that reply starts
    };
    const std::array<ClipRef NarratedExchange::*, 12> lines = {
        &NarratedExchange::line1, &NarratedExchange::line2,  &NarratedExchange::line3,  &NarratedExchange::line4,
        &NarratedExchange::line5, &NarratedExchange::line6,  &NarratedExchange::line7,  &NarratedExchange::line8,
        &NarratedExchange::line9, &NarratedExchange::line10, &NarratedExchange::line11, &NarratedExchange::line12};
    constexpr auto one = &NarratedExchange::replyClip1;
    constexpr auto two = &NarratedExchange::replyClip2;
    // Each pause counts from the start of its reply, not its end. With a first line of 3 s the
    // reply starts at about 3 s and the second line at about 5 s, even if the reply is still
    // sounding. The clips alternate except at the end, where the last two replies both use
    // replyClip1.
    const std::array<Reply, 12> replies = {{{one, 2.0f},
                                            {two, 1.5f},
                                            {one, 2.5f},
                                            {two, 2.2f},
                                            {one, 1.4f},
                                            {two, 3.0f},
                                            {one, 2.3f},
                                            {two, 1.5f},
                                            {one, 2.0f},
                                            {two, 1.8f},
                                            {one, 1.0f},
                                            {one, 0.0f}}};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        const std::string lineField = "line" + std::to_string(k + 1);
        const ClipRef& line = this->*lines[k];
        steps::PlaySound(speakerA, line, volumeA, "speakerA", lineField);
        co_await WaitForSeconds(steps::LengthOf(line, lineField));
        const Reply& reply = replies[k];
        // The name passed along is worked out from the member pointer, so it stays right when the
        // table's rows change.
        steps::PlaySound(speakerB, this->*reply.clip, volumeB, "speakerB",
                         reply.clip == one ? "replyClip1" : "replyClip2");
        if (k + 1 < lines.size()) co_await WaitForSeconds(reply.pause);
    }
}

template <class D>
void SoundToggle<D>::Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c) {
    // The branch below is discarded at compile time for SoundToggleSwitchCompact, so that class
    // need not declare onObject or offObject.
    constexpr bool withObjects = std::is_same_v<D, SoundToggleSwitch>;
    c.field("switchedObject", &D::switchedObject);
    if constexpr (withObjects) {
        c.field("onObject", &D::onObject);
        c.field("offObject", &D::offObject);
    }
    c.field("isOff", &D::isOff);
    c.field("audioHolder", &D::audioHolder);
    c.field("onSound", &D::onSound);
    c.field("offSound", &D::offSound);
    c.method("Toggle", &D::Toggle);
    c.method("SwitchOn", &D::SwitchOn);
    c.method("SwitchOff", &D::SwitchOff);
}

// Reads isOff but leaves writing it to the method it calls, so direct calls to SwitchOn or
// SwitchOff keep the next Toggle in step. Neither of them checks the flag: calling SwitchOn twice
// plays onSound twice.
template <class D>
void SoundToggle<D>::Toggle() {
    if (isOff)
        SwitchOn();
    else
        SwitchOff();
}

// The two kinds differ in order: SoundToggleSwitch plays the sound before showing switchedObject,
// the compact one after. Should the sound step throw, the first leaves switchedObject as it was
// and the second has already shown it.
template <class D>
void SoundToggle<D>::SwitchOn() {
    if constexpr (std::is_same_v<D, SoundToggleSwitch>) {
        D* d = static_cast<D*>(this);
        steps::Show(d->onObject, "onObject");
        steps::Hide(d->offObject, "offObject");
        steps::PlaySound(audioHolder, onSound, 1.0f, "audioHolder", "onSound");
        steps::Show(switchedObject, "switchedObject");
    } else {
        steps::Show(switchedObject, "switchedObject");
        steps::PlaySound(audioHolder, onSound, 1.0f, "audioHolder", "onSound");
    }
    // Written last, so a step that throws leaves the flag alone and the next Toggle tries the same
    // direction again.
    isOff = false;
}

// Mirrors SwitchOn step for step, with the same difference in order between the two kinds.
template <class D>
void SoundToggle<D>::SwitchOff() {
    if constexpr (std::is_same_v<D, SoundToggleSwitch>) {
        D* d = static_cast<D*>(this);
        steps::Hide(d->onObject, "onObject");
        steps::Show(d->offObject, "offObject");
        steps::PlaySound(audioHolder, offSound, 1.0f, "audioHolder", "offSound");
        steps::Hide(switchedObject, "switchedObject");
    } else {
        steps::Hide(switchedObject, "switchedObject");
        steps::PlaySound(audioHolder, offSound, 1.0f, "audioHolder", "offSound");
    }
    isOff = true;
}

// The member definitions live in this source file, so other files can link only against the kinds
// instantiated here; a further kind needs its own line.
template class SoundToggle<SoundToggleSwitch>;
template class SoundToggle<SoundToggleSwitchCompact>;

void SoundSwap::Describe(engine::reflection::ClassBuilder<SoundSwap, engine::MonoBehaviour>& c) {
    c.field("hiddenObject", &SoundSwap::hiddenObject);
    c.field("sound", &SoundSwap::sound);
    c.field("audioHolder", &SoundSwap::audioHolder);
    c.field("shownObject", &SoundSwap::shownObject);
    c.method("Operate", &SoundSwap::Operate);
}

// Keeps no state: a repeated call plays the sound again and sets the same end states. Hiding comes
// last, so an object set in both fields ends up hidden.
void SoundSwap::Operate() {
    steps::PlaySound(audioHolder, sound, 1.0f, "audioHolder", "sound");
    steps::Show(shownObject, "shownObject");
    steps::Hide(hiddenObject, "hiddenObject");
}

void RandomFlasher::Describe(engine::reflection::ClassBuilder<RandomFlasher, engine::MonoBehaviour>& c) {
    c.field("minPause", &RandomFlasher::minPause);
    c.field("maxPause", &RandomFlasher::maxPause);
    c.field("minFlash", &RandomFlasher::minFlash);
    c.field("maxFlash", &RandomFlasher::maxFlash);
    c.field("flashObject", &RandomFlasher::flashObject);
    c.field("thunderClips", &RandomFlasher::thunderClips);
    c.method("Operate", &RandomFlasher::Operate);
    c.method("FlashLoop", &RandomFlasher::FlashLoop);
    c.method("Thunder", &RandomFlasher::Thunder);
}

// The loop has no end of its own, and each call starts another; two loops share flashObject, so
// one can hide it during the other's flash.
void RandomFlasher::Operate() { StartCoroutine(FlashLoop()); }

IEnumerator RandomFlasher::FlashLoop() {
    // A pause before the loop keeps the first flash from coming at the moment of Operate.
    co_await WaitForSeconds(engine::Random::Range(minPause, maxPause));
    while (true) {
        steps::Show(flashObject, "flashObject");
        // Runs beside the loop, so the thunder's delay does not lengthen the flash. The delay
        // counts from the flash's start: with a flash of 0.1 s the thunder comes after the object
        // is hidden, and after a short pause it can fall into the next flash.
        StartCoroutine(Thunder());
        co_await WaitForSeconds(engine::Random::Range(minFlash, maxFlash));
        steps::Hide(flashObject, "flashObject");
        co_await WaitForSeconds(engine::Random::Range(minPause, maxPause));
    }
}

IEnumerator RandomFlasher::Thunder() {
    co_await WaitForSeconds(engine::Random::Range(0.25f, 2.0f));
    // The integer Range leaves out its upper bound: three clips give 0, 1 or 2, and the same clip
    // may come twice in a row. An empty list gives 0, which the check below catches because 0 is
    // not less than the size.
    const int index = engine::Random::Range(0, static_cast<int>(thunderClips.size()));
    // Checked: an empty list fails this thunder with an index error, and the flashes go on.
    if (index < 0 || static_cast<std::size_t>(index) >= thunderClips.size())
        throw std::out_of_range("Index was outside the bounds of the array: thunderClips[" + std::to_string(index) +
                                "] of '" + name() + "', which holds " + std::to_string(thunderClips.size()) +
                                " clips.");
    const ClipRef& clip = thunderClips[static_cast<std::size_t>(index)];
    // Played on this component's own object, not on flashObject, which may be hidden again by now.
    steps::PlayOn(*gameObject(), steps::Need(clip, "thunderClips"), 1.0f, "the flasher", false);
}

}  // namespace game
