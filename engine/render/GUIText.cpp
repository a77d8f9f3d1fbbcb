/*
 * Setting a text also appends it to the history, repeats included.
 */
#include "engine/render/GUIText.h"

namespace engine {

void GUIText::setText(std::string value) {
    text_ = std::move(value);
    shown_.push_back(text_);
}

}  // namespace engine
