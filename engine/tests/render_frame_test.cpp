// Drawn frames: offscreen pixels of cameras, culling, image effects and the GUI layers, on Mesa's
// software rasteriser. Skipped, with the reason, where no OpenGL context can be had.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <tuple>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/MonoBehaviour.h"
#include "engine/core/Transform.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/gui/GUI.h"
#include "engine/gui/GUIDrawList.h"
#include "engine/gui/GUISkin.h"
#include "engine/gui/GUIStyle.h"
#include "engine/log/Debug.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/GL.h"
#include "engine/render/Graphics.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Shader.h"
#include "engine/render/Snapshot.h"
#include "engine/render/Texture2D.h"
#include "engine/render/gl/GLShaderTable.h"
#include "engine/render/gl/GameWindow.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/testing/EngineTest.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIGraphics.h"
#include "engine/widgetkit/UIPanel.h"
#include "engine/widgetkit/UISprite.h"

namespace engine {
namespace {

// Frame size in pixels shared by the fixture and its helpers. The helpers index a screen readback
// by these two numbers, so code that changes the resolution has to do its own readback, as
// WorldCanvasTextShare does.
constexpr int kWidth = 64, kHeight = 48;

// Compares red, green and blue one by one and ignores alpha. The default tolerance of 0.05 is
// about 13 steps of an 8-bit channel (0.05 × 255 = 12.75), which absorbs rounding in the target
// but still tells 0.25 from 0.5.
bool near(Color a, Color b, float tolerance = 0.05f) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Inverts through Graphics.Blit, or by hand with GL's immediate mode over a full-screen quad.
struct InvertEffect : MonoBehaviour {
    Ref<Material> material;
    bool immediate = false;
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        if (!immediate) {
            Graphics::Blit(source, destination, material.get());
            return;
        }
        // The target has to be active before the quad is drawn, because the vertices below name no
        // destination of their own.
        RenderTexture::setActive(destination);
        material->SetTexture("_MainTex", source);
        GL::PushMatrix();
        // The orthographic setup lets the quad be given in 0 to 1 coordinates whatever the
        // target's size. It sits between PushMatrix and PopMatrix so that the matrices used by
        // later drawing are put back.
        GL::LoadOrtho();
        material->SetPass(0);
        GL::Begin(GL::QUADS);
        // Each corner serves as both position and texture coordinate, so the source lands
        // unflipped and fills the whole target. The coordinate is set before the vertex, since a
        // vertex takes whatever coordinate is current when it is issued.
        for (auto [x, y] : {std::pair{0.0f, 0.0f}, {1.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 1.0f}}) {
            GL::TexCoord2(x, y);
            GL::Vertex3(x, y, 0.0f);
        }
        GL::End();
        GL::PopMatrix();
    }
};

struct LabelDrawer : MonoBehaviour {
    // Measured from the top left, as GUI rectangles are. The label test passes the same numbers to
    // DarkInsideOutside, so a change here has to be made there too.
    Rect rect{8, 6, 40, 20};
    void OnGUI() override {
        GUIStyle style;
        // Black glyphs over the test's white background are what the dark-pixel count picks up.
        style.normal.textColor = Color::black;
        GUI::Label(rect, "Hi", style);
    }
};

// A button drawn with GUI.enabled on or off.
struct ButtonDrawer : MonoBehaviour {
    bool enabledControl = true;
    void OnGUI() override {
        GUI::setEnabled(enabledControl);
        GUI::Button(Rect(8, 6, 40, 20), "OK");
        // The flag is static state of GUI, not part of the button, so it is put back on for
        // whatever is drawn next.
        GUI::setEnabled(true);
    }
};

// An empty box, drawn with the skin's box style or with a copy of its label style.
struct BoxDrawer : MonoBehaviour {
    bool labelStyle = false;
    void OnGUI() override {
        const GUIStyle style(labelStyle ? GUI::skin()->label : GUI::skin()->box);
        // The text is empty, so a dark pixel in the result can come only from the style's
        // background.
        GUI::Box(Rect(8, 6, 40, 20), "", style);
    }
};

class RenderFrameTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // A skip returns from SetUp at once, so the resolution is left alone and the test body
        // does not run. GoogleTest still calls TearDown afterwards.
        if (!gl::Rendering::EnableOffscreen()) GTEST_SKIP() << "no offscreen OpenGL: " << gl::Rendering::whyOff();
        Screen::SetResolution(kWidth, kHeight, false);
    }
    void TearDown() override {
        // Undoes SetUp in reverse order. This also runs after a skipped SetUp and after tests that
        // have already turned rendering off, so Disable has to accept being called with nothing
        // enabled.
        gl::Rendering::Disable();
        EngineTest::TearDown();
    }

    // Places the camera three units back on z, looking along +z at the origin, where RedCube puts
    // its cube. The clear colour is explicit so that tests can tell background pixels from drawn
    // ones.
    static Camera* MakeCamera(const std::string& name, Color background) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(Vector3(0, 0, -3));
        auto* camera = go->AddComponent<Camera>();
        camera->setClearFlags(CameraClearFlags::SolidColor);
        camera->setBackgroundColor(background);
        return camera;
    }
    // The shader is unlit, so the cube shows pure red with no light in the scene. The material is
    // newly created for each cube, and a test may recolour it without affecting another cube.
    static GameObject* RedCube() {
        GameObject* cube = GameObject::CreatePrimitive(PrimitiveType::Cube);
        Material* red = Material::Create(Shader::Find("Unlit/Color"));
        red->setColor(Color::red);
        cube->GetComponent<MeshRenderer>()->setSharedMaterial(red);
        return cube;
    }
    // A block of the active target (the screen by default).
    static std::vector<Color> Read(RenderTexture* from = nullptr) {
        // A null target means the screen, whose size is taken from the constants and not asked
        // for, so it must still be kWidth by kHeight.
        const int w = from ? from->width() : kWidth, h = from ? from->height() : kHeight;
        // ReadPixels copies from the active target, so the target is selected first. Afterwards
        // the screen is made active again, whatever was active before the call.
        RenderTexture::setActive(from);
        Texture2D* t = Texture2D::Create(w, h, TextureFormat::RGBA32, false);
        t->ReadPixels(Rect(0, 0, static_cast<float>(w), static_cast<float>(h)), 0, 0);
        RenderTexture::setActive(nullptr);
        return t->GetPixels();
    }
    // Rows are stored bottom row first, so y counts upwards. The width must be that of the image
    // that was read: for a target 32 pixels wide, (16, 12) is index 12 × 32 + 16 = 400, and
    // leaving the default of 64 would pick another pixel.
    static Color At(const std::vector<Color>& pixels, int x, int y, int w = kWidth) {
        return pixels[static_cast<std::size_t>(y * w + x)];
    }
    // Dark pixels inside and outside a rectangle given from the top left.
    static std::pair<int, int> DarkInsideOutside(const std::vector<Color>& pixels, Rect topLeft) {
        int inside = 0, outside = 0;
        for (int y = 0; y < kHeight; ++y)
            for (int x = 0; x < kWidth; ++x) {
                const Color c = At(pixels, x, y);
                // A pixel counts as dark when its channels average 0.5 or less. White (3.0) and
                // the light grey button of the canvas test (2.7) are skipped, while black (0)
                // counts.
                if (c.r + c.g + c.b > 1.5f) continue;
                // Turns the bottom-up row into one counted from the top, to match the rectangle:
                // row 47 becomes 0 and row 0 becomes 47.
                const float top = static_cast<float>(kHeight - 1 - y);
                // The left and top edges belong to the rectangle, the right and bottom ones do
                // not. A 40 × 20 rectangle at (8, 6) therefore covers columns 8 to 47 and rows 6
                // to 25, exactly 800 pixels.
                const bool in = x >= topLeft.x && x < topLeft.x + topLeft.width && top >= topLeft.y &&
                                top < topLeft.y + topLeft.height;
                ++(in ? inside : outside);
            }
        return {inside, outside};
    }
};

// Draws the red cube's mesh each frame without a renderer.
struct MeshDrawer : MonoBehaviour {
    Ref<Material> material;
    void Update() override {
        // The identity matrix puts the mesh at the origin, where RedCube's own object stands, so
        // both ways of drawing should give the same picture. The call is made on every update
        // because it queues a draw for one frame.
        Graphics::DrawMesh(PrimitiveMesh(PrimitiveType::Cube), Matrix4x4::identity, material.get(), 0);
    }
};

TEST_F(RenderFrameTest, AnUnlitCubeCoversTheCentreButNotTheCorners) {
    for (bool queued : {false, true}) {
        // Starts the second round without the first round's camera and cube. The resolution is set
        // again afterwards so that the readback size holds whatever the reset does to it.
        Runtime::reset();
        Screen::SetResolution(kWidth, kHeight, false);
        MakeCamera("Main", Color::black);
        GameObject* cube = RedCube();
        if (queued) {
            auto* drawer = GameObject::Create("Drawer")->AddComponent<MeshDrawer>();
            drawer->material = cube->GetComponent<MeshRenderer>()->sharedMaterial();
            // With the renderer off, red at the centre can come only from the queued mesh.
            cube->GetComponent<MeshRenderer>()->setEnabled(false);
        }
        Runtime::step();
        const std::vector<Color> pixels = Read();
        const char* how = queued ? "Graphics.DrawMesh" : "MeshRenderer";
        EXPECT_TRUE(near(At(pixels, kWidth / 2, kHeight / 2), Color::red)) << how;
        for (auto [x, y] : {std::pair{0, 0}, {kWidth - 1, 0}, {0, kHeight - 1}, {kWidth - 1, kHeight - 1}})
            EXPECT_TRUE(near(At(pixels, x, y), Color::black)) << how << " " << x << "," << y;
    }
}

TEST_F(RenderFrameTest, CamerasDrawInDepthOrderIntoTheirViewportsAndHideMaskedLayers) {
    // The lower camera clears its bottom-left quarter green; the main one only clears depth.
    Camera* corner = MakeCamera("Corner", Color::green);
    // A lower depth draws first, so the main camera, left at its default depth, draws over this
    // one.
    corner->setDepth(-1);
    // The viewport is a fraction of the screen: half of 64 × 48 is the 32 × 24 block at the bottom
    // left.
    corner->setRect(Rect(0, 0, 0.5f, 0.5f));
    // An empty mask draws no layer, so this camera contributes its clear colour and nothing else.
    corner->setCullingMask(0);
    Camera* main = MakeCamera("Main", Color::black);
    // A solid clear here would paint the whole screen black after the corner camera has drawn, and
    // the green checks below would fail.
    main->setClearFlags(CameraClearFlags::Depth);
    GameObject* cube = RedCube();
    Runtime::step();
    std::vector<Color> pixels = Read();
    EXPECT_TRUE(near(At(pixels, 4, 4), Color::green));
    EXPECT_TRUE(near(At(pixels, kWidth - 4, kHeight - 4), Color::black));
    // The point (18, 14) is well inside the 32 × 24 quarter yet clear of the cube, which the main
    // camera draws over part of the same area.
    EXPECT_TRUE(near(At(pixels, kWidth / 4 + 2, kHeight / 4 + 2), Color::green));
    EXPECT_TRUE(near(At(pixels, kWidth / 2, kHeight / 2), Color::red));

    // Bit 8 of the mask stands for layer 8, so the mask below keeps every layer but the cube's.
    // The corner camera's mask is already empty, which leaves no camera to draw the cube.
    cube->setLayer(8);
    main->setCullingMask(~(1 << 8));
    Runtime::step();
    pixels = Read();
    // Asserts only that red is gone, because neither camera clears the colour at this pixel.
    EXPECT_FALSE(near(At(pixels, kWidth / 2, kHeight / 2), Color::red));
}

TEST_F(RenderFrameTest, AnImageEffectFiltersThroughItsMaterialsProgram) {
    ShaderDefinition invert;
    invert.name = "Hidden/Test Invert";
    invert.properties = {{"_MainTex", ShaderPropertyType::Texture, 0.0f, {}}};
    // The definition and its program are set up once, ahead of the loop. Both rounds look the
    // shader up after Runtime::reset, so the registration has to outlive a reset.
    Shader::Define(invert);
    // The snippet uses _MainTex, uv and fragColor without declaring them, so the table must supply
    // those when it builds the full blit program.
    gl::GLShaderTable::RegisterBlit("Hidden/Test Invert",
                                    {"void main() { fragColor = vec4(1.0 - texture(_MainTex, uv).rgb, 1.0); }"});
    for (bool immediate : {false, true}) {
        Runtime::reset();
        Screen::SetResolution(kWidth, kHeight, false);
        RenderTexture* target = RenderTexture::Create(32, 24, 24);
        Camera* camera = MakeCamera("Main", Color::black);
        // The camera draws into its own small target, so the effect's destination is a texture and
        // the screen plays no part. That is why the reads below pass the target and its width of
        // 32.
        camera->setTargetTexture(target);
        auto* effect = camera->gameObject()->AddComponent<InvertEffect>();
        effect->material = Material::Create(Shader::Find("Hidden/Test Invert"));
        effect->immediate = immediate;
        RedCube();
        Runtime::step();
        const std::vector<Color> pixels = Read(target);
        // Inverting red (1, 0, 0) gives cyan (0, 1, 1) at the cube, and inverting the black
        // background gives white at the corner. Without the effect the two pixels would be red and
        // black.
        EXPECT_TRUE(near(At(pixels, 16, 12, 32), Color::cyan)) << (immediate ? "GL" : "Blit");
        EXPECT_TRUE(near(At(pixels, 0, 0, 32), Color::white)) << (immediate ? "GL" : "Blit");
    }
}

TEST_F(RenderFrameTest, GuiLabelAndCanvasButtonTextPutGlyphsInsideTheirRectsOnly) {
    MakeCamera("Main", Color::white);
    GameObject::Create("GUI")->AddComponent<LabelDrawer>();
    Runtime::step();
    auto [inside, outside] = DarkInsideOutside(Read(), Rect(8, 6, 40, 20));
    // The lower bound asks only that some glyph pixels are there, without fixing the shape of the
    // font. The outside count is exact, so a single dark pixel beyond the rectangle fails the
    // test.
    EXPECT_GT(inside, 5);
    EXPECT_EQ(outside, 0);

    // The first label has to go before the canvas is measured. Its rectangle begins at row 6 and
    // column 8, outside the button's, so its glyphs would be counted as spill.
    GameObject::Find("GUI")->SetActive(false);
    GameObject* canvasObject = GameObject::Create("Canvas");
    Canvas* canvas = canvasObject->AddComponent<Canvas>();
    GameObject* button = GameObject::Create("Button");
    auto* rect = button->AddComponent<RectTransform>();
    button->transform()->SetParent(canvas->transform(), false);
    // With both anchors on the canvas's bottom-left corner, the size delta is the full size and
    // the position is measured from that corner.
    rect->setAnchorMin(Vector2::zero);
    rect->setAnchorMax(Vector2::zero);
    rect->setSizeDelta(Vector2(40, 20));
    rect->setAnchoredPosition(Vector2(32, 24));  // centred: (12, 14) to (52, 34) from the bottom left
    button->AddComponent<Image>()->setColor(Color(0.9f, 0.9f, 0.9f, 1));
    GameObject* label = GameObject::Create("Text");
    auto* labelRect = label->AddComponent<RectTransform>();
    label->transform()->SetParent(button->transform(), false);
    // Anchors at opposite corners with a zero size delta stretch the label over the whole button,
    // so the centred text is laid out in the same rectangle that is checked.
    labelRect->setAnchorMin(Vector2::zero);
    labelRect->setAnchorMax(Vector2::one);
    labelRect->setSizeDelta(Vector2::zero);
    auto* text = label->AddComponent<Text>();
    text->setText("OK");
    text->setColor(Color::black);
    text->setAlignment(TextAnchor::MiddleCenter);
    Runtime::step();
    // The button's top edge is 34 pixels above the bottom, which is row 48 - 34 = 14 from the top,
    // the origin that DarkInsideOutside expects.
    std::tie(inside, outside) = DarkInsideOutside(Read(), Rect(12, kHeight - 34, 40, 20));
    EXPECT_GT(inside, 5);
    EXPECT_EQ(outside, 0);
}

TEST_F(RenderFrameTest, ABoxShowsTheBackgroundOfItsStyleAndTheLabelStyleHasNone) {
    MakeCamera("Main", Color::white);
    auto* drawer = GameObject::Create("GUI")->AddComponent<BoxDrawer>();
    for (bool labelStyle : {false, true}) {
        SCOPED_TRACE(labelStyle ? "label style" : "box style");
        drawer->labelStyle = labelStyle;
        Runtime::step();
        auto [inside, outside] = DarkInsideOutside(Read(), Rect(8, 6, 40, 20));
        // The box background has to be dark over the full rectangle, all 800 pixels, with no
        // lighter border or gap. The label style has to leave every pixel white.
        EXPECT_EQ(inside, labelStyle ? 0 : 40 * 20);
        EXPECT_EQ(outside, 0);
    }
}

TEST_F(RenderFrameTest, ADisabledGuiButtonDrawsDimmerThanAnEnabledOne) {
    MakeCamera("Main", Color::white);
    auto* drawer = GameObject::Create("GUI")->AddComponent<ButtonDrawer>();
    Runtime::step();
    const std::vector<Color> enabled = Read();
    drawer->enabledControl = false;
    Runtime::step();
    const std::vector<Color> disabled = Read();
    // The button's background, away from its text, shows more of the white behind it.
    const Color on = At(enabled, 10, kHeight - 1 - 8), off = At(disabled, 10, kHeight - 1 - 8);
    EXPECT_LT(on.r, 0.5f);
    // The margin demands a visible difference, beyond rounding: if the enabled button reads 0.2
    // here, the disabled one must exceed 0.4.
    EXPECT_GT(off.r, on.r + 0.2f);
    // The flag is recorded with the draw command. ButtonDrawer turns GUI.enabled back on before
    // the frame ends, so the list must hold the value from the moment the button was issued.
    EXPECT_EQ(GUIDrawList::commands().back().enabled, false);
}

// The share of a world-space canvas's text box that its glyphs cover, at one screen size.
static float WorldCanvasTextShare(int width, int height) {
    // The step has to follow the resolution change, so that both the layout measured and the
    // pixels read below belong to the new size.
    Screen::SetResolution(width, height, false);
    Runtime::step();
    Text* text = GameObject::Find("Text")->GetComponent<Text>();
    // The box is in screen pixels, the same unit as the dark count, so their ratio does not depend
    // on the resolution.
    const Rect box = detail::ScreenRectOf(text->rectTransform());
    RenderTexture::setActive(nullptr);
    Texture2D* t = Texture2D::Create(width, height, TextureFormat::RGBA32, false);
    // Reads the full screen at the size passed in, since the fixture's Read is tied to the
    // constant size.
    t->ReadPixels(Rect(0, 0, static_cast<float>(width), static_cast<float>(height)), 0, 0);
    const std::vector<Color> pixels = t->GetPixels();
    int dark = 0;
    for (const Color& c : pixels) dark += c.r + c.g + c.b < 1.5f;
    // The divisor is at least 1, so an empty box gives the bare pixel count and not a division by
    // zero.
    return static_cast<float>(dark) / std::max(box.width * box.height, 1.0f);
}

TEST_F(RenderFrameTest, WorldSpaceCanvasTextCoversTheSameShareOfItsBoxAtEveryResolution) {
    Camera* camera = MakeCamera("Main", Color::white);
    camera->transform()->setPosition(Vector3(0, 0, -10));
    GameObject* canvasObject = GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<Canvas>();
    canvas->setRenderMode(RenderMode::WorldSpace);
    canvas->setWorldCamera(camera);
    auto* canvasRect = canvasObject->GetComponent<RectTransform>();
    // The canvas may already have brought a RectTransform with it, and one is added only if it has
    // not.
    if (!canvasRect) canvasRect = canvasObject->AddComponent<RectTransform>();
    canvasRect->setSizeDelta(Vector2(400, 100));
    // At this scale the 400 × 100 canvas measures 4 × 1 world units, seen from ten units away.
    canvasObject->transform()->setLocalScale(Vector3(0.01f, 0.01f, 0.01f));
    GameObject* label = GameObject::Create("Text");
    auto* labelRect = label->AddComponent<RectTransform>();
    label->transform()->SetParent(canvasObject->transform(), false);
    labelRect->setAnchorMin(Vector2::zero);
    labelRect->setAnchorMax(Vector2::one);
    labelRect->setSizeDelta(Vector2::zero);
    auto* text = label->AddComponent<Text>();
    text->setText("WWWW MMMM");
    text->setFontSize(40);
    text->setColor(Color::black);
    text->setAlignment(TextAnchor::MiddleCenter);
    const float small = WorldCanvasTextShare(1280, 720);
    // Both sizes are 16:9, and the second is 1.5 times the first in each direction. Glyph area and
    // box area should each grow by 1.5 × 1.5 = 2.25, leaving the share unchanged. Text kept at a
    // fixed pixel size would cut the ratio to about 1 / 2.25 = 0.44, well outside the tolerance.
    const float large = WorldCanvasTextShare(1920, 1080);
    // Stops the test here if almost no text was drawn, since the next line divides by this value.
    ASSERT_GT(small, 0.02f);
    EXPECT_NEAR(large / small, 1.0f, 0.2f);
}

TEST_F(RenderFrameTest, AWidgetOutsideAnyPanelGetsOneOnItsRootDrawsAndWarnsOnce) {
    Camera* camera = MakeCamera("Main", Color::white);
    camera->setOrthographic(true);
    // The orthographic size is half the visible height, so 24 units for 48 rows makes one world
    // unit one pixel.
    camera->setOrthographicSize(kHeight * 0.5f);
    // Neither object is given a panel. The sprite must find none above it and have one added to
    // this topmost object, which is not its own.
    GameObject* root = GameObject::Create("Kit");
    GameObject* swatch = GameObject::Create("Swatch");
    swatch->transform()->SetParent(root->transform(), false);
    auto* sprite = swatch->AddComponent<UISprite>();
    sprite->setColor(Color::black);
    sprite->setWidth(10);
    sprite->setHeight(10);
    LogCapture log;
    // Two frames are run so that a warning repeated every frame would be counted twice.
    Runtime::step(2);
    EXPECT_EQ(sprite->panel(), root->GetComponent<UIPanel>());
    int warnings = 0;
    // Counts only warnings that name the widget, so an unrelated warning does not break the test.
    for (const std::string& m : log.messages(LogType::Warning)) warnings += m.find("'Swatch'") != std::string::npos;
    EXPECT_EQ(warnings, 1);
    EXPECT_LT(At(Read(), kWidth / 2, kHeight / 2).r, 0.2f);
}

TEST_F(RenderFrameTest, AnUnknownShaderDrawsAsTheStandardModelAndWarnsOnce) {
    std::vector<std::string> warnings;
    Debug::AddSink([&](const LogEntry& e) {
        if (e.type == LogType::Warning) warnings.push_back(e.message);
    });
    ShaderDefinition custom;
    custom.name = "Custom/Never Written";
    // The material sets no colour itself, so the blue expected below has to come from this
    // declared default.
    custom.properties = {{"_Color", ShaderPropertyType::Color, 0.0f, Vector4(0, 0, 1, 1)}};
    Shader::Define(custom);
    MakeCamera("Main", Color::black);
    // White ambient light lets a lit model show its own colour with no lamp in the scene. The
    // wider tolerance at the check allows for what the lighting adds or takes away.
    RenderSettings::setAmbientLight(Color::white);
    GameObject* cube = GameObject::CreatePrimitive(PrimitiveType::Cube);
    cube->GetComponent<MeshRenderer>()->setSharedMaterial(Material::Create(Shader::Find("Custom/Never Written")));
    // Several frames are drawn with the same material, so a warning for each draw would show up as
    // more than one.
    Runtime::step(3);
    EXPECT_TRUE(near(At(Read(), kWidth / 2, kHeight / 2), Color::blue, 0.1f));
    // An assertion and not an expectation, because the next line reads the first element.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'Custom/Never Written'"), std::string::npos);
}

TEST_F(RenderFrameTest, AShaderRegisteredOntoAStandardModelDrawsWithItsBlendingAndNoWarning) {
    std::vector<std::string> warnings;
    Debug::AddSink([&](const LogEntry& e) {
        if (e.type == LogType::Warning) warnings.push_back(e.message);
    });
    ShaderDefinition glow;
    glow.name = "Test/Registered Glow";
    glow.properties = {{"_TintColor", ShaderPropertyType::Color, 0.0f, Vector4(0.5f, 0.5f, 0.5f, 0.5f)},
                       {"_MainTex", ShaderPropertyType::Texture, 0.0f, Vector4()}};
    glow.renderQueue = RenderQueue::Transparent;
    Shader::Define(glow);
    // Gives the new name the drawing behaviour of an existing model without any program source.
    // The lookups that follow confirm that it counts as known, which is what keeps the warning
    // away, and that it takes the model's blending.
    EXPECT_TRUE(gl::GLShaderTable::RegisterSurface(glow.name, "Particles/Additive"));
    EXPECT_TRUE(gl::GLShaderTable::SurfaceFor(glow.name).known);
    EXPECT_EQ(gl::GLShaderTable::SurfaceFor(glow.name).blend, gl::BlendMode::Additive);
    // Only the table's own names are models, and they stay as they are.
    EXPECT_FALSE(gl::GLShaderTable::RegisterSurface("Test/Other", "Test/Registered Glow"));
    EXPECT_FALSE(gl::GLShaderTable::RegisterSurface("Standard", "Particles/Additive"));
    // Checks that the refused call above really left the entry untouched, beyond returning false.
    EXPECT_EQ(gl::GLShaderTable::SurfaceFor("Standard").blend, gl::BlendMode::Opaque);

    // Over a grey background, a tint of (0.25, 0, 0) doubled and added brightens only red.
    MakeCamera("Main", Color(0.5f, 0.5f, 0.5f, 1.0f));
    GameObject* cube = GameObject::CreatePrimitive(PrimitiveType::Cube);
    Material* m = Material::Create(Shader::Find(glow.name));
    // Worked through: red is 2 × 0.25 × (2 × 0.5 alpha) = 0.5, which added to the 0.5 background
    // gives 1.0. Green and blue add nothing and stay at 0.5.
    m->SetColor("_TintColor", Color(0.25f, 0.0f, 0.0f, 0.5f));
    cube->GetComponent<MeshRenderer>()->setSharedMaterial(m);
    Runtime::step(2);
    const std::vector<Color> pixels = Read();
    EXPECT_TRUE(near(At(pixels, kWidth / 2, kHeight / 2), Color(1.0f, 0.5f, 0.5f, 1.0f))) << At(pixels, kWidth / 2, kHeight / 2);
    EXPECT_TRUE(near(At(pixels, 0, 0), Color(0.5f, 0.5f, 0.5f, 1.0f)));
    EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings.front());
}

// A scene program that colours by what the test checks: `_Tint`, the keyword, the vertex streams
// or the time.
ShaderDefinition DefineScene(const std::string& name, const std::string& fragment) {
    ShaderDefinition d;
    d.name = name;
    d.properties = {{"_Tint", ShaderPropertyType::Color, 0.0f, Vector4(1, 0, 0, 1)},
                    {"_Gain", ShaderPropertyType::Float, 1.0f, Vector4()}};
    Shader::Define(d);
    gl::ScenePass pass;
    // The attributes and matrices are used here without being declared, so the table has to put
    // their declarations in front. The two outputs hand the tangent and second UV channel on to
    // the fragment stage.
    pass.vertex = R"(out vec4 vTangent; out vec2 vUV2;
void main() { vTangent = aTangent; vUV2 = aUV2; gl_Position = uProjection * uView * uModel * vec4(aPosition, 1.0); }
)";
    // The inputs must match the vertex outputs by name and type, and the uniforms carry the names
    // of the declared properties. Callers pass only the main function, so line positions in a
    // compile error are shifted by this added line.
    pass.fragment = "in vec4 vTangent; in vec2 vUV2; uniform vec4 _Tint; uniform float _Gain;\n" + fragment;
    EXPECT_TRUE(gl::GLShaderTable::RegisterScene(name, {pass}));
    return d;
}

Material* SceneQuad(const std::string& shader, bool streams) {
    GameObject* quad = GameObject::CreatePrimitive(PrimitiveType::Quad);
    quad->transform()->setLocalScale(Vector3(3, 3, 1));
    // Copies only positions and triangles into a new mesh, so the tangents and second UV channel
    // exist solely when asked for. The shared primitive mesh is left unmodified.
    Mesh* mesh = Mesh::Create("Streams");
    const Mesh* source = PrimitiveMesh(PrimitiveType::Quad);
    mesh->SetVertices(source->vertices());
    mesh->setSubMeshCount(1);
    mesh->SetTriangles(source->triangles(), 0);
    if (streams) {
        // One entry for each of the quad's four vertices, all equal, so interpolation gives the
        // same value at every pixel. The w of -1 lets a program tell this stream from the
        // attribute default of 1.
        mesh->SetTangents(std::vector<Vector4>(4, Vector4(0.25f, 0, 0, -1)));
        mesh->SetUVs(1, std::vector<Vector2>(4, Vector2(0.5f, 0.75f)));
    }
    quad->GetComponent<MeshFilter>()->setSharedMesh(mesh);
    Material* m = Material::Create(Shader::Find(shader));
    quad->GetComponent<MeshRenderer>()->setSharedMaterial(m);
    // The material is handed back so that a test can change properties and keywords between frames
    // on the quad already in the scene.
    return m;
}

TEST_F(RenderFrameTest, AProgramOfItsOwnReadsDeclaredPropertiesAndKeywordsAsDefines) {
    std::vector<std::string> warnings;
    Debug::AddSink([&](const LogEntry& e) {
        if (e.type == LogType::Warning) warnings.push_back(e.message);
    });
    DefineScene("Test/Scene Keyword", "void main() {\n#ifdef TEST_GREEN\n fragColor = vec4(0, 1, 0, 1);\n#else\n"
                                      " fragColor = vec4(_Tint.rgb * _Gain, 1);\n#endif\n}\n");
    // Two registrations that must be refused: a built-in name, and a program with no passes.
    EXPECT_FALSE(gl::GLShaderTable::RegisterScene("Standard", {gl::ScenePass{}}));
    EXPECT_FALSE(gl::GLShaderTable::RegisterScene("Test/Empty", {}));
    MakeCamera("Main", Color::black);
    Material* m = SceneQuad("Test/Scene Keyword", false);
    m->SetColor("_Tint", Color(0, 0, 1, 1));
    m->SetFloat("_Gain", 0.5f);
    Runtime::step();
    // The material's values win over the declared defaults: blue (0, 0, 1) times a gain of 0.5
    // gives (0, 0, 0.5). The defaults would have given full red.
    EXPECT_TRUE(near(At(Read(), kWidth / 2, kHeight / 2), Color(0, 0, 0.5f, 1))) << At(Read(), kWidth / 2, kHeight / 2);
    m->EnableKeyword("TEST_GREEN");
    Runtime::step();
    EXPECT_TRUE(near(At(Read(), kWidth / 2, kHeight / 2), Color::green));
    // A global keyword defines it too; a keyword that is no preprocessor name is left out.
    m->DisableKeyword("TEST_GREEN");
    // Written into the source as a define, this text would break compilation. Green pixels and an
    // empty warning list together show that it was dropped and the rest of the program kept.
    m->EnableKeyword("1 BAD)");
    Shader::EnableKeyword("TEST_GREEN");
    Runtime::step();
    EXPECT_TRUE(near(At(Read(), kWidth / 2, kHeight / 2), Color::green));
    EXPECT_TRUE(near(At(Read(), 0, 0), Color::black));
    EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings.front());
}

// A scene shader with a default program and sub-programs at 201, 301 and 501, each its own colour.
void DefineLevelledScene(const std::string& name) {
    ShaderDefinition d;
    d.name = name;
    Shader::Define(d);
    // Builds a one-pass program that fills its pixels with a constant colour, so the colour on
    // screen tells which level was chosen.
    auto pass = [](const char* colour) {
        gl::ScenePass p;
        p.vertex = "void main() { gl_Position = uProjection * uView * uModel * vec4(aPosition, 1.0); }\n";
        p.fragment = std::string("void main() { fragColor = vec4(") + colour + "); }\n";
        return std::vector<gl::ScenePass>{p};
    };
    EXPECT_TRUE(gl::GLShaderTable::RegisterScene(name, pass("0, 0, 1, 1")));
    // The levels are registered out of order (301, 201, 501), so a choice that relied on the order
    // of registration would fail the tests.
    EXPECT_TRUE(gl::GLShaderTable::RegisterSceneLOD(name, 301, pass("0, 1, 0, 1")));
    EXPECT_TRUE(gl::GLShaderTable::RegisterSceneLOD(name, 201, pass("1, 0, 0, 1")));
    EXPECT_TRUE(gl::GLShaderTable::RegisterSceneLOD(name, 501, pass("1, 1, 1, 1")));
}

// The choice needs no context: the highest level within the lower of the two limits, else the default.
class SceneProgramLevels : public testing::EngineTest {};

TEST_F(SceneProgramLevels, TheHighestSubProgramWithinTheLimitIsChosen) {
    DefineLevelledScene("Test/Levelled");
    Shader* shader = Shader::Find("Test/Levelled");
    // Each case gives the shader's own limit, the global limit and the level expected. A negative
    // limit means none, and an expected -1 means the default program. For example, {500, -1} gives
    // 301 because 501 is over the limit, {300, 501} gives 201 because the lower limit counts, and
    // {-5, 100} gives the default because 100 is below every level.
    const struct {
        int own, global, lod;
    } cases[] = {{-1, -1, 501}, {600, -1, 501}, {501, -1, 501}, {500, -1, 301}, {301, -1, 301}, {300, -1, 201},
                 {200, -1, -1}, {-1, 250, 201}, {501, 301, 301}, {300, 501, 201}, {0, -1, -1}, {-5, 100, -1}};
    for (const auto& c : cases) {
        shader->setMaximumLOD(c.own);
        Shader::setGlobalMaximumLOD(c.global);
        // The limit already combines the shader's own value with the global one, so the table
        // receives a single number.
        const auto chosen = gl::GLShaderTable::SceneProgramFor(shader->name(), shader->lodLimit());
        EXPECT_EQ(chosen.lod, c.lod) << c.own << " / " << c.global;
        ASSERT_NE(chosen.passes, nullptr);
    }
    // Without a default, nothing fits under every level; no scene program at all is null.
    gl::GLShaderTable::RegisterSceneLOD("Test/Levels Only", 300, {gl::ScenePass{}});
    // The comparison is inclusive: a limit of 299 rules out level 300, while the next line's limit
    // of 300 accepts it.
    EXPECT_EQ(gl::GLShaderTable::SceneProgramFor("Test/Levels Only", 299).passes, nullptr);
    EXPECT_EQ(gl::GLShaderTable::SceneProgramFor("Test/Levels Only", 300).lod, 300);
    EXPECT_EQ(gl::GLShaderTable::SceneProgramFor("Test/Never Registered", -1).passes, nullptr);
    // Refused in turn: a negative level, since -1 marks the default; an empty pass list; and a
    // level on a built-in name.
    EXPECT_FALSE(gl::GLShaderTable::RegisterSceneLOD("Test/Levelled", -1, {gl::ScenePass{}}));
    EXPECT_FALSE(gl::GLShaderTable::RegisterSceneLOD("Test/Levelled", 100, {}));
    EXPECT_FALSE(gl::GLShaderTable::RegisterSceneLOD("Standard", 100, {gl::ScenePass{}}));
}

TEST_F(RenderFrameTest, LoweringTheLevelOfDetailChangesTheProgramThatDraws) {
    DefineLevelledScene("Test/Levelled");
    MakeCamera("Main", Color::black);
    Material* m = SceneQuad("Test/Levelled", false);
    // The colours follow DefineLevelledScene: no limit gives 501 (white), 400 gives 301 (green),
    // 400 with a global 250 gives 201 (red), and a global 100 leaves only the default (blue).
    const struct {
        int own, global;
        Color expected;
    } cases[] = {{-1, -1, Color::white}, {400, -1, Color::green}, {400, 250, Color::red}, {-1, 100, Color::blue}};
    for (const auto& c : cases) {
        // The quad and its material stay the same from case to case, so the program has to be
        // chosen again when a frame is drawn and not once when the material is made.
        m->shader()->setMaximumLOD(c.own);
        Shader::setGlobalMaximumLOD(c.global);
        Runtime::step();
        EXPECT_TRUE(near(At(Read(), kWidth / 2, kHeight / 2), c.expected))
            << c.own << " / " << c.global << ": " << At(Read(), kWidth / 2, kHeight / 2);
        EXPECT_TRUE(near(At(Read(), 0, 0), Color::black));
    }
}

TEST_F(RenderFrameTest, TangentsAndTheSecondUvChannelReachScenePrograms) {
    // Puts each stream in its own channel: tangent x in red, the second UV in green and blue. The
    // added term contributes 0.25 blue unless the tangent's w is negative, which exposes an
    // attribute left at its default.
    DefineScene("Test/Scene Streams", "void main() { fragColor = vec4(vTangent.x, vUV2.x, vUV2.y, 1) + "
                                      "vec4(0, 0, vTangent.w < 0.0 ? 0.0 : 0.25, 0); }\n");
    MakeCamera("Main", Color::black);
    SceneQuad("Test/Scene Streams", true);
    Runtime::step();
    EXPECT_TRUE(near(At(Read(), kWidth / 2, kHeight / 2), Color(0.25f, 0.5f, 0.75f, 1))) << At(Read(), kWidth / 2, kHeight / 2);
    // Without the streams the attributes read (0, 0, 0, 1).
    Runtime::reset();
    Screen::SetResolution(kWidth, kHeight, false);
    MakeCamera("Main", Color::black);
    SceneQuad("Test/Scene Streams", false);
    Runtime::step();
    // Here w is 1 and the other components are 0, so only the added 0.25 of blue remains.
    EXPECT_TRUE(near(At(Read(), kWidth / 2, kHeight / 2), Color(0, 0, 0.25f, 1))) << At(Read(), kWidth / 2, kHeight / 2);
}

TEST_F(RenderFrameTest, TheTimeSinceLevelLoadIsAUniform) {
    // Dividing by four keeps the value below 1, where the screen can hold it: after two seconds
    // red is about 0.5. Undivided, it would be clamped to 1.
    DefineScene("Test/Scene Time", "void main() { fragColor = vec4(uTime / 4.0, 0, 0, 1); }\n");
    MakeCamera("Main", Color::black);
    SceneQuad("Test/Scene Time", false);
    Runtime::step(120);  // two seconds
    const float t = Time::timeSinceLevelLoad();
    EXPECT_GT(t, 1.9f);
    // The pixel is compared with the clock's own reading, not with a fixed 0.5, so the test does
    // not depend on exactly how the steps add up.
    EXPECT_NEAR(At(Read(), kWidth / 2, kHeight / 2).r, t / 4.0f, 0.01f);
}

// Objects whose state the frames could touch: moved by script and by physics, seen by cameras.
struct Spinner : MonoBehaviour {
    void Update() override { transform()->Rotate(0, 90 * Time::deltaTime(), 0); }
};

// Runs the same scene with or without drawing and returns its state as plain numbers. Each of the
// four objects gives seven values (position, Euler angles, visibility) and the frame count comes
// last, 29 in all.
std::vector<float> RunScene(bool rendering) {
    Runtime::reset();
    if (rendering) gl::Rendering::EnableOffscreen();
    Screen::SetResolution(kWidth, kHeight, false);
    GameObject* cam = GameObject::Create("Main");
    cam->transform()->setPosition(Vector3(0, 2, -8));
    // The camera exists in the undrawn run too, because isVisible is part of the compared state
    // and has to come out the same without a renderer.
    cam->AddComponent<Camera>();
    std::vector<GameObject*> objects;
    for (int i = 0; i < 4; ++i) {
        GameObject* o = GameObject::CreatePrimitive(i % 2 ? PrimitiveType::Sphere : PrimitiveType::Cube);
        // Spreads the objects in x from -1.5 to 1.5 and starts them at heights 3 to 6, so they
        // fall towards the plane at different times while spinning.
        o->transform()->setPosition(Vector3(static_cast<float>(i) - 1.5f, 3.0f + static_cast<float>(i), 0));
        o->AddComponent<Spinner>();
        o->AddComponent<Rigidbody>();
        objects.push_back(o);
    }
    GameObject::CreatePrimitive(PrimitiveType::Plane);
    Runtime::runFor(1.0f);
    std::vector<float> state;
    for (GameObject* o : objects) {
        const Vector3 p = o->transform()->position();
        const Vector3 e = o->transform()->eulerAngles();
        state.insert(state.end(), {p.x, p.y, p.z, e.x, e.y, e.z});
        state.push_back(o->GetComponent<MeshRenderer>()->isVisible() ? 1.0f : 0.0f);
    }
    state.push_back(static_cast<float>(Time::frameCount()));
    if (rendering) gl::Rendering::Disable();
    return state;
}

TEST_F(RenderFrameTest, DrawingLeavesTheGameStateAsHeadless) {
    // SetUp has turned rendering on, so it must be turned off for the first run to be truly
    // headless. RunScene switches it on again for the second.
    gl::Rendering::Disable();
    const std::vector<float> headless = RunScene(false);
    const std::vector<float> drawn = RunScene(true);
    // The floats are compared exactly, with no tolerance: drawing may not change even the last bit
    // of a position or angle.
    EXPECT_EQ(headless, drawn);
}

TEST_F(RenderFrameTest, SnapshotsWriteThePngOfTheFrame) {
    MakeCamera("Main", Color::black);
    RedCube();
    Runtime::step();
    const std::filesystem::path file = dataFolder() / "frame.png";
    ASSERT_TRUE(Snapshot::Save(file));
    std::ifstream in(file, std::ios::binary);
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The 1 × 1 size is a placeholder, as loading the image gives the texture the size of the
    // picture. The width check below relies on that.
    Texture2D* image = Texture2D::Create(1, 1);
    ASSERT_TRUE(image->LoadImage(bytes));
    EXPECT_EQ(image->width(), kWidth);
    EXPECT_TRUE(near(image->GetPixel(kWidth / 2, kHeight / 2), Color::red));
}

// The warnings logged while `run` runs with no display in the environment (DISPLAY and
// WAYLAND_DISPLAY unset) and SDL_VIDEODRIVER set to `driver`, or unset for "".
std::vector<std::string> WarningsWithoutADisplay(const char* driver, const std::function<void()>& run) {
    std::vector<std::string> warnings;
    const int sink = Debug::AddSink([&](const LogEntry& e) {
        if (e.type == LogType::Warning) warnings.push_back(e.message);
    });
    const char* display = std::getenv("DISPLAY");
    // Copied into a string before the variable is unset, since the pointer from getenv may not
    // stay valid. A null result is turned into an empty string, as a string cannot be built from
    // null.
    const std::string saved = display ? display : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    if (*driver) setenv("SDL_VIDEODRIVER", driver, 1);
    else unsetenv("SDL_VIDEODRIVER");
    run();
    // An empty saved value means DISPLAY was unset or empty, and it then stays unset.
    if (!saved.empty()) setenv("DISPLAY", saved.c_str(), 1);
    unsetenv("SDL_VIDEODRIVER");
    // The sink writes to the local vector by reference, so it has to be removed before this
    // function returns.
    Debug::RemoveSink(sink);
    return warnings;
}

// Without a backend, or without a display, the run goes on headless and says why once.
TEST(RenderingOff, NoDisplayIsReportedOnceAndTheRunGoesOn) {
    Runtime::reset();
    const std::vector<std::string> warnings = WarningsWithoutADisplay("x11", [] {
        // Opening fails twice and the snapshot fails as well, giving several chances to report the
        // same reason. The count below still has to be one.
        EXPECT_EQ(gl::GameWindow::Open("test"), nullptr);
        EXPECT_EQ(gl::GameWindow::Open("test"), nullptr);
        EXPECT_FALSE(Snapshot::Save("unused.png"));
        Runtime::step(3);
    });
    // All three steps were carried out, so the failed window did not stop the game loop.
    EXPECT_EQ(Time::frameCount(), 3);
    int rendering = 0;
    // Searching backwards from position 0 matches only at the start of the message, so this adds
    // one for each warning that begins with the phrase.
    for (const std::string& w : warnings) rendering += w.rfind("Rendering is off", 0) == 0;
    EXPECT_EQ(rendering, 1);
    Runtime::reset();
}

// SDL's own fallback without a display is a window nobody sees: no window, and the reason.
TEST(RenderingOff, WithoutADisplayNoDriverOpensAnInvisibleWindow) {
    Runtime::reset();
    const std::vector<std::string> warnings =
        WarningsWithoutADisplay("", [] { EXPECT_EQ(gl::GameWindow::Open("test"), nullptr); });
    // Asserted first because the next line reads the element. The count also rules out a second
    // warning from the failed open.
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("no display"), std::string::npos) << warnings[0];
    Runtime::reset();
}

TEST_F(RenderFrameTest, AProbeDrawsTheSceneIntoTheFaceThatLooksAtIt) {
    GameObject* cube = RedCube();
    cube->transform()->setPosition(Vector3(2, 1, 5));
    auto* probe = GameObject::Create("Probe")->AddComponent<ReflectionProbe>();
    // The probe shares the cube's x and y and stands five units before it, so the cube sits in the
    // middle of the +z face and behind the -z one.
    probe->transform()->setPosition(Vector3(2, 1, 0));
    probe->setResolution(32);
    probe->setBackgroundColor(Color::blue);
    EXPECT_EQ(probe->RenderProbe(), 1);
    RenderTexture* faces = probe->texture();
    ASSERT_EQ(faces->dimension(), TextureDimension::Cube);
    // Copies one face of the cube texture and counts its red and blue pixels. The edge pixels may
    // match neither colour, so the two counts need not add up to 1024.
    auto redIn = [&](int face) {
        RenderTexture::setActive(faces, face);
        Texture2D* t = Texture2D::Create(32, 32, TextureFormat::RGBA32, false);
        t->ReadPixels(Rect(0, 0, 32, 32), 0, 0);
        RenderTexture::setActive(nullptr);
        int red = 0, blue = 0;
        for (const Color c : t->GetPixels()) {
            red += near(c, Color::red) ? 1 : 0;
            blue += near(c, Color::blue) ? 1 : 0;
        }
        return std::pair{red, blue};
    };
    // Faces follow OpenGL's cube map order of +x, -x, +y, -y, +z, -z, so 4 looks along +z and 5
    // along -z.
    const auto [frontRed, frontBlue] = redIn(4);
    // The cube's near side is 4.5 units away, where a 90 degree view is 9 units wide. One unit
    // then spans 32 / 9, about 3.6 pixels, enough to cover at least 3 in each direction.
    EXPECT_GE(frontRed, 9) << "+z face: about 3 × 3 pixels of a unit cube 5 away at 90 degrees over 32";
    EXPECT_GT(frontBlue, 0) << "+z face shows background around the cube";
    const auto [backRed, backBlue] = redIn(5);
    EXPECT_EQ(backRed, 0) << "-z face";
    EXPECT_EQ(backBlue, 32 * 32) << "-z face is all background";
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// Reads the centre of the frame it is handed, then passes the frame on.
struct FrameProbe : MonoBehaviour {
    float centre = 0.0f;
    RenderTextureFormat format = RenderTextureFormat::ARGB32;
    void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
        std::vector<Color> p;
        // Reads one pixel straight from the source into float colours. The fixture's Read goes
        // through an RGBA32 texture with 8 bits a channel, which could not hold a value above 1.
        RenderBackend::current()->ReadPixels(source, source->width() / 2, source->height() / 2, 1, 1, p);
        centre = p.empty() ? 0.0f : p[0].r;
        format = source->format();
        // The effect stands between the camera and the screen, so without this copy the frame
        // would not arrive there and the screen check in the test would fail.
        Graphics::Blit(source, destination);
    }
};

TEST_F(RenderFrameTest, AnHdrCameraOffMobileHandsItsEffectsHalfFloats) {
    Application::setPlatform(RuntimePlatform::LinuxPlayer);
    Camera* camera = MakeCamera("Main", Color::black);
    GameObject* cube = RedCube();
    // A red of 4 lies beyond what an 8-bit target can store, so the value the effect sees shows
    // which kind of target the camera drew into.
    cube->GetComponent<MeshRenderer>()->sharedMaterial()->setColor(Color(4, 0, 0, 1));
    auto* probe = camera->gameObject()->AddComponent<FrameProbe>();
    Runtime::step();
    EXPECT_NEAR(probe->centre, 4.0f, 0.05f);
    EXPECT_EQ(probe->format, RenderTextureFormat::DefaultHDR);
    // The screen itself still clamps, so 4 shows as plain red.
    EXPECT_TRUE(near(At(Read(), kWidth / 2, kHeight / 2), Color::red));
    camera->setAllowHDR(false);
    Runtime::step();
    EXPECT_NEAR(probe->centre, 1.0f, 0.01f);
    camera->setAllowHDR(true);
    // HDR is allowed again here, so the clamped value that follows is due to the mobile platform
    // alone.
    Application::setPlatform(RuntimePlatform::IPhonePlayer);
    Runtime::step();
    EXPECT_NEAR(probe->centre, 1.0f, 0.01f);
}

struct OverlayBlit : MonoBehaviour {
    Ref<Texture> texture;
    Ref<Material> material;
    // Runs after the camera has drawn, so the blit lands on the finished frame. A null destination
    // is the screen, and the tests leave the texture unset because their programs do not need a
    // source image.
    void OnPostRender() override { Graphics::Blit(texture.get(), nullptr, material.get()); }
};

TEST_F(RenderFrameTest, BlitsBlendAsTheirShaderSaysAndReadGlobalsForUnsetProperties) {
    ShaderDefinition add;
    add.name = "Hidden/Test Add Global";
    // The tint's declared default is black, which would add nothing, so green in the first frame
    // can come only from the global value.
    add.properties = {{"_MainTex", ShaderPropertyType::Texture, 0.0f, {}},
                      {"_TestGlobalTint", ShaderPropertyType::Color, 0.0f, Vector4(0, 0, 0, 1)}};
    Shader::Define(add);
    gl::GLShaderTable::RegisterBlit(add.name, {"uniform vec4 _TestGlobalTint;\n"
                                               "void main() { fragColor = vec4(_TestGlobalTint.rgb, 1.0); }"});
    gl::GLShaderTable::SetBlitBlend(add.name, gl::BlendMode::Additive);
    // No blend was set for this name, so it reports the default, which is opaque.
    EXPECT_EQ(gl::GLShaderTable::BlitBlend("Hidden/Test Invert"), gl::BlendMode::Opaque);
    Camera* camera = MakeCamera("Main", Color(0.25f, 0, 0, 1));
    auto* overlay = camera->gameObject()->AddComponent<OverlayBlit>();
    overlay->material = Ref<Material>(Material::Create(Shader::Find(add.name)));
    Shader::SetGlobalColor("_TestGlobalTint", Color(0, 0.5f, 0, 1));
    Runtime::step();
    // The global's green is added over the camera's red background.
    EXPECT_TRUE(near(At(Read(), 3, 3), Color(0.25f, 0.5f, 0, 1))) << At(Read(), 3, 3);
    // Once the material holds a value of its own, the global is no longer used: the green
    // disappears and only blue is added to the background's 0.25 red.
    overlay->material->SetColor("_TestGlobalTint", Color(0, 0, 0.5f, 1));
    Runtime::step();
    EXPECT_TRUE(near(At(Read(), 3, 3), Color(0.25f, 0, 0.5f, 1))) << At(Read(), 3, 3);
}

TEST_F(RenderFrameTest, BlitProgramsSeeTheMaterialsAndGlobalKeywordsAsDefines) {
    ShaderDefinition def;
    def.name = "Hidden/Test Keyword Blit";
    def.properties = {{"_MainTex", ShaderPropertyType::Texture, 0.0f, {}}};
    Shader::Define(def);
    // Green is tested before blue, so the case with both keywords on has to give green. Neither
    // keyword gives red, which is also the result expected when the malformed name is dropped.
    gl::GLShaderTable::RegisterBlit(def.name, {"void main() {\n"
                                               "#if defined(TEST_BLIT_GREEN)\n"
                                               "    fragColor = vec4(0.0, 1.0, 0.0, 1.0);\n"
                                               "#elif defined(TEST_BLIT_BLUE)\n"
                                               "    fragColor = vec4(0.0, 0.0, 1.0, 1.0);\n"
                                               "#else\n"
                                               "    fragColor = vec4(1.0, 0.0, 0.0, 1.0);\n"
                                               "#endif\n"
                                               "}"});
    Camera* camera = MakeCamera("Main", Color::black);
    auto* overlay = camera->gameObject()->AddComponent<OverlayBlit>();
    overlay->material = Ref<Material>(Material::Create(Shader::Find(def.name)));
    struct Case {
        const char* material;
        const char* global;
        Color want;
    } cases[] = {{nullptr, nullptr, Color::red},
                 {"TEST_BLIT_GREEN", nullptr, Color::green},
                 {nullptr, "TEST_BLIT_BLUE", Color::blue},
                 {"TEST_BLIT_GREEN", "TEST_BLIT_BLUE", Color::green},
                 {"1NOT A NAME", nullptr, Color::red}};
    for (const Case& c : cases) {
        // Clears what the previous case switched on, on the material here and globally on the next
        // line, so each colour depends on its own case alone.
        for (const std::string& k : overlay->material->shaderKeywords()) overlay->material->DisableKeyword(k);
        Shader::DisableKeyword("TEST_BLIT_BLUE");
        if (c.material) overlay->material->EnableKeyword(c.material);
        if (c.global) Shader::EnableKeyword(c.global);
        Runtime::step();
        EXPECT_TRUE(near(At(Read(), 3, 3), c.want)) << (c.material ? c.material : "-") << " " << (c.global ? c.global : "-")
                                                    << " " << At(Read(), 3, 3);
    }
    // Global keywords belong to no object of this test, so the last one is switched off by hand.
    Shader::DisableKeyword("TEST_BLIT_BLUE");
}

// A shader's blits may build program variants from what each draws: here the destination's width
// and a material value pick the colour; a name that is not an identifier is left out.
TEST_F(RenderFrameTest, BlitDefinesPickAProgramVariantPerBlit) {
    ShaderDefinition def;
    def.name = "Hidden/Test Blit Variants";
    def.properties = {{"_MainTex", ShaderPropertyType::Texture, 0.0f, {}},
                      {"_TestChoice", ShaderPropertyType::Float, 0.0f, {}}};
    Shader::Define(def);
    gl::GLShaderTable::RegisterBlit(def.name, {"void main() {\n"
                                               "#if defined(TEST_WIDE) && defined(TEST_CHOSEN)\n"
                                               "    fragColor = vec4(1.0, 1.0, 0.0, 1.0);\n"
                                               "#elif defined(TEST_WIDE)\n"
                                               "    fragColor = vec4(0.0, 1.0, 0.0, 1.0);\n"
                                               "#else\n"
                                               "    fragColor = vec4(1.0, 0.0, 0.0, 1.0);\n"
                                               "#endif\n"
                                               "}"});
    // The callback is asked for each blit and adds names to the list it is given. That lets one
    // shader and one material use different programs within a single run, as the loop below does.
    gl::GLShaderTable::SetBlitDefines(def.name, [](const gl::BlitUse& use, std::vector<std::string>& defines) {
        // The source width is 0 here because the blits below pass no source. The width is the
        // destination's, and the comparison is strict, so the target 8 pixels wide does not count
        // as wide.
        if (use.width > 8 && use.sourceWidth == 0) defines.emplace_back("TEST_WIDE");
        if (use.material && use.material->GetFloat("_TestChoice") > 0.5f) defines.emplace_back("TEST_CHOSEN");
        defines.emplace_back("1 NOT A NAME");
    });
    Material* m = Material::Create(Shader::Find(def.name));
    RenderTexture* narrow = RenderTexture::Create(8, 8, 0);
    RenderTexture* wide = RenderTexture::Create(16, 8, 0);
    struct Case {
        RenderTexture* target;
        float choice;
        Color want;
    } cases[] = {{narrow, 0.0f, Color::red}, {wide, 0.0f, Color::green}, {wide, 1.0f, Color(1, 1, 0, 1)},
                 {narrow, 1.0f, Color::red}};
    for (const Case& c : cases) {
        m->SetFloat("_TestChoice", c.choice);
        Graphics::Blit(nullptr, c.target, m);
        EXPECT_TRUE(near(At(Read(c.target), 2, 2, c.target->width()), c.want))
            << c.target->width() << " wide, choice " << c.choice << ": " << At(Read(c.target), 2, 2, c.target->width());
    }
    // A null callback removes the one set above, and the next line confirms that none is left for
    // the shader.
    gl::GLShaderTable::SetBlitDefines(def.name, nullptr);
    EXPECT_FALSE(gl::GLShaderTable::BlitDefinesOf(def.name));
}

// A blit reading the camera's depth: near where the cube stands, the far plane (1) elsewhere; a
// camera that does not ask for depth gets no depth texture (the default texture reads 1 too).
TEST_F(RenderFrameTest, ACameraThatAsksForDepthHandsItsDepthTextureToBlits) {
    ShaderDefinition def;
    def.name = "Hidden/Test Depth Read";
    def.properties = {{"_MainTex", ShaderPropertyType::Texture, 0.0f, {}},
                      {"_CameraDepthTexture", ShaderPropertyType::Texture, 0.0f, {}}};
    Shader::Define(def);
    gl::GLShaderTable::RegisterBlit(def.name, {"uniform sampler2D _CameraDepthTexture;\n"
                                               "void main() { fragColor = vec4(texture(_CameraDepthTexture, uv).rrr, 1.0); }"});
    Camera* camera = MakeCamera("Main", Color::black);
    // The cube's near side is 4.5 units from the camera, well short of this far plane, so its
    // depth differs clearly from the background's.
    camera->setFarClipPlane(20.0f);
    GameObject* cube = CreatePrimitive(PrimitiveType::Cube);
    cube->transform()->setPosition(Vector3(0, 0, 2));
    auto* overlay = camera->gameObject()->AddComponent<OverlayBlit>();
    overlay->material = Ref<Material>(Material::Create(Shader::Find(def.name)));
    camera->setDepthTextureMode(DepthTextureMode::Depth);
    Runtime::step();
    const std::vector<Color> frame = Read();
    const float centre = At(frame, kWidth / 2, kHeight / 2).r, corner = At(frame, 1, 1).r;
    // The bounds are loose because a perspective depth value is not proportional to distance and
    // also depends on the near plane. What matters is that it is neither empty nor at the far
    // plane.
    EXPECT_GT(centre, 0.05f);
    EXPECT_LT(centre, 0.99f);
    EXPECT_GT(corner, 0.99f);
    camera->setDepthTextureMode(DepthTextureMode::None);
    Runtime::step();
    // The cube still stands at the centre, so reading 1 here shows that the depth texture of the
    // earlier frame is no longer handed to the blit.
    EXPECT_GT(At(Read(), kWidth / 2, kHeight / 2).r, 0.99f);
}

}  // namespace
}  // namespace engine
