/*
 * Checks the Tools helpers that act on a live scene, and the coroutine wait on the dialogue clock,
 * by building small object trees and comparing what the helpers return, change or log. Each test
 * runs on the engine's test fixture, and frames advance only where a test calls Runtime::step. The
 * broadcast tests gather their evidence in Pinged's static vectors, so they must clear these
 * before they count. The coroutine tests need a component to host the routine, which is what
 * Runner and Waiter provide. Log checks depend on the dialogue debug level, so a test that expects
 * an informational line raises the level first.
 */
#include <gtest/gtest.h>

#include <map>

#include "dialogue/core/manager/DialogueDebug.h"
#include "dialogue/core/manager/DialogueTime.h"
#include "dialogue/core/tools/Tools.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/input/Cursor.h"
#include "engine/log/Debug.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/scene/Prefab.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/EngineTest.h"

namespace dialogue {
namespace {

using ToolsScene = engine::testing::EngineTest;

// Counts the "Ping" messages it gets, by frame.
class Pinged : public engine::MonoBehaviour {
public:
    // Registers both methods under the strings that the broadcast tests send. A renamed string
    // here would leave the messages without a receiver, and the tests would then see empty
    // vectors.
    static void Describe(engine::reflection::ClassBuilder<Pinged, engine::MonoBehaviour>& c) {
        c.method("Ping", &Pinged::Ping);
        c.method("PingWith", &Pinged::PingWith);
    }
    // Adds one entry per call, so the vector's size counts deliveries and its values tell in which
    // frame each arrived.
    void Ping() { frames.push_back(engine::Time::frameCount()); }
    void PingWith(int value) { values.push_back(value); }
    // Static, so all instances write to one list and the entries outlive the objects that made
    // them.
    static inline std::vector<int> frames;
    static inline std::vector<int> values;
};

// Hosts a coroutine without adding entries to Pinged::frames.
class Runner : public engine::MonoBehaviour {};

// Returns the new child rather than the parent, so calls nest: Child(Child(root, "A"), "B") builds
// root, A, B and yields B. The parent must not be null, as it is dereferenced at once.
engine::GameObject* Child(engine::GameObject* parent, const std::string& name) {
    engine::GameObject* child = engine::GameObject::Create(name);
    child->transform()->SetParent(parent->transform());
    return child;
}

// The three name helpers treat null differently: GetFullName and GetObjectName give an empty
// string, while GetNameOrDefault gives the NullObjectName text.
TEST_F(ToolsScene, FullNamesRunFromTheTopAncestor) {
    engine::GameObject* root = engine::GameObject::Create("R");
    engine::GameObject* b = Child(Child(root, "A"), "B");
    EXPECT_EQ(Tools::GetFullName(b), "R.A.B");
    EXPECT_EQ(Tools::GetFullName(root), "R");
    EXPECT_EQ(Tools::GetFullName(nullptr), "");
    EXPECT_EQ(Tools::GetNameOrDefault(nullptr), Tools::NullObjectName);
    EXPECT_EQ(Tools::GetObjectName(nullptr), "");
    EXPECT_EQ(Tools::GetObjectName(b), "B");
}

TEST_F(ToolsScene, HardFindSearchesInactiveChildrenOfActiveRoots) {
    engine::GameObject* root = engine::GameObject::Create("Root");
    engine::GameObject* hidden = Child(Child(root, "Folder"), "Hidden");
    // Switches off Folder, not Hidden itself, so Hidden is inactive only through its parent. The
    // engine's own Find misses it, which is the gap the hard find fills.
    hidden->transform()->parent()->gameObject()->SetActive(false);
    EXPECT_EQ(engine::GameObject::Find("Hidden"), nullptr);
    EXPECT_EQ(Tools::GameObjectHardFind("Hidden"), hidden);
    EXPECT_EQ(Tools::GameObjectHardFind("Root"), root);

    // An inactive root cuts off its whole tree: neither the root nor the child below it is found,
    // although the child was never switched off itself.
    engine::GameObject* inactiveRoot = engine::GameObject::Create("Off");
    Child(inactiveRoot, "UnderOff");
    inactiveRoot->SetActive(false);
    EXPECT_EQ(Tools::GameObjectHardFind("UnderOff"), nullptr);
    EXPECT_EQ(Tools::GameObjectHardFind("Off"), nullptr);

    // The tag is set on the root, yet it decides whether Hidden two levels below is found. It
    // therefore selects the trees to search, not the object sought.
    root->setTag("Player");
    EXPECT_EQ(Tools::GameObjectHardFind("Hidden", "Player"), hidden);
    EXPECT_EQ(Tools::GameObjectHardFind("Hidden", "Untagged"), nullptr);
}

// All 300 children sit one level below the root, so the limit cannot be one of nesting. The depth
// keeps growing from sibling to sibling, and child 257 is already out of reach.
TEST_F(ToolsScene, HardFindStopsPastItsRunningDepth) {
    engine::GameObject* root = engine::GameObject::Create("Crowd");
    for (int i = 1; i <= 300; ++i) Child(root, "child " + std::to_string(i));
    EXPECT_NE(Tools::GameObjectHardFind("child 256"), nullptr);  // running depth 256
    EXPECT_EQ(Tools::GameObjectHardFind("child 257"), nullptr);
    EXPECT_EQ(Tools::GameObjectHardFind("child 300"), nullptr);
}

TEST_F(ToolsScene, PrefabsAreInactiveObjectsOutsideTheScene) {
    engine::GameObject* live = engine::GameObject::Create("Live");
    EXPECT_FALSE(Tools::IsPrefab(live));
    EXPECT_FALSE(Tools::IsPrefab(nullptr));
    engine::GameObject* asset = engine::Prefab::Create("Prefab", [](engine::GameObject&) {});
    EXPECT_TRUE(Tools::IsPrefab(asset));
    engine::GameObject* child = Child(live, "Child");
    // Being inactive is not enough to count as a prefab: this child is switched off but hangs
    // below an active object in the scene.
    child->SetActive(false);
    EXPECT_FALSE(Tools::IsPrefab(child));  // its parent is active
}

// Five objects exist, but only three are both active and able to receive. Each broadcast must
// therefore leave exactly three entries, and the object without a receiver must not cause an
// error.
TEST_F(ToolsScene, BroadcastsReachEveryActiveObject) {
    Pinged::frames.clear();
    Pinged::values.clear();
    for (int i = 0; i < 3; ++i) engine::GameObject::Create<Pinged>("p");
    engine::GameObject::Create("no receiver");
    engine::GameObject::Create<Pinged>("off")->SetActive(false);
    engine::LogCapture log;
    Tools::SendMessageToEveryone("Ping");
    Tools::SendMessageToAll("PingWith", engine::reflection::Value(7));
    EXPECT_EQ(Pinged::frames.size(), 3u);
    EXPECT_EQ(Pinged::values, (std::vector<int>{7, 7, 7}));
    EXPECT_EQ(log.count(engine::LogType::Error), 0);  // no receiver required
}

TEST_F(ToolsScene, AsyncBroadcastSpreadsItsMessagesOverFrames) {
    Pinged::frames.clear();
    for (int i = 0; i < 10; ++i) engine::GameObject::Create<Pinged>("p");
    auto* runner = engine::GameObject::Create<Runner>("runner")->GetComponent<Runner>();  // no Ping of its own
    engine::Runtime::step();
    // Drops anything recorded during the step above, so that only messages sent by the coroutine
    // are counted.
    Pinged::frames.clear();
    const int first = engine::Time::frameCount();
    // The first batch goes out inside StartCoroutine, before any step, which is why the expected
    // map begins at offset 0.
    runner->StartCoroutine(Tools::SendMessageToEveryoneAsync("Ping", 4));
    engine::GameObject::Create<Pinged>("late");  // not in the list taken at the start
    // More steps than the three batches need, so a surplus message would still show up in the map.
    engine::Runtime::step(4);
    std::map<int, int> perFrame;
    // Keys are offsets from the starting frame, which keeps the expectation free of absolute frame
    // numbers. Ten receivers at 4 a frame give 4, 4 and 2; a ping from "late" would raise the
    // total to 11.
    for (int frame : Pinged::frames) ++perFrame[frame - first];
    EXPECT_EQ(perFrame, (std::map<int, int>{{0, 4}, {1, 4}, {2, 2}}));
}

TEST_F(ToolsScene, SetComponentEnabledSwitchesTheKindsItKnows) {
    engine::GameObject* go = engine::GameObject::Create("Thing");
    auto* renderer = go->AddComponent<engine::MeshRenderer>();
    auto* collider = go->AddComponent<engine::BoxCollider>();
    auto* light = go->AddComponent<engine::Light>();
    auto* audio = go->AddComponent<engine::AudioSource>();
    auto* animation = go->AddComponent<engine::Animation>();
    auto* script = go->AddComponent<Pinged>();
    auto* camera = go->AddComponent<engine::Camera>();

    Tools::SetComponentEnabled(renderer, Toggle::False);
    Tools::SetComponentEnabled(collider, Toggle::Flip);
    Tools::SetComponentEnabled(light, Toggle::False);
    Tools::SetComponentEnabled(audio, Toggle::False);
    Tools::SetComponentEnabled(animation, Toggle::Flip);
    Tools::SetComponentEnabled(script, static_cast<Toggle>(7));  // any other value flips
    EXPECT_FALSE(renderer->enabled());
    EXPECT_FALSE(collider->enabled());
    EXPECT_FALSE(light->enabled());
    EXPECT_FALSE(audio->enabled());
    EXPECT_FALSE(animation->enabled());
    EXPECT_FALSE(script->enabled());
    // A second flip brings the collider back on, which shows that Flip works from the current
    // state and does not just switch off.
    Tools::SetComponentEnabled(collider, Toggle::Flip);
    Tools::SetComponentEnabled(renderer, Toggle::True);
    EXPECT_TRUE(collider->enabled());
    EXPECT_TRUE(renderer->enabled());

    engine::LogCapture log;
    Tools::SetComponentEnabled(camera, Toggle::False);  // not a supported kind
    // An unsupported kind is left as it was, and the single warning names the type so that the
    // caller can be traced.
    EXPECT_TRUE(camera->enabled());
    EXPECT_EQ(log.count(engine::LogType::Warning), 1);
    EXPECT_TRUE(log.contains(engine::LogType::Warning, "Camera"));
    Tools::SetComponentEnabled(nullptr, Toggle::False);

    log.clear();
    // Must come before the call: the line reporting the new state is expected at the Info level.
    DialogueDebug::setLevel(DebugLevel::Info);
    Tools::SetComponentEnabled(light, Toggle::True);
    EXPECT_TRUE(log.contains(engine::LogType::Log, "= True"));
}

TEST_F(ToolsScene, ObjectHeightsFromTheirShapes) {
    // Makes a fresh object for each shape, so no collider from an earlier case can affect the
    // result. The parameter is auto because every setup lambda has its own type.
    auto height = [](auto setup) {
        engine::GameObject* go = engine::GameObject::Create("h");
        setup(go);
        return Tools::GetGameObjectHeight(go);
    };
    EXPECT_FLOAT_EQ(
        height([](engine::GameObject* go) { go->AddComponent<engine::CharacterController>()->setHeight(1.8f); }), 1.8f);
    EXPECT_FLOAT_EQ(
        height([](engine::GameObject* go) { go->AddComponent<engine::CapsuleCollider>()->setHeight(3.0f); }), 3.0f);
    // The box counts as its centre's y plus its full y size: 0.5 + 2 = 2.5.
    EXPECT_FLOAT_EQ(height([](engine::GameObject* go) {
                        auto* box = go->AddComponent<engine::BoxCollider>();
                        box->setCenter(engine::Vector3(0, 0.5f, 0));
                        box->setSize(engine::Vector3(1, 2, 1));
                    }),
                    2.5f);
    // The sphere counts as its centre's y plus its radius: 1 + 0.25 = 1.25.
    EXPECT_FLOAT_EQ(height([](engine::GameObject* go) {
                        auto* sphere = go->AddComponent<engine::SphereCollider>();
                        sphere->setCenter(engine::Vector3(0, 1, 0));
                        sphere->setRadius(0.25f);
                    }),
                    1.25f);
    // An object without a collider and a null object both have height 0, so callers get a number
    // in either case.
    EXPECT_FLOAT_EQ(height([](engine::GameObject*) {}), 0.0f);
    EXPECT_FLOAT_EQ(Tools::GetGameObjectHeight(nullptr), 0.0f);
}

// Names are compared with case, so "walk" does not find "Walk", and a null animation simply holds
// no clips.
TEST_F(ToolsScene, ClipsByExactName) {
    auto* animation = engine::GameObject::Create("a")->AddComponent<engine::Animation>();
    animation->AddClip(engine::AnimationClip::Create("Walk", 1.0f), "Walk");
    EXPECT_TRUE(Tools::IsClipInAnimations(animation, "Walk"));
    EXPECT_FALSE(Tools::IsClipInAnimations(animation, "walk"));
    EXPECT_FALSE(Tools::IsClipInAnimations(nullptr, "Walk"));
}

TEST_F(ToolsScene, TheCursorRemembersItsLockWhileShown) {
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::None);
    Tools::LockCursor(false);  // already unlocked: the remembered mode stays Locked
    // Applies the remembered mode. Had the unlock above stored the current None, this call would
    // leave the cursor free.
    Tools::LockCursor(true);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
    EXPECT_TRUE(Tools::IsCursorLocked());

    // Set on the cursor directly, past Tools, so the next call has to pick the mode up from the
    // engine.
    engine::Cursor::setLockState(engine::CursorLockMode::Confined);
    Tools::SetCursorVisible(true);  // shown: unlocked, Confined remembered
    EXPECT_TRUE(Tools::IsCursorActive());
    Tools::SetCursorVisible(false);
    EXPECT_FALSE(Tools::CursorVisible());
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Confined);
    // Differs from SetCursorVisible only in its first letter, but leaves the lock alone. The
    // cursor is now visible and still Confined, so it does not count as active.
    Tools::setCursorVisible(true);  // visibility alone
    EXPECT_FALSE(Tools::IsCursorActive());

    // The reset also drops the remembered Confined mode, so locking gives Locked again.
    engine::Runtime::reset();
    Tools::LockCursor(true);
    EXPECT_EQ(engine::Cursor::lockState(), engine::CursorLockMode::Locked);
}

TEST_F(ToolsScene, SceneLoadsAreLoggedAtTheInformationLevel) {
    // The scene is described by a function that builds its objects, so finding "Well" later proves
    // that the load really ran.
    engine::SceneManager::RegisterScene("Town", [] { engine::GameObject::Create("Well"); });
    engine::LogCapture log;
    Tools::LoadLevelByName("Town");
    EXPECT_EQ(log.count(), 0);  // level Warning
    // The load takes effect with the frame, so the scene's name and objects are checked after this
    // step.
    engine::Runtime::step();
    EXPECT_EQ(Tools::LoadedLevelName(), "Town");
    EXPECT_NE(engine::GameObject::Find("Well"), nullptr);

    // The same capture has been empty so far, so the messages found below can only come from the
    // two loads that follow.
    DialogueDebug::setLevel(DebugLevel::Info);
    Tools::LoadLevel(0);
    auto operation = Tools::LoadLevelAsync("Town");
    EXPECT_TRUE(operation != nullptr);
    EXPECT_TRUE(log.contains(engine::LogType::Log, std::string(Tools::LoadLevelIndexMessage) + "0"));
    EXPECT_TRUE(log.contains(engine::LogType::Log, std::string(Tools::LoadLevelAsyncMessage) + "Town"));
}

// The value's type decides, not its content: the text "3" is no number, and neither is a bool,
// although C++ would convert it to an int.
TEST_F(ToolsScene, NumbersAreIntsFloatsAndDoubles) {
    using engine::reflection::Value;
    EXPECT_TRUE(Tools::IsNumber(Value(3)));
    EXPECT_TRUE(Tools::IsNumber(Value(2.5f)));
    EXPECT_TRUE(Tools::IsNumber(Value(2.5)));
    EXPECT_FALSE(Tools::IsNumber(Value()));
    EXPECT_FALSE(Tools::IsNumber(Value(std::string("3"))));
    EXPECT_FALSE(Tools::IsNumber(Value(true)));
    EXPECT_FALSE(Tools::IsNumber(Value(nullptr)));
}

TEST_F(ToolsScene, SmallObjectHelpers) {
    engine::GameObject* parent = engine::GameObject::Create("P");
    auto* pinged = parent->AddComponent<Pinged>();
    engine::GameObject* child = Child(parent, "C");
    EXPECT_EQ(Tools::GetComponentInSelfOrParents<Pinged>(child), pinged);
    EXPECT_EQ(Tools::GetComponentInSelfOrParents<Pinged>(nullptr), nullptr);
    EXPECT_EQ(Tools::GetComponentInSelfOrParents<engine::Light>(child), nullptr);

    // Takes a component but switches off the whole object that carries it.
    Tools::SetGameObjectActive(pinged, false);
    EXPECT_FALSE(parent->activeSelf());
    Tools::SetGameObjectActive(nullptr, true);

    engine::GameObject* gone = engine::GameObject::Create("gone");
    // Holds one null, one object about to be destroyed and one live object, in that order.
    // Destroying it after the list is built makes its Ref the stale entry that FirstNonNull has to
    // skip.
    std::vector<engine::Ref<engine::GameObject>> list{nullptr, gone, child};
    engine::Object::DestroyImmediate(gone);
    EXPECT_EQ(Tools::FirstNonNull(list), child);
}

// A coroutine waiting on the dialogue clock, in Custom mode.
class Waiter : public engine::MonoBehaviour {
public:
    // Sets done only after the wait has ended, so the flag tells whether the coroutine has
    // resumed.
    engine::IEnumerator Wait(float seconds) {
        co_await DialogueTime::WaitForSeconds(seconds);
        done = true;
    }
    bool done = false;
};

TEST_F(ToolsScene, CoroutinesWaitOnTheDialogueClock) {
    // Set before any coroutine starts, so that both waits are measured on the custom clock.
    DialogueTime::setMode(TimeMode::Custom);
    auto* waiter = engine::GameObject::Create<Waiter>("w")->GetComponent<Waiter>();
    waiter->StartCoroutine(waiter->Wait(0.0f));
    EXPECT_TRUE(waiter->done);  // 0 s: no frame waited

    waiter->done = false;
    waiter->StartCoroutine(waiter->Wait(2.0f));
    engine::Runtime::step(30);
    EXPECT_FALSE(waiter->done);  // the custom clock stands still
    // Moving the clock does not resume the coroutine by itself; the step that follows gives it the
    // chance to see the new time.
    DialogueTime::setTime(2.0f);
    engine::Runtime::step();
    EXPECT_TRUE(waiter->done);
}

}  // namespace
}  // namespace dialogue
