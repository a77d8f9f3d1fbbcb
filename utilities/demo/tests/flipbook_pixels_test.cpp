// What the flipbook puts on screen, offscreen on Mesa's software rasteriser at 128 x 96: its frames
// are a quad on the left and a quad on the right of the view, and the drawn side follows the
// frame. Skipped, with the reason, where no OpenGL context can be had.

#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "engine/testing/EngineTest.h"
#include "utilities/demo/MeshShowcase.h"

namespace utilities::testing {
namespace {

using namespace engine;

// Renders a two-frame flipbook into a small offscreen image and counts the lit pixels on either
// side of the middle. The frames are meshes on the children of a source object; the flipbook puts
// the current one on its own mesh filter, and the renderer beside it draws that in red on black.
// The mesh name and the picture are both checked, so a change of mesh that never reaches the
// screen would fail.
class FlipbookPixelsTest : public engine::testing::EngineTest {
protected:
    static constexpr int kWidth = 128, kHeight = 96;
    void SetUp() override {
        EngineTest::SetUp();
        // Skipping leaves SetUp here and the test body does not run, but TearDown still does, so
        // it has to cope with rendering that was never turned on.
        if (!gl::Rendering::EnableOffscreen()) GTEST_SKIP() << "no offscreen OpenGL: " << gl::Rendering::whyOff();
        Screen::SetResolution(kWidth, kHeight, false);
        Runtime::setFrameDelta(1.0f / 60.0f);
    }
    void TearDown() override {
        gl::Rendering::Disable();
        EngineTest::TearDown();
    }
    // Lit pixels in the left and the right half of the frame.
    static std::pair<int, int> LeftAndRight() {
        std::vector<Color> pixels;
        // Without a backend the list stays empty and both counts are 0, which fails the checks for
        // lit pixels.
        if (RenderBackend* b = RenderBackend::current()) b->ReadPixels(nullptr, 0, 0, kWidth, kHeight, pixels);
        int left = 0, right = 0;
        for (std::size_t i = 0; i < pixels.size(); ++i) {
            // The scene is red on black, so the red channel alone tells drawn from background. The
            // column is the index modulo 128: pixel 200 lies in column 72, in the right half.
            if (pixels[i].r < 0.5f) continue;
            (static_cast<int>(i % kWidth) < kWidth / 2 ? left : right) += 1;
        }
        return {left, right};
    }
};

TEST_F(FlipbookPixelsTest, TheDrawnMeshFollowsTheFrame) {
    GameObject* camObject = GameObject::Create("Main Camera");
    camObject->setTag("MainCamera");
    auto* camera = camObject->AddComponent<Camera>();
    camera->setClearFlags(CameraClearFlags::SolidColor);
    camera->setBackgroundColor(Color::black);
    camObject->transform()->setPosition(Vector3(0, 0, -6));

    GameObject* quad = GameObject::CreatePrimitive(PrimitiveType::Quad);  // faces the camera
    const Mesh* shape = quad->GetComponent<MeshFilter>()->sharedMesh();
    GameObject* source = GameObject::Create("Frames");
    for (float shift : {-1.5f, 1.5f}) {
        std::vector<Vector3> vertices = shape->vertices();
        // A quad one unit wide becomes two wide and moves 1.5 aside, covering -2.5 to -0.5 or 0.5
        // to 2.5, so neither frame reaches over the middle.
        for (Vector3& v : vertices) v = Vector3(v.x * 2.0f + shift, v.y * 2.0f, 0.0f);
        Mesh* mesh = Mesh::Create(shift < 0 ? "left" : "right");
        mesh->SetVertices(vertices);
        mesh->setTriangles(shape->triangles());
        mesh->RecalculateBounds();
        GameObject* frame = GameObject::Create("Frame");
        frame->transform()->SetParent(source->transform(), false);
        // The frames get a filter but no renderer, so the source objects themselves stay out of
        // the picture.
        frame->AddComponent<MeshFilter>()->setSharedMesh(mesh);
    }
    // The quad has a renderer of its own and would light both halves, so it goes before the first
    // frame, once its shape has been copied.
    Object::DestroyImmediate(quad);

    GameObject* go = GameObject::Create("Flipbook");
    auto* filter = go->AddComponent<MeshFilter>();
    auto* renderer = go->AddComponent<MeshRenderer>();
    Material* red = Material::Create(Shader::Find("Unlit/Color"));
    red->setColor(Color::red);
    renderer->setSharedMaterial(red);
    auto* book = go->AddComponent<MeshFlipbook>();
    book->frameSource = Ref<Transform>(source->transform());
    book->frameRate = 2.0f;  // half a second a frame
    // Both this and the delay below are off so that the book starts on the left frame at a known
    // time.
    book->randomStartFrame = false;
    book->delayedStart = false;
    // Three frames of 1/60 s are 0.05 s, well within the first half second.
    Runtime::step(3);
    ASSERT_EQ(filter->sharedMesh()->name(), "left");
    auto [left, right] = LeftAndRight();
    EXPECT_GT(left, 500);
    EXPECT_EQ(right, 0);

    // Now at about 0.55 s, inside the second frame, which lasts from 0.5 s to 1 s.
    Runtime::runFor(0.5f);
    ASSERT_EQ(filter->sharedMesh()->name(), "right");
    std::tie(left, right) = LeftAndRight();
    EXPECT_EQ(left, 0);
    EXPECT_GT(right, 500);
}

}  // namespace
}  // namespace utilities::testing
