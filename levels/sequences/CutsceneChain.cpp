/*
 * Plays two long scenes as coroutines built from hide and show steps with fixed waits between
 * them. The end of the prologue lowers the chain's lock count, Operate on the chain reads that
 * count to choose between a hint and the main scene, and the end of the main scene lowers the lock
 * count of CutsceneStep. The static counts link the scenes without references between their
 * objects, but an Awake that resets a count after it was lowered undoes the unlock. The waits are
 * literals, not clip lengths, so a change in the length of the shown material needs a matching
 * change here.
 */
#include "levels/sequences/CutsceneChain.h"

#include <string>

#include "engine/runtime/FrameHooks.h"
#include "levels/LevelSteps.h"
#include "levels/sequences/FadeSequences.h"

namespace game {

using engine::IEnumerator;
using engine::MonoBehaviour;
using engine::WaitForSeconds;

namespace {

// Removed at the end of the frame.
#define GAME_DESTROY(ref) engine::Object::Destroy(&steps::Need(ref, #ref))

// Covers only this class's count; the CutsceneStep count lowered below has its own reset hook
// beside that class.
const bool joinedReset = (engine::detail::FrameHooks::AddReset(
                              [] { GatedCutsceneChain::lockCount = GatedCutsceneChain::kInitialLockCount; }),
                          true);
}  // namespace

// Position i must hold reference i+1, because Describe builds the names from the index. The size
// is fixed at 37, and leaving out an entry would still compile, with a null member pointer at the
// end.
const std::array<engine::Ref<engine::GameObject> GatedCutsceneChain::*, 37> GatedCutsceneChain::kReferences = {
    &GatedCutsceneChain::reference1,  &GatedCutsceneChain::reference2,  &GatedCutsceneChain::reference3,
    &GatedCutsceneChain::reference4,  &GatedCutsceneChain::reference5,  &GatedCutsceneChain::reference6,
    &GatedCutsceneChain::reference7,  &GatedCutsceneChain::reference8,  &GatedCutsceneChain::reference9,
    &GatedCutsceneChain::reference10, &GatedCutsceneChain::reference11, &GatedCutsceneChain::reference12,
    &GatedCutsceneChain::reference13, &GatedCutsceneChain::reference14, &GatedCutsceneChain::reference15,
    &GatedCutsceneChain::reference16, &GatedCutsceneChain::reference17, &GatedCutsceneChain::reference18,
    &GatedCutsceneChain::reference19, &GatedCutsceneChain::reference20, &GatedCutsceneChain::reference21,
    &GatedCutsceneChain::reference22, &GatedCutsceneChain::reference23, &GatedCutsceneChain::reference24,
    &GatedCutsceneChain::reference25, &GatedCutsceneChain::reference26, &GatedCutsceneChain::reference27,
    &GatedCutsceneChain::reference28, &GatedCutsceneChain::reference29, &GatedCutsceneChain::reference30,
    &GatedCutsceneChain::reference31, &GatedCutsceneChain::reference32, &GatedCutsceneChain::reference33,
    &GatedCutsceneChain::reference34, &GatedCutsceneChain::reference35, &GatedCutsceneChain::reference36,
    &GatedCutsceneChain::reference37};

void GatedCutsceneChain::Describe(engine::reflection::ClassBuilder<GatedCutsceneChain, MonoBehaviour>& c) {
    c.staticField("lockCount", &GatedCutsceneChain::lockCount);
    c.field("available", &GatedCutsceneChain::available);
    // Index 0 becomes "reference1" and index 36 becomes "reference37".
    for (std::size_t i = 0; i < kReferences.size(); ++i) c.field("reference" + std::to_string(i + 1), kReferences[i]);
    c.method("ResetCounter", &GatedCutsceneChain::ResetCounter);
    c.method("Operate", &GatedCutsceneChain::Operate);
    c.method("PlayScene", &GatedCutsceneChain::PlayScene);
    c.method("PlayLockedHint", &GatedCutsceneChain::PlayLockedHint);
    c.method("Epilogue", &GatedCutsceneChain::Epilogue);
}

void GatedCutsceneChain::Awake() { ResetCounter(); }

void GatedCutsceneChain::ResetCounter() { lockCount = kInitialLockCount; }

// The lock is tested before available, so a locked chain gives the hint even when its scene has
// already played. Unlocked and played, it does nothing.
void GatedCutsceneChain::Operate() {
    if (lockCount != 0) {
        StartCoroutine(PlayLockedHint());
    } else if (available) {
        // Cleared before the coroutine starts, so another Operate during the scene cannot start a
        // second run. It is not set again if the scene stops early.
        available = false;
        StartCoroutine(PlayScene());
    }
}

// Runs share the same three objects. A hint started 10 s after another loses its objects when the
// first ends at 22 s, after showing for 12 s; its own end at 32 s then repeats the same switches.
IEnumerator GatedCutsceneChain::PlayLockedHint() {
    GAME_HIDE(reference3);
    GAME_SHOW(reference4);
    GAME_SHOW(reference32);
    co_await WaitForSeconds(kHintSeconds);
    GAME_HIDE(reference4);
    GAME_SHOW(reference3);
    GAME_HIDE(reference32);
}

// The waits add up to 93.8 s before the next scene is unlocked. References 5 to 9 take turns, each
// hidden before the next appears, while 33 to 37 come on with them in the same order and are not
// hidden here.
IEnumerator GatedCutsceneChain::PlayScene() {
    GAME_HIDE(reference14);
    GAME_SHOW(reference15);
    GAME_HIDE(reference16);
    GAME_SHOW(reference17);
    GAME_HIDE(reference19);
    GAME_SHOW(reference20);
    GAME_HIDE(reference22);
    GAME_HIDE(reference24);
    GAME_HIDE(reference3);
    GAME_SHOW(reference1);
    GAME_SHOW(reference5);
    GAME_SHOW(reference33);
    co_await WaitForSeconds(13.5f);
    GAME_HIDE(reference5);
    GAME_SHOW(reference6);
    GAME_SHOW(reference34);
    co_await WaitForSeconds(19.5f);
    GAME_HIDE(reference6);
    GAME_SHOW(reference7);
    GAME_SHOW(reference35);
    GAME_SHOW(reference30);
    // The next three waits split the time of reference7, which stays visible for 0.5 + 2.0 + 13.5
    // = 16 s while other objects join it.
    co_await WaitForSeconds(0.5f);
    GAME_SHOW(reference11);
    GAME_SHOW(reference12);
    GAME_SHOW(reference10);
    GAME_SHOW(reference26);
    co_await WaitForSeconds(2.0f);
    GAME_SHOW(reference31);
    co_await WaitForSeconds(13.5f);
    GAME_HIDE(reference7);
    // A pause of 1.5 s in which neither reference7 nor reference8 is shown.
    co_await WaitForSeconds(1.5f);
    GAME_SHOW(reference8);
    GAME_SHOW(reference36);
    co_await WaitForSeconds(20.3f);
    GAME_HIDE(reference8);
    GAME_SHOW(reference9);
    GAME_SHOW(reference37);
    co_await WaitForSeconds(23.0f);
    GAME_HIDE(reference9);
    GAME_SHOW(reference2);
    GAME_SHOW(reference18);
    GAME_SHOW(reference21);
    GAME_SHOW(reference23);
    GAME_SHOW(reference25);
    GAME_SHOW(reference13);
    GAME_SHOW(reference28);
    GAME_HIDE(reference29);
    // Comes after the last switch, so CutsceneStep cannot open while this scene is still changing
    // objects.
    --CutsceneStep::lockCount;
    // Started as a separate coroutine after the unlock, so the next scene need not wait for the
    // last object.
    StartCoroutine(Epilogue());
}

IEnumerator GatedCutsceneChain::Epilogue() {
    co_await WaitForSeconds(kEpilogueWait);
    GAME_SHOW(reference27);
}

// Same rule as the chain's table: position i holds reference i+1, here for 25 entries.
const std::array<engine::Ref<engine::GameObject> PrologueSequence::*, 25> PrologueSequence::kReferences = {
    &PrologueSequence::reference1,  &PrologueSequence::reference2,  &PrologueSequence::reference3,
    &PrologueSequence::reference4,  &PrologueSequence::reference5,  &PrologueSequence::reference6,
    &PrologueSequence::reference7,  &PrologueSequence::reference8,  &PrologueSequence::reference9,
    &PrologueSequence::reference10, &PrologueSequence::reference11, &PrologueSequence::reference12,
    &PrologueSequence::reference13, &PrologueSequence::reference14, &PrologueSequence::reference15,
    &PrologueSequence::reference16, &PrologueSequence::reference17, &PrologueSequence::reference18,
    &PrologueSequence::reference19, &PrologueSequence::reference20, &PrologueSequence::reference21,
    &PrologueSequence::reference22, &PrologueSequence::reference23, &PrologueSequence::reference24,
    &PrologueSequence::reference25};

void PrologueSequence::Describe(engine::reflection::ClassBuilder<PrologueSequence, MonoBehaviour>& c) {
    for (std::size_t i = 0; i < kReferences.size(); ++i) c.field("reference" + std::to_string(i + 1), kReferences[i]);
    c.method("Operate", &PrologueSequence::Operate);
    c.method("Play", &PrologueSequence::Play);
}

// There is no flag against repeats here: each call starts a run, and each run that reaches its end
// lowers the chain's count again.
void PrologueSequence::Operate() { StartCoroutine(Play()); }

IEnumerator PrologueSequence::Play() {
    GAME_HIDE(reference3);
    GAME_SHOW(reference1);
    GAME_SHOW(reference4);
    GAME_SHOW(reference23);
    co_await WaitForSeconds(17.0f);
    GAME_HIDE(reference4);
    GAME_SHOW(reference5);
    // Destroyed, not hidden like references 4 to 6, so it cannot be shown again later.
    GAME_DESTROY(reference23);
    GAME_SHOW(reference24);
    co_await WaitForSeconds(19.5f);
    GAME_HIDE(reference5);
    GAME_SHOW(reference6);
    GAME_DESTROY(reference24);
    GAME_SHOW(reference25);
    co_await WaitForSeconds(16.0f);
    GAME_HIDE(reference6);
    GAME_DESTROY(reference25);
    // From here, 52.5 s into the run (17 + 19.5 + 16), the surrounding objects are switched
    // together without a wait between them.
    GAME_SHOW(reference2);
    GAME_HIDE(reference7);
    GAME_SHOW(reference8);
    GAME_SHOW(reference9);
    GAME_HIDE(reference12);
    GAME_SHOW(reference13);
    GAME_SHOW(reference14);
    GAME_HIDE(reference10);
    GAME_SHOW(reference11);
    GAME_HIDE(reference15);
    GAME_SHOW(reference16);
    GAME_HIDE(reference17);
    GAME_SHOW(reference18);
    GAME_SHOW(reference19);
    GAME_SHOW(reference21);
    GAME_HIDE(reference20);
    // During these 3 s the chain is still locked, so an Operate on it gives the hint.
    co_await WaitForSeconds(3.0f);
    GAME_SHOW(reference22);
    // Takes the chain from 1 to 0, the one value at which its Operate goes on to the main scene.
    --GatedCutsceneChain::lockCount;
}

}  // namespace game
