// Water's recorded side: one reflection render per camera a frame, the modes and keywords, the
// mirror and oblique matrices against a double-precision reference, the textures' remaking,
// the waves, and the shared rendering flag.

#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "effects/imaging/PlanarReflection.h"
#include "effects/imaging/ReflectiveWater.h"
#include "effects/imaging/TiledWater.h"
#include "effects/imaging/tests/imaging_fixture.h"
#include "engine/math/Quaternion.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Primitives.h"
#include "engine/render/Shader.h"
#include "engine/render/gl/GLShaderTable.h"
#include "engine/runtime/Runtime.h"

namespace effects {
namespace {

using namespace engine;
using testing::ImagingTest;

// Adds two helpers to the imaging fixture: one lays down a flat water quad with a material of its
// own, the other counts the recorded camera renders by name.
class WaterTest : public ImagingTest {
protected:
    static GameObject* Plane(const char* shader) {
        GameObject* plane = GameObject::CreatePrimitive(PrimitiveType::Quad);
        plane->transform()->setRotation(Quaternion::Euler(90, 0, 0));
        plane->GetComponent<MeshRenderer>()->setSharedMaterial(Material::Create(Shader::Find(shader)));
        return plane;
    }
    // Matches part of a camera's name, so one fragment can count the auxiliary cameras of several
    // viewers. Each comparison adds 0 or 1 to the sum.
    static int RendersOf(std::string_view fragment) {
        int n = 0;
        for (const CameraRenderRecord& r : Graphics::cameraRenders()) n += r.cameraName.find(fragment) != std::string::npos;
        return n;
    }
};

// Three tiles seen by two cameras could ask for six reflections a frame. Sharing one per camera
// gives 2 after the first step and 4 after the second.
TEST_F(WaterTest, TilesShareOneReflectionRenderPerCameraAFrame) {
    GameObject* root = GameObject::Create("Lake");
    auto* surface = root->AddComponent<WaterSurface>();
    surface->material = Ref<Material>(Material::Create(Shader::Find(WaterTexts::TiledShader)));
    auto* reflection = root->AddComponent<WaterReflection>();
    for (int i = 0; i < 3; ++i) {
        GameObject* tile = GameObject::CreatePrimitive(PrimitiveType::Quad);
        tile->transform()->SetParent(root->transform());
        tile->transform()->setRotation(Quaternion::Euler(90, 0, 0));
        tile->transform()->setPosition(Vector3(static_cast<float>(i) - 1.0f, -0.5f, 0));
        // The tiles use the very material of the surface, so a reflection texture set on it
        // reaches the three of them at once.
        tile->GetComponent<MeshRenderer>()->setSharedMaterial(surface->material.get());
        tile->AddComponent<WaterTileRenderer>();
    }
    Camera* a = MakeCamera("A");
    Camera* b = MakeCamera("B");
    // The higher depth makes B render after A, so A is the first camera to ask for a reflection
    // and the one whose size the texture takes.
    b->setDepth(1);
    a->transform()->setPosition(Vector3(0, 1, -3));
    b->transform()->setPosition(Vector3(0, 1, -3));
    Runtime::step();
    EXPECT_EQ(reflection->reflectionRenders(), 2);
    Runtime::step();
    EXPECT_EQ(reflection->reflectionRenders(), 4);
    ASSERT_NE(reflection->reflectionCamera(), nullptr);
    RenderTexture* t = reflection->reflectionCamera()->targetTexture();
    EXPECT_EQ(surface->material->GetTexture(WaterTexts::ReflectionTexture), t);
    // Half the first camera's size, kept afterwards.
    EXPECT_EQ(t->width(), a->pixelWidth() / 2);
    EXPECT_TRUE(Shader::IsKeywordEnabled(WaterTexts::ModeReflective));
    EXPECT_TRUE(Shader::IsKeywordEnabled(WaterTexts::EdgeBlendOn));
    EXPECT_NE(static_cast<int>(a->depthTextureMode() & DepthTextureMode::Depth), 0);
    // Disabling the reflection has to move the global keyword back as well, or the water would go
    // on drawing with the reflective variant.
    reflection->setEnabled(false);
    EXPECT_TRUE(Shader::IsKeywordEnabled(WaterTexts::ModeSimple));
}

// Checks the limit at both ends: the number stored on the shader, and the program that the table
// picks for that limit.
TEST_F(WaterTest, QualitySetsTheLevelOfDetailAndSoftEdgesNeedDepth) {
    auto* surface = GameObject::Create("Lake")->AddComponent<WaterSurface>();
    surface->material = Ref<Material>(Material::Create(Shader::Find(WaterTexts::TiledShader)));
    for (auto [q, lod] : {std::pair{WaterSurfaceQuality::Low, 201}, {WaterSurfaceQuality::Medium, 301},
                          {WaterSurfaceQuality::High, 501}}) {
        surface->quality = q;
        surface->UpdateShader();
        const Shader* shader = surface->material->shader();
        EXPECT_EQ(shader->maximumLOD(), lod);
        // The water's program of that level is the one that draws.
        EXPECT_EQ(gl::GLShaderTable::SceneProgramFor(shader->name(), shader->lodLimit()).lod, lod);
    }
    // A lower global limit wins over the quality's.
    Shader::setGlobalMaximumLOD(250);
    // The surface is still at High, with a limit of 501. Under the global 250 the level 201
    // program is the highest that fits, since 301 is already over it.
    const Shader* shader = surface->material->shader();
    EXPECT_EQ(gl::GLShaderTable::SceneProgramFor(shader->name(), shader->lodLimit()).lod, 201);
    // No level of the water fits under 100, and the table answers that with -1.
    Shader::setGlobalMaximumLOD(100);
    EXPECT_EQ(gl::GLShaderTable::SceneProgramFor(shader->name(), shader->lodLimit()).lod, -1);
    // A negative value lifts the global limit, which is shared state and would otherwise carry
    // over into what follows.
    Shader::setGlobalMaximumLOD(-1);
    SystemInfoValues v;
    // Without a depth texture format there is nothing to compare the water's edge against, so
    // UpdateShader has to turn softEdges off on the component itself and switch the keyword to
    // match.
    v.unsupportedRenderTextureFormats = {RenderTextureFormat::Depth};
    SystemInfo::Set(v);
    surface->UpdateShader();
    EXPECT_FALSE(surface->softEdges);
    EXPECT_TRUE(Shader::IsKeywordEnabled(WaterTexts::EdgeBlendOff));
}

// The four rows cover tag and setting agreeing, the tag being lower, the setting being lower, and
// an empty tag, which counts as Simple.
TEST_F(WaterTest, ModeIsTheLowerOfTheTagAndTheSettingWithItsKeyword) {
    struct Case {
        const char* tag;
        ReflectiveWaterMode wanted, mode;
        const char* keyword;
    } cases[] = {{"Refractive", ReflectiveWaterMode::Refractive, ReflectiveWaterMode::Refractive, WaterTexts::ModeRefractive},
                 {"Reflective", ReflectiveWaterMode::Refractive, ReflectiveWaterMode::Reflective, WaterTexts::ModeReflective},
                 {"Refractive", ReflectiveWaterMode::Simple, ReflectiveWaterMode::Simple, WaterTexts::ModeSimple},
                 {"", ReflectiveWaterMode::Refractive, ReflectiveWaterMode::Simple, WaterTexts::ModeSimple}};
    for (const Case& c : cases) {
        // Each row starts from an empty world, so that the water of the row before cannot switch
        // the global keywords during this step.
        Runtime::reset();
        Camera* camera = MakeCamera();
        camera->transform()->setPosition(Vector3(0, 1, -3));
        GameObject* plane = Plane(WaterTexts::ReflectiveShader);
        // The tag is set on this plane's own material, made afresh by Plane, and before the step
        // in which the mode is worked out.
        plane->GetComponent<MeshRenderer>()->sharedMaterial()->SetOverrideTag("WaterMode", c.tag);
        auto* water = plane->AddComponent<ReflectiveWater>();
        water->renderMode = c.wanted;
        Runtime::step();
        EXPECT_EQ(water->EffectiveMode(), c.mode) << c.tag;
        // The keywords exclude one another: the expected one must be on and the other two off,
        // which also catches a mode that is switched on without the old one being switched off.
        for (const char* k : {WaterTexts::ModeSimple, WaterTexts::ModeReflective, WaterTexts::ModeRefractive})
            EXPECT_EQ(Shader::IsKeywordEnabled(k), std::string(k) == c.keyword) << c.tag << " " << k;
        // Relies on the enum's order, Simple below Reflective below Refractive. Reflective makes
        // only the reflection texture, Refractive makes both, and Simple makes neither.
        EXPECT_EQ(water->reflectionTexture() != nullptr, c.mode >= ReflectiveWaterMode::Reflective);
        EXPECT_EQ(water->refractionTexture() != nullptr, c.mode >= ReflectiveWaterMode::Refractive);
        EXPECT_FALSE(ReflectiveWater::renderingWater());
    }
}

// Cameras belong to a viewer and textures to the water. Two viewers therefore get separate
// auxiliary cameras that draw into the same pair of textures, one viewer after the other.
TEST_F(WaterTest, TexturesAreSharedByCamerasAndRemadeWhenTheSizeChanges) {
    Camera* a = MakeCamera("A");
    Camera* b = MakeCamera("B");
    b->setDepth(1);
    auto* water = Plane(WaterTexts::ReflectiveShader)->AddComponent<ReflectiveWater>();
    Runtime::step();
    ASSERT_NE(water->reflectionCameraFor(a), nullptr);
    EXPECT_NE(water->reflectionCameraFor(a), water->reflectionCameraFor(b));
    EXPECT_NE(water->refractionCameraFor(a), water->refractionCameraFor(b));
    RenderTexture* first = water->reflectionTexture();
    EXPECT_EQ(first->width(), 256);
    // The auxiliary cameras are made by the component, so they are hidden from the scene's listing
    // and kept out of what is saved.
    EXPECT_EQ(water->reflectionCameraFor(a)->gameObject()->hideFlags(), HideFlags::HideAndDontSave);
    // One reflection for A and one for B.
    EXPECT_EQ(RendersOf("Water reflection camera"), 2);
    // The new size is only a field until the next frame, when the textures are found not to match
    // it and are made again.
    water->viewTextureSize = 128;
    Runtime::step();
    EXPECT_EQ(water->reflectionTexture()->width(), 128);
    EXPECT_EQ(water->refractionTexture()->width(), 128);
    // Disabling lets go of the textures and of the cameras for each viewer; enabling alone need
    // not bring them back, so a frame is run before looking.
    water->setEnabled(false);
    EXPECT_EQ(water->reflectionTexture(), nullptr);
    EXPECT_EQ(water->reflectionCameraFor(a), nullptr);
    water->setEnabled(true);
    Runtime::step();
    EXPECT_NE(water->reflectionCameraFor(a), nullptr);
}

// Each plane lies in view of the other's reflection camera. Without the shared flag, rendering one
// reflection would start the other plane's, which would start the first again.
TEST_F(WaterTest, APlaneInsideAnotherPlanesViewIsSkippedAndTheFlagIsClearedAfter) {
    Camera* camera = MakeCamera();
    camera->transform()->setPosition(Vector3(0, 1, -3));
    auto* lower = Plane(WaterTexts::ReflectiveShader)->AddComponent<ReflectiveWater>();
    GameObject* upper = Plane(WaterTexts::ReflectiveShader);
    upper->transform()->setPosition(Vector3(0, 0.2f, 0));
    auto* second = upper->AddComponent<ReflectiveWater>();
    Runtime::step();
    // Each viewer has its own cameras; the auxiliary views got none.
    EXPECT_NE(lower->reflectionCameraFor(camera), nullptr);
    EXPECT_NE(second->reflectionCameraFor(camera), nullptr);
    // One viewer and two planes make two reflections. Renders nested inside them would raise the
    // number.
    EXPECT_EQ(RendersOf("Water reflection camera"), 2);
    EXPECT_FALSE(ReflectiveWater::renderingWater());
}

// The reference in double precision, straight from the plane's definition.
std::array<double, 16> ReferenceReflection(double nx, double ny, double nz, double d) {
    // Written row by row: the upper left part is the identity less twice the outer product of the
    // normal with itself, and the last column is -2 d n. For the normal (0, 1, 0) and d = -1 the
    // second row gives y' = -y + 2, so a point at height 3, two above the plane, goes to -1, two
    // below it. The normal must have length one.
    return {1 - 2 * nx * nx, -2 * nx * ny,    -2 * nx * nz,    -2 * d * nx,  -2 * ny * nx, 1 - 2 * ny * ny,
            -2 * ny * nz,    -2 * d * ny,     -2 * nz * nx,    -2 * nz * ny, 1 - 2 * nz * nz, -2 * d * nz,
            0,               0,               0,               1};
}

TEST_F(WaterTest, MirrorAndObliqueMatricesMatchADoubleReferenceForATiltedPlane) {
    // The normal (0.2, 1, 0.3) is brought to length one in double precision, so that rounding in
    // the reference stays far below the tolerances.
    const double len = std::sqrt(0.2 * 0.2 + 1.0 + 0.3 * 0.3);
    const double nx = 0.2 / len, ny = 1.0 / len, nz = 0.3 / len, d = -0.4;
    const Matrix4x4 m = PlanarReflection::ReflectionMatrix(
        Vector4(static_cast<float>(nx), static_cast<float>(ny), static_cast<float>(nz), static_cast<float>(d)));
    const auto ref = ReferenceReflection(nx, ny, nz, d);
    // The engine's matrix is stored by columns and the reference by rows, hence c * 4 + r on one
    // side and r * 4 + c on the other.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m[c * 4 + r], ref[static_cast<std::size_t>(r * 4 + c)], 1e-6) << r << c;
    // A point and its mirror lie at opposite distances from the plane.
    const Vector3 p(1.0f, 2.0f, -1.5f), q = m.MultiplyPoint(p);
    auto dist = [&](Vector3 v) { return nx * v.x + ny * v.y + nz * v.z + d; };
    EXPECT_NEAR(dist(q), -dist(p), 1e-5);

    Camera* camera = MakeCamera();
    camera->transform()->setPosition(Vector3(0.3f, 1.5f, -4));
    camera->transform()->setRotation(Quaternion::Euler(20, 10, 0));
    // Read from the right: a world point is mirrored first and then taken into camera space, which
    // is how a reflection camera sees it.
    const Matrix4x4 view = camera->worldToCameraMatrix() * m;
    const Vector4 plane = PlanarReflection::CameraSpacePlane(view, Vector3(0, 0.4f, 0),
                                                             Vector3(static_cast<float>(nx), static_cast<float>(ny),
                                                                     static_cast<float>(nz)),
                                                             1.0f, 0.07f);
    const Matrix4x4 oblique = PlanarReflection::Oblique(camera->projectionMatrix(), plane);
    // The engine's own oblique matrix serves as a second reference for the one computed by
    // PlanarReflection.
    const Matrix4x4 engineOblique = camera->CalculateObliqueMatrix(plane);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(oblique[i], engineOblique[i], 1e-4f) << i;
    // Points on the clip plane land on the near plane (z/w = -1) of the oblique projection.
    const Vector3 n(plane.x, plane.y, plane.z);
    // The first term is the point of the plane nearest the origin. The step of 0.1 along x then
    // has its part along the normal removed, so it slides within the plane and the sum n.p + w
    // stays 0. This needs a normal of length one, which the view and the mirror both preserve.
    const Vector3 onPlane = n * -plane.w + Vector3(0.1f, 0.0f, 0.0f) - n * Vector3::Dot(Vector3(0.1f, 0, 0), n);
    const Vector4 clip = oblique * Vector4(onPlane.x, onPlane.y, onPlane.z, 1.0f);
    EXPECT_NEAR(clip.z / clip.w, -1.0, 1e-3);
}

// The component's own reflection camera on a tilted plane: the viewer's view times the mirror of
// the (offset) plane, and the viewer's projection with that plane as its near plane.
TEST_F(WaterTest, TheReflectionCameraMirrorsTheViewerInATiltedPlane) {
    Camera* camera = MakeCamera();
    camera->transform()->setPosition(Vector3(0.3f, 1.5f, -4));
    camera->transform()->setRotation(Quaternion::Euler(20, 10, 0));
    GameObject* plane = GameObject::CreatePrimitive(PrimitiveType::Plane);
    plane->transform()->setPosition(Vector3(0, 0.4f, 0));
    plane->transform()->setRotation(Quaternion::Euler(12, 0, -9));
    Material* m = Material::Create(Shader::Find(WaterTexts::ReflectiveShader));
    // Limits the water to its reflection, so that only the camera under test is made.
    m->SetOverrideTag("WaterMode", "Reflective");
    plane->GetComponent<MeshRenderer>()->setSharedMaterial(m);
    auto* water = plane->AddComponent<ReflectiveWater>();
    Runtime::step();
    Camera* mirror = water->reflectionCameraFor(camera);
    ASSERT_NE(mirror, nullptr);

    const Vector3 n = plane->transform()->up(), at = plane->transform()->position();
    // Moves the plane outwards along its normal by clipOffset: points p on it satisfy n.p = n.at +
    // clipOffset. The mirror has to use the same shifted plane as the clipping below.
    const double d = -(static_cast<double>(n.x) * at.x + static_cast<double>(n.y) * at.y +
                       static_cast<double>(n.z) * at.z) - static_cast<double>(water->clipOffset);
    const auto ref = ReferenceReflection(n.x, n.y, n.z, d);
    const Matrix4x4 view = camera->worldToCameraMatrix(), got = mirror->worldToCameraMatrix();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            // Element (r, c) of the viewer's view times the mirror, summed in double. The view is
            // indexed by columns and the reference by rows, as in the test above.
            double want = 0.0;
            for (int k = 0; k < 4; ++k) want += static_cast<double>(view[k * 4 + r]) * ref[static_cast<std::size_t>(k * 4 + c)];
            EXPECT_NEAR(got[c * 4 + r], want, 1e-4) << r << c;
        }
    // The clip plane is expressed in the mirrored camera's space, so it is built from got and not
    // from the viewer's own view matrix.
    const Vector4 clip = PlanarReflection::CameraSpacePlane(got, at, n, 1.0f, water->clipOffset);
    // The viewer's projection is the starting point, which keeps its field of view and aspect;
    // only the near plane is replaced.
    const Matrix4x4 oblique = camera->CalculateObliqueMatrix(clip), proj = mirror->projectionMatrix();
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(proj[i], oblique[i], 1e-4f) << i;
    // A point just above the plane, seen through the mirror, passes the near plane; one below does not.
    auto ndcZ = [&](Vector3 world) {
        const Vector4 c = proj * (got * Vector4(world.x, world.y, world.z, 1.0f));
        return c.z / c.w;
    };
    // The step of 0.3 must stay larger than clipOffset, because the near plane lies that far above
    // the surface.
    EXPECT_GT(ndcZ(at + n * 0.3f), -1.0f);
    EXPECT_LT(ndcZ(at - n * 0.3f), -1.0f);
}

// The shader needs only the fractional part of the wave offset, so whole turns can be dropped. The
// times run past a year, 3.7e7 seconds, to show that the range does not grow with the clock.
TEST_F(WaterTest, TheWaveOffsetStaysWithinHalfAUnitAfterAMillionSeconds) {
    const Vector4 speed(19, 9, -16, -7);
    const float s = 0.063f;
    const Vector4 scale(s, s, s * 0.4f, s * 0.45f);
    for (double t : {0.0, 12.5, 1e6, 1e6 + 0.75, 3.7e7}) {
        const Vector4 o = ReflectiveWater::WaveOffset(speed, scale, t);
        for (float v : {o.x, o.y, o.z, o.w}) {
            EXPECT_GE(v, -0.5f) << t;
            EXPECT_LE(v, 0.5f) << t;
        }
    }
    const Vector4 o = ReflectiveWater::WaveOffset(speed, scale, 1e6);
    // The product is about 59850.001 and its remainder about 0.001. Floats near 59850 are some
    // 0.004 apart, so a phase worked out in single precision would miss this tolerance; it has to
    // be wrapped in double first.
    EXPECT_NEAR(o.x, std::remainder(19.0 * static_cast<double>(s) * 1e6 / 20.0, 1.0), 1e-4);
}

// The snapshot takes its copy when it is constructed, so it must be made before the mesh is
// changed. Apply puts the first vertex back from (5, 5, 5) to the origin.
TEST_F(WaterTest, SnapshotsWriteTheMeshBack) {
    Mesh* mesh = Mesh::Create();
    mesh->SetVertices({Vector3(0, 0, 0), Vector3(1, 0, 0), Vector3(0, 1, 0)});
    mesh->SetNormals({Vector3(0, 0, 1), Vector3(0, 0, 1), Vector3(0, 0, 1)});
    MeshSnapshot snapshot(mesh);
    mesh->SetVertices({Vector3(5, 5, 5), Vector3(1, 0, 0), Vector3(0, 1, 0)});
    snapshot.Apply();
    EXPECT_EQ(mesh->vertices()[0], Vector3(0, 0, 0));
}

}  // namespace
}  // namespace effects
