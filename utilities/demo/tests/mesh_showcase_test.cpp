// The mesh flipbook, the showcase controller and the 3D-text frame-rate counter.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/input/InputInjection.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Shader.h"
#include "engine/render/TextMesh.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Prefab.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "utilities/UtilityNames.h"
#include "utilities/demo/MeshShowcase.h"

namespace utilities::testing {
namespace {

using engine::GameObject;
using engine::Ref;
using engine::Vector3;

// Provides a camera at z = -10 and builds flipbooks at the origin, inside its view. Frames are
// meshes named after their index, so a test can tell which one is showing from the mesh in the
// filter. The showcase tests extend this fixture and reuse its camera for their clicks.
class MeshShowcaseTest : public engine::testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // This value is static and outlives a test, so it is reset here to keep flipbooks of an
        // earlier test from influencing the next.
        MeshFlipbook::sharedStagger = 0.0f;
        GameObject* cam = GameObject::Create("Main Camera");
        cam->setTag("MainCamera");
        cam->AddComponent<engine::Camera>();
        cam->transform()->setPosition(Vector3(0, 0, -10));
    }

    // A flipbook in view of the camera over `frames` child meshes named "0", "1", ...
    MeshFlipbook* Flipbook(int frames, float rate) {
        GameObject* source = GameObject::Create("Frames");
        for (int i = 0; i < frames; ++i) {
            GameObject* child = GameObject::Create("Frame");
            child->transform()->SetParent(source->transform(), false);
            // The index as a name is what ShownMesh returns, and the forward test turns it back
            // into a number.
            engine::Mesh* mesh = engine::Mesh::Create(std::to_string(i));
            mesh->SetVertices({Vector3(-1, -1, 0), Vector3(1, -1, 0), Vector3(0, 1, 0)});
            mesh->setTriangles({0, 1, 2});
            child->AddComponent<engine::MeshFilter>()->setSharedMesh(mesh);
        }
        GameObject* go = GameObject::Create("Flipbook");
        // Both members refer to the flipbook built last. A test that builds two sees the second
        // through ShownMesh.
        filter = go->AddComponent<engine::MeshFilter>();
        renderer = go->AddComponent<engine::MeshRenderer>();
        renderer->setSharedMaterial(engine::Material::Create(engine::Shader::Find("Unlit/Color")));
        auto* book = go->AddComponent<MeshFlipbook>();
        book->frameSource = Ref<engine::Transform>(source->transform());
        book->frameRate = rate;
        // Without a random start frame or a delay, a flipbook begins at a known frame and moment.
        // These are set before the first step, so they are in place when the component starts.
        book->randomStartFrame = false;
        book->delayedStart = false;
        return book;
    }
    // A filter without a mesh gives an empty name, so tests can check that nothing is shown.
    std::string ShownMesh() const { return filter->sharedMesh() ? filter->sharedMesh()->name() : ""; }

    engine::MeshFilter* filter = nullptr;
    engine::MeshRenderer* renderer = nullptr;
};

TEST_F(MeshShowcaseTest, ForwardFlipbookShowsEachFrameForItsTimeAndWraps) {
    // At 60 steps a second and 10 frames a second, each mesh should stay for 6 steps.
    engine::Runtime::setFrameDelta(1.0f / 60.0f);
    MeshFlipbook* book = Flipbook(10, 10.0f);
    engine::Runtime::step(2);  // seen by the camera once
    std::vector<std::pair<std::string, int>> runs;
    for (int i = 0; i < 150; ++i) {
        engine::Runtime::step();
        // Groups consecutive steps that show the same mesh into runs of name and length. The 150
        // steps cover 2.5 seconds, about 25 runs, so the flipbook wraps more than once.
        if (runs.empty() || runs.back().first != ShownMesh())
            runs.emplace_back(ShownMesh(), 1);
        else
            ++runs.back().second;
    }
    ASSERT_GE(runs.size(), 13u);
    // Counts on from whichever mesh came first, modulo 10: starting at "0", run 12 has to be "2".
    for (std::size_t i = 0; i < runs.size(); ++i)
        EXPECT_EQ(runs[i].first, std::to_string((std::stoi(runs[0].first) + static_cast<int>(i)) % 10));
    for (std::size_t i = 1; i + 1 < runs.size(); ++i) {  // the first and last runs are cut off
        // One step either side of 6 is allowed, because adding up float times can move a change to
        // the neighbouring step.
        EXPECT_GE(runs[i].second, 5) << i;
        EXPECT_LE(runs[i].second, 7) << i;
    }
    EXPECT_TRUE(book->enabled());
    EXPECT_GE(book->frame, 0.0f);
    EXPECT_LT(book->frame, 10.0f);
}

TEST_F(MeshShowcaseTest, AFlipbookThatDoesNotLoopStopsHiddenAfterItsFirstWrap) {
    MeshFlipbook* book = Flipbook(10, 10.0f);
    book->loop = false;
    // 0.9 seconds at 10 frames a second stay short of the wrap at 1.0, and the 0.3 seconds further
    // down go past it.
    engine::Runtime::runFor(0.9f);
    EXPECT_TRUE(book->enabled());
    EXPECT_TRUE(renderer->enabled());
    engine::Runtime::runFor(0.3f);
    EXPECT_FALSE(book->enabled());
    EXPECT_FALSE(renderer->enabled());
    // The mesh has gone back to the first frame, although the disabled renderer no longer shows
    // it.
    EXPECT_EQ(ShownMesh(), "0");
}

TEST_F(MeshShowcaseTest, PingPongRunsDownFromItsStartThenTurnsAtBothEnds) {
    MeshFlipbook* book = Flipbook(10, 10.0f);
    book->pingPong = true;
    engine::Runtime::step();  // started, not yet seen, so not yet moved
    // Set after the starting step, so that the start cannot overwrite it. The middle of frame 4
    // keeps the first shown frame clear of a rounding edge.
    book->frame = 4.5f;
    std::vector<int> shown;
    for (int i = 0; i < 240; ++i) {
        engine::Runtime::step();
        const int f = book->ShownFrame();
        // Records changes only, so the sequence does not depend on how many steps a frame lasts.
        if (shown.empty() || shown.back() != f) shown.push_back(f);
    }
    // It runs downwards first, and the end frames 0 and 9 appear once per turn, not twice. Only
    // this opening part is compared, since the number of later entries depends on the timing.
    const std::vector<int> expected = {4, 3, 2, 1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 1, 2};
    ASSERT_GE(shown.size(), expected.size());
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + static_cast<long>(expected.size())), expected);
}

TEST_F(MeshShowcaseTest, AnOffScreenFlipbookDoesNotAdvance) {
    MeshFlipbook* book = Flipbook(10, 10.0f);
    // Behind the camera the flipbook is not seen. Its frame has to stay at exactly 0 for the whole
    // second, as time spent out of view is not made up later.
    book->transform()->setPosition(Vector3(0, 0, -20));  // behind the camera
    engine::Runtime::runFor(1.0f);
    EXPECT_FLOAT_EQ(book->frame, 0.0f);
    book->transform()->setPosition(Vector3(0, 0, 0));
    engine::Runtime::runFor(0.5f);
    // Half a second at 10 frames a second is worth about 5 frames; asking for more than 3 leaves
    // room for the steps before the camera sees it again.
    EXPECT_GT(book->frame, 3.0f);
}

TEST_F(MeshShowcaseTest, StartFramesStayInsideTheFramesAndNoFramesShowNothing) {
    MeshFlipbook* book = Flipbook(4, 10.0f);
    book->randomStartFrame = true;
    engine::Runtime::step();
    // Values at the edges: 4.0 is one past the last index, 3.999 has to round down to 3, and
    // negative zero must not give a negative index.
    for (float f : {4.0f, 3.999f, -0.0f}) {
        book->frame = f;
        EXPECT_GE(book->ShownFrame(), 0);
        EXPECT_LE(book->ShownFrame(), 3);
    }
    // Building this one redirects the fixture's filter, so ShownMesh below reads the empty
    // flipbook.
    MeshFlipbook* empty = Flipbook(0, 10.0f);
    engine::Runtime::runFor(0.5f);
    EXPECT_EQ(empty->ShownFrame(), -1);
    EXPECT_EQ(ShownMesh(), "");
}

// Adds a showcase with three prefabs and with button and label children under the names the
// controller looks for. The controller's button and label references are not assigned here; it
// finds the children when it starts in the step at the end of SetUp, so they have to exist by
// then.
class ShowcaseTest : public MeshShowcaseTest {
protected:
    void SetUp() override {
        MeshShowcaseTest::SetUp();
        GameObject* root = GameObject::Create("Showcase");
        controller = root->AddComponent<ShowcaseController>();
        for (const char* name : {"Crystal_Tree", "Rock", "Flame_Bush"}) {
            controller->prefabs.emplace_back(engine::Prefab::Create(name, [](GameObject&) {}));
        }
        auto child = [root](std::string_view name, Vector3 at) {
            GameObject* go = GameObject::Create(std::string(name));
            go->transform()->SetParent(root->transform(), false);
            go->transform()->setPosition(at);
            // Clicks reach the buttons through their colliders.
            go->AddComponent<engine::BoxCollider>();
            return go;
        };
        child(names::kShowcaseNext, Vector3(3, 0, 0));
        child(names::kShowcasePrevious, Vector3(-3, 0, 0));
        child(names::kShowcaseSkybox, Vector3(0, 3, 0));
        child(names::kShowcaseToggle, Vector3(0, -3, 0));
        child(names::kShowcaseLabel, Vector3(0, 5, 5))->AddComponent<engine::TextMesh>();
        engine::Runtime::step();
    }
    std::string ShownName() const { return controller->shown ? controller->shown->name() : ""; }
    void ClickOn(GameObject* go) {
        // Aims the mouse at the object as the main camera sees it, then presses and releases in
        // separate frames so both changes are noticed.
        engine::InputInjection::SetMousePosition(engine::Camera::main()->WorldToScreenPoint(go->transform()->position()));
        engine::InputInjection::PressMouseButton(0);
        engine::Runtime::step();
        engine::InputInjection::ReleaseMouseButton(0);
        engine::Runtime::step();
    }
    ShowcaseController* controller = nullptr;
};

TEST_F(ShowcaseTest, NextAndPreviousWrapAndTheLabelNamesTheShownObject) {
    EXPECT_EQ(ShownName(), "Crystal_Tree(Clone)");
    // The label drops the "(Clone)" suffix and turns underscores into spaces:
    // "Crystal_Tree(Clone)" becomes "Crystal Tree".
    EXPECT_EQ(controller->nameLabel->text(), "Crystal Tree");
    // Going back from index 0 wraps to the last of the three prefabs, index 2. The three Next
    // calls further down make a full circle.
    controller->Previous();
    EXPECT_EQ(controller->index, 2);
    EXPECT_EQ(controller->nameLabel->text(), "Flame Bush");
    controller->Next();
    EXPECT_EQ(controller->index, 0);
    controller->Next();
    controller->Next();
    controller->Next();
    EXPECT_EQ(controller->index, 0);
    // The step comes before the count, so replaced instances whose destruction waits for the end
    // of a frame are gone.
    engine::Runtime::step();
    // One instance at a time.
    int instances = 0;
    for (GameObject* go : engine::Object::FindObjectsOfType<GameObject>())
        if (go->name().find("(Clone)") != std::string::npos) ++instances;
    EXPECT_EQ(instances, 1);
}

TEST_F(ShowcaseTest, ButtonsAndKeysDriveTheShowcase) {
    engine::Material* skyA = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
    engine::Material* skyB = engine::Material::Create(engine::Shader::Find("Unlit/Color"));
    controller->skyboxes = {Ref<engine::Material>(skyA), Ref<engine::Material>(skyB)};
    auto* first = GameObject::Create("A")->AddComponent<engine::Camera>();
    auto* second = GameObject::Create("B")->AddComponent<engine::Camera>();
    // Exactly one of the two is enabled to begin with, and the toggle button then hands that role
    // to the next in the list.
    second->setEnabled(false);
    controller->toggledBehaviours = {Ref<engine::Behaviour>(first), Ref<engine::Behaviour>(second)};

    ClickOn(controller->nextButton.get());
    EXPECT_EQ(controller->index, 1);
    ClickOn(controller->previousButton.get());
    EXPECT_EQ(controller->index, 0);
    ClickOn(controller->skyboxButton.get());
    // The first click already shows the second sky, since the index moves on before the sky is
    // applied. The next click wraps to the first.
    EXPECT_EQ(engine::RenderSettings::skybox(), skyB);
    ClickOn(controller->skyboxButton.get());
    EXPECT_EQ(engine::RenderSettings::skybox(), skyA);
    ClickOn(controller->toggleButton.get());
    EXPECT_EQ(controller->toggleIndex, 1);
    EXPECT_FALSE(first->enabled());
    EXPECT_TRUE(second->enabled());

    engine::InputInjection::TapKey(names::kShowcasePreviousKey);
    engine::Runtime::step();
    EXPECT_EQ(controller->index, 2);
    engine::InputInjection::TapKey(names::kShowcaseNextKey);
    engine::Runtime::step();
    EXPECT_EQ(controller->index, 0);
    // The same key hides the buttons and the label, and then brings them back.
    engine::InputInjection::TapKey(names::kShowcaseHideKey);
    engine::Runtime::step();
    for (GameObject* go : {controller->nextButton.get(), controller->previousButton.get(),
                           controller->skyboxButton.get(), controller->toggleButton.get(),
                           controller->nameLabel->gameObject()})
        EXPECT_FALSE(go->activeSelf()) << go->name();
    engine::InputInjection::TapKey(names::kShowcaseHideKey);
    engine::Runtime::step();
    EXPECT_TRUE(controller->nameLabel->gameObject()->activeSelf());
}

TEST_F(MeshShowcaseTest, FpsCounterShowsTheMeanRateEveryHalfSecondAndSkipsPausedFrames) {
    struct Case {
        float timeScale;
        float delta;
        const char* shown;
    };
    // In the second case game time runs at half speed, yet the rate stays at 60.0: frames are
    // measured in real time while the update period is counted in game time. A frame of 0.02 s
    // gives 50.0.
    for (const Case c : {Case{1.0f, 1.0f / 60.0f, "60.0"}, Case{0.5f, 1.0f / 60.0f, "60.0"},
                         Case{1.0f, 0.02f, "50.0"}}) {
        SCOPED_TRACE(c.shown);
        engine::Time::setTimeScale(c.timeScale);
        engine::Runtime::setFrameDelta(c.delta);
        GameObject* go = GameObject::Create("Counter");
        auto* text = go->AddComponent<engine::TextMesh>();
        go->AddComponent<TextMeshFpsCounter>();
        std::vector<float> changedAt;
        std::string last = text->text();
        for (int i = 0; i < static_cast<int>(1.6f / c.delta); ++i) {
            // An extra frame of no length. If it were counted, a half second of 30 frames would
            // show 31 / 0.5 = 62.0 and not 60.0.
            if (i == 10) engine::Runtime::stepFrame(0.0f);  // a paused frame
            engine::Runtime::step();
            if (text->text() != last) {
                last = text->text();
                changedAt.push_back(engine::Time::unscaledTime());
            }
            // Every period, the one holding the paused frame too.
            if (i >= static_cast<int>(0.5f / (c.delta * c.timeScale)) + 2) {  // the half second is game time
                EXPECT_EQ(text->text(), std::string(names::kFpsPrefix) + c.shown) << i;
            }
        }
        ASSERT_FALSE(changedAt.empty());
        // Times are recorded unscaled, so the gap is multiplied by the time scale to compare it
        // with the half second of game time.
        for (std::size_t i = 1; i < changedAt.size(); ++i)
            EXPECT_GE((changedAt[i] - changedAt[i - 1]) * c.timeScale, 0.5f - 1e-3f);
        // Clears the runtime between cases, since each one sets its own time scale and frame
        // length and builds its own counter.
        engine::Runtime::reset();
    }
}

}  // namespace
}  // namespace utilities::testing
