#pragma once
// Barks again and again, each time after a random wait between minSeconds and maxSeconds of
// game time, while no conversation holds the stage and the dialogue clock runs. Disabled, it
// keeps looping without barking; enabled again, it starts over with a fresh wait.

#include "dialogue/quests/BarkStarter.h"

namespace dialogue {

class BarkOnIdle : public BarkStarter {
public:
    static void Describe(engine::reflection::ClassBuilder<BarkOnIdle, BarkStarter>& c);

    float minSeconds = 5.0f;
    float maxSeconds = 10.0f;
    // Target to whom bark is addressed. Leave unassigned to just bark into the air.
    engine::Ref<engine::Transform> target;

    void Start() override;
    void OnEnable() override;
    void StartBarkLoop();
    engine::IEnumerator BarkLoop();

private:
    bool started_ = false;
};

}  // namespace dialogue
