#pragma once
// Small operations on floats: text, angle wrapping, bearings, arcs and rounding. Angles are in
// degrees unless a name says radians; a bearing runs clockwise from +y, in [0, 360). Wrapping
// takes the exact remainder of 360 in constant time, the value stepping 360 at a time gives an
// ordinary angle; a value of no number or an infinity is returned unchanged.

#include <string>

namespace meshtools {

class FloatExtensions {
public:
    // The value's default text in the current culture.
    static std::string ToText(float value);
    // decimals <= 0: the text of RoundToInt(value) (halves to even); otherwise the composite
    // pattern "{0:F<decimals>}".
    static std::string ToText(float value, int decimals);
    // Into (-180, 180].
    static float WrapAngle180(float angle);
    // Into [0, 360).
    static float WrapAngle360(float angle);
    static float RadiansToBearing(float radians);
    static float DegreesToBearing(float degrees);
    static float Distance(float a, float b);
    // 0 at the lower unwrapped bound towards 1 at the upper one (excluded); -1 outside the arc
    // and for equal bounds.
    static float FractionInArc(float angle, float from, float to);
    // Halves to even; negative decimals round to tens, hundreds and so on.
    static float RoundToDecimals(float value, int decimals);
};

}  // namespace meshtools
