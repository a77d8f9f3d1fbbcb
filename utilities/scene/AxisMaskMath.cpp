/*
 * Stateless helpers that work on a vector component by component. An axis number or a mask vector
 * decides which components are touched, and the rest pass through unchanged. The step functions
 * for vectors go through one shared template that applies the scalar version where the mask is
 * set. The perpendicular search first reduces its vector to a mask of ones and zeros, then to
 * flags, so its cases are exact comparisons.
 */
#include "utilities/scene/AxisMaskMath.h"

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/text/Culture.h"
#include "engine/text/FormatException.h"
#include "engine/text/NumberParse.h"

namespace utilities {

using engine::Mathf;
using engine::Vector3;

namespace {

// Masked counts a value equal to this threshold as set, while PickByNonZero needs a larger one.
constexpr float kMaskThreshold = 0.0001f;

// Which component an axis value selects: 0, 1, 2, or -1 for none.
int AxisIndex(int axis) {
    // Only single axes are known: a combination such as 3 (X and Y) gives -1.
    switch (axis) {
        case 1:
        case 8: return 0;
        case 2:
        case 22: return 1;
        case 4:
        case 50: return 2;
        default: return -1;
    }
}

// For example, snapping (1.3, 1.3, 1.3) with mask (1, 0, 1) and step 0.5 gives (1.5, 1.3, 1.5).
template <class F>
Vector3 Masked(Vector3 v, Vector3 mask, F f) {
    for (int i = 0; i < 3; ++i)
        if (Mathf::Abs(mask[i]) >= kMaskThreshold) v[i] = f(v[i]);
    return v;
}

}  // namespace

Vector3 AxisMaskMath::ZeroAxis(int axis, Vector3 v) {
    const int i = AxisIndex(axis);
    if (i >= 0) v[i] = 0.0f;
    return v;
}

Vector3 AxisMaskMath::KeepAxis(int axis, Vector3 v) {
    const int i = AxisIndex(axis);
    // An unknown axis returns the whole vector and not zero; a known one, such as 2 with (3, 4,
    // 5), gives (0, 4, 0).
    if (i < 0) return v;
    Vector3 kept;
    kept[i] = v[i];
    return kept;
}

float AxisMaskMath::UnitFactor(int index) {
    switch (index) {
        case 1: return 0.01f;
        case 2: return 0.001f;
        case 3: return 0.025399987f;
        case 4: return 0.3048f;
        case 5: return 1.09361f;
        case 6: return 5.0f;
        // Index 0 and others outside 1 to 6 give a factor that leaves a value unchanged.
        default: return 1.0f;
    }
}

engine::Color AxisMaskMath::ParseColor(std::string_view text) {
    std::string kept;
    // Dropping other characters lets a form such as "RGBA(1, 0.5, 0, 1)" through as "1,0.5,0,1".
    for (const char ch : text)
        if ((ch >= '0' && ch <= '9') || ch == '.' || ch == ',' || ch == '-') kept.push_back(ch);
    // The parts are views into kept, so kept must not change or go away while they are in use.
    std::vector<std::string_view> parts;
    std::string_view rest = kept;
    while (true) {
        const std::size_t comma = rest.find(',');
        // Without a further comma, substr takes all that is left. Empty text therefore still gives
        // one empty part, which is too few below.
        parts.push_back(rest.substr(0, comma));
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    if (parts.size() < 4) return engine::Color(1.0f, 0.0f, 1.0f, 1.0f);
    float rgba[4];
    // Parts after the fourth are ignored.
    for (std::size_t i = 0; i < 4; ++i) {
        try {
            rgba[i] = engine::NumberParse::ParseSingle(parts[i], engine::NumberParse::kFloatStyles,
                                                       engine::CultureInfo::InvariantCulture());
        } catch (const engine::FormatException&) {
            // Raised again to add the part's index and the original text to the message.
            throw engine::FormatException("ParseColor: part " + std::to_string(i) + " (\"" + std::string(parts[i]) +
                                          "\") of \"" + std::string(text) + "\" is not a number");
        }
    }
    return engine::Color(rgba[0], rgba[1], rgba[2], rgba[3]);
}

Vector3 AxisMaskMath::NonZeroMask(Vector3 v) {
    return Vector3(Mathf::Abs(v.x) > Mathf::Epsilon ? 1.0f : 0.0f, Mathf::Abs(v.y) > Mathf::Epsilon ? 1.0f : 0.0f,
                   Mathf::Abs(v.z) > Mathf::Epsilon ? 1.0f : 0.0f);
}

// Compares with exact zero, unlike NonZeroMask, so even a tiny component counts. (0.5, 0, -2)
// gives 1 + 4 = 5.
int AxisMaskMath::AxisFlags(Vector3 v) {
    return (v.x != 0.0f ? kX : 0) + (v.y != 0.0f ? kY : 0) + (v.z != 0.0f ? kZ : 0);
}

int AxisMaskMath::DominantAxis(Vector3 v) {
    const float x = Mathf::Abs(v.x), y = Mathf::Abs(v.y), z = Mathf::Abs(v.z);
    if (x > y && x > z) return kX;
    if (y > z && y > x) return kY;
    return kZ;
}

int AxisMaskMath::PerpendicularAxis(const engine::Component* component, Vector3 v) {
    const Vector3 m = NonZeroMask(v);
    const int flags = AxisFlags(m);
    // Two axes in use leave just one, found by inverting the mask: (1, 0, 3) becomes (1, 0, 1),
    // then (0, 1, 0), so kY. This needs no component, hence its place before the null test.
    if (m.x + m.y + m.z == 2.0f) return AxisFlags(Vector3::one - m);
    if (flags == 0 || flags == kX + kY + kZ || !component) return 0;
    const Vector3 f = component->transform()->forward();
    const auto along = [&f](Vector3 axis) { return Mathf::Abs(Vector3::Dot(f, axis)); };
    // With one axis in use, the other two are compared and the one closer to the object's forward
    // direction wins, whichever way it points. For kX and a forward of (0, 0.6, 0.8) the result is
    // kZ.
    switch (flags) {
        case kX: return along(Vector3::up) < along(Vector3::forward) ? kZ : kY;
        case kY: return along(Vector3::right) < along(Vector3::forward) ? kZ : kX;
        default: return along(Vector3::right) < along(Vector3::up) ? kY : kX;
    }
}

// a and b only select; the result is a component of v, and z is the fallback when both are near
// zero.
float AxisMaskMath::PickByNonZero(Vector3 v, float a, float b) {
    if (Mathf::Abs(a) > kMaskThreshold) return v.x;
    if (Mathf::Abs(b) > kMaskThreshold) return v.y;
    return v.z;
}

// With step 5, 7.4 snaps to 5, rises to 10 and floors to 5, while -7.4 floors to -10. The step is
// a divisor and must not be zero.
float AxisMaskMath::SnapToStep(float value, float step) { return Mathf::Round(value / step) * step; }
float AxisMaskMath::CeilToStep(float value, float step) { return Mathf::Ceil(value / step) * step; }
float AxisMaskMath::FloorToStep(float value, float step) { return Mathf::Floor(value / step) * step; }

Vector3 AxisMaskMath::SnapVector(Vector3 v, float step) { return SnapMasked(v, Vector3::one, step); }
Vector3 AxisMaskMath::FloorVector(Vector3 v, float step) { return FloorMasked(v, Vector3::one, step); }

Vector3 AxisMaskMath::SnapMasked(Vector3 v, Vector3 mask, float step) {
    return Masked(v, mask, [step](float c) { return SnapToStep(c, step); });
}
Vector3 AxisMaskMath::CeilMasked(Vector3 v, Vector3 mask, float step) {
    return Masked(v, mask, [step](float c) { return CeilToStep(c, step); });
}
Vector3 AxisMaskMath::FloorMasked(Vector3 v, Vector3 mask, float step) {
    return Masked(v, mask, [step](float c) { return FloorToStep(c, step); });
}

// Zero counts as positive, so no component of the result is 0.
Vector3 AxisMaskMath::SignVector(Vector3 v) {
    return Vector3(v.x < 0.0f ? -1.0f : 1.0f, v.y < 0.0f ? -1.0f : 1.0f, v.z < 0.0f ? -1.0f : 1.0f);
}

bool AxisMaskMath::ContainsObject(std::span<const engine::Ref<engine::Object>> array,
                                  const engine::Ref<engine::Object>& item) {
    const engine::Object* wanted = item.get();
    // Without this return, a null item would match an empty element.
    if (!wanted) return false;
    for (const auto& element : array)
        if (element.get() == wanted) return true;
    return false;
}

float AxisMaskMath::SumComponents(Vector3 v) { return v.x + v.y + v.z; }

bool AxisMaskMath::IsInViewport(const engine::Camera& camera, Vector3 point) {
    const Vector3 p = camera.WorldToViewportPoint(point);
    // The edges count as inside. The depth test is needed because a point behind the camera can
    // also project into the 0..1 range.
    return p.x >= 0.0f && p.x <= 1.0f && p.y >= 0.0f && p.y <= 1.0f && p.z >= 0.0f;
}

}  // namespace utilities
