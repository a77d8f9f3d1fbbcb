// What the HUD asks of the player's weapon every frame: the five current-weapon values (ammo,
// capacity, reserve, type and ammunition icon) read through the player's hub, with 1,000 records
// in the inventory. Reports the time of the five reads together and the allocations they make,
// beside the target: under 1 us together, no allocation.

#include <cstdio>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/FigureReporter.h"

#include "combat/weapons/fp_Weapon.h"
#include "combat/weapons/fp_WeaponHandler.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/ScriptableObject.h"
#include "framework/events/fp_FirstPersonEventHandler.h"
#include "framework/tests/counting_allocator.h"
#include "inventory/items/fp_ItemIdentifier.h"
#include "inventory/items/fp_ItemType.h"
#include "inventory/items/fp_WeaponAwareInventory.h"

namespace {

using namespace engine;

// Puts the player together while its root is inactive: ammo types first, then the hub, the pistol
// as a child, the weapon handler and the filled inventory. Activation comes last, when the weapon
// and its clip are both in place.
fp::fp_FirstPersonEventHandler* MakeArmedPlayer(int records) {
    auto* bullets = ScriptableObject::CreateInstance<fp::fp_UnitType>();
    auto* clip = ScriptableObject::CreateInstance<fp::fp_UnitBankType>();
    clip->UnitType = bullets;
    clip->Capacity = 30;
    GameObject* root = GameObject::Create("Player");
    root->SetActive(false);
    auto* hub = root->AddComponent<fp::fp_FirstPersonEventHandler>();
    GameObject* pistol = GameObject::Create("Pistol");
    pistol->transform()->SetParent(root->transform());
    pistol->AddComponent<MeshRenderer>();
    pistol->AddComponent<fp::fp_Weapon>();
    pistol->AddComponent<fp::fp_ItemIdentifier>()->Type = clip;
    auto* handler = root->AddComponent<fp::fp_WeaponHandler>();
    handler->StartWeapon = 1;
    auto* inventory = root->AddComponent<fp::fp_PlayerInventory>();
    // Half plain items, half unit banks, each of its own type, and loose units of 50 kinds.
    for (int i = 0; i < records - 1; ++i) {
        // With 1,000 records the index runs from 0 to 998, which gives 500 plain items and 499
        // unit banks; the pistol's clip, given after the loop, makes up the thousand.
        if (i % 2 == 0) {
            inventory->TryGiveItem(ScriptableObject::CreateInstance<fp::fp_ItemType>(), 0);
        } else {
            auto* other = ScriptableObject::CreateInstance<fp::fp_UnitBankType>();
            // About half the banks share the pistol's bullets: odd indices 1 to 49 of each hundred
            // do, while 51 to 99 get a fresh unit type.
            other->UnitType = i % 100 < 50 ? bullets : ScriptableObject::CreateInstance<fp::fp_UnitType>();
            inventory->TryGiveUnitBank(other, 5, 0);
        }
        if (i < 50) inventory->TryGiveUnits(ScriptableObject::CreateInstance<fp::fp_UnitType>(), 10);
    }
    inventory->TryGiveUnitBank(clip, 30, 0);
    inventory->TryGiveUnits(bullets, 90);
    root->SetActive(true);
    // One second of running gives the start weapon time to be wielded; the benchmark checks the
    // result before it measures.
    Runtime::runFor(1.0f);
    return hub;
}

void BM_HudCurrentWeaponReads(benchmark::State& state) {
    // The library may call this function several times while it settles the iteration count, so
    // each call starts from a reset runtime and builds its own player.
    Runtime::reset();
    fp::fp_FirstPersonEventHandler* hub = MakeArmedPlayer(static_cast<int>(state.range(0)));
    // The four numbers are summed and returned, and the icon goes to DoNotOptimize by itself, so
    // that the compiler can't drop a read.
    auto fiveReads = [hub] {
        int sum = hub->CurrentWeaponAmmoCount->Get();
        sum += hub->CurrentWeaponMaxAmmoCount->Get();
        sum += hub->CurrentWeaponClipCount->Get();
        sum += hub->CurrentWeaponType->Get();
        benchmark::DoNotOptimize(hub->CurrentAmmoIcon->Get());
        return sum;
    };
    // A player whose pistol is not wielded reads zeros down a shorter path; time only the armed one.
    if (hub->CurrentWeaponAmmoCount->Get() != 30 || hub->CurrentWeaponMaxAmmoCount->Get() != 30 ||
        hub->CurrentWeaponType->Get() != 1) {
        state.SkipWithError("the pistol is not wielded with its 30-round clip");
        Runtime::reset();
        return;
    }
    // A thousand uncounted rounds come first, so that allocations made only by the earliest reads
    // stay out of the count.
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(fiveReads());
    // Counting covers exactly 1,000 rounds and ends before the timed loop. A count of 2,000, for
    // example, is reported as 2 per five reads.
    fp::testing::SetCountingAllocations(true);
    for (int i = 0; i < 1000; ++i) benchmark::DoNotOptimize(fiveReads());
    fp::testing::SetCountingAllocations(false);
    const double perRead = static_cast<double>(fp::testing::CountedAllocations()) / 1000.0;
    for (auto _ : state) benchmark::DoNotOptimize(fiveReads());
    state.counters["allocations_per_five_reads"] = perRead;
    state.counters["records"] = static_cast<double>(state.range(0));
    Runtime::reset();
}
BENCHMARK(BM_HudCurrentWeaponReads)->Arg(1000)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::FigureReporter reporter("allocations_per_five_reads");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The test uses the unrounded figures: 0.4 allocations print as 0 yet count as not met.
    for (const auto& f : reporter.figures)
        std::printf("%s: five HUD reads %.1f ns (target < 1000 ns), %.0f allocations (target 0): %s\n", f.name.c_str(),
                    f.nanoseconds, f.allocations, f.nanoseconds < 1000.0 && f.allocations == 0.0 ? "met" : "not met");
    bench::Verdict verdict;
    for (const auto& f : reporter.figures) {
        verdict.Below(f.name, f.nanoseconds, 1000.0, "ns");
        verdict.AtMost(f.name, f.allocations, 0.0, "allocations");
    }
    verdict.Print();
    return 0;
}
