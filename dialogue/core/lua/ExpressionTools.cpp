#include "dialogue/core/lua/ExpressionTools.h"

#include "engine/text/Culture.h"
#include "engine/text/NumberParse.h"
#include "lua/values/LuaValue.h"

namespace dialogue {

std::string ExpressionTools::NumberText(double number) { return lua::NumberToText(number); }

double ExpressionTools::TextNumber(const std::string& text) {
    double result = 0;
    return engine::NumberParse::TryParseDouble(text, engine::NumberStyles::Float,
                                               engine::CultureInfo::InvariantCulture(), result)
               ? result
               : 0;
}

}  // namespace dialogue
