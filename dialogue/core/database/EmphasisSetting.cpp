/*
 * Builds an emphasis setting from explicit values or from an imported colour and style code, and
 * tells whether it is empty.
 */
#include "dialogue/core/database/EmphasisSetting.h"

#include "dialogue/core/tools/Tools.h"

namespace dialogue {

EmphasisSetting::EmphasisSetting(engine::Color color_, bool bold_, bool italic_, bool underline_)
    : color(color_), bold(bold_), italic(italic_), underline(underline_) {}

EmphasisSetting::EmphasisSetting(OptionalText colorCode, OptionalText styleCode) : color(Tools::WebColor(colorCode)) {
    const std::string_view style = styleCode.value_or("");
    // Each letter counts at its own position only: "-i" gives italic, while "ib" gives nothing.
    bold = style.size() > 0 && style[0] == 'b';
    italic = style.size() > 1 && style[1] == 'i';
    underline = style.size() > 2 && style[2] == 'u';
}

bool EmphasisSetting::IsEmpty() const {
    return color == engine::Color(0.0f, 0.0f, 0.0f, 1.0f) && !bold && !italic && !underline;
}

}  // namespace dialogue
