// Objects that stay destroyed across saves and scenes, and counts of things that leave the level.

#include <gtest/gtest.h>

#include "dialogue/core/lua/DialogueLua.h"
#include "dialogue/core/tests/ConversationFixture.h"
#include "dialogue/integration/IncrementOnDestroy.h"
#include "dialogue/integration/PersistentDestructible.h"
#include "dialogue/quests/LevelManager.h"
#include "dialogue/quests/PersistentDataManager.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/scene/SceneManager.h"

namespace dialogue {
namespace {

using engine::GameObject;
using engine::Object;
using engine::Runtime;

// Checks how destroying or disabling an object is written to a Lua variable, and how that variable
// removes the object again when saved data is applied. Crate builds an object under test, Recorded
// reads its variable and Rubble counts the replacements it spawned. Destroy takes effect during
// the next frame step, so the tests step before they look. The Counter fixture further down reuses
// the scene and level manager for objects that add to a number instead.
class Persistence : public testing::ConversationFixture {
protected:
    void SetUp() override {
        ConversationFixture::SetUp();
        rubble = GameObject::Create("Rubble");
        // The replacement template outlives scene loads, so it is still there to be copied after
        // one. A Rubble count of 0 then means that nothing was spawned.
        Object::DontDestroyOnLoad(rubble);
        // Floor exists only in this scene, so finding it proves that the load went through.
        engine::SceneManager::RegisterScene("Level", [] { GameObject::Create("Floor"); });
        manager->gameObject()->AddComponent<LevelManager>();
    }
    PersistentDestructible* Crate(const char* name, PersistentDestructible::RecordOn mode, const char* variable = "Crate") {
        GameObject* go = GameObject::Create(name);
        auto* d = go->AddComponent<PersistentDestructible>();
        d->recordOn = mode;
        d->variableName = variable;
        d->spawnWhenDestroyed = rubble;
        go->transform()->setPosition(engine::Vector3(1, 2, 3));
        return d;
    }
    // A variable never written reads as false, so "not recorded" needs no setup.
    static bool Recorded(const char* variable = "Crate") { return DialogueLua::GetVariable(variable).AsBool(); }
    static int Copies(const char* name) {
        int n = 0;
        // The name must match exactly; each match adds 1.
        for (GameObject* go : Object::FindObjectsOfType<GameObject>()) n += go->name() == name;
        return n;
    }
    // Instantiate appends "(Clone)" to the name, so the template itself is not counted.
    static int Rubble() { return Copies("Rubble(Clone)"); }
    GameObject* rubble = nullptr;
};

TEST_F(Persistence, DestroyModeRecordsOnlyADestructionAndDisableModeAlsoAnEnabledObjectsDestruction) {
    PersistentDestructible* crate = Crate("Crate", PersistentDestructible::RecordOn::Destroy);
    crate->gameObject()->SetActive(false);
    EXPECT_FALSE(Recorded()) << "a disable records nothing in Destroy mode";
    // A disabled object must stay registered, or saving and applying would pass it by while it is
    // switched off.
    const auto registered = PersistentDataManager::RegisteredGameObjects();
    EXPECT_NE(std::find(registered.begin(), registered.end(), crate->gameObject()), registered.end());
    crate->gameObject()->SetActive(true);
    Object::Destroy(crate->gameObject());
    Runtime::step();
    EXPECT_TRUE(Recorded());
    EXPECT_EQ(Rubble(), 1);
    GameObject* copy = GameObject::Find("Rubble(Clone)");
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->transform()->position(), engine::Vector3(1, 2, 3));

    // Nothing disables the lamp by hand. Destroying an enabled object disables it first, and that
    // disable is what gets recorded.
    PersistentDestructible* lamp = Crate("Lamp", PersistentDestructible::RecordOn::Disable, "Lamp");
    Object::Destroy(lamp->gameObject());
    Runtime::step();
    EXPECT_TRUE(Recorded("Lamp")) << "its disable ran first";
}

TEST_F(Persistence, ASceneLoadOrQuittingNeverRecords) {
    Crate("Crate", PersistentDestructible::RecordOn::Destroy);
    Crate("Lamp", PersistentDestructible::RecordOn::Disable, "Lamp");
    manager->GetComponent<LevelManager>()->LoadLevel("Level");
    Runtime::step(3);
    // Without this check the expectations below would also pass if the level had never loaded and
    // both objects were still alive.
    ASSERT_TRUE(GameObject::Find("Floor"));
    EXPECT_FALSE(Recorded());
    EXPECT_FALSE(Recorded("Lamp"));
    EXPECT_EQ(Rubble(), 0);

    // The first crate went with its scene, so the quitting case needs a new one.
    Crate("Crate", PersistentDestructible::RecordOn::Destroy);
    engine::Application::Quit();
    Runtime::step();
    Object::Destroy(GameObject::Find("Crate"));
    Runtime::step();
    EXPECT_FALSE(Recorded());
}

TEST_F(Persistence, ApplyingWithTheVariableTrueRemovesTheObjectAndLeavesOneReplacement) {
    PersistentDestructible* crate = Crate("Crate", PersistentDestructible::RecordOn::Destroy);
    PersistentDestructible* lamp = Crate("Lamp", PersistentDestructible::RecordOn::Disable, "Lamp");
    // Its variable is never set, so it shows that applying leaves unrecorded objects in place.
    Crate("Barrel", PersistentDestructible::RecordOn::Destroy, "Barrel");
    DialogueLua::SetVariable("Crate", true);
    DialogueLua::SetVariable("Lamp", true);
    // The reference turns false once the object is destroyed, where the plain pointer could no
    // longer be used.
    const engine::Ref<GameObject> crateObject(crate->gameObject());
    PersistentDataManager::Apply();
    Runtime::step();
    EXPECT_FALSE(crateObject);
    // In Disable mode applying switches the object off and keeps it, so the lamp pointer is still
    // valid here.
    EXPECT_FALSE(lamp->gameObject()->activeSelf());
    EXPECT_TRUE(GameObject::Find("Barrel"));
    EXPECT_EQ(Rubble(), 2) << "one each for the crate and the lamp, none from their own teardown";
}

TEST_F(Persistence, AnEmptyVariableNameIsTheActorNameSoTwoNamesakesShareIt) {
    PersistentDestructible* first = Crate("Statue", PersistentDestructible::RecordOn::Destroy, "");
    PersistentDestructible* second = Crate("Statue", PersistentDestructible::RecordOn::Destroy, "");
    EXPECT_EQ(first->GetActualVariableName(), "Statue");
    // Writes the record under "Statue", the name both objects fall back to.
    Object::Destroy(first->gameObject());
    Runtime::step();
    const engine::Ref<GameObject> other(second->gameObject());
    PersistentDataManager::Apply();
    Runtime::step();
    EXPECT_FALSE(other) << "the second one reads the first one's record";
}

// ---- Counter ----

class AlertTimes : public testing::TestAlertControls {
public:
    void SetMessage(const std::string& text, float duration) override {
        // The base call keeps the usual test behaviour. The durations are then listed in the order
        // the alerts were shown.
        TestAlertControls::SetMessage(text, duration);
        durations.push_back(duration);
    }
    std::vector<float> durations;
};

class TimedUI : public testing::TestDialogueUI {
public:
    AlertTimes timed;
    // Alerts reach the UI through this accessor, so overriding it is enough to have their
    // durations recorded.
    AbstractUIAlertControls* AlertControls() override { return &timed; }
};

class Counter : public Persistence {
protected:
    // Returns a counter whose Start has run, as one destroyed before that counts nothing.
    IncrementOnDestroy* Enemy(const char* variable = "Kills") {
        auto* counter = GameObject::Create("Enemy")->AddComponent<IncrementOnDestroy>();
        counter->variable = variable;
        Runtime::step();  // started
        return counter;
    }
    static int Kills() { return DialogueLua::GetVariable("Kills").AsInt(); }
};

TEST_F(Counter, AddsClampsAndCreatesTheVariable) {
    struct Case {
        const char* before;  // Lua, or none
        int increment;
        int after;
    } cases[] = {{nullptr, 1, 1}, {"100", 1, 100}, {"0", -1, 0}, {"'many'", 1, 1}, {"250", -1, 100}, {"-5", 1, 0}};
    for (const Case& c : cases) {
        // Assigning nil removes the variable, so the first case starts with none and no case sees
        // the result of the one before.
        Lua::Run(std::string("Variable['Kills'] = ") + (c.before ? c.before : "nil"));
        IncrementOnDestroy* enemy = Enemy();
        enemy->increment = c.increment;
        int raised = 0;
        enemy->onIncrement.AddListener(engine::Delegate<void()>::Lambda([&raised] { ++raised; }));
        Object::Destroy(enemy->gameObject());
        Runtime::step();
        EXPECT_EQ(Kills(), c.after) << (c.before ? c.before : "nil") << " + " << c.increment;
        // The event is raised once per destruction, even where clamping leaves the value as it
        // was, as with 100 + 1.
        EXPECT_EQ(raised, 1);
    }
}

TEST_F(Counter, LeavingTheSceneOrDyingBeforeStartCountsNothingAndADisableModeCountsEachDisable) {
    Enemy();
    manager->GetComponent<LevelManager>()->LoadLevel("Level");
    Runtime::step(3);
    ASSERT_TRUE(GameObject::Find("Floor"));
    EXPECT_EQ(Kills(), 0);

    auto* early = GameObject::Create("Early")->AddComponent<IncrementOnDestroy>();
    early->variable = "Kills";
    // Destroyed at once, with no frame in between, so its Start never gets to run.
    Object::DestroyImmediate(early->gameObject());
    Runtime::step();
    EXPECT_EQ(Kills(), 0) << "destroyed before its Start";

    IncrementOnDestroy* guard = Enemy();
    guard->incrementOn = IncrementOnDestroy::IncrementOn::Disable;
    // Two rounds give two disables and a count of 2; enabling again adds nothing.
    for (int i = 0; i < 2; ++i) {
        guard->gameObject()->SetActive(false);
        guard->gameObject()->SetActive(true);
    }
    EXPECT_EQ(Kills(), 2);
    IncrementOnDestroy* blocked = Enemy();
    // The Lua condition "false" never holds, so this destruction must leave the count at 2.
    blocked->condition.luaConditions = {"false"};
    Object::Destroy(blocked->gameObject());
    Runtime::step();
    EXPECT_EQ(Kills(), 2) << "its condition fails";
}

TEST_F(Counter, AnEmptyVariableCountsUnderTheActorNameAndTheAlertTakesItsDuration) {
    auto* timedUI = GameObject::Create("Timed UI")->AddComponent<TimedUI>();
    manager->setDialogueUI(timedUI);
    // Seven seconds is what an alert without a duration of its own should take, as the wolf's has
    // none.
    manager->displaySettings->alertSettings->minAlertSeconds = 7.0f;
    IncrementOnDestroy* wolf = Enemy("");
    // Renamed after its Start, yet the count lands under "Wolf": the name is read when the object
    // goes.
    wolf->gameObject()->setName("Wolf");
    wolf->alertMessage = "A wolf fell";
    IncrementOnDestroy* bear = Enemy("Bears");
    bear->alertMessage = "A bear fell";
    bear->alertDuration = 3.0f;
    // Wolf before bear, which fixes the order of the recorded durations: 7, then 3.
    Object::Destroy(wolf->gameObject());
    Object::Destroy(bear->gameObject());
    Runtime::step();
    EXPECT_EQ(DialogueLua::GetVariable("Wolf").AsInt(), 1);
    EXPECT_EQ(timedUI->timed.durations, (std::vector<float>{7.0f, 3.0f}));
}

}  // namespace
}  // namespace dialogue
