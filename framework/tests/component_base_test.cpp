// The component base: its default state, hub registration while enabled, Init on the first
// Update, recursive state switching through the child components, hierarchy caches, and
// deactivation that waits for one-shot sounds.

#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/log/Debug.h"
#include "engine/reflection/ClassBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Resources.h"
#include "engine/scene/TextAsset.h"
#include "engine/testing/EngineTest.h"
#include "framework/components/fp_Component.h"
#include "framework/events/fp_EventHandler.h"
#include "framework/events/fp_Message.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::LogCapture;
using engine::LogType;
using engine::reflection::ClassBuilder;

// Exercises fp_Component through a probe that counts its Init calls and pings, and a small hub
// with one Ping message. The fixture registers both types with reflection before a test body runs,
// as preset texts and state objects refer to the probe by its class name. Tests that need states
// or children in place before waking build inactive objects with Dormant and activate them later.
// SoundTest adds a renderer and an audio source to follow a deactivation that is put off.
class BaseProbeComponent : public fp_Component {
public:
    static void Describe(ClassBuilder<BaseProbeComponent, fp_Component>& c) {
        c.field("Speed", &BaseProbeComponent::Speed);
        c.method("Receive_Ping", &BaseProbeComponent::Receive_Ping);
    }
    float Speed = 5.0f;
    int inits = 0;
    int pings = 0;
    void Init() override { ++inits; }
    void Receive_Ping() { ++pings; }
};

class BaseProbeHub : public fp_EventHandler {
public:
    static void Describe(ClassBuilder<BaseProbeHub, fp_EventHandler>& c) { EventField(c, "Ping", &BaseProbeHub::Ping); }
    fp_EventSlot<fp_Message<>> Ping;
};

class ComponentTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        engine::reflection::Register<BaseProbeComponent, BaseProbeHub>();
    }
    static std::shared_ptr<fp_State> State(const std::string& name) {
        return std::make_shared<fp_State>("BaseProbeComponent", name);
    }
    // An object made inactive, so that states can be set before the component wakes.
    static BaseProbeComponent* Dormant(const std::string& name, engine::Transform* parent = nullptr) {
        auto* obj = GameObject::Create(name);
        // This comes before AddComponent, because a component added to an active object wakes
        // within that call.
        obj->SetActive(false);
        if (parent) obj->transform()->SetParent(parent, false);
        return obj->AddComponent<BaseProbeComponent>();
    }
};

TEST_F(ComponentTest, ADefaultStateIsMadeAndMovedLast) {
    auto* plain = GameObject::Create("Plain")->AddComponent<BaseProbeComponent>();
    // No states were given, so waking made this one, named it, filled in the component's type name
    // and switched it on.
    ASSERT_EQ(plain->States.size(), 1u);
    EXPECT_EQ(plain->States[0]->Name, "Default");
    EXPECT_EQ(plain->States[0]->TypeName, "BaseProbeComponent");
    EXPECT_EQ(plain->DefaultState(), plain->States[0].get());
    EXPECT_TRUE(plain->DefaultState()->Enabled());

    auto* probe = Dormant("Ordered");
    const auto d0 = State("Default"), x = State("X"), d2 = State("Default");
    probe->States = {d0, x, d2};
    // Called by hand because the probe sits on an inactive object and has not woken.
    probe->RefreshDefaultState();
    // The first state named Default wins and goes to the end: {d0, X, d2} becomes {X, d2, d0}. The
    // second one of that name is kept in the list, but stays off.
    EXPECT_EQ(probe->States, (fp_StateList{x, d2, d0}));
    EXPECT_EQ(probe->DefaultState(), d0.get());
    EXPECT_TRUE(d0->Enabled());
    EXPECT_FALSE(d2->Enabled());
}

TEST_F(ComponentTest, AppliedPresetsBecomeTheNewDefaults) {
    engine::Resources::RegisterText("Presets/Quick", "ComponentType BaseProbeComponent\nSpeed 9\n");
    auto* probe = GameObject::Create("Probe")->AddComponent<BaseProbeComponent>();
    engine::Runtime::step();
    auto preset = probe->ApplyPreset("Presets/Quick");
    ASSERT_TRUE(preset && preset->TargetClass());
    EXPECT_EQ(probe->Speed, 9.0f);
    // A reset writes the default preset back into the fields. Had that preset kept the value from
    // waking, Speed would return to 5 here.
    probe->ResetState();  // the default preset now holds 9
    EXPECT_EQ(probe->Speed, 9.0f);
    // A preset handed over as a text asset becomes the default in the same way as one loaded by
    // its path.
    probe->ApplyPreset(engine::TextAsset::Create("ComponentType BaseProbeComponent\nSpeed 3\n", "slow"));
    probe->ResetState();
    EXPECT_EQ(probe->Speed, 3.0f);
}

TEST_F(ComponentTest, RegistersWithTheHubWhileEnabled) {
    auto* root = GameObject::Create("Player");
    auto* hub = root->AddComponent<BaseProbeHub>();
    auto* child = GameObject::Create("Arm");
    child->transform()->SetParent(root->transform(), false);
    // The hub is on the parent, so the search climbs from Arm to Player. The probe is registered
    // as soon as it is added; no frame has to run before the first ping arrives.
    auto* probe = child->AddComponent<BaseProbeComponent>();
    EXPECT_EQ(probe->EventHandler(), hub);
    hub->Ping->Send();
    EXPECT_EQ(probe->pings, 1);
    probe->setEnabled(false);
    hub->Ping->Send();
    EXPECT_EQ(probe->pings, 1);
    // Disabling took the binding away and enabling puts back exactly one, so the next ping raises
    // the count from 1 to 2 and not to 3.
    probe->setEnabled(true);
    hub->Ping->Send();
    EXPECT_EQ(probe->pings, 2);

    auto* loner = GameObject::Create("Loner")->AddComponent<BaseProbeComponent>();
    EXPECT_EQ(loner->EventHandler(), nullptr);
    loner->setEnabled(false);  // no hub: nothing happens
    auto* lateHub = loner->gameObject()->AddComponent<BaseProbeHub>();
    EXPECT_EQ(loner->EventHandler(), lateHub);  // an empty cache searches again
}

TEST_F(ComponentTest, InitRunsOnceOnTheFirstUpdate) {
    auto* probe = GameObject::Create("Probe")->AddComponent<BaseProbeComponent>();
    // Adding the component wakes it but does not run Init; that waits for the first frame.
    EXPECT_FALSE(probe->InitDone);
    engine::Runtime::step(3);
    EXPECT_EQ(probe->inits, 1);
    EXPECT_TRUE(probe->InitDone);
    // InitDone is no preset field: a state rebuild never runs Init again.
    probe->ResetState();
    engine::Runtime::step();
    EXPECT_EQ(probe->inits, 1);
}

TEST_F(ComponentTest, RecursiveSetStateFollowsActiveEnabledChildren) {
    // One row: how the child is set up, whether the call includes disabled components, and which
    // of the two lower probes should end up with Crouch on. The root is expected to have it in
    // every row.
    struct Case {
        bool childEnabled;
        bool childActive;
        bool includeDisabled;
        bool reachesChild;
        bool reachesGrandchild;
    };
    // The walk goes from a component to its cached children, so a child that is skipped also cuts
    // off the grandchild, as in row two. Row three passes through the disabled child, which did
    // wake and so knows its children. In row five the inactive child gets the state itself, but
    // its list is empty and the walk ends there.
    const std::vector<Case> cases = {
        {true, true, false, true, true},    {false, true, false, false, false}, {false, true, true, true, true},
        {true, false, false, false, false}, {true, false, true, true, false},  // never woke: no children
    };
    for (const Case& c : cases) {
        engine::Runtime::reset();
        LogCapture log;  // a disabled component warns that its default state stays on
        auto* root = Dormant("Root");
        auto* child = Dormant("Child", root->transform());
        auto* grandchild = Dormant("Grandchild", child->transform());
        // State makes a new object for each probe, so Crouch switched on in one cannot show up in
        // another through a shared state. The lists are filled before anything wakes.
        for (auto* p : {root, child, grandchild}) p->States = {State("Crouch")};
        grandchild->gameObject()->SetActive(true);
        child->setEnabled(c.childEnabled);
        child->gameObject()->SetActive(c.childActive);
        // The root goes active last: an object under an inactive ancestor is not active either, so
        // the whole tree wakes here, with the child's settings already made.
        root->gameObject()->SetActive(true);
        engine::Runtime::step();

        root->SetState("Crouch", true, true, c.includeDisabled);
        // Labels a failure with the row's three inputs as digits, for example 101 for an enabled
        // but inactive child with includeDisabled on.
        const std::string where =
            std::to_string(c.childEnabled) + std::to_string(c.childActive) + std::to_string(c.includeDisabled);
        EXPECT_TRUE(root->StateEnabled("Crouch")) << where;
        EXPECT_EQ(child->StateEnabled("Crouch"), c.reachesChild) << where;
        EXPECT_EQ(grandchild->StateEnabled("Crouch"), c.reachesGrandchild) << where;
    }
}

TEST_F(ComponentTest, HierarchyCaches) {
    auto* root = Dormant("Root");
    auto* second = root->gameObject()->AddComponent<BaseProbeComponent>();
    auto* child = Dormant("Child", root->transform());
    auto* grandchild = Dormant("Grandchild", child->transform());
    auto* renderer = child->gameObject()->AddComponent<engine::MeshRenderer>();
    child->gameObject()->SetActive(true);
    grandchild->gameObject()->SetActive(false);
    // Activated once the renderer and the children are in place, as the caches checked below are
    // filled on waking.
    root->gameObject()->SetActive(true);
    // Only direct children are listed, so the grandchild is absent, and Siblings leaves out the
    // component that holds the list.
    EXPECT_EQ(root->Children, (std::vector<engine::Ref<fp_Component>>{child}));
    EXPECT_EQ(root->Siblings, (std::vector<engine::Ref<fp_Component>>{second}));
    EXPECT_EQ(child->Family.size(), 3u);  // the inactive grandchild included
    EXPECT_EQ(root->Renderers.size(), 1u);
    EXPECT_TRUE(root->Rendering());
    EXPECT_FALSE(grandchild->Rendering());  // no renderers reads false
    EXPECT_EQ(child->Parent(), root->transform());
    EXPECT_EQ(root->Parent(), nullptr);
    EXPECT_EQ(grandchild->Root(), root->transform());
    EXPECT_EQ(root->Audio(), nullptr);

    // A renderer on the component's own object does not count as still below it.
    engine::Object::DestroyImmediate(renderer);
    auto* own = root->gameObject()->AddComponent<engine::MeshRenderer>();
    // The cached renderer has been destroyed, so the recheck searches again and picks up the new
    // one.
    root->RecheckRenderers();
    EXPECT_EQ(root->Renderers, (std::vector<engine::Ref<engine::Renderer>>{own}));
    root->RecheckRenderers();  // its own object again: rebuilt, same answer
    EXPECT_EQ(root->Renderers.size(), 1u);
}

// Puts a probe with a renderer into the middle of a one-second one-shot sound, so that a test can
// switch the object off while the sound can still be heard.
class SoundTest : public ComponentTest {
protected:
    BaseProbeComponent* probe = nullptr;
    engine::MeshRenderer* renderer = nullptr;
    void Play() {
        auto* obj = GameObject::Create("Noisy");
        probe = obj->AddComponent<BaseProbeComponent>();
        renderer = obj->AddComponent<engine::MeshRenderer>();
        auto* source = obj->AddComponent<engine::AudioSource>();
        // The probe woke when it was added, before the renderer and the source existed, so both
        // caches have to be filled again by hand.
        probe->CacheRenderers();
        probe->CacheAudioSources();
        engine::Runtime::step();
        source->PlayOneShot(engine::AudioClip::Create("bang", 1.0f));
        engine::Runtime::step();
        ASSERT_TRUE(source->isPlaying());
    }
};

TEST_F(SoundTest, DeactivationWaitsForAPlayingSound) {
    Play();
    probe->SetActive(false);
    // The object disappears from view at once but stays active, because deactivating it now would
    // cut the sound short.
    EXPECT_FALSE(renderer->enabled());
    EXPECT_TRUE(probe->gameObject()->activeSelf());
    // After 0.8 seconds the one-second clip is still playing. The 0.4 seconds that follow bring
    // the total to 1.2, past the end of the clip, and by then the repeated check has switched the
    // object off.
    engine::Runtime::runFor(0.8f);
    EXPECT_TRUE(probe->gameObject()->activeSelf());
    engine::Runtime::runFor(0.4f);
    EXPECT_FALSE(probe->gameObject()->activeSelf());
}

TEST_F(SoundTest, ActivatingInBetweenCancelsTheCheck) {
    Play();
    probe->SetActive(false);
    engine::Runtime::runFor(0.3f);
    probe->SetActive(true);
    EXPECT_FALSE(probe->SilenceCheckTimer.Active());
    // Two seconds run well past the end of the clip, so a check that was still pending would have
    // switched the object off by now.
    engine::Runtime::runFor(2.0f);
    EXPECT_TRUE(probe->gameObject()->activeSelf());
}

TEST_F(SoundTest, LoopingOrSilentSourcesDeactivateAtOnce) {
    auto* obj = GameObject::Create("Quiet");
    auto* quiet = obj->AddComponent<BaseProbeComponent>();
    auto* source = obj->AddComponent<engine::AudioSource>();
    source->setLoop(true);
    source->setClip(engine::AudioClip::Create("hum", 1.0f));
    source->Play();
    quiet->CacheAudioSources();
    engine::Runtime::step();
    // A looping sound has no end to wait for, so the object goes inactive within this call even
    // though the source is playing.
    quiet->SetActive(false);
    EXPECT_FALSE(obj->activeSelf());
}

TEST_F(ComponentTest, CopiesGetTheirOwnStates) {
    auto* original = Dormant("Original");
    original->States = {State("A")};
    original->gameObject()->SetActive(true);
    auto* copy = engine::Object::Instantiate(original);
    ASSERT_EQ(copy->States.size(), original->States.size());
    // The list holds shared pointers. If the copy pointed to the same states, switching A on in
    // the copy would switch it on in the original too.
    EXPECT_NE(copy->States[0], original->States[0]);
    copy->SetState("A");
    EXPECT_TRUE(copy->StateEnabled("A"));
    EXPECT_FALSE(original->StateEnabled("A"));
}

}  // namespace
}  // namespace fp
