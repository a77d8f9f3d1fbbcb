/*
 * Gives two door loaders their preset names and opens a fixed page for each of nine link buttons.
 * The loaders add little of their own: the constructor sets Preset, and the rest comes from
 * SceneLoader, with Open starting part 1 of the door link's work. The link methods take no
 * argument and are registered by name, and they share one helper that looks up the address.
 */
#include "shell/flow/DoorLoaders.h"

#include <string>

#include "engine/device/Application.h"
#include "shell/flow/FlowTexts.h"

namespace game {

using namespace engine;

DoorLoader::DoorLoader() { Preset = "DoorLoader"; }

void DoorLoader::Describe(reflection::ClassBuilder<DoorLoader, SceneLoader>&) {}

DoorSceneLink::DoorSceneLink() { Preset = "DoorSceneLink"; }

void DoorSceneLink::Describe(reflection::ClassBuilder<DoorSceneLink, SceneLoader>& c) {
    c.method("Open", &DoorSceneLink::Open);
}

// No waits: done inside the call.
void DoorSceneLink::Open() { StartPart(1); }

namespace {
// Numbers count from 1 while the table counts from 0: open(1) takes entry 0 and open(9) entry 8.
// The lookup is range-checked, so the table needs at least nine entries.
void open(std::size_t number) { Application::OpenURL(std::string(flow_texts::kLinks.at(number - 1))); }
}  // namespace

void LinkButtons::Describe(reflection::ClassBuilder<LinkButtons, MonoBehaviour>& c) {
    c.method("OpenLink1", &LinkButtons::OpenLink1);
    c.method("OpenLink2", &LinkButtons::OpenLink2);
    c.method("OpenLink3", &LinkButtons::OpenLink3);
    c.method("OpenLink4", &LinkButtons::OpenLink4);
    c.method("OpenLink5", &LinkButtons::OpenLink5);
    c.method("OpenLink6", &LinkButtons::OpenLink6);
    c.method("OpenLink7", &LinkButtons::OpenLink7);
    c.method("OpenLink8", &LinkButtons::OpenLink8);
    c.method("OpenLink9", &LinkButtons::OpenLink9);
}

void LinkButtons::OpenLink1() { open(1); }
void LinkButtons::OpenLink2() { open(2); }
void LinkButtons::OpenLink3() { open(3); }
void LinkButtons::OpenLink4() { open(4); }
void LinkButtons::OpenLink5() { open(5); }
void LinkButtons::OpenLink6() { open(6); }
void LinkButtons::OpenLink7() { open(7); }
void LinkButtons::OpenLink8() { open(8); }
void LinkButtons::OpenLink9() { open(9); }

}  // namespace game
