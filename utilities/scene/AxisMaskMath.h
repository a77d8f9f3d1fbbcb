#pragma once
// Small vector and value functions: axes by flags (X = 1, Y = 2, Z = 4; ZeroAxis and KeepAxis
// also take 8, 22 and 50), masks of non-zero components, a perpendicular axis from an object's
// facing, snapping to a step (halves to the even neighbour), a colour parser, unit factors and a
// viewport test.

#include <span>
#include <string_view>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
class Component;
class Object;
}  // namespace engine

namespace utilities {

struct AxisMaskMath {
    static constexpr int kX = 1;
    static constexpr int kY = 2;
    static constexpr int kZ = 4;

    static engine::Vector3 ZeroAxis(int axis, engine::Vector3 v);
    static engine::Vector3 KeepAxis(int axis, engine::Vector3 v);
    static float UnitFactor(int index);
    // Keeps digits, '.', ',' and '-', splits at commas and reads r, g, b, a invariantly; fewer
    // than four parts give magenta. A part that is no number raises engine::FormatException.
    static engine::Color ParseColor(std::string_view text);
    static engine::Vector3 NonZeroMask(engine::Vector3 v);
    static int AxisFlags(engine::Vector3 v);
    static int DominantAxis(engine::Vector3 v);
    static int PerpendicularAxis(const engine::Component* component, engine::Vector3 v);
    static float PickByNonZero(engine::Vector3 v, float a, float b);
    static float SnapToStep(float value, float step);
    static engine::Vector3 SnapVector(engine::Vector3 v, float step);
    static engine::Vector3 SnapMasked(engine::Vector3 v, engine::Vector3 mask, float step);
    static float CeilToStep(float value, float step);
    static engine::Vector3 CeilMasked(engine::Vector3 v, engine::Vector3 mask, float step);
    static float FloorToStep(float value, float step);
    static engine::Vector3 FloorVector(engine::Vector3 v, float step);
    static engine::Vector3 FloorMasked(engine::Vector3 v, engine::Vector3 mask, float step);
    static engine::Vector3 SignVector(engine::Vector3 v);
    // A destroyed or null item equals none of the elements.
    static bool ContainsObject(std::span<const engine::Ref<engine::Object>> array, const engine::Ref<engine::Object>& item);
    static float SumComponents(engine::Vector3 v);
    static bool IsInViewport(const engine::Camera& camera, engine::Vector3 point);
};

}  // namespace utilities
