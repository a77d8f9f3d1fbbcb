// The input manager and its touch-screen form: bindings, the stored layout and its defaults,
// rebinding, the choice between touch and keyboard, and the dispatch of touches by method name.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/input/InputInjection.h"
#include "engine/input/InputSettings.h"
#include "engine/log/Debug.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Resources.h"
#include "engine/testing/EngineTest.h"
#include "framework/events/fp_GlobalEvent.h"
#include "player/fp_PlayerNames.h"
#include "player/input/fp_InputManager.h"
#include "player/input/fp_MobileInputManager.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::InputInjection;
using engine::KeyCode;
using engine::LogCapture;
using engine::LogType;
using engine::Runtime;

// Each test starts with the look axes known to the engine and no shared manager made yet, so a
// test can store a layout before the first call to Shared.
class InputManagerTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        fp_InputManager::AddEngineLookAxes();
    }
    // A bindings prefab whose manager holds the given buttons.
    static void StoreLayout(std::vector<std::pair<std::string, KeyCode>> buttons) {
        // The callback runs later, when the manager is created from the prefab, so it holds its
        // own copy of the buttons. Names and keys are parallel lists: the entry at one index
        // describes one button.
        engine::Resources::RegisterPrefab(std::string(names::kBindingsPrefab), [buttons](GameObject& root) {
            auto* m = root.AddComponent<fp_InputManager>();
            for (const auto& [name, key] : buttons) {
                m->ButtonNames.push_back(name);
                m->ButtonKeys.push_back(key);
            }
        });
    }
    // The first call creates the manager from the stored layout or the defaults, so a layout
    // stored after it comes too late.
    static fp_InputManager* Shared() { return fp_InputManager::Instance(); }
};

TEST_F(InputManagerTest, WithoutAStoredLayoutTheDefaultsAnswer) {
    fp_InputManager* m = Shared();
    ASSERT_NE(m, nullptr);
    // Nothing in this test made an object; the manager created its own, under the fixed name.
    EXPECT_EQ(m->gameObject()->name(), std::string(names::kInputManagerObject));
    EXPECT_EQ(m->ButtonNames.size(), 14u);
    EXPECT_EQ(m->ButtonBindings.at("Jump"), KeyCode::Space);
    EXPECT_EQ(m->AxisNames, (std::vector<std::string>{"MoveVertical", "MoveHorizontal"}));
    // Look axes are kept apart from the key-bound ones: they name engine axes and have no key
    // pair.
    EXPECT_EQ(m->EngineAxes, (std::vector<std::string>{"LookHorizontal", "LookVertical"}));

    InputInjection::PressKey(KeyCode::W);
    Runtime::step();
    EXPECT_EQ(fp_InputManager::GetAxisRaw("MoveVertical"), 1.0f);
    // W is still down, so both directions are pressed at once; the result is -1 and not a sum of
    // 0.
    InputInjection::PressKey(KeyCode::S);
    Runtime::step();
    EXPECT_EQ(fp_InputManager::GetAxisRaw("MoveVertical"), -1.0f);  // both keys: negative wins
}

// Four frames are walked through: pressed, held, released, idle. GetButtonAny is true in the first
// three, the release frame included, where a plain held query would already have ended.
TEST_F(InputManagerTest, GetButtonAnyHoldsFromTheDownFrameToTheUpFrame) {
    Shared();
    InputInjection::PressKey(KeyCode::Space);
    Runtime::step();
    EXPECT_TRUE(fp_InputManager::GetButtonDown("Jump"));
    EXPECT_TRUE(fp_InputManager::GetButtonAny("Jump"));
    Runtime::step();
    EXPECT_FALSE(fp_InputManager::GetButtonDown("Jump"));
    EXPECT_TRUE(fp_InputManager::GetButtonAny("Jump"));
    InputInjection::ReleaseKey(KeyCode::Space);
    Runtime::step();
    EXPECT_TRUE(fp_InputManager::GetButtonUp("Jump"));
    EXPECT_TRUE(fp_InputManager::GetButtonAny("Jump"));
    Runtime::step();
    EXPECT_FALSE(fp_InputManager::GetButtonAny("Jump"));
}

TEST_F(InputManagerTest, EngineAxesAndUnboundNamesAsATable) {
    fp_InputManager* m = Shared();
    // The engine axis has the same name as a key-bound one, and the two give different values,
    // 0.25 and 1, so each result shows which source answered.
    engine::InputAxis stick;
    stick.name = "MoveVertical";
    stick.type = engine::AxisType::JoystickAxis;
    engine::InputSettings::AddAxis(stick);
    InputInjection::SetAxisRaw("MoveVertical", 0.25f);
    InputInjection::PressKey(KeyCode::W);
    Runtime::step();
    LogCapture log;
    EXPECT_EQ(fp_InputManager::GetAxisRaw("MoveVertical"), 1.0f);  // keys, in axis mode 0
    // The mode is read at each query, so the switch takes effect without another frame.
    m->AxisMode = 1;
    EXPECT_EQ(fp_InputManager::GetAxisRaw("MoveVertical"), 0.0f);  // not an engine axis of the layout
    EXPECT_EQ(log.count(LogType::Error), 1);
    EXPECT_TRUE(log.contains(LogType::Error, "MoveVertical"));
    // Adding the name to the layout's engine axes is enough; the injected 0.25 now comes through
    // and no further error is logged.
    m->AddEngineAxis("MoveVertical");
    EXPECT_EQ(fp_InputManager::GetAxisRaw("MoveVertical"), 0.25f);
    // Buttons and axes are separate sets of names, so a known axis asked for as a button is
    // reported as unbound and brings the count to 2.
    EXPECT_FALSE(fp_InputManager::GetButton("LookHorizontal"));  // an axis is no action
    EXPECT_EQ(log.count(LogType::Error), 2);
    EXPECT_TRUE(log.contains(LogType::Error, "LookHorizontal"));
}

TEST_F(InputManagerTest, AStoredLayoutKeepsItsButtonsAndSectionsFillOnlyTheirLists) {
    StoreLayout({{"Jump", KeyCode::J}});
    fp_InputManager* m = Shared();
    // A stored button list is taken as it is and not topped up from the 14 defaults, while the
    // axis list, which the layout left empty, gets its two default entries.
    EXPECT_EQ(m->ButtonNames, (std::vector<std::string>{"Jump"}));
    EXPECT_EQ(m->ButtonBindings.size(), 1u);
    EXPECT_EQ(m->AxisNames.size(), 2u);

    // Names and key pairs are emptied together because they are matched by index.
    m->AxisNames.clear();
    m->AxisKeyPairs.clear();
    // Fire goes into the lists only; the lookup table does not know it until the next rebuild.
    m->ButtonNames.push_back("Fire");
    m->ButtonKeys.push_back(KeyCode::K);
    // Naming one section fills that section's lists alone, so the button list stays at two
    // entries, yet the lookup tables are rebuilt from all lists, which is how Fire becomes bound.
    m->SetupDefaults(names::kAxesSection);
    EXPECT_EQ(m->AxisNames.size(), 2u);
    EXPECT_EQ(m->ButtonNames.size(), 2u);
    EXPECT_EQ(m->ButtonBindings.count("Fire"), 1u);  // both tables rebuilt
    EXPECT_EQ(m->AxisBindings.count("MoveHorizontal"), 1u);
}

TEST_F(InputManagerTest, RebindingWithoutSaveLastsUntilTheNextRebuild) {
    fp_InputManager* m = Shared();
    // Without saving, only the lookup table changes. The rebuild reads the lists again, where Jump
    // is still Space, and the change is lost.
    fp_InputManager::ChangeButtonKey("Jump", KeyCode::J, false);
    EXPECT_EQ(m->ButtonBindings.at("Jump"), KeyCode::J);
    m->UpdateDictionaries();
    EXPECT_EQ(m->ButtonBindings.at("Jump"), KeyCode::Space);
    // With saving, the list entry is changed too, so J comes back out of the rebuild.
    fp_InputManager::ChangeButtonKey("Jump", KeyCode::J, true);
    m->UpdateDictionaries();
    EXPECT_EQ(m->ButtonBindings.at("Jump"), KeyCode::J);

    // Axes follow the same rule: an unsaved pair of arrow keys gives way to W at the next rebuild.
    fp_InputManager::ChangeAxis("MoveVertical", KeyCode::UpArrow, KeyCode::DownArrow, false);
    EXPECT_EQ(m->AxisBindings.at("MoveVertical").Positive, KeyCode::UpArrow);
    m->UpdateDictionaries();
    EXPECT_EQ(m->AxisBindings.at("MoveVertical").Positive, KeyCode::W);

    LogCapture log;
    // Rebinding changes existing names only. An unknown button and an unknown axis give one
    // warning each, and even with saving no entry is added.
    fp_InputManager::ChangeButtonKey("Dance", KeyCode::J, true);
    fp_InputManager::ChangeAxis("Strafe", KeyCode::J, KeyCode::K, true);
    EXPECT_EQ(log.count(LogType::Warning), 2);
    EXPECT_EQ(m->ButtonBindings.count("Dance"), 0u);
}

TEST_F(InputManagerTest, ANameStoredTwiceKeepsItsFirstBindingAndTheRestIsBuilt) {
    // The capture has to exist before the manager, because the error is logged while the tables
    // are first built.
    LogCapture log;
    StoreLayout({{"Jump", KeyCode::J}, {"Jump", KeyCode::K}, {"Run", KeyCode::L}});
    fp_InputManager* m = Shared();
    EXPECT_EQ(log.count(LogType::Error), 1);
    EXPECT_TRUE(log.contains(LogType::Error, "Jump"));
    EXPECT_EQ(m->ButtonBindings.at("Jump"), KeyCode::J);
    // Run stands after the duplicate, so finding it shows that the build skips the bad entry and
    // carries on.
    EXPECT_EQ(m->ButtonBindings.at("Run"), KeyCode::L);
}

TEST_F(InputManagerTest, NotPlayingTheQueriesAnswerNothing) {
    engine::Application::setIsPlaying(false);
    // There is no manager outside play, so each static call below has to cope with a null
    // instance: queries answer false or 0, and a rebind simply returns.
    EXPECT_EQ(fp_InputManager::Instance(), nullptr);
    EXPECT_FALSE(fp_InputManager::GetButton("Jump"));
    EXPECT_FALSE(fp_InputManager::GetButtonAny("Jump"));
    EXPECT_EQ(fp_InputManager::GetAxisRaw("MoveVertical"), 0.0f);
    fp_InputManager::ChangeButtonKey("Jump", KeyCode::J, true);
    // The state is set through a static call and not through the fixture, so the test puts it back
    // itself.
    engine::Application::setIsPlaying(true);
}

// A touch control: counts its touch events, in order.
class TouchProbe : public engine::MonoBehaviour {
public:
    // Touches are delivered to methods found by these names, so a method left out here would never
    // be called.
    static void Describe(engine::reflection::ClassBuilder<TouchProbe, engine::MonoBehaviour>& c) {
        c.method("TouchesBegan", &TouchProbe::TouchesBegan);
        c.method("TouchesEnded", &TouchProbe::TouchesEnded);
        c.method("TouchesCanceled", &TouchProbe::TouchesCanceled);
        c.method("TouchesFinished", &TouchProbe::TouchesFinished);
        c.method("TouchesMoved", &TouchProbe::Ignored);  // wrong signature: not bound
    }
    void TouchesBegan(const fp_TouchInfo& t) { Log("began", t); }
    void TouchesEnded(const fp_TouchInfo& t) { Log("ended", t); }
    void TouchesCanceled(const fp_TouchInfo& t) { Log("canceled", t); }
    void TouchesFinished(const fp_TouchInfo& t) { Log("finished", t); }
    void Ignored(int) { events.push_back("moved"); }
    void Log(const char* what, const fp_TouchInfo& t) {
        events.push_back(what);
        // The address is kept only to compare which record was passed; it is not read through
        // later, as the record belongs to the manager.
        records.push_back(&t);
        // The finger number is copied out during the call, while the record is certain to be
        // valid.
        fingers.push_back(t.FingerId);
    }
    std::vector<std::string> events;
    std::vector<const fp_TouchInfo*> records;
    std::vector<int> fingers;
};

class MobileInputTest : public InputManagerTest {
protected:
    void SetUp() override {
        InputManagerTest::SetUp();
        // The mobile manager is added before anything asks for the shared instance, so no plain
        // manager is created in its place.
        manager = GameObject::Create("Mobile")->AddComponent<fp_MobileInputManager>();
    }
    void TouchUI(bool on) {
        touchUI_ = on;
        fp_GlobalEventReturn<bool>::Register(names::kTouchUIEnabled,
                                             fp_GlobalCallbackReturn<bool>::Function(&TouchUIAnswer, "TouchUIAnswer"));
    }
    // The global event takes a plain function, so this one is static and reads its answer from a
    // static flag.
    static bool TouchUIAnswer() { return touchUI_; }
    static inline bool touchUI_ = false;
    fp_MobileInputManager* manager = nullptr;
};

TEST_F(MobileInputTest, WakingMakesItTheSharedInstanceAtSixtyFrames) {
    // Adding the component was enough to make it the shared instance; the queries on the base
    // class now reach the touch form.
    EXPECT_EQ(fp_InputManager::Instance(), manager);
    EXPECT_EQ(engine::Application::targetFrameRate(), 60);
    EXPECT_EQ(manager->ButtonNames.size(), 14u);
    // Waking makes an entry for each of the 14 default buttons, so controls can add their handlers
    // by action name.
    EXPECT_EQ(fp_MobileInputManager::ButtonHeldHandlers().count("Jump"), 1u);
    EXPECT_EQ(fp_MobileInputManager::ButtonDownHandlers().size(), 14u);
    EXPECT_EQ(fp_MobileInputManager::TouchEvents().size(), 6u);
}

TEST_F(MobileInputTest, TouchOrKeyboardAnswersAsATable) {
    struct Case {
        const char* name;
        bool editor;
        bool touchUI;
        bool keyAnswers;
    };
    const Case cases[] = {
        {"device, touch interface on", false, true, false},
        {"editor, touch interface off", true, false, true},
        {"editor, touch interface on", true, true, false},
    };
    // Space stays down through all the cases. A false answer therefore means the keyboard was not
    // asked, and the touch side has no handler to say yes.
    InputInjection::PressKey(KeyCode::Space);
    Runtime::step();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The touch interface decides in both editor cases: being in the editor does not bring the
        // keys back while it is on.
        engine::Application::setIsEditor(c.editor);
        TouchUI(c.touchUI);
        Runtime::step();
        EXPECT_EQ(fp_InputManager::GetButton("Jump"), c.keyAnswers);
        EXPECT_EQ(fp_InputManager::GetButtonAny("Jump"), c.keyAnswers);
    }
}

TEST_F(MobileInputTest, TouchQueriesGoToTheirHandlers) {
    TouchUI(true);
    // The look handler gives -9 for MoveVertical, a value no other source returns, so a move query
    // sent to the look pad by mistake would show.
    struct Answers : engine::MonoBehaviour {
        bool Held(std::string action, bool held) { return action == "Jump" && held; }
        float Look(std::string axis) { return axis == "MoveVertical" ? -9.0f : 0.5f; }
        float Move(std::string) { return 0.75f; }
    };
    auto* answers = GameObject::Create("Answers")->AddComponent<Answers>();
    // Only the held table gets a handler for Jump, which is why the down query below stays false.
    fp_MobileInputManager::ButtonHeldHandlers()["Jump"] +=
        fp_MobileInputManager::ButtonQueryHandler::Method(answers, &Answers::Held, "Held");
    fp_MobileInputManager::LookAxisQuery() += fp_MobileInputManager::AxisQueryHandler::Method(answers, &Answers::Look, "Look");
    Runtime::step();
    EXPECT_TRUE(fp_InputManager::GetButton("Jump"));
    EXPECT_FALSE(fp_InputManager::GetButtonDown("Jump"));
    EXPECT_FALSE(fp_InputManager::GetButton("Run"));
    // Without a move handler the answer is 0; it does not fall through to the look handler, which
    // would give -9.
    EXPECT_EQ(fp_InputManager::GetAxisRaw("MoveVertical"), 0.0f);  // no joystick
    EXPECT_EQ(fp_InputManager::GetAxisRaw("Aim"), 0.5f);           // any other axis is the look pad's
    // A handler added later is used at once, with no frame in between.
    fp_MobileInputManager::MoveAxisQuery() += fp_MobileInputManager::AxisQueryHandler::Method(answers, &Answers::Move, "Move");
    EXPECT_EQ(fp_InputManager::GetAxisRaw("MoveVertical"), 0.75f);
}

TEST_F(MobileInputTest, TouchesReachTheirMethodsInPhaseOrderAndTwiceWhenRegisteredTwice) {
    // The type must be registered before the control is, or its touch methods could not be found
    // by name.
    engine::reflection::Register<TouchProbe>();
    auto* probe = GameObject::Create("Button")->AddComponent<TouchProbe>();
    fp_MobileInputManager::RegisterControl(probe);
    // Two fingers touch down in one frame, and each gives its own call, so a control must tell
    // them apart by finger number.
    InputInjection::BeginTouch(3, engine::Vector2(10, 10));
    InputInjection::BeginTouch(4, engine::Vector2(50, 50));
    Runtime::step();
    EXPECT_EQ(probe->events, (std::vector<std::string>{"began", "began"}));
    probe->events.clear();
    probe->records.clear();
    probe->fingers.clear();
    InputInjection::EndTouch(3);
    InputInjection::CancelTouch(4);
    Runtime::step();
    // Each touch is dealt with completely before the next: finger 3 gets its end and its finish,
    // then finger 4 its cancel and its finish. Finish follows either way of ending, so clean-up
    // needs just one method.
    EXPECT_EQ(probe->events, (std::vector<std::string>{"ended", "finished", "canceled", "finished"}));
    EXPECT_EQ(probe->fingers, (std::vector<int>{3, 3, 4, 4}));
    EXPECT_EQ(probe->records[0], probe->records[1]);  // one record per touch and frame

    probe->events.clear();
    // Registration does not look for an earlier one, so the single new touch below gives two began
    // calls.
    fp_MobileInputManager::RegisterControl(probe);
    InputInjection::BeginTouch(5, engine::Vector2(10, 10));
    Runtime::step();
    EXPECT_EQ(probe->events.size(), 2u);
    // One call removes one registration, so the probe is still bound once: the end of the touch
    // gives two events, where two registrations would give four.
    fp_MobileInputManager::UnregisterControl(probe);
    probe->events.clear();
    InputInjection::EndTouch(5);
    Runtime::step();
    EXPECT_EQ(probe->events, (std::vector<std::string>{"ended", "finished"}));
}

}  // namespace
}  // namespace fp
