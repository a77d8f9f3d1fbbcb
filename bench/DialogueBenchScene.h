#pragma once
// A fresh stand-in for dialogue benchmarks: a main camera, the dialogue clock set by hand, the
// dialogue manager made, and the console quiet.

#include "dialogue/core/manager/DialogueManager.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"

inline void SetUpDialogueBenchScene() {
    engine::Runtime::reset();
    engine::Debug::setConsoleEnabled(false);
    dialogue::DialogueTime::setMode(dialogue::TimeMode::Custom);
    engine::GameObject* camera = engine::GameObject::Create("Main Camera");
    camera->setTag("MainCamera");
    camera->AddComponent<engine::Camera>();
    dialogue::DialogueManager::Instance();
}
