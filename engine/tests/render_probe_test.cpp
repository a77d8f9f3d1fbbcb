// Reflection probes and wind zones without a drawing backend: settings and counted renders.

#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/log/Debug.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/WindZone.h"
#include "engine/testing/EngineTest.h"

namespace engine {
namespace {

// Checks that reflection probes, render textures and wind zones keep their settings and refuse bad
// ones. No picture is examined: a probe's renders are seen only through the number it returns.
class ProbeTest : public testing::EngineTest {};

TEST_F(ProbeTest, RendersAreCountedAndTheCubeFollowsTheResolution) {
    auto* probe = GameObject::Create("Probe")->AddComponent<ReflectionProbe>();
    EXPECT_EQ(probe->resolution(), 128);
    EXPECT_EQ(probe->RenderProbe(), 1);
    EXPECT_EQ(probe->RenderProbe(), 2);
    EXPECT_EQ(probe->renderCount(), 2);
    RenderTexture* cube = probe->texture();
    EXPECT_EQ(cube->dimension(), TextureDimension::Cube);
    EXPECT_EQ(cube->width(), 128);
    // Repeated reads return the same texture as long as the resolution stays the same.
    EXPECT_EQ(probe->texture(), cube);
    {
        LogCapture log;
        probe->setResolution(0);
        // A resolution of zero is refused with an error that names the property.
        EXPECT_TRUE(log.contains(LogType::Error, "ReflectionProbe.resolution"));
    }
    probe->setResolution(64);
    // A new resolution makes the probe return a different cube on the next read.
    EXPECT_NE(probe->texture(), cube);
    EXPECT_EQ(probe->texture()->width(), 64);
}

TEST_F(ProbeTest, OnlyFlatAndCubeDimensionsAreTaken) {
    RenderTexture* t = RenderTexture::Create(8, 8, 0);
    t->setDimension(TextureDimension::Tex3D);
    // The unsupported dimension is ignored and the texture stays flat.
    EXPECT_EQ(t->dimension(), TextureDimension::Tex2D);
    t->setDimension(TextureDimension::Cube);
    EXPECT_EQ(t->dimension(), TextureDimension::Cube);
    // An instantiated copy takes over the dimension.
    EXPECT_EQ(Object::Instantiate(t)->dimension(), TextureDimension::Cube);
}

TEST_F(ProbeTest, WindZoneKeepsItsMainStrength) {
    auto* wind = GameObject::Create("Wind")->AddComponent<WindZone>();
    EXPECT_FLOAT_EQ(wind->windMain(), 1.0f);
    wind->setWindMain(0.25f);
    EXPECT_FLOAT_EQ(wind->windMain(), 0.25f);
}

}  // namespace
}  // namespace engine
