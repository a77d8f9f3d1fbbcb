/*
 * Runs one endless loop that waits, checks whether barking is allowed and calls TryBark with the
 * target as both listener and interactor.
 */
#include "dialogue/quests/BarkOnIdle.h"

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "engine/math/Random.h"

namespace dialogue {

void BarkOnIdle::Describe(engine::reflection::ClassBuilder<BarkOnIdle, BarkStarter>& c) {
    c.field("minSeconds", &BarkOnIdle::minSeconds);
    c.field("maxSeconds", &BarkOnIdle::maxSeconds);
    c.field("target", &BarkOnIdle::target);
}

void BarkOnIdle::Start() {
    BarkStarter::Start();
    started_ = true;
    StartBarkLoop();
}

void BarkOnIdle::OnEnable() {
    BarkStarter::OnEnable();
    StartBarkLoop();
}

void BarkOnIdle::StartBarkLoop() {
    // OnEnable comes before Start the first time; the flag leaves that first loop to Start.
    if (!started_) return;
    // The old loop must stop first, or two would bark side by side.
    StopAllCoroutines();
    StartCoroutine(BarkLoop());
}

engine::IEnumerator BarkOnIdle::BarkLoop() {
    while (true) {
        co_await engine::WaitForSeconds(engine::Random::Range(minSeconds, maxSeconds));
        if (enabled() && (!DialogueManager::IsConversationActive() || allowDuringConversations) &&
            !DialogueTime::IsPaused())
            TryBark(target.get(), target.get());
    }
}

}  // namespace dialogue
