/*
 * Parses numbers with the invariant culture and fixed styles by forwarding to NumberParse, so
 * results do not change with the current culture. The Try methods report success, and the OrZero
 * methods build on them for callers that need a value in any case.
 */
#include "engine/text/MachineNumber.h"

#include <cmath>

#include "engine/text/Culture.h"
#include "engine/text/NumberParse.h"

namespace engine {
namespace {

// NumberStyles::Float without AllowThousands: the class library's default for floating point
// texts accepts group separators, which machine texts never hold.
constexpr NumberStyles kMachineFloat = NumberStyles::Float;
constexpr NumberStyles kMachineInteger = NumberStyles::Integer;

}  // namespace

bool MachineNumber::TryParseDouble(std::string_view text, double& result) {
    return NumberParse::TryParseDouble(text, kMachineFloat, CultureInfo::InvariantCulture(), result);
}

bool MachineNumber::TryParseSingle(std::string_view text, float& result) {
    return NumberParse::TryParseSingle(text, kMachineFloat, CultureInfo::InvariantCulture(), result);
}

bool MachineNumber::TryParseInt(std::string_view text, std::int32_t& result) {
    return NumberParse::TryParseInt(text, kMachineInteger, CultureInfo::InvariantCulture(), result);
}

double MachineNumber::FiniteDoubleOrZero(std::string_view text) {
    double value = 0.0;
    // The finite test runs only after a successful parse. "Infinity" parses but still gives 0, and
    // so does "NaN".
    return TryParseDouble(text, value) && std::isfinite(value) ? value : 0.0;
}

float MachineNumber::SingleOrZero(std::string_view text) {
    float value = 0.0f;
    // Returns a literal zero on failure, so whatever the parser left in value does not matter.
    // Infinities and NaN pass through.
    return TryParseSingle(text, value) ? value : 0.0f;
}

std::int32_t MachineNumber::IntOrZero(std::string_view text) {
    std::int32_t value = 0;
    return TryParseInt(text, value) ? value : 0;
}

}  // namespace engine
