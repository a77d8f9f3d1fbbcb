#pragma once
// Level scripts whose steps play sounds: a narrated exchange of twelve lines and their replies,
// two-state switches with a sound per direction, a sound with an object swap, and a flasher
// that shows an object for random moments, each followed by a random thunder clip. A sound is
// played by assigning the clip to the holder's AudioSource and then PlayOneShot with it.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

using ClipRef = engine::Ref<engine::AudioClip>;

// Line k of speaker A, then a reply of speaker B, for k = 1 to 12; a line lasts its clip's
// length, a reply its fixed pause (which counts from the reply's start).
class NarratedExchange : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<NarratedExchange, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> speakerA;
    engine::Ref<engine::GameObject> speakerB;
    ClipRef line1, line2, line3, line4, line5, line6, line7, line8, line9, line10, line11, line12;
    ClipRef replyClip1;
    ClipRef replyClip2;
    float volumeA = 0.0f;
    float volumeB = 0.0f;

    void Operate();
    engine::IEnumerator Play();
};

// Two-state switches with a sound for each direction. isOff starts true: the first Toggle
// switches on. The flag changes last, so a failing step leaves it as it was.
template <class D>
class SoundToggle : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<D, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> switchedObject;
    bool isOff = true;
    engine::Ref<engine::Component> audioHolder;  // any component of the object whose AudioSource plays
    ClipRef onSound;
    ClipRef offSound;

    // SwitchOn while off, else SwitchOff.
    void Toggle();
    void SwitchOn();
    void SwitchOff();
};

// Also shows `onObject` and hides `offObject` when on, the reverse when off.
class SoundToggleSwitch : public SoundToggle<SoundToggleSwitch> {
public:
    engine::Ref<engine::GameObject> onObject;
    engine::Ref<engine::GameObject> offObject;
};

class SoundToggleSwitchCompact : public SoundToggle<SoundToggleSwitchCompact> {};

class SoundSwap : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<SoundSwap, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> hiddenObject;
    ClipRef sound;
    engine::Ref<engine::Component> audioHolder;
    engine::Ref<engine::GameObject> shownObject;

    void Operate();
};

// Shows `flashObject` for minFlash..maxFlash seconds every minPause..maxPause seconds, for ever;
// each flash starts a thunder 0.25..2 s later on the flasher's own AudioSource.
class RandomFlasher : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<RandomFlasher, engine::MonoBehaviour>& c);
    float minPause = 5.0f;
    float maxPause = 30.0f;
    float minFlash = 0.1f;
    float maxFlash = 1.0f;
    engine::Ref<engine::GameObject> flashObject;
    std::vector<ClipRef> thunderClips;

    void Operate();
    engine::IEnumerator FlashLoop();
    engine::IEnumerator Thunder();
};

}  // namespace game
