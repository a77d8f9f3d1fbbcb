/*
 * Builds the two story sequences under one root object and drives them from a small watcher
 * component. Stage creates the sequences, gives each its props and hands both to StoryLog.
 * StoryLog operates the prologue, then compares two static lock counts with its own copies in each
 * Update; the chain's count reaching zero is the cue to operate the chain.
 */
#include "tools/demo/OutpostStory.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/reflection/ClassBuilder.h"
#include "levels/sequences/CutsceneChain.h"
#include "levels/sequences/FadeSequences.h"
#include "tools/demo/DemoLog.h"

namespace demo {

using engine::GameObject;

namespace {

// Starts the prologue, operates the chain once the prologue has unlocked it, and logs the locks
// as they fall: the scripts themselves say nothing.
class StoryLog : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<StoryLog, engine::MonoBehaviour>&) {}
    DemoLog* log = nullptr;
    game::PrologueSequence* prologue = nullptr;
    game::GatedCutsceneChain* chain = nullptr;

    // The counts are copied before the prologue operates, so a lock it lowers at once still shows
    // up as a change in Update.
    void Start() override {
        chainLock_ = game::GatedCutsceneChain::lockCount;
        successorLock_ = game::CutsceneStep::lockCount;
        log->Event("prologue starts");
        prologue->Operate();
    }

    void Update() override {
        const int chainLock = game::GatedCutsceneChain::lockCount;
        // Acting on a change alone keeps the chain from being operated again on every frame its
        // lock rests at zero. A drop from 2 to 1 would be logged but start nothing.
        if (chainLock != chainLock_) {
            chainLock_ = chainLock;
            log->Event("prologue ends: the chain's lock is " + std::to_string(chainLock));
            if (chainLock == 0) {
                log->Event("cutscene chain starts");
                chain->Operate();
            }
        }
        // Read after the chain may have operated, so a lock lowered inside that call is logged in
        // the same Update.
        const int successorLock = game::CutsceneStep::lockCount;
        if (successorLock != successorLock_) {
            successorLock_ = successorLock;
            log->Event("cutscene chain lowers its successor's lock to " + std::to_string(successorLock));
        }
    }

private:
    int chainLock_ = 0;
    int successorLock_ = 0;
};

// Fills every reference with a prop of its own under `parent`, so no step meets an unset one.
template <class Script, std::size_t N>
void Props(Script& script, const std::array<engine::Ref<GameObject> Script::*, N>& references, GameObject& parent,
           const std::string& prefix) {
    for (std::size_t i = 0; i < N; ++i) {
        GameObject* prop = GameObject::Create(prefix + " " + std::to_string(i + 1));
        prop->transform()->SetParent(parent.transform(), false);
        script.*references[i] = prop;
    }
}

}  // namespace

void OutpostStory::Stage(DemoLog& log) {
    GameObject* root = GameObject::Create("Story");
    auto* prologue = root->AddComponent<game::PrologueSequence>();
    auto* chain = root->AddComponent<game::GatedCutsceneChain>();
    Props(*prologue, game::PrologueSequence::kReferences, *root, "Prologue Shot");
    Props(*chain, game::GatedCutsceneChain::kReferences, *root, "Chain Shot");
    auto* story = root->AddComponent<StoryLog>();
    // StoryLog uses these three pointers unchecked, so they must be set before its Start runs.
    story->log = &log;
    story->prologue = prologue;
    story->chain = chain;
}

}  // namespace demo
