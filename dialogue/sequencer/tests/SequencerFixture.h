#pragma once
// The dialogue manager with a sequencer on its object, a main camera, the dialogue clock set by
// hand, and small game commands that count, stop or close the sequencer as they are added.

#include <string>

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/sequencer/Sequencer.h"
#include "dialogue/sequencer/SequencerCommand.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"

namespace game {

struct TestCommands {
    static inline int count = 0;
    static inline dialogue::Sequencer* target = nullptr;
};

// Counts as it is added, ends at once.
class SequencerCommandCount : public dialogue::SequencerCommand {
public:
    void Awake() override { ++TestCommands::count; }
    void Start() override { Stop(); }
};

class SequencerCommandHalt : public dialogue::SequencerCommand {
public:
    void Awake() override { TestCommands::target->Stop(); }
};

class SequencerCommandShut : public dialogue::SequencerCommand {
public:
    void Awake() override { TestCommands::target->Close(); }
};

class SequencerCommandQueueMore : public dialogue::SequencerCommand {
public:
    void Awake() override { TestCommands::target->PlaySequence("Count()@0.5"); }
};

}  // namespace game

namespace dialogue::testing {

class SequencerFixture : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::reflection::Register<game::SequencerCommandCount, game::SequencerCommandHalt, game::SequencerCommandShut,
                                     game::SequencerCommandQueueMore>();
        game::TestCommands::count = 0;
        DialogueTime::setMode(TimeMode::Custom);
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->setTag("MainCamera");
        mainCamera = cameraObject->AddComponent<engine::Camera>();
        {
            engine::LogCapture quiet;
            manager = DialogueManager::Instance();
        }
        sequencer = manager->CreateSequencer();
        game::TestCommands::target = sequencer;
        speaker = engine::GameObject::Create("Speaker")->transform();
        listener = engine::GameObject::Create("Listener")->transform();
        sequencer->SetParticipants(speaker, listener);
        sequencer->AddSequenceFinishedHandler(Sequencer::FinishedHandler::Lambda([this] { ++finished; }));
    }

    // Moves the dialogue clock on and runs one frame.
    void At(float seconds) {
        DialogueTime::setTime(seconds);
        engine::Runtime::step();
    }

    DialogueManagerController* manager = nullptr;
    Sequencer* sequencer = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::Transform* speaker = nullptr;
    engine::Transform* listener = nullptr;
    int finished = 0;
};

}  // namespace dialogue::testing
