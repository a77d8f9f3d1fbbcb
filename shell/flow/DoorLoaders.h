#pragma once
// The door exits and the link panel. DoorLoader switches off both door colliders (so the door
// cannot trigger again), darkens and loads SceneName; DoorSceneLink loads the hall or opens its
// exit; LinkButtons opens fixed pages outside the game.

#include "shell/flow/SceneLoader.h"

namespace game {

// Objects[0] and Objects[1] carry the colliders.
class DoorLoader : public SceneLoader {
public:
    static void Describe(engine::reflection::ClassBuilder<DoorLoader, SceneLoader>& c);
    DoorLoader();
};

// Objects[0] hidden when the door opens, Objects[1] the collider then enabled.
class DoorSceneLink : public SceneLoader {
public:
    static void Describe(engine::reflection::ClassBuilder<DoorSceneLink, SceneLoader>& c);
    DoorSceneLink();
    void Open();
};

class LinkButtons : public engine::MonoBehaviour {
public:
    static void Describe(engine::reflection::ClassBuilder<LinkButtons, engine::MonoBehaviour>& c);
    void OpenLink1();
    void OpenLink2();
    void OpenLink3();
    void OpenLink4();
    void OpenLink5();
    void OpenLink6();
    void OpenLink7();
    void OpenLink8();
    void OpenLink9();
};

}  // namespace game
