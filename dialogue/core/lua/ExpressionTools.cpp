/*
 * Number and text conversions behind the header's argument templates, kept out of line.
 */
#include "dialogue/core/lua/ExpressionTools.h"

#include "engine/text/MachineNumber.h"
#include "lua/values/LuaValue.h"

namespace dialogue {

std::string ExpressionTools::NumberText(double number) { return lua::NumberToText(number); }

double ExpressionTools::TextNumber(const std::string& text) {
    double result = 0;
    // A failed parse gives 0, whatever it left in result.
    return engine::MachineNumber::TryParseDouble(text, result) ? result : 0;
}

}  // namespace dialogue
