// What the scene scripts show, as pixels of an offscreen render on the software rasteriser:
// the texture camera's render texture, the two-texture effect on the screen, and the text
// mesh's face and outline colours. Skipped, with the reason, where no OpenGL context can be had.

#include <cmath>
#include <vector>

#include "engine/device/Screen.h"
#include "engine/gui/Font.h"
#include "engine/math/Rect.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/Rendering.h"
#include "engine/core/Transform.h"
#include "shell/scene/LayeredTextMesh.h"
#include "shell/scene/TextureCamera.h"
#include "shell/tests/ShellFixture.h"

namespace game {
namespace {

using namespace engine;

// Renders small scenes offscreen at 128 × 96 and judges them by counting or sampling colours.
// MainCamera looks at the origin against plain black, Solid makes flat textures, and after a few
// frames Pixels reads back either a render texture or, for null, the screen. Near and Count then
// compare with a tolerance, so the scenes use pure, unlit colours that are far apart. Pixels come
// row by row, which makes (x, y) the index y * kWidth + x.
constexpr int kWidth = 128, kHeight = 96;

class ScenePixelsTest : public testing::OffscreenTest<testing::ShellTest, kWidth, kHeight> {
protected:
    static Camera* MainCamera() {
        GameObject* go = GameObject::Create("Main Camera");
        go->setTag("MainCamera");
        go->transform()->setPosition(Vector3(0, 0, -3));
        auto* camera = go->AddComponent<Camera>();
        camera->setClearFlags(CameraClearFlags::SolidColor);
        // Black is none of the colours the tests count, so uncovered background never adds to a
        // count.
        camera->setBackgroundColor(Color::black);
        return camera;
    }
    // ReadPixels takes from the active render target, which is shared state: the target is made
    // active for the read, and null is put back so that later drawing and reads go to the screen
    // again. The size passed in has to fit the target.
    static std::vector<Color> Pixels(RenderTexture* target, int w, int h) {
        RenderTexture::setActive(target);
        Texture2D* t = Texture2D::Create(w, h, TextureFormat::RGBA32, false);
        t->ReadPixels(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
        RenderTexture::setActive(nullptr);
        return t->GetPixels();
    }
    // Alpha is ignored. In 8-bit steps a channel may be off by 12 (12 / 255 = 0.047) but not by 13
    // (0.051).
    static bool Near(Color a, Color b) {
        return std::abs(a.r - b.r) < 0.05f && std::abs(a.g - b.g) < 0.05f && std::abs(a.b - b.b) < 0.05f;
    }
    static int Count(const std::vector<Color>& pixels, Color colour) {
        int n = 0;
        for (const Color& p : pixels) n += Near(p, colour) ? 1 : 0;
        return n;
    }
    static Texture2D* Solid(Color colour) {
        Texture2D* t = Texture2D::Create(4, 4, TextureFormat::RGBA32, false);
        // Sixteen colours for 4 × 4 texels; Apply then uploads them, without which the GPU would
        // not see the change.
        t->SetPixels(std::vector<Color>(16, colour));
        t->Apply();
        return t;
    }
};

TEST_F(ScenePixelsTest, TheTextureCamerasTextureShowsTheCubeTheMainCameraSees) {
    MainCamera();
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    Material* red = Material::Create(Shader::Find("Unlit/Color"));
    red->setColor(Color::red);
    cube->GetComponent<MeshRenderer>()->setSharedMaterial(red);
    auto* publisher = GameObject::Create("Publisher")->AddComponent<GlobalTextureCamera>();
    Runtime::step(3);
    RenderTexture* texture = publisher->renderTexture();
    ASSERT_NE(texture, nullptr);
    const std::vector<Color> pixels = Pixels(texture, kWidth, kHeight);
    // The middle pixel, index 48 * 128 + 64 = 6208, has to fall on the cube.
    EXPECT_TRUE(Near(pixels[static_cast<std::size_t>((kHeight / 2) * kWidth + kWidth / 2)], Color::red));
    EXPECT_TRUE(Near(pixels[0], Color::black)) << "the corner sees past the cube";
    // More than 614 of the 12288 pixels, about a twentieth, so a stray red dot does not pass.
    EXPECT_GT(Count(pixels, Color::red), kWidth * kHeight / 20);
}

TEST_F(ScenePixelsTest, TheTwoTextureEffectShowsTheFirstTextureAtZeroAndTheSecondAtOne) {
    Camera* camera = MainCamera();
    auto* effect = camera->gameObject()->AddComponent<TwoTextureImageEffect>();
    effect->effectShader = TwoTextureImageEffect::EnsureShader();
    effect->firstTexture = Solid(Color::red);
    effect->secondTexture = Solid(Color::blue);
    effect->parameterA = effect->parameterB = 0.0f;  // nothing of the frame, no brightening
    // Both textures are flat, so at either end of the blend the whole screen must be one colour,
    // all 12288 pixels, wherever the effect samples them.
    for (auto [blend, colour] : {std::pair{0.0f, Color::red}, std::pair{1.0f, Color::blue}}) {
        SCOPED_TRACE(blend);
        effect->blend = blend;
        Runtime::step();
        EXPECT_EQ(Count(Pixels(nullptr, kWidth, kHeight), colour), kWidth * kHeight);
    }
}

TEST_F(ScenePixelsTest, TheTextFaceIsDrawnInItsColourInsideItsOutline) {
    MainCamera();
    Font* font = Font::Create("Mono", 16);
    font->setMaterial(Material::Create(Shader::Find("GUI/Text Shader")));
    GameObject* sign = GameObject::Create("Sign");
    // The sign stays inactive while its settings are filled in, so the text mesh first runs with
    // the whole set and not with half of it.
    sign->SetActive(false);
    sign->AddComponent<MeshRenderer>()->setSharedMaterial(font->material());  // as scene data gives it
    auto* text = sign->AddComponent<LayeredTextMesh>();
    LayeredTextSettings& s = text->settings;
    s.text = "AB";
    s.font = font;
    s.characterSize = 1.0f;
    s.anchor = 5;
    s.alignment = 2;
    // Equal face colours make the face one flat green that Count can match.
    s.faceColourA = s.faceColourB = Color::green;
    s.outlineEnabled = true;
    s.outlineColour = Color::red;
    s.outlineWidth = 3.0f;  // 0.3 units, about 8 pixels here
    sign->SetActive(true);
    Runtime::step(2);
    std::vector<Color> pixels = Pixels(nullptr, kWidth, kHeight);
    const int face = Count(pixels, Color::green), outline = Count(pixels, Color::red);
    EXPECT_GT(face, 200);
    EXPECT_GT(outline, 100);
    EXPECT_TRUE(Near(pixels[static_cast<std::size_t>((kHeight / 2) * kWidth + kWidth / 2)], Color::green))
        << "the face lies over the outline";
    // Around the face: the outline colour just past its left and right edges, on the middle row.
    int leftFace = kWidth, rightFace = -1;
    for (int x = 0; x < kWidth; ++x)
        if (Near(pixels[static_cast<std::size_t>((kHeight / 2) * kWidth + x)], Color::green)) {
            leftFace = std::min(leftFace, x);
            rightFace = std::max(rightFace, x);
        }
    ASSERT_LT(leftFace, rightFace);
    // Two pixels out steps past the blended edge and is still well within an outline of about 8
    // pixels.
    EXPECT_TRUE(Near(pixels[static_cast<std::size_t>((kHeight / 2) * kWidth + leftFace - 2)], Color::red));
    EXPECT_TRUE(Near(pixels[static_cast<std::size_t>((kHeight / 2) * kWidth + rightFace + 2)], Color::red));

    // Switched off on a live mesh: one frame has to be enough to remove all red while the face
    // stays.
    text->setOutlineEnabled(false);
    Runtime::step();
    pixels = Pixels(nullptr, kWidth, kHeight);
    EXPECT_EQ(Count(pixels, Color::red), 0);
    EXPECT_GT(Count(pixels, Color::green), 200);
}

}  // namespace
}  // namespace game
