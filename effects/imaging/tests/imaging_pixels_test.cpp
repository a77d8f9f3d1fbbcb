// What the image effects draw, offscreen on Mesa's software rasteriser at 128 × 96: bloom around
// a bright quad, the distortion camera's copy and overlay, and the distortion material showing
// the displaced scene behind it. Skipped, with the reason, where no OpenGL context can be had.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "effects/imaging/BloomAndDistortion.h"
#include "effects/imaging/CinematicBloom.h"
#include "effects/imaging/ImagingTexts.h"
#include "effects/imaging/QuarterResBloom.h"
#include "effects/imaging/ReflectiveWater.h"
#include "effects/imaging/TiledWater.h"
#include "effects/imaging/tests/imaging_fixture.h"
#include "engine/device/Application.h"
#include "engine/math/LayerMask.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GLShaderTable.h"
#include "engine/runtime/Runtime.h"

namespace effects {
namespace {

using namespace engine;
using testing::ImagingPixelsTest;

class ImagingPixels : public ImagingPixelsTest {
protected:
    void SetUp() override {
        ImagingPixelsTest::SetUp();
        if (IsSkipped()) return;
        Application::setPlatform(RuntimePlatform::LinuxPlayer);
    }
    void TearDown() override {
        Application::setPlatform(RuntimePlatform::IPhonePlayer);
        ImagingPixelsTest::TearDown();
    }
    // An unlit quad of the colour facing the camera, `size` wide, at (x, y).
    static GameObject* Quad(Color color, float size, float x = 0.0f, float y = 0.0f, float z = 0.0f) {
        GameObject* q = GameObject::CreatePrimitive(PrimitiveType::Quad);
        Material* m = Material::Create(Shader::Find("Unlit/Color"));
        m->setColor(color);
        q->GetComponent<MeshRenderer>()->setSharedMaterial(m);
        q->transform()->setPosition(Vector3(x, y, z));
        q->transform()->setLocalScale(Vector3(size, size, 1));
        return q;
    }
    // An unlit red box of the size, its centre at the point.
    static void RedBox(Vector3 at, Vector3 size) {
        GameObject* box = GameObject::CreatePrimitive(PrimitiveType::Cube);
        Material* red = Material::Create(Shader::Find("Unlit/Color"));
        red->setColor(Color::red);
        box->GetComponent<MeshRenderer>()->setSharedMaterial(red);
        box->transform()->setPosition(at);
        box->transform()->setLocalScale(size);
    }
    // A red cube standing above the water, its centre at (0, 0.4, 0.5).
    static void RedCubeAboveWater() { RedBox(Vector3(0, 0.4f, 0.5f), Vector3(0.6f, 0.6f, 0.6f)); }
    // A camera above the water at y = 0, looking down at it.
    static Camera* CameraAboveWater() {
        Camera* camera = MakeCamera();
        camera->transform()->setPosition(Vector3(0, 1.5f, -3));
        camera->transform()->setRotation(Quaternion::Euler(25, 0, 0));
        return camera;
    }
    // Tiled water of the base colour at y = 0 on one tile (on the water layer), soft edges off.
    static WaterSurface* TiledLake(Color base) {
        GameObject* root = GameObject::Create("Lake");
        auto* surface = root->AddComponent<WaterSurface>();
        surface->softEdges = false;
        surface->material = Ref<Material>(Material::Create(Shader::Find(WaterTexts::TiledShader)));
        surface->material->SetColor("_BaseColor", base);
        GameObject* tile = GameObject::CreatePrimitive(PrimitiveType::Plane);
        tile->setLayer(4);
        tile->transform()->SetParent(root->transform());
        tile->transform()->setLocalScale(Vector3(0.8f, 1, 0.8f));
        tile->GetComponent<MeshRenderer>()->setSharedMaterial(surface->material.get());
        tile->AddComponent<WaterTileRenderer>();
        return surface;
    }
    // A water plane at y = 0 (on the water layer) under a camera above it.
    static ReflectiveWater* Water(Camera*& camera, const char* modeTag) {
        camera = CameraAboveWater();
        GameObject* water = GameObject::CreatePrimitive(PrimitiveType::Plane);
        water->setLayer(4);
        water->transform()->setLocalScale(Vector3(0.8f, 1, 0.8f));
        Material* m = Material::Create(Shader::Find(WaterTexts::ReflectiveShader));
        m->SetOverrideTag("WaterMode", modeTag);
        water->GetComponent<MeshRenderer>()->setSharedMaterial(m);
        return water->AddComponent<ReflectiveWater>();
    }
};

// Both blooms spill light around an HDR quad on black and leave the far corners black.
TEST_F(ImagingPixels, BloomSpillsAroundAnHdrQuadAndLeavesTheFarCornersBlack) {
    struct Case {
        const char* name;
        float size;
        int ring;
        float spill;
        void (*add)(Camera*);
    } cases[] = {{"cinematic", 0.25f, 14, 0.05f,
                  [](Camera* c) {
                      auto* bloom = c->gameObject()->AddComponent<Bloom>();
                      bloom->settings.threshold = 1.0f;
                      bloom->settings.radius = 7.0f;
                  }},
                 {"quarter size", 0.3f, 9, 0.03f, [](Camera* c) {
                      auto* bloom = c->gameObject()->AddComponent<QuarterResBloom>();
                      bloom->material = Ref<Material>(Material::Create(Shader::Find(ImagingTexts::QuarterBloomShader)));
                      bloom->threshold = 0.5f;
                  }}};
    for (const Case& c : cases) {
        Runtime::reset();
        Screen::SetResolution(kWidth, kHeight, false);
        Application::setPlatform(RuntimePlatform::LinuxPlayer);
        Camera* camera = MakeCamera();
        Quad(Color(4, 4, 4, 1), c.size);
        Runtime::step();
        const int cx = kWidth / 2, cy = kHeight / 2;
        ASSERT_LT(Sum(At(Read(), cx + c.ring, cy)), 0.01f) << c.name;
        c.add(camera);
        Runtime::step();
        const std::vector<Color> bloomed = Read();
        for (auto [x, y] : {std::pair{cx + c.ring, cy}, {cx, cy + c.ring}, {cx, cy - c.ring}})
            EXPECT_GT(Sum(At(bloomed, x, y)), c.spill) << c.name << " at " << x << ", " << y;
        EXPECT_LT(Sum(At(bloomed, 1, 1)), 0.02f) << c.name;  // within 8-bit rounding
        EXPECT_LT(Sum(At(bloomed, kWidth - 2, kHeight - 2)), 0.02f) << c.name;
    }
}

TEST_F(ImagingPixels, NothingAboveTheThresholdLeavesTheFrameUnchanged) {
    Camera* camera = MakeCamera();
    Quad(Color(0.6f, 0.3f, 0.2f, 1), 1.0f);
    Runtime::step();
    const std::vector<Color> plain = Read();
    auto* bloom = camera->gameObject()->AddComponent<Bloom>();
    bloom->settings.threshold = 1.5f;
    bloom->settings.softKnee = 0.0f;
    Runtime::step();
    const std::vector<Color> after = Read();
    ASSERT_EQ(plain.size(), after.size());
    float worst = 0.0f;
    for (std::size_t i = 0; i < plain.size(); ++i)
        worst = std::max(worst, std::abs(Sum(plain[i]) - Sum(after[i])));
    EXPECT_LT(worst, 0.02f);
}

// The bloom's programs as they were first written, one filtered sample per tap: what the faster
// variants must reproduce within rounding. Pass 0 draws an awkward HDR pattern.
constexpr const char* kReferenceCommon = R"(
uniform vec4 _MainTex_TexelSize;
uniform sampler2D _BaseTexture;
uniform float _Threshold;
uniform vec4 _KneeCurve;
uniform float _PrefilterOffset;
uniform float _UpsampleScale;
uniform float _Intensity;
uniform float _Seed;
float Brightness(vec3 c) { return max(c.r, max(c.g, c.b)); }
vec3 Sample(vec2 p) { return min(texture(_MainTex, p).rgb, vec3(65000.0)); }
vec3 Prefilter(vec3 m) {
    float br = Brightness(m);
    float rq = clamp(br - _KneeCurve.x, 0.0, _KneeCurve.y);
    rq = _KneeCurve.z * rq * rq;
    return m * max(rq, br - _Threshold) / max(br, 1e-5);
}
vec3 Tent(vec2 p) {
    vec4 d = _MainTex_TexelSize.xyxy * vec4(1.0, 1.0, -1.0, 0.0) * _UpsampleScale;
    vec3 s = Sample(p - d.xy) + Sample(p - d.wy) * 2.0 + Sample(p - d.zy);
    s += Sample(p + d.zw) * 2.0 + Sample(p) * 4.0 + Sample(p + d.xw) * 2.0;
    s += Sample(p + d.zy) + Sample(p + d.wy) * 2.0 + Sample(p + d.xy);
    return s / 16.0;
}
float Hash(vec2 q) { return fract(sin(dot(q + _Seed, vec2(12.9898, 78.233))) * 43758.5453); }
)";

class BloomVariants : public ImagingPixels {
protected:
    void SetUp() override {
        ImagingPixels::SetUp();
        if (IsSkipped()) return;
        ShaderDefinition d;
        d.name = "Hidden/Test Bloom Reference";
        d.properties = {{"_MainTex", ShaderPropertyType::Texture, 0.0f, {}},
                        {std::string(ImagingTexts::BaseTexture), ShaderPropertyType::Texture, 0.0f, {}},
                        {std::string(ImagingTexts::Threshold), ShaderPropertyType::Float, 0.0f, {}},
                        {std::string(ImagingTexts::KneeCurve), ShaderPropertyType::Vector, 0.0f, {}},
                        {std::string(ImagingTexts::PrefilterOffset), ShaderPropertyType::Float, 0.0f, {}},
                        {std::string(ImagingTexts::UpsampleScale), ShaderPropertyType::Float, 0.0f, {}},
                        {std::string(ImagingTexts::Intensity), ShaderPropertyType::Float, 0.0f, {}},
                        {"_Seed", ShaderPropertyType::Float, 0.0f, {}}};
        d.passCount = 4;
        Shader::Define(d);
        const std::string common = kReferenceCommon;
        gl::GLShaderTable::RegisterBlit(
            d.name,
            {common + "void main() {\n"
                      "    vec2 q = floor(gl_FragCoord.xy);\n"
                      "    vec3 c = vec3(Hash(q), Hash(q + 17.0), Hash(q + 41.0));\n"
                      "    c = c * c * 6.0;\n"
                      "    if (Hash(q + 5.0) > 0.9) c *= 40.0;\n"
                      "    fragColor = vec4(c, Hash(q + 3.0));\n"
                      "}\n",
             common + "void main() { fragColor = vec4(Prefilter(Sample(uv + _MainTex_TexelSize.xy * _PrefilterOffset)), 0.0); }\n",
             common + "void main() { fragColor = vec4(texture(_BaseTexture, uv).rgb + Tent(uv), 0.0); }\n",
             common + "void main() {\n"
                      "    vec4 base = texture(_BaseTexture, uv);\n"
                      "    fragColor = vec4(base.rgb + Tent(uv) * _Intensity, base.a);\n"
                      "}\n"});
        reference = Material::Create(Shader::Find(d.name));
        bloom = Material::Create(Shader::Find(ImagingTexts::BloomShader));
    }
    RenderTexture* Pattern(int w, int h, float seed, TextureWrapMode wrap) {
        RenderTexture* t = RenderTexture::Create(w, h, 0, RenderTextureFormat::DefaultHDR);
        t->setWrapMode(wrap);
        reference->SetFloat("_Seed", seed);
        Graphics::Blit(nullptr, t, reference, 0);
        return t;
    }
    // Both materials alike, the pass drawn by each from `source`; the worst difference of the
    // two, relative to the reference's value (to 1 below 1): a half float's step is 2^-10 of it.
    float Worst(RenderTexture* source, int width, int height, int bloomPass, int referencePass) {
        RenderTexture* ours = RenderTexture::Create(width, height, 0, RenderTextureFormat::DefaultHDR);
        RenderTexture* theirs = RenderTexture::Create(width, height, 0, RenderTextureFormat::DefaultHDR);
        Graphics::Blit(source, ours, bloom, bloomPass);
        Graphics::Blit(source, theirs, reference, referencePass);
        const std::vector<Color> a = Read(ours), b = Read(theirs);
        float worst = 0.0f;
        for (std::size_t i = 0; i < a.size(); ++i)
            for (int k = 0; k < 4; ++k) worst = std::max(worst, std::abs(a[i][k] - b[i][k]) / std::max(std::abs(b[i][k]), 1.0f));
        Object::DestroyImmediate(ours);
        Object::DestroyImmediate(theirs);
        return worst;
    }
    template <class F>
    void OnBoth(F&& f) {
        f(*bloom);
        f(*reference);
    }
    static constexpr float kTwoSteps = 1.0f / 512.0f;
    Material* reference = nullptr;
    Material* bloom = nullptr;
};

// The four-tap tent, the nine taps past a scale of one texel, and the base read at the pixel give
// what nine filtered taps and a filtered base gave, at every scale the chain can set, across odd
// sizes, an upscale of exactly two and wrapped or clamped edges (and at scales set by hand).
TEST_F(BloomVariants, TheUpsamplingPassesMatchTheNineFilteredTapsWithinRounding) {
    struct Size {
        int sw, sh, dw, dh;
    } sizes[] = {{37, 23, 75, 47}, {37, 23, 74, 46}, {20, 11, 40, 22}};
    for (TextureWrapMode wrap : {TextureWrapMode::Repeat, TextureWrapMode::Clamp})
        for (const Size& z : sizes) {
            RenderTexture* source = Pattern(z.sw, z.sh, 1.0f, wrap);
            RenderTexture* base = Pattern(z.dw, z.dh, 2.0f, wrap);
            RenderTexture* otherBase = Pattern(z.dw + 3, z.dh - 2, 3.0f, wrap);
            for (float scale : {0.5f, 0.58f, 0.75f, 0.99f, 1.0f, 1.01f, 1.3f, 1.49f, 0.0f, -0.7f})
                for (RenderTexture* b : {base, otherBase}) {
                    OnBoth([&](Material& m) {
                        m.SetFloat(ImagingTexts::UpsampleScale, scale);
                        m.SetFloat(ImagingTexts::Intensity, 0.7f);
                        m.SetTexture(ImagingTexts::BaseTexture, b);
                    });
                    const std::string what = std::to_string(z.sw) + "x" + std::to_string(z.sh) + " to " +
                                             std::to_string(z.dw) + "x" + std::to_string(z.dh) + ", scale " +
                                             std::to_string(scale) + (b == base ? "" : ", base of another size") +
                                             (wrap == TextureWrapMode::Clamp ? ", clamped" : ", wrapped");
                    EXPECT_LT(Worst(source, z.dw, z.dh, 6, 2), kTwoSteps) << "up, " << what;
                    EXPECT_LT(Worst(source, z.dw, z.dh, 8, 3), kTwoSteps) << "final, " << what;
                }
        }
}

TEST_F(BloomVariants, ThePrefilterMatchesTheFilteredSampleWithinRounding) {
    for (TextureWrapMode wrap : {TextureWrapMode::Repeat, TextureWrapMode::Clamp}) {
        RenderTexture* source = Pattern(75, 47, 4.0f, wrap);
        OnBoth([](Material& m) {
            m.SetFloat(ImagingTexts::Threshold, 0.8f);
            m.SetVector(ImagingTexts::KneeCurve, Vector4(0.4f, 0.8f, 0.3125f, 0.0f));
        });
        struct Case {
            int w, h;
            float offset;
        } cases[] = {{75, 47, 0.0f}, {75, 47, -0.5f}, {37, 23, 0.0f}, {37, 23, -0.5f}};
        for (const Case& c : cases) {
            OnBoth([&](Material& m) { m.SetFloat(ImagingTexts::PrefilterOffset, c.offset); });
            EXPECT_LT(Worst(source, c.w, c.h, 0, 1), kTwoSteps) << c.w << "x" << c.h << " offset " << c.offset;
        }
    }
}

// The rows a colour covers in one column, as their mean; -1 where it covers none.
float RowsOf(const std::vector<Color>& p, int x, bool (*match)(Color), int w = 128, int h = 96) {
    float sum = 0.0f;
    int n = 0;
    for (int y = 0; y < h; ++y)
        if (match(p[static_cast<std::size_t>(y * w + x)])) sum += static_cast<float>(y), ++n;
    return n ? sum / static_cast<float>(n) : -1.0f;
}
bool Red(Color c) { return c.r > 0.5f && c.g < 0.3f && c.b < 0.3f; }

// A straight red stripe behind a distortion sphere: the copy holds the stripe and not the sphere;
// on screen the stripe bends inside the sphere, most towards its middle, and meets its unbent
// self at the rim.
TEST_F(ImagingPixels, AStripeBehindADistortionSphereCurvesAndMeetsItselfAtTheRim) {
    LayerMask::SetLayerName(9, std::string(ImagingTexts::DistortionLayer));
    Camera* camera = MakeCamera();
    auto* effect = camera->gameObject()->AddComponent<Sorv_BloomAndDistortion>();
    effect->renderTextureResolution = 1.0f;
    effect->useBloom = false;
    Quad(Color::red, 1.0f, 0.0f, 0.3f, 1.0f)->transform()->setLocalScale(Vector3(10.0f, 0.15f, 1.0f));
    GameObject* lens = GameObject::CreatePrimitive(PrimitiveType::Sphere);
    lens->GetComponent<MeshRenderer>()->setSharedMaterial(Material::Create(Shader::Find(ImagingTexts::DistortionShader)));
    lens->AddComponent<DistortionLayerMember>();
    Runtime::step();
    Runtime::step();
    ASSERT_EQ(lens->layer(), 9);

    const std::vector<Color> copy = Read(effect->colorTexture());
    EXPECT_LT(Sum(At(copy, kWidth / 2, kHeight / 2)), 0.05f) << "the sphere is not in the copy";
    const std::vector<Color> screen = Read();
    const Vector3 centre = camera->WorldToScreenPoint(Vector3::zero);
    const float radius = camera->WorldToScreenPoint(Vector3(0.5f, 0, 0)).x - centre.x;
    const int cx = static_cast<int>(centre.x);
    const float unbent = RowsOf(screen, 4, Red);
    ASSERT_GT(unbent, 0.0f);
    EXPECT_NEAR(RowsOf(screen, kWidth - 5, Red), unbent, 0.5f) << "straight outside the sphere";
    // Inside, the stripe is pushed away from the middle, the more the nearer the middle.
    const float middle = RowsOf(screen, cx, Red) - unbent;
    const float outer = RowsOf(screen, cx + static_cast<int>(radius * 0.75f), Red) - unbent;
    const float rim = RowsOf(screen, cx + static_cast<int>(radius) - 1, Red) - unbent;
    EXPECT_GT(std::abs(middle), 2.0f);
    EXPECT_GT(std::abs(middle), std::abs(outer) + 1.0f);
    EXPECT_LT(std::abs(rim), 1.0f) << "the bent stripe meets the straight one at the rim";
}

TEST_F(ImagingPixels, TheOverlayAddsTheBloomOverTheFrame) {
    Camera* camera = MakeCamera();
    camera->setBackgroundColor(Color(0.2f, 0.2f, 0.2f, 1));
    auto* effect = camera->gameObject()->AddComponent<Quil1_BloomAndDistortion>();
    effect->threshold = 1.0f;
    effect->renderTextureResolution = 1.0f;
    Quad(Color(4, 4, 4, 1), 0.4f);
    Runtime::step();
    Runtime::step();
    ASSERT_NE(effect->bloomTexture(), nullptr);
    const std::vector<Color> bloom = Read(effect->bloomTexture());
    const int bw = effect->bloomTexture()->width(), bh = effect->bloomTexture()->height();
    EXPECT_GT(Sum(At(bloom, bw / 2, bh / 2, bw)), 0.1f);
    const std::vector<Color> screen = Read();
    // The background keeps its grey far away and is brightened beside the quad.
    EXPECT_NEAR(At(screen, 1, 1).g, 0.2f, 0.03f);
    EXPECT_GT(At(screen, kWidth / 2 + 12, kHeight / 2).g, 0.25f);
}

TEST_F(ImagingPixels, AnHdrCameraHandsItsEffectsHalfFloats) {
    struct Probe : MonoBehaviour {
        float centre = 0.0f;
        void OnRenderImage(RenderTexture* source, RenderTexture* destination) override {
            std::vector<Color> p;
            RenderBackend::current()->ReadPixels(source, source->width() / 2, source->height() / 2, 1, 1, p);
            centre = p.empty() ? 0.0f : p[0].r;
            Graphics::Blit(source, destination);
        }
    };
    Camera* camera = MakeCamera();
    Quad(Color(4, 4, 4, 1), 1.0f);
    auto* probe = camera->gameObject()->AddComponent<Probe>();
    Runtime::step();
    EXPECT_NEAR(probe->centre, 4.0f, 0.05f);
    camera->setAllowHDR(false);
    Runtime::step();
    EXPECT_NEAR(probe->centre, 1.0f, 0.01f);
    camera->setAllowHDR(true);
    Application::setPlatform(RuntimePlatform::Android);
    Runtime::step();
    EXPECT_NEAR(probe->centre, 1.0f, 0.01f);
}

// A red cube stands on water seen from above: the water shows it mirrored below the waterline,
// nowhere else, and not at all once its layer leaves the reflected layers.
TEST_F(ImagingPixels, WaterMirrorsTheCubeAboveItAndNothingElse) {
    Camera* camera = nullptr;
    auto* reflective = Water(camera, "Reflective");
    reflective->clipOffset = 0.0f;
    RedCubeAboveWater();

    auto pixel = [&](Vector3 world) {
        const Vector3 s = camera->WorldToScreenPoint(world);
        return std::pair{static_cast<int>(s.x), static_cast<int>(s.y)};
    };
    const auto [mx, my] = pixel(Vector3(0, -0.4f, 0.5f));   // the mirrored cube's centre
    const auto [ax, ay] = pixel(Vector3(0, 0.4f, 0.5f));    // the cube itself
    const auto [fx, fy] = pixel(Vector3(-1.5f, 0, -1.0f));  // open water to the left
    ASSERT_TRUE(mx >= 0 && mx < kWidth && my >= 0 && my < kHeight && fx >= 0 && fy >= 0);
    ASSERT_LT(my, ay);
    auto redAt = [&](const std::vector<Color>& p, int x, int y) {
        const Color c = At(p, x, y);
        return c.r > 0.5f && c.g < 0.1f && c.b < 0.1f;
    };
    Runtime::step();
    const std::vector<Color> frame = Read();
    EXPECT_TRUE(redAt(frame, ax, ay));
    EXPECT_TRUE(redAt(frame, mx, my));
    EXPECT_FALSE(redAt(frame, fx, fy));
    // Red only in the cube's column: a third of the way to either side is clear.
    int redRows = 0;
    for (int y = 0; y < my; ++y) redRows += redAt(frame, kWidth / 6, y) || redAt(frame, kWidth - kWidth / 6, y);
    EXPECT_EQ(redRows, 0);

    reflective->reflectedLayers = ~1;
    Runtime::step();
    const std::vector<Color> without = Read();
    EXPECT_TRUE(redAt(without, ax, ay));
    EXPECT_FALSE(redAt(without, mx, my));
}

TEST_F(ImagingPixels, RefractiveWaterShowsTheGreenQuadBelowItsSurface) {
    Camera* camera = nullptr;
    auto* reflective = Water(camera, "Refractive");
    reflective->renderMode = ReflectiveWaterMode::Refractive;
    GameObject* floor = Quad(Color::green, 1.0f, 0.0f, -0.5f, 0.0f);
    floor->transform()->setRotation(Quaternion::Euler(90, 0, 0));

    const Vector3 below = camera->WorldToScreenPoint(Vector3(0, -0.5f, 0));
    const Vector3 aside = camera->WorldToScreenPoint(Vector3(-1.5f, -0.5f, -1.0f));
    Runtime::step();
    const std::vector<Color> frame = Read();
    const Color c = At(frame, static_cast<int>(below.x), static_cast<int>(below.y));
    EXPECT_GT(c.g, 0.5f);
    EXPECT_LT(c.r + c.b, 0.1f);
    EXPECT_LT(At(frame, static_cast<int>(aside.x), static_cast<int>(aside.y)).g, 0.1f);
    // The plain surface hides the quad: the green came through the refraction.
    reflective->renderMode = ReflectiveWaterMode::Simple;
    Runtime::step();
    EXPECT_LT(At(Read(), static_cast<int>(below.x), static_cast<int>(below.y)).g, 0.3f);
}

// A long red bar stands on reflective water: the waves move the reflection's far edge up and
// down along the bar, where a flat mirror keeps it straight, and the edge moves with time.
TEST_F(ImagingPixels, TheWavesBendTheReflectionOfAStraightEdgeAndMoveIt) {
    Camera* camera = nullptr;
    Water(camera, "Reflective")->clipOffset = 0.0f;
    RedBox(Vector3(0, 0.3f, 1.0f), Vector3(5.0f, 0.6f, 0.2f));
    // The mirrored bar's lowest red row in each column across the middle of the frame.
    auto edge = [] {
        const std::vector<Color> p = Read();
        std::vector<int> rows;
        for (int x = 24; x < kWidth - 24; x += 2) {
            int lowest = -1;
            for (int y = 0; y < kHeight && lowest < 0; ++y)
                if (Red(At(p, x, y))) lowest = y;
            rows.push_back(lowest);
        }
        return rows;
    };
    Runtime::step();
    const std::vector<int> first = edge();
    ASSERT_GT(*std::min_element(first.begin(), first.end()), 0) << "the reflection spans the columns";
    EXPECT_GE(*std::max_element(first.begin(), first.end()) - *std::min_element(first.begin(), first.end()), 2)
        << "a flat mirror would keep the edge on one row";
    Runtime::runFor(0.5f);
    EXPECT_NE(edge(), first) << "the waves moved";
}

// A light whose direction mirrors off the water into the eye at one point: a highlight there,
// on tiled water whose specular component hands the material the light's direction.
TEST_F(ImagingPixels, TheLightsDirectionGivesAHighlightWhereItReflectsIntoTheEye) {
    Camera* camera = CameraAboveWater();
    auto* specular = TiledLake(Color(0.05f, 0.1f, 0.2f, 1))->gameObject()->AddComponent<WaterSpecular>();
    const Vector3 point(0, 0, 0.5f);
    const Vector3 v = (camera->transform()->position() - point).normalized();
    GameObject* sun = GameObject::Create("Sun");
    sun->transform()->setRotation(Quaternion::LookRotation(Vector3(v.x, -v.y, v.z)));
    const Vector3 at = camera->WorldToScreenPoint(point);
    const Vector3 aside = camera->WorldToScreenPoint(Vector3(-3.0f, 0, 0.5f));
    // The brightest pixel within a few of the point (the waves move the highlight a little).
    auto brightest = [&](const std::vector<Color>& p, Vector3 s) {
        float best = 0.0f;
        for (int y = static_cast<int>(s.y) - 5; y <= static_cast<int>(s.y) + 5; ++y)
            for (int x = static_cast<int>(s.x) - 5; x <= static_cast<int>(s.x) + 5; ++x) best = std::max(best, Sum(At(p, x, y)));
        return best;
    };
    Runtime::step();
    EXPECT_LT(brightest(Read(), at), 0.5f) << "no light source, no highlight";
    specular->lightSource = Ref<Transform>(sun->transform());
    Runtime::step();
    const std::vector<Color> lit = Read();
    EXPECT_GT(brightest(lit, at), 2.0f);
    EXPECT_LT(Sum(At(lit, static_cast<int>(aside.x), static_cast<int>(aside.y))), 0.5f) << "only where it reflects";
}

// Refraction over a green floor, with a grey reflection: the surface blends the two by the view
// angle, so no channel leaves the range its two sources span (adding them would pass the green).
TEST_F(ImagingPixels, RefractionOverAGreenFloorStaysWithinItsTwoSources) {
    Camera* camera = nullptr;
    Water(camera, "Refractive")->renderMode = ReflectiveWaterMode::Refractive;
    const Color grey(0.5f, 0.5f, 0.5f, 1), green(0, 0.6f, 0, 1);
    camera->setBackgroundColor(grey);
    GameObject* floor = Quad(green, 1.0f, 0.0f, -0.5f, 0.0f);
    floor->transform()->setRotation(Quaternion::Euler(90, 0, 0));
    const Vector3 below = camera->WorldToScreenPoint(Vector3(0, -0.5f, 0));
    Runtime::step();
    const Color c = At(Read(), static_cast<int>(below.x), static_cast<int>(below.y));
    constexpr float kRounding = 0.02f;
    for (int k = 0; k < 3; ++k) {
        EXPECT_GE(c[k], std::min(grey[k], green[k]) - kRounding) << k << ": " << c;
        EXPECT_LE(c[k], std::max(grey[k], green[k]) + kRounding) << k << ": " << c;
    }
    EXPECT_GT(c.g, 0.45f) << "mostly the floor, seen from above";
}

// The water's quality picks its program: the full and the reflection-only programs mirror the red
// cube, the plain one shows its base colour; refraction needs the full program, and a lower
// global limit takes it away.
TEST_F(ImagingPixels, LoweringTheWatersLevelOfDetailChangesTheProgramThatDraws) {
    Camera* camera = CameraAboveWater();
    WaterSurface* surface = TiledLake(Color::blue);
    surface->gameObject()->AddComponent<WaterReflection>()->reflectedLayers = ~0;
    RedCubeAboveWater();
    const Vector3 mirrored = camera->WorldToScreenPoint(Vector3(0, -0.4f, 0.5f));
    const struct {
        WaterSurfaceQuality quality;
        bool red;
    } cases[] = {{WaterSurfaceQuality::High, true}, {WaterSurfaceQuality::Medium, true}, {WaterSurfaceQuality::Low, false}};
    for (const auto& c : cases) {
        surface->quality = c.quality;
        Runtime::step();
        const Color p = At(Read(), static_cast<int>(mirrored.x), static_cast<int>(mirrored.y));
        if (c.red) {
            EXPECT_GT(p.r, 0.5f) << static_cast<int>(c.quality) << ": " << p;
            EXPECT_LT(p.b, 0.1f) << static_cast<int>(c.quality) << ": " << p;
        } else {
            EXPECT_LT(p.r, 0.1f) << p;
            EXPECT_GT(p.b, 0.9f) << p;
        }
    }

    Runtime::reset();
    Screen::SetResolution(kWidth, kHeight, false);
    Application::setPlatform(RuntimePlatform::LinuxPlayer);
    auto* reflective = Water(camera, "Refractive");
    reflective->renderMode = ReflectiveWaterMode::Refractive;
    GameObject* floor = Quad(Color::green, 1.0f, 0.0f, -0.5f, 0.0f);
    floor->transform()->setRotation(Quaternion::Euler(90, 0, 0));
    const Vector3 below = camera->WorldToScreenPoint(Vector3(0, -0.5f, 0));
    auto greenBelow = [&] { return At(Read(), static_cast<int>(below.x), static_cast<int>(below.y)).g; };
    Runtime::step();
    EXPECT_GT(greenBelow(), 0.5f);
    Shader::setGlobalMaximumLOD(301);
    Runtime::step();
    EXPECT_LT(greenBelow(), 0.1f);
    Shader::setGlobalMaximumLOD(-1);
}

// Tiled water over a red floor just below its left half: soft edges let the floor show through
// the shallow water there, while deep water (nothing below) keeps its own blue; without soft
// edges both halves are blue.
TEST_F(ImagingPixels, SoftEdgesShowWhatLiesJustBelowTheWater) {
    Camera* camera = MakeCamera();
    camera->setFarClipPlane(50.0f);
    camera->transform()->setPosition(Vector3(0, 2, -3));
    camera->transform()->setRotation(Quaternion::Euler(35, 0, 0));
    GameObject* root = GameObject::Create("Lake");
    auto* surface = root->AddComponent<WaterSurface>();
    surface->material = Ref<Material>(Material::Create(Shader::Find(WaterTexts::TiledShader)));
    surface->material->SetColor("_BaseColor", Color::blue);
    surface->material->SetFloat("_EdgeFade", 4.0f);
    GameObject* tile = GameObject::CreatePrimitive(PrimitiveType::Plane);
    tile->transform()->SetParent(root->transform());
    tile->GetComponent<MeshRenderer>()->setSharedMaterial(surface->material.get());
    tile->AddComponent<WaterTileRenderer>();
    GameObject* floor = Quad(Color::red, 1.0f, -1.0f, -0.05f, 0.0f);
    floor->transform()->setRotation(Quaternion::Euler(90, 0, 0));
    floor->transform()->setLocalScale(Vector3(2, 2, 1));

    const Vector3 shallow = camera->WorldToScreenPoint(Vector3(-1, 0, 0));
    const Vector3 deep = camera->WorldToScreenPoint(Vector3(1, 0, 0));
    auto at = [&](const std::vector<Color>& p, Vector3 s) { return At(p, static_cast<int>(s.x), static_cast<int>(s.y)); };
    Runtime::step();
    Runtime::step();
    ASSERT_NE(static_cast<int>(camera->depthTextureMode() & DepthTextureMode::Depth), 0);
    const std::vector<Color> soft = Read();
    EXPECT_GT(at(soft, shallow).r, 0.4f) << at(soft, shallow);
    EXPECT_LT(at(soft, shallow).b, 0.6f) << at(soft, shallow);
    EXPECT_GT(at(soft, deep).b, 0.95f) << at(soft, deep);
    EXPECT_LT(at(soft, deep).r, 0.05f);

    surface->softEdges = false;
    Runtime::step();
    const std::vector<Color> hard = Read();
    EXPECT_GT(at(hard, shallow).b, 0.95f) << at(hard, shallow);
    EXPECT_LT(at(hard, shallow).r, 0.05f);
}

}  // namespace
}  // namespace effects
