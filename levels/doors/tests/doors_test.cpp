// The doors' sequences, checked against their timelines: sounds, clips, colliders, portals and
// the flags that change only when a sequence finishes.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/reflection/ClassInfo.h"
#include "engine/render/OcclusionPortal.h"
#include "levels/LevelNames.h"
#include "levels/doors/Doors.h"
#include "engine/runtime/Time.h"
#include "inventory/items/fp_InventoryNames.h"
#include "levels/tests/LevelFixture.h"

namespace game {
namespace {

using engine::Camera;
using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using testing::LevelTrace;

// The doors accept the player the interactables and pickups accept.
static_assert(level_names::kPlayerTag == fp::inventory_names::kPlayerTag);

// A door's scene: the moving door (AudioSource and Animation), its colliders and its portal;
// opening lasts 2 s and closing 1.5 s.
class DoorTest : public testing::LevelTest {
public:
    // The base SetUp runs first because the objects below are made with its helpers. The trace
    // watches both colliders and the door's animation before a test acts.
    void SetUp() override {
        LevelTest::SetUp();
        door_ = Speaker("Door");
        collider_ = Make("Frame")->AddComponent<engine::BoxCollider>();
        secondCollider_ = Make("Frame2")->AddComponent<engine::BoxCollider>();
        portal_ = Make("Portal")->AddComponent<engine::OcclusionPortal>();
        // Matches the doors' initial closed state, and lets a test tell a door that opens the
        // portal from one that has none.
        portal_->setOpen(false);
        trace_ = std::make_unique<LevelTrace>(0.05f);
        trace().collider(collider_, "collider");
        trace().collider(secondCollider_, "collider 2");
        trace().animation(door_->GetComponent<engine::Animation>());
        trace().record();
        player_ = Make("Player")->AddComponent<engine::BoxCollider>();
        // IsPlayer looks at this tag alone, so a plain box collider can stand for the player.
        player_->gameObject()->setTag(std::string(level_names::kPlayerTag));
    }

    LevelTrace& trace() { return *trace_; }

    // A door of class D over the scene, with what its class has.
    template <class D>
    D* MakeDoor() {
        D* d = Make(std::string("Operated"))->AddComponent<D>();
        d->door = door_;
        d->openAnimation = Clip("OpenClip", 2.0f);
        if constexpr (requires { d->closeAnimation; }) d->closeAnimation = Clip("CloseClip", 1.5f);
        if constexpr (requires { d->colliderObject; }) d->colliderObject = collider_->gameObject();
        if constexpr (requires { d->secondColliderObject; }) d->secondColliderObject = secondCollider_->gameObject();
        if constexpr (requires { d->portal; }) d->portal = portal_;
        if constexpr (requires { d->openSound; }) {
            d->openSound = Sound("OpenSound", 1.0f);
            d->closeSound = Sound("CloseSound", 1.0f);
            // The two volumes differ so that a sequence using the other one's volume would be
            // noticed.
            d->openVolume = 0.8f;
            d->closeVolume = 0.6f;
        }
        return d;
    }

    // Held by pointer because it is created in SetUp, after the base fixture is ready.
    std::unique_ptr<LevelTrace> trace_;
    GameObject* door_ = nullptr;
    engine::BoxCollider* collider_ = nullptr;
    engine::BoxCollider* secondCollider_ = nullptr;
    engine::OcclusionPortal* portal_ = nullptr;
    engine::BoxCollider* player_ = nullptr;
};

TEST_F(DoorTest, PlayerEnteringATriggerDoorOpensItAndItClosesTenSecondsLater) {
    auto* d = MakeDoor<TriggerDoor>();
    // Has no player tag, so OnTriggerEnter must start nothing and the trace stays empty.
    auto* stranger = Make("Crate")->AddComponent<engine::BoxCollider>();
    d->OnTriggerEnter(stranger);
    trace().record();
    EXPECT_TRUE(trace().entries().empty()) << trace().dump();
    // Called directly and not through trace().send, so the test records the result itself.
    d->OnTriggerEnter(player_);
    trace().record();
    trace().runUntil(1.0f);
    EXPECT_TRUE(d->closed);  // flags change when the sequence finishes
    trace().runUntil(15.0f);
    // The opening ends at 2 s, the countdown at 2 + 10 = 12 s and the closing at 12 + 1.5 = 13.5
    // s. No exit is sent, so the close can only come from AutoClose.
    EXPECT_TIMELINE(trace(), {{0.0f, "open Portal"},
                              {0.0f, "disable collider"},
                              {0.0f, "sound OpenSound"},
                              {0.0f, "play OpenClip"},
                              {2.0f, "enable collider"},
                              {12.0f, "disable collider"},
                              {12.0f, "sound CloseSound"},
                              {12.0f, "play CloseClip"},
                              {13.5f, "close Portal"},
                              {13.5f, "enable collider"}});
    // The timeline compares times and actions; the volumes are checked here entry by entry.
    for (const testing::TraceEntry& e : trace().entries()) {
        if (e.action == "sound OpenSound") {
            EXPECT_FLOAT_EQ(e.volume, 0.8f);
        }
        if (e.action == "sound CloseSound") {
            EXPECT_FLOAT_EQ(e.volume, 0.6f);
        }
    }
    EXPECT_TRUE(d->closed);
    // Cleared when the closing finished, and set again only by the next opening.
    EXPECT_FALSE(d->autoCloseArmed);
    EXPECT_EQ(door_->GetComponent<engine::AudioSource>()->clip()->name(), "CloseSound");
}

// Goes through the physics step instead of calling the trigger methods, so it also covers the
// engine's delivery of enter and exit to the door.
TEST_F(DoorTest, ThePlayerWalkingThroughTheTriggerOpensAndThenClosesTheDoor) {
    auto* d = MakeDoor<TriggerDoor>();
    d->transform()->setPosition(engine::Vector3(10.0f, 0.0f, 0.0f));  // clear of the door's frame
    auto* zone = d->gameObject()->AddComponent<engine::BoxCollider>();
    zone->setIsTrigger(true);
    // The zone reaches 1 m each way from its centre, from -1 to 1 along z. The walker goes from z
    // = -5 to 0, inside it, and then to 5, well outside.
    zone->setSize(engine::Vector3(2.0f, 2.0f, 2.0f));
    GameObject* walker = Make("Walker");
    walker->setTag(std::string(level_names::kPlayerTag));
    walker->transform()->setPosition(engine::Vector3(10.0f, -1.0f, -5.0f));
    auto* body = walker->AddComponent<engine::CharacterController>();
    // Lifts the controller's centre by 1 from an object at y = -1, which puts it level with the
    // middle of the zone.
    body->setCenter(engine::Vector3(0.0f, 1.0f, 0.0f));
    // Two steps of 0.05 s make the 0.1 s at which the timeline begins.
    trace().step(2);
    body->Move(engine::Vector3(0.0f, 0.0f, 5.0f));  // into the zone at 0.1 s
    trace().runUntil(3.0f);
    body->Move(engine::Vector3(0.0f, 0.0f, 5.0f));  // out of it at 3.0 s
    trace().runUntil(6.0f);
    // Leaving at 3.0 s closes after the 1 s wait, at 4.0 s. The closing is over at 5.5 s, before
    // the run ends at 6 s, while the automatic close would not be due until 12.1 s.
    EXPECT_TIMELINE(trace(), {{0.1f, "play OpenClip"}, {2.1f, "enable collider"}, {4.0f, "play CloseClip"}});
    EXPECT_TRUE(d->closed);
}

TEST_F(DoorTest, LeavingAndComingBackWithinASecondStillCloses) {
    auto* d = MakeDoor<TriggerDoor>();
    d->OnTriggerEnter(player_);
    trace().record();
    trace().runUntil(3.0f);
    // The door is open since 2 s, so CloseAfterExit passes its test and will close at 4 s whatever
    // the player does in between.
    d->OnTriggerExit(player_);
    trace().runUntil(3.5f);
    d->OnTriggerEnter(player_);  // open: nothing
    trace().runUntil(4.5f);
    d->OnTriggerEnter(player_);  // closing, not yet closed: nothing
    // Runs past 12 s, when the countdown begun at 2 s would have closed the door a second time.
    trace().runUntil(25.0f);
    EXPECT_TIMELINE(trace(), {{4.0f, "play CloseClip"}, {5.5f, "close Portal"}});
    EXPECT_EQ(trace().count("play OpenClip"), 1);
    EXPECT_EQ(trace().count("play CloseClip"), 1);  // the closing cancelled the auto-close
    EXPECT_TRUE(d->closed);
}

// closed is still true at 1 s, so the second Operate starts another Open. The two runs end at 2 s
// and 3 s, and the check at 3.5 s comes after both.
TEST_F(DoorTest, OperatedTwiceWhileOpeningPlaysTwiceAndEndsOpen) {
    auto* d = MakeDoor<PortalDoor>();
    trace().send(d->gameObject(), "Operate");
    trace().runUntil(1.0f);
    trace().send(d->gameObject(), "Operate");
    trace().runUntil(3.5f);
    EXPECT_EQ(trace().count("sound OpenSound"), 2);
    // Playing the clip that plays goes on without rewinding, as the engine does: one start seen.
    EXPECT_EQ(door_->GetComponent<engine::Animation>()->clip()->name(), "OpenClip");
    EXPECT_FALSE(d->closed);
}

// Open at 2 s, the door would close by itself at 12 s. The request at 5 s closes it first, and the
// run goes on to 26.5 s to show that no second close follows.
TEST_F(DoorTest, AClosingBeforeTheAutoCloseMeansNoLaterClose) {
    auto* d = MakeDoor<PortalDoor>();
    trace().send(d->gameObject(), "Operate");
    trace().runUntil(5.0f);
    trace().send(d->gameObject(), "Operate");
    trace().runUntil(26.5f);
    EXPECT_TIMELINE(trace(), {{5.0f, "play CloseClip"}, {6.5f, "close Portal"}});
    EXPECT_EQ(trace().count("play CloseClip"), 1);
}

TEST_F(DoorTest, OpeningAgainRestartsTheAutoCloseFromTheNewestOpening) {
    auto* d = MakeDoor<AutoCloseDoor>();
    trace().send(d->gameObject(), "Operate");  // open at 2
    trace().runUntil(4.0f);
    trace().send(d->gameObject(), "Operate");  // closed at 5.5
    trace().runUntil(6.0f);
    trace().send(d->gameObject(), "Operate");  // open at 8: closes by itself at 18
    trace().runUntil(20.0f);
    // A countdown left over from the opening at 2 s would run out at 12 s, when the door is open
    // and armed again. Only stopping it by name keeps a close from appearing there.
    EXPECT_TIMELINE(trace(), {{4.0f, "play CloseClip"}, {18.0f, "play CloseClip"}});
    EXPECT_EQ(trace().count("play CloseClip"), 2);
}

// Each class's cycle: colliders off while moving, the portal, and whether it closes by itself.
TEST_F(DoorTest, EveryDoorClassOpensAndClosesWithItsOwnFeatures) {
    // What a class is expected to do: how many colliders it switches (0 to 2), whether it drives
    // the portal and whether it closes unasked. Classes absent from the table have tests of their
    // own.
    struct Case {
        const char* name;
        std::function<engine::MonoBehaviour*(DoorTest&)> make;
        int colliders;
        bool portal;
        bool autoCloses;
    };
    const std::vector<Case> cases = {
        {"PortalDoor", [](DoorTest& t) { return t.MakeDoor<PortalDoor>(); }, 1, true, true},
        {"ToggleDoor", [](DoorTest& t) { return t.MakeDoor<ToggleDoor>(); }, 1, false, false},
        {"AutoCloseDoor", [](DoorTest& t) { return t.MakeDoor<AutoCloseDoor>(); }, 1, false, true},
        {"FixedColliderDoor", [](DoorTest& t) { return t.MakeDoor<FixedColliderDoor>(); }, 0, true, true},
        {"DoubleDoor", [](DoorTest& t) { return t.MakeDoor<DoubleDoor>(); }, 2, false, true},
        {"DoublePortalDoor", [](DoorTest& t) { return t.MakeDoor<DoublePortalDoor>(); }, 2, true, true},
        {"SimpleDoor", [](DoorTest& t) { return t.MakeDoor<SimpleDoor>(); }, 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::MonoBehaviour* d = c.make(*this);
        // The table hands out base pointers, which have no closed member, so the flag is read
        // through the class's reflected field.
        auto closed = [d] {
            return *engine::reflection::ClassOf(*d).findField("closed")->address<bool>(d);
        };
        trace().send(d->gameObject(), "Operate");
        // Times are relative because the clock runs on from one case to the next. One second in,
        // the 2 s opening is still under way.
        trace().runUntil(engine::Time::time() + 1.0f);
        // A collider the class does not use must stay enabled, so 0 expects both on and 1 expects
        // only the second on.
        EXPECT_EQ(!collider_->enabled(), c.colliders >= 1);
        EXPECT_EQ(!secondCollider_->enabled(), c.colliders >= 2);
        EXPECT_EQ(portal_->open(), c.portal);
        // Now 2.5 s after the request, past the end of the opening, so every collider is on again.
        trace().runUntil(engine::Time::time() + 1.5f);
        EXPECT_FALSE(closed());
        EXPECT_TRUE(collider_->enabled() && secondCollider_->enabled());
        // Now 13.5 s after the request: 2 s opening, 10 s waiting and 1.5 s closing. A class
        // without the countdown is still open at this point.
        trace().runUntil(engine::Time::time() + 11.0f);
        EXPECT_EQ(closed(), c.autoCloses);
        // Holds for every case: the classes with a portal all close by themselves, and the others
        // never opened it.
        EXPECT_FALSE(portal_->open());
        // The cases share the colliders and the portal, so this door has to be gone before the
        // next one is operated.
        engine::Object::DestroyImmediate(d->gameObject());
        portal_->setOpen(false);
    }
}

TEST_F(DoorTest, HoldOpenDoorStaysOpenUntilReleased) {
    auto* d = MakeDoor<HoldOpenDoor>();
    // Made inactive, so that the release has a visible change to make.
    GameObject* released = Make("Released", false);
    trace().object(released, "released");
    d->releaseObject = released;
    trace().send(d->gameObject(), "Operate");
    // Well past the 12 s at which an armed door would close: AutoClose returned at once because
    // holdOpen was set.
    trace().runUntil(30.0f);
    EXPECT_FALSE(d->closed);
    EXPECT_EQ(trace().count("play CloseClip"), 0);
    trace().send(d->gameObject(), "ReleaseAndShow");
    trace().runUntil(33.0f);
    // Sent at 30 s, the release acts 0.7 s later. The 1.5 s closing that it starts then ends at
    // 32.2 s.
    EXPECT_TIMELINE(trace(), {{30.7f, "show released"}, {30.7f, "play CloseClip"}, {32.2f, "close Portal"}});
    EXPECT_FALSE(d->holdOpen);
    // Released, it closes itself 10 s after an opening, as a PortalDoor.
    trace().send(d->gameObject(), "Operate");
    trace().runUntil(50.0f);
    EXPECT_TIMELINE(trace(), {{45.0f, "play CloseClip"}});
    EXPECT_TRUE(d->closed);
}

TEST_F(DoorTest, FlickerDoorFlickersOnItsFirstOpeningOnly) {
    auto* d = MakeDoor<FlickerDoor>();
    Camera* a = CameraObject("CamA");
    Camera* b = CameraObject("CamB");
    // Both objects start hidden and the end object shown, so the first step and the final hide
    // each change something the trace can see.
    GameObject* objA = Make("ObjA", false);
    GameObject* objB = Make("ObjB", false);
    GameObject* end = Make("End");
    GameObject* audio = Speaker("Speaker");
    d->flickerCameraA = a;
    // One reference is the camera itself and the other a different component of its object, as the
    // field accepts either.
    d->flickerCameraB = b->transform();
    d->flickerObjectA = objA;
    d->flickerObjectB = objB;
    d->flickerEndObject = end;
    d->flickerAudio = audio->GetComponent<engine::AudioSource>();
    d->flickerEndSound = Sound("Buzz", 0.5f);
    trace().behaviour(a, "A");
    trace().behaviour(b, "B");
    trace().object(objA, "objA");
    trace().object(end, "end");
    trace().send(d->gameObject(), "Operate");
    trace().runUntil(5.0f);
    trace().send(d->gameObject(), "Operate");  // closed at 6.5
    trace().runUntil(7.0f);
    trace().send(d->gameObject(), "Operate");
    // The second opening starts at 7 s, so a second flicker would show from 9 s to 10.3 s, inside
    // this run.
    trace().runUntil(12.0f);
    EXPECT_TIMELINE(trace(), {{2.0f, "disable A"},
                              {2.0f, "disable B"},
                              {2.0f, "show objA"},
                              {2.15f, "enable A"},
                              {2.15f, "hide objA"},
                              {2.30f, "disable A"},
                              {2.45f, "enable A"},
                              {2.80f, "disable B"},
                              {3.30f, "enable B"},
                              {3.30f, "hide objA"},
                              {3.30f, "hide end"},
                              {3.30f, "sound Buzz"}});
    // One flicker switches the cameras off three times, at 2.0, 2.3 and 2.8 s; a second one would
    // make it six.
    EXPECT_EQ(trace().count("disable A"), 3);
    // The last step is an even one, so the flicker ends with the cameras on and both objects
    // hidden.
    EXPECT_TRUE(a->enabled() && b->enabled());
    EXPECT_FALSE(objA->activeSelf() || objB->activeSelf());
    EXPECT_FALSE(d->flickerPending);
}

TEST_F(DoorTest, OneShotDoorReplaysWithTheColliderOffForTheClip) {
    auto* d = MakeDoor<OneShotDoor>();
    trace().send(d->gameObject(), "Operate");
    trace().runUntil(3.0f);
    // The first run ended at 2 s, so the clip is no longer playing and a second start is seen.
    trace().send(d->gameObject(), "Operate");
    trace().runUntil(6.0f);
    EXPECT_TIMELINE(trace(), {{0.0f, "disable collider"},
                              {0.0f, "play OpenClip"},
                              {2.0f, "enable collider"},
                              {3.0f, "disable collider"},
                              {3.0f, "play OpenClip"},
                              {5.0f, "enable collider"}});
}

TEST_F(DoorTest, ADoorWithoutAudioSourceFailsThatRequestOnly) {
    LogCapture log;
    GameObject* bare = Make("BareDoor");
    // Has an Animation but no AudioSource, so Open fails at its sound step, before the clip and
    // the wait.
    bare->AddComponent<engine::Animation>();
    auto* d = MakeDoor<TriggerDoor>();
    d->door = bare;
    trace().send(d->gameObject(), "Operate");
    trace().runUntil(3.0f);
    EXPECT_EQ(log.count(LogType::Exception), 1);
    EXPECT_TRUE(log.contains(LogType::Exception, "AudioSource"));
    // The failed opening never reached the lines after its wait, so closed keeps its value and the
    // next Operate tries to open again. autoCloseArmed is true here because that is its initial
    // value.
    EXPECT_TRUE(d->closed);
    EXPECT_TRUE(d->autoCloseArmed);
    EXPECT_FALSE(collider_->enabled());  // switched off before the failing step
    bare->AddComponent<engine::AudioSource>();
    trace().send(d->gameObject(), "Operate");
    // The second opening starts at 3 s and ends at 5 s, which also switches the collider back on.
    trace().runUntil(6.0f);
    EXPECT_FALSE(d->closed);
    EXPECT_TRUE(collider_->enabled());
    EXPECT_EQ(log.count(LogType::Exception), 1);
}

// Compares names in order, so moving a line in DescribeDoor fails here. The classes chosen cover
// each optional field of the family.
TEST_F(DoorTest, FieldsKeepTheirSceneDataOrder) {
    auto names = [](const engine::reflection::ClassInfo& type) {
        std::vector<std::string> out;
        for (const auto* f : type.fields()) out.push_back(f->name());
        return out;
    };
    using V = std::vector<std::string>;
    EXPECT_EQ(names(engine::reflection::ClassOf<TriggerDoor>()),
              (V{"door", "colliderObject", "openAnimation", "closeAnimation", "closed", "autoCloseArmed", "openSound",
                 "closeSound", "openVolume", "closeVolume", "portal"}));
    // holdOpen sits among the flags, but releaseObject comes after the portal, so the feature's
    // two fields are not neighbours.
    EXPECT_EQ(names(engine::reflection::ClassOf<HoldOpenDoor>()),
              (V{"door", "colliderObject", "openAnimation", "closeAnimation", "closed", "autoCloseArmed", "holdOpen",
                 "openSound", "closeSound", "openVolume", "closeVolume", "portal", "releaseObject"}));
    EXPECT_EQ(names(engine::reflection::ClassOf<DoubleDoor>()),
              (V{"door", "colliderObject", "secondColliderObject", "openAnimation", "closeAnimation", "closed",
                 "autoCloseArmed", "openSound", "closeSound", "openVolume", "closeVolume"}));
    EXPECT_EQ(names(engine::reflection::ClassOf<FlickerDoor>()),
              (V{"door", "colliderObject", "openAnimation", "closeAnimation", "closed", "flickerPending",
                 "autoCloseArmed", "openSound", "closeSound", "openVolume", "closeVolume", "portal", "flickerCameraA",
                 "flickerCameraB", "flickerObjectA", "flickerObjectB", "flickerEndObject", "flickerAudio",
                 "flickerEndSound", "flickerEndVolume"}));
    // Here colliderObject comes last, not second as in the family.
    EXPECT_EQ(names(engine::reflection::ClassOf<OneShotDoor>()), (V{"door", "openAnimation", "colliderObject"}));
}

}  // namespace
}  // namespace game
