// The bloom chain's cost: its recorded side at 1920 × 1080 headless (parameters, temporaries and
// blit records of one frame), and with frames drawn offscreen at 1280 × 720 against a plain copy
// blit of the same frame. Goals: the recorded side under 20 µs with no allocation after the first
// frame; drawn, bloom under 6 times a plain blit.

#include <chrono>
#include <cstdio>
#include <vector>

#include "bench/FigureReporter.h"
#include "effects/imaging/CinematicBloom.h"
#include "engine/core/GameObject.h"
#include "engine/device/Application.h"
#include "engine/device/Screen.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/gl/Rendering.h"
#include "engine/runtime/Runtime.h"
#include "framework/tests/counting_allocator.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace engine;

// The fastest of several rounds of `runs` calls, in µs per call.
template <class F>
double Fastest(int rounds, int runs, F&& f) {
    double best = 1e300;
    for (int r = 0; r < rounds; ++r) {
        const auto start = Clock::now();
        for (int i = 0; i < runs; ++i) f();
        best = std::min(best, std::chrono::duration<double>(Clock::now() - start).count() * 1e6 / runs);
    }
    return best;
}

// The backend has finished what was asked once a pixel is read back.
void Sync(RenderTexture* target) {
    std::vector<Color> p;
    if (RenderBackend* b = RenderBackend::current()) b->ReadPixels(target, 0, 0, 1, 1, p);
}

}  // namespace

int main(int argc, char** argv) {
    if (!bench::RunsByHand(argc, argv, "BloomFrame")) return 0;
    Runtime::reset();
    Application::setPlatform(RuntimePlatform::LinuxPlayer);
    auto* bloom = GameObject::Create("Bloom")->AddComponent<effects::Bloom>();
    bloom->settings.radius = 7.0f;
    RenderTexture* source = RenderTexture::Create(1920, 1080, 0, RenderTextureFormat::DefaultHDR);
    RenderTexture* destination = RenderTexture::Create(1920, 1080, 0, RenderTextureFormat::DefaultHDR);
    auto frame = [&] {
        Graphics::ClearLog();
        bloom->OnRenderImage(source, destination);
    };
    frame();  // the pool and the material come into being
    fp::testing::SetCountingAllocations(true);
    constexpr int kCounted = 100;
    for (int i = 0; i < kCounted; ++i) frame();
    fp::testing::SetCountingAllocations(false);
    const double allocations = static_cast<double>(fp::testing::CountedAllocations()) / kCounted;
    const double recorded = Fastest(11, 2000, frame);
    const std::size_t blits = Graphics::blits().size();

    std::printf("bloom recorded frame, 1920 x 1080 headless, %zu blits: %.2f us (goal < 20 us), %.1f allocations a frame "
                "after the first (goal 0)\n",
                blits, recorded, allocations);

    double ratio = -1.0, drawnBloom = 0.0, drawnCopy = 0.0;
    if (gl::Rendering::EnableOffscreen()) {
        Screen::SetResolution(1280, 720, false);
        RenderTexture* s = RenderTexture::Create(1280, 720, 0, RenderTextureFormat::DefaultHDR);
        RenderTexture* d = RenderTexture::Create(1280, 720, 0, RenderTextureFormat::DefaultHDR);
        auto drawBloom = [&] {
            Graphics::ClearLog();
            bloom->OnRenderImage(s, d);
            Sync(d);
        };
        auto drawCopy = [&] {
            Graphics::ClearLog();
            Graphics::Blit(s, d);
            Sync(d);
        };
        drawBloom();
        drawCopy();
        drawnBloom = Fastest(5, 20, drawBloom);
        drawnCopy = Fastest(5, 20, drawCopy);
        ratio = drawnBloom / drawnCopy;
        std::printf("drawn at 1280 x 720: bloom %.0f us, plain blit %.0f us, ratio %.2f (goal < 6)\n", drawnBloom, drawnCopy,
                    ratio);
        gl::Rendering::Disable();
    } else {
        std::printf("drawn at 1280 x 720: not measured, no offscreen OpenGL: %s\n", gl::Rendering::whyOff().c_str());
    }

    bench::Verdict verdict;
    verdict.Below("bloom recorded frame", recorded, 20.0, "us");
    verdict.AtMost("bloom recorded frame", allocations, 0.0, "allocations");
    if (ratio >= 0.0)
        verdict.Below("drawn bloom / plain blit", ratio, 6.0, "x");
    else
        verdict.Missing("drawn bloom / plain blit");
    verdict.Print();
    return 0;
}
