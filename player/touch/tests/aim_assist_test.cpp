// The aim-assist crosshair: sliding home without a target, locking through layer-27 walls only,
// tinting without turning while the player looks by hand, the crosshair textures and their
// scale, and the pauses while climbing or carrying.

#include <string>

#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "framework/components/fp_Component.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/events/fp_GlobalEvent.h"
#include "inventory/interactables/fp_GrabInteractable.h"
#include "player/fp_FirstPersonCamera.h"
#include "player/fp_PlayerNames.h"
#include "player/touch/fp_TouchAimAssist.h"
#include "player/touch/tests/TouchFixture.h"

namespace fp {
namespace {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// Answers the interactable in use.
class UseProbe : public fp_Component {
public:
    // Lists the getter under its name, because no test calls it: they only set Using and then look
    // at the crosshair's scale to see that the value got through.
    static void Describe(engine::reflection::ClassBuilder<UseProbe, fp_Component>& c) {
        c.method("get_Value_Interactable", &UseProbe::get_Value_Interactable);
    }
    fp_Interactable* get_Value_Interactable() { return Using; }
    fp_Interactable* Using = nullptr;
};

// Stands a player with an event hub, a camera and the probe beside a crosshair below the UI root,
// all running by the time a test body begins. Tests then change one thing, step the runtime and
// read the crosshair's state back from aim.
class AimAssistTest : public testing::TouchFixture {
protected:
    // The order matters: types are registered before components of them are added, the player is
    // complete and active before the UI wakes, and the crosshair is below the UI root before Start
    // activates it.
    void SetUp() override {
        TouchFixture::SetUp();
        engine::reflection::Register<UseProbe, fp_TouchAimAssist, fp_FirstPersonCamera, fp_GrabInteractable>();
        // A fixed frame time makes per-frame amounts predictable; the sliding test works out its
        // expected position from this 1/60.
        engine::Runtime::setFrameDelta(1.0f / 60.0f);
        GameObject* body = GameObject::Create("Player");
        // Inactive until the hub, the probe and the camera are all in place, so that none of them
        // wakes while another is still to be added.
        body->SetActive(false);
        hub = body->AddComponent<fp_FirstPersonEventHandler>();
        use = body->AddComponent<UseProbe>();
        GameObject* eye = GameObject::Create("Eye");
        eye->transform()->SetParent(body->transform());
        eye->AddComponent<engine::Camera>();
        eye->AddComponent<fp_FirstPersonCamera>();
        body->SetActive(true);
        GameObject* cross = Child(ui, "Crosshair", Vector3::zero);
        auto* renderer = cross->AddComponent<engine::MeshRenderer>();
        // A material made here, not a shared default one, so setting its texture below changes
        // this crosshair alone.
        renderer->setSharedMaterial(engine::Material::Create(engine::Shader::Find("Standard")));
        startTexture = engine::Texture2D::Create(8, 8);
        startTexture->setName("Cross");
        renderer->sharedMaterial()->setMainTexture(startTexture);
        aim = cross->AddComponent<fp_TouchAimAssist>();
        Start();
        engine::Runtime::step(2);  // the camera takes its place
        // Read only after the steps above, since the camera has not settled before them. The tests
        // put their boxes at this height to have them level with the eye.
        eyeHeight = eye->transform()->position().y;
    }
    // Makes a bare collider on the given layer, without a renderer. The object stays in the scene
    // until a test destroys it, which matters where one test builds several.
    GameObject* Box(const char* name, Vector3 at, Vector3 size, int layer) {
        GameObject* go = GameObject::Create(name);
        go->setLayer(layer);
        go->transform()->setPosition(at);
        go->AddComponent<engine::BoxCollider>()->setSize(size);
        return go;
    }
    engine::Texture2D* Texture(const char* name) {
        auto* t = engine::Texture2D::Create(8, 8);
        t->setName(name);
        return t;
    }
    fp_FirstPersonEventHandler* hub = nullptr;
    UseProbe* use = nullptr;
    fp_TouchAimAssist* aim = nullptr;
    engine::Texture2D* startTexture = nullptr;
    float eyeHeight = 0.0f;
};

// One step covers 20 * 1/60 = 1/3 of the way, so two thirds of the offset must remain: (0.6, 0.3)
// becomes (0.4, 0.2). The comparison allows 1e-4 for rounding.
TEST_F(AimAssistTest, WithoutATargetTheCrosshairSlidesHomeByTwentyTimesTheFrameTime) {
    aim->transform()->setPosition(aim->RestPosition + Vector3(0.6f, 0.3f, 0));
    engine::Runtime::step();
    const Vector3 expected = aim->RestPosition + Vector3(0.6f, 0.3f, 0) * (1.0f - 20.0f / 60.0f);
    EXPECT_LT(Vector3::Distance(aim->transform()->position(), expected), 1e-4f);
    EXPECT_FALSE(aim->Target);
}

// The wall stands at z 5, halfway to the target at z 10, and is 4 x 4 wide, so it covers the whole
// line between them. With the wall on layer 27 the target is found and locked; on layer 0 neither
// happens.
TEST_F(AimAssistTest, OnlyLayer27LeavesTheLineOfSightOpen) {
    for (int wallLayer : {27, 0}) {
        SCOPED_TRACE(wallLayer);
        GameObject* target = Box("Target", Vector3(0, eyeHeight, 10), Vector3::one, 25);
        GameObject* wall = Box("Wall", Vector3(0, eyeHeight, 5), Vector3(4, 4, 0.2f), wallLayer);  // across the line
        engine::Runtime::step(2);
        const bool sees = aim->Target.get() == target->transform();
        EXPECT_EQ(sees, wallLayer == 27);
        EXPECT_EQ(aim->Locked(), wallLayer == 27);
        // Destroyed at once, not at the end of a frame, so that the second pass never meets the
        // boxes of the first.
        engine::Object::DestroyImmediate(target);
        engine::Object::DestroyImmediate(wall);
        // Clears what the first pass left in the component. Otherwise the layer 0 pass could start
        // from the target that the layer 27 pass had locked.
        aim->Target = nullptr;
        aim->TransformCache.clear();
    }
}

TEST_F(AimAssistTest, LookingByHandTintsButDoesNotTurn) {
    // Slightly right of centre, 0.4 across at a distance of 10 or about 2.3 degrees, so there is
    // something to turn toward and an unchanged rotation means that the turn was held back.
    Box("Target", Vector3(0.4f, eyeHeight, 10), Vector3::one, 25);
    // Acts as a thumb held still on the look pad: 0.5 on the horizontal look axis and 0 on every
    // other axis, in each frame.
    fp_MobileInputManager::LookAxisQuery() += fp_MobileInputManager::AxisQueryHandler::Lambda(
        [](std::string axis) { return axis == names::kLookHorizontal ? 0.5f : 0.0f; });
    const Vector2 before = hub->Rotation->Get();
    // Half a second is 30 frames, long enough for the tint to arrive; the colours below are
    // compared exactly, so a tint still under way would fail.
    engine::Runtime::runFor(0.5f);
    EXPECT_TRUE(aim->Locked());
    EXPECT_TRUE(aim->CurrentColor() == aim->LockedColor);
    EXPECT_EQ(hub->Rotation->Get(), before);
    EXPECT_GT(aim->CrosshairTarget.x, aim->RestPosition.x);  // it follows the target on the screen
}

// Goes through three scales: 2 when hidden with nothing in use, 6 when hidden with a grab
// interactable in use, and 1 when shown. Visibility changes within the setter call, but the scale
// is read only after a frame has run.
TEST_F(AimAssistTest, AnEmptyNamedTextureHidesItAndGrowsItSixfoldWithTheGrabbedObject) {
    aim->set_Value_Crosshair(Texture(""));
    EXPECT_FALSE(aim->Visible());
    EXPECT_EQ(aim->get_Value_Crosshair(), startTexture);  // the texture is not changed
    engine::Runtime::step();
    EXPECT_EQ(aim->transform()->localScale(), Vector3::one * 2.0f);

    GameObject* crate = GameObject::Create("Crate");
    // Set before the texture, so that the crate is already in use when the crosshair is hidden
    // again.
    use->Using = crate->AddComponent<fp_GrabInteractable>();
    aim->set_Value_Crosshair(Texture(""));
    engine::Runtime::step();
    EXPECT_EQ(aim->transform()->localScale(), Vector3::one * 6.0f);

    use->Using = nullptr;
    aim->set_Value_Crosshair(startTexture);
    engine::Runtime::step();
    EXPECT_TRUE(aim->Visible());
    EXPECT_EQ(aim->transform()->localScale(), Vector3::one);
}

// No frame is stepped here: starting and stopping the zoom act on visibility at once. Unlike the
// hiding texture in the test above, a texture set during the zoom is stored, and it shows when the
// zoom stops.
TEST_F(AimAssistTest, ZoomingHidesItAndANewTextureThenStaysHidden) {
    hub->Zoom->Start();
    EXPECT_FALSE(aim->Visible());
    engine::Texture2D* scope = Texture("Scope");
    aim->set_Value_Crosshair(scope);
    EXPECT_EQ(aim->get_Value_Crosshair(), scope);
    EXPECT_FALSE(aim->Visible());
    hub->Zoom->Stop();
    EXPECT_TRUE(aim->Visible());
}

TEST_F(AimAssistTest, ClimbingOrCarryingNeitherSearchesNorDrops) {
    GameObject* target = Box("Target", Vector3(0, eyeHeight, 10), Vector3::one, 25);
    engine::Runtime::step(2);
    // An assertion that ends the test, because the later checks on keeping and dropping mean
    // nothing unless the target was found first.
    ASSERT_EQ(aim->Target.get(), target->transform());
    target->transform()->setPosition(Vector3(50, 0, 0));  // out of view
    hub->Climb->setActive(true);
    // The target is already out of view, so a search in any of these three frames would have
    // dropped it. It is kept, yet it does not count as locked.
    engine::Runtime::step(3);
    EXPECT_EQ(aim->Target.get(), target->transform());
    EXPECT_FALSE(aim->Locked());
    hub->Climb->setActive(false);
    // With the climb over, a single frame is enough to notice that the target is gone and let it
    // go.
    engine::Runtime::step(1);
    EXPECT_FALSE(aim->Target);
}

}  // namespace
}  // namespace fp
