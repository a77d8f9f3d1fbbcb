#pragma once
// A long scripted scene in two parts: the prologue unlocks the chain through the chain's
// class-wide lock count, and the chain's main scene, played once, unlocks the next scene
// (CutsceneStep) and shows one more object two seconds later. While locked the chain answers each
// Operate with a 22 s hint; hints overlap. A run stopped early by an unset reference unlocks
// nothing: the lowering comes last.

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Ref.h"
#include "engine/reflection/ClassBuilder.h"

namespace game {

class GatedCutsceneChain : public engine::MonoBehaviour {
public:
    static constexpr int kInitialLockCount = 1;
    static constexpr float kHintSeconds = 22.0f;
    static constexpr float kEpilogueWait = 2.0f;
    // Unlocked exactly at 0; each finished prologue lowers it, so a second one locks it again.
    static inline int lockCount = kInitialLockCount;

    static void Describe(engine::reflection::ClassBuilder<GatedCutsceneChain, engine::MonoBehaviour>& c);
    // Cleared when the main scene starts: it plays at most once per loaded level.
    bool available = true;
    engine::Ref<engine::GameObject> reference1, reference2, reference3, reference4, reference5, reference6, reference7,
        reference8, reference9, reference10, reference11, reference12, reference13, reference14, reference15,
        reference16, reference17, reference18, reference19, reference20, reference21, reference22, reference23,
        reference24, reference25, reference26, reference27, reference28, reference29, reference30, reference31,
        reference32, reference33, reference34, reference35, reference36, reference37;

    // Awake: before any Operate, which another object's Start may send.
    // reference1 .. reference37, for describing and for filling from scene data.
    static const std::array<engine::Ref<engine::GameObject> GatedCutsceneChain::*, 37> kReferences;

    void Awake() override;
    void ResetCounter();
    void Operate();
    engine::IEnumerator PlayScene();
    engine::IEnumerator PlayLockedHint();
    engine::IEnumerator Epilogue();
};

// A 55.5 s scene; references 23, 24 and 25 are each shown for one step and destroyed at the next.
class PrologueSequence : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<PrologueSequence, engine::MonoBehaviour>& c);
    engine::Ref<engine::GameObject> reference1, reference2, reference3, reference4, reference5, reference6, reference7,
        reference8, reference9, reference10, reference11, reference12, reference13, reference14, reference15,
        reference16, reference17, reference18, reference19, reference20, reference21, reference22, reference23,
        reference24, reference25;

    static const std::array<engine::Ref<engine::GameObject> PrologueSequence::*, 25> kReferences;

    void Operate();
    engine::IEnumerator Play();
};

}  // namespace game
