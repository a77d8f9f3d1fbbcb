/*
 * Builds a playable cave scene wholly in code. Register gives the scene manager a builder, and
 * when that runs, each stage function creates a host object with a sequence component, fills its
 * fields with shapes, clips and sounds made on the spot, and places what sets it off, mostly
 * plates given the host and a message name. The stages do not refer to each other; what they share
 * is the DemoLog that their watchers write to. It is held by reference and must outlive the
 * registered scene.
 */
#include "tools/demo/CavesLevel.h"

#include <string>
#include <tuple>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/OcclusionPortal.h"
#include "engine/scene/SceneManager.h"
#include "levels/doors/Doors.h"
#include "levels/LevelNames.h"
#include "levels/sequences/AnimatedSequences.h"
#include "levels/sequences/CountPickups.h"
#include "levels/sequences/CountedSequences.h"
#include "levels/sequences/SoundSequences.h"
#include "tools/demo/DemoLog.h"
#include "tools/demo/GameFlow.h"
#include "tools/demo/GameLogs.h"
#include "tools/demo/LevelParts.h"

namespace demo {

using engine::GameObject;
using engine::Vector3;
using namespace parts;

// The player starts at z = -10 and the stops follow along z: the door plate at -3, the door itself
// at 0, the release plate at 4, the exchange at 8 and the finale at 12. Moving a plate across z =
// 0 puts it on the other side of the door.
const Vector3 CavesLevel::DoorPlate(0.0f, 1.0f, -3.0f);
const Vector3 CavesLevel::ReleasePlate(0.0f, 1.0f, 4.0f);
const Vector3 CavesLevel::ExchangePlate(0.0f, 1.0f, 8.0f);
const Vector3 CavesLevel::Finale(0.0f, 1.0f, 12.0f);
const Vector3 CavesLevel::CreatureDen(4.0f, 0.0f, 9.0f);
// Three lanterns lie before the door at z = 0 and three beyond it, so the count cannot finish
// until the door has been passed. Each z differs from those of the other plates.
const std::array<Vector3, 6> CavesLevel::Lanterns{Vector3(0.0f, 1.0f, -8.5f), Vector3(0.0f, 1.0f, -6.5f),
                                                  Vector3(0.0f, 1.0f, -4.6f), Vector3(0.0f, 1.0f, 1.5f),
                                                  Vector3(0.0f, 1.0f, 5.8f),  Vector3(0.0f, 1.0f, 10.0f)};
// The relics lie 9 units to either side of the middle line that the plates follow, two before the
// door and three beyond it, so they have to be sought out.
const std::array<Vector3, 5> CavesLevel::Relics{Vector3(9.0f, 0.5f, -3.0f), Vector3(-9.0f, 0.5f, -2.0f),
                                                Vector3(9.0f, 0.5f, 2.0f), Vector3(-9.0f, 0.5f, 6.0f),
                                                Vector3(9.0f, 0.5f, 10.0f)};

namespace {

void StageDoor(DemoLog& log) {
    // Each wall is 9 wide and centred 6 from the middle, so the left one ends at x = -1.5 and the
    // right one begins at 1.5. The gap of 3 is the width of the door panel; change one and the
    // others must follow.
    Wall("Split Wall Left", Vector3(-6.0f, 1.5f, 0.0f), Vector3(9.0f, 3.0f, 1.0f));
    Wall("Split Wall Right", Vector3(6.0f, 1.5f, 0.0f), Vector3(9.0f, 3.0f, 1.0f));
    GameObject* panel = Shape(engine::PrimitiveType::Cube, "Cave Door Panel", engine::Color(0.4f, 0.32f, 0.25f, 1.0f),
                              Vector3(0.0f, 1.25f, 0.0f), Vector3(3.0f, 2.5f, 0.4f));
    panel->AddComponent<engine::AudioSource>();
    // The door component is to start the clips; the panel must not play one by itself when the
    // scene begins.
    panel->AddComponent<engine::Animation>()->setPlayAutomatically(false);
    // The portal starts closed to match the panel, which stands shut at first.
    panel->AddComponent<engine::OcclusionPortal>()->setOpen(false);
    GameObject* host = GameObject::Create("Cave Door");
    auto* door = host->AddComponent<game::HoldOpenDoor>();
    door->door = panel;
    door->openAnimation = engine::AnimationClip::Create("Cave Door Open", 2.0f);
    // The empty path aims the curve at the object that carries the Animation. The panel is 2.5
    // high and centred at 1.25; lifting the centre to 3.75 brings its lower edge to 2.5, which
    // clears the opening. The closing clip runs the same two heights backwards in 1.5 seconds, so
    // a change here needs the matching one there.
    door->openAnimation->SetCurve("", "Transform", "localPosition.y", engine::AnimationCurve::Linear(0.0f, 1.25f, 2.0f, 3.75f));
    door->closeAnimation = engine::AnimationClip::Create("Cave Door Close", 1.5f);
    door->closeAnimation->SetCurve("", "Transform", "localPosition.y",
                                   engine::AnimationCurve::Linear(0.0f, 3.75f, 1.5f, 1.25f));
    door->colliderObject = panel;
    door->portal = panel->GetComponent<engine::OcclusionPortal>();
    door->openSound = engine::AudioClip::Create("Cave Door Grind", 1.0f);
    door->closeSound = engine::AudioClip::Create("Cave Door Slam", 0.5f);
    door->openVolume = door->closeVolume = 0.8f;
    GameObject* rockfall = Shape(engine::PrimitiveType::Cube, "Rockfall", engine::Color(0.35f, 0.3f, 0.28f, 1.0f),
                                 Vector3(-4.0f, 0.5f, -2.0f), Vector3(2.0f, 1.0f, 1.5f));
    // Hidden before the watcher is added, so the rockfall is already inactive when ShownLog joins
    // it.
    rockfall->SetActive(false);
    rockfall->AddComponent<ShownLog>()->log = &log;
    door->releaseObject = rockfall;
    auto* watch = host->AddComponent<DoorLog>();
    watch->log = &log;
    watch->doorName = "Cave Door";
    watch->door = door;
    Plate("Door Plate", CavesLevel::DoorPlate, host, "Operate", log);
    // Both plates address the same host with different messages: the one before the door operates
    // it, the one beyond releases it and shows the rockfall.
    Plate("Release Plate", CavesLevel::ReleasePlate, host, "ReleaseAndShow", log);
}

void StageExchange(DemoLog& log) {
    GameObject* host = GameObject::Create(CavesLevel::ExchangeName);
    auto* exchange = host->AddComponent<game::NarratedExchange>();
    // Each row holds the address of the field to fill, so the loop body can make either speaker
    // and store it directly. The miners end up facing each other across the middle, at x = -3 and
    // x = 3.
    for (auto [field, name, x] : {std::tuple{&exchange->speakerA, "Old Miner", -3.0f},
                                  std::tuple{&exchange->speakerB, "Young Miner", 3.0f}}) {
        GameObject* speaker = Shape(engine::PrimitiveType::Capsule, name, engine::Color(0.5f, 0.45f, 0.7f, 1.0f),
                                    Vector3(x, 1.0f, 9.0f), Vector3::one);
        speaker->AddComponent<engine::AudioSource>();
        *field = speaker;
    }
    game::ClipRef* lines[] = {&exchange->line1, &exchange->line2, &exchange->line3,  &exchange->line4,
                              &exchange->line5, &exchange->line6, &exchange->line7,  &exchange->line8,
                              &exchange->line9, &exchange->line10, &exchange->line11, &exchange->line12};
    for (int k = 0; k < 12; ++k) *lines[k] = engine::AudioClip::Create("Miner Line " + std::to_string(k + 1), 1.0f);
    exchange->replyClip1 = engine::AudioClip::Create("Miner Reply Aye", 0.6f);
    exchange->replyClip2 = engine::AudioClip::Create("Miner Reply Hm", 0.4f);
    exchange->volumeA = exchange->volumeB = 1.0f;
    Plate("Exchange Plate", CavesLevel::ExchangePlate, host, "Operate", log);
}

// Five relics along the cave, each taken as the player comes near; the last clears the barrier
// off the side passage. The marker shows where the next ones lie once the first is taken.
void StageRelics(DemoLog& log) {
    GameObject* host = GameObject::Create("Relic Keeper");
    auto* keeper = host->AddComponent<game::CollectFiveController>();
    keeper->finalSource = host->AddComponent<engine::AudioSource>();
    keeper->finalClip = engine::AudioClip::Create("Barrier Falls", 1.0f);
    GameObject* marker = Shape(engine::PrimitiveType::Sphere, "Relic Marker", engine::Color(0.9f, 0.8f, 0.2f, 1.0f),
                               Vector3(0.0f, 2.5f, -6.0f), Vector3(0.3f, 0.3f, 0.3f));
    // The marker is there to be seen, so the collider that came with the shape is removed and
    // nothing can bump into it.
    engine::Object::DestroyImmediate(marker->GetComponent<engine::Collider>());
    keeper->marker = marker;
    keeper->firstPlace = GameObject::Create("Relic Marker Rest")->transform();
    GameObject* second = GameObject::Create("Relic Marker Ahead");
    second->transform()->setPosition(Vector3(0.0f, 2.5f, 2.0f));
    keeper->secondPlace = second->transform();
    // The same kind of watcher serves the lantern count; the counter and the label given to it set
    // the two apart.
    auto* counts = host->AddComponent<CounterLog>();
    counts->log = &log;
    counts->counter = &game::CollectFiveController::Count;
    counts->label = "cave relics left:";
    // The keeper is given no pointer to this wall, so the name is the one link made here between
    // the two. It comes from the level code's constant, and a literal typed here could drift away
    // from it.
    Wall(std::string(game::level_names::kCollectBarrierName).c_str(), Vector3(-9.0f, 1.5f, 13.0f), Vector3(2.0f, 3.0f, 0.5f))
        ->AddComponent<RemovalLog>()
        ->log = &log;
    int number = 0;
    for (Vector3 at : CavesLevel::Relics) {
        GameObject* relic = LooseItem(("Cave Relic " + std::to_string(++number)).c_str(), engine::Color(0.8f, 0.5f, 0.9f, 1.0f),
                                      at, Vector3(0.3f, 0.3f, 0.3f));
        auto* item = relic->AddComponent<game::CollectFiveItem>();
        // The component sits on the relic and also names it as its item, so the object that is
        // taken is the one that carries the script.
        item->item = relic;
        item->pickupSource = relic->GetComponent<engine::AudioSource>();
        item->pickupClip = engine::AudioClip::Create("Relic Chime", 0.3f);
        // Switched on last, once the item component has its object, source and clip.
        relic->SetActive(true);
    }
}

// Six lanterns on the plates along the cave count a step each; the sequence lights a mark per
// step from 6 down to 2, then plays its finale at 1 and rings a second later.
void StageCountdown(DemoLog& log) {
    GameObject* host = GameObject::Create("Lantern Count");
    // The host stays inactive while its fields are filled, so the sequence does not wake with half
    // of them empty. It is switched on below, after the last field and the counter log are set.
    host->SetActive(false);
    auto* count = host->AddComponent<game::StepCountdownSequence>();
    // Makes an object that starts hidden and reports to the log when shown. Things that start
    // visible, to be hidden by a step, are created directly instead.
    auto mark = [&log](const std::string& name) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(false);
        go->AddComponent<ShownLog>()->log = &log;
        return go;
    };
    count->introShow = mark("Countdown Intro");
    count->introHide = GameObject::Create("Countdown Dark");
    // Pointers to members let one loop fill five pairs of fields: the row for 6 puts Countdown
    // Unlit 6 into step6Hide and Countdown Mark 6 into step6Show. There is no row for 1, because
    // that step is the finale and has fields of its own.
    for (auto [hide, show, step] : {std::tuple{&game::StepCountdownSequence::step6Hide, &game::StepCountdownSequence::step6Show, 6},
                                    std::tuple{&game::StepCountdownSequence::step5Hide, &game::StepCountdownSequence::step5Show, 5},
                                    std::tuple{&game::StepCountdownSequence::step4Hide, &game::StepCountdownSequence::step4Show, 4},
                                    std::tuple{&game::StepCountdownSequence::step3Hide, &game::StepCountdownSequence::step3Show, 3},
                                    std::tuple{&game::StepCountdownSequence::step2Hide, &game::StepCountdownSequence::step2Show, 2}}) {
        count->*hide = GameObject::Create("Countdown Unlit " + std::to_string(step));
        count->*show = mark("Countdown Mark " + std::to_string(step));
    }
    count->finalHide = GameObject::Create("Countdown Curtain");
    count->finalShowA = mark("Countdown Finale");
    count->finalShowB = GameObject::Create("Countdown Finale Light");
    // Hidden by hand because it does not come from mark, so its appearance is not logged.
    count->finalShowB->SetActive(false);
    count->afterSoundShow = mark("Countdown Bell");
    GameObject* actor = GameObject::Create("Countdown Gong");
    actor->AddComponent<engine::Animation>()->setPlayAutomatically(false);
    count->finalActor = actor;
    count->finalClip = engine::AnimationClip::Create("Gong Swing", 1.0f);
    count->finalAudio = host->AddComponent<engine::AudioSource>();
    count->finalSound = engine::AudioClip::Create("Gong", 1.5f);
    auto* counts = host->AddComponent<CounterLog>();
    counts->log = &log;
    counts->counter = &game::StepCountdownSequence::Count;
    counts->label = "lantern count:";
    host->SetActive(true);
    int number = 0;
    for (Vector3 at : CavesLevel::Lanterns) {
        const std::string name = "Lantern " + std::to_string(++number);
        GameObject* pickupHost = GameObject::Create(name + " Pickup");
        // Each lantern has its own pickup host, so one plate works one pickup. The order is fixed
        // by what each needs: the plate takes the host as its target, and the pickup then takes
        // the finished plate as its item.
        auto* pickup = pickupHost->AddComponent<game::StepCountPickup>();
        pickup->item = Plate(name.c_str(), at, pickupHost, "Operate", log);
    }
}

// The finale's trigger starts the closing cutscene: three parts of shown and hidden scenery and
// the miners' gestures; its end shows the dawn and the loader, which starts counting as it wakes.
void StageFinale(DemoLog& log) {
    GameObject* host = GameObject::Create("Closing Cutscene");
    auto* scene = host->AddComponent<game::ThreePartCutscene>();
    auto actor = [](const char* name, Vector3 at, engine::Color color) {
        GameObject* go = Shape(engine::PrimitiveType::Capsule, name, color, at, Vector3(0.7f, 0.9f, 0.7f));
        // The actors are scenery that moves, so they lose their colliders and cannot stand in the
        // player's way.
        engine::Object::DestroyImmediate(go->GetComponent<engine::Collider>());
        go->AddComponent<engine::Animation>()->setPlayAutomatically(false);
        return go;
    };
    scene->actorA = actor("Lantern Bearer", Vector3(-3.5f, 0.9f, 13.6f), engine::Color(0.8f, 0.6f, 0.2f, 1.0f));
    scene->actorB = actor("Old Guide", Vector3(3.5f, 0.9f, 13.6f), engine::Color(0.5f, 0.45f, 0.7f, 1.0f));
    scene->actorC = actor("Rope Keeper", Vector3(-2.2f, 0.9f, 13.9f), engine::Color(0.3f, 0.6f, 0.6f, 1.0f));
    auto clip = [](const char* name, float seconds, float rise) {
        engine::AnimationClip* c = engine::AnimationClip::Create(name, seconds);
        // Every gesture starts at 0.9, the height at which the actors are placed, and moves by
        // rise: Guide Bow goes from 0.9 to 0.7 in 1.5 seconds. An actor placed at another height
        // would jump to 0.9 when its clip begins.
        c->SetCurve("", "Transform", "localPosition.y", engine::AnimationCurve::Linear(0.0f, 0.9f, seconds, 0.9f + rise));
        return c;
    };
    scene->clipA = clip("Lantern Raise", 2.0f, 0.3f);
    scene->clipB1 = clip("Guide Bow", 1.5f, -0.2f);
    scene->clipC = clip("Rope Pull", 2.0f, 0.2f);
    scene->clipB2 = clip("Guide Wave", 1.0f, 0.1f);
    // The last argument is the state before the cutscene. Pieces that a part or the end shows
    // start hidden; the Rope Coil, which part one hides, is the one that starts visible.
    auto scenery = [](const char* name, Vector3 at, engine::Color color, bool shown) {
        GameObject* go = Shape(engine::PrimitiveType::Cube, name, color, at, Vector3(1.2f, 0.6f, 0.3f));
        engine::Object::DestroyImmediate(go->GetComponent<engine::Collider>());
        go->SetActive(shown);
        return go;
    };
    scene->partOneShow = scenery("Old Map", Vector3(-2.0f, 2.2f, 14.2f), engine::Color(0.8f, 0.7f, 0.5f, 1.0f), false);
    scene->partOneExtra = scenery("Map Light", Vector3(-2.0f, 2.9f, 14.2f), engine::Color(1.0f, 0.9f, 0.6f, 1.0f), false);
    scene->partOneHide = scenery("Rope Coil", Vector3(2.0f, 0.3f, 13.6f), engine::Color(0.6f, 0.5f, 0.3f, 1.0f), true);
    scene->partTwoShowA = scenery("Far Tunnel", Vector3(0.0f, 2.2f, 14.2f), engine::Color(0.3f, 0.3f, 0.4f, 1.0f), false);
    scene->partTwoExtraA = scenery("Tunnel Echo", Vector3(0.0f, 2.9f, 14.2f), engine::Color(0.4f, 0.4f, 0.5f, 1.0f), false);
    scene->partTwoShowB = scenery("Surface Shaft", Vector3(2.0f, 2.2f, 14.2f), engine::Color(0.6f, 0.7f, 0.8f, 1.0f), false);
    scene->partTwoExtraB = scenery("Shaft Breeze", Vector3(2.0f, 2.9f, 14.2f), engine::Color(0.7f, 0.8f, 0.9f, 1.0f), false);
    // The dawn needs a size of its own, which scenery does not offer, so the steps of that helper
    // are repeated here by hand.
    GameObject* dawn = Shape(engine::PrimitiveType::Cube, "Dawn", engine::Color(1.0f, 0.85f, 0.55f, 1.0f),
                             Vector3(0.0f, 1.5f, 14.4f), Vector3(5.0f, 2.6f, 0.1f));
    engine::Object::DestroyImmediate(dawn->GetComponent<engine::Collider>());
    dawn->SetActive(false);
    scene->endShowA = dawn;
    scene->endShowB = scenery("Way Up", Vector3(0.0f, 2.95f, 14.3f), engine::Color(0.9f, 0.9f, 0.8f, 1.0f), false);
    GameObject* loaderObject = GameObject::Create("Back To The Menu");
    // Must come before the loader is added. The loader counts from the moment it wakes, and on an
    // active object that would be while the scene is built instead of at the end of the cutscene.
    loaderObject->SetActive(false);
    GameFlow::AddTimedLoader(*loaderObject, scenes::MainMenu, CavesLevel::FinaleSeconds, "The caves are behind you.");
    scene->endShowC = loaderObject;
    auto* steps = host->AddComponent<StepLog>();
    steps->log = &log;
    steps->label = "closing cutscene";
    // The loop copies the pointers held in the fields at this moment, so it has to stay below all
    // the assignments above. A field filled later would be watched as it was before, without its
    // object.
    for (const auto* field : {&scene->partOneShow, &scene->partOneExtra, &scene->partOneHide, &scene->partTwoShowA,
                              &scene->partTwoExtraA, &scene->partTwoShowB, &scene->partTwoExtraB, &scene->endShowA,
                              &scene->endShowB, &scene->endShowC})
        steps->watched.push_back(*field);
    // Copied in the same way, so the three actors must exist by now too.
    steps->actors = {scene->actorA, scene->actorB, scene->actorC};
    Plate("Finale", CavesLevel::Finale, host, "Operate", log, "the finale");
}

}  // namespace

void CavesLevel::Register(DemoLog& log) {
    // Registering creates no objects; they come into being when the builder runs. The lambda keeps
    // a reference to the log, not a copy, and so do the watchers it sets up.
    engine::SceneManager::RegisterScene(SceneName, [&log] {
        Room(20.0f, 30.0f, engine::Color(0.2f, 0.22f, 0.28f, 1.0f));
        Player(Vector3(0.0f, 0.1f, -10.0f), log);
        StageDoor(log);
        StageExchange(log);
        // A creature beyond the door: it sees the player come near, hunts and bites, and falls to the pistol.
        Creature(CavesLevel::CreatureName, CavesLevel::CreatureDen, CavesLevel::CreatureSight, CavesLevel::BiteDamage,
                 CavesLevel::CreatureHealth, log);
        StageRelics(log);
        StageCountdown(log);
        StageFinale(log);
        GameFlow::AddFader();
    });
}

}  // namespace demo
